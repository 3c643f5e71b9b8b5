// The upper strip's art: its background, the mode-name pictures, the ends of
// the track frame and the strips of its mode, Browse and menu switches, all
// painted around the rows the upper layer creates its controls from.
#pragma once

#include <string>

class CWynBmp;

namespace n6art {

// Paints the bitmap when it is one of the upper strip's (already created at
// its geometry's size); false, untouched, for any other name.
bool DrawUpperArt(CWynBmp& bmp, const std::string& name);

}  // namespace n6art
