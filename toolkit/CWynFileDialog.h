// A file dialog of the toolkit's own: configured by its owner (title,
// message, file-type entries, the entry shown, a default name and
// extension), run with GetOneFile, and drawn in a window of its own that is
// modal to the window it was created for (the editor goes on ticking and
// drawing; its input waits). It has no thread and no loop of its own: every
// window's idle tick steps the running dialogs, and everything it reports
// reaches the listener from there, never from inside GetOneFile: the entry
// shown (when the owner must learn it) and each later pick, the browse
// filter's questions about every item of every folder it shows, then the
// action and the end.
//
// The user's gestures arrive as the calls under "What the user does",
// which the window's controls and keys make (and tests too); decisions wait
// for the dialog's next step, so a listener may end the dialog from any
// notification.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "toolkit/CWynFileBrowser.h"

class CWynFileDialogListener;
class CWynFileDialogWindow;
class CWynWindow;

class CWynFileDialog {
public:
    enum : int { kErrParam = -50 };

    CWynFileDialog();
    virtual ~CWynFileDialog();

    CWynFileDialog(const CWynFileDialog&) = delete;
    CWynFileDialog& operator=(const CWynFileDialog&) = delete;

    // window: the window the dialog is modal to (null: none).
    virtual bool Create(CWynWindow* window, CWynFileDialogListener* listener, void* userData);
    // Ends a running dialog without notifications and forgets the listener.
    virtual void Destroy();

    bool SetTitle(const char* utf8);
    bool SetMessage(const char* utf8);
    void AddFileType(const char* name, char unused = 0);
    int GetNumFileTypes() const { return static_cast<int>(m_aTypeNames.size()); }
    const std::string& GetFileTypeName(int index) const;
    // The entry whose patterns ("Banks (*.fxb;*.bank)") take name; -1 when
    // none does.
    int TypeOfName(const std::string& name) const;
    // name as it is when it ends in an extension of one of the entries or
    // the default extension; else with the extension of the entry shown
    // ("*.fxb" gives ".fxb"), or else the default extension.
    std::string WithTypeExtension(const std::string& name) const;
    // The extension (".cmap") a save adds to a name typed without one when
    // no entry shown gives one: a dialog with no file-type entries.
    void SetDefaultExtension(const char* extension) { m_sDefaultExtension = extension ? extension : ""; }
    void SetFileTypeIndex(int index) { m_iFileTypeIndex = index; }
    int GetFileTypeIndex() const { return m_iFileTypeIndex; }
    // The name a save dialog offers; a path also names the folder it opens in.
    void SetFilePath(const char* utf8);
    // Puts a name into a running save dialog's name field.
    void SetSaveFileNameToDialog(const char* utf8);
    void SetListener(CWynFileDialogListener* l) { m_pListener = l; }
    void SetUserData(void* data) { m_pUserData = data; }
    void* GetUserData() const { return m_pUserData; }
    const std::string& GetTitle() const { return m_sTitle; }
    const std::string& GetMessage() const { return m_sMessage; }

    int GetChosenCount() const { return m_iChosenCount; }
    // Chosen item n: the file (open) or the destination folder (save);
    // kErrParam before a confirmed reply or for another n.
    int MacGetItemFSRef(int n, std::string* path) const;
    // The name a save dialog's reply saves under.
    const std::string& GetSaveFileName() const { return m_sSaveName; }

    bool IsSave() const { return m_bSave; }
    bool IsRunning() const { return m_bRunning; }
    CWynWindow* GetOwner() const { return m_pOwner; }
    CWynFileDialogWindow* GetWindow() const { return m_pWindow.get(); }
    const CWynFileBrowser& GetBrowser() const { return m_mBrowser; }
    // The name field's text (save dialogs).
    const std::string& GetNameText() const { return m_sName; }
    // Why the last confirmation did nothing ("" when it did not fail).
    const std::string& GetNotice() const { return m_sNotice; }
    // The folder shown is read whole and no gesture waits for a decision:
    // the next key acts on what the user sees.
    bool IsSettled() const {
        return !m_mBrowser.IsVetting() && m_iPendingType < 0 && !m_bConfirmPending && !m_bCancelPending &&
               !m_bAsking;
    }
    // A question of the dialog ("Replace the existing file?") is up.
    bool IsAsking() const { return m_bAsking; }

