// A drag list carried between editors that do not share memory (another
// instance of the plug-in, another host process) over X11 drag and drop,
// as one private type: "N6DG", the entry count, then per entry its type,
// item and size (32-bit little-endian) and its bytes. Received payloads are
// outside input: bounded in bytes and entries, a malformed one adds nothing.
#pragma once

#include <cstddef>
#include <string>

class CWynDragFlavor;

inline constexpr const char* kWynDragPayloadMime = "application/x-n6vx-drag";
inline constexpr size_t kWynDragPayloadMaxBytes = 4u * 1024 * 1024;

std::string WynEncodeDragPayload(const CWynDragFlavor& list);
// Appends the payload's entries to list; false (and nothing appended) for a
// payload that is malformed, over kWynDragPayloadMaxBytes or over the list's caps.
bool WynDecodeDragPayload(const unsigned char* data, size_t size, CWynDragFlavor* list);
