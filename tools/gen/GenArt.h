// Drawing helpers of the bitmap generator: the instrument's dark panel
// look (brushed metal, bevels, recesses, screws, LEDs) and text in the
// editor's own pixel font. Everything is deterministic.
#pragma once

#include <cstdint>
#include <string>

class CWynBmp;
struct tagN6KnobDial;

namespace n6art {

// The palette.
enum : uint32_t {
    kPanelTop = 0xFF262A31,
    kPanelBottom = 0xFF181B20,
    kEdgeLight = 0xFF474D57,
    kEdgeDark = 0xFF08090B,
    kWell = 0xFF0D0F12,
    kLabel = 0xFFAEB7C2,
    kTitle = 0xFFE6EAEF,
    kAmber = 0xFFFFA238,
    kCyan = 0xFF46C9E4,
    kLcdBack = 0xFF10221F,
    kLcdInk = 0xFF7CF0C8,
    kRed = 0xFFE2483D,
};

uint32_t Mix(uint32_t a, uint32_t b, int weight256);  // weight of b
uint32_t Shade(uint32_t colour, int delta);           // brighter (+) or darker (-)

// A brushed panel over the rect: vertical gradient plus fine horizontal grain.
void Panel(CWynBmp& bmp, int x, int y, int w, int h, uint32_t top = kPanelTop,
           uint32_t bottom = kPanelBottom);
// One-pixel bevel: light top/left, dark bottom/right (inverted when sunk).
void Bevel(CWynBmp& bmp, int x, int y, int w, int h, bool sunk);
// A recessed well (screens, keyboard bed): dark fill and an inner shadow.
void Well(CWynBmp& bmp, int x, int y, int w, int h, uint32_t fill = kWell);
// A rounded plate (buttons, switches), lit or not.
void Plate(CWynBmp& bmp, int x, int y, int w, int h, uint32_t colour, bool pressed);
void Screw(CWynBmp& bmp, int cx, int cy);
void Led(CWynBmp& bmp, int cx, int cy, uint32_t colour, bool on);
// A thin separator line with a highlight under it.
void Groove(CWynBmp& bmp, int x, int y, int w);
// A knob cover's round window on its dial: the ring left clear where the
// knob draws it, a dark well in the dial's open part, a shaded cap inside
// with its pointer line.
void DialWindow(CWynBmp& bmp, const tagN6KnobDial& dial);

// Text in the 5 x 7 pixel font, scale 1 or 2; returns the width drawn.
int TextWidth(const std::string& text, int scale = 1);
int Text(CWynBmp& bmp, int x, int y, const std::string& text, uint32_t colour, int scale = 1);
// Centred in the rect horizontally and vertically.
void TextCentred(CWynBmp& bmp, int x, int y, int w, int h, const std::string& text,
                 uint32_t colour, int scale = 1);
// A section heading: text with a line running to the right edge.
void Heading(CWynBmp& bmp, int x, int y, int w, const std::string& text, uint32_t colour = kLabel);

// Words of a bitmap's name made into a label: the family prefix dropped,
// camel case split, upper case ("SwitchTab4Easy" -> "EASY").
std::string LabelFromName(const std::string& name);

}  // namespace n6art
