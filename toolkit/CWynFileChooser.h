// What a file dialog asks the desktop for: one file to open or a name to
// save under. A chooser runs outside the editor's thread of control (a
// program of the desktop) and is polled at idle ticks; tests put a script
// in its place.
#pragma once

#include <string>
#include <vector>

struct tagWynFileRequest {
    bool save = false;
    std::string title;
    std::string message;
    std::string startFolder;
    std::string defaultName;             // save: the name offered
    std::vector<std::string> typeNames;  // "Name (*.ext)" entries
    int typeIndex = -1;                  // the entry shown first
    // Open dialogs whose owner filters the listing: for each entry (one
    // list when there are none), the names of the start folder's files the
    // owner accepts with that entry chosen. Choosers show only these there.
    bool filtered = false;
    std::vector<std::vector<std::string>> shownNames;
};

class CWynFileChooser {
public:
    enum Poll { kRunning, kChosen, kCancelled, kFailed };

    virtual ~CWynFileChooser() = default;
    virtual bool Start(const tagWynFileRequest& request) = 0;
    // kChosen fills path (absolute).
    virtual Poll PollResult(std::string* path) = 0;
    // Ends a chooser that still runs.
    virtual void Cancel() = 0;

    // Makes a chooser of the desktop; none when there is none.
    using Factory = CWynFileChooser* (*)();
    static CWynFileChooser* Create();
    // Replaces the factory; returns the previous one. Null restores the
    // desktop's programs.
    static Factory SetFactory(Factory factory);
};
