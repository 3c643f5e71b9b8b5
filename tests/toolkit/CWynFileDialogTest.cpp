// File dialogs on the headless backend: the order of notifications for
// each way a dialog ends (a table), the listing asked of the listener in
// every folder shown, the user's gestures (clicks, double clicks, keys,
// wheel, the file-type and path menus), saves that ask before replacing,
// modality to the owner's window and its closing, and the drawn open and
// save dialogs against their reference pictures.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/support/ReferenceImage.h"
#include "tests/support/TestEnv.h"
#include "tests/toolkit/ToolkitTestSupport.h"
#include "toolkit/CWynFileDialogListener.h"
#include "toolkit/CWynFileDialogWindow.h"
#include "toolkit/CWynOpenFileDialog.h"
#include "toolkit/CWynPopupMenu.h"
#include "toolkit/CWynSaveFileDialog.h"
#include "toolkit/WynFileDialogArt.h"
#include "toolkit/WynMessageBox.h"
#include "toolkit/WynUiPaint.h"
#include "toolkit/WynUiText.h"

namespace {

namespace fs = std::filesystem;
using Layout = CWynFileDialogWindow::tagLayout;

// Scripted menus and alerts: the answers in order, and what was shown.
struct Script {
    std::vector<int> picks;  // item numbers; none left chooses nothing
    std::vector<std::vector<std::string>> menus;
    std::vector<long> answers;  // none left answers 1
    std::vector<tagWynAlert> alerts;
    // Alerts take the keyboard from the window while they are up, and give
    // it back, as the system's do.
    bool alertsTakeKeyboard = false;
} g_script;

uint32_t Track(tagWynSystemMenu* menu, CWynWindow*, int, int, int) {
    std::vector<std::string> captions;
    for (const auto& item : menu->items) captions.push_back(item.caption);
    g_script.menus.push_back(captions);
    if (g_script.picks.empty()) return 0;
    const int pick = g_script.picks.front();
    g_script.picks.erase(g_script.picks.begin());
    return menu->SelectionOf(pick);
}

long Alert(const tagWynAlert& alert, CWynWindow* window) {
    g_script.alerts.push_back(alert);
    if (g_script.alertsTakeKeyboard && window) {
        auto* host = static_cast<CWynHeadlessWindow*>(window->GetHostWindow());
        WynHostEvent e{};
        e.kind = WynHostEventKind::kFocusOut;
        host->Inject(e);
        e.kind = WynHostEventKind::kFocusIn;
        host->Inject(e);
    }
    if (g_script.answers.empty()) return 1;
    const long answer = g_script.answers.front();
    g_script.answers.erase(g_script.answers.begin());
    return answer;
}

// Logs what it hears, paths relative to the test's folder; refuses files
// holding "bad".
class Recorder : public CWynFileDialogListener {
public:
    explicit Recorder(std::string dir) : m_sDir(std::move(dir)) {}
    void OnWynFileDialogAction(CWynFileDialog* d, int accepted, void*) override {
        log.push_back("action " + std::to_string(accepted));
        std::string p;
        if (d->MacGetItemFSRef(0, &p) == 0) log.push_back("item " + Rel(p));
        if (accepted && d->IsSave()) log.push_back("name " + d->GetSaveFileName());
    }
    void OnWynFileDialogTerminate(CWynFileDialog* d, void* data) override {
        log.push_back("terminate");
        CWynFileDialogListener::OnWynFileDialogTerminate(d, data);
    }
    void OnWynFileDialogFileTypeChanged(CWynFileDialog* d, int index, void*) override {
        log.push_back("type " + std::to_string(index));
        d->SetFileTypeIndex(index);
        if (renameOnType) d->SetSaveFileNameToDialog(index == 0 ? "Untitled.one" : "Untitled.fxb");
    }
    bool OnWynFileDialogBrowseFilterFSRef(CWynFileDialog* d, const char* path, bool isFolder, void*) override {
        asked.push_back(std::to_string(d->GetFileTypeIndex()) + " " + Rel(path) + (isFolder ? "/" : ""));
        if (isFolder) return true;
        const std::string text = n6test::ReadFile(path);
        // Entry 1 takes only banks.
        return text.find("bad") == std::string::npos &&
               (d->GetFileTypeIndex() != 1 || std::string(path).find(".fxb") != std::string::npos);
    }
    std::string Rel(const std::string& p) const {
        return p.compare(0, m_sDir.size(), m_sDir) == 0 ? "$" + p.substr(m_sDir.size()) : p;
    }
    std::vector<std::string> log;
    std::vector<std::string> asked;
    bool renameOnType = false;

private:
    std::string m_sDir;
};

class FileDialogTest : public toolkittest::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        g_script = Script();
        m_previousTracker = CWynPopupMenu::SetTracker(Track);
        m_previousAlerts = WynSetMessageBoxProvider(Alert);
        m_sDir = n6test::MakeTempDir("dialog");
        // alpha.fxb b.one bad.fxb c.one; folder Sub with more.fxb and worse.one
        for (const char* name : {"alpha.fxb", "b.one", "c.one"}) n6test::WriteFile(m_sDir + "/" + name, "good");
        n6test::WriteFile(m_sDir + "/bad.fxb", "bad");
        fs::create_directory(m_sDir + "/Sub");
        n6test::WriteFile(m_sDir + "/Sub/more.fxb", "good");
        n6test::WriteFile(m_sDir + "/Sub/worse.one", "bad");
        m_pRecorder = std::make_unique<Recorder>(m_sDir);
    }
    void TearDown() override {
        for (CWynFileDialog* d : CWynFileDialog::GetRunning()) {
            d->Destroy();
            delete d;
        }
        m_pRecorder.reset();
        CWynPopupMenu::SetTracker(m_previousTracker);
        WynSetMessageBoxProvider(m_previousAlerts);
        HeadlessTest::TearDown();
    }

    // A dialog in the test's folder with entries "One (*.one)" and
    // "Banks (*.fxb)" (or none), run and given its first step.
    CWynFileDialog* Run(bool save, bool types = true, const char* name = "Untitled.one", CWynWindow* owner = nullptr) {
        CWynFileDialog* d = save ? static_cast<CWynFileDialog*>(new CWynSaveFileDialog())
                                 : static_cast<CWynFileDialog*>(new CWynOpenFileDialog());
        EXPECT_TRUE(d->Create(owner, m_pRecorder.get(), nullptr));
        d->SetTitle(save ? "Save a thing." : "Load a thing.");
        d->SetMessage(save ? "Save a thing." : "Load a thing.");
        if (types) {
            d->AddFileType("One (*.one)");
            d->AddFileType("Banks (*.fxb)");
        }
        d->SetFilePath((m_sDir + "/" + (save ? name : "")).c_str());
        const bool ran = save ? static_cast<CWynSaveFileDialog*>(d)->GetOneFile()
                              : static_cast<CWynOpenFileDialog*>(d)->GetOneFile();
        EXPECT_TRUE(ran);
        EXPECT_TRUE(m_pRecorder->log.empty()) << "nothing is reported from inside GetOneFile";
        Steps(1);
        return d;
    }
    // n steps of every dialog, then more until no folder is still being vetted.
    static void Steps(int n) {
        for (int i = 0; i < n; ++i) CWynFileDialog::MacIdleAll();
        for (int i = 0; i < 200; ++i) {
            bool vetting = false;
            for (CWynFileDialog* d : CWynFileDialog::GetRunning()) vetting = vetting || d->GetBrowser().IsVetting();
            if (!vetting) break;
            CWynFileDialog::MacIdleAll();
        }
    }
    static bool Running(const CWynFileDialog* d) {
        for (CWynFileDialog* r : CWynFileDialog::GetRunning())
            if (r == d) return true;
        return false;
    }
    static CWynHeadlessWindow* Host(CWynFileDialog* d) {
        return static_cast<CWynHeadlessWindow*>(d->GetWindow()->GetHostWindow());
    }
    static tagWynRect RowOf(CWynFileDialog* d, const std::string& name) {
        const int index = d->GetBrowser().Find(name);
        for (int line = 0; line < CWynFileDialogWindow::kListRows; ++line)
            if (d->GetWindow()->ItemAtRow(line) == index) return d->GetWindow()->RowRect(line);
        ADD_FAILURE() << name << " is not on the screen";
        return {};
    }
    static void ClickAt(CWynFileDialog* d, const tagWynRect& r, int clicks = 1) {
        const int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
        for (int i = 1; i <= clicks; ++i) {
            Host(d)->InjectPress(x, y, 1, 0, i);
            Host(d)->InjectRelease(x, y);
        }
        Steps(1);
    }
    static void Key(CWynFileDialog* d, int c) {
        Host(d)->InjectKey(WynHostEventKind::kKeyDown, c, 0);
        Host(d)->InjectKey(WynHostEventKind::kKeyUp, c, 0);
        Steps(1);
    }
    static void Type(CWynFileDialog* d, const std::string& text) {
        for (char c : text) Key(d, static_cast<unsigned char>(c));
    }
    // The names listed now, folders with a slash.
    static std::vector<std::string> Listed(CWynFileDialog* d) {
        std::vector<std::string> out;
        for (const tagWynFileItem& i : d->GetBrowser().GetItems()) out.push_back(i.name + (i.folder ? "/" : ""));
        return out;
    }

    std::string m_sDir;
    std::unique_ptr<Recorder> m_pRecorder;
    CWynPopupMenu::Tracker m_previousTracker = nullptr;
    WynMessageBoxProvider m_previousAlerts = nullptr;
};

