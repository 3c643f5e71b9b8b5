// File dialogs: the order of notifications, the reported file-type entry,
// the listing filter and overwrite confirmation through a scripted chooser,
// the desktop choosers' argument lists, and a real chooser program (a
// stand-in named zenity on a private PATH) run without a shell.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/TestEnv.h"
#include "toolkit/CWynFileChooserProcess.h"
#include "toolkit/CWynFileDialogListener.h"
#include "toolkit/CWynOpenFileDialog.h"
#include "toolkit/CWynSaveFileDialog.h"
#include "toolkit/WynMessageBox.h"

namespace {

struct Script {
    CWynFileChooser::Poll result = CWynFileChooser::kCancelled;
    std::string path;
    int pollsBefore = 1;
    tagWynFileRequest request;
    bool started = false;
} g_script;

class ScriptChooser : public CWynFileChooser {
public:
    bool Start(const tagWynFileRequest& r) override {
        g_script.request = r;
        g_script.started = true;
        return true;
    }
    Poll PollResult(std::string* path) override {
        if (m_iPolls++ < g_script.pollsBefore) return kRunning;
        *path = g_script.path;
        return g_script.result;
    }
    void Cancel() override {}

private:
    int m_iPolls = 0;
};

CWynFileChooser* MakeScript() { return new ScriptChooser(); }
CWynFileChooser* MakeNone() { return nullptr; }

std::vector<std::string> g_alerts;
long g_alertAnswer = 1;
long Alerts(const tagWynAlert& a, CWynWindow*) {
    g_alerts.push_back(a.message);
    return g_alertAnswer;
}

class Recorder : public CWynFileDialogListener {
public:
    void OnWynFileDialogAction(CWynFileDialog* d, int accepted, void*) override {
        log.push_back("action " + std::to_string(accepted));
        std::string p;
        if (d->GetItemPath(0, &p) == 0) log.push_back("item " + p);
        if (!d->GetSaveFileName().empty()) log.push_back("name " + d->GetSaveFileName());
    }
    void OnWynFileDialogTerminate(CWynFileDialog* d, void* data) override {
        log.push_back("terminate");
        CWynFileDialogListener::OnWynFileDialogTerminate(d, data);
    }
    void OnWynFileDialogFileTypeChanged(CWynFileDialog*, int index, void*) override {
        log.push_back("type " + std::to_string(index));
    }
    bool OnWynFileDialogBrowseFilter(CWynFileDialog*, const char* path, bool, void*) override {
        return refuse.empty() || refuse != path;
    }
    std::vector<std::string> log;
    std::string refuse;
};

class FileDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_previous = CWynFileChooser::SetFactory(MakeScript);
        m_previousAlerts = WynSetMessageBoxProvider(Alerts);
        g_script = Script();
        g_alerts.clear();
        g_alertAnswer = 1;
    }
    void TearDown() override {
        CWynFileChooser::SetFactory(m_previous);
        WynSetMessageBoxProvider(m_previousAlerts);
    }
    static void Ticks(int n) {
        for (int i = 0; i < n; ++i) CWynFileDialog::MacIdleAll();
    }
    CWynFileChooser::Factory m_previous = nullptr;
    WynMessageBoxProvider m_previousAlerts = nullptr;
};

TEST_F(FileDialogTest, CancelReportsZeroThenTerminate) {
    Recorder r;
    auto* d = new CWynOpenFileDialog();
    ASSERT_TRUE(d->Create(nullptr, &r, nullptr));
    std::string p;
    EXPECT_EQ(d->GetItemPath(0, &p), CWynFileDialog::kErrParam);
    d->SetTitle("Load a N6 Vx 1 prog.");
    d->AddFileType("N6 Vx 1 Prog Data (*.n6vxprog)");
    ASSERT_TRUE(d->GetOneFile());
    EXPECT_TRUE(r.log.empty());  // nothing before the idle tick
    Ticks(3);
    EXPECT_EQ(r.log, (std::vector<std::string>{"type 0", "action 0", "terminate"}));
    EXPECT_EQ(g_script.request.title, "Load a N6 Vx 1 prog.");
}

