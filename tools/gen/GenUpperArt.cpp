#include "tools/gen/GenUpperArt.h"

#include <algorithm>
#include <cstdint>

#include "editor/layers/N6UpperLayerGeometry.h"
#include "plugin/CN6ResourceManager.h"
#include "plugin/N6BitmapGeometry.h"
#include "toolkit/CWynBmp.h"
#include "tools/gen/GenArt.h"

namespace n6art {

namespace {

namespace G = N6UpperLayerGeometry;

constexpr uint32_t kLcdDim = 0xFF2F5E52;  // unlit segments and printed captions on the display

struct Size {
    int w = 0, h = 0;
};

// A bitmap's control size: its width and one frame's height.
Size SizeOf(int32_t row) {
    tagN6BitmapGeometry g{};
    if (row < 0 || row >= CN6ResourceManager::kBmpCount ||
        !N6GetBitmapGeometry(CN6ResourceManager::sm_asBmpName[row], &g))
        return {};
    return {g.width, g.frameHeight};
}

Size TextSize(const tagN6UpperTextPlace& t) {
    const Size cell = SizeOf(t.font);
    return {cell.w * t.columns + 1, cell.h};
}

// An LCD window: a well in the display's colour with faint scan lines.
void Lcd(CWynBmp& b, int x, int y, int w, int h) {
    Well(b, x, y, w, h, kLcdBack);
    for (int j = y + 1; j < y + h - 1; j += 2)
        for (int i = x + 1; i < x + w - 1; ++i) b.SetPixel(i, j, Mix(b.GetPixel(i, j), 0xFF000000, 36));
}

// A dark rule as the track frame draws it, with a highlight beside it so
// that it reads as a groove on the panel.
void Rule(CWynBmp& b, int x) {
    for (int j = 0; j < G::kFocusRuleHeight; ++j) {
        b.SetPixel(x, G::kFocusRuleY + j, G::kFocusRuleColour);
        b.SetPixel(x + 1, G::kFocusRuleY + j, Mix(b.GetPixel(x + 1, G::kFocusRuleY + j), 0xFFFFFFFF, 24));
    }
}

// Vent slots, as on the lid of a hardware unit.
void Vents(CWynBmp& b, int x, int y, int w, int h) {
    for (int i = x; i + 3 <= x + w; i += 6) {
        b.FillRect(i, y, i + 3, y + h, 0xFF0B0C0E);
        for (int j = y; j < y + h; ++j) b.SetPixel(i + 3, j, Shade(b.GetPixel(i + 3, j), 16));
    }
}

void Background(CWynBmp& b) {
    const int w = b.GetWidth(), h = b.GetHeight();
    Panel(b, 0, 0, w, h, 0xFF2B3038, 0xFF1A1D22);
    Bevel(b, 0, 0, w, h, false);
    Screw(b, 8, 8);
    Screw(b, 8, h - 9);
    Screw(b, w - 9, 8);
    Screw(b, w - 9, h - 9);

    // The track section: mode name, volume and menus on the left, the
    // program display on the right, between the track frame's rules.
    const int right = G::kFocusRight.x + SizeOf(G::kFocusRight.bitmap).w;
    Heading(b, G::kFocusRuleX[0], 6, G::kFocusRuleX[2] - G::kFocusRuleX[0] - 6, "MASTER");
    Heading(b, G::kFocusRuleX[2] + 4, 6, G::kFocusRuleX[1] - G::kFocusRuleX[2] - 4, "PROGRAM / COMBINATION");
    for (int x : G::kFocusRuleX) Rule(b, x);

    // Mode name display; Multi's name is printed, the other modes cover it.
    const Size mode = SizeOf(G::kModeName[0].bitmap);
    Lcd(b, G::kModeName[1].x, G::kModeName[1].y, mode.w, mode.h);
    TextCentred(b, G::kModeName[1].x, G::kModeName[1].y, mode.w, mode.h, "MULTI", kLcdInk);

    // Volume: a caption left of the bar and a recess under its cover.
    const Size bar = SizeOf(G::kVolumeBar.bitmap);
    Well(b, G::kVolumeBar.x, G::kVolumeBar.y, bar.w, bar.h, 0xFF0B0D10);
    TextCentred(b, G::kModeName[1].x, G::kVolumeBar.y, G::kVolumeBar.x - G::kModeName[1].x - 2, bar.h, "VOLUME",
                kLabel);

    // Menu switches sit on a shallow plinth.
    int menuRight = 0;
    for (const tagN6UpperPlace& p : G::kDataSwitch) menuRight = std::max(menuRight, p.x + SizeOf(p.bitmap).w);
    const Size menu = SizeOf(G::kDataSwitch[0].bitmap);
    b.FillRect(G::kDataSwitch[0].x - 2, G::kDataSwitch[0].y - 1, menuRight + 2, G::kDataSwitch[0].y + menu.h + 1,
               0xFF15181C);

    // The program display: instrument category on top, the name under it.
    const tagN6UpperTextPlace& name = G::kText[0];
    const tagN6UpperArea& inst = G::kGhost[0];
    const int lcdLeft = G::kFocusRuleX[2] + 4, lcdRight = G::kFocusRuleX[1] - 3;
    const int lcdTop = inst.y - 2, lcdBottom = name.y + TextSize(name).h + 2;
    Lcd(b, lcdLeft, lcdTop, lcdRight - lcdLeft, lcdBottom - lcdTop);
    Text(b, name.x + 1, G::kText[1].y + 1, "CAT", kLcdDim);
    for (int i = name.x; i < lcdRight - 4; ++i) b.SetPixel(i, inst.y + inst.height, Mix(kLcdBack, kLcdInk, 40));

    // Browse and the four modes: captions over the switches.
    const tagN6UpperPlace& browse = G::kCommonSwitch[0];
    const Size bs = SizeOf(browse.bitmap);
    TextCentred(b, browse.x, browse.y - 11, bs.w, 9, "BROWSE", kLabel);
    const Size ms = SizeOf(G::kModeSwitch[0].bitmap);
    const int modesLeft = G::kModeSwitch[0].x, modesRight = G::kModeSwitch[G::kModeCount - 1].x + ms.w;
    Heading(b, modesLeft, 6, modesRight - modesLeft, "MODE");
    for (int i = 0; i < G::kModeCount; ++i)
        TextCentred(b, G::kModeSwitch[i].x, G::kModeSwitch[i].y - 11, ms.w, 9, G::kModeLabel[i], kLabel);
    // Recesses the switches sit in.
    Well(b, browse.x - 1, browse.y - 1, bs.w + 2, bs.h + 2, 0xFF0E1013);
    Well(b, modesLeft - 1, G::kModeSwitch[0].y - 1, modesRight - modesLeft + 2, ms.h + 2, 0xFF0E1013);
    Vents(b, right + 12, 22, browse.x - right - 24, 30);

    // The logo: the brand on the right, a badge left of it.
    const tagN6UpperArea& brand = G::kGhost[2];
    const int brandW = TextWidth("N6", 3) + 5 + TextWidth("Vx", 3);
    const int bx = brand.x + (brand.width - brandW) / 2, by = brand.y + (brand.height - 21) / 2;
    Text(b, bx, by, "N6", kTitle, 3);
    Text(b, bx + TextWidth("N6", 3) + 5, by, "Vx", kAmber, 3);
    TextCentred(b, brand.x - 4, brand.y + brand.height + 2, brand.width + 8, 9, "WORKSTATION", kLabel);
    const tagN6UpperArea& badge = G::kGhost[1];
    Plate(b, badge.x + 2, badge.y + 2, badge.width - 4, badge.height - 4, 0xFF30353D, false);
    Led(b, badge.x + 9, badge.y + badge.height / 2, kCyan, true);
    TextCentred(b, badge.x + 14, badge.y, badge.width - 16, badge.height, "INFO", kLabel);
}

void ModeName(CWynBmp& b, const char* text) {
    Lcd(b, 0, 0, b.GetWidth(), b.GetHeight());
    TextCentred(b, 0, 0, b.GetWidth(), b.GetHeight(), text, kLcdInk);
}

// One end of the track frame: an amber bracket on transparent ground.
void FocusEnd(CWynBmp& b, bool leftEnd) {
    const int w = b.GetWidth(), h = b.GetHeight();
    b.FillRect(0, 0, w, h, 0x00000000);
    const uint32_t ink = Mix(kAmber, 0xFF000000, 40);
    for (int i = 0; i < w; ++i) {
        b.SetPixel(i, 0, ink);
        b.SetPixel(i, h - 1, ink);
    }
    const int x = leftEnd ? 0 : w - 1;
    for (int j = 0; j < h; ++j) b.SetPixel(x, j, ink);
}

// Frames of the mode and Browse switches: a plate with a light; the last
// frame of a strip with a disabled look is dimmed.
void LightSwitch(CWynBmp& b, const tagN6BitmapGeometry& g, uint32_t light, int lit, bool disabledFrame) {
    for (int f = 0; f < g.frames; ++f) {
        const int y = f * g.frameHeight;
        const bool on = f == lit, disabled = disabledFrame && f == g.frames - 1;
        Plate(b, 0, y, g.width, g.frameHeight, disabled ? 0xFF202328 : (on ? 0xFF3A4049 : 0xFF2C3139), on);
        Led(b, g.width / 2, y + g.frameHeight / 2, disabled ? 0xFF3A3D42 : light, on);
    }
}

void MenuSwitch(CWynBmp& b, const tagN6BitmapGeometry& g, const char* label, bool disabledFrame) {
    for (int f = 0; f < g.frames; ++f) {
        const int y = f * g.frameHeight;
        const bool disabled = disabledFrame && f == g.frames - 1, on = f >= 1 && !disabled;
        Plate(b, 0, y, g.width, g.frameHeight, on ? 0xFF24466A : 0xFF2C3139, on);
        TextCentred(b, 0, y + (on ? 1 : 0), g.width, g.frameHeight, label,
                    disabled ? 0xFF555B63 : (on ? kTitle : kLabel));
    }
}

}  // namespace

bool DrawUpperArt(CWynBmp& b, const std::string& name) {
    tagN6BitmapGeometry g{};
    if (!N6GetBitmapGeometry(name.c_str(), &g)) return false;
    if (name == "LayerBackUpperForVx") Background(b);
    else if (name == "PartsBackModeCombi") ModeName(b, "COMBINATION");
    else if (name == "PartsBackModeProg") ModeName(b, "PROGRAM");
    else if (name == "PartsBackModeGlobal") ModeName(b, "GLOBAL");
    else if (name == "PartsBackFocusUpperLeft") FocusEnd(b, true);
    else if (name == "PartsBackFocusUpperRight") FocusEnd(b, false);
    else if (name == "SwitchModeRed") LightSwitch(b, g, kRed, 1, false);
    else if (name == "SwitchModeBlue") LightSwitch(b, g, kCyan, 1, true);
    else if (name == "SwitchMenuFile") MenuSwitch(b, g, "FILE", false);
    else if (name == "SwitchMenuWrite") MenuSwitch(b, g, "WRITE", true);
    else if (name == "SwitchMenuUtility") MenuSwitch(b, g, "UTIL", false);
    else return false;
    return true;
}

}  // namespace n6art