TEST_F(FileDialogTest, EachWayADialogEndsReportsInOrder) {
    struct Story {
        const char* what;
        bool save;
        std::function<void(FileDialogTest*, CWynFileDialog*)> act;
        std::vector<std::string> log;
        size_t alerts;
    };
    const Story stories[] = {
        {"Cancel clicked", false, [](FileDialogTest*, CWynFileDialog* d) { ClickAt(d, d->GetWindow()->GetLayout().cancel); },
         {"type 0", "action 0", "terminate"}, 0},
        {"Escape", false, [](FileDialogTest*, CWynFileDialog* d) { Key(d, 27); }, {"type 0", "action 0", "terminate"}, 0},
        {"the close box", false,
         [](FileDialogTest*, CWynFileDialog* d) {
             WynHostEvent e{};
             e.kind = WynHostEventKind::kWindowClose;
             Host(d)->Inject(e);
             Steps(1);
         },
         {"type 0", "action 0", "terminate"}, 0},
        {"a file double-clicked", false, [](FileDialogTest*, CWynFileDialog* d) { ClickAt(d, RowOf(d, "b.one"), 2); },
         {"type 0", "action 1", "item $/b.one", "terminate"}, 0},
        {"a file clicked, then OK", false,
         [](FileDialogTest*, CWynFileDialog* d) {
             ClickAt(d, RowOf(d, "c.one"));
             ClickAt(d, d->GetWindow()->GetLayout().ok);
         },
         {"type 0", "action 1", "item $/c.one", "terminate"}, 0},
        {"the bank entry picked, then a bank with Return", false,
         [](FileDialogTest*, CWynFileDialog* d) {
             g_script.picks = {1};
             ClickAt(d, d->GetWindow()->GetLayout().type);
             Key(d, 31);  // down: the first item, the folder
             Key(d, 31);
             Key(d, 13);
         },
         {"type 0", "type 1", "action 1", "item $/alpha.fxb", "terminate"}, 0},
        {"a new name typed and Return", true,
         [](FileDialogTest*, CWynFileDialog* d) { Type(d, "New.one\r"); },
         {"action 1", "item $", "name New.one", "terminate"}, 0},
        {"an existing name kept, then Escape", true,
         [](FileDialogTest*, CWynFileDialog* d) {
             g_script.answers = {2};
             Type(d, "b.one\r");
             Key(d, 27);
         },
         {"action 0", "terminate"}, 1},
        {"an existing name replaced", true,
         [](FileDialogTest*, CWynFileDialog* d) {
             ClickAt(d, RowOf(d, "c.one"));
             ClickAt(d, d->GetWindow()->GetLayout().ok);
         },
         {"action 1", "item $", "name c.one", "terminate"}, 1},
    };
    for (const Story& s : stories) {
        SCOPED_TRACE(s.what);
        m_pRecorder->log.clear();
        g_script.alerts.clear();
        CWynFileDialog* d = Run(s.save);
        s.act(this, d);
        Steps(2);
        EXPECT_FALSE(Running(d));
        EXPECT_EQ(m_pRecorder->log, s.log);
        EXPECT_EQ(g_script.alerts.size(), s.alerts);
    }
    ASSERT_EQ(g_script.alerts.size(), 1u);
    EXPECT_EQ(g_script.alerts[0].message, "Replace the existing file?");
    EXPECT_EQ(g_script.alerts[0].explanation,
              "A file named \"c.one\" already exists. Replacing it overwrites its contents.");
}

