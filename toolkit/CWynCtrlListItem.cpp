/*
 * Holds one list entry's text, marks and user words. The caption is a private heap copy, replaced
 * and copied out under the UI lock. The mark setters raise the dirty flag only on a real change
 * and never lower it; that is left to SetDirty.
 */
#include "toolkit/CWynCtrlListItem.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/CWynUiLock.h"
#include "toolkit/WynUtf8.h"

CWynCtrlListItem::CWynCtrlListItem()
    : m_bEnabled(true), m_pCaption(static_cast<char*>(std::calloc(1, 1))), m_bSelected(false),
      m_bDirty(true), m_iIndex(0), m_bHeld(false), m_bDropTarget(false), m_aUser{0, 0, 0, 0} {}

CWynCtrlListItem::~CWynCtrlListItem() { std::free(m_pCaption); }

void CWynCtrlListItem::SetCaption(const char* caption) {
    CWynUiLock lock;
    if (!caption) caption = "";
    if (m_pCaption && std::strncmp(m_pCaption, caption, kMaxCaption) == 0) return;
    // Cut at the limit between characters, never inside one.
    const size_t n = WynUtf8Cut(caption, kMaxCaption).size();
    // The new copy is complete before the old caption is freed, so a failed allocation keeps the
    // old text and the argument may point into it. Pointers from GetCaptionPtr die here.
    char* copy = static_cast<char*>(std::malloc(n + 1));
    if (!copy) return;
    std::memcpy(copy, caption, n);
    copy[n] = 0;
    std::free(m_pCaption);
    m_pCaption = copy;
    m_bDirty = true;
}

char* CWynCtrlListItem::GetCaption(char* buffer, int size) const {
    CWynUiLock lock;
    if (!m_pCaption || !buffer || size < 1) return nullptr;
    // One byte is kept for the NUL: with size 10, a 20-byte caption gives 9 bytes.
    const size_t n = std::min(strnlen(m_pCaption, kMaxCaption), static_cast<size_t>(size - 1));
    std::memcpy(buffer, m_pCaption, n);
    buffer[n] = 0;
    return buffer;
}

void CWynCtrlListItem::SetEnabled(bool on) {
    if (on != m_bEnabled) m_bDirty = true;
    m_bEnabled = on;
}
void CWynCtrlListItem::SetSelected(bool on) {
    if (on != m_bSelected) m_bDirty = true;
    m_bSelected = on;
}
void CWynCtrlListItem::SetHold(bool on) {
    if (on != m_bHeld) m_bDirty = true;
    m_bHeld = on;
}
void CWynCtrlListItem::SetDropTarget(bool on) {
    if (on != m_bDropTarget) m_bDirty = true;
    m_bDropTarget = on;
}
void CWynCtrlListItem::SetIndex(int index) {
    m_iIndex = index;
    m_bDirty = true;
}

void CWynCtrlListItem::Assign(const CWynCtrlListItem* other) {
    CWynUiLock lock;
    if (!other || other == this) return;
    // SetCaption takes the UI lock again, so the lock must allow nesting. User words are copied as
    // plain values below, so both items then refer to the same icon and item data.
    SetCaption(other->m_pCaption);
    m_bEnabled = other->m_bEnabled;
    m_bSelected = other->m_bSelected;
    m_iIndex = other->m_iIndex;
    m_bHeld = other->m_bHeld;
    m_bDropTarget = other->m_bDropTarget;
    std::memcpy(m_aUser, other->m_aUser, sizeof m_aUser);
    m_bDirty = true;
}
