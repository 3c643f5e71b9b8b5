// Placeholder editor bitmaps: every name of the resource manager's tables as
// a plain tile with a border and its name written in a tiny pixel font; the
// bitmap fonts as strips of 128 glyph cells. Sizes follow what each family is
// used for, so that the editor built from them has a sensible geometry:
// width(0) x (height(0) + height(1) + height(2)) = 960 x 600.
#include <cstdint>
#include <cstring>
#include <string>

#include "plugin/CN6ResourceManager.h"
#include "toolkit/CWynBmp.h"
#include "tools/gen/GenStep.h"

namespace {

// 3 x 5 glyphs, rows top down, '#' set.
struct Glyph {
    char c;
    const char* rows[5];
};

const Glyph kGlyphs[] = {
    {'0', {"###", "#.#", "#.#", "#.#", "###"}}, {'1', {".#.", "##.", ".#.", ".#.", "###"}},
    {'2', {"##.", "..#", ".#.", "#..", "###"}}, {'3', {"##.", "..#", ".#.", "..#", "##."}},
    {'4', {"#.#", "#.#", "###", "..#", "..#"}}, {'5', {"###", "#..", "##.", "..#", "##."}},
    {'6', {".##", "#..", "###", "#.#", "###"}}, {'7', {"###", "..#", ".#.", ".#.", ".#."}},
    {'8', {"###", "#.#", "###", "#.#", "###"}}, {'9', {"###", "#.#", "###", "..#", "##."}},
    {'A', {".#.", "#.#", "###", "#.#", "#.#"}}, {'B', {"##.", "#.#", "##.", "#.#", "##."}},
    {'C', {".##", "#..", "#..", "#..", ".##"}}, {'D', {"##.", "#.#", "#.#", "#.#", "##."}},
    {'E', {"###", "#..", "##.", "#..", "###"}}, {'F', {"###", "#..", "##.", "#..", "#.."}},
    {'G', {".##", "#..", "#.#", "#.#", ".##"}}, {'H', {"#.#", "#.#", "###", "#.#", "#.#"}},
    {'I', {"###", ".#.", ".#.", ".#.", "###"}}, {'J', {"..#", "..#", "..#", "#.#", ".#."}},
    {'K', {"#.#", "#.#", "##.", "#.#", "#.#"}}, {'L', {"#..", "#..", "#..", "#..", "###"}},
    {'M', {"#.#", "###", "###", "#.#", "#.#"}}, {'N', {"##.", "#.#", "#.#", "#.#", "#.#"}},
    {'O', {".#.", "#.#", "#.#", "#.#", ".#."}}, {'P', {"##.", "#.#", "##.", "#..", "#.."}},
    {'Q', {".#.", "#.#", "#.#", "##.", ".##"}}, {'R', {"##.", "#.#", "##.", "#.#", "#.#"}},
    {'S', {".##", "#..", ".#.", "..#", "##."}}, {'T', {"###", ".#.", ".#.", ".#.", ".#."}},
    {'U', {"#.#", "#.#", "#.#", "#.#", "###"}}, {'V', {"#.#", "#.#", "#.#", "#.#", ".#."}},
    {'W', {"#.#", "#.#", "###", "###", "#.#"}}, {'X', {"#.#", "#.#", ".#.", "#.#", "#.#"}},
    {'Y', {"#.#", "#.#", ".#.", ".#.", ".#."}}, {'Z', {"###", "..#", ".#.", "#..", "###"}},
    {'_', {"...", "...", "...", "...", "###"}}, {'-', {"...", "...", "###", "...", "..."}},
    {'+', {"...", ".#.", "###", ".#.", "..."}}, {'.', {"...", "...", "...", "...", ".#."}},
    {':', {"...", ".#.", "...", ".#.", "..."}}, {'/', {"..#", "..#", ".#.", "#..", "#.."}},
    {'&', {".#.", "#.#", ".#.", "#.#", ".##"}}, {'#', {"#.#", "###", "#.#", "###", "#.#"}},
    {'(', {".#.", "#..", "#..", "#..", ".#."}}, {')', {".#.", "..#", "..#", "..#", ".#."}},
    {'=', {"...", "###", "...", "###", "..."}}, {'%', {"#.#", "..#", ".#.", "#..", "#.#"}},
};

const Glyph* FindGlyph(char c) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    for (const Glyph& g : kGlyphs)
        if (g.c == c) return &g;
    return nullptr;
}

