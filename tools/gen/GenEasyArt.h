// The Easy page's pictures: its background with a screen for each graph,
// the oscillator area for multisounds and for a drum kit, the covers that
// veil what a mode does not use, the graph labels and the page's switches,
// all drawn from the page's geometry table.
#pragma once

#include <string>

class CWynBmp;
struct tagN6BitmapGeometry;

namespace n6gen {

// Draws bitmap name into bmp (already created at its size) when it is one
// of the Easy page's; false leaves it to the generic drawing.
bool DrawEasyArt(CWynBmp& bmp, const std::string& name, const tagN6BitmapGeometry& geometry);

}  // namespace n6gen