TEST_F(FileDialogTest, NoReplyBeforeConfirmationAndTheEntryShownComesFirst) {
    auto* d = new CWynOpenFileDialog();
    ASSERT_TRUE(d->Create(nullptr, m_pRecorder.get(), nullptr));
    std::string p;
    EXPECT_EQ(d->MacGetItemFSRef(0, &p), CWynFileDialog::kErrParam);
    d->AddFileType("One (*.one)");
    d->AddFileType("Banks (*.fxb)");
    d->SetFileTypeIndex(1);
    d->SetFilePath((m_sDir + "/").c_str());
    ASSERT_TRUE(d->GetOneFile());
    EXPECT_EQ(d->MacGetItemFSRef(0, &p), CWynFileDialog::kErrParam);
    Steps(1);
    // The entry asked for is shown and reported, before any item is vetted.
    ASSERT_FALSE(m_pRecorder->log.empty());
    EXPECT_EQ(m_pRecorder->log[0], "type 1");
    EXPECT_EQ(d->GetFileTypeIndex(), 1);
    EXPECT_EQ(Listed(d), (std::vector<std::string>{"Sub/", "alpha.fxb"}));
    EXPECT_EQ(d->MacGetItemFSRef(0, &p), CWynFileDialog::kErrParam);
    d->Cancel();
    Steps(1);
}

TEST_F(FileDialogTest, EveryItemOfEveryFolderShownIsAskedAboutAndRefusedOnesNeverShow) {
    CWynFileDialog* d = Run(false);
    EXPECT_EQ(Listed(d), (std::vector<std::string>{"Sub/", "alpha.fxb", "b.one", "c.one"}));
    EXPECT_EQ(m_pRecorder->asked, (std::vector<std::string>{"0 $/Sub/", "0 $/alpha.fxb", "0 $/b.one", "0 $/bad.fxb",
                                                            "0 $/c.one"}));
    // Into the second folder: its items are asked about too.
    m_pRecorder->asked.clear();
    ClickAt(d, RowOf(d, "Sub"), 2);
    EXPECT_EQ(d->GetBrowser().GetFolder(), m_sDir + "/Sub");
    EXPECT_EQ(Listed(d), (std::vector<std::string>{"more.fxb"}));
    EXPECT_EQ(m_pRecorder->asked, (std::vector<std::string>{"0 $/Sub/more.fxb", "0 $/Sub/worse.one"}));
    // The file-type menu: the pick is reported at once and the folder is
    // asked about again with the new entry.
    m_pRecorder->asked.clear();
    g_script.picks = {1};
    ClickAt(d, d->GetWindow()->GetLayout().type);
    ASSERT_EQ(g_script.menus.size(), 1u);
    EXPECT_EQ(g_script.menus[0], (std::vector<std::string>{"One (*.one)", "Banks (*.fxb)"}));
    EXPECT_EQ(m_pRecorder->log, (std::vector<std::string>{"type 0", "type 1"}));
    EXPECT_EQ(m_pRecorder->asked, (std::vector<std::string>{"1 $/Sub/more.fxb", "1 $/Sub/worse.one"}));
    // Backspace goes back up, where the folder left is selected; only banks now.
    Key(d, 8);
    EXPECT_EQ(Listed(d), (std::vector<std::string>{"Sub/", "alpha.fxb"}));
    EXPECT_EQ(d->GetBrowser().GetSelected(), 0);
    // A folder that cannot be read says so, in place of the list.
    d->GoToFolder(m_sDir + "/gone");
    Steps(1);
    EXPECT_FALSE(d->GetBrowser().IsReadable());
    EXPECT_TRUE(Listed(d).empty());
    d->Cancel();
    Steps(1);
}

TEST_F(FileDialogTest, KeysWheelAndThePathMenuMoveThroughFolders) {
    for (int i = 0; i < 30; ++i) n6test::WriteFile(m_sDir + "/Sub/f" + std::to_string(10 + i) + ".fxb", "good");
    CWynFileDialog* d = Run(false);
    // Typing jumps; Return on a folder opens it.
    Type(d, "s");
    EXPECT_EQ(d->GetBrowser().GetSelected(), 0);
    Key(d, 13);
    EXPECT_EQ(d->GetBrowser().GetFolder(), m_sDir + "/Sub");
    EXPECT_EQ(d->GetBrowser().GetNumItems(), 31);
    // The wheel scrolls the list, three lines a notch, within its ends.
    const Layout& l = d->GetWindow()->GetLayout();
    Host(d)->InjectWheel(l.list.left + 20, l.list.top + 20, 1, -2);
    Steps(1);
    EXPECT_EQ(d->GetWindow()->ItemAtRow(0), 6);
    Host(d)->InjectWheel(l.list.left + 20, l.list.top + 20, 1, -20);
    Steps(1);
    EXPECT_EQ(d->GetWindow()->ItemAtRow(0), 31 - CWynFileDialogWindow::kListRows);
    // The selection is brought into view: by the arrows, by typing.
    Key(d, 30);
    EXPECT_EQ(d->GetBrowser().GetSelected(), 0);
    EXPECT_EQ(d->GetWindow()->ItemAtRow(0), 0);
    Type(d, "f3");
    EXPECT_EQ(d->GetBrowser().GetSelected(), 20);
    EXPECT_EQ(d->GetWindow()->ItemAtRow(0), 20 - CWynFileDialogWindow::kListRows + 1);
    // The path menu lists the folders up to the root; the second is the parent.
    g_script.picks = {1};
    ClickAt(d, l.path);
    ASSERT_EQ(g_script.menus.size(), 1u);
    EXPECT_EQ(g_script.menus[0].back(), "Home");
    EXPECT_EQ(d->GetBrowser().GetFolder(), m_sDir);
    ClickAt(d, l.home);
    EXPECT_EQ(d->GetBrowser().GetFolder(), CWynFileBrowser::HomeFolder());
    ClickAt(d, l.up);
    EXPECT_EQ(d->GetBrowser().GetFolder(), CWynFileBrowser::Plain(CWynFileBrowser::HomeFolder() + "/.."));
    d->Cancel();
    Steps(1);
}

