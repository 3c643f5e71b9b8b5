// The upper strip's popup menus: File, Write, Utility and the logo menu,
// built from their table, enabled by mode at each refresh, popped up from
// their switches and the logo, and acted on.
#include <cstdio>
#include <cstring>
#include <string>

#include "editor/layers/CN6GlobalLayer.h"
#include "editor/layers/CN6LayerManager.h"
#include "editor/layers/CN6UpperLayer.h"
#include "editor/layers/CN6UpperLayerFileTable.h"
#include "editor/layers/CN6UpperLayerMenuTable.h"
#include "model/edit/tagN6BrowserStatus.h"
#include "platform/WynWriteRefusal.h"
#include "plugin/CN6Host.h"
#include "toolkit/CWynCtrlSwitch.h"
#include "toolkit/CWynFileDialog.h"
#include "toolkit/CWynPopupMenu.h"
#include "toolkit/WynMessageBox.h"

namespace {

using Table = CN6UpperLayerMenuTable;

// The mode numbers match the first column of sm_amDisable.
constexpr int kModeCombi = 0;
constexpr int kModeMulti = 1;
constexpr int kModeProg = 2;
constexpr int kModeGlobal = 3;
// Also the number of rows in the Write and Utility submenus, where row k stands for track k.
constexpr int kTracks = 8;
constexpr long kYesNo = 2;
constexpr long kIconNote = 2;

// A caption with trailing blanks up to width characters.
std::string Padded(const char* caption, int width) {
    // A null caption becomes empty, and one already at the width or longer is left uncut. "Load"
    // at width 6 gets two blanks; width 0 adds none.
    std::string s = caption ? caption : "";
    if (static_cast<int>(s.size()) < width) s.append(static_cast<size_t>(width) - s.size(), ' ');
    return s;
}

}  // namespace

// Hands out the address of the member rather than its value, so that creating and destroying can
// write the pointer through it. An index outside the table, such as 8 or 9, gives null.
CWynPopupMenu** CN6UpperLayer::MenuSlot(long index) {
    switch (index) {
    case Table::kFile: return &m_pMenuFile;
    case Table::kLoad: return &m_pMenuLoad;
    case Table::kSave: return &m_pMenuSave;
    case Table::kImport: return &m_pMenuImport;
    case Table::kWrite: return &m_pMenuWrite;
    case Table::kWriteSub: return &m_pMenuWriteSub;
    case Table::kUtility: return &m_pMenuUtility;
    case Table::kUtilitySub: return &m_pMenuUtilitySub;
    case Table::kLogo: return &m_pMenuLogo;
    default: return nullptr;
    }
}

// Null means either an unknown index or a menu that was not made; callers treat both alike.
CWynPopupMenu* CN6UpperLayer::GetMenu(long index) {
    CWynPopupMenu** slot = MenuSlot(index);
    return slot ? *slot : nullptr;
}

void CN6UpperLayer::CreateMenuItems(CWynPopupMenu* menu, long index) {
    const Table::Def* def = Table::Find(index);
    if (!menu || !def) return;
    // Separators are inserted too, which keeps menu positions equal to table positions. The first
    // item gets command 1 in a root menu and 257 in the Load submenu.
    for (int pos = 0; pos < def->count; ++pos) {
        const Table::Item& item = def->items[pos];
        menu->InsertItem(pos, Table::Command(*def, pos), Padded(item.caption, def->padTo).c_str(), item.flags);
    }
}

void CN6UpperLayer::CreateUpperMenus() {
    // A menu that cannot be made stays missing; its switch then tracks nothing.
    for (const Table::Def& def : Table::sm_amMenus)
        if (CWynPopupMenu** slot = MenuSlot(def.index)) CreateMenus(slot, def.index, def.menuId);
    // Submenus are attached in a second pass, once creation has been tried for the whole table. If
    // either the parent or the child is missing, the pair is skipped.
    for (const Table::Def& def : Table::sm_amMenus)
        if (def.parentIndex >= 0 && GetMenu(def.parentIndex) && GetMenu(def.index))
            GetMenu(def.parentIndex)->SetSubMenu(def.parentItem, GetMenu(def.index));
}

