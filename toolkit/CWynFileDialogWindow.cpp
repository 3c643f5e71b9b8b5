/*
 * Shows a running dialog in a window and turns mouse and key events into calls on the dialog. Open
 * computes the layout, paints the bitmaps and creates the controls; Present then fills and shows
 * the window, and Refresh later applies the change flags gathered since the last time. The dialog
 * holds the state: folder, items, selection, name and notice are read from it, and text typed into
 * the name field goes back through TakeName. Keys arriving before the dialog is settled wait in
 * m_aHeldKeys until ReplayHeldKeys hands them on in order. Close undoes Open, even one that failed
 * halfway.
 */
#include "toolkit/CWynFileDialogWindow.h"

#include <algorithm>

#include "toolkit/CWynFileBrowser.h"
#include "toolkit/CWynFileDialog.h"
#include "toolkit/CWynHostWindow.h"
#include "toolkit/CWynKeyFocus.h"
#include "toolkit/CWynMouse.h"
#include "toolkit/CWynOffscreenContext.h"
#include "toolkit/CWynPopupMenu.h"
#include "toolkit/CWynX11Window.h"
#include "toolkit/WynFileDialogArt.h"
#include "toolkit/WynUiPaint.h"
#include "toolkit/WynUiText.h"
#include "toolkit/WynX11Dialog.h"

namespace {

enum : int { kListId = 1, kScrollId, kNameId, kButtonId };
constexpr int kWheelLines = 3;
constexpr int kLabelWidth = 44;
constexpr uint32_t kThumb = 0xFF626A76;
constexpr uint32_t kSelection = 0xFF7A5522;

// Codes as ConvertCharCode returns them. ListKey relies on the arrows being one run, 28 to 31, of
// which 29 has no name here.
constexpr int kEscape = 27, kReturn = 13, kTab = 9, kBackspace = 8, kLeft = 28, kUp = 30, kDown = 31;
constexpr int kSelectAll = 1;  // Ctrl+A

// The right and bottom edges are outside, so rectangles that share an edge, as the list and its
// scroll bar do, never both claim a point.
bool Inside(const tagWynRect& r, int x, int y) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

int TextTop(const tagWynRect& r) { return r.top + (r.bottom - r.top - static_cast<int>(kWynUiTextHeight)) / 2; }

// A control's creation record placed over r, its background the panel's.
template <class Param>
void Place(Param* p, const tagWynRect& r, CWynBmp* back) {
    p->x = r.left;
    p->y = r.top;
    p->width = r.right - r.left;
    p->height = r.bottom - r.top;
    p->back = back;
    p->backX = r.left;
    p->backY = r.top;
}

}  // namespace

// Places everything from top to bottom, with y as the running position: the optional name and type
// rows push the buttons down and so make the window taller. The buttons start 16 pixels below the
// list with neither row, 44 with the name, 46 with the type and 74 with both. Rectangles of rows
// left out stay all zero, so they may be used only under m_bSave or m_bTypes.
CWynFileDialogWindow::tagLayout CWynFileDialogWindow::LayoutOf(bool save, bool types) {
    constexpr int w = kWidth, m = kMargin;
    tagLayout l{};
    l.up = {m, 34, m + 26, 56};
    l.home = {w - m - 60, 34, w - m, 56};
    l.path = {l.up.right + 6, 34, l.home.left - 6, 56};
    // The list and scroll bar together are inset 2 pixels from the margins; MakeArt paints the
    // well 2 pixels larger all round, which brings its edge back onto the margins.
    l.list = {m + 2, 66, w - m - 2 - kScrollWidth, 66 + kListRows * kRowHeight};
    l.scroll = {l.list.right, l.list.top, w - m - 2, l.list.bottom};
    int y = l.list.bottom + 12;
    if (save) {
        l.name = {m + kLabelWidth, y, w - m, y + 20};
        y += 28;
    }
    if (types) {
        l.type = {m + kLabelWidth, y, w - m, y + 22};
        y += 30;
    }
    y += 4;
    l.ok = {w - m - kButtonWidth, y, w - m, y + kButtonHeight};
    l.cancel = {l.ok.left - 10 - kButtonWidth, y, l.ok.left - 10, y + kButtonHeight};
    // The notice takes what is left of the button row, left of Cancel.
    l.notice = {m, y, l.cancel.left - 10, y + kButtonHeight};
    l.height = y + kButtonHeight + m;
    return l;
}