TEST_F(FileDialogTest, KeysReadInOneGoActEachOnWhatTheOneBeforeLeft) {
    // Listed: Sub/ alpha.fxb b.one c.one; in Sub: more.fxb.
    struct Case {
        const char* what;
        std::vector<int> keys;  // all read in one step
        std::vector<std::string> log;
    } cases[] = {
        {"down twice then Return chooses the second item", {31, 31, 13}, {"type 0", "action 1", "item $/alpha.fxb", "terminate"}},
        {"keys after Return wait for the folder it opens", {31, 13, 31, 13},
         {"type 0", "action 1", "item $/Sub/more.fxb", "terminate"}},
        {"a key after Return on a file waits for the decision", {31, 31, 13, 31},
         {"type 0", "action 1", "item $/alpha.fxb", "terminate"}},
        {"up from nothing starts at the top too", {30, 31, 31, 13}, {"type 0", "action 1", "item $/b.one", "terminate"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_pRecorder->log.clear();
        CWynFileDialog* d = Run(false);
        for (int k : c.keys) {
            Host(d)->InjectKey(WynHostEventKind::kKeyDown, k, 0);
            Host(d)->InjectKey(WynHostEventKind::kKeyUp, k, 0);
        }
        for (int i = 0; i < 5 && Running(d); ++i) Steps(1);
        EXPECT_FALSE(Running(d));
        EXPECT_EQ(m_pRecorder->log, c.log);
        if (Running(d)) {
            d->Cancel();
            Steps(1);
        }
    }
}

TEST_F(FileDialogTest, SaveNamesComeFromTheFieldTheListAndTheOwner) {
    // The offered name belongs to the bank entry: shown without a report.
    m_pRecorder->renameOnType = true;
    CWynFileDialog* d = Run(true, true, "Mine.fxb");
    EXPECT_EQ(d->GetFileTypeIndex(), 1);
    EXPECT_EQ(d->GetNameText(), "Mine.fxb");
    EXPECT_TRUE(m_pRecorder->log.empty());
    EXPECT_TRUE(d->GetWindow()->IsNameFieldEditing());
    // The owner renames on a pick; a click on a file takes its name.
    g_script.picks = {0};
    ClickAt(d, d->GetWindow()->GetLayout().type);
    EXPECT_EQ(d->GetNameText(), "Untitled.one");
    ClickAt(d, RowOf(d, "b.one"));
    EXPECT_EQ(d->GetNameText(), "b.one");
    EXPECT_TRUE(d->GetWindow()->IsListFocused());
    // Tab back to the field: what is typed replaces the whole name.
    Key(d, 9);
    Type(d, "Sub");
    ClickAt(d, d->GetWindow()->GetLayout().ok);
    // A folder's name opens the folder and the offered name comes back,
    // all of it selected in the field that still has the keyboard.
    EXPECT_EQ(d->GetBrowser().GetFolder(), m_sDir + "/Sub");
    EXPECT_EQ(d->GetNameText(), "Mine.fxb");
    Type(d, "x/y\r");
    EXPECT_TRUE(Running(d));
    EXPECT_EQ(d->GetNotice(), "A name cannot be \".\" or \"..\" nor hold \"/\".");
    Type(d, "\b\b\bLast.one\r");
    Steps(1);
    EXPECT_FALSE(Running(d));
    EXPECT_EQ(m_pRecorder->log, (std::vector<std::string>{"type 0", "action 1", "item $/Sub", "name Last.one", "terminate"}));
    // The next dialog starts where this one ended.
    m_pRecorder->log.clear();
    auto* next = new CWynOpenFileDialog();
    next->Create(nullptr, m_pRecorder.get(), nullptr);
    ASSERT_TRUE(next->GetOneFile());
    Steps(1);
    EXPECT_EQ(next->GetBrowser().GetFolder(), m_sDir + "/Sub");
    next->Cancel();
    Steps(1);
}

TEST_F(FileDialogTest, ASaveUnderANameWithoutExtensionTakesTheEntrys) {
    struct Case {
        bool types;
        const char* offered;  // its entry is the one shown
        const char* typed;
        std::vector<std::string> log;
        size_t alerts;                  // the question before replacing
        const char* defaultExtension;  // the owner's, for a name no entry gives one
    } cases[] = {
        {true, "Mine.fxb", "Test Bank 1", {"action 1", "item $", "name Test Bank 1.fxb", "terminate"}, 0, nullptr},
        {true, "Mine.one", "Test Bank 1", {"action 1", "item $", "name Test Bank 1.one", "terminate"}, 0, nullptr},
        {true, "Mine.fxb", "Kept.fxb", {"action 1", "item $", "name Kept.fxb", "terminate"}, 0, nullptr},
        {true, "Mine.fxb", "Other.one", {"action 1", "item $", "name Other.one", "terminate"}, 0, nullptr},
        {true, "Mine.fxb", ".fxb", {"action 1", "item $", "name .fxb.fxb", "terminate"}, 0, nullptr},
        // The name with its extension is the one that may be replaced.
        {true, "Mine.fxb", "alpha", {"action 1", "item $", "name alpha.fxb", "terminate"}, 1, nullptr},
        {false, "Mine.fxb", "Test Bank 1", {"action 1", "item $", "name Test Bank 1", "terminate"}, 0, nullptr},
        // The entry shown gives its own; without entries the owner's is added,
        // and the question asked, for the name with it.
        {true, "Mine.fxb", "Test Bank 1", {"action 1", "item $", "name Test Bank 1.fxb", "terminate"}, 0, ".one"},
        {false, "Mine.one", "Test Bank 1", {"action 1", "item $", "name Test Bank 1.one", "terminate"}, 0, ".one"},
        {false, "Mine.one", "b", {"action 1", "item $", "name b.one", "terminate"}, 1, ".one"},
        {false, "Mine.one", "KEPT.ONE", {"action 1", "item $", "name KEPT.ONE", "terminate"}, 0, ".one"},
        // A dot that ends in no extension of the dialog's kinds is part of
        // the name.
        {false, "Mine.one", "Kept.fxb", {"action 1", "item $", "name Kept.fxb.one", "terminate"}, 0, ".one"},
        {false, "Mine.one", "Piano v1.2", {"action 1", "item $", "name Piano v1.2.one", "terminate"}, 0, ".one"},
        {true, "Mine.fxb", "Mr. Brown", {"action 1", "item $", "name Mr. Brown.fxb", "terminate"}, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.offered) + " " + c.typed);
        m_pRecorder->log.clear();
        g_script.alerts.clear();
        CWynFileDialog* d = Run(true, c.types, c.offered);
        if (c.defaultExtension) d->SetDefaultExtension(c.defaultExtension);
        Type(d, std::string(c.typed) + "\r");
        Steps(2);
        EXPECT_FALSE(Running(d));
        EXPECT_EQ(m_pRecorder->log, c.log);
        EXPECT_EQ(g_script.alerts.size(), c.alerts);
    }
}

// "No" to replacing a file: the alert had the keyboard a while; the name
// typed stays in the field, which takes the keys again.
TEST_F(FileDialogTest, AReplaceDeclinedKeepsTheTypedNameInTheFieldThatGetsTheKeys) {
    g_script.alertsTakeKeyboard = true;
    m_pRecorder->renameOnType = true;
    CWynFileDialog* d = Run(true, true, "Mine.one");
    g_script.answers = {2};
    Type(d, "b\r");
    Steps(2);
    ASSERT_TRUE(Running(d));
    ASSERT_EQ(g_script.alerts.size(), 1u);
    EXPECT_EQ(g_script.alerts[0].explanation, "A file named \"b.one\" already exists. Replacing it overwrites its contents.");
    EXPECT_EQ(d->GetNameText(), "b");
    EXPECT_TRUE(d->GetWindow()->IsNameFieldEditing());
    EXPECT_FALSE(d->GetWindow()->IsListFocused());
    // The name is all selected: Right goes to its end, and what is typed
    // adds to it.
    Key(d, 29);
    Type(d, "2\r");
    Steps(2);
    EXPECT_FALSE(Running(d));
    EXPECT_EQ(m_pRecorder->log, (std::vector<std::string>{"action 1", "item $", "name b2.one", "terminate"}));
    // Declined again, then the other entry picked: the owner's name for it
    // is replaced by what is typed.
    m_pRecorder->log.clear();
    d = Run(true, true, "Mine.one");
    g_script.answers = {2};
    Type(d, "c\r");
    Steps(2);
    ASSERT_TRUE(Running(d));
    g_script.picks = {1};
    ClickAt(d, d->GetWindow()->GetLayout().type);
    EXPECT_EQ(d->GetNameText(), "Untitled.fxb");
    Type(d, "Mine\r");
    Steps(2);
    EXPECT_FALSE(Running(d));
    EXPECT_EQ(m_pRecorder->log, (std::vector<std::string>{"type 1", "action 1", "item $", "name Mine.fxb", "terminate"}));
    // The keyboard gone for good: the field shows the name typed, as one
    // offering that name does, not the name offered before.
    m_pRecorder->renameOnType = false;
    auto fieldWithoutKeyboard = [&](const char* offered, const std::string& typed) {
        m_pRecorder->log.clear();
        CWynFileDialog* f = Run(true, true, offered);
        Type(f, typed);
        WynHostEvent out{};
        out.kind = WynHostEventKind::kFocusOut;
        Host(f)->Inject(out);
        Steps(1);
        EXPECT_FALSE(f->GetWindow()->IsNameFieldEditing());
        std::vector<uint32_t> pixels;
        const tagWynRect& r = f->GetWindow()->GetLayout().name;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) pixels.push_back(Host(f)->GetImage().GetPixel(x, y));
        f->Cancel();
        Steps(1);
        return pixels;
    };
    const auto typed = fieldWithoutKeyboard("Mine.one", "b"), offered = fieldWithoutKeyboard("b", "");
    EXPECT_TRUE(typed == offered);
    EXPECT_FALSE(typed == fieldWithoutKeyboard("Mine.one", ""));
}