void CN6UpperLayer::DestroyUpperMenus() {
    // A dialog still open from a menu must not report to a layer that is gone.
    CWynFileDialog::AbandonAllOf(this);
    // The actions waiting on a question hold this layer's pointer, so the question is dropped
    // before the menus go.
    m_mQuestion.Abandon();
    for (const Table::Def& def : Table::sm_amMenus)
        if (CWynPopupMenu** slot = MenuSlot(def.index)) {
            // The slot is cleared afterwards, so GetMenu reports the menu as missing instead of
            // returning a dead pointer.
            DestroyMenus(*slot);
            *slot = nullptr;
        }
}

void CN6UpperLayer::EnableMenuItem(long menu, int item, bool enable) {
    if (CWynPopupMenu* m = GetMenu(menu)) m->EnableItem(item, enable);
}

// Renames rows in place, leaving positions and commands as they were. A row without a Multi
// caption keeps its ordinary one. Both submenus have padTo 0, so the captions need no padding
// here.
void CN6UpperLayer::SetSubMenuCaptions(bool tracks) {
    for (long index : {Table::kWriteSub, Table::kUtilitySub}) {
        const Table::Def* def = Table::Find(index);
        CWynPopupMenu* menu = GetMenu(index);
        if (!def || !menu) continue;
        for (int pos = 0; pos < def->count; ++pos)
            menu->RenameItem(pos, tracks && def->items[pos].multiCaption ? def->items[pos].multiCaption
                                                                         : def->items[pos].caption);
    }
}

// Works by subtraction: these menus are first enabled whole, then the mode's table rows are turned
// off, then the rows whose track has nothing to offer. The order matters, because enabling
// everything later would undo the rest.
void CN6UpperLayer::RefreshMenuItems() {
    if (!m_pModel) return;
    const int mode = m_pModel->GetMode();
    const long track = m_pModel->GetCurTrackNum();
    // Starting from all enabled brings back what an earlier mode had disabled. File is not in this
    // list; its Import row is turned off separately below.
    for (long index : {Table::kLoad, Table::kSave, Table::kImport, Table::kWrite, Table::kWriteSub, Table::kUtility})
        if (CWynPopupMenu* m = GetMenu(index)) {
            m->EnableAllItems(false);
            m->EnableAllItems(true);
        }
    for (int i = 0; i < Table::sm_iDisableCount; ++i) {
        const Table::Disable& d = Table::sm_amDisable[i];
        if (d.mode == mode) EnableMenuItem(d.menu, d.item, false);
    }
    // The submenus name timbres or tracks only in these two modes, so captions and the eight
    // per-track checks are left alone in the others.
    if (mode == kModeCombi || mode == kModeMulti) {
        SetSubMenuCaptions(mode == kModeMulti);
        for (int k = 0; k < kTracks; ++k)
            if (!m_pModel->IsClearable(k)) EnableMenuItem(Table::kWriteSub, k, false);
        if (!m_pModel->IsClearable(track)) EnableMenuItem(Table::kWrite, Table::kWriteItemSelectedProgram, false);
    } else if (mode == kModeProg) {
        // Program mode checks number 0 and not the current track.
        if (!m_pModel->IsClearable(0)) EnableMenuItem(Table::kWrite, Table::kWriteItemSelectedProgram, false);
    }
    // Import is shown, never offered.
    EnableMenuItem(Table::kFile, Table::kFileItemImport, false);
    if (CWynPopupMenu* m = GetMenu(Table::kImport)) m->EnableAllItems(false);
}