CWynFileDialogWindow::CWynFileDialogWindow(CWynFileDialog* dialog) : m_pDialog(dialog), m_mLayout{} {}

CWynFileDialogWindow::~CWynFileDialogWindow() { Close(); }

// Builds the window without presenting it; Present does that later. False when it is already open
// or any part cannot be made, and then nothing is left half built.
bool CWynFileDialogWindow::Open(CWynWindow* owner) {
    if (m_bOpen || !m_pDialog) return false;
    m_bSave = m_pDialog->IsSave();
    m_bTypes = m_pDialog->GetNumFileTypes() > 0;
    m_mLayout = LayoutOf(m_bSave, m_bTypes);
    const int w = kWidth, h = m_mLayout.height;
    int x = 160, y = 120;
    if (owner && owner->GetHostWindow()) {
        tagWynRect r{};
        owner->GetWindowRect(&r);
        // Centred across the owner and a third of the spare height down: an owner 900 high and a
        // dialog 480 high give 140 below the owner's top. A dialog taller than its owner starts
        // level with it.
        x = r.left + (r.right - r.left - w) / 2;
        y = r.top + std::max(0, (r.bottom - r.top - h) / 3);
    }
    const std::string& title = m_pDialog->GetTitle();
    // The position worked out is that of the content, so the title bar's height is taken off to
    // get the window's top.
    if (!Create(title.c_str(), std::max(0, x), std::max(0, y) - kTitleBarHeight, w, h, kAttrCloseBox, nullptr,
                owner, nullptr))
        return false;
    m_bOpen = true;
    // Remembered so that Close gives the mouse back exactly when it was obtained here.
    m_bMouse = CWynMouse::Initialize(false);
    // The order matters: the controls' records point at the bitmaps from MakeArt, and adopting a
    // control needs the layer to exist.
    if (!MakeArt() || !m_mLayer.Create(0, 0, w, h, this) || !MakeControls()) {
        Close();
        return false;
    }
    DrawBackground();
    m_mLayer.Show(false);
    return true;
}

// Paints what the controls are made from. m_mBack holds the whole panel with its labels and wells;
// it is the controls' background and the source ShowNotice restores from, so nothing that changes
// while the dialog runs may be painted into it.
bool CWynFileDialogWindow::MakeArt() {
    const tagLayout& l = m_mLayout;
    if (!m_mBack.Create(kWidth, l.height) || !WynFileDialogFont(&m_mFont, kWynUiText) ||
        !WynFileDialogIcon(&m_mFolderIcon, true) || !WynFileDialogIcon(&m_mFileIcon, false) ||
        !WynFileDialogArrows(&m_mArrows, kScrollWidth))
        return false;
    WynUiPanel(&m_mBack, kWynUiDialogTop, kWynUiDialogBottom);
    const std::string message = WynFileDialogFit(m_pDialog->GetMessage(), kWidth - 2 * kMargin, false, true);
    WynUiDrawText(&m_mBack, kMargin, 14, message.c_str(), kWynUiText, true);
    WynFileDialogWellInto(&m_mBack, {l.list.left - 2, l.list.top - 2, l.scroll.right + 2, l.list.bottom + 2});
    if (m_bSave) {
        WynUiDrawText(&m_mBack, kMargin, TextTop(l.name), "Name", kWynUiDim);
        WynFileDialogWellInto(&m_mBack, l.name);
    }
    if (m_bTypes) WynUiDrawText(&m_mBack, kMargin, TextTop(l.type), "Type", kWynUiDim);
    auto size = [](const tagWynRect& r, int* w, int* h) {
        *w = r.right - r.left;
        *h = r.bottom - r.top;
    };
    int w = 0, h = 0;
    size(l.up, &w, &h);
    bool ok = WynFileDialogButton(&m_mUpArt, w, h, "", WynFileDialogButtonKind::kUp);
    size(l.home, &w, &h);
    ok = ok && WynFileDialogButton(&m_mHomeArt, w, h, "Home", WynFileDialogButtonKind::kPlain);
    size(l.cancel, &w, &h);
    ok = ok && WynFileDialogButton(&m_mCancelArt, w, h, "Cancel", WynFileDialogButtonKind::kPlain);
    size(l.ok, &w, &h);
    ok = ok && WynFileDialogButton(&m_mOkArt, w, h, "OK", WynFileDialogButtonKind::kDefault);
    size(l.path, &w, &h);
    // The path and type fields start with empty text; Refresh repaints them once there is a folder
    // or an entry to show.
    ok = ok && WynFileDialogMenuField(&m_mPathArt, w, h, "", true);
    if (m_bTypes) {
        size(l.type, &w, &h);
        ok = ok && WynFileDialogMenuField(&m_mTypeArt, w, h, "", false);
    }
    return ok;
}

