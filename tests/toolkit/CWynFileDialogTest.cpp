// File dialogs: the order of notifications, the reported file-type entry,
// the listing filter and overwrite confirmation through a scripted chooser,
// the desktop choosers' argument lists, and a real chooser program (a
// stand-in named zenity on a private PATH) run without a shell.
#include <chrono>
#include <cstdlib>
#include <filesystem>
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