// Run before a menu is shown and again after a choice, so that both see the present state. Menus
// other than Write need only the general refresh.
void CN6UpperLayer::EnableMenuItemsNow(long menu) {
    RefreshMenuItems();
    if (menu != Table::kWrite || !m_pModel) return;
    // What can be written follows the parts switched on now.
    const int mode = m_pModel->GetMode();
    // Sets the row either way, so this answer replaces the one the refresh just gave.
    EnableMenuItem(Table::kWrite, Table::kWriteItemSelectedProgram,
                   m_pModel->IsClearable(m_pModel->GetCurTrackNum()) != 0);
    // The "Program" row is offered when at least one of the eight tracks is clearable; the loop
    // stops at the first. In Program mode the row stays off, as the disable table left it.
    if (mode != kModeProg) {
        bool any = false;
        for (int k = 0; k < kTracks && !any; ++k) any = m_pModel->IsClearable(k) != 0;
        EnableMenuItem(Table::kWrite, Table::kWriteItemProgram, any);
    }
}

// A result carries the menu id above the low 16 bits and the item position in them. 131078 is 2 x
// 65536 + 6, so under kFile it means the Save submenu's item 6, and both that item and File's
// "Save" row must be enabled.
bool CN6UpperLayer::IsOffered(long menu, long result) {
    const long id = result / 65536, item = result % 65536;
    for (const Table::Def& def : Table::sm_amMenus) {
        const bool root = def.index == menu;
        // The id alone is not enough, since several submenus share id 1; the parent must match as
        // well.
        if ((!root && def.parentIndex != menu) || def.menuId != id) continue;
        const CWynPopupMenu* m = GetMenu(def.index);
        if (!m || !m->IsItemEnabled(static_cast<int>(item))) return false;
        // A submenu's item is offered while its row in the root is.
        return root || GetMenu(menu)->IsItemEnabled(def.parentItem);
    }
    return false;
}

// Gives -1 for a missing menu, a menu without an anchor, a dismissed popup and a choice no longer
// offered, so the handlers have one value to test. IsOffered relies on the null check made here
// when it looks at the root menu.
long CN6UpperLayer::TrackMenu(long menu) {
    CWynPopupMenu* m = GetMenu(menu);
    const Table::Anchor* a = Table::FindAnchor(menu);
    if (!m || !a) return -1;
    const long result = m->TrackPopup(a->x, a->y, GetParentWindow(), a->initialItem);
    if (result < 0) return -1;
    // The state may have moved on while the menu was up without the host
    // replacing it (its automation, a mapped controller): the choice is
    // checked against the state of this moment.
    EnableMenuItemsNow(menu);
    return IsOffered(menu, result) ? result : -1;
}

// The action travels as a callback, so whatever depends on a Yes belongs inside onYes.
// DestroyUpperMenus abandons a question still waiting.
void CN6UpperLayer::AskYesNo(const char* text, const char* caption, std::function<void()> onYes) {
    m_mQuestion.Ask(m_pModel, GetParentWindow(), text, caption, kYesNo, kIconNote, std::move(onYes));
}

// A browser type of -1 means none is shown.
void CN6UpperLayer::CloseBrowserIfShown() {
    if (m_pModel && m_pModel->GetShownBrowserType() > -1) m_pModel->HideBrowserLayer();
}

void CN6UpperLayer::PopupMenuFromSwitch(int row) {
    static constexpr long kMenus[3] = {Table::kFile, Table::kWrite, Table::kUtility};
    // This range guards both kMenus and the switch array, which are indexed by the same row.
    if (!m_pModel || row < 0 || row > 2) return;
    CWynCtrlSwitch* sw = m_apDataSwitch ? &m_apDataSwitch[row] : nullptr;
    // Global mode has no Write menu. Leaving before the switch is set means there is nothing to
    // put back.
    if (row == 1 && m_pModel->GetMode() == kModeGlobal) return;
    // The switch stays at 1 while the menu is up and its handler runs. The line at the end returns
    // it to 0 on a dismissed menu too, because the handlers simply return on -1.
    if (sw) sw->SetIntValue(1, true);
    EnableMenuItemsNow(kMenus[row]);
    const long result = TrackMenu(kMenus[row]);
    switch (row) {
    case 0: DoFileMenu(result); break;
    case 1: DoWriteMenu(result); break;
    case 2: DoUtilityMenu(result); break;
    }
    if (sw) sw->SetIntValue(0, true);
}