// Creates the controls and adds each to the layer only once its own creation succeeded. It stops
// at the first failure, and Open then closes the whole window.
bool CWynFileDialogWindow::MakeControls() {
    // A created control joins the layer, shown, reporting here.
    auto adopt = [&](CWynControl& c) {
        c.SetListener(this);
        c.SetFocusColor(kWynUiAmber);
        m_mLayer.AddControl(&c, false);
        c.Show();
        return true;
    };
    // The path and type fields are buttons too. All share kButtonId and differ by row, though the
    // handlers below tell controls apart by their address.
    auto button = [&](CWynCtrlButton& b, CWynBmp& art, const tagWynRect& r, int row) {
        tagWynCtrlButtonParam p = CWynCtrlButton::sm_mInitParam;
        Place(&p, r, &m_mBack);
        p.bmp = &art;
        p.states = 1;
        return b.Create(&p, kButtonId, row) && adopt(b);
    };
    const tagLayout& l = m_mLayout;
    if (!button(m_mUp, m_mUpArt, l.up, 0) || !button(m_mPath, m_mPathArt, l.path, 1) ||
        !button(m_mHome, m_mHomeArt, l.home, 2) || !button(m_mCancel, m_mCancelArt, l.cancel, 3) ||
        !button(m_mOk, m_mOkArt, l.ok, 4) || (m_bTypes && !button(m_mType, m_mTypeArt, l.type, 5)))
        return false;

    tagWynCtrlListParam lp{};
    Place(&lp, l.list, &m_mBack);
    lp.font = &m_mFont;
    lp.charWidth = kWynFileDialogFontWidth;
    lp.charHeight = kWynFileDialogFontHeight;
    lp.columns = 1;
    lp.lines = kListRows;
    lp.selectedColour = kWynUiAmber;
    if (!m_mList.Create(&lp, kListId, 0) || !adopt(m_mList)) return false;

    tagWynCtrlScrollBarParam sp{};
    Place(&sp, l.scroll, &m_mBack);
    sp.arrows = &m_mArrows;
    sp.vertical = 1;
    sp.thumbColor = kThumb;
    sp.page = kListRows;
    sp.insetLeft = sp.insetRight = 2;
    if (!m_mScroll.Create(&sp, kScrollId, 0) || !adopt(m_mScroll)) return false;

    if (m_bSave) {
        tagWynCtrlCharEditTextParamEx ep{};
        // The field sits 4 pixels inside its painted well and is one font line high. It gets no
        // background bitmap and fills with the well's colour instead.
        Place(&ep, {l.name.left + 4, l.name.top + 4, l.name.right - 4, l.name.top + 4 + kWynFileDialogFontHeight},
              nullptr);
        ep.font = &m_mFont;
        ep.charWidth = kWynFileDialogFontWidth;
        ep.charHeight = kWynFileDialogFontHeight;
        ep.lines = 1;
        // Whole cells only: the division drops a partial one at the right.
        ep.columns = ep.width / kWynFileDialogFontWidth;
        ep.selectionColour = kSelection;
        ep.backColour = kWynFileDialogWell;
        ep.cursorColour = kWynUiAmber;
        // Names of files are UTF-8, whole characters in every cell.
        return m_mName.CreateEx(&ep, kNameId, 0) && m_mName.SetUtf8(true) && adopt(m_mName);
    }
    return true;
}

void CWynFileDialogWindow::DrawBackground() {
    if (CWynOffscreenContext* off = m_mLayer.GetOffscreen())
        off->CopyBmp(0, 0, m_mBack.GetWidth(), m_mBack.GetHeight(), &m_mBack, 0, 0);
}

