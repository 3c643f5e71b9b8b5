// The browser's search, cards and list: what the list shows, how the
// category and card switches look and what the information boxes read.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include "editor/controls/CN6CtrlList.h"
#include "editor/controls/CPaxCtrlScrollBar.h"
#include "editor/layers/CN6BrowseLayer.h"
#include "plugin/CN6Host.h"
#include "plugin/CN6ResourceManager.h"
#include "toolkit/CWynCtrlCharEditText.h"
#include "toolkit/CWynCtrlListItem.h"
#include "toolkit/CWynCtrlSwitch.h"
#include "toolkit/CWynMouse.h"

namespace {

namespace G = N6BrowserGeometry;

constexpr int kShift = 1;
// The size of each name buffer in this file. GetItemName writes to the last byte, so a caller's
// buffer must be at least this long.
constexpr int kNameSize = 32;

// The opposites among the character categories, by switch / 2.
constexpr uint32_t kPairMask[8] = {0x3, 0xC, 0x30, 0xC0, 0xF00, 0xF00, 0xF000, 0xF000};

// Without a mouse instance Shift counts as not held.
bool ShiftHeld() {
    const CWynMouse* mouse = CWynMouse::GetInstance();
    return mouse && (mouse->GetKeyModifiers() & kShift);
}

}  // namespace

// Fetches a name from the bank of the given type. The buffer is made empty first, so a missing
// model or an unknown type yields an empty string, and the last byte is forced to zero so that the
// result always ends within it.
void CN6BrowseLayer::GetItemName(int32_t dataType, long card, long index, char* name) const {
    name[0] = 0;
    if (!m_pModel) return;
    switch (dataType) {
    case kCombi: m_pModel->GetCombiNameInBank(card, index, name); break;
    case kProg: m_pModel->GetProgNameInBank(card, index, name); break;
    case kMultiSound: CN6Host::GetMultiSampleNameInBank(card, index, name); break;
    case kDrumSound: CN6Host::GetDrumSampleNameInBank(card, index, name); break;
    case kDrumKit: m_pModel->GetDrumKitNameInBank(card, index, name); break;
    default: break;
    }
    name[kNameSize - 1] = 0;
}

// ---- The list.

void CN6BrowseLayer::ClearListItems(bool redraw) {
    if (!m_pList) return;
    // Runs from the last row to the first, so deleting a row does not shift those still to be
    // visited.
    for (int i = m_pList->GetNumItems() - 1; i >= 0; --i) {
        if (CWynCtrlListItem* item = m_pList->GetItem(i)) {
            // The row holds a bare pointer to data that InsertListItem allocated, so it must be
            // freed here before the row goes. Clearing the pointer keeps the list from holding a
            // freed address while the row is deleted.
            delete static_cast<tagN6BrowserItemData*>(item->GetItemData());
            item->SetItemData(nullptr);
        }
        m_pList->DeleteItem(i);
    }
    if (m_pScrollBar) {
        m_pScrollBar->SetMaxIntValue(0, redraw);
        m_pScrollBar->SetIntValue(0, redraw);
    }
}

// Adds a row with its own heap copy of the data, so callers may pass a local variable.
// ClearListItems frees that copy.
void CN6BrowseLayer::InsertListItem(long position, const char* name, const tagN6BrowserItemData* data, bool redraw) {
    if (!m_pList || !data) return;
    CWynCtrlListItem* item = m_pList->InsertItem(static_cast<int>(position));
    if (!item) return;
    // If the allocation fails the row remains with null data; users of GetItemData therefore test
    // for null.
    item->SetItemData(new (std::nothrow) tagN6BrowserItemData(*data));
    item->SetCaption(name);
    // This edition loads from the first preset card and the first user card only.
    item->SetEnabled(data->card == 0 || data->card == G::kFirstUserCard);
    if (redraw) m_pList->SetDirty(true);
    if (m_pScrollBar) {
        const int lines = GetNumListLines();
        // The list scrolls by columns, and a part-filled column counts as a whole one. With 10
        // lines, 25 items need (25 + 9) / 10 = 3 columns; if 2 are visible, the scroll bar's
        // maximum is 1.
        const int columns = (m_pList->GetNumItems() + lines - 1) / lines;
        m_pScrollBar->SetMaxIntValue(std::max(0, columns - GetNumListColumns()), redraw);
    }
}

