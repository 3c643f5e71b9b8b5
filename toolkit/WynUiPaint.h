// The look shared by the toolkit's own menus and alerts: the editor's dark
// panel colours, vertical gradients and a framed panel with a lit top edge.
#pragma once

#include <cstdint>

class CWynBmp;

inline constexpr uint32_t kWynUiFrame = 0xFF08090B;
inline constexpr uint32_t kWynUiFrameLight = 0xFF474D57;
inline constexpr uint32_t kWynUiText = 0xFFE6EAEF;
inline constexpr uint32_t kWynUiAmber = 0xFFFFA238;
inline constexpr uint32_t kWynUiAmberDark = 0xFFD9821F;
inline constexpr uint32_t kWynUiOnAmber = 0xFF15171A;
// A dialog's panel (alerts, file dialogs) and its quieter text.
inline constexpr uint32_t kWynUiDialogTop = 0xFF2A2E35;
inline constexpr uint32_t kWynUiDialogBottom = 0xFF1C1F24;
inline constexpr uint32_t kWynUiDim = 0xFFAEB7C2;

// a and b mixed, wb/256 of b; opaque.
uint32_t WynUiMix(uint32_t a, uint32_t b, int wb);
// Rows from top colour to bottom colour over the rect.
void WynUiGradient(CWynBmp* bmp, int left, int top, int right, int bottom, uint32_t topColour,
                   uint32_t bottomColour);
// The whole bitmap as a panel: gradient, dark frame, lit edge under the top.
void WynUiPanel(CWynBmp* bmp, uint32_t topColour, uint32_t bottomColour);
// A button's face over left..right, top..bottom: framed, grey or lit in
// amber (the default button), its gradient turned over while held down.
void WynUiPlate(CWynBmp* bmp, int left, int top, int right, int bottom, bool lit, bool down);