// Everything is marked changed and drawn before the window can appear, so it never shows empty.
void CWynFileDialogWindow::Present() {
    if (!m_bOpen) return;
    m_uChanged = kChangeAll;
    Refresh(0);
    m_bPresented = true;
    // Counts as hidden so far, so that FollowOwner sees a change and shows the window if the owner
    // is visible. With a hidden owner nothing happens yet, and a later FollowOwner shows it.
    m_bHiddenWithOwner = true;
    CWynX11Window::WatchRestacks(GetHostWindow());
    FollowOwner();
    if (m_bSave)
        EditName();
    else
        m_mList.SetFocus(0);
}

// Without an owner this is false, so a dialog whose owner was forgotten stays visible.
bool CWynFileDialogWindow::IsHiddenByHost() {
    CWynWindow* owner = m_pDialog ? m_pDialog->GetOwner() : nullptr;
    return owner && owner->IsHiddenByHost();
}

const CWynWindow* CWynFileDialogWindow::GetOwnerWindow() const { return m_pDialog ? m_pDialog->GetOwner() : nullptr; }

void CWynFileDialogWindow::FollowOwner() {
    if (!m_bOpen || !m_bPresented) return;
    CWynWindow* owner = m_pDialog->GetOwner();
    CWynHostWindow* ownerHost = owner ? owner->GetHostWindow() : nullptr;
    const bool ownerShown = !IsHiddenByHost();
    // The two flags have opposite senses, so unequal means nothing changed: owner shown and dialog
    // not hidden, or owner hidden and dialog hidden with it. Only when they are equal does the
    // window have to be shown or hidden below.
    if (ownerShown != m_bHiddenWithOwner) {
        // Shown with its owner: above the host's window whenever the host
        // raises that, as soon as a restack is heard and a few times a
        // second in any case.
        const bool restacked = CWynX11Window::Restacked(GetHostWindow());
        // A restack heard skips the count; otherwise each call adds one until
        // kWynX11KeepAboveSteps is reached. Either way the count starts again from 0.
        if (ownerShown && (restacked || ++m_iKeepAboveSteps >= kWynX11KeepAboveSteps)) {
            m_iKeepAboveSteps = 0;
            WynX11KeepDialogAboveOf(GetHostWindow(), ownerHost);
        }
        return;
    }
    m_bHiddenWithOwner = !ownerShown;
    if (!ownerShown) {
        Hide();
        return;
    }
    // The host may have put the editor in another window meanwhile.
    WynX11MarkDialogOf(GetHostWindow(), ownerHost);
    Show();
    // The keyboard comes with the window, or with its first exposure.
    m_bExposed = false;
    // Tried at once, and again at the first expose event, since m_bExposed was just cleared.
    MacTakeKeyFocus();
}

// May be called more than once: after Open failed, by the dialog and by the destructor. The flags
// cleared at the end keep the focus from being returned and the mouse from being released a second
// time.
void CWynFileDialogWindow::Close() {
    // The dialog's owner, not one kept here: it forgets a window that goes.
    CWynWindow* owner = m_pDialog ? m_pDialog->GetOwner() : nullptr;
    // Must come before Destroy, while this window's host window still exists to be asked about.
    if (m_bOpen && owner && owner->GetHostWindow()) WynX11ReturnFocusOf(GetHostWindow(), owner->GetHostWindow());
    if (CWynMouse* mouse = CWynMouse::GetInstance())
        for (int i = 0; i < m_mLayer.GetNumControls(); ++i)
            if (mouse->GetCapture() == static_cast<CWynMouseListener*>(m_mLayer.GetControlByIndex(i)))
                mouse->ReleaseCapture();
    // A capture held by one of the controls has been released above, so the mouse does not keep
    // pointing at a control that is going away. That loop needs the layer's control list, hence
    // the layer goes after it.
    m_mLayer.Destroy();
    Destroy();
    if (m_bMouse) CWynMouse::Uninitialize();
    m_bMouse = false;
    m_bOpen = false;
}

tagWynRect CWynFileDialogWindow::RowRect(int line) const {
    const tagWynRect& l = m_mLayout.list;
    return {l.left, l.top + line * kRowHeight, l.right, l.top + (line + 1) * kRowHeight};
}

int CWynFileDialogWindow::ItemAtRow(int line) const {
    const int index = m_mList.GetCurrentLine() + line;
    return line >= 0 && line < kListRows && index < m_mList.GetNumItems() ? index : -1;
}

// ---- Showing the dialog's state.