void CN6UpperLayer::PopupLogoMenu() {
    if (!m_pModel) return;
    if (CWynPopupMenu* logo = GetMenu(Table::kLogo)) {
        // Type 0 means the controller map is shown. DoLogoMenu makes the same test, so the caption
        // and the action agree.
        const bool shown = m_pModel->GetControlMapLayerType() == 0;
        const Table::Def* def = Table::Find(Table::kLogo);
        logo->RenameItem(Table::kLogoItemAssign,
                         Padded(shown ? Table::sm_szHideAssign : Table::sm_szShowAssign, def->padTo).c_str());
    }
    // With no logo menu TrackMenu gives -1, and nothing happens.
    DoLogoMenu(TrackMenu(Table::kLogo));
}

void CN6UpperLayer::DoFileMenu(long result) {
    if (result < 0 || !m_pModel) return;
    // The high part is the submenu's id from the table: 1 for Load, 2 for Save.
    const long sub = result / 65536, item = result % 65536;
    if (sub == 1) {
        switch (item) {
        case 0: OpenLoadAllDataDialog(); break;
        case 1: OpenLoad1CombiDialog(); break;
        case 2: OpenLoad1MultiDialog(); break;
        case 3: OpenLoad1ProgDialog(); break;
        case 4: OpenLoadCCMapDialog(); break;
        }
    } else if (sub == 2) {
        switch (item) {
        case 0: OpenSaveAllDataDialog(); break;
        case 1: OpenSave1CombiDialog(); break;
        case 2: OpenSave1MultiDialog(); break;
        case 3: OpenSave1ProgDialog(); break;
        case 4: OpenSaveCCMapDialog(); break;
        case Table::kSaveItemAllDefault:
        case Table::kSaveItemCCMapDefault: {
            char name[32] = {};
            m_pModel->GetPluginName(name, sizeof name);
            const bool all = item == Table::kSaveItemAllDefault;
            // The choice is captured by value because the action may run after this function's
            // locals are gone.
            AskYesNo(all ? Table::sm_szSaveAllDefaultText : Table::sm_szSaveCCMapDefaultText, name, [this, all] {
                WynWriteRefusal refusal = WynWriteRefusal::kNone;
                bool fileKept = false;
                // A failed save fills in why it was refused and whether the old file was kept, and
                // the message is chosen from both.
                if (!(all ? m_pModel->SaveUserPresetBank(&refusal, &fileKept)
                          : m_pModel->SaveUserPresetCCMap(&refusal, &fileKept)))
                    TellFileFailure(CN6UpperLayerFileTable::DefaultSaveFailure(refusal, fileKept));
            });
            break;
        }
        }
    }
    // Import and the root items do nothing.
}

void CN6UpperLayer::DoWriteMenu(long result) {
    if (result < 0 || !m_pModel) return;
    const long sub = result / 65536, item = result % 65536;
    const long track = m_pModel->GetCurTrackNum();
    // From the root only the first two rows act; "Program" merely opens the submenu.
    if (sub == 0 && item != Table::kWriteItemCombination && item != Table::kWriteItemSelectedProgram) return;
    if (sub != 0 && (sub != 1 || item >= kTracks)) return;
    // Done after the checks, so a result that is ignored leaves an open browser alone.
    CloseBrowserIfShown();
    tagN6BrowserStatus status{};
    // The mask names the four fields that are filled in for the browser. The rest of the status
    // stays zero.
    status.mask = BrowserStatusMask::InstFlags | BrowserStatusMask::CharacterFlags | BrowserStatusMask::DataType |
                  BrowserStatusMask::BrowseMode;
    status.browseMode = 0;
    if (sub == 1) {
        // The picked track becomes current before the browser opens, and no status is passed with
        // it.
        m_pModel->SetCurTrackNum(item);
        m_pModel->ShowBrowserLayer(7, nullptr);
    } else if (item == Table::kWriteItemCombination) {
        // A combination goes to browser type 6 with data type 0; the selected program goes to type
        // 7 with data type 1 and the flags of the current track.
        status.instFlags = m_pModel->GetCombiInst(-1, 0);
        status.characterFlags = m_pModel->GetCombiCharacter(-1, 0);
        status.dataType = 0;
        m_pModel->ShowBrowserLayer(6, &status);
    } else {
        status.instFlags = m_pModel->GetProgInst(-1, track);
        status.characterFlags = m_pModel->GetProgCharacter(-1, track);
        status.dataType = 1;
        m_pModel->ShowBrowserLayer(7, &status);
    }
    // Reached by all three write choices, so the browser switch follows the browser just opened.
    SetBrowserSwitch(0, true);
}