    // One step of every alert (WynAlertIdleAll) and every running dialog,
    // then the alerts follow their windows (WynAlertFollowOwners).
    static void MacIdleAll();
    // The running dialogs, oldest first.
    static std::vector<CWynFileDialog*> GetRunning();
    // The window is closing: its dialogs end as cancelled (action 0, then
    // the end), while their listeners still live.
    static void CancelAllFor(CWynWindow* window);
    // The dialog ended because its owner window closed, not by the user.
    bool EndedWithOwner() const { return m_bEndedWithOwner; }
    // The window is gone: its dialogs go on, modal to nothing.
    static void ForgetOwner(CWynWindow* window);
    // Ends, without notifications, every running dialog that reports to
    // listener, and deletes it: for a listener that goes away first.
    static void AbandonAllOf(CWynFileDialogListener* listener);

    // What the user does.
    void GoToFolder(const std::string& folder);
    void GoToParent();
    void GoHome();
    void PickFileType(int index);
    // A click on item index (-1: none).
    void SelectItem(int index);
    // A double click or Return on an item: a folder opens, a file is chosen.
    void ActivateItem(int index);
    // The arrow keys over the list.
    void MoveSelection(int delta);
    // A character typed over the list (UTF-8): the selection jumps to a name.
    void TypeCharacter(const std::string& character);
    void SetNameText(const std::string& name);
    // OK: the selected file (open), the typed name (save), or the selected
    // folder opened.
    void Confirm();
    void Cancel();

protected:
    // Makes the window (not shown before the first step) and starts the
    // dialog; false when the window cannot be made.
    bool Run(bool save);

private:
    void Step();
    void StepInside();
    // The first step: the entry shown, the first folder, the window shown.
    void Start();
    void ApplyFileType(int index);
    // Whether the confirmation ends the dialog (the reply filled).
    bool Decide();
    void Finish(int accepted);
    void EndWindow();
    bool Filter(const std::string& path, bool isFolder);
    void Changed(unsigned what);
    // The extensions of the entries and the default one.
    std::vector<std::string> OwnExtensions() const;
    // The fewest bytes a name a save writes can have.
    size_t ShortestSavedName() const;
    bool Alive(const std::weak_ptr<int>& life) const { return !life.expired() && m_bRunning; }

    bool m_bCreated;
    int m_iChosenCount;
    CWynFileDialogListener* m_pListener;
    int m_iFileTypeIndex;
    void* m_pUserData;
    std::string m_sTitle, m_sMessage, m_sDefaultName, m_sDefaultFolder, m_sDefaultExtension;
    std::vector<std::string> m_aTypeNames;
    CWynWindow* m_pOwner;
    bool m_bSave;
    bool m_bRunning;
    bool m_bStarted;
    CWynFileBrowser m_mBrowser;
    std::unique_ptr<CWynFileDialogWindow> m_pWindow;
    std::string m_sName;
    std::string m_sNotice;
    int m_iPendingType;
    bool m_bConfirmPending;
    bool m_bCancelPending;
    bool m_bStepping = false;
    bool m_bEndedWithOwner = false;
    bool m_bAsking = false;
    // The pending decision is the user's confirmation, not one that
    // follows a question's answer.
    bool m_bConfirmedByUser = false;
    std::string m_sReplacing;  // the file the user agreed to replace
    std::string m_sChosen;  // the file (open) or the folder (save)
    std::string m_sSaveName;
    // Expires with the object: a listener may delete the dialog.
    std::shared_ptr<int> m_pLife = std::make_shared<int>(0);
};