void CWynFileDialogWindow::Refresh(int ms) {
    if (!m_bOpen) return;
    const unsigned what = m_uChanged;
    // Cleared before the work, not after it, so that a flag raised while the controls are being
    // updated is kept for the next Refresh.
    m_uChanged = 0;
    const CWynFileBrowser& browser = m_pDialog->GetBrowser();
    if (what & kChangeFolder) {
        // The button draws the bitmap it was created with, so repainting that bitmap in place and
        // marking the button dirty is enough to change its text.
        WynFileDialogMenuField(&m_mPathArt, m_mPath.GetWidth(), m_mPath.GetHeight(),
                               CWynFileBrowser::Shown(browser.GetFolder()), true);
        m_mPath.SetDirty(true);
        if (browser.GetParent().empty())
            m_mUp.Disable(true);
        else
            m_mUp.Enable(true);
    }
    if (what & (kChangeFolder | kChangeItems)) ShowList((what & kChangeFolder) != 0);
    if (what & (kChangeFolder | kChangeItems | kChangeSelection)) ShowSelection();
    if ((what & kChangeType) && m_bTypes) {
        WynFileDialogMenuField(&m_mTypeArt, m_mType.GetWidth(), m_mType.GetHeight(),
                               m_pDialog->GetFileTypeName(m_pDialog->GetFileTypeIndex()), false);
        m_mType.SetDirty(true);
    }
    if (what & kChangeName) ShowName();
    if (what & kChangeNotice) ShowNotice();
    // OK needs a name in a save dialog and a selected item in an open one. A folder selected in a
    // save dialog with an empty name therefore leaves OK disabled, though Return over the list
    // still opens it.
    const bool ready = m_bSave ? !m_pDialog->GetNameText().empty() : browser.GetSelected() >= 0;
    if (ready != m_mOk.IsEnabled()) {
        if (ready)
            m_mOk.Enable(true);
        else
            m_mOk.Disable(true);
        m_mOk.SetDirty(true);
    }
    for (int i = 0; i < m_mLayer.GetNumControls(); ++i) m_mLayer.GetControlByIndex(i)->Idle(ms);
    FlushUpdateRect();
}

// Brings the rows in line with the browser's items. Row and item indexes must stay equal, because
// selections and activations travel as plain indexes. A new folder, or a list longer than the
// browser's, starts afresh; otherwise only the missing rows are added: with 40 rows and 55 items,
// those are 40 to 54.
void CWynFileDialogWindow::ShowList(bool fresh) {
    const CWynFileBrowser& browser = m_pDialog->GetBrowser();
    const auto& items = browser.GetItems();
    if (fresh || m_mList.GetNumItems() > static_cast<int>(items.size())) {
        m_mList.ClearItems();
        SetScroll(0);
    }
    // Vetting only ever adds items at the end.
    for (size_t i = static_cast<size_t>(m_mList.GetNumItems()); i < items.size(); ++i) {
        CWynCtrlListItem* item = m_mList.AddItem();
        if (!item) break;
        item->SetCaption(CWynFileBrowser::Printable(items[i].name).c_str());
        item->SetIcon(items[i].folder ? &m_mFolderIcon : &m_mFileIcon);
    }
    if (!browser.IsReadable())
        m_mList.SetEmptyText("This folder cannot be read.", browser.GetError());
    else if (browser.IsVetting())
        m_mList.SetEmptyText("Reading the folder...", "");
    else
        m_mList.SetEmptyText("Nothing here to choose from.", "");
    // The highest first line: three items more than kListRows give 3, and a list that fits gives
    // 0.
    const int top = std::max(0, m_mList.GetNumItems() - kListRows);
    m_mScroll.SetMaxIntValue(top, true);
    if (m_mList.GetCurrentLine() > top) SetScroll(top);
    m_mList.SetDirty(true);
}

// Touches only rows whose state differs, then scrolls if the selected row is out of view.
// AutoScroll moves the list alone, so SetScroll follows to bring the bar to the same line.
void CWynFileDialogWindow::ShowSelection() {
    const int selected = m_pDialog->GetBrowser().GetSelected();
    for (int i = 0; i < m_mList.GetNumItems(); ++i)
        if (m_mList.GetItemSelected(i) != (i == selected)) m_mList.SetItemSelected(i, i == selected);
    if (selected >= 0 && m_mList.CheckNeedScroll(selected)) {
        m_mList.AutoScroll(selected, 0);
        SetScroll(m_mList.GetCurrentLine());
    }
}