// A name is as long as the folder takes, counted with the extension the
// entry adds; a longer one is refused with a notice, and the dialog stays.
// The notice's limit is for what is typed: less the extension the dialog
// adds, whole when the name ends in one of its own.
TEST_F(FileDialogTest, NamesAsLongAsTheFolderTakesAreConfirmedAndLongerOnesAreRefused) {
    const long max = ::pathconf(m_sDir.c_str(), _PC_NAME_MAX);
    ASSERT_GT(max, 16);
    const auto tooLong = [](long limit) {
        return "The name is too long: at most " + std::to_string(limit) + " bytes here.";
    };
    struct Case {
        const char* offered;  // its entry is the one shown
        long typed;           // bytes typed before the extension
        const char* extension;  // typed too ("" none)
        std::string saved;      // its extension ("" refused)
        long limit;             // the notice's, when refused
    } cases[] = {
        {"Mine.one", max - 4, "", ".one", 0},
        {"Mine.one", max - 3, "", "", max - 4},
        {"Mine.fxb", max - 4, "", ".fxb", 0},
        {"Mine.fxb", max - 3, "", "", max - 4},
        {"Mine.fxb", max + 9, "", "", max - 4},
        {"Mine.one", max - 4, ".fxb", ".fxb", 0},
        {"Mine.one", max - 3, ".fxb", "", max},
        {"Mine.one", max - 20, "", ".one", 0},
    };
    for (const Case& c : cases) {
        const std::string typed = std::string(c.typed, 'n') + c.extension;
        SCOPED_TRACE(std::string(c.offered) + " " + std::to_string(typed.size()));
        m_pRecorder->log.clear();
        CWynFileDialog* d = Run(true, true, c.offered);
        d->SetNameText(typed);
        d->Confirm();
        Steps(2);
        if (c.saved.empty()) {
            ASSERT_TRUE(Running(d));
            EXPECT_EQ(d->GetNotice(), tooLong(c.limit));
            EXPECT_TRUE(m_pRecorder->log.empty());
            d->Cancel();
            Steps(1);
        } else {
            EXPECT_FALSE(Running(d));
            const std::string name = std::string(c.typed, 'n') + c.saved;
            EXPECT_EQ(m_pRecorder->log, (std::vector<std::string>{"action 1", "item $", "name " + name, "terminate"}));
        }
    }
    // The notice is shown whole.
    const tagWynRect notice = CWynFileDialogWindow::LayoutOf(true, true).notice;
    EXPECT_LE(WynUiTextWidth(tooLong(max).c_str()), notice.right - notice.left);
}

