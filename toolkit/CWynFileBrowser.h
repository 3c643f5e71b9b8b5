// What a file dialog lists: the folders and files of one folder (hidden
// ones, whose names begin with a dot, aside), folders first and each group
// by name, every item offered to a filter before it is shown. The filter
// may read each file, so items are vetted in slices of time and a large
// folder never stalls the editor's ticks; the shown items are always the
// accepted part of the sorted list vetted so far. Also the selection, the
// keyboard's moves and typing to jump. No drawing: the dialog's window
// shows what this holds.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct tagWynFileItem {
    std::string name;
    bool folder;
};

class CWynFileBrowser {
public:
    // Whether an item (its absolute path) is shown.
    using Filter = std::function<bool(const std::string& path, bool isFolder)>;

    // Typed characters further apart than this start a new prefix.
    enum : int { kTypingPauseMs = 1000 };

    CWynFileBrowser();

    void SetFilter(Filter filter) { m_fFilter = std::move(filter); }

    // Makes folder (made absolute and plain) the current one and reads its
    // names; the filter sees them as Vet runs. False when the folder cannot
    // be read: it stays the current one, with nothing listed and GetError
    // saying why.
    bool Open(const std::string& folder);
    // The current folder read and vetted anew (the filter's mind changed);
    // the selected item stays selected while it is still shown.
    bool Reload();
    // The folder above; the one left is selected there.
    bool OpenParent();
    // Offers items to the filter until budgetMs have passed (at least one
    // item a call); true once every item has been offered.
    bool Vet(int budgetMs);
    void VetAll();
    bool IsVetting() const { return m_iVetted < m_aCandidates.size(); }

    const std::string& GetFolder() const { return m_sFolder; }
    // The folder above the current one; "" at the root.
    std::string GetParent() const;
    // The current folder and every folder above it, nearest first.
    std::vector<std::string> GetAncestors() const;
    bool IsReadable() const { return m_sError.empty(); }
    const std::string& GetError() const { return m_sError; }

    const std::vector<tagWynFileItem>& GetItems() const { return m_aItems; }
    int GetNumItems() const { return static_cast<int>(m_aItems.size()); }
    std::string PathOf(int index) const;
    // The shown item of that name, -1 when none.
    int Find(const std::string& name) const;

    int GetSelected() const { return m_iSelected; }
    // -1 (or any index outside the items) selects nothing.
    void Select(int index);
    // The selection moved by delta and kept within the items; the first
    // item when nothing was selected. Returns the new selection.
    int Move(int delta);
    // One typed character at nowMs: extends the typed prefix (or starts a
    // new one after a pause) and selects the first item whose name begins
    // with it, case aside; the same character typed again steps through the
    // items beginning with it. Returns the selection, -1 when no item fits.
    // A character beyond ASCII comes whole, as UTF-8.
    int Type(const std::string& character, uint64_t nowMs);
    int Type(char c, uint64_t nowMs) { return Type(std::string(1, c), nowMs); }

    // Folders before files, then by name with case aside, then byte by byte.
    static bool Less(const tagWynFileItem& a, const tagWynFileItem& b);
    // $HOME, else "/".
    static std::string HomeFolder();
    // An absolute path without "." and ".." parts, repeated or trailing
    // slashes; relative paths are taken from the working folder.
    static std::string Plain(const std::string& path);
    // A name as the dialog shows it: each byte that is no part of valid
    // UTF-8, and each control byte, stands as "\xHH" (its value), so that
    // such names are seen and never look alike.
    static std::string Printable(const std::string& name);
    // The path as the dialog shows it: "~" for the home folder, printable.
    static std::string Shown(const std::string& path);
    // name in folder ("/" takes no second slash).
    static std::string Join(const std::string& folder, const std::string& name);
    // What follows the last slash (the whole path without one).
    static std::string Leaf(const std::string& path);

private:
    void ReadNames();
    // The item shown at index was just accepted.
    void Accepted(int index);

    Filter m_fFilter;
    std::string m_sFolder;
    std::string m_sError;
    std::vector<tagWynFileItem> m_aCandidates;  // sorted, not yet all vetted
    size_t m_iVetted;
    std::vector<tagWynFileItem> m_aItems;  // accepted, in order
    int m_iSelected;
    std::string m_sKeep;  // selected once it is shown
    std::string m_sTyped;
    uint64_t m_uLastTyped;
};
