// What a file dialog reports to its owner. The listing filter is asked
// about the chosen file (the desktop's chooser lists folders itself).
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
};