// Draws one glyph with its top-left at (x, y); unknown characters draw nothing.
void DrawGlyph(CWynBmp& bmp, int x, int y, char c, uint32_t colour) {
    const Glyph* g = FindGlyph(c);
    if (!g) return;
    for (int r = 0; r < 5; ++r)
        for (int k = 0; k < 3; ++k)
            if (g->rows[r][k] == '#') bmp.SetPixel(x + k, y + r, colour);
}

// Writes text from (x, y), 4 pixels per character, one line per room left.
void DrawLabel(CWynBmp& bmp, int x, int y, const char* text, uint32_t colour) {
    const int perLine = (bmp.GetWidth() - x - 1) / 4;
    if (perLine <= 0) return;
    const int len = static_cast<int>(std::strlen(text));
    for (int i = 0; i < len; ++i) {
        const int line = i / perLine;
        const int ly = y + line * 7;
        if (ly + 5 > bmp.GetHeight() - 1) return;
        DrawGlyph(bmp, x + (i % perLine) * 4, ly, text[i], colour);
    }
}

bool StartsWith(const char* s, const char* prefix) {
    return std::strncmp(s, prefix, std::strlen(prefix)) == 0;
}
bool Contains(const char* s, const char* part) { return std::strstr(s, part) != nullptr; }

struct Size {
    int width;
    int height;
};

// Bitmap fonts: cell width x cell height, 128 cells stacked vertically.
bool FontCell(const char* name, Size* cell) {
    struct FontRow {
        const char* name;
        Size cell;
    };
    static const FontRow kFonts[] = {
        {"TextW4H9", {4, 9}},   {"TextW6H9", {6, 9}}, {"TextW6H11", {6, 11}},
        {"TextW11H17", {11, 17}}, {"TextCC", {6, 9}},   {"TextG9", {6, 9}},
        {"BrowserTextSmallDigit", {6, 9}},
    };
    for (const FontRow& f : kFonts) {
        if (std::strcmp(f.name, name) == 0) {
            *cell = f.cell;
            return true;
        }
    }
    return false;
}

Size TileSize(const char* name) {
    // The layer backs give the editor its geometry.
    if (std::strcmp(name, "LayerBackUpperForVx") == 0) return {960, 120};
    if (std::strcmp(name, "LayerBackLower") == 0) return {960, 120};
    if (std::strcmp(name, "LayerBackLeft") == 0) return {240, 360};
    if (std::strcmp(name, "LayerBackRight") == 0) return {720, 360};
    if (std::strcmp(name, "LayerBackGlobal") == 0) return {720, 360};
    if (std::strcmp(name, "LayerBackN6Card") == 0) return {480, 240};
    if (std::strcmp(name, "LayerBackJ4FD_1") == 0) return {480, 240};
    if (std::strcmp(name, "LayerBackAboutForVx") == 0) return {400, 300};
    if (StartsWith(name, "ContainerBack")) return {480, 240};
    if (StartsWith(name, "PartsBack")) return {64, 32};
    if (std::strcmp(name, "ControllerKeyboard") == 0) return {640, 8 * 40};  // 8 pictures
    if (std::strcmp(name, "ControllerWheel") == 0) return {20, 32 * 60};     // frame strip
    if (StartsWith(name, "KnobMeter")) return {32, 32 * 32};                 // frame strip
    if (StartsWith(name, "Knob")) return {32, 32};
    if (StartsWith(name, "SlideSwitch")) return {16, 3 * 32};
    if (StartsWith(name, "Switch")) return {48, 4 * 20};  // two states, two frames each
    if (StartsWith(name, "Button")) return {64, 2 * 20};
    if (StartsWith(name, "ZoneBar") || StartsWith(name, "ValueBar")) return {96, 16};
    if (StartsWith(name, "BrowserBitmapCard_")) return {96, 64};
    if (StartsWith(name, "BrowserBitmap")) return {200, 24};
    if (StartsWith(name, "BrowserButton")) return {64, 2 * 20};
    if (StartsWith(name, "BrowserScrollBarArrow")) return {16, 4 * 16};
    if (StartsWith(name, "BrowserSwitch")) return {48, 4 * 16};
    return {64, 32};
}

