/*
 * Turns pointer positions into note messages and note messages into lit keys, two paths that meet
 * only in the listener. The mouse handlers look the key up in the key map and report it, lighting
 * nothing themselves. SetIntValue goes the other way: it changes the state words of the key's
 * slices, Draw copies the flagged slices and widens the dirty span, and Update copies that span to
 * the window. Create must succeed before the tables are read.
 */
#include "toolkit/CWynCtrlKeyboard.h"

#include <algorithm>

#include "platform/CWynGuard.h"
#include "toolkit/CWynBmp.h"
#include "toolkit/CWynDrawContext.h"
#include "toolkit/CWynWindowLayer.h"

CWynCtrlKeyboard::CWynCtrlKeyboard()
    : m_mParam{}, m_iPressed(kNoKey), m_iPrevious(kNoKey), m_rSpan{0, 0, 0, 0} {}

CWynCtrlKeyboard::~CWynCtrlKeyboard() {
    if (IsCreated()) CWynCtrlKeyboard::Destroy();
}

bool CWynCtrlKeyboard::Create(const tagWynCtrlKeyboardParam* p, int id, int subId) {
    // The tables are read by index below: a keyboard without them is refused.
    if (!p || !p->bmp || p->keys < 1 || p->slices < 1 || !p->sliceTable || !p->keyTable ||
        !p->keyMap) {
        Destroy();
        return false;
    }
    // Copies the pointers, not the tables: the bitmap, slice table, key table and key map must
    // outlive the control's use of them.
    m_mParam = *p;
    if (!m_mParam.width) m_mParam.width = p->bmp->GetWidth();
    if (!m_mParam.height) m_mParam.height = p->bmp->GetHeight() / 8;
    m_iPressed = m_iPrevious = kNoKey;
    // No key bits and the redraw flag set, so the first Draw paints the whole keyboard with
    // picture 0.
    m_aSlices.assign(static_cast<size_t>(p->slices), kRedraw);
    SetCreated({p->x, p->y, p->x + m_mParam.width, p->y + m_mParam.height}, id, subId);
    return true;
}

void CWynCtrlKeyboard::Destroy() {
    if (IsCreated()) CWynControl::Destroy();
    // With no slices and zeroed parameters, late calls find no key and change nothing.
    m_aSlices.clear();
    m_mParam = {};
}

uint32_t CWynCtrlKeyboard::GetSliceState(int slice) const {
    return slice >= 0 && slice < static_cast<int>(m_aSlices.size()) ? m_aSlices[slice] : 0;
}

// Calls f with the state word of the slices the key touches and the key's mask. A row starting 4,
// 5, 2 visits slices 4 and 5 with mask 2; a second slice of -1 fails the range test and is
// skipped.
template <typename F>
void CWynCtrlKeyboard::ForSlices(int key, F f) {
    if (key < 0 || key >= m_mParam.keys) return;
    const int32_t* row = m_mParam.keyTable[key];
    const auto mask = static_cast<uint32_t>(row[2]);
    for (int i = 0; i < 2; ++i) {
        const int s = row[i];
        if (s >= 0 && s < static_cast<int>(m_aSlices.size())) f(m_aSlices[s], mask);
    }
}

void CWynCtrlKeyboard::KeyOn(int key) {
    ForSlices(key, [](uint32_t& state, uint32_t mask) { state |= mask | kRedraw; });
}

// Clears this key's bit alone, so a neighbour still held in the same slice stays lit: state 3
// without mask 2 leaves picture 1.
void CWynCtrlKeyboard::KeyOff(int key) {
    ForSlices(key, [](uint32_t& state, uint32_t mask) { state = (state & ~mask) | kRedraw; });
}

int CWynCtrlKeyboard::SetIntValue(int v, bool redraw) {
    // Bit 31 is stripped before the lowest note is taken off: 0x8000003C with lowest note 36 gives
    // 60 - 36 = key 24, switched on.
    const int key = static_cast<int>(static_cast<uint32_t>(v) & 0x7FFFFFFFu) - m_mParam.lowestNote;
    if (key < 0 || key >= m_mParam.keys) return v;
    if (static_cast<uint32_t>(v) & kNoteOn)
        KeyOn(key);
    else
        KeyOff(key);
    // Without redraw the slices keep their flags, and a later Update that is dirty or forced
    // paints them.
    if (redraw) m_bDirty = true;
    return v;
}

int CWynCtrlKeyboard::KeyAt(int x, int y) const {
    if (!m_mParam.keyMap || x < 0 || y < 0 || x >= GetWidth() || y >= GetHeight()) return kNoKey;
    // The map is read with the control's width as its row length, so it must be made for exactly
    // this width and height.
    const int key = m_mParam.keyMap[static_cast<size_t>(y) * GetWidth() + x];
    return key < m_mParam.keys ? key : kNoKey;
}

int CWynCtrlKeyboard::GetNoteByPosition(int x, int y) const {
    const int key = KeyAt(x, y);
    return key == kNoKey ? -1 : key;
}