TEST_F(FileDialogTest, TheNameFieldShowsItsCaretAtEveryKeyAndCtrlASelectsTheWholeName) {
    CWynFileDialog* d = Run(true, true, "Mine.fxb");
    const tagWynRect& name = d->GetWindow()->GetLayout().name;
    // The caret's column after n characters, in the field's middle row.
    auto caretLit = [&](int n) {
        const uint32_t p = Host(d)->GetImage().GetPixel(name.left + 4 + n * kWynFileDialogFontWidth - 1, name.top + 10);
        return p == kWynUiAmber;
    };
    // Keys a few ticks apart, as hands type.
    const std::string typed = "Test Bank 1";
    for (size_t n = 1; n <= typed.size(); ++n) {
        Key(d, static_cast<unsigned char>(typed[n - 1]));
        EXPECT_TRUE(caretLit(static_cast<int>(n))) << "after " << typed.substr(0, n);
        Steps(6);
    }
    // Ctrl+A: what is typed next replaces the whole name.
    Host(d)->InjectKey(WynHostEventKind::kKeyDown, 1, -1, kWynModCommand);
    Host(d)->InjectKey(WynHostEventKind::kKeyUp, 1, -1, kWynModCommand);
    Steps(1);
    Type(d, "New");
    EXPECT_EQ(d->GetNameText(), "New");
    d->Cancel();
    Steps(1);
}

TEST_F(FileDialogTest, PickingTheEntryShownReportsItAgain) {
    // The owner names the file after every pick, the same entry's too.
    m_pRecorder->renameOnType = true;
    CWynFileDialog* d = Run(true, true, "Mine.fxb");
    Type(d, "Other");
    g_script.picks = {1};
    ClickAt(d, d->GetWindow()->GetLayout().type);
    EXPECT_EQ(m_pRecorder->log, (std::vector<std::string>{"type 1"}));
    EXPECT_EQ(d->GetNameText(), "Untitled.fxb");
    d->Cancel();
    Steps(1);
}

TEST_F(FileDialogTest, NamesOutsideUtf8LookApartAndAreSavedAsTheyAre) {
    const std::string odd = m_sDir + "/Sub/\xff\xfe.fxb", cut = m_sDir + "/Sub/\xe2\x82.fxb";
    n6test::WriteFile(odd, "good");
    n6test::WriteFile(cut, "good");
    fs::remove(m_sDir + "/Sub/more.fxb");
    CWynFileDialog* d = Run(true, true, "Sub/Mine.fxb");
    ASSERT_EQ(d->GetBrowser().GetFolder(), m_sDir + "/Sub");
    // Two rows, each with a stand-in per odd byte: they differ.
    const std::vector<std::string> rows = {"\xe2\x82.fxb", "\xff\xfe.fxb"};
    ASSERT_EQ(Listed(d), rows);
    auto ink = [&](int line) {
        const tagWynRect r = d->GetWindow()->RowRect(line);
        std::string pixels;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left + 26; x < r.left + 120; ++x) pixels += Host(d)->GetImage().GetPixel(x, y) == kWynFileDialogWell ? '.' : '#';
        return pixels;
    };
    const std::string first = ink(0), second = ink(1);
    EXPECT_NE(first, second);
    // A stand-in is wider than the text of the name alone.
    EXPECT_GT(std::count(first.begin(), first.end(), '#'), 60);
    // Picked, the name is offered printable and saved as it is.
    ClickAt(d, RowOf(d, rows[1]));
    EXPECT_EQ(d->GetNameText(), rows[1]);
    ClickAt(d, d->GetWindow()->GetLayout().ok);
    Steps(1);
    EXPECT_FALSE(Running(d));
    EXPECT_EQ(m_pRecorder->log, (std::vector<std::string>{"action 1", "item $/Sub", "name " + rows[1], "terminate"}));
    ASSERT_EQ(g_script.alerts.size(), 1u);
    EXPECT_EQ(g_script.alerts[0].explanation,
              "A file named \"\\xFF\\xFE.fxb\" already exists. Replacing it overwrites its contents.");
}

// File names are UTF-8: a listed name is offered whole when picked, the
// name field shows a character a cell, edits whole characters, takes typed
// letters beyond ASCII, and the file picked is saved over under its bytes.
TEST_F(FileDialogTest, NamesInUtf8ArePickedEditedTypedAndSavedWhole) {
    const std::string name = "\xC3\x9Cn\xC3\xAF" "c\xC3\xB8" "d\xC3\xA9_\xC3\x9F.one";  // 13 characters
    n6test::WriteFile(m_sDir + "/Sub/" + name, "good");
    CWynFileDialog* d = Run(true, true, "Sub/Mine.one");
    ASSERT_EQ(Listed(d), (std::vector<std::string>{"more.fxb", name}));
    const tagWynRect field = d->GetWindow()->GetLayout().name;
    auto caretAt = [&](int column) {
        Steps(1);
        return Host(d)->GetImage().GetPixel(field.left + 4 + column * kWynFileDialogFontWidth - 1, field.top + 10) ==
               kWynUiAmber;
    };
    ClickAt(d, RowOf(d, name));
    EXPECT_EQ(d->GetNameText(), name);
    // Back in the field: the end is after the 13th cell, not the 18th byte.
    Key(d, 9);
    Key(d, 31);
    EXPECT_TRUE(caretAt(13));
    // Home, over the first two characters, Backspace twice: both gone whole.
    Key(d, 30);
    Key(d, 29);
    Key(d, 29);
    EXPECT_TRUE(caretAt(2));
    Key(d, 8);
    Key(d, 8);
    EXPECT_EQ(d->GetNameText(), name.substr(3));
    // Shift+Right takes the next character whole; a typed letter replaces it.
    Host(d)->InjectKey(WynHostEventKind::kKeyDown, 29, -1, kWynModShift);
    Host(d)->InjectKey(WynHostEventKind::kKeyUp, 29, -1, kWynModShift);
    Steps(1);
    Host(d)->InjectText("\xC3\x89");
    Steps(1);
    EXPECT_EQ(d->GetNameText(), "\xC3\x89" + name.substr(5));
    // Typed over the whole name: a new name beyond ASCII, its entry's
    // extension added.
    Host(d)->InjectKey(WynHostEventKind::kKeyDown, 1, -1, kWynModCommand);
    Host(d)->InjectKey(WynHostEventKind::kKeyUp, 1, -1, kWynModCommand);
    Host(d)->InjectText("\xC3\x89");
    Type(d, "tude\r");
    Steps(2);
    EXPECT_FALSE(Running(d));
    EXPECT_EQ(m_pRecorder->log, (std::vector<std::string>{"action 1", "item $/Sub", "name \xC3\x89tude.one", "terminate"}));
    // The listed file picked and saved over: the question names it whole,
    // and the reply is its bytes.
    m_pRecorder->log.clear();
    d = Run(true, true, "Sub/Mine.one");
    ClickAt(d, RowOf(d, name));
    ClickAt(d, d->GetWindow()->GetLayout().ok);
    Steps(1);
    EXPECT_FALSE(Running(d));
    EXPECT_EQ(m_pRecorder->log, (std::vector<std::string>{"action 1", "item $/Sub", "name " + name, "terminate"}));
    ASSERT_EQ(g_script.alerts.size(), 1u);
    EXPECT_EQ(g_script.alerts[0].explanation, "A file named \"" + name + "\" already exists. Replacing it overwrites its contents.");
}

