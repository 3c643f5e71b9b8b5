// How a drawn picture reads, checked at the places that matter: a name in
// the editor's pixel font printed whole and clear of lines, rims, ticks and
// other names; a stretch of plain ground; a control's picture shown whole.
#pragma once

#include <cstdint>
#include <string>

class CWynBmp;

namespace n6test {

struct tagPictureArea {
    int x, y, width, height;
};

// Where text, set as the art and the toolkit set the pixel font (each glyph
// its ink plus a column, a space three columns), is printed with its ink's
// top left inside area: every ink pixel one colour that stands out from the
// ground between the strokes. False when it is nowhere whole there.
bool FindText(const CWynBmp& image, tagPictureArea area, const char* text, int* x, int* y);

// The text is printed whole inside area and nothing but plain ground lies
// within margin pixels of its ink box. why says what is wrong.
bool TextReadsClear(const CWynBmp& image, tagPictureArea area, const char* text, int margin, std::string* why);

// Two colours far enough apart on some channel for one to read as print
// on the other.
bool Contrasts(uint32_t a, uint32_t b);

// No pixel of area differs from another by more than a panel's grain.
bool IsPlainGround(const CWynBmp& image, tagPictureArea area, std::string* why);

// Frame `frame` of a strip of frames frameHeight high shows at (x, y) in
// image wherever the frame is opaque: nothing drawn over it, nothing cut.
bool ShowsWhole(const CWynBmp& image, int x, int y, const CWynBmp& strip, int frameHeight, int frame,
                std::string* why);

}  // namespace n6test