// Takes the name from the bank again after a write or paste. Having data for the row implies that
// the list and the row exist, so both are used without a further test.
void CN6BrowseLayer::ReloadListItemName(long i) {
    const tagN6BrowserItemData* d = GetItemData(static_cast<int>(i));
    if (!d) return;
    char name[kNameSize];
    GetItemName(d->dataType, d->card, d->index, name);
    m_pList->GetItem(static_cast<int>(i))->SetCaption(name);
    m_pList->GetItem(static_cast<int>(i))->SetDirty(true);
    m_pList->SetDirty(true);
}

void CN6BrowseLayer::SetListLineAndScroll(bool redraw) {
    // Copies the list's position to the scroll bar, for use after AutoScroll has moved the list;
    // ScrollListTo goes the other way and sets both to a given line.
    if (m_pList && m_pScrollBar) m_pScrollBar->SetIntValue(m_pList->GetCurrentLine(), redraw);
}

void CN6BrowseLayer::ScrollListTo(int line, bool redraw) {
    if (!m_pList) return;
    m_pList->SetCurrentLine(line);
    if (m_pScrollBar) m_pScrollBar->SetIntValue(line, redraw);
}

// Goes through the cards that are not hidden and lists each program that has all the chosen flags.
// While doing so it gathers the flags found among the matches, which decide which switches remain
// useful under Shift.
void CN6BrowseLayer::FillSearch() {
    const bool sound = m_iDataType >= kMultiSound;
    // Combinations and programs pack instrument flags in the low half and character flags in the
    // high half: instrument 1 with character 0 gives 0x00010002. Sound types and drum kits use
    // instrument flags alone.
    const uint32_t query = sound ? m_uInstFlags : (m_uInstFlags | (m_uCharFlags << 16));
    m_uFoundInst = m_uFoundChar = 0;
    // The cards come in search order, so a row number says nothing about card or slot here;
    // FindItem has to look through the rows.
    for (int32_t card : sm_aiSearchOrder) {
        if (GetCardStatus(card) & kCardHidden) continue;
        const long count = GetCardCount(card);
        for (long n = 0; n < count; ++n) {
            uint32_t inst = 0, chars = 0;
            switch (m_iDataType) {
            case kCombi:
                inst = m_pModel->GetCombiInst(card, n);
                chars = m_pModel->GetCombiCharacter(card, n);
                break;
            case kProg:
                inst = m_pModel->GetProgInst(card, n);
                chars = m_pModel->GetProgCharacter(card, n);
                break;
            case kMultiSound: inst = CN6Host::GetMultiSoundInst(card, n); break;
            case kDrumSound: inst = CN6Host::GetDrumSoundInst(card, n); break;
            case kDrumKit: inst = m_pModel->GetDrumKitInst(card, n); break;
            default: break;
            }
            const uint32_t entry = sound ? inst : (inst | (chars << 16));
            // Every queried bit must be present, extra ones do no harm. For the query 0x00010002
            // the entry 0x00030002 passes and 0x00010004 fails. An empty query matches everything.
            if ((query & entry) != query) continue;
            char name[kNameSize];
            GetItemName(m_iDataType, card, n, name);
            const tagN6BrowserItemData data{m_iDataType, card, static_cast<int32_t>(n), 0};
            InsertListItem(m_pList->GetNumItems(), name, &data, false);
            m_uFoundInst |= inst;
            m_uFoundChar |= chars;
        }
    }
    // Must follow the scan, since it reads the flags gathered there.
    MaintainInstCharSwitches();
    ScrollListTo(0, true);
}

