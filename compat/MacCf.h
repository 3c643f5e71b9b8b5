// A tiny reference-counted object layer standing in for the system's
// strings, URLs and bundle objects. Every object is a UTF-8 text (a string,
// a file-system path for URLs and bundles). Objects start with one reference;
// MacCfRelease drops one and frees the object with the last.
#pragma once

#include <cstddef>

struct MacCfObject;
using CFTypeRef = const MacCfObject*;
using CFStringRef = const MacCfObject*;
using CFURLRef = const MacCfObject*;
using CFBundleRef = const MacCfObject*;

enum class MacCfKind { String, Url, Bundle };

// New objects; none on failure (also for a null text).
CFStringRef MacCfStringCreate(const char* utf8);
CFURLRef MacCfUrlCreateFromPath(const char* path);
CFBundleRef MacCfBundleCreateFromPath(const char* path);

CFTypeRef MacCfRetain(CFTypeRef object);  // returns object; none passes through
void MacCfRelease(CFTypeRef object);      // none is ignored

MacCfKind MacCfGetKind(CFTypeRef object);
// The object's UTF-8 text (never null for a live object).
const char* MacCfGetText(CFTypeRef object);
// Length of a string in UTF-16 units (invalid UTF-8 bytes count one each).
size_t MacCfStringGetLength(CFStringRef string);
// Copies the text with its terminator into out; false (out set to "" when
// size > 0) when it does not fit.
bool MacCfGetCString(CFTypeRef object, char* out, size_t size);
