// The pictures of the Main and Midi tabs: the page backgrounds drawn from
// the same geometry tables the pages place their controls with, and the
// faces of the tabs' own switches and bars.
#pragma once

#include <string>

class CWynBmp;
struct tagN6BitmapGeometry;

namespace n6gen {

// Draws bitmap name into bmp (already created at its size) when it belongs
// to the Main or Midi tab; false leaves it to the others.
bool DrawMainMidiArt(CWynBmp& bmp, const std::string& name, const tagN6BitmapGeometry& geometry);

}  // namespace n6gen
