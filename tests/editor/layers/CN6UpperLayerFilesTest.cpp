// The upper strip's file dialogs over the real model and real files: loads
// and saves through the File menu, what the listing offers in each folder
// and entry, files damaged before or after they were listed, the reads of
// a load made with the model's lock let go, and failed saves.
#include <atomic>
#include <climits>
#include <csignal>
#include <filesystem>
#include <optional>

#include <dlfcn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "editor/layers/CN6UpperLayerFileTable.h"
#include "platform/CWynFile.h"
#include "platform/CWynGuard.h"
#include "platform/WynWriteRefusal.h"
#include "toolkit/CWynFileDialog.h"
#include "tests/editor/layers/UpperMenuTestSupport.h"
#include "tests/support/SharedFolderFiles.h"
#include "tests/support/SharedFolderLinks.h"

// The reads of one file, counted by an interposed read(): how many bytes
// they brought, and how many of them were made by a thread that held the
// model's lock.
namespace {
std::atomic<const CWynGuard*> g_readGuard{nullptr};
std::atomic<dev_t> g_readDevice{0};
std::atomic<ino_t> g_readInode{0};
std::atomic<long> g_readBytes{0};
std::atomic<int> g_readsInHold{0};
}  // namespace

extern "C" ssize_t read(int fd, void* buffer, size_t n) {
    static const auto real = reinterpret_cast<ssize_t (*)(int, void*, size_t)>(dlsym(RTLD_NEXT, "read"));
    const ssize_t got = real(fd, buffer, n);
    if (const CWynGuard* guard = g_readGuard.load()) {
        struct stat st {};
        if (fstat(fd, &st) == 0 && st.st_dev == g_readDevice.load() && st.st_ino == g_readInode.load()) {
            if (got > 0) g_readBytes += static_cast<long>(got);
            if (guard->IsHeldByCurrentThread()) ++g_readsInHold;
        }
    }
    return got;
}