void CWynFileDialogWindow::ShowName() {
    if (!m_bSave) return;
    // A name of a file picked is shown printable and saved as it is.
    const std::string name = CWynFileBrowser::Printable(m_pDialog->GetNameText());
    const char* shown = m_mName.IsInEdit() ? m_mName.GetEngine()->GetTextPtr() : static_cast<const char*>(m_mName.GetPtrValue());
    // After typing, the field already holds the name. Setting it again would select all of it, and
    // the next key would then replace everything typed so far.
    if (shown && name == shown) return;
    m_mName.SetPtrValue(name.c_str(), true);
    if (m_mName.IsInEdit()) m_mName.SetSelectionAll();
}

void CWynFileDialogWindow::ShowNotice() {
    CWynOffscreenContext* off = m_mLayer.GetOffscreen();
    if (!off || !off->GetBitmap()) return;
    const tagWynRect& r = m_mLayout.notice;
    // The old text is wiped by restoring the panel from m_mBack; without that, a shorter notice
    // would be drawn over a longer one.
    off->ClearRect(&r);
    off->CopyBmp(&r, &m_mBack, r.left, r.top);
    const std::string text = WynFileDialogFit(m_pDialog->GetNotice(), r.right - r.left, false);
    WynUiDrawText(off->GetBitmap(), r.left, TextTop(r), text.c_str(), kWynUiAmber);
    m_mLayer.CopyToWindow(&r, false);
}

// The one place that moves list and scroll bar together. Callers may pass a line out of range, as
// the wheel does near either end; it is clamped here.
void CWynFileDialogWindow::SetScroll(int line) {
    line = std::clamp(line, 0, std::max(0, m_mList.GetNumItems() - kListRows));
    m_mList.SetCurrentLine(line);
    m_mScroll.SetIntValue(line, true);
}

// Hands the typed text to the dialog. It has to run before anything that reads the name or takes
// the keyboard from the field: a click, Return, Tab or OK.
void CWynFileDialogWindow::TakeName() {
    if (!m_bSave || !m_mName.IsInEdit()) return;
    const char* text = m_mName.GetEngine()->GetTextPtr();
    const std::string typed = text ? text : "";
    // What is shown unchanged stands for the name behind it.
    if (typed != CWynFileBrowser::Printable(m_pDialog->GetNameText())) m_pDialog->SetNameText(typed);
}

// Does nothing during an edit, which would otherwise lose its cursor and selection.
void CWynFileDialogWindow::EditName() {
    if (!m_bSave || m_mName.IsInEdit()) return;
    m_mName.EnterEdit(CWynFileBrowser::Printable(m_pDialog->GetNameText()).c_str());
    m_mName.SetSelectionAll();
}

void CWynFileDialogWindow::KeyboardBack() {
    // The name field lost its edit with the keyboard (to an alert, another
    // window): it gets the keys again, not only the look of having them.
    if (m_mName.IsFocused()) EditName();
}

// ---- Gestures.

void CWynFileDialogWindow::MacDispatchEvent(WynHostEvent e) {
    switch (e.kind) {
        case WynHostEventKind::kExpose:
            // Shown at last: now the keyboard can be had.
            if (!m_bExposed) MacTakeKeyFocus();
            m_bExposed = true;
            break;
        case WynHostEventKind::kFocusIn:
            // The base class handles the focus first, so that KeyboardBack sees which control has
            // it.
            CWynStandaloneWindow::MacDispatchEvent(e);
            KeyboardBack();
            return;
        case WynHostEventKind::kMouseDown:
            // A modal dialog takes the click that brings it forward.
            if (!IsWindowActive()) {
                WynHostEvent focus = e;
                focus.kind = WynHostEventKind::kFocusIn;
                // Sent through this function rather than the base class, so that a name field with
                // the focus also gets its edit back before the click is handled.
                MacDispatchEvent(focus);
            }
            TakeName();
            break;
        case WynHostEventKind::kKeyDown:
        case WynHostEventKind::kKeyRepeat:
        case WynHostEventKind::kKeyUp:
            // Escape is tested before the queue, so it works even while a folder is still being
            // read.
            if (e.kind != WynHostEventKind::kKeyUp && CWynKeyFocus::ConvertCharCode(e.charCode) == kEscape) {
                // Whatever waits is cancelled with the dialog.
                m_aHeldKeys.clear();
                m_pDialog->Cancel();
                return;
            }
            // A key also waits when others are queued, even if the dialog has settled meanwhile;
            // otherwise it would overtake them. Releases are queued as well, so each stays behind
            // its press.
            if (!m_aHeldKeys.empty() || !m_pDialog->IsSettled()) {
                m_aHeldKeys.push_back(e);
                return;
            }
            HandleKey(e);
            return;
        default:
            break;
    }
    CWynStandaloneWindow::MacDispatchEvent(e);
}

