// The pictures of the preset browser: its titles, category and card
// switches with the names a musician looks for, buttons and card pictures.
// Sizes and frame counts come from the shared bitmap geometry; the places
// are the browser's own rows (editor/layers/N6BrowserGeometry.h).
#pragma once

#include <string>

class CWynBmp;
struct tagN6BitmapGeometry;

namespace n6gen {

// False for a bitmap that is not one of the browser's.
bool DrawBrowserArt(CWynBmp& bmp, const std::string& name, const tagN6BitmapGeometry& geometry);

}  // namespace n6gen
