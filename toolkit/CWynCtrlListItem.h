// One entry of a list control: a caption of at most 256 characters, its
// selection, held and drop-target marks, and user words the owner keeps
// there (word 1 the owner's item data, word 2 the item's icon bitmap).
#pragma once

#include <cstdint>

class CWynBmp;

class CWynCtrlListItem {
public:
    enum : int { kMaxCaption = 256 };

    CWynCtrlListItem();
    ~CWynCtrlListItem();

    CWynCtrlListItem(const CWynCtrlListItem&) = delete;
    CWynCtrlListItem& operator=(const CWynCtrlListItem&) = delete;

    // Replaced (and dirty) only when the first 256 characters differ.
    void SetCaption(const char* caption);
    // Copies at most size - 1 (and at most 256) characters and a NUL into
    // a buffer of size bytes; null without a caption or room for the NUL.
    char* GetCaption(char* buffer, int size) const;
    const char* GetCaptionPtr() const { return m_pCaption; }

    void SetEnabled(bool on);
    void SetSelected(bool on);
    void SetHold(bool on);
    void SetDropTarget(bool on);
    void SetIndex(int index);
    void SetDirty(bool on) { m_bDirty = on; }
    bool GetEnabled() const { return m_bEnabled; }
    bool GetSelected() const { return m_bSelected; }
    bool GetHold() const { return m_bHeld; }
    bool GetDropTarget() const { return m_bDropTarget; }
    bool GetDirty() const { return m_bDirty; }
    int GetIndex() const { return m_iIndex; }

    intptr_t GetUserData(int i) const { return i >= 0 && i < 4 ? m_aUser[i] : 0; }
    void SetUserData(int i, intptr_t v) {
        if (i >= 0 && i < 4) m_aUser[i] = v;
    }
    void* GetItemData() const { return reinterpret_cast<void*>(m_aUser[1]); }
    void SetItemData(void* p) { m_aUser[1] = reinterpret_cast<intptr_t>(p); }
    CWynBmp* GetIcon() const { return reinterpret_cast<CWynBmp*>(m_aUser[2]); }
    void SetIcon(CWynBmp* icon) { m_aUser[2] = reinterpret_cast<intptr_t>(icon); }

    // Copies the caption and every field, then marks dirty.
    void Assign(const CWynCtrlListItem* other);

private:
    bool m_bEnabled;
    char* m_pCaption;
    bool m_bSelected;
    bool m_bDirty;
    int32_t m_iIndex;
    bool m_bHeld;
    bool m_bDropTarget;
    intptr_t m_aUser[4];
};