// A letter beyond ASCII typed over the list jumps to the first name that
// begins with it, as ASCII letters do.
TEST_F(FileDialogTest, ALetterBeyondAsciiTypedOverTheListJumpsToAName) {
    for (const char* name : {"\xC3\x89tude.one", "\xC3\x89t\xC3\xA9.one", "\xC3\x96l.one"})
        n6test::WriteFile(m_sDir + "/" + name, "good");
    CWynFileDialog* d = Run(false);
    Key(d, 31);  // the list has the keyboard
    Host(d)->InjectText("\xC3\x96");
    Steps(1);
    ASSERT_GE(d->GetBrowser().GetSelected(), 0);
    EXPECT_EQ(d->GetBrowser().GetItems()[d->GetBrowser().GetSelected()].name, "\xC3\x96l.one");
    d->Cancel();
    Steps(1);
}

TEST_F(FileDialogTest, ModalToItsOwnerWhichTicksOnAndCancelsItWhenItCloses) {
    CWynWindow owner;
    ASSERT_TRUE(owner.CreateWindow(Parent(), 600, 400));
    std::vector<std::string> seen;
    toolkittest::LogLayer layer("owner", &seen);
    ASSERT_TRUE(layer.Make(&owner, 0, 0, 600, 400, 0xFF202020));
    CWynMouse::Initialize(false);
    auto* ownerHost = static_cast<CWynHeadlessWindow*>(owner.GetHostWindow());
    CWynFileDialog* d = Run(false, true, "", &owner);
    EXPECT_EQ(owner.GetModalWindow(), d->GetWindow());
    EXPECT_TRUE(Host(d)->IsShown());
    // Centred over the owner's window.
    int ox = 0, oy = 0, dx = 0, dy = 0;
    ownerHost->GetScreenOrigin(&ox, &oy);
    Host(d)->GetScreenOrigin(&dx, &dy);
    EXPECT_EQ(dx, ox + (600 - CWynFileDialogWindow::kWidth) / 2);
    // The owner's input waits; a press raises the dialog; its ticks step it.
    Host(d)->ShowWindow(false);
    ownerHost->InjectPress(10, 10);
    ownerHost->InjectRelease(10, 10);
    owner.MacPumpEvents();
    EXPECT_TRUE(seen.empty());
    EXPECT_TRUE(Host(d)->IsShown());
    const int ticks = owner.GetTickCount();
    Key(d, 31);
    Host(d)->InjectKey(WynHostEventKind::kKeyDown, 13, 0);
    owner.Tick();
    EXPECT_EQ(owner.GetTickCount(), ticks + 1);
    EXPECT_TRUE(Running(d));  // Return on the folder opened it
    EXPECT_EQ(d->GetBrowser().GetFolder(), m_sDir + "/Sub");
    // Once it has ended, input reaches the window again.
    Key(d, 27);
    EXPECT_FALSE(Running(d));
    EXPECT_EQ(owner.GetModalWindow(), nullptr);
    ownerHost->InjectPress(10, 10);
    ownerHost->InjectRelease(10, 10);
    owner.MacPumpEvents();
    EXPECT_EQ(seen, (std::vector<std::string>{"owner down 10,10", "owner up 10,10"}));
    // Closing the owner ends a dialog still up as cancelled, while the
    // listener lives.
    m_pRecorder->log.clear();
    d = Run(false, true, "", &owner);
    m_pRecorder->log.clear();
    owner.DestroyWindow();
    EXPECT_FALSE(Running(d));
    EXPECT_EQ(m_pRecorder->log, (std::vector<std::string>{"action 0", "terminate"}));
    CWynMouse::Uninitialize();
}

TEST_F(FileDialogTest, AListenerThatGoesAwayTakesItsRunningDialogsWithIt) {
    auto gone = std::make_unique<Recorder>(m_sDir);
    Recorder stays(m_sDir);
    auto* a = new CWynOpenFileDialog();
    auto* b = new CWynOpenFileDialog();
    a->Create(nullptr, gone.get(), nullptr);
    b->Create(nullptr, &stays, nullptr);
    ASSERT_TRUE(a->GetOneFile());
    ASSERT_TRUE(b->GetOneFile());
    Steps(1);
    CWynFileDialog::AbandonAllOf(gone.get());
    gone.reset();
    b->Cancel();
    Steps(2);
    EXPECT_EQ(stays.log, (std::vector<std::string>{"action 0", "terminate"}));
    EXPECT_TRUE(CWynFileDialog::GetRunning().empty());
}

