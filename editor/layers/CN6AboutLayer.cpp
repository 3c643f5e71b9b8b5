/*
 * Loads the about pictures when the layer is made and frees them when it goes, so drawing relies
 * on the layer being alive. A refresh darkens the offscreen, copies the picture to the middle and
 * prints the lines that FormatLines builds from the model's name and version, the installer
 * information and the processor bits. A left click asks the model to hide the layer, and the other
 * mouse handlers just answer true.
 */
#include "editor/layers/CN6AboutLayer.h"

#include <cstdio>
#include <cstring>

#include "editor/layers/CN6LayerManager.h"
#include "editor/layers/N6OverlayLayerGeometry.h"
#include "platform/WynSystem.h"
#include "plugin/CN6Host.h"
#include "plugin/CN6ResourceManager.h"
#include "plugin/CZanInstallerInfo.h"
#include "toolkit/CWynBmp.h"
#include "toolkit/CWynOffscreenContext.h"
#include "toolkit/WynBmpFont.h"

namespace {

constexpr uint32_t kDarken = 0x90000000;
constexpr uint32_t kCpuSse2 = 0x8;
constexpr uint32_t kCpuSse = 0x4;
constexpr uint32_t kCpuVectorUnit = 0x200;

CWynBmp* Bitmap(long index) {
    CN6ResourceManager* resources = CN6ResourceManager::GetInstance();
    return resources ? resources->GetBmp(index) : nullptr;
}

}  // namespace

CN6AboutLayer::CN6AboutLayer() {
    if (CN6ResourceManager* resources = CN6ResourceManager::GetInstance()) resources->LoadAboutBmps();
}

CN6AboutLayer::~CN6AboutLayer() {
    if (CN6ResourceManager* resources = CN6ResourceManager::GetInstance()) resources->UnloadAboutBmps();
}

void CN6AboutLayer::GetDefaultRect(tagWynRect* rect) {
    if (!rect) return;
    // The height is the sum of three stacked bitmaps and the width is the upper one's alone; a
    // bitmap that can't be had counts as 0.
    int height = 0;
    for (long index : {kUpperBmp, kLowerBmp, kLeftBmp})
        if (CWynBmp* b = Bitmap(index)) height += b->GetHeight();
    CWynBmp* upper = Bitmap(kUpperBmp);
    WynSetRect(rect, 0, 0, upper ? upper->GetWidth() : 0, height);
}

void CN6AboutLayer::FormatLines(char lines[kNumLines][kLineSize]) const {
    // Clearing first leaves empty strings in the lines that get no text, which OnRefresh then
    // skips.
    for (int i = 0; i < kNumLines; ++i) std::memset(lines[i], 0, kLineSize);
    char name[64] = {};
    long version = 0;
    if (m_pModel) {
        m_pModel->GetPluginName(name, sizeof name);
        version = m_pModel->GetVersion();
    }
    const auto v = static_cast<unsigned long>(version);
    // The version holds one number per byte from the top, and the lowest byte is not shown:
    // 0x01020300 prints as 1.2.3. Without a model the name is empty and the version 0.0.0.
    std::snprintf(lines[1], kLineSize, "%s Ver. %ld.%ld.%ld", name,
                  static_cast<long>((v >> 24) & 0xFF), static_cast<long>((v >> 16) & 0xFF),
                  static_cast<long>((v >> 8) & 0xFF));
    CZanInstallerInfo::GetInfoText(lines[0], kLineSize);
    const uint32_t cpu = WynGetCpuSupport();
    // The first matching bit wins, so a processor reporting both 0x8 and 0x4 gets the SSE2 line;
    // with no match the line stays empty.
    const char* optimised = (cpu & kCpuSse2)          ? "Optimized for SSE2 Instruction Set"
                            : (cpu & kCpuSse)         ? "Optimized for SSE Instruction Set"
                            : (cpu & kCpuVectorUnit)  ? "Optimized for G4 with Velocity Engine"
                                                      : "";
    std::snprintf(lines[2], kLineSize, "%s", optimised);
}

void CN6AboutLayer::OnRefresh() {
    // The about picture covers where a tip would show: it goes at the next tick.
    if (m_pLayerManager && m_pLayerManager->IsToolTipShown()) m_pLayerManager->SetToolTip(nullptr, nullptr);
    CWynOffscreenContext* ctx = GetOffscreen();
    if (!ctx) return;
    const int w = GetWidth(), h = GetHeight();
    ctx->ClearRect(0, 0, w, h);
    const uint32_t brush = ctx->GetBrushColor();
    ctx->SetBrushColor(kDarken);
    ctx->FillRect(0, 0, w, h);
    ctx->SetBrushColor(brush);
    CN6ResourceManager* resources = CN6ResourceManager::GetInstance();
    if (CWynBmp* picture = resources ? resources->GetAboutBmp(0) : nullptr)
        ctx->CopyBmp((w - picture->GetWidth()) / 2, (h - picture->GetHeight()) / 2,
                     picture->GetWidth(), picture->GetHeight(), picture, 0, 0);
    CWynBmp* font = Bitmap(kFontBmp);
    if (!font) return;
    // The font bitmap stacks 128 characters vertically, so one cell is the full width and a 128th
    // of the height.
    const tagWynCharTextParam text{font, font->GetWidth(), font->GetHeight() / 128};
    char lines[kNumLines][kLineSize];
    FormatLines(lines);
    for (int i = 0; i < kNumLines; ++i) {
        const int length = static_cast<int>(strnlen(lines[i], kLineSize));
        if (!length) continue;
        // The start moves left by the text's width, so 10 characters of 6 pixels begin 60 left of
        // the edge. The row follows from i, so a skipped line keeps its gap.
        ctx->CharTextOut(&text, kN6AboutTextRight - length * text.cellWidth,
                         kN6AboutTextTop + i * (text.cellHeight + kN6AboutLineGap), lines[i], length);
    }
}

bool CN6AboutLayer::OnWynMouseLButtonDown(CWynMouse*, int, int, int) {
    if (m_pModel) m_pModel->SetHideAboutLayer();
    return true;
}

bool CN6AboutLayer::OnWynMouseLButtonDoubleClick(CWynMouse* mouse, int x, int y, int mods) {
    // The second press of a double click closes the layer just as a single one does.
    return OnWynMouseLButtonDown(mouse, x, y, mods);
}

bool CN6AboutLayer::OnWynMouseRButtonDown(CWynMouse*, int, int, int) { return true; }
bool CN6AboutLayer::OnWynMouseRButtonDoubleClick(CWynMouse*, int, int, int) { return true; }
bool CN6AboutLayer::OnWynMouseMove(CWynMouse*, int, int, int) { return true; }
