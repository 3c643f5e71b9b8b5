/*
 * Draws one track's row of a table and lays its value bars over it. Create places the row by its
 * index, which later also picks the track, the menu anchor and the part of the table's frame to
 * draw. On a refresh the background goes down first, then the frame, then the bars with their
 * values. Handling of values, menus and edit gestures comes from the base class.
 */
#include "editor/pages/CN6ContainerMainAllDetail.h"

#include "editor/controls/CPaxCtrlValueBar.h"
#include "editor/pages/N6MainTabGeometry.h"
#include "plugin/CN6Host.h"
#include "toolkit/CWynBmp.h"
#include "toolkit/CWynOffscreenContext.h"
#include "toolkit/CWynWindowLayer.h"

namespace G = N6MainTabGeometry;

CN6ContainerMainAllDetail::CN6ContainerMainAllDetail() = default;

CN6ContainerMainAllDetail::~CN6ContainerMainAllDetail() {
    // Called here rather than in the base destructor, where virtual calls would no longer reach
    // this class's overrides.
    if (GetHost()) Destroy();
}

int CN6ContainerMainAllDetail::GetOffsetX() { return G::kFullRow.x; }
int CN6ContainerMainAllDetail::GetOffsetY() { return G::kFullRow.y; }
int CN6ContainerMainAllDetail::GetWidth() { return G::kFullRow.width; }
int CN6ContainerMainAllDetail::GetHeight() { return G::kFullRow.height; }

bool CN6ContainerMainAllDetail::Create(CWynWindowLayer* layer, CPaxHost* host, long row) {
    if (row < 0 || row > 7) return false;
    // Row 0 sits at the table's own offset and row 3 three pitches below it. DrawFrame and
    // MenuPoint repeat this spacing, so the three must change together.
    const int left = GetOffsetX(), top = GetOffsetY() + G::kFullPitch * static_cast<int>(row);
    const tagWynRect rect{left, top, left + GetWidth(), top + GetHeight()};
    return CN6ContainerBase::Create(layer, host, &rect, Bitmap(G::kFullRow.background), row);
}

void CN6ContainerMainAllDetail::CreateControls() {
    CreateValueBars(true);
    CreateCCMenus();
}

void CN6ContainerMainAllDetail::MenuPoint(int k, long* x, long* y) const {
    // The anchor follows the rows' own pitch.
    *x = G::kMenuX + G::kFullBarX + G::kFullBarPitch * k;
    *y = G::kFullMenuY + G::kFullBarY + G::kFullPitch * m_iStripIndex;
}

// The table's outer frame: corner pixels of each row and the top and
// bottom edges of the whole table.
void CN6ContainerMainAllDetail::DrawFrame() {
    CWynOffscreenContext* ctx = m_pLayer ? m_pLayer->GetOffscreen() : nullptr;
    if (!ctx || !m_pBackground) return;
    const int x = G::kFullRow.x, w = m_pBackground->GetWidth(), r = static_cast<int>(m_iStripIndex);
    const int y = G::kFullRow.y + G::kFullPitch * r;
    ctx->SetBrushColor(0xFF000000);
    const auto corners = [&](int line) {
        ctx->FillRect(x, line, 1, 1);
        ctx->FillRect(x + w - 1, line, 1, 1);
    };
    // Straight edges run from x + 1 for w - 2 pixels and leave both end pixels free: with w = 100
    // they cover x + 1 to x + 98.
    if (r == 0) {
        corners(y + 26);
        corners(y + 33);
        ctx->FillRect(x + 1, y, w - 2, 1);
    } else if (r == 7) {
        corners(y);
        ctx->FillRect(x + 1, y + 26, w - 2, 1);
    } else {
        corners(y);
        corners(y + 26);
        corners(y + 33);
    }
}

void CN6ContainerMainAllDetail::OnRefresh() {
    if (!m_pValueBars) return;
    // Row 7 is copied seven lines short, so its picture stops near the bottom edge that DrawFrame
    // puts at y + 26. The copy must come first or it would wipe out the frame.
    CopyBackground(m_iStripIndex == 7 ? 7 : 0);
    DrawFrame();
    DisableControlsForVxEdition(false);
    // Values are set without drawing, after the locked columns are disabled, so the loop below
    // draws each bar once in its final state.
    UpdateValues(false);
    for (int k = 0; k < kColumnCount; ++k) m_pValueBars[k].Update(true, false);
}

void CN6ContainerMainAllDetail::IdleControls(unsigned long ms) {
    if (!m_pValueBars) return;
    for (int k = 0; k < kColumnCount; ++k) m_pValueBars[k].Idle(static_cast<int>(ms));
}

bool CN6ContainerMainAllDetail::OnWynCtrlMouseMove(CWynControl* c, int x, int y, int mods) {
    const int k = ColumnOf(c);
    if (k >= 0)
        if (CN6Host* model = GetModel()) model->SetShowContainerLightingParamName(k, 1);
    return CN6ContainerMainAllDetailBase::OnWynCtrlMouseMove(c, x, y, mods);
}
