// The sizes of the editor's bitmaps, shared by the resource generator that
// draws them and the editor that places them, so that the two never differ.
// The window is made of the backgrounds: the upper strip on top, the left
// and right layers (or the Global layer) below it, the lower strip last.
#pragma once

#include <cstdint>

enum : int32_t {
    kN6WindowWidth = 790,
    kN6UpperHeight = 70,
    kN6MiddleHeight = 328,
    kN6LowerHeight = 80,
    kN6LeftWidth = 300,
    kN6RightWidth = kN6WindowWidth - kN6LeftWidth,
    kN6WindowHeight = kN6UpperHeight + kN6MiddleHeight + kN6LowerHeight,
    // The lower layer's keyboard: 8 pictures of 676 x 70 at (101, 1), and
    // the two wheels at x 39 and 68, short enough to leave room for their
    // labels under them.
    kN6KeyboardX = 101,
    kN6KeyboardY = 1,
    kN6KeyboardWidth = 676,
    kN6KeyboardHeight = 70,
    kN6WheelFrames = 128,
    kN6WheelWidth = 22,
    kN6WheelHeight = 52,
    // The about picture, drawn centred over the whole window, and the two
    // memory-card pictures, which cover the upper and middle parts.
    kN6AboutWidth = 520,
    kN6AboutHeight = 280,
    kN6CardWidth = kN6WindowWidth,
    kN6CardHeight = kN6UpperHeight + kN6MiddleHeight,
};

// What a bitmap is, which decides how it is drawn.
enum class N6BitmapKind : uint8_t {
    kPanel,        // a background: layer, page, part of a page
    kKnobCover,    // a knob's body (defines the control's size)
    kKnobMeter,    // the lit dial of the same size
    kSwitch,       // a strip of frames stacked vertically
    kActivityLight,  // a fading light: darkest to brightest, then the disabled look
    kButton,       // a push button: frames of up and down per state
    kFontFixed,    // 128 glyph cells
    kFontCC,       // 11 cells: '-' then the digits
    kFontDigits,   // 14 cells: digits then four card-group letters
    kFontProportional,
    kKeyboard,     // 8 whole-keyboard pictures
    kWheel,        // frame strip of a wheel
    kValueBarCover,
    kValueBarMeter,
    kZoneBarCover,
    kZoneBarMeter,
    kSlideSwitch,
    kScrollArrows,  // 4 frames: dec, dec pressed, inc, inc pressed
    kCard,          // a memory-card picture of the browser
    kCardDetail,    // 26 bands stacked
    kTitle,         // a browser title or caption plate
};

struct tagN6BitmapGeometry {
    N6BitmapKind kind;
    int16_t width;
    int16_t frameHeight;  // one frame (a glyph cell for fonts)
    int16_t frames;       // frames stacked vertically (cells for fonts)
    int16_t Height() const { return static_cast<int16_t>(frameHeight * frames); }
};

// The geometry of a bitmap by its name (the resource manager's tables:
// editor rows, card and about pictures); false for an unknown name.
bool N6GetBitmapGeometry(const char* name, tagN6BitmapGeometry* out);

// The proportional list font (bitmap 297): cells of 8 x 12, each glyph of
// the pixel font moved to the cell's left edge, 3 rows down.
enum : int32_t { kN6ListFontCellHeight = 12, kN6ListFontCellWidth = 8, kN6ListFontTop = 3 };
// The drawn width and pen advance of code c (a space advances 3).
void N6ListFontMetrics(unsigned char c, int32_t* drawnWidth, int32_t* advance);
