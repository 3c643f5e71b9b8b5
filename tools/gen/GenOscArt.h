// The pictures of the oscillator, drum-kit edit and Control tab pages and
// the switch faces only they use, drawn from the pages' geometry tables.
#pragma once

#include <string>

class CWynBmp;
struct tagN6BitmapGeometry;

namespace n6gen {

// Draws bitmap name into bmp (already created at its size) when it is one
// of these pages' pictures or parts; false leaves it to the others.
bool DrawOscArt(CWynBmp& bmp, const std::string& name, const tagN6BitmapGeometry& geometry);

}  // namespace n6gen