// Adds the slots in order to an emptied list, so row n is slot n. RefreshList and OnDragReceive
// depend on this.
void CN6BrowseLayer::FillCard(long card) {
    const long count = GetCardCount(card);
    for (long n = 0; n < count; ++n) {
        char name[kNameSize];
        GetItemName(m_iDataType, card, n, name);
        const tagN6BrowserItemData data{m_iDataType, static_cast<int32_t>(card), static_cast<int32_t>(n), 0};
        InsertListItem(m_pList->GetNumItems(), name, &data, false);
    }
}

void CN6BrowseLayer::FillWriteBank() {
    // A negative card means that none is chosen, and the list then stays empty.
    if (m_iCardIndex >= 0) FillCard(m_iCardIndex);
    ScrollListTo(0, false);
}

int CN6BrowseLayer::FindItem(long card, long index) const {
    if (!m_pList) return -1;
    for (int i = 0; i < m_pList->GetNumItems(); ++i) {
        const tagN6BrowserItemData* d = GetItemData(i);
        if (d && d->card == card && d->index == index) return i;
    }
    return -1;
}

// Rebuilds the rows for the current mode and then marks the chosen program again from m_iCardIndex
// and m_iProgramIndex, which outlive the rows.
void CN6BrowseLayer::RefreshList() {
    if (!m_pList || !m_pModel) return;
    ClearListItems(true);
    if (m_iBrowseMode == kSearch) {
        if (m_bWriteMode)
            FillWriteBank();
        else
            FillSearch();
    } else {
        RefreshCardSwitches(m_iGroup);
        FillCard(m_iDisplayCard);
        if (m_iDataType <= kProg) {
            ScrollListTo(0, false);
        } else {
            m_pList->AutoScroll(std::max(0, m_pList->GetSelectedItemIndex()), 0);
            SetListLineAndScroll(false);
        }
    }
    // The selection again.
    m_pList->ClearItemSelected();
    int selected = -1;
    // Search results must be looked through for the card and slot. In card mode the slot number is
    // the row, provided the chosen card is the one displayed.
    if (m_iBrowseMode == kSearch)
        selected = FindItem(m_iCardIndex, m_iProgramIndex);
    else if (m_iDisplayCard == m_iCardIndex && m_iProgramIndex >= 0 && m_iProgramIndex < m_pList->GetNumItems())
        selected = m_iProgramIndex;
    // When the choice is not in the list nothing is marked, but the two fields keep it, so it is
    // marked again once its card is shown.
    if (selected >= 0) {
        m_pList->SetItemSelected(selected, true);
        m_pList->AutoScroll(selected, 0);
    }
    // AutoScroll may have moved the list, so the scroll bar is brought into line last.
    SetListLineAndScroll(true);
    m_pList->SetDirty(true);
}

// ---- Switches.

void CN6BrowseLayer::MaintainInstCharSwitches() {
    // Without Shift a click can start a new choice, so the switches all stay enabled. With Shift a
    // click adds to the query, and a flag that no match carries would leave the list empty.
    const bool shift = ShiftHeld();
    for (int i = 0; i < GetNumControls(kInstGroup); ++i) {
        CWynControl* c = GetControl(kInstGroup, i);
        if (!c) continue;
        // In write mode the flags describe the sound being stored and no search limits them, so
        // the instrument switches stay enabled.
        const bool on = m_bWriteMode || !shift || ((m_uFoundInst >> i) & 1);
        on ? c->Enable(true) : c->Disable(true);
    }
    for (int i = 0; i < GetNumControls(kCharGroup); ++i) {
        CWynControl* c = GetControl(kCharGroup, i);
        if (!c) continue;
        bool on = true;
        if (shift) {
            if (m_bWriteMode) {
                // When writing with Shift held, a character whose opposite is already set is
                // disabled, so the two cannot be combined. A negative partner means there is none.
                const long partner = GetCharacterPair(i);
                on = !(partner >= 0 && ((m_uCharFlags >> partner) & 1));
            } else {
                on = ((m_uFoundChar >> i) & 1) != 0;
            }
        }
        on ? c->Enable(true) : c->Disable(true);
    }
}