TEST_F(FileDialogTest, TheChosenFilesEntryIsReportedBeforeTheAction) {
    Recorder r;
    auto* d = new CWynOpenFileDialog();
    d->Create(nullptr, &r, nullptr);
    d->AddFileType("N6 Vx All Data (*.n6vxall)");
    d->AddFileType("N6 Vx All Data (*.fxb)");
    EXPECT_EQ(d->GetFileTypeIndex(), -1);
    g_script.result = CWynFileChooser::kChosen;
    g_script.path = "/tmp/Bank.FXB";
    ASSERT_TRUE(d->GetOneFile());
    EXPECT_EQ(g_script.request.typeIndex, -1);
    int index = -2;
    struct Keep : Recorder {
        int* out;
        void OnWynFileDialogAction(CWynFileDialog* dlg, int a, void* u) override {
            *out = dlg->GetFileTypeIndex();
            Recorder::OnWynFileDialogAction(dlg, a, u);
        }
    };
    Keep k;
    k.out = &index;
    d->SetListener(&k);
    Ticks(3);
    EXPECT_EQ(k.log, (std::vector<std::string>{"type 0", "type 1", "action 1", "item /tmp/Bank.FXB", "terminate"}));
    EXPECT_EQ(index, 1);
}

TEST_F(FileDialogTest, AFileTheFilterRefusesIsNotTakenAndTheUserIsTold) {
    Recorder r;
    r.refuse = "/tmp/not-a-prog.n6vxprog";
    auto* d = new CWynOpenFileDialog();
    d->Create(nullptr, &r, nullptr);
    g_script.result = CWynFileChooser::kChosen;
    g_script.path = r.refuse;
    d->GetOneFile();
    Ticks(3);
    EXPECT_EQ(r.log, (std::vector<std::string>{"action 0", "terminate"}));
    EXPECT_EQ(g_alerts.size(), 1u);
}

TEST_F(FileDialogTest, AnOwnerThatChecksFilesItselfTakesTheConfirmedFile) {
    struct Owner : Recorder {
        bool OnWynFileDialogConfirmFilter(CWynFileDialog*, const char*, void*) override { return true; }
    } r;
    r.refuse = "/tmp/not-a-prog.n6vxprog";
    auto* d = new CWynOpenFileDialog();
    d->Create(nullptr, &r, nullptr);
    g_script.result = CWynFileChooser::kChosen;
    g_script.path = r.refuse;
    d->GetOneFile();
    Ticks(3);
    EXPECT_EQ(r.log, (std::vector<std::string>{"action 1", "item /tmp/not-a-prog.n6vxprog", "terminate"}));
    EXPECT_TRUE(g_alerts.empty());
}

TEST_F(FileDialogTest, AListenerThatGoesAwayTakesItsRunningDialogsWithIt) {
    auto gone = std::make_unique<Recorder>();
    Recorder stays;
    auto* a = new CWynOpenFileDialog();
    auto* b = new CWynOpenFileDialog();
    a->Create(nullptr, gone.get(), nullptr);
    b->Create(nullptr, &stays, nullptr);
    g_script.pollsBefore = 5;
    ASSERT_TRUE(a->GetOneFile());
    ASSERT_TRUE(b->GetOneFile());
    CWynFileDialog::AbandonAllOf(gone.get());
    gone.reset();
    Ticks(8);
    EXPECT_EQ(stays.log, (std::vector<std::string>{"action 0", "terminate"}));
}

TEST_F(FileDialogTest, SaveGivesTheFolderAndNameAndAsksBeforeReplacing) {
    const std::string dir = n6test::MakeTempDir("save");
    Recorder r;
    auto* d = new CWynSaveFileDialog();
    d->Create(nullptr, &r, nullptr);
    d->SetFilePath("Untitled Prog.n6vxprog");
    g_script.result = CWynFileChooser::kChosen;
    g_script.path = dir + "/Mine.n6vxprog";
    d->GetOneFile();
    EXPECT_TRUE(g_script.request.save);
    EXPECT_EQ(g_script.request.defaultName, "Untitled Prog.n6vxprog");
    Ticks(3);
    EXPECT_EQ(r.log, (std::vector<std::string>{"action 1", "item " + dir, "name Mine.n6vxprog", "terminate"}));
    EXPECT_TRUE(g_alerts.empty());
    // The same name again, now that it exists: "No" keeps the old file.
    n6test::WriteFile(g_script.path, "old");
    r.log.clear();
    g_alertAnswer = 2;
    d = new CWynSaveFileDialog();
    d->Create(nullptr, &r, nullptr);
    d->GetOneFile();
    EXPECT_EQ(g_script.request.startFolder, dir);  // starts where the last one ended
    Ticks(3);
    EXPECT_EQ(r.log, (std::vector<std::string>{"action 0", "terminate"}));
    EXPECT_EQ(g_alerts.size(), 1u);
}

