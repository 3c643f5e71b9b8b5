// The pictures of the effect routing pages and the master-effect send
// rows: the routing diagrams (series, parallel, drum and other programs),
// the effect blocks, switches and knob covers, drawn from the geometry
// table the pages place their controls with.
#pragma once

#include <string>

class CWynBmp;
struct tagN6BitmapGeometry;

namespace n6gen {

// Draws bitmap name into bmp (already created at its size) when it is one
// of the routing pages' pictures; false leaves it to the others.
bool DrawFxRoutingArt(CWynBmp& bmp, const std::string& name, const tagN6BitmapGeometry& geometry);

}  // namespace n6gen
