// Clipboard payloads: one raw record (COMBI, PROG or DRUMKIT) with no header.
// A payload is outside input (another instance, another program): it is
// taken only when it is exactly one record long and its name is terminated
// within its 13-byte field; then every index byte is bounded like loaded
// data. A refused payload leaves the record untouched.
#pragma once

#include <cstddef>

#include "model/data/COMBI.h"
#include "model/data/DRUMKIT.h"
#include "model/data/PROG.h"

namespace N6ClipboardPayload {

// The registered type names, by kind (combination, program, drum kit).
inline constexpr const char* kTypeNames[3] = {"N6c_", "N6p_", "N6d_"};

bool ReadCombi(const void* bytes, std::size_t size, COMBI& out);
bool ReadProg(const void* bytes, std::size_t size, PROG& out);
bool ReadDrumKit(const void* bytes, std::size_t size, DRUMKIT& out);

}  // namespace N6ClipboardPayload