void CWynFileDialogWindow::ReplayHeldKeys() {
    // Settledness is asked again for each key, since the one just handled may have started
    // something: after a Return that opens a folder, the remaining keys wait until that folder is
    // read.
    while (!m_aHeldKeys.empty() && m_pDialog->IsSettled()) {
        const WynHostEvent e = m_aHeldKeys.front();
        m_aHeldKeys.erase(m_aHeldKeys.begin());
        HandleKey(e);
    }
}

void CWynFileDialogWindow::HandleKey(const WynHostEvent& e) {
    const int c = CWynKeyFocus::ConvertCharCode(e.charCode);
    if (e.kind != WynHostEventKind::kKeyUp) {
        if (c == kReturn) {
            TakeName();
            const int selected = m_pDialog->GetBrowser().GetSelected();
            // Return acts on the selected row only while the list has the keyboard. From the name
            // field it confirms the name, even if a row is still selected.
            if (m_mList.IsFocused() && selected >= 0)
                m_pDialog->ActivateItem(selected);
            else
                m_pDialog->Confirm();
            return;
        }
        // A letter beyond ASCII over the list jumps to a name as others do.
        if (m_mList.IsFocused() && static_cast<unsigned char>(e.text[0]) >= 0x80) {
            m_pDialog->TypeCharacter(e.text);
            return;
        }
        if (c == kTab && m_bSave) {
            // Tab goes back and forth between the name field and the list. The name is taken first
            // because leaving the field drops its edit.
            if (m_mName.IsInEdit()) {
                TakeName();
                m_mList.SetFocus(0);
            } else {
                EditName();
            }
            return;
        }
    }
    CWynStandaloneWindow::MacDispatchEvent(e);
    // Run after every key that gets this far, so the dialog's name keeps up with the field and OK
    // can follow it at the next Refresh.
    TakeName();
    if (m_mName.IsInEdit() && m_mName.IsFocused()) m_mName.GetEngine()->ShowCursorNow();
}

bool CWynFileDialogWindow::OnMacRawKeyDown(const WynHostEvent& e) {
    return ListKey(CWynKeyFocus::ConvertCharCode(e.charCode));
}

// Keys over the list; false leaves the key to others. Left and up go back one item and the rest of
// the arrow range goes forward one, Backspace opens the parent folder, and printable ASCII, 32 to
// 126, jumps to a name.
bool CWynFileDialogWindow::ListKey(int key) {
    if (key >= kLeft && key <= kDown) {
        m_pDialog->MoveSelection(key == kLeft || key == kUp ? -1 : 1);
        return true;
    }
    if (key == kBackspace) {
        m_pDialog->GoToParent();
        return true;
    }
    if (key >= 32 && key < 127) {
        m_pDialog->TypeCharacter(std::string(1, static_cast<char>(key)));
        return true;
    }
    return false;
}

bool CWynFileDialogWindow::OnWynMouseWheelMoved(CWynMouse* mouse, int x, int y, int axis, int delta, int m) {
    const tagWynRect& l = m_mLayout.list;
    if (axis == 1 && (Inside(l, x, y) || Inside(m_mLayout.scroll, x, y))) {
        SetScroll(m_mList.GetCurrentLine() - delta * kWheelLines);
        return true;
    }
    return CWynStandaloneWindow::OnWynMouseWheelMoved(mouse, x, y, axis, delta, m);
}

bool CWynFileDialogWindow::OnClose() {
    // The close box cancels; the dialog takes the window down itself.
    m_pDialog->Cancel();
    return false;
}

void CWynFileDialogWindow::OnWynCtrlIntValueChanged(CWynControl* ctrl, int value) {
    if (ctrl == &m_mScroll) {
        SetScroll(value);
    } else if (ctrl == &m_mUp) {
        m_pDialog->GoToParent();
    } else if (ctrl == &m_mHome) {
        m_pDialog->GoHome();
    } else if (ctrl == &m_mCancel) {
        m_pDialog->Cancel();
    } else if (ctrl == &m_mOk) {
        TakeName();
        m_pDialog->Confirm();
    }
}

