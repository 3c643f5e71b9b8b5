#include "toolkit/CWynControl.h"

#include "toolkit/CWynMouse.h"
#include "toolkit/CWynWindowLayer.h"

CWynControl::CWynControl()
    : m_rRect{0, 0, 0, 0}, m_pParent(nullptr), m_bShown(false), m_bEnabled(true), m_bDirty(true),
      m_bDragTracking(false) {}

CWynControl::~CWynControl() {
    if (CWynMouse* mouse = CWynMouse::GetInstance())
        if (mouse->GetCapture() == this) mouse->ReleaseCapture();
    if (m_pParent) m_pParent->RemoveControl(this, false);
}

void CWynControl::Update(bool force, bool flush) {
    if (!m_pParent) return;
    if (force || m_bDirty) {
        OnDraw();
        m_bDirty = false;
    }
    m_pParent->CopyToWindow(&m_rRect, flush);
}

void CWynControl::ReleaseFocus() {
    if (m_pParent) m_pParent->ReleaseFocus(this);
}

void CWynControl::OnRemoveFromParent(CWynWindowLayer*) {}
