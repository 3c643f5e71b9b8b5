// The lower strip's background, drawn around the places the lower layer
// gives its wheels and keyboard.
#pragma once

class CWynBmp;

namespace n6art {

void LowerStrip(CWynBmp& bmp);

}  // namespace n6art