// Path and type open their menus on the press itself. A press on the name field starts an edit
// with all text selected; once it is in edit, false leaves the press to the field, so that it can
// place the cursor.
bool CWynFileDialogWindow::OnWynCtrlMouseLButtonDown(CWynControl* ctrl, int, int, int) {
    if (ctrl == &m_mPath) {
        PopupPath();
        return true;
    }
    if (ctrl == &m_mType) {
        PopupType();
        return true;
    }
    if (ctrl == &m_mName && !m_mName.IsInEdit()) {
        EditName();
        return true;
    }
    return false;
}

bool CWynFileDialogWindow::OnWynCtrlMouseLButtonUp(CWynControl* ctrl, int, int, int) {
    // A press chose already; the release chooses nothing again.
    return ctrl == &m_mList;
}

void CWynFileDialogWindow::OnWynCtrlKeyLostFocus(CWynControl* ctrl) {
    // The edit is dropped: the field shows the name (every key made what
    // was typed the name) rather than what it held before the edit.
    if (ctrl == &m_mName) Changed(kChangeName);
}

bool CWynFileDialogWindow::OnWynCtrlKeyDown(CWynControl* ctrl, int key, int, int) {
    if (ctrl == &m_mName && key == kSelectAll && m_mName.IsInEdit()) {
        m_mName.SetSelectionAll();
        return true;
    }
    return ctrl == &m_mList && ListKey(key);
}

// Answers true for every event of the list, known or not. The meaning of arg depends on the kind:
// a selected state with the item in ptr, or an item index.
bool CWynFileDialogWindow::OnWynCtrlEvent(CWynControl* ctrl, int kind, int arg, void* ptr) {
    if (ctrl != &m_mList) return false;
    switch (kind) {
        case CWynCtrlList::kEventSelect:
            // Deselections come before each selection: the dialog keeps one.
            if (arg == 1 && ptr) m_pDialog->SelectItem(static_cast<CWynCtrlListItem*>(ptr)->GetIndex());
            return true;
        case CWynCtrlList::kEventActivate:
            m_pDialog->ActivateItem(arg);
            return true;
        case CWynCtrlList::kEventScrollNeeded:
            m_mList.AutoScroll(arg, 0);
            SetScroll(m_mList.GetCurrentLine());
            return true;
        default:
            return true;
    }
}

void CWynFileDialogWindow::PopupPath() {
    // A copy, so the number chosen still names the folder that was listed, whatever the browser
    // shows by the time the menu returns.
    const std::vector<std::string> folders = m_pDialog->GetBrowser().GetAncestors();
    CWynPopupMenu menu;
    if (!menu.Create(0)) return;
    const int n = static_cast<int>(folders.size());
    for (int i = 0; i < n; ++i) menu.InsertItem(i, i, CWynFileBrowser::Shown(folders[i]).c_str(), 0);
    // Numbers after the folders: with three of them, 0 to 2 are folders, 3 is the separator and 4
    // is Home. A negative result means no choice and matches neither branch.
    menu.InsertItem(n, n, "", CWynPopupMenu::kFlagSeparator);
    menu.InsertItem(n + 1, n + 1, "Home", 0);
    const tagWynRect& r = m_mLayout.path;
    const int chosen = menu.TrackPopup(r.left, r.bottom, this, 0);
    if (chosen >= 0 && chosen < n)
        m_pDialog->GoToFolder(folders[chosen]);
    else if (chosen == n + 1)
        m_pDialog->GoHome();
    menu.Destroy();
}

void CWynFileDialogWindow::PopupType() {
    CWynPopupMenu menu;
    if (!menu.Create(0)) return;
    const int current = m_pDialog->GetFileTypeIndex();
    for (int i = 0; i < m_pDialog->GetNumFileTypes(); ++i) {
        menu.InsertItem(i, i, m_pDialog->GetFileTypeName(i).c_str(), 0);
        if (i == current) menu.CheckItem(i, true);
    }
    const tagWynRect& r = m_mLayout.type;
    // The current index can be outside the entries; then none is checked, and a negative one opens
    // the menu at the first entry.
    const int chosen = menu.TrackPopup(r.left, r.bottom, this, std::max(0, current));
    if (chosen >= 0) m_pDialog->PickFileType(chosen);
    menu.Destroy();
}