void CN6UpperLayer::DoUtilityMenu(long result) {
    if (result < 0 || !m_pModel) return;
    const long sub = result / 65536, item = result % 65536;
    if (sub == 1) {
        if (item >= kTracks) return;
        char text[64];
        // Combination mode takes the first text, other modes the second. Tracks count from 0 but
        // are shown from 1, so item 2 in Multi mode asks about "Track 3".
        std::snprintf(text, sizeof text, Table::sm_aszCopyFromProgText[m_pModel->GetMode() == kModeCombi ? 0 : 1],
                      static_cast<int>(item + 1));
        const Table::Def* def = Table::Find(Table::kUtility);
        // Uses the menu row's own caption at the menu's width: "Copy From Prog Mode" has 19
        // characters and gets 4 blanks to reach 23.
        const std::string caption = Padded(def->items[Table::kUtilityItemFromProg].caption, def->padTo);
        // Closing the browser is part of the action, so answering No leaves it open and the data
        // unchanged.
        AskYesNo(text, caption.c_str(), [this, item] {
            CloseBrowserIfShown();
            m_pModel->CopyFromProg(item);
        });
        return;
    }
    if (sub != 0) return;
    // Separators and the submenu's own row have no question, so they end here.
    const Table::Question* q = Table::FindUtilityQuestion(static_cast<int>(item));
    if (!q) return;
    AskYesNo(q->text, q->caption, [this, item] {
        CloseBrowserIfShown();
        switch (item) {
        case Table::kUtilityItemFromCombi: m_pModel->CopyFromCombiToMulti(); break;
        case Table::kUtilityItemFromMulti: m_pModel->CopyFromMultiToCombi(); break;
        case Table::kUtilityItemAllClear: m_pModel->ClearAll(); break;
        case Table::kUtilityItemPreLoad: {
            // An open controller map is hidden before the data under it is replaced.
            if (m_pModel->GetControlMapLayerType() != -1) m_pModel->HideControlMapLayer();
            WynWriteRefusal refusal = WynWriteRefusal::kNone;
            bool defaultKept = false;
            // The failure text comes from the Global layer, chosen by the reason and by whether
            // the default was kept.
            if (!m_pModel->SetPreLoadData(&refusal, &defaultKept))
                TellFileFailure(CN6GlobalLayer::SaveDefaultFailure(refusal, defaultKept));
            break;
        }
        }
    });
}

void CN6UpperLayer::DoLogoMenu(long result) {
    if (result < 0 || !m_pModel) return;
    // The logo menu is a root with id 0 and eight rows, so the low byte is the item position
    // itself.
    switch (result & 0xFF) {
    case Table::kLogoItemPanic: m_pModel->SetPanic(); break;
    case Table::kLogoItemLoadCCMap:
        OpenLoadCCMapDialog();
        if (m_pLayerManager) m_pLayerManager->RefreshControlMapLayer();
        break;
    case Table::kLogoItemSaveCCMap: OpenSaveCCMapDialog(); break;
    case Table::kLogoItemAssign:
        // Hiding the map also resets the layer manager's learn index to -1 and its state to 0, so
        // neither outlasts the map.
        if (m_pModel->GetControlMapLayerType() == 0) {
            m_pModel->HideControlMapLayer();
            if (m_pLayerManager) {
                m_pLayerManager->m_iLearnIndex = -1;
                m_pLayerManager->m_iLearnState = 0;
            }
        } else {
            m_pModel->ShowControlMapLayer(0);
        }
        break;
    case Table::kLogoItemCard: m_pModel->SetShowCardLayer(); break;
    case Table::kLogoItemAbout: m_pModel->SetShowAboutLayer(); break;
    }
}
