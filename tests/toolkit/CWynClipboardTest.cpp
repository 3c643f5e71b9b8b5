/*
 * Tests a clipboard whose content is shared by all CWynClipboard objects, with calls passed on to
 * a replaceable store. The first tests use the in-process store through the fixture's object;
 * later ones put recording stores in its place to see which one is chosen and what reaches it.
 * Stores are set for the whole process by raw pointer, so a test that sets one must take it out
 * again before its local store goes away. The last test has several threads write and read at
 * once.
 */
#include "toolkit/CWynClipboard.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

// Content outlives any single clipboard object, so it is cleared on both sides of each test to
// keep one test's data from showing in the next.
class ClipboardTest : public ::testing::Test {
protected:
    void SetUp() override { clip.Empty(); }
    void TearDown() override { clip.Empty(); }
    CWynClipboard clip;
};

TEST_F(ClipboardTest, RegisterTypeMakesFourCharacterCodes) {
    struct Case {
        const char* name;
        unsigned int code;
    };
    // The first character lands in the highest byte: N, 6, c, _ are 0x4E, 0x36, 0x63, 0x5F and
    // make 0x4E36635F.
    const Case cases[] = {
        {"N6c_", 0x4E36635Fu}, {"N6p_", 0x4E36705Fu}, {"N6d_", 0x4E36645Fu},
        {"N6c_long", 0x4E36635Fu},  // only the first four count
        {"ab", 0x61622020u},        // short names are padded with blanks
        {"", 0x20202020u},
    };
    for (const Case& c : cases) EXPECT_EQ(CWynClipboard::RegisterType(c.name), c.code) << c.name;
    // A null name gives 0, unlike an empty one, which is padded to four blanks.
    EXPECT_EQ(CWynClipboard::RegisterType(nullptr), 0u);
    EXPECT_EQ(CWynClipboard::RegisterType("N6c_") >> 24, static_cast<unsigned>('N'));
    EXPECT_EQ(CWynClipboard::RegisterType("N6c_") & 0xFF, static_cast<unsigned>('_'));
}

TEST_F(ClipboardTest, PutGetReplaceAndSizes) {
    const unsigned int a = CWynClipboard::RegisterType("N6p_"), b = CWynClipboard::RegisterType("N6c_");
    EXPECT_FALSE(CWynClipboard::IsFormatAvailable(a)) << "never put";
    const char text[] = "0123456789";
    ASSERT_TRUE(clip.Open(nullptr));
    ASSERT_TRUE(clip.SetData(a, text, 10));
    EXPECT_TRUE(clip.Close());
    EXPECT_TRUE(CWynClipboard::IsFormatAvailable(a));
    EXPECT_FALSE(CWynClipboard::IsFormatAvailable(b));

    struct Case {
        unsigned int size;
        unsigned int copied;
    };
    // copied is the smaller of the size asked for and the 10 bytes stored: asking for 20 gets 10.
    // Asking for 0 still succeeds and reports the stored size.
    for (const Case& c : {Case{4, 4}, Case{10, 10}, Case{20, 10}, Case{0, 0}}) {
        char buf[32];
        std::memset(buf, '#', sizeof buf);
        unsigned int stored = 0;
        ASSERT_TRUE(clip.GetData(a, buf, c.size, &stored)) << c.size;
        EXPECT_EQ(stored, 10u) << "the real size whatever was asked";
        EXPECT_EQ(std::string(buf, c.copied), std::string(text, c.copied));
        EXPECT_EQ(buf[c.copied], '#') << "nothing past the copied bytes";
    }
    char buf[4];
    EXPECT_FALSE(clip.GetData(b, buf, sizeof buf)) << "no flavour of that type";

    // A put replaces flavours of every type.
    ASSERT_TRUE(clip.SetData(b, "xy", 2));
    EXPECT_FALSE(CWynClipboard::IsFormatAvailable(a));
    EXPECT_FALSE(clip.GetData(a, buf, sizeof buf));
    EXPECT_TRUE(clip.Empty());
    EXPECT_FALSE(CWynClipboard::IsFormatAvailable(b));
}

