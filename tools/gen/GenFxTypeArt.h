// The pictures of the effect type pages: each family's background with a
// socket and a name for every knob the page places, the effect's diagram,
// its greyed diagram for a switched-off effect and the cross diagrams,
// drawn from the pages' geometry table.
#pragma once

#include <string>

class CWynBmp;
struct tagN6BitmapGeometry;

namespace n6gen {

// Draws bitmap name into bmp (already created at its size) when it is an
// effect type page's picture; false leaves it to the others.
bool DrawFxTypeArt(CWynBmp& bmp, const std::string& name, const tagN6BitmapGeometry& geometry);

}  // namespace n6gen
