#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <map>
#include <string>
#include <thread>

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/CN6Preferences.h"
#include "platform/CWynGuard.h"
#include "platform/CWynPreferences.h"
#include "platform/WynWriteRefusal.h"
#include "tests/support/TestEnv.h"

namespace {

// Points the configuration folder at a fresh temporary folder.
class Preferences : public ::testing::Test {
protected:
    void SetUp() override {
        const char* old = std::getenv("XDG_CONFIG_HOME");
        m_sOld = old ? old : "";
        m_sDir = n6test::MakeTempDir("prefs");
        setenv("XDG_CONFIG_HOME", m_sDir.c_str(), 1);
    }
    void TearDown() override { setenv("XDG_CONFIG_HOME", m_sOld.c_str(), 1); }

    std::string FileOf(const char* domain) { return m_sDir + "/" + domain + ".conf"; }

    std::string m_sDir, m_sOld;
};

TEST_F(Preferences, MissingKeysAndClosedStoreGiveTheDefault) {
    CWynPreferences prefs;
    EXPECT_EQ(7, prefs.ReadInteger("MaxVoices", 7)) << "closed";
    prefs.WriteInteger("MaxVoices", 3);  // dropped while closed
    ASSERT_TRUE(prefs.Open("com.test.missing"));
    EXPECT_EQ(-4, prefs.ReadInteger("MaxVoices", -4));
    EXPECT_EQ(5, prefs.ReadInteger(nullptr, 5));
}

TEST_F(Preferences, ValuesSurviveANewInstance) {
    {
        CWynPreferences prefs;
        ASSERT_TRUE(prefs.Open("com.test.roundtrip"));
        prefs.WriteInteger("PitchBendRange", 12);
        prefs.WriteInteger("UserScale[4][0]", -50);
        prefs.WriteInteger("Big", 2147483647);
        prefs.WriteInteger("Small", -2147483647 - 1);
        EXPECT_EQ(12, prefs.ReadInteger("PitchBendRange", 0)) << "pending values read back at once";
    }  // closing synchronises
    EXPECT_EQ("Big=2147483647\nPitchBendRange=12\nSmall=-2147483648\nUserScale[4][0]=-50\n",
              n6test::ReadFile(FileOf("com.test.roundtrip")));
    CWynPreferences again;
    ASSERT_TRUE(again.Open("com.test.roundtrip"));
    EXPECT_EQ(12, again.ReadInteger("PitchBendRange", 0));
    EXPECT_EQ(-50, again.ReadInteger("UserScale[4][0]", 0));
    EXPECT_EQ(2147483647, again.ReadInteger("Big", 0));
    EXPECT_EQ(-2147483647 - 1, again.ReadInteger("Small", 0));
}

TEST_F(Preferences, AFifoOrDeviceInPlaceOfTheFileGivesTheDefaultsAtOnce) {
    // Opened plainly, a FIFO without a writer would block the opening thread
    // (the host's, making an instance) forever.
    ASSERT_EQ(mkfifo(FileOf("com.test.fifo").c_str(), 0600), 0);
    CWynPreferences prefs;
    prefs.Open("com.test.fifo");
    EXPECT_EQ(9, prefs.ReadInteger("MaxVoices", 9));
}

TEST_F(Preferences, JunkLinesAndNonNumbersAreIgnored) {
    std::string junk = "MaxVoices=abc\n"
                       "OutputNum=1\n"
                       "no equals sign\n"
                       "=5\n"
                       "Over=2147483648\n"
                       "Under=-2147483649\n"
                       "Hex=0x10\n"
                       "Float=1.5\n"
                       "Empty=\n"
                       "Spaced = 42 \r\n"
                       "Long=" + std::string(5000, '9') + "\n" +
                       std::string(3000, 'k') + "=1\n" +
                       "Bin\x01" "ary=3\n"
                       "Nul=4" + std::string(1, '\0') + "\n"
                       "Last=9";  // no final newline
    n6test::WriteFile(FileOf("com.test.junk"), junk);
    CWynPreferences prefs;
    ASSERT_TRUE(prefs.Open("com.test.junk"));
    struct Case {
        const char* key;
        int expected;
    } cases[] = {{"MaxVoices", -1}, {"OutputNum", 1}, {"Over", -1}, {"Under", -1}, {"Hex", -1},
                 {"Float", -1},     {"Empty", -1},   {"Spaced", 42}, {"Long", -1}, {"Nul", -1}, {"Last", 9}};
    for (const Case& c : cases) EXPECT_EQ(c.expected, prefs.ReadInteger(c.key, -1)) << c.key;

    // A write rewrites the file with the good entries only.
    prefs.WriteInteger("MaxVoices", 2);
    ASSERT_TRUE(prefs.Synchronize());
    EXPECT_EQ("Last=9\nMaxVoices=2\nOutputNum=1\nSpaced=42\n", n6test::ReadFile(FileOf("com.test.junk")));
}

TEST_F(Preferences, BadDomainsAndKeysAreRefused) {
    CWynPreferences prefs;
    for (const char* domain : {"", "../escape", "a/b", ".hidden"}) EXPECT_FALSE(prefs.Open(domain)) << domain;
    EXPECT_FALSE(prefs.Open(nullptr));
    ASSERT_TRUE(prefs.Open("com.test.keys"));
    prefs.WriteInteger("a=b", 1);
    prefs.WriteInteger("line\nbreak", 1);
    prefs.WriteInteger("", 1);
    prefs.Close();
    EXPECT_EQ("", n6test::ReadFile(FileOf("com.test.keys")));
}

TEST_F(Preferences, OtherInstancesKeysSurviveASynchronize) {
    CWynPreferences a, b;
    ASSERT_TRUE(a.Open("com.test.shared"));
    ASSERT_TRUE(b.Open("com.test.shared"));
    a.WriteInteger("A", 1);
    ASSERT_TRUE(a.Synchronize());
    b.WriteInteger("B", 2);
    ASSERT_TRUE(b.Synchronize());
    EXPECT_EQ("A=1\nB=2\n", n6test::ReadFile(FileOf("com.test.shared")));
}

// A write that fails (here for want of room: the file size limit) tells
// what it leaves in place: the file it would have replaced, read as the
// write reached it, through the user's own link to it too; nothing where
// there is no file or another kind of file, which is not waited on.
TEST_F(Preferences, AFailedWriteTellsWhatItLeavesInPlace) {
    enum Place { kFile, kOwnLink, kNoFile, kFolder, kFifo };
    const struct {
        const char* name;
        Place place;
        std::map<std::string, int> left;
    } cases[] = {
        {"the file", kFile, {{"Kept", 7}}},
        {"the user's own link to a file", kOwnLink, {{"Kept", 7}}},
        {"no file", kNoFile, {}},
        {"a folder", kFolder, {}},
        {"a FIFO", kFifo, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string domain = "com.test.left" + std::to_string(c.place), path = FileOf(domain.c_str());
        const std::string target = m_sDir + "/elsewhere" + std::to_string(c.place);
        if (c.place == kFile) n6test::WriteFile(path, "Kept=7\n");
        if (c.place == kOwnLink) {
            n6test::WriteFile(target, "Kept=7\n");
            ASSERT_EQ(symlink(target.c_str(), path.c_str()), 0);
        }
        if (c.place == kFolder) {
            ASSERT_EQ(mkdir(path.c_str(), 0700), 0);
        }
        if (c.place == kFifo) {
            ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
        }
        CWynPreferences prefs;
        ASSERT_TRUE(prefs.Open(domain.c_str()));
        prefs.WriteInteger("AKeyLongerThanTheRoomLeft", 1);
        rlimit room{};
        getrlimit(RLIMIT_FSIZE, &room);
        const auto previous = std::signal(SIGXFSZ, SIG_IGN);
        rlimit full = room;
        full.rlim_cur = 16;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
        WynWriteRefusal refusal = WynWriteRefusal::kLink;
        std::map<std::string, int> left{{"Stale", 1}};
        const bool written = prefs.Synchronize(&refusal, &left);
        setrlimit(RLIMIT_FSIZE, &room);
        std::signal(SIGXFSZ, previous);
        EXPECT_FALSE(written);
        EXPECT_EQ(refusal, WynWriteRefusal::kNone);
        EXPECT_EQ(left, c.left);
    }
}

// The hold meter of one guard, used as a hook: the first time its holder
// lets go (a write stepping out of the editor's hold), the holder stays
// there, as on a slow disk, until told to go on or for three seconds.
struct SlowStepOut {
    static inline const CWynGuard* s_pGuard = nullptr;
    static inline std::atomic<bool> s_bOutside{false}, s_bGoOn{false}, s_bToldInTime{false};

    static void Watch(const CWynGuard* guard) {
        s_pGuard = guard;
        s_bOutside = s_bGoOn = s_bToldInTime = false;
        CWynGuard::SetHoldObserver(&Observe);
    }
    static void Observe(const CWynGuard* guard, int64_t, int64_t) {
        if (guard != s_pGuard || s_bOutside.exchange(true)) return;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (!s_bGoOn.load() && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        s_bToldInTime = s_bGoOn.load();
    }
    static bool AwaitOutside() {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (!s_bOutside.load() && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return s_bOutside.load();
    }
};

// The editor's thread saves from inside its hold of the model's guard, and
// its write steps out of the guard. Meanwhile another thread writes newer
// values and saves: it does not wait for the first save's write (which
// would wait for the guard, held by a thread that may be waiting here),
// and the older text does not replace the newer one once its write ends.
TEST_F(Preferences, ASaveInTheMiddleOfItsWriteHoldsNoOtherUpAndLeavesTheNewerText) {
    CWynPreferences prefs;
    ASSERT_TRUE(prefs.Open("com.test.concurrent"));
    CWynGuard guard;
    SlowStepOut::Watch(&guard);
    std::thread editor([&] {
        CWynGuard::UiHold hold(&guard);
        prefs.WriteInteger("MaxVoices", 16);
        EXPECT_TRUE(prefs.Synchronize());
    });
    EXPECT_TRUE(SlowStepOut::AwaitOutside()) << "the save did not step out of the guard to write";
    prefs.WriteInteger("MaxVoices", 32);
    prefs.WriteInteger("OutputNum", 1);
    EXPECT_TRUE(prefs.Synchronize());
    SlowStepOut::s_bGoOn = true;
    editor.join();
    CWynGuard::SetHoldObserver(nullptr);

    EXPECT_TRUE(SlowStepOut::s_bToldInTime) << "the second save waited for the first one's write";
    EXPECT_EQ("MaxVoices=32\nOutputNum=1\n", n6test::ReadFile(FileOf("com.test.concurrent")));
    EXPECT_EQ(32, prefs.ReadInteger("MaxVoices", 0));
    prefs.Close();
    EXPECT_EQ("MaxVoices=32\nOutputNum=1\n", n6test::ReadFile(FileOf("com.test.concurrent")));
    // The dropped text's temporary file is gone.
    std::string names;
    if (DIR* dir = opendir(m_sDir.c_str())) {
        while (dirent* e = readdir(dir)) {
            const std::string name = e->d_name;
            if (name != "." && name != "..") names += name + " ";
        }
        closedir(dir);
    }
    EXPECT_EQ("com.test.concurrent.conf ", names);
}

TEST_F(Preferences, ConfigFolderIsCreatedWhenMissing) {
    std::string nested = m_sDir + "/deeper/config";
    setenv("XDG_CONFIG_HOME", nested.c_str(), 1);
    {
        CWynPreferences prefs;
        ASSERT_TRUE(prefs.Open("com.test.nested"));
        prefs.WriteInteger("K", 3);
    }
    EXPECT_EQ("K=3\n", n6test::ReadFile(nested + "/com.test.nested.conf"));
}

TEST_F(Preferences, SingletonCountsUsersAndIgnoresOverRelease) {
    using Singleton = CWynSingleton<CN6Preferences>;
    ASSERT_EQ(0, Singleton::GetRefCount());
    CN6Preferences* first = Singleton::CreateInstance();
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(first, Singleton::sm_pInstance);
    EXPECT_EQ(first, Singleton::CreateInstance());
    EXPECT_EQ(2, Singleton::GetRefCount());
    first->WriteInteger("OutputNum", 0);
    EXPECT_EQ(m_sDir + "/com.veltor.n6vx.conf", first->GetFilePath());
    Singleton::DestroyInstance();
    EXPECT_EQ(first, Singleton::sm_pInstance);
    Singleton::DestroyInstance();
    EXPECT_EQ(nullptr, Singleton::sm_pInstance);
    EXPECT_EQ("OutputNum=0\n", n6test::ReadFile(m_sDir + "/com.veltor.n6vx.conf")) << "written by the last release";
    Singleton::DestroyInstance();
    Singleton::DestroyInstance();
    EXPECT_EQ(0, Singleton::GetRefCount());

    CN6Preferences* second = Singleton::CreateInstance();
    ASSERT_NE(nullptr, second);
    EXPECT_EQ(1, Singleton::GetRefCount());
    EXPECT_EQ(0, second->ReadInteger("OutputNum", 1));
    Singleton::DestroyInstance();
    EXPECT_EQ(0, Singleton::GetRefCount());
}

}  // namespace
