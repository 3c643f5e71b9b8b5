// The file dialog's pictures, drawn in the look of the toolkit's menus and
// alerts: dark panels with lit edges, amber for what is chosen or default,
// the editor's pixel font. Made when a dialog opens (the toolkit serves
// windows that have no bundle of resources behind them).
#pragma once

#include <cstdint>
#include <string>

#include "platform/WynSystem.h"

class CWynBmp;

inline constexpr uint32_t kWynFileDialogWell = 0xFF111317;

enum class WynFileDialogButtonKind { kPlain, kDefault, kUp };

// A push button's two frames stacked (released, pressed), w x h each.
bool WynFileDialogButton(CWynBmp* bmp, int w, int h, const char* caption, WynFileDialogButtonKind kind);
// A field that opens a menu: a sunken well with text and a down arrow; two
// frames (released, pressed). Text too wide loses its start (a path) or its
// end.
bool WynFileDialogMenuField(CWynBmp* bmp, int w, int h, const std::string& text, bool cutStart);
// A sunken well into bmp over r.
void WynFileDialogWellInto(CWynBmp* bmp, const tagWynRect& r);
// The fixed-pitch font of the name field: the 256 cells of 6 x 12 of a
// strip for names (WynBmpFont.h), the glyph's cap line at row 3 of its cell
// with the accents of capitals above it.
bool WynFileDialogFont(CWynBmp* bmp, uint32_t colour);
enum : int { kWynFileDialogFontWidth = 6, kWynFileDialogFontHeight = 12, kWynFileDialogFontTop = 3 };
// List icons, 14 x 12.
bool WynFileDialogIcon(CWynBmp* bmp, bool folder);
// The scroll bar's switches: up, up pressed, down, down pressed, each
// size x size, stacked.
bool WynFileDialogArrows(CWynBmp* bmp, int size);
// text cut to width pixels with "..." where it was cut.
std::string WynFileDialogFit(const std::string& text, int width, bool cutStart, bool bold = false);
