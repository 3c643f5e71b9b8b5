// The pictures of the edit pages and their own parts, drawn from the same
// geometry tables the pages place their controls with.
#pragma once

#include <string>

class CWynBmp;
struct tagN6BitmapGeometry;

namespace n6gen {

// Draws bitmap name into bmp (already created at its size) when it is a
// page's picture; false leaves it to the generic drawing.
bool DrawPageArt(CWynBmp& bmp, const std::string& name, const tagN6BitmapGeometry& geometry);

}  // namespace n6gen