TEST_F(FileDialogTest, WithoutAChooserTheUserIsToldAndGetOneFileFails) {
    CWynFileChooser::SetFactory(MakeNone);
    Recorder r;
    CWynOpenFileDialog d;
    d.Create(nullptr, &r, nullptr);
    EXPECT_FALSE(d.GetOneFile());
    ASSERT_EQ(g_alerts.size(), 1u);
    EXPECT_EQ(g_alerts[0], "No file chooser is available.");
    Ticks(2);
    EXPECT_TRUE(r.log.empty());
    d.Destroy();
}

// Makes the next dialog start in dir: dialogs start where the last one ended.
void StartNextDialogIn(const std::string& dir) {
    CWynFileDialogListener plain;
    auto* d = new CWynOpenFileDialog();
    d->Create(nullptr, &plain, nullptr);
    n6test::WriteFile(dir + "/.start", "x");
    g_script.result = CWynFileChooser::kChosen;
    g_script.path = dir + "/.start";
    d->GetOneFile();
    for (int i = 0; i < 3; ++i) CWynFileDialog::MacIdleAll();
}

TEST_F(FileDialogTest, TheStartFolderListsOnlyTheFilesTheListenerAcceptsForEachEntry) {
    const std::string dir = n6test::MakeTempDir("listing");
    for (const char* name : {"a.one", "b.one", "c.two", "d two.two", "e.txt"}) n6test::WriteFile(dir + "/" + name, name);
    std::filesystem::create_directory(dir + "/Folder.one");
    StartNextDialogIn(dir);
    // Accepts by content, as the model's check-mode loaders do: entry 0
    // takes files saying ".one", entry 1 ".two"; b.one is "damaged".
    struct Checker : CWynFileDialogListener {
        CWynFileDialog* seen = nullptr;
        std::vector<std::string> asked;
        bool OnWynFileDialogBrowseFilter(CWynFileDialog* d, const char* path, bool isFolder, void*) override {
            asked.push_back(std::to_string(d->GetFileTypeIndex()) + " " + path + (isFolder ? "/" : ""));
            const std::string text = n6test::ReadFile(path);
            const std::string want = d->GetFileTypeIndex() == 0 ? ".one" : ".two";
            return text.find(want) != std::string::npos && text[0] != 'b';
        }
    } checker;
    auto* d = new CWynOpenFileDialog();
    d->Create(nullptr, &checker, nullptr);
    d->AddFileType("One (*.one)");
    d->AddFileType("Two (*.two)");
    g_script = Script();
    ASSERT_TRUE(d->GetOneFile());
    EXPECT_EQ(d->GetFileTypeIndex(), -1);  // as it was: the listing does not choose an entry
    ASSERT_TRUE(g_script.request.filtered);
    EXPECT_EQ(g_script.request.startFolder, dir);
    EXPECT_EQ(g_script.request.shownNames,
              (std::vector<std::vector<std::string>>{{"a.one"}, {"c.two", "d two.two"}}));
    EXPECT_EQ(checker.asked.size(), 10u);  // five plain files, once per entry; no folders, no hidden files
    EXPECT_EQ(checker.asked.front(), "0 " + dir + "/a.one");
    EXPECT_EQ(checker.asked.back(), "1 " + dir + "/e.txt");
    // What the desktop's choosers are given: the accepted names as patterns,
    // blanks matched by '?', an entry without files matching nothing.
    tagWynFileRequest r = g_script.request;
    r.shownNames[0].clear();
    r.typeIndex = 1;
    const std::vector<std::string> zenity = CWynFileChooserProcess::ZenityArguments(r);
    EXPECT_EQ(std::vector<std::string>(zenity.end() - 3, zenity.end()),
              (std::vector<std::string>{"--file-filter=Two (*.two) | c.two d?two.two", "--file-filter=One (*.one) | /",
                                        "--file-filter=All files | *"}));
    EXPECT_EQ(CWynFileChooserProcess::KdialogArguments(r).back(), "/|One (*.one)\nc.two d?two.two|Two (*.two)");
    Ticks(3);
}

