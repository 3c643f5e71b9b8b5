// The pictures of the filter (VDF), amplifier (VDA) and MG pages and of
// their parts, drawn from the geometry table the pages place their controls
// with.
#pragma once

#include <string>

class CWynBmp;
struct tagN6BitmapGeometry;

namespace n6gen {

// Draws bitmap name into bmp (already created at its size) when it is one
// of these pages' pictures; false leaves it to the other drawings.
bool DrawFilterAmpArt(CWynBmp& bmp, const std::string& name, const tagN6BitmapGeometry& geometry);

}  // namespace n6gen