// Notes each call and returns a fixed answer, whatever was put. Empty() says false where the
// in-process store says true, so the result also shows which store answered.
class RecordingStore : public CWynClipboard::Store {
public:
    std::vector<std::string> calls;
    bool Empty() override { calls.push_back("empty"); return false; }
    bool Put(unsigned int, const void*, unsigned int n) override { calls.push_back("put " + std::to_string(n)); return true; }
    bool Get(unsigned int, void*, unsigned int, unsigned int*) override { calls.push_back("get"); return false; }
    bool Has(unsigned int) override { calls.push_back("has"); return true; }
};

TEST_F(ClipboardTest, AnotherStoreTakesEveryCall) {
    RecordingStore store;
    CWynClipboard::SetStore(&store);
    char b[2];
    EXPECT_FALSE(clip.Empty());
    EXPECT_TRUE(clip.SetData(1, "ab", 2));
    EXPECT_FALSE(clip.GetData(1, b, 2));
    EXPECT_TRUE(CWynClipboard::IsFormatAvailable(1));
    // Must come before store goes out of scope: TearDown() empties the clipboard and would
    // otherwise call a destroyed object.
    CWynClipboard::SetStore(nullptr);
    EXPECT_EQ(store.calls, (std::vector<std::string>{"empty", "put 2", "get", "has"}));
    EXPECT_FALSE(CWynClipboard::IsFormatAvailable(1)) << "the in-process store is back";
}

// The system's clipboard serves unless a store was set; without one the
// in-process store stays.
TEST_F(ClipboardTest, TheSystemStoreServesUnlessAStoreIsSet) {
    EXPECT_EQ(CWynClipboard::GetSystemStore(), nullptr) << "no display here";
    RecordingStore system, set;
    CWynClipboard::SetSystemStore(&system);
    EXPECT_EQ(CWynClipboard::GetStore(), &system);
    CWynClipboard::SetStore(&set);
    EXPECT_EQ(CWynClipboard::GetStore(), &set);
    CWynClipboard::SetStore(nullptr);
    EXPECT_EQ(CWynClipboard::GetStore(), &system);
    // Takes the second local store out as well, before both are destroyed at the end of the test.
    CWynClipboard::SetSystemStore(nullptr);
    EXPECT_NE(CWynClipboard::GetStore(), &system);
    // Setting and asking for stores must not call into them.
    EXPECT_TRUE(system.calls.empty() && set.calls.empty());
}

TEST_F(ClipboardTest, EditorsOnSeveralThreadsShareOneClipboard) {
    const unsigned int t = CWynClipboard::RegisterType("N6d_");
    std::vector<std::thread> threads;
    for (int k = 0; k < 4; ++k)
        threads.emplace_back([t, k] {
            CWynClipboard c;
            // Length and content are tied: thread k writes 100 + k bytes of value k. A read of 102
            // bytes must therefore be all 2s, and a mix of two writers' data would break the
            // match.
            std::vector<unsigned char> data(100 + k, static_cast<unsigned char>(k));
            for (int i = 0; i < 200; ++i) {
                c.SetData(t, data.data(), static_cast<unsigned int>(data.size()));
                unsigned char buf[200];
                unsigned int n = 0;
                if (c.GetData(t, buf, sizeof buf, &n)) {
                    // Whatever thread wrote last, the flavour is whole.
                    ASSERT_GE(n, 100u);
                    // A failed ASSERT returns from the lambda only, so it ends this thread's loop
                    // while the others run on.
                    for (unsigned int j = 0; j < n; ++j) ASSERT_EQ(buf[j], n - 100);
                }
            }
        });
    // A std::thread destroyed while still joinable ends the program, so all are joined before the
    // vector goes.
    for (auto& th : threads) th.join();
}

}  // namespace