namespace {

using namespace uppertest;

void WatchReadsOf(const std::string& path, const CWynGuard* guard) {
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    g_readDevice = st.st_dev;
    g_readInode = st.st_ino;
    g_readBytes = 0;
    g_readsInHold = 0;
    g_readGuard = guard;
}

struct WatchedReads {
    long bytes;
    int inHold;
};
WatchedReads StopWatchingReads() {
    g_readGuard = nullptr;
    return {g_readBytes.load(), g_readsInHold.load()};
}

using Bytes = std::vector<uint8_t>;

Bytes Image(CN6Host* model) {
    void* p = nullptr;
    const long n = model->GetAllData(&p);
    return Bytes(static_cast<uint8_t*>(p), static_cast<uint8_t*>(p) + n);
}

std::string ProgName(CN6Host* model, long track = 0) {
    char name[16] = {};
    model->GetTrackProgramName(track, name);
    return name;
}

std::vector<std::string> FilesIn(const std::string& dir) {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(dir)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

class UpperFilesTest : public UpperMenuTest {
protected:
    // Chooses path in the dialog the next menu pick opens ("" cancels).
    void Choose(const std::string& path) { S().files.answers.push_back(path); }
    // File menu: Load (parent 0) or Save (parent 1) item.
    void FileMenu(int parent, int item) {
        S().picks = {{parent, item}};
        m_layer->PopupFileMenu();
        Ticks(3);
    }
    const n6test::SeenFileDialog& Last() const { return S().files.seen.back(); }
};

TEST_F(UpperFilesTest, TheFileMenuLoadsAOneProgramFileThroughTheModel) {
    const std::string dir = n6test::MakeTempDir("prog");
    SetMode(2);
    m_model->LoadProgramFromGui(0, 9);
    const std::string wanted = ProgName(m_model.get());
    ASSERT_TRUE(m_model->SaveN6Prog((dir + "/Mine.n6vxprog").c_str()));
    m_model->LoadProgramFromGui(0, 2);
    ASSERT_NE(ProgName(m_model.get()), wanted);
    Choose(dir + "/Mine.n6vxprog");
    FileMenu(0, 3);
    ASSERT_EQ(S().files.seen.size(), 1u);
    EXPECT_FALSE(Last().save);
    EXPECT_EQ(Last().title, "Load a N6 Vx 1 prog.");
    EXPECT_EQ(Last().message, "Load a N6 Vx 1 prog.");
    EXPECT_EQ(Last().types, (std::vector<std::string>{"N6 Vx 1 Prog Data (*.n6vxprog)"}));
    EXPECT_TRUE(Last().answered);
    EXPECT_EQ(ProgName(m_model.get()), wanted);
    EXPECT_TRUE(S().alerts.empty());
    // The next save dialog offers the file's name, in its folder.
    FileMenu(1, 3);
    EXPECT_TRUE(Last().save);
    EXPECT_EQ(Last().name, "Mine.n6vxprog");
    EXPECT_EQ(Last().folder, dir);
    EXPECT_TRUE(CWynFileDialog::GetRunning().empty());
}

TEST_F(UpperFilesTest, DamagedFilesAreNotListedAndOneDamagedOnceListedIsRefused) {
    const std::string dir = n6test::MakeTempDir("damaged");
    ASSERT_TRUE(m_model->SaveChunk((dir + "/good.fxb").c_str(), false, false));
    std::string bank = n6test::ReadFile(dir + "/good.fxb");
    ASSERT_GT(bank.size(), 400u);
    std::string damaged = bank;
    for (size_t i = 200; i < 260; ++i) damaged[i] = static_cast<char>(damaged[i] ^ 0x5A);
    n6test::WriteFile(dir + "/damaged.fxb", damaged);
    ASSERT_TRUE(m_model->SaveN6Prog((dir + "/whole.n6vxprog").c_str()));
    const std::string prog = n6test::ReadFile(dir + "/whole.n6vxprog");
    n6test::WriteFile(dir + "/short.n6vxprog", prog.substr(0, prog.size() / 2));
    m_model->LoadProgramFromGui(0, 4);  // a state the damaged files must not touch
    const Bytes before = Image(m_model.get());
    struct Case {
        int item;
        const char* file;
        std::vector<std::string> listed;
    };
    const Case cases[] = {
        {0, "damaged.fxb", {"good.fxb"}},
        {3, "short.n6vxprog", {"whole.n6vxprog"}},
        {4, "whole.n6vxprog", {}},  // a program is no controller map
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Choose(dir + "/" + c.file);
        FileMenu(0, c.item);
        EXPECT_EQ(Last().listed, c.listed);
        EXPECT_FALSE(Last().answered);
        EXPECT_TRUE(S().alerts.empty());
        EXPECT_TRUE(Image(m_model.get()) == before);
    }
    // A bank good when listed and damaged before it is chosen: the load
    // checks it again, says so and changes nothing.
    S().files.beforeChoosing = [&] { n6test::WriteFile(dir + "/good.fxb", damaged); };
    Choose(dir + "/good.fxb");
    FileMenu(0, 0);
    S().files.beforeChoosing = nullptr;
    EXPECT_TRUE(Last().answered);
    ASSERT_EQ(S().alerts.size(), 1u);
    EXPECT_EQ(S().alerts[0].explanation, "Failed to load a bank file.");
    EXPECT_EQ(S().alerts[0].message, "N6 Vx");
    EXPECT_EQ(S().alerts[0].type, 0);
    EXPECT_EQ(S().alerts[0].icon, 0);
    EXPECT_TRUE(Image(m_model.get()) == before);
    // The good bank loads and is remembered as the bank file.
    n6test::WriteFile(dir + "/good.fxb", bank);
    S().alerts.clear();
    Choose(dir + "/good.fxb");
    FileMenu(0, 0);
    EXPECT_TRUE(S().alerts.empty());
    char name[256] = {};
    m_model->GetBankFileName(name, sizeof name);
    EXPECT_STREQ(name, "good.fxb");
}

TEST_F(UpperFilesTest, TheListingShowsOnlyLoadableFilesAndEachEntryHasItsOwn) {
    const std::string dir = n6test::MakeTempDir("listing");
    ASSERT_TRUE(m_model->SaveN6All((dir + "/good.n6vxall").c_str()));
    ASSERT_TRUE(m_model->SaveChunk((dir + "/good.fxb").c_str(), false, false));
    ASSERT_TRUE(m_model->SaveN6Prog((dir + "/prog.n6vxprog").c_str()));
    n6test::WriteFile(dir + "/bad.n6vxall", "not all data");
    n6test::WriteFile(dir + "/bad.fxb", n6test::ReadFile(dir + "/good.fxb").substr(0, 100));
    n6test::WriteFile(dir + "/renamed prog.dat", n6test::ReadFile(dir + "/prog.n6vxprog"));
    std::filesystem::create_directory(dir + "/Folder");
    // Entry 0 lists the own all-data files, entry 1 the banks.
    Choose(dir + "/good.n6vxall");
    FileMenu(0, 0);
    EXPECT_EQ(Last().types, (std::vector<std::string>{"N6 Vx All Data (*.n6vxall)", "N6 Vx All Data (*.fxb)"}));
    EXPECT_EQ(Last().listed, (std::vector<std::string>{"Folder/", "good.n6vxall"}));
    Choose(dir + "/good.fxb");
    FileMenu(0, 0);
    EXPECT_EQ(Last().folder, dir);  // where the last one ended
    EXPECT_EQ(Last().listed, (std::vector<std::string>{"Folder/", "good.fxb"}));
    Choose(dir + "/prog.n6vxprog");
    FileMenu(0, 3);
    EXPECT_EQ(Last().listed, (std::vector<std::string>{"Folder/", "prog.n6vxprog", "renamed prog.dat"}));
    // Save dialogs list everything.
    Choose(dir + "/prog.n6vxprog");
    S().answers = {2};  // not replaced: the dialog stays up, then is cancelled
    FileMenu(1, 3);
    EXPECT_EQ(Last().listed, (std::vector<std::string>{"Folder/", "bad.fxb", "bad.n6vxall", "good.fxb", "good.n6vxall",
                                                        "prog.n6vxprog", "renamed prog.dat"}));
    EXPECT_FALSE(Last().answered);
}

std::atomic<int> g_modelHolds{0};
void CountHold(const CWynGuard*, int64_t, int64_t) { ++g_modelHolds; }

// Vetting reads whole files (a bank inflates to megabytes): the audio
// thread must not wait on the model's lock meanwhile.
TEST_F(UpperFilesTest, VettingAFileTakesNoHoldOfTheModelsLock) {
    const std::string dir = n6test::MakeTempDir("vetting");
    ASSERT_TRUE(m_model->SaveChunk((dir + "/good.fxb").c_str(), false, false));
    n6test::WriteFile(dir + "/bad.fxb", n6test::ReadFile(dir + "/good.fxb").substr(0, 100));
    CWynFileDialog dialog;
    dialog.SetFileTypeIndex(1);
    void* loadAll = reinterpret_cast<void*>(static_cast<intptr_t>(CN6UpperLayerFileTable::kLoadAll));
    g_modelHolds = 0;
    CWynGuard::SetHoldObserver(CountHold);
    const bool good = m_layer->OnWynFileDialogBrowseFilterFSRef(&dialog, (dir + "/good.fxb").c_str(), false, loadAll);
    const bool bad = m_layer->OnWynFileDialogBrowseFilterFSRef(&dialog, (dir + "/bad.fxb").c_str(), false, loadAll);
    CWynGuard::SetHoldObserver(nullptr);
    EXPECT_TRUE(good);
    EXPECT_FALSE(bad);
    EXPECT_EQ(g_modelHolds.load(), 0);
}

// A load reads its file with the model's lock let go: the audio thread and
// the host's calls go on while the disk (or a network folder) takes its
// time. It reads the file once, checks those bytes whole before anything
// changes and applies the same bytes.
TEST_F(UpperFilesTest, ALoadReadsItsFileOnceWithTheModelsLockLetGo) {
    const std::string dir = n6test::MakeTempDir("readonce");
    const std::string path = dir + "/Once.n6vxall";
    SetMode(2);
    m_model->LoadProgramFromGui(0, 9);
    const std::string wanted = ProgName(m_model.get());
    ASSERT_TRUE(m_model->SaveN6All(path.c_str()));
    const std::string whole = n6test::ReadFile(path);
    const struct {
        const char* what;
        std::string bytes;  // what the file holds when it is chosen
        bool loads;
    } cases[] = {
        {"the whole file", whole, true},
        {"the file cut short after it was listed", whole.substr(0, whole.size() - 1000), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_model->LoadProgramFromGui(0, 2);
        ASSERT_NE(ProgName(m_model.get()), wanted);
        const Bytes before = Image(m_model.get());
        n6test::WriteFile(path, whole);
        S().alerts.clear();
        // Listed (and vetted) first: only the load's reads are watched.
        S().files.beforeChoosing = [&] {
            n6test::WriteFile(path, c.bytes);
            WatchReadsOf(path, m_model->GetGuard());
        };
        Choose(path);
        FileMenu(0, 0);
        S().files.beforeChoosing = nullptr;
        const WatchedReads reads = StopWatchingReads();
        EXPECT_TRUE(Last().answered);
        EXPECT_EQ(reads.bytes, static_cast<long>(c.bytes.size())) << "read once, whole";
        EXPECT_EQ(reads.inHold, 0) << "reads made holding the model's lock";
        if (c.loads) {
            EXPECT_TRUE(S().alerts.empty());
            EXPECT_EQ(ProgName(m_model.get()), wanted);
        } else {
            ASSERT_EQ(S().alerts.size(), 1u);
            EXPECT_EQ(S().alerts[0].explanation, "Failed to load a bank file.");
            EXPECT_TRUE(Image(m_model.get()) == before);
        }
    }
}

TEST_F(UpperFilesTest, AFailedSaveKeepsTheOldFileAndSaysSo) {
    const std::string dir = n6test::MakeTempDir("failsave");
    const std::string target = dir + "/Mine.n6vxcombi";
    n6test::WriteFile(target, "the old file");
    SetMode(0);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 4096;  // a full disk, as far as this save is concerned
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    Choose(target);
    S().answers = {1};  // replace the existing file: yes
    FileMenu(1, 1);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);
    EXPECT_EQ(n6test::ReadFile(target), "the old file");
    EXPECT_EQ(FilesIn(dir), (std::vector<std::string>{"Mine.n6vxcombi"}));  // no temporary left
    ASSERT_EQ(S().alerts.size(), 2u);
    EXPECT_EQ(S().alerts[0].message, "Replace the existing file?");
    EXPECT_EQ(S().alerts[1].explanation, "Failed to save the file. An existing file of that name is kept.");
    // With room, the same save replaces the file whole.
    S().alerts.clear();
    Choose(target);
    S().answers = {1};
    FileMenu(1, 1);
    EXPECT_EQ(S().alerts.size(), 1u);  // only the question whether to replace
    unsigned long long size = 0;
    ASSERT_TRUE(CWynFile::GetFileSize(target.c_str(), &size));
    EXPECT_EQ(size, 15877u);
    EXPECT_TRUE(m_model->LoadN6Combi(target.c_str(), true));
    // A name that is no file name in the folder saves nothing anywhere.
    const std::string inner = n6test::MakeTempDir("failsave-inner");
    const auto parentBefore = FilesIn(inner + "/..");
    S().alerts.clear();
    for (const std::string& name : {std::string("/.."), std::string("/."), std::string("/")}) {
        SCOPED_TRACE(name);
        Choose(inner + name);
        FileMenu(1, 1);
        EXPECT_FALSE(Last().answered);
    }
    EXPECT_TRUE(FilesIn(inner).empty());
    EXPECT_EQ(FilesIn(inner + "/.."), parentBefore);
    EXPECT_TRUE(S().alerts.empty());
}

TEST_F(UpperFilesTest, AllDataSavesWriteTheEntrysFormatAndOfferItsName) {
    const std::string dir = n6test::MakeTempDir("alldata");
    FileMenu(1, 0);
    ASSERT_EQ(S().files.seen.size(), 1u);
    EXPECT_EQ(Last().title, "Save a N6 Vx all data.");
    EXPECT_EQ(Last().types.size(), 2u);
    // A new model's name ("Untitled Bank") names no entry: the first is
    // shown, and the layer names the file after it.
    EXPECT_EQ(Last().typeIndex, 0);
    EXPECT_EQ(Last().name, "Untitled All.n6vxall");
    Choose(dir + "/Set.fxb");
    FileMenu(1, 0);
    Choose(dir + "/Set.n6vxall");
    FileMenu(1, 0);
    EXPECT_TRUE(S().alerts.empty());
    // The remembered name comes back with its own entry.
    FileMenu(1, 0);
    EXPECT_EQ(Last().name, "Set.n6vxall");
    EXPECT_EQ(Last().typeIndex, 0);
    EXPECT_EQ(Last().folder, dir);
    EXPECT_TRUE(m_model->LoadN6All((dir + "/Set.fxb").c_str(), true));
    EXPECT_FALSE(m_model->LoadN6All((dir + "/Set.n6vxall").c_str(), true));
    CWynFile own;
    ASSERT_TRUE(own.Open((dir + "/Set.n6vxall").c_str(), 9));
    EXPECT_TRUE(m_model->LoadN6All(&own, 0, true));
    own.Close();
    char name[256] = {};
    m_model->GetBankFileName(name, sizeof name);
    EXPECT_STREQ(name, "Set.n6vxall");
    // Defaults of the other save dialogs.
    S().picks = {{-1, 3}};
    m_layer->PopupLogoMenu();
    Ticks(3);
    EXPECT_EQ(Last().title, "Save a N6 Vx controller map.");
    EXPECT_EQ(Last().name, "Untitled Controller Map.cmap");
    EXPECT_TRUE(Last().types.empty());
}

// Every name the folder takes saves, for every kind of file the dialogs
// save, the extension added to a name typed without one counted;
// a byte more is refused in the dialog, saying why, and nothing is written.
// The next dialog offers the long name whole.
TEST_F(UpperFilesTest, EveryKindSavesUnderEveryNameTheFolderTakesAndNoLonger) {
    const std::string dir = n6test::MakeTempDir("longnames");
    const long max = pathconf(dir.c_str(), _PC_NAME_MAX);
    ASSERT_GT(max, 40);
    struct Kind {
        const char* what;
        int mode;
        int item;  // of the Save submenu; -1: the logo menu's controller-map save
        const char* extension;
        bool typedWithout;  // the dialog adds it
        bool every;         // every length from 15 bytes short, else a few
    } kinds[] = {
        // The entry shown is the one of the name saved last.
        {"all data", 0, 0, ".n6vxall", false, true},
        {"all data, the extension added", 0, 0, ".n6vxall", true, false},
        {"bank", 0, 0, ".fxb", false, true},
        {"bank, the extension added", 0, 0, ".fxb", true, false},
        {"combination", 0, 1, ".n6vxcombi", false, false},
        {"multi", 1, 2, ".n6vxmulti", false, false},
        {"program", 2, 3, ".n6vxprog", false, false},
        {"controller map", 0, -1, ".cmap", false, false},
        // These dialogs have no entry: the extension is their kind's.
        {"combination, the extension added", 0, 1, ".n6vxcombi", true, false},
        {"multi, the extension added", 1, 2, ".n6vxmulti", true, false},
        {"program, the extension added", 2, 3, ".n6vxprog", true, false},
        {"controller map, the extension added", 0, -1, ".cmap", true, false},
    };
    for (const Kind& k : kinds) {
        SetMode(k.mode);
        const std::string ext = k.extension;
        // The limit told is for what was typed.
        const std::string tooLong = "The name is too long: at most " +
                                    std::to_string(k.typedWithout ? max - long(ext.size()) : max) + " bytes here.";
        // The dialog answered with answer ("" cancels).
        auto open = [&](const std::string& answer) {
            Choose(answer);
            if (k.item >= 0) {
                FileMenu(1, k.item);
            } else {
                S().picks = {{-1, 3}};
                m_layer->PopupLogoMenu();
                Ticks(3);
            }
        };
        std::vector<long> lengths = {max - 11, max - 8, max, max + 1};
        if (k.every) {
            lengths.clear();
            for (long length = max - 15; length <= max + 1; ++length) lengths.push_back(length);
        }
        for (const long length : lengths) {
            SCOPED_TRACE(std::string(k.what) + " " + std::to_string(length));
            const std::string leaf = std::string(length - ext.size(), 'n') + ext;
            open(dir + "/" + (k.typedWithout ? leaf.substr(0, leaf.size() - ext.size()) : leaf));
            EXPECT_TRUE(S().alerts.empty());
            if (length <= max) {
                EXPECT_TRUE(Last().answered);
                EXPECT_EQ(FilesIn(dir), std::vector<std::string>{leaf});
                EXPECT_GT(n6test::ReadFile(dir + "/" + leaf).size(), 200u);
                std::filesystem::remove(dir + "/" + leaf);
            } else {
                EXPECT_FALSE(Last().answered);
                EXPECT_EQ(Last().notice, tooLong);
                EXPECT_TRUE(FilesIn(dir).empty());
            }
        }
        // Offered again whole, in its folder.
        SCOPED_TRACE(k.what);
        open("");
        EXPECT_EQ(Last().name, std::string(max - ext.size(), 'n') + ext);
        EXPECT_EQ(Last().folder, dir);
        S().alerts.clear();
    }
    // What was saved loads as what it is.
    const std::string bank = dir + "/" + std::string(max - 4, 'b') + ".fxb";
    Choose(bank);
    FileMenu(1, 0);
    EXPECT_TRUE(m_model->LoadN6All(bank.c_str(), true));
}

// A name typed without its extension is the file with it: replacing that
// one is asked first, and a "no" writes nothing.
TEST_F(UpperFilesTest, AOneProgramSaveTypedWithoutItsExtensionAsksBeforeReplacingTheFileWithIt) {
    const std::string dir = n6test::MakeTempDir("replace");
    n6test::WriteFile(dir + "/Mine.n6vxprog", "the old file");
    SetMode(2);
    Choose(dir + "/Mine");
    S().answers = {2};  // replace the existing file: no
    FileMenu(1, 3);
    ASSERT_EQ(S().alerts.size(), 1u);
    EXPECT_EQ(S().alerts[0].message, "Replace the existing file?");
    EXPECT_EQ(FilesIn(dir), std::vector<std::string>{"Mine.n6vxprog"});
    EXPECT_EQ(n6test::ReadFile(dir + "/Mine.n6vxprog"), "the old file");
    // Yes: the program replaces it.
    S().alerts.clear();
    Choose(dir + "/Mine");
    FileMenu(1, 3);
    EXPECT_EQ(S().alerts.size(), 1u);
    EXPECT_EQ(FilesIn(dir), std::vector<std::string>{"Mine.n6vxprog"});
    EXPECT_TRUE(m_model->LoadN6Prog((dir + "/Mine.n6vxprog").c_str(), true));
}

// A save over a file keeps what the file was: its mode, and a symbolic
// link stays one, the file it leads to replaced.
TEST_F(UpperFilesTest, ASaveOverAFileKeepsItsModeAndWritesThroughALink) {
    const std::string dir = n6test::MakeTempDir("keep"), elsewhere = n6test::MakeTempDir("keep-target");
    SetMode(2);
    const struct {
        const char* what;
        std::string chosen, file;  // the file written through the chosen one
        mode_t mode;
    } cases[] = {
        {"a private file", dir + "/Mine.n6vxprog", dir + "/Mine.n6vxprog", 0600},
        {"a link to a file elsewhere", dir + "/Link.n6vxprog", elsewhere + "/Real.n6vxprog", 0640},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        n6test::WriteFile(c.file, "the old file");
        ASSERT_EQ(chmod(c.file.c_str(), c.mode), 0);
        if (c.chosen != c.file) std::filesystem::create_symlink(c.file, c.chosen);
        S().alerts.clear();
        Choose(c.chosen);
        S().answers = {1};  // replace it: yes
        FileMenu(1, 3);
        EXPECT_EQ(S().alerts.size(), 1u);  // only the question
        EXPECT_TRUE(m_model->LoadN6Prog(c.file.c_str(), true));
        struct stat st {};
        ASSERT_EQ(lstat(c.chosen.c_str(), &st), 0);
        EXPECT_EQ(S_ISLNK(st.st_mode), c.chosen != c.file);
        ASSERT_EQ(stat(c.file.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, c.mode);
    }
    EXPECT_EQ(FilesIn(dir), (std::vector<std::string>{"Link.n6vxprog", "Mine.n6vxprog"}));
    EXPECT_EQ(FilesIn(elsewhere), std::vector<std::string>{"Real.n6vxprog"});
}

// In a sticky folder everyone may write (/tmp), a link another user made
// is not followed: it could lead to any file of the user's. Their own link
// there, and links elsewhere, are written through. A link to a folder is
// met in the middle of the path (the dialog lists a folder below it), where
// the system itself would follow it: refusing it there is the save's rule.
TEST_F(UpperFilesTest, ASaveThroughAnotherUsersLinkInASharedFolderIsRefused) {
    if (geteuid() != 0) GTEST_SKIP() << "links and folders of other users are made as root";
    SetMode(2);
    // The link names the file, or a folder on its path.
    for (const bool throughFolder : {false, true})
        for (const n6test::SharedFolderLink& c : n6test::kSharedFolderLinks) {
            SCOPED_TRACE(std::string(c.what) + (throughFolder ? ", to a folder" : ", to the file"));
            const std::string shared = n6test::MakeTempDir("shared") + "/shared", mine = n6test::MakeTempDir("mine");
            const std::string songs = mine + "/Songs", file = songs + "/Mine.n6vxprog";
            const std::string link = shared + (throughFolder ? "/Trap" : "/Trap.n6vxprog");
            ASSERT_TRUE(std::filesystem::create_directory(songs));
            n6test::WriteFile(file, "the user's own file");
            ASSERT_TRUE(n6test::PlantLink(c, shared, link, throughFolder ? mine : file));
            S().alerts.clear();
            Choose(throughFolder ? link + "/Songs/Mine.n6vxprog" : link);
            S().answers = {1};  // replace the existing file: yes
            FileMenu(1, 3);
            EXPECT_EQ(std::filesystem::read_symlink(link), throughFolder ? mine : file);
            EXPECT_EQ(FilesIn(shared), std::vector<std::string>{throughFolder ? "Trap" : "Trap.n6vxprog"});
            ASSERT_EQ(S().alerts.size(), 1u);
            if (c.followed) {
                EXPECT_EQ(S().alerts[0].message, "Replace the existing file?");
                EXPECT_TRUE(m_model->LoadN6Prog(file.c_str(), true));
            } else {
                // Refused before any question about replacing the file.
                EXPECT_EQ(S().alerts[0].explanation, CN6UpperLayerFileTable::sm_szLinkNotFollowed);
                EXPECT_EQ(n6test::ReadFile(file), "the user's own file");
                EXPECT_EQ(FilesIn(songs), std::vector<std::string>{"Mine.n6vxprog"});
            }
        }
}

// In a sticky folder everyone may write (/tmp), a file another user has
// there, not the folder owner, is not replaced: he could read and change
// what would be put in its place. In any sticky folder, a file neither the
// writer's nor the folder owner's is not replaced by a writer without the
// privilege (root without it here), nor an append-only file by anyone: the
// system would refuse the rename. Each is refused with its reason before
// the user is asked whether to replace it, the file kept. The user's own
// file there, the folder owner's (for root), and files in folders not
// shared that way are asked about and replaced.
TEST_F(UpperFilesTest, ASaveOverAnotherUsersFileInASharedFolderIsRefused) {
    if (geteuid() != 0) GTEST_SKIP() << "files and folders of other users are made as root";
    SetMode(2);
    for (const bool privileged : {true, false})
        for (const n6test::SharedFolderFile& c : n6test::kSharedFolderFiles) {
            if (!privileged && !c.unprivilegedTried) continue;
            if (c.appendOnly && !n6test::AppendOnlyFilesCanBeMade()) continue;
            SCOPED_TRACE(std::string(c.what) + (privileged ? "" : ", root without the privilege"));
            const WynWriteRefusal refusal = privileged ? c.byRoot : c.byUnprivileged;
            const std::string shared = n6test::MakeTempDir("shared") + "/shared", file = shared + "/His.n6vxprog";
            const n6test::AppendOnlyCleared cleared(file);
            ASSERT_TRUE(n6test::PlantFile(c, shared, file, "his own file"));
            S().alerts.clear();
            Choose(file);
            S().answers = {1};  // replace the existing file: yes
            {
                std::optional<n6test::WithoutFileOwnerPrivilege> without;
                if (!privileged) {
                    without.emplace();
                    ASSERT_TRUE(without->Dropped());
                }
                FileMenu(1, 3);
            }
            EXPECT_EQ(FilesIn(shared), std::vector<std::string>{"His.n6vxprog"});  // no temporary left
            ASSERT_EQ(S().alerts.size(), 1u);
            if (refusal == WynWriteRefusal::kNone) {
                EXPECT_EQ(S().alerts[0].message, "Replace the existing file?");
                EXPECT_TRUE(m_model->LoadN6Prog(file.c_str(), true));
                continue;
            }
            // Refused before any question about replacing the file.
            const char* const said = refusal == WynWriteRefusal::kOthersFile
                                         ? CN6UpperLayerFileTable::sm_szOthersFileNotReplaced
                                     : refusal == WynWriteRefusal::kStickyFile
                                         ? CN6UpperLayerFileTable::sm_szStickyFileNotReplaced
                                         : CN6UpperLayerFileTable::sm_szAppendOnlyNotReplaced;
            EXPECT_EQ(S().alerts[0].explanation, said);
            EXPECT_EQ(n6test::ReadFile(file), "his own file");
            EXPECT_EQ(n6test::OwnerOf(file), static_cast<long>(c.fileOwner));
        }
}

// A folder whose path is longer than a kibibyte lists and loads its files
// and saves under a short name; one whose path leaves no room for a name
// and its extension says so.
TEST_F(UpperFilesTest, AFolderWithALongPathListsLoadsAndSavesAndOneTooLongSaysSo) {
    std::string deep = n6test::MakeTempDir("deep");
    while (deep.size() < 1500) deep += "/" + std::string(200, 'd');
    ASSERT_TRUE(std::filesystem::create_directories(deep));
    SetMode(2);
    m_model->LoadProgramFromGui(0, 9);
    const std::string wanted = ProgName(m_model.get());
    Choose(deep + "/P");
    FileMenu(1, 3);
    EXPECT_TRUE(Last().answered) << Last().notice;
    EXPECT_EQ(FilesIn(deep), std::vector<std::string>{"P.n6vxprog"});
    m_model->LoadProgramFromGui(0, 2);
    Choose(deep + "/P.n6vxprog");
    FileMenu(0, 3);
    EXPECT_EQ(Last().listed, std::vector<std::string>{"P.n6vxprog"});
    EXPECT_TRUE(Last().answered);
    EXPECT_EQ(ProgName(m_model.get()), wanted);
    EXPECT_TRUE(S().alerts.empty());
    // Folders whose path, a slash and its terminator leave room for no
    // byte of a name, for fewer than the extension needs with a byte before
    // it (".n6vxprog" is 9), for fewer than the new file a save writes first
    // (12), or for just that.
    std::string deeper = deep;
    while (deeper.size() + 230 < PATH_MAX) deeper += "/" + std::string(200, 'e');
    for (const size_t room : {0, 4, 9, 11, 12}) {
        SCOPED_TRACE(room);
        const std::string folder = deeper + "/" + std::string(PATH_MAX - 2 - room - deeper.size() - 1, 'f');
        ASSERT_EQ(folder.size(), PATH_MAX - 2 - room);
        ASSERT_TRUE(std::filesystem::create_directories(folder));
        Choose(folder + "/P");
        FileMenu(1, 3);
        if (room < 12) {
            EXPECT_FALSE(Last().answered);
            EXPECT_EQ(Last().notice, "The folder's path is too long: no file can be saved in it.");
            EXPECT_TRUE(FilesIn(folder).empty());
        } else {
            EXPECT_TRUE(Last().answered) << Last().notice;
            EXPECT_EQ(FilesIn(folder), std::vector<std::string>{"P.n6vxprog"});
        }
    }
}

// A dialog whose file-type popup never reported an entry.
class NoEntryProbe : public UpperProbe {
public:
    void OnWynFileDialogAction(CWynFileDialog* dialog, int accepted, void* userData) override {
        dialog->SetFileTypeIndex(-1);
        UpperProbe::OnWynFileDialogAction(dialog, accepted, userData);
    }
};

TEST_F(UpperFilesTest, WithoutAFileTypeTheAllDataDialogsSaveAndLoadNothingAndSaySo) {
    const std::string dir = n6test::MakeTempDir("noentry");
    m_layer->DestroyUpperMenus();
    m_layer.reset(new NoEntryProbe());
    m_layer->SetModel(m_model.get());
    m_layer->CreateUpperMenus();
    m_layer->RefreshMenuItems();
    Choose(dir + "/Nothing.n6vxall");
    FileMenu(1, 0);
    EXPECT_TRUE(FilesIn(dir).empty());
    ASSERT_EQ(S().alerts.size(), 1u);
    EXPECT_EQ(S().alerts[0].explanation, "Choose a file type. Nothing was saved.");
    char name[256] = {};
    m_model->GetBankFileName(name, sizeof name);
    EXPECT_STREQ(name, "");
    // The load without an entry loads nothing, silently.
    ASSERT_TRUE(m_model->SaveChunk((dir + "/bank.fxb").c_str(), false, false));
    m_model->LoadProgramFromGui(0, 4);
    const Bytes before = Image(m_model.get());
    Choose(dir + "/bank.fxb");
    FileMenu(0, 0);
    EXPECT_TRUE(Last().answered);
    EXPECT_TRUE(Image(m_model.get()) == before);
}

TEST_F(UpperFilesTest, ADialogStillOpenWhenTheLayerGoesEndsWithoutReportingToIt) {
    Choose(n6test::FileDialogScript::kLeaveOpen);
    FileMenu(0, 3);
    ASSERT_EQ(CWynFileDialog::GetRunning().size(), 1u);
    m_layer->DestroyUpperMenus();
    m_layer.reset();
    EXPECT_TRUE(CWynFileDialog::GetRunning().empty());
    Ticks(3);
    m_layer.reset(new UpperProbe());  // for the fixture's tear-down
}

}  // namespace