void CN6BrowseLayer::RefreshInstSwitches(bool redraw) {
    // These switches are hidden in card mode, so there is nothing to update then.
    if (m_iBrowseMode != kSearch) return;
    for (int i = 0; i < GetNumControls(kInstGroup); ++i)
        if (CWynControl* c = GetControl(kInstGroup, i)) c->SetIntValue(GetInstrumentStatus(i) ? 1 : 0, redraw);
}

void CN6BrowseLayer::RefreshCharSwitches(bool redraw) {
    if (m_iBrowseMode != kSearch) return;
    for (int i = 0; i < GetNumControls(kCharGroup); ++i)
        if (CWynControl* c = GetControl(kCharGroup, i)) c->SetIntValue(GetCharacterStatus(i) ? 1 : 0, redraw);
}

void CN6BrowseLayer::RefreshModeSwitches(bool redraw) {
    // The order is that of the first five controls in the mode group: combination, program, search
    // and the two card groups.
    const int values[5] = {m_iDataType == kCombi, m_iDataType == kProg, m_iBrowseMode == kSearch,
                           m_iBrowseMode == kCard && m_iGroup == 0, m_iBrowseMode == kCard && m_iGroup == 1};
    for (int i = 0; i < 5; ++i)
        if (CWynControl* c = GetControl(kModeGroup, i)) c->SetIntValue(values[i], redraw);
}

// Search switches and card switches take turns: showing one set hides the other.
void CN6BrowseLayer::RefreshSearchSwitches(bool redraw) {
    const bool search = m_iBrowseMode == kSearch;
    auto show = [redraw](CWynControl* c, bool on) {
        if (c) on ? c->Show(redraw) : c->Hide(redraw);
    };
    show(GetControl(kModeGroup, 5), search);
    show(GetControl(kModeGroup, 6), search);
    for (int g : {kInstGroup, kCharGroup})
        for (int i = 0; i < GetNumControls(g); ++i) show(GetControl(g, i), search);
    for (int i = 0; i < GetNumControls(kCardGroup); ++i) {
        CWynControl* c = GetControl(kCardGroup, i);
        if (!c) continue;
        if (search) {
            c->Hide(redraw);
        } else {
            const long card = GetCardIndexForCardSwitch(m_iGroup, i);
            // A hidden card's switch is merely not shown here; RefreshCardSwitches is the one that
            // hides it.
            if (card >= 0 && !(GetCardStatus(card) & kCardHidden)) c->Show(redraw);
            c->SetIntValue(card >= 0 && card == m_iDisplayCard ? 1 : 0, redraw);
        }
    }
}

void CN6BrowseLayer::RefreshWriteBankSwitches(bool redraw) {
    for (int i = 0; i < GetNumControls(kWriteBankGroup); ++i)
        if (CWynControl* c = GetControl(kWriteBankGroup, i)) c->SetIntValue(m_iCardIndex - G::kFirstUserCard == i, redraw);
}

// The same controls serve both groups, so each gets its bitmap, visibility and enabled state anew
// for the group asked for. Nothing is redrawn here, as false is passed throughout.
void CN6BrowseLayer::RefreshCardSwitches(int group) {
    if (group != 0 && group != 1) return;
    for (int i = 0; i < GetNumControls(kCardGroup); ++i) {
        auto* c = static_cast<CWynCtrlSwitch*>(GetControl(kCardGroup, i));
        if (!c) continue;
        const long card = GetCardIndexForCardSwitch(group, i);
        if (card < 0 || (GetCardStatus(card) & kCardHidden)) {
            c->Hide(false);
            continue;
        }
        c->Show(false);
        if (CN6ResourceManager* resources = CN6ResourceManager::GetInstance())
            c->SetBitmap(resources->GetBmp(GetBmpIndexForCardSwitch(group, i)));
        // Unlike a hidden card, a disabled or invalid one keeps its switch in view but cannot be
        // chosen.
        if ((GetCardStatus(card) & kCardDisabled) || !IsCardIndexValid(card))
            c->Disable(false);
        else
            c->Enable(false);
    }
}

