// The window a file dialog is drawn in: a top-level window of the editor's
// process (a dialog of the window it is modal to, centred over it, and
// hidden while the host hides that window), one layer of the toolkit's
// controls over a panel in the look of its menus and alerts. From the top: the message; the folder above (a button), the path
// of the folder shown (a menu of the folders above it) and the home
// folder; the list of folders and files with its scroll bar; for saves the
// name field; the file-type menu when there are entries; Cancel and OK.
// Keys: arrows move in the list, Return opens the selected folder or
// confirms, Escape cancels, Backspace goes to the folder above, typing
// jumps to a name, Tab moves between the name field and the list, Ctrl+A
// selects the whole name. Keys wait while the dialog still reads a folder
// or has a decision to make, so that each acts on what the one before it
// left.
//
// It only shows the dialog's state and hands the user's gestures to it.
#pragma once

#include <vector>

#include "toolkit/CWynBmp.h"
#include "toolkit/CWynControlListener.h"
#include "toolkit/CWynCtrlButton.h"
#include "toolkit/CWynCtrlCharEditText.h"
#include "toolkit/CWynCtrlScrollBar.h"
#include "toolkit/CWynFileDialogList.h"
#include "toolkit/CWynStandaloneWindow.h"
#include "toolkit/CWynWindowLayer.h"

class CWynFileDialog;

class CWynFileDialogWindow : public CWynStandaloneWindow, public CWynControlListener {
public:
    // What changed in the dialog since the window last looked.
    enum Change : unsigned {
        kChangeFolder = 1,
        kChangeItems = 2,
        kChangeSelection = 4,
        kChangeType = 8,
        kChangeName = 16,
        kChangeNotice = 32,
        kChangeAll = 63,
    };
    enum : int {
        kWidth = 520,
        kMargin = 14,
        kRowHeight = 18,
        kListRows = 12,
        kButtonWidth = 76,
        kButtonHeight = 22,
        kScrollWidth = 14,
    };

    // Where everything lies in the client area (absent parts are empty).
    struct tagLayout {
        tagWynRect up, path, home, list, scroll, name, type, cancel, ok, notice;
        int height;
    };
    static tagLayout LayoutOf(bool save, bool types);

    explicit CWynFileDialogWindow(CWynFileDialog* dialog);
    ~CWynFileDialogWindow() override;

    // The system window (not shown yet) with every control, centred over
    // owner's window (null: over the screen's top left part).
    bool Open(CWynWindow* owner);
    // Shown (unless its owner's window is hidden), and the keyboard on the
    // name field (saves) or the list.
    void Present();
    // Hidden while the host hides its owner's window, and shown again with
    // it, a dialog of the host's top-level window as that is then; kept
    // above that window when the host raises it.
    void FollowOwner();
    void Close();
    // Redraws what changed and shows it: once a step, after the events.
    void Refresh(int ms);
    void Changed(unsigned what) { m_uChanged |= what; }
    // The keys that waited, in order, as far as the dialog is ready for them.
    void ReplayHeldKeys();

    const tagLayout& GetLayout() const { return m_mLayout; }
    // Row line of the list as shown now (client coordinates), and the
    // item shown there (-1 none).
    tagWynRect RowRect(int line) const;
    int ItemAtRow(int line) const;
    bool IsNameFieldEditing() const { return m_mName.IsInEdit(); }
    bool IsListFocused() const { return m_mList.IsFocused(); }

    // Hidden with its owner's window (never while it has none).
    bool IsHiddenByHost() override;
    const CWynWindow* GetOwnerWindow() const override;
    bool OnClose() override;
    // The dialog owns the window.
    void OnPostDestroy() override {}
    void MacDispatchEvent(WynHostEvent e) override;
    bool OnMacRawKeyDown(const WynHostEvent& e) override;
    using CWynWindow::OnWynMouseWheelMoved;
    bool OnWynMouseWheelMoved(CWynMouse* mouse, int x, int y, int axis, int delta, int m) override;

    void OnWynCtrlIntValueChanged(CWynControl* ctrl, int value) override;
    bool OnWynCtrlMouseLButtonDown(CWynControl* ctrl, int x, int y, int mods) override;
    bool OnWynCtrlMouseLButtonUp(CWynControl* ctrl, int x, int y, int mods) override;
    void OnWynCtrlKeyLostFocus(CWynControl* ctrl) override;
    bool OnWynCtrlKeyDown(CWynControl* ctrl, int key, int code, int mods) override;
    bool OnWynCtrlEvent(CWynControl* ctrl, int kind, int arg, void* ptr) override;

private:
    bool MakeArt();
    bool MakeControls();
    void DrawBackground();
    // fresh: another folder (or the same read anew) from its first item.
    void ShowList(bool fresh);
    void ShowSelection();
    void ShowName();
    void ShowNotice();
    void SetScroll(int line);
    // The name field's text becomes the dialog's name.
    void TakeName();
    void EditName();
    // The window has the keyboard again: the control holding the focus
    // takes the keys as it did before.
    void KeyboardBack();
    void HandleKey(const WynHostEvent& e);
    // Arrows, Backspace and typed characters over the list.
    bool ListKey(int key);
    void PopupPath();
    void PopupType();

    CWynFileDialog* m_pDialog;
    tagLayout m_mLayout;
    bool m_bSave = false;
    bool m_bTypes = false;
    bool m_bOpen = false;
    bool m_bMouse = false;  // holds a reference on the mouse service
    bool m_bExposed = false;
    bool m_bPresented = false;
    bool m_bHiddenWithOwner = false;
    int m_iKeepAboveSteps = 0;
    unsigned m_uChanged = kChangeAll;
    CWynWindowLayer m_mLayer;
    CWynBmp m_mBack, m_mFont, m_mFolderIcon, m_mFileIcon, m_mArrows;
    CWynBmp m_mUpArt, m_mHomeArt, m_mPathArt, m_mTypeArt, m_mCancelArt, m_mOkArt;
    CWynCtrlButton m_mUp, m_mHome, m_mPath, m_mType, m_mCancel, m_mOk;
    CWynFileDialogList m_mList;
    CWynCtrlScrollBar m_mScroll;
    CWynCtrlCharEditText m_mName;
    std::vector<WynHostEvent> m_aHeldKeys;
};
