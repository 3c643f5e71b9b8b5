// A user at the toolkit's file dialogs, for tests about what their owners
// do with the answer: each dialog that has come up is looked at (title,
// entries, the name offered, the folder and what it lists) and answered
// with the next scripted path: its folder is opened, the file-type entry
// its name belongs to picked, and the file chosen (open) or the name typed
// (save) and confirmed; "" or no answer cancels, as does a file the dialog
// does not list; kLeaveOpen leaves the dialog up. The dialog is stepped by
// the test's own tick (the editor's, or the dialogs' alone) until it ends.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "toolkit/CWynFileDialog.h"

namespace n6test {

struct SeenFileDialog {
    bool save = false;
    std::string title, message;
    std::vector<std::string> types;
    int typeIndex = -1;
    std::string name;    // the name field's (saves)
    std::string folder;  // where it opened
    // What it lists where the answer sent it, folders with a trailing slash.
    std::vector<std::string> listed;
    // false: cancelled (no answer, the file not listed, the name refused).
    bool answered = false;
    // Why the name was refused ("" when it was not).
    std::string notice;
};

class FileDialogScript {
public:
    static constexpr const char* kLeaveOpen = "?";

    std::deque<std::string> answers;
    std::vector<SeenFileDialog> seen;
    // Runs once the answer's folder is listed, before the choice is made.
    std::function<void()> beforeChoosing;

    // Answers every dialog that has come up; tick steps them.
    void Drive(const std::function<void()>& tick) {
        for (int guard = 0; guard < 8; ++guard) {
            CWynFileDialog* d = Started();
            if (!d) return;
            Answer(d, tick);
        }
    }

private:
    CWynFileDialog* Started() const {
        for (CWynFileDialog* d : CWynFileDialog::GetRunning())
            if (!d->GetBrowser().GetFolder().empty() && d != m_pLeftOpen) return d;
        return nullptr;
    }
    static bool Running(const CWynFileDialog* d) {
        for (CWynFileDialog* r : CWynFileDialog::GetRunning())
            if (r == d) return true;
        return false;
    }
    // Steps until d has vetted its folder; false when it ended meanwhile.
    static bool Settle(CWynFileDialog* d, const std::function<void()>& tick) {
        for (int i = 0; i < 400 && Running(d) && d->GetBrowser().IsVetting(); ++i) tick();
        return Running(d);
    }
    static std::vector<std::string> Listed(const CWynFileDialog* d) {
        std::vector<std::string> out;
        for (const tagWynFileItem& i : d->GetBrowser().GetItems()) out.push_back(i.name + (i.folder ? "/" : ""));
        return out;
    }

    void Answer(CWynFileDialog* d, const std::function<void()>& tick) {
        SeenFileDialog s;
        s.save = d->IsSave();
        s.title = d->GetTitle();
        s.message = d->GetMessage();
        for (int i = 0; i < d->GetNumFileTypes(); ++i) s.types.push_back(d->GetFileTypeName(i));
        s.typeIndex = d->GetFileTypeIndex();
        s.name = d->GetNameText();
        s.folder = d->GetBrowser().GetFolder();
        const std::string answer = answers.empty() ? std::string() : answers.front();
        if (!answers.empty()) answers.pop_front();
        if (answer == kLeaveOpen) {
            m_pLeftOpen = d;
            seen.push_back(s);
            return;
        }
        const size_t slash = answer.rfind('/');
        if (slash != std::string::npos) {
            const std::string leaf = answer.substr(slash + 1);
            if (const int entry = d->TypeOfName(leaf); entry >= 0 && entry != d->GetFileTypeIndex()) {
                d->PickFileType(entry);
                tick();
            }
            d->GoToFolder(slash == 0 ? "/" : answer.substr(0, slash));
            if (!Settle(d, tick)) {
                seen.push_back(s);
                return;
            }
            s.listed = Listed(d);
            if (beforeChoosing) beforeChoosing();
            if (d->IsSave()) {
                d->SetNameText(leaf);
                d->Confirm();
                s.answered = true;
            } else if (const int index = d->GetBrowser().Find(leaf); index >= 0) {
                d->ActivateItem(index);
                s.answered = true;
            }
        }
        if (!s.answered) d->Cancel();
        for (int i = 0; i < 50 && Running(d); ++i) tick();
        if (Running(d)) {
            // The dialog refused what was confirmed (a name it does not take).
            s.answered = false;
            s.notice = d->GetNotice();
            d->Cancel();
            for (int i = 0; i < 50 && Running(d); ++i) tick();
        }
        seen.push_back(s);
    }

    CWynFileDialog* m_pLeftOpen = nullptr;
};

}  // namespace n6test
