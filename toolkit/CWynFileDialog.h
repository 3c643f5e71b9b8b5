// A file dialog: configured by its owner (title, message, file-type
// entries, the entry shown, a default name), run with GetOneFile, and
// reporting at the editor's idle ticks through its listener: the entry
// shown, then whether the user confirmed, then its end. An open dialog
// lists, in the folder it opens in, only the files its listener accepts
// (and asks again about the file the user confirms). The dialog itself
// is the desktop's chooser (CWynFileChooser); with none installed the user
// is told so and GetOneFile fails.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "toolkit/CWynFileChooser.h"

class CWynFileDialogListener;
class CWynWindow;

class CWynFileDialog {
public:
    enum : int { kErrParam = -50 };

    CWynFileDialog();
    virtual ~CWynFileDialog();

    CWynFileDialog(const CWynFileDialog&) = delete;
    CWynFileDialog& operator=(const CWynFileDialog&) = delete;

    virtual bool Create(CWynWindow* window, CWynFileDialogListener* listener, void* userData);
    virtual void Destroy();

    bool SetTitle(const char* utf8);
    bool SetMessage(const char* utf8);
    void AddFileType(const char* name, char unused = 0);
    void SetFileTypeIndex(int index) { m_iFileTypeIndex = index; }
    int GetFileTypeIndex() const { return m_iFileTypeIndex; }
    // The name offered by a save dialog.
    void SetFilePath(const char* utf8);
    // Puts a name into the running dialog (the desktop's chooser takes it
    // only when it starts; it becomes the default name).
    void SetSaveFileNameToDialog(const char* utf8) { SetFilePath(utf8); }
    void SetListener(CWynFileDialogListener* l) { m_pListener = l; }
    void SetUserData(void* data) { m_pUserData = data; }
    void* GetUserData() const { return m_pUserData; }

    int GetChosenCount() const { return m_iChosenCount; }
    // Chosen item n: the file (open) or the destination folder (save);
    // kErrParam before a confirmed reply or for another n.
    int GetItemPath(int n, std::string* path) const;
    // The name a save dialog's reply saves under.
    const std::string& GetSaveFileName() const { return m_sSaveName; }

    bool IsRunning() const { return m_pChooser != nullptr; }
    // One idle step of every running dialog: the notifications of the
    // ones that have news.
    static void MacIdleAll();
    // Ends, without notifications, every running dialog that reports to
    // listener, and deletes it: for a listener that goes away first.
    static void AbandonAllOf(CWynFileDialogListener* listener);

protected:
    // Starts the chooser for an open (false) or save (true) dialog.
    bool Run(bool save);

private:
    void Idle();
    // Asks the listener about each file of the folder the chooser opens in.
    void FilterStartFolder(tagWynFileRequest* request);
    void Finish(CWynFileChooser::Poll result, const std::string& path);
    int TypeOfPath(const std::string& path) const;

    bool m_bCreated;
    int m_iChosenCount;
    CWynFileDialogListener* m_pListener;
    int m_iFileTypeIndex;
    void* m_pUserData;
    std::string m_sTitle, m_sMessage, m_sDefaultName;
    std::vector<std::string> m_aTypeNames;
    std::unique_ptr<CWynFileChooser> m_pChooser;
    bool m_bSave;
    bool m_bStartReported;
    std::string m_sChosen;  // the file (open) or the folder (save)
    std::string m_sSaveName;
};