TEST_F(FileDialogTest, SaveDialogsAndDialogsWithoutAListenerAreNotFiltered) {
    const std::string dir = n6test::MakeTempDir("nofilter");
    n6test::WriteFile(dir + "/a.one", "x");
    StartNextDialogIn(dir);
    struct Refuser : CWynFileDialogListener {
        int asked = 0;
        bool OnWynFileDialogBrowseFilter(CWynFileDialog*, const char*, bool, void*) override { return ++asked, false; }
    } refuser;
    auto* save = new CWynSaveFileDialog();
    save->Create(nullptr, &refuser, nullptr);
    save->AddFileType("One (*.one)");
    g_script = Script();
    ASSERT_TRUE(save->GetOneFile());
    EXPECT_FALSE(g_script.request.filtered);
    EXPECT_EQ(refuser.asked, 0);
    Ticks(3);
    auto* open = new CWynOpenFileDialog();
    open->Create(nullptr, nullptr, nullptr);
    open->AddFileType("One (*.one)");
    g_script = Script();
    ASSERT_TRUE(open->GetOneFile());
    EXPECT_FALSE(g_script.request.filtered);
    open->Destroy();
    delete open;
}

TEST_F(FileDialogTest, ChooserArgumentLists) {
    tagWynFileRequest r;
    r.title = "Save a N6 Vx all data.";
    r.save = true;
    r.startFolder = "/home/u/Banks";
    r.defaultName = "Untitled All.n6vxall";
    r.typeNames = {"N6 Vx All Data (*.n6vxall)", "N6 Vx All Data (*.fxb)"};
    r.typeIndex = 1;
    EXPECT_EQ(CWynFileChooserProcess::ZenityArguments(r),
              (std::vector<std::string>{"zenity", "--file-selection", "--title=Save a N6 Vx all data.", "--save",
                                        "--filename=/home/u/Banks/Untitled All.n6vxall",
                                        "--file-filter=N6 Vx All Data (*.fxb) | *.fxb",
                                        "--file-filter=N6 Vx All Data (*.n6vxall) | *.n6vxall",
                                        "--file-filter=All files | *"}));
    EXPECT_EQ(CWynFileChooserProcess::KdialogArguments(r),
              (std::vector<std::string>{"kdialog", "--title", "Save a N6 Vx all data.", "--getsavefilename",
                                        "/home/u/Banks/Untitled All.n6vxall",
                                        "*.n6vxall|N6 Vx All Data (*.n6vxall)\n*.fxb|N6 Vx All Data (*.fxb)"}));
    EXPECT_EQ(CWynFileChooserProcess::PatternsOf("X (*.a;*.b)"), (std::vector<std::string>{"*.a", "*.b"}));
    EXPECT_TRUE(CWynFileChooserProcess::PatternsOf("no patterns").empty());
}

TEST_F(FileDialogTest, TheDesktopsChooserRunsAsAProgramWithoutAShell) {
    const std::string bin = n6test::MakeTempDir("bin");
    const std::string argsFile = bin + "/args";
    n6test::WriteFile(bin + "/zenity",
                      "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + argsFile +
                          "'\n/bin/ls /proc/$$/fd > '" + argsFile + ".fds'\necho /tmp/chosen.n6vxprog\n");
    chmod((bin + "/zenity").c_str(), 0755);
    const char* oldPath = std::getenv("PATH");
    const std::string saved = oldPath ? oldPath : "";
    setenv("PATH", bin.c_str(), 1);
    unsetenv("XDG_CURRENT_DESKTOP");
    CWynFileChooser::SetFactory(nullptr);
    Recorder r;
    auto* d = new CWynOpenFileDialog();
    d->Create(nullptr, &r, nullptr);
    const std::string marker = bin + "/pwned";
    d->SetTitle(("Load $(touch " + marker + ") `touch " + marker + "`").c_str());
    const int held = open("/dev/null", O_RDONLY);  // inherited by children unless closed
    ASSERT_EQ(dup2(held, 77), 77);
    close(held);
    ASSERT_TRUE(d->GetOneFile());
    setenv("PATH", saved.c_str(), 1);
    for (int i = 0; i < 500 && !r.log.size(); ++i) {
        Ticks(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    for (int i = 0; i < 500 && (r.log.empty() || r.log.back() != "terminate"); ++i) {
        Ticks(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(r.log, (std::vector<std::string>{"action 1", "item /tmp/chosen.n6vxprog", "terminate"}));
    const std::string args = n6test::ReadFile(argsFile);
    EXPECT_NE(args.find("--file-selection\n"), std::string::npos);
    EXPECT_NE(args.find("--title=Load $(touch " + marker + ")"), std::string::npos) << args;
    EXPECT_FALSE(std::filesystem::exists(marker));
    // A file the editor's process holds open is not the chooser's.
    const std::string fds = "\n" + n6test::ReadFile(argsFile + ".fds");
    EXPECT_NE(fds.find("\n2\n"), std::string::npos) << fds;  // the listing was made
    EXPECT_EQ(fds.find("\n77\n"), std::string::npos) << fds;
    close(77);
}

}  // namespace