void CN6BrowseLayer::OnSwitchInstrument(CWynControl*, int i, int) {
    if (!IsInstrumentIndexValid(i)) return;
    // The index has been checked above, which keeps the shift within the width of the flags. With
    // Shift the bit is toggled: 0x5 with switch 2 becomes 0x1. A plain click leaves that switch
    // alone: 0x1 or 0x5 becomes 0x4, and 0x4, already alone, becomes 0.
    const uint32_t bit = 1u << i, flags = m_uInstFlags;
    uint32_t next;
    if (ShiftHeld())
        next = flags ^ bit;
    else if (!(flags & bit))
        next = bit;
    else
        next = flags == bit ? 0 : bit;
    SetInstrumentFlags(next, true);
}

void CN6BrowseLayer::OnSwitchCharacter(CWynControl*, int i, int) {
    // The last test keeps i / 2 inside the eight entries of kPairMask, however many switches the
    // layout has.
    if (i < 0 || i >= GetLayout().numChar || i / 2 >= 8) return;
    // The mask covers the switch and its rivals. Entries 4 and 5 are both 0xF00, so switches 8 to
    // 11 form one group of four, as do 12 to 15; the lower ones go in pairs.
    const uint32_t pair = kPairMask[i / 2], bit = 1u << i, flags = m_uCharFlags;
    uint32_t next;
    if (ShiftHeld())
        next = flags ^ bit;
    else if (!(flags & bit))
        next = bit | (flags & ~pair);
    else
        next = (flags & pair) == bit ? (flags & ~pair) : (bit | (flags & ~pair));
    SetCharacterFlags(next, true);
    // In write mode the set characters decide which opposites are available, so the switches are
    // updated at once.
    if (m_bWriteMode) MaintainInstCharSwitches();
}

void CN6BrowseLayer::OnSwitchInstAllClear(CWynControl*, int) { SetInstrumentFlags(0, true); }
void CN6BrowseLayer::OnSwitchCharAllClear(CWynControl*, int) { SetCharacterFlags(0, true); }

void CN6BrowseLayer::OnSwitchCard(CWynControl*, int) { SwitchProcCardFD(0); }
void CN6BrowseLayer::OnSwitchFD(CWynControl*, int) { SwitchProcCardFD(1); }

// Changes to card mode in the given group. It opens the card of the chosen program if that card is
// in the group, so the choice stays in view, and otherwise the group's first card.
void CN6BrowseLayer::SwitchProcCardFD(int group) {
    if (m_iBrowseMode == kCard && m_iGroup == group) return;
    long card = GetCardIndexForCardSwitch(group, 0);
    if (IsProgramIndexValid(m_iProgramIndex)) {
        for (int i = 0; i < GetLayout().numCard; ++i)
            if (GetCardIndexForCardSwitch(group, i) == m_iCardIndex) {
                card = m_iCardIndex;
                break;
            }
    }
    SetBrowseMode(kCard, true);
    SetGroup(group);
    SetDisplayCardIndex(card, true);
    SetRefreshPending(true);
}

void CN6BrowseLayer::OnSwitchCardIndex(CWynControl*, int i, int) {
    const long card = GetCardIndexForCardSwitch(m_iGroup, i);
    // A switch without a valid card behind it is ignored and the displayed card stays.
    if (IsCardIndexValid(card)) SetDisplayCardIndex(card, true);
}