void CWynCtrlKeyboard::Update(bool force, bool flush) {
    // The span starts inside out, left at the width and right at 0. Draw narrows it with min and
    // max, and if no slice is drawn it stays empty and nothing is copied.
    WynSetRect(&m_rSpan, GetWidth(), 0, 0, GetHeight());
    if (force)
        for (uint32_t& s : m_aSlices) s |= kRedraw;
    if (!m_pParent) return;
    if (!IsShown()) {
        // A control that was hidden is wiped once; the flag keeps later updates from erasing
        // again.
        if (m_bErasePending) {
            m_bErasePending = false;
            CWynGuard::StepOut outside;
            Erase(LayerContext());
            m_pParent->CopyToWindow(&m_rRect, flush);
        }
        return;
    }
    if (!m_bDirty && !force) return;
    m_bDirty = false;
    {
        // The keys draw from their own states only, never the model.
        CWynGuard::StepOut outside;
        Draw(LayerContext());
    }
    if (m_rSpan.right > m_rSpan.left) {
        // Slices are in control coordinates, the window copy wants the parent's, hence the added
        // origin.
        tagWynRect r{m_rSpan.left + m_rRect.left, m_rSpan.top + m_rRect.top,
                     m_rSpan.right + m_rRect.left, m_rSpan.bottom + m_rRect.top};
        m_pParent->CopyToWindow(&r, flush);
    }
}

void CWynCtrlKeyboard::Draw(CWynDrawContext* ctx) {
    if (!ctx || !m_mParam.bmp) return;
    const int h = GetHeight();
    for (int s = 0; s < static_cast<int>(m_aSlices.size()); ++s) {
        uint32_t& state = m_aSlices[s];
        if (!(state & kRedraw)) continue;
        const tagWynRect& slice = m_mParam.sliceTable[s];
        const int w = slice.right - slice.left;
        if (w > 0) {
            ctx->ClearRect(m_rRect.left + slice.left, m_rRect.top, w, h);
            // The low three bits choose the picture: height 80 and state 5 read from row 400. The
            // mask also keeps the redraw bit out of the product.
            ctx->CopyBmp(m_rRect.left + slice.left, m_rRect.top, w, h, m_mParam.bmp, slice.left,
                         h * static_cast<int>(state & 7));
        }
        state &= ~kRedraw;
        m_rSpan.left = std::min<int>(m_rSpan.left, slice.left);
        m_rSpan.right = std::max<int>(m_rSpan.right, slice.right);
    }
}

// Accepts kNoKey and sends nothing for it, so callers can pass the old or new key without testing
// it.
void CWynCtrlKeyboard::Note(int key, bool on) {
    if (key == kNoKey || !m_pListener) return;
    const uint32_t note = static_cast<uint32_t>(key + m_mParam.lowestNote) | (on ? static_cast<uint32_t>(kNoteOn) : 0u);
    m_pListener->OnWynCtrlIntValueChanged(this, static_cast<int>(note));
}

bool CWynCtrlKeyboard::OnWynMouseLButtonDown(CWynMouse*, int x, int y, int mods) {
    if (m_pListener && m_pListener->OnWynCtrlMouseLButtonDown(this, x, y, mods)) return true;
    // Captured before the bounds test, so the drag is followed here even from a press off the
    // keys.
    CaptureMouse();
    SetMouseCursorForMouseDown();
    if (x < 0 || y < 0 || x >= GetWidth() || y >= GetHeight()) return true;
    m_iPressed = KeyAt(x, y);
    if (m_iPressed != kNoKey && m_pListener) {
        m_pListener->OnWynCtrlBeginEdit(this);
        Note(m_iPressed, true);
    }
    // Both keys start equal, so moves within the pressed key report nothing.
    m_iPrevious = m_iPressed;
    return true;
}

bool CWynCtrlKeyboard::OnWynMouseLButtonDoubleClick(CWynMouse* m, int x, int y, int mods) {
    return OnWynMouseLButtonDown(m, x, y, mods);
}

bool CWynCtrlKeyboard::OnWynMouseMove(CWynMouse*, int x, int y, int mods) {
    if (m_pListener && m_pListener->OnWynCtrlMouseMove(this, x, y, mods)) return true;
    if (!HasCapture()) return true;
    // Off the keys this is kNoKey, so dragging out sends just the old key's note off, and dragging
    // back in just a note on.
    m_iPressed = KeyAt(x, y);
    if (m_iPressed != m_iPrevious) {
        // Glissando: the new note sounds before the old one stops.
        Note(m_iPressed, true);
        Note(m_iPrevious, false);
        m_iPrevious = m_iPressed;
    }
    return true;
}

// Sends no note off itself. That is done in OnWynMouseLostCapture, so a capture that ends some
// other way stops the note too.
bool CWynCtrlKeyboard::OnWynMouseLButtonUp(CWynMouse*, int, int, int) {
    ReleaseMouse();
    return true;
}

void CWynCtrlKeyboard::OnWynMouseLostCapture(CWynMouse*) {
    if (!m_pListener) return;
    Note(m_iPressed, false);
    m_iPressed = m_iPrevious = kNoKey;
    m_pListener->OnWynCtrlEndEdit(this);
}