TEST_F(FileDialogTest, TheOpenAndSaveDialogsLookAsTheirPictures) {
    // A folder of the home folder, so that the path shown is the same on
    // every machine.
    const std::string banks = CWynFileBrowser::HomeFolder() + "/Banks";
    fs::remove_all(banks);
    fs::create_directories(banks + "/Factory");
    fs::create_directories(banks + "/Live Sets");
    for (const char* name : {"Strings and Pads.fxb", "Drums.fxb", "Basses.fxb", "Keys.n6vxall", "Leads.n6vxall",
                             "damaged.fxb"})
        n6test::WriteFile(banks + "/" + name, std::string(name) == "damaged.fxb" ? "bad" : "good");
    // A folder that cannot be read says so where the list would be.
    struct Case {
        bool save;
        const char* folder;
        const char* picture;
    } cases[] = {{false, "Banks", "tests/toolkit/reference/file-dialog-open.png"},
                 {true, "Banks", "tests/toolkit/reference/file-dialog-save.png"},
                 {false, "Gone", "tests/toolkit/reference/file-dialog-unreadable.png"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        auto* d = c.save ? static_cast<CWynFileDialog*>(new CWynSaveFileDialog())
                         : static_cast<CWynFileDialog*>(new CWynOpenFileDialog());
        d->Create(nullptr, m_pRecorder.get(), nullptr);
        const char* title = c.save ? "Save a N6 Vx all data." : "Load a N6 Vx all data.";
        d->SetTitle(title);
        d->SetMessage(title);
        d->AddFileType("N6 Vx All Data (*.n6vxall)");
        d->AddFileType("N6 Vx All Data (*.fxb)");
        d->SetFileTypeIndex(1);
        d->SetFilePath((banks + "/" + (c.save ? "Untitled Bank.fxb" : "")).c_str());
        ASSERT_TRUE(c.save ? static_cast<CWynSaveFileDialog*>(d)->GetOneFile()
                           : static_cast<CWynOpenFileDialog*>(d)->GetOneFile());
        Steps(2);
        EXPECT_EQ(Host(d)->GetTitle(), title);
        if (std::string(c.folder) != "Banks") d->GoToFolder(CWynFileBrowser::HomeFolder() + "/" + c.folder);
        Steps(1);
        if (!c.save && d->GetBrowser().IsReadable()) ClickAt(d, RowOf(d, "Drums.fxb"));
        Steps(1);
        std::string why;
        EXPECT_TRUE(n6test::MatchesReference(Host(d)->GetImage(), c.picture, &why)) << why;
        d->Cancel();
        Steps(1);
    }
}

// Names beyond ASCII drawn: the list, the path and the name field show the
// Latin-1 letters in the editor's pixel font, accented capitals with their
// accents above, and any other character (a euro sign, a dash, letters of
// other scripts, a C1 control) as one hollow box each, never as its bytes.
TEST_F(FileDialogTest, NamesBeyondAsciiLookAsTheirPicture) {
    const std::string folder = CWynFileBrowser::HomeFolder() + "/Noten f\xC3\xBCr \xC3\x85sa";
    fs::remove_all(folder);
    fs::create_directories(folder + "/\xC3\x84ltere");
    for (const char* name : {"\xC3\x9Cn\xC3\xAF" "c\xC3\xB8" "d\xC3\xA9_\xC3\x9F.n6vxall", "\xC3\x89tude N\xC2\xBA 3.n6vxall",
                             "Ky\xC5\x8Dto \xE4\xBA\xAC\xE9\x83\xBD \xE2\x80\x93 5 \xE2\x82\xAC.n6vxall", "\xC3\x98resund \xC3\x85lborg.n6vxall",
                             "na\xC3\xAFve fa\xC3\xA7" "ade \xC2\xBD.n6vxall",
                             "\xC3\x80\xC3\x81\xC3\x82\xC3\x83\xC3\x84\xC3\x85\xC3\x86\xC3\x87\xC3\x88\xC3\x89\xC3\x8A\xC3\x8B\xC3\x8C\xC3\x8D\xC3\x8E\xC3\x8F.n6vxall",
                             "\xC3\xA0\xC3\xA1\xC3\xA2\xC3\xA3\xC3\xA4\xC3\xA5\xC3\xA6\xC3\xA7\xC3\xA8\xC3\xA9\xC3\xAA\xC3\xAB\xC3\xAC\xC3\xAD\xC3\xAE\xC3\xAF.n6vxall",
                             "\xC3\x90\xC3\x91\xC3\x92\xC3\x93\xC3\x94\xC3\x95\xC3\x96\xC3\x97\xC3\x98\xC3\x99\xC3\x9A\xC3\x9B\xC3\x9C\xC3\x9D\xC3\x9E\xC3\x9F.n6vxall",
                             "\xC3\xB0\xC3\xB1\xC3\xB2\xC3\xB3\xC3\xB4\xC3\xB5\xC3\xB6\xC3\xB7\xC3\xB8\xC3\xB9\xC3\xBA\xC3\xBB\xC3\xBC\xC3\xBD\xC3\xBE\xC3\xBF.n6vxall",
                             "\xC2\xA1\xC2\xA2\xC2\xA3\xC2\xA4\xC2\xA5\xC2\xA6\xC2\xA7\xC2\xA8\xC2\xA9\xC2\xAA\xC2\xAB\xC2\xAC\xC2\xAE\xC2\xAF\xC2\x85.n6vxall",
                             "\xC2\xB0\xC2\xB1\xC2\xB2\xC2\xB3\xC2\xB4\xC2\xB5\xC2\xB6\xC2\xB7\xC2\xB8\xC2\xB9\xC2\xBA\xC2\xBB\xC2\xBC\xC2\xBE\xC2\xBF.n6vxall"})
        n6test::WriteFile(folder + "/" + name, "good");
    auto* d = new CWynSaveFileDialog();
    d->Create(nullptr, m_pRecorder.get(), nullptr);
    d->SetTitle("Save a N6 Vx all data.");
    d->SetMessage("Save a N6 Vx all data.");
    d->AddFileType("N6 Vx All Data (*.n6vxall)");
    d->AddFileType("N6 Vx All Data (*.fxb)");
    d->SetFileTypeIndex(0);
    d->SetFilePath((folder + "/Untitled All.n6vxall").c_str());
    ASSERT_TRUE(d->GetOneFile());
    Steps(2);
    ClickAt(d, RowOf(d, "\xC3\x9Cn\xC3\xAF" "c\xC3\xB8" "d\xC3\xA9_\xC3\x9F.n6vxall"));
    Steps(1);
    std::string why;
    EXPECT_TRUE(n6test::MatchesReference(Host(d)->GetImage(), "tests/toolkit/reference/file-dialog-latin1.png", &why)) << why;
    d->Cancel();
    Steps(1);
}

}  // namespace