void CN6BrowseLayer::OnSwitchSearch(CWynControl*, int) {
    if (m_iBrowseMode != kCard) return;
    // The chosen program's own flags become the query, so the search starts with programs that
    // share them. They are set before the mode changes, while the browser is still in card mode.
    if (IsProgramIndexValid(m_iProgramIndex) && m_pModel) {
        switch (m_iDataType) {
        case kCombi:
            SetInstrumentFlags(m_pModel->GetCombiInst(m_iCardIndex, m_iProgramIndex), false);
            SetCharacterFlags(m_pModel->GetCombiCharacter(m_iCardIndex, m_iProgramIndex), false);
            break;
        case kProg:
            SetInstrumentFlags(m_pModel->GetProgInst(m_iCardIndex, m_iProgramIndex), false);
            SetCharacterFlags(m_pModel->GetProgCharacter(m_iCardIndex, m_iProgramIndex), false);
            break;
        case kMultiSound: SetInstrumentFlags(CN6Host::GetMultiSoundInst(m_iCardIndex, m_iProgramIndex), false); break;
        case kDrumSound: SetInstrumentFlags(CN6Host::GetDrumSoundInst(m_iCardIndex, m_iProgramIndex), false); break;
        case kDrumKit: SetInstrumentFlags(m_pModel->GetDrumKitInst(m_iCardIndex, m_iProgramIndex), false); break;
        default: break;
        }
    }
    SetBrowseMode(kSearch, true);
}

void CN6BrowseLayer::OnSwitchWriteBank(CWynControl*, int i, int) { SetWriteBank(G::kFirstUserCard + i, true); }

// ---- Information boxes.

void CN6BrowseLayer::RefreshInfo(bool redraw) {
    // Both indices must be set; a card without a program counts as no choice.
    const bool chosen = m_iCardIndex >= 0 && m_iProgramIndex >= 0;
    char text[kNameSize];
    if (auto* box = static_cast<CWynCtrlCharEditText*>(GetControl(kBoxGroup, 0))) {
        // The upper limit protects the table of card texts. A card outside it shows dashes and the
        // value -1, like no choice at all.
        const bool known = chosen && m_iCardIndex < G::kNumCards;
        box->SetIntValue(known ? m_iCardIndex : -1, false);
        box->SetPtrValue(known ? sm_asCardTextShort[m_iCardIndex] : "---", redraw);
    }
    if (auto* box = static_cast<CWynCtrlCharEditText*>(GetControl(kBoxGroup, 1))) {
        // Drum sounds show three digits and the other types two, so slot 7 reads "007" or "07".
        if (chosen)
            std::snprintf(text, sizeof text, m_iDataType == kDrumSound ? "%03ld" : "%02ld",
                          static_cast<long>(m_iProgramIndex));
        box->SetIntValue(chosen ? m_iProgramIndex : -1, false);
        box->SetPtrValue(chosen ? text : "---", redraw);
    }
    if (auto* box = static_cast<CWynCtrlCharEditText*>(GetControl(kBoxGroup, 2))) {
        text[0] = 0;
        // When writing, the box shows the name of the current sound that would be stored, not the
        // name of the slot that would receive it.
        if (m_bWriteMode && m_pModel) {
            const long track = m_pModel->GetCurTrackNum();
            if (m_iDataType == kCombi) {
                m_pModel->GetCurCombiName(text);
            } else if (m_iDataType == kProg) {
                m_pModel->GetTrackProgramName(track, text);
            } else {
                m_pModel->GetDrumKitName(track, text);
            }
            // The model's calls fill the buffer directly, so its last byte is set here, as
            // GetItemName does for the other branch.
            text[kNameSize - 1] = 0;
        } else if (chosen) {
            GetItemName(m_iDataType, m_iCardIndex, m_iProgramIndex, text);
        } else {
            std::strcpy(text, "----------");
        }
        box->SetPtrValue(text, redraw);
    }
}
