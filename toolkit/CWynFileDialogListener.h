// What a file dialog reports to its owner, always from the editor's ticks:
// the file-type entry the user picks, whether each item of a folder it
// shows may be listed, the name a save was chosen under, whether the user
// confirmed, and its end.
#pragma once

class CWynFileDialog;

class CWynFileDialogListener {
public:
    virtual ~CWynFileDialogListener() = default;
    // accepted 1: the user confirmed a file (or a name to save under); 0:
    // cancelled, or the dialog was closed with its window.
    virtual void OnWynFileDialogAction(CWynFileDialog*, int accepted, void* userData) {
        (void)accepted, (void)userData;
    }
    // A save dialog's user chose to save under path (a question about
    // replacing it may come next): what the save writes is what the owner
    // has now, not at a later answer. True when taking it was a call's worth
    // of work: the question then comes at the dialog's next step, so that no
    // one call of the host's does both.
    virtual bool OnWynFileDialogSaveChosen(CWynFileDialog*, const char* path, void* userData) {
        (void)path, (void)userData;
        return false;
    }
    // The dialog has ended: by default it is destroyed and deleted.
    virtual void OnWynFileDialogTerminate(CWynFileDialog* dialog, void* userData);
    virtual void OnWynFileDialogFileTypeChanged(CWynFileDialog*, int index, void* userData) {
        (void)index, (void)userData;
    }
    // Whether an item of a folder the dialog shows is listed; path is
    // absolute. Every folder and file the dialog would show is asked about.
    virtual bool OnWynFileDialogBrowseFilterFSRef(CWynFileDialog*, const char* path, bool isFolder,
                                                  void* userData) {
        (void)path, (void)isFolder, (void)userData;
        return true;
    }
};
