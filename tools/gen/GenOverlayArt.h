// The pictures of the about overlay and of the memory-card overlay, drawn
// around the places the two layers use (their click areas and text lines).
#pragma once

class CWynBmp;

namespace n6art {

void AboutPicture(CWynBmp& bmp);
// disks false: the card picture with the 21 card faces; true: the picture
// shown instead when the cards are away, with only their names to click.
void CardPicture(CWynBmp& bmp, bool disks);

}  // namespace n6art
