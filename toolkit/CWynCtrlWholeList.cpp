/*
 * Paints a list as a whole and keeps the band of focus marks around it in step, by erasing and
 * copying the list's rectangle widened by the focus margin.
 */
#include "toolkit/CWynCtrlWholeList.h"

#include "platform/CWynUiLock.h"
#include "toolkit/CWynDrawContext.h"
#include "toolkit/CWynWindowLayer.h"

tagWynRect CWynCtrlWholeList::FocusArea() const {
    const int m = GetFocusMergin();
    return {m_rRect.left - m, m_rRect.top - m, m_rRect.right + m, m_rRect.bottom + m};
}

void CWynCtrlWholeList::Update(bool force, bool flush) {
    CWynUiLock lock;
    // Taken before the base call, so the test below sees the state that call started from.
    const bool erasing = m_pParent && !IsShown() && m_bErasePending;
    CWynCtrlList::Update(force, flush);
    // The focus marks around the list went with it.
    if (erasing && GetFocusMergin() != 0) {
        const tagWynRect r = FocusArea();
        m_pParent->CopyToWindow(&r, flush);
    }
}

void CWynCtrlWholeList::Erase(CWynDrawContext* ctx) {
    if (!ctx) return;
    // The focus marks around the list go with it.
    const int m = GetFocusMergin();
    const tagWynRect r = FocusArea();
    ctx->ClearRect(&r);
    // The source origin moves back by the same margin as the rectangle, which keeps the background
    // aligned.
    if (m_mParam.back) ctx->CopyBmp(&r, m_mParam.back, m_mParam.backX - m, m_mParam.backY - m);
}

void CWynCtrlWholeList::Draw(CWynDrawContext* ctx) {
    CWynUiLock lock;
    if (!ctx || !IsShown() || !IsCreated()) return;
    Erase(ctx);
    m_bIndividual = false;
    DrawList(ctx, true);
    DrawOver(ctx);
    // Marks first, so that a flushed copy shows them too.
    if (IsFocused()) DrawFocus(ctx);
    const tagWynRect r = FocusArea();
    if (m_pParent) m_pParent->CopyToWindow(&r, m_bFlush);
}

bool CWynCtrlWholeList::OnWynMouseLButtonDown(CWynMouse* m, int x, int y, int mods) {
    CWynUiLock lock;
    const bool handled = CWynCtrlList::OnWynMouseLButtonDown(m, x, y, mods);
    // Skipped when part 0 already has the focus.
    if (GetFocusPart() != 0 || !IsFocused()) SetFocus(0);
    return handled;
}