uint32_t TileColour(const char* name) {
    if (StartsWith(name, "LayerBack")) return 0xFF303848;
    if (StartsWith(name, "ContainerBack")) return 0xFF283040;
    if (StartsWith(name, "PartsBack")) return 0xFF405060;
    if (StartsWith(name, "Controller")) return 0xFF505050;
    if (StartsWith(name, "Knob")) return Contains(name, "Grey") ? 0xFF606060 : 0xFF2050A0;
    if (StartsWith(name, "Switch") || StartsWith(name, "SlideSwitch")) return 0xFF207050;
    if (StartsWith(name, "Button")) return 0xFF806020;
    if (StartsWith(name, "ZoneBar") || StartsWith(name, "ValueBar")) return 0xFF603070;
    if (StartsWith(name, "Browser")) return 0xFF204860;
    return 0xFF404040;
}

bool MakeFont(CWynBmp& bmp, const Size& cell) {
    if (!bmp.Create(cell.width, cell.height * 128)) return false;
    // Transparent cells; printable characters drawn opaque white.
    for (int c = 32; c < 127; ++c)
        DrawGlyph(bmp, cell.width > 4 ? 1 : 0, c * cell.height + (cell.height - 5) / 2,
                  static_cast<char>(c), 0xFFFFFFFF);
    return true;
}

bool MakeTile(CWynBmp& bmp, const char* name) {
    const Size size = TileSize(name);
    if (!bmp.Create(size.width, size.height)) return false;
    const uint32_t fill = TileColour(name);
    bmp.FillRect(0, 0, size.width, size.height, fill);
    const uint32_t edge = 0xFFC0C8D0;
    bmp.FillRect(0, 0, size.width, 1, edge);
    bmp.FillRect(0, size.height - 1, size.width, size.height, edge);
    bmp.FillRect(0, 0, 1, size.height, edge);
    bmp.FillRect(size.width - 1, 0, size.width, size.height, edge);
    DrawLabel(bmp, 2, 2, name, 0xFFFFFFFF);
    return true;
}

bool WriteBitmap(const std::string& dir, const char* name) {
    CWynBmp bmp;
    Size cell{};
    const bool made = FontCell(name, &cell) ? MakeFont(bmp, cell) : MakeTile(bmp, name);
    if (!made) return false;
    unsigned char* data = nullptr;
    unsigned long size = 0;
    if (!bmp.EncodePNG(&data, &size)) return false;
    const bool ok = n6gen::WriteResourceFile(dir, std::string(name) + ".png", data, size);
    CWynBmp::FreeEncoded(data);
    return ok;
}

bool WriteGroup(const std::string& dir, const char* names, long count, long stride) {
    for (long i = 0; i < count; ++i) {
        const char* name = names + i * stride;
        if (!WriteBitmap(dir, name)) return false;
    }
    return true;
}

bool GenerateBitmaps(const std::string& dir) {
    using M = CN6ResourceManager;
    return WriteGroup(dir, M::sm_asBmpName[0], M::kBmpCount, M::kBmpNameStride) &&
           WriteGroup(dir, M::sm_asCardBmpName[0], M::kCardBmpCount, M::kBmpNameStride) &&
           WriteGroup(dir, M::sm_asAboutBmpName[0], M::kAboutBmpCount, M::kBmpNameStride);
}

}  // namespace

N6GEN_STEP("bitmaps", GenerateBitmaps);
