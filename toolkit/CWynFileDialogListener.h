// What a file dialog reports to its owner. The listing filter is asked
// about each file of the folder an open dialog starts in, once with each
// file-type entry chosen, and about the file the user confirms (the
// desktop's chooser lists folders itself).
#pragma once

class CWynFileDialog;

class CWynFileDialogListener {
public:
    virtual ~CWynFileDialogListener() = default;
    // accepted 1: the user confirmed a file; 0: cancelled.
    virtual void OnWynFileDialogAction(CWynFileDialog*, int accepted, void* userData) {
        (void)accepted, (void)userData;
    }
    // The dialog has ended: by default it is destroyed and deleted.
    virtual void OnWynFileDialogTerminate(CWynFileDialog* dialog, void* userData);
    virtual void OnWynFileDialogFileTypeChanged(CWynFileDialog*, int index, void* userData) {
        (void)index, (void)userData;
    }
    // Whether a file (or folder) may be taken; path is absolute.
    virtual bool OnWynFileDialogBrowseFilter(CWynFileDialog*, const char* path, bool isFolder,
                                             void* userData) {
        (void)path, (void)isFolder, (void)userData;
        return true;
    }
    // Whether the file the user confirmed is taken (false: the user is told
    // and the action reports 0). By default the listing's filter decides; an
    // owner whose load checks the file and reports failures itself says yes.
    virtual bool OnWynFileDialogConfirmFilter(CWynFileDialog* dialog, const char* path, void* userData) {
        return OnWynFileDialogBrowseFilter(dialog, path, false, userData);
    }
};
