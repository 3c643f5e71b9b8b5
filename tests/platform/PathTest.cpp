/*
 * Checks the lookups of the application data folder, the bundle around an image, the program's own
 * image and the resource folder. Environment variables steer these lookups, so the tests set them
 * through ScopedEnv, which puts the old values back when a scope ends. The last test copies this
 * very program into a bundle layout and runs the copy with a variable that kChildProbe looks for.
 * The copy then answers during static initialisation and exits before a test can start, and the
 * parent compares the printed line and the exit status.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "platform/WynPath.h"
#include "tests/support/TestEnv.h"

namespace {

// When run as a child with this variable set, the program prints the
// resource folder that it finds from its own location and exits.
const bool kChildProbe = [] {
    // Runs while the globals are initialised, before main. Without the variable the probe gives
    // false and the tests run as usual.
    const char* size = std::getenv("N6VX_TEST_PRINT_RESOURCES");
    if (!size) return false;
    char buf[4096];
    int n = std::atoi(size);
    // The range check comes first, so a size that is zero, not a number or larger than buf never
    // reaches the lookup.
    bool ok = n > 0 && n <= 4096 && WynMacGetBundleResourceDirectory(buf, n);
    std::printf("RESOURCES=%s\n", ok ? buf : "<none>");
    // _exit does not flush stdio buffers, so without this flush the line could be lost when stdout
    // is a pipe.
    std::fflush(stdout);
    _exit(ok ? 0 : 1);
}();

// Sets an environment variable for one scope.
class ScopedEnv {
public:
    // A null value unsets the variable for the scope, which is how the tests reach the fallback
    // folders.
    ScopedEnv(const char* name, const char* value) : m_sName(name) {
        const char* old = std::getenv(name);
        // Keeps "was unset" apart from "was set but empty", since the destructor must unset the
        // first and restore the second.
        m_bHad = old != nullptr;
        // Copied as a string, because the pointer from getenv may no longer be valid once setenv
        // changes the variable.
        if (old) m_sOld = old;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~ScopedEnv() {
        if (m_bHad) setenv(m_sName.c_str(), m_sOld.c_str(), 1);
        else unsetenv(m_sName.c_str());
    }

private:
    std::string m_sName, m_sOld;
    bool m_bHad;
};

TEST(AppDataDirectory, FollowsTheXdgFolders) {
    char buf[512];
    {
        // The trailing slash must not show up in the result, neither doubled before the vendor nor
        // left at the end when there is no vendor.
        ScopedEnv data("XDG_DATA_HOME", "/data/home/");
        ASSERT_TRUE(WynGetAppDataDirectory(buf, sizeof buf, "VELTOR", "N6 Vx", true));
        EXPECT_STREQ("/data/home/VELTOR/N6 Vx", buf);
        ASSERT_TRUE(WynGetAppDataDirectory(buf, sizeof buf, nullptr, "N6 Vx", true));
        EXPECT_STREQ("/data/home", buf) << "the product is ignored without a vendor";
    }
    {
        // With no XDG_DATA_HOME the folder is built from HOME plus .local/share. A null product
        // simply ends the path at the vendor.
        ScopedEnv data("XDG_DATA_HOME", nullptr);
        ScopedEnv home("HOME", "/home/someone");
        ASSERT_TRUE(WynGetAppDataDirectory(buf, sizeof buf, "VELTOR", nullptr, true));
        EXPECT_STREQ("/home/someone/.local/share/VELTOR", buf);
    }
    {
        ScopedEnv data("XDG_DATA_HOME", "relative/path");
        ScopedEnv home("HOME", "/h");
        ASSERT_TRUE(WynGetAppDataDirectory(buf, sizeof buf, "V", "P", true));
        EXPECT_STREQ("/h/.local/share/V/P", buf) << "a relative folder is not used";
    }
    {
        // A false last argument selects the shared folders. Of the colon-separated list, the first
        // entry is the one used.
        ScopedEnv dirs("XDG_DATA_DIRS", "/first/share:/second/share");
        ASSERT_TRUE(WynGetAppDataDirectory(buf, sizeof buf, "VELTOR", "N6 Vx", false));
        EXPECT_STREQ("/first/share/VELTOR/N6 Vx", buf);
    }
    {
        ScopedEnv dirs("XDG_DATA_DIRS", nullptr);
        ASSERT_TRUE(WynGetAppDataDirectory(buf, sizeof buf, "VELTOR", "N6 Vx", false));
        EXPECT_STREQ("/usr/local/share/VELTOR/N6 Vx", buf);
    }
}

// The text needs 15 characters plus the terminator: size 15 must fail, size 16 must succeed.
TEST(AppDataDirectory, ABufferWithoutRoomForTheTerminatorIsLeftAlone) {
    ScopedEnv data("XDG_DATA_HOME", "/d");
    const char* expected = "/d/VELTOR/N6 Vx";  // 15 characters
    char buf[16];
    std::memset(buf, '#', sizeof buf);
    EXPECT_FALSE(WynGetAppDataDirectory(buf, 15, "VELTOR", "N6 Vx", true));
    // Checks the whole array, so a partly written path would be noticed as well as a missing
    // terminator.
    for (char c : buf) EXPECT_EQ('#', c);
    EXPECT_TRUE(WynGetAppDataDirectory(buf, 16, "VELTOR", "N6 Vx", true));
    EXPECT_STREQ(expected, buf);
}

TEST(Bundle, PathFromImagePath) {
    char buf[256];
    // The bundle is what stands before /Contents, so the platform folder and the file name are cut
    // off.
    ASSERT_TRUE(WynBundlePathFromImagePath("/home/u/.vst/N6 Vx.vst/Contents/x86_64-linux/N6 Vx.so", buf, sizeof buf));
    EXPECT_STREQ("/home/u/.vst/N6 Vx.vst", buf);
    // Nothing stands before /Contents here, and the next path has no such folder at all. Both are
    // refused.
    EXPECT_FALSE(WynBundlePathFromImagePath("/Contents/x86_64-linux/N6 Vx.so", buf, sizeof buf));
    EXPECT_FALSE(WynBundlePathFromImagePath("N6 Vx.so", buf, sizeof buf));
    // The result /a/b.vst has 8 characters and would need 9 bytes with its terminator.
    EXPECT_FALSE(WynBundlePathFromImagePath("/a/b.vst/Contents/x/y.so", buf, 8)) << "does not fit";
}

TEST(Bundle, OwnImageIsThisProgram) {
    char own[PATH_MAX];
    ASSERT_TRUE(WynGetOwnImagePath(own, sizeof own));
    char exe[PATH_MAX];
    // Resolves the link that Linux keeps to the running executable, giving an independent answer
    // to compare with.
    ASSERT_TRUE(realpath("/proc/self/exe", exe));
    EXPECT_STREQ(exe, own);
}

TEST(Bundle, ResourceFolderOverrideAndLimits) {
    ScopedEnv over("N6VX_RESOURCES", "/somewhere/Resources/");
    char buf[64];
    ASSERT_TRUE(WynMacGetBundleResourceDirectory(buf, sizeof buf));
    EXPECT_STREQ("/somewhere/Resources", buf);
    ASSERT_TRUE(WynGetBundleResourceFilePath("n6vx.dat", buf, sizeof buf));
    EXPECT_STREQ("/somewhere/Resources/n6vx.dat", buf);
    // The name must be a single plain file name: a separator, a parent step or an empty name is
    // refused. As buf still holds the path from the call before, the empty string shows that a
    // refusal clears it.
    for (const char* bad : {"../secret", "a/b", "..", ""}) {
        EXPECT_FALSE(WynGetBundleResourceFilePath(bad, buf, sizeof buf)) << bad;
        EXPECT_STREQ("", buf);
    }

    // Exactly fitting works; one byte less is a failure with an empty string.
    const std::string expected = "/somewhere/Resources";
    // The expected folder has 20 characters, so 21 bytes hold it with its terminator.
    char exact[21];
    EXPECT_TRUE(WynMacGetBundleResourceDirectory(exact, sizeof exact));
    // Overwrites the result of the successful call, so the zero found below must come from the
    // failing one.
    std::memset(exact, '#', sizeof exact);
    EXPECT_FALSE(WynMacGetBundleResourceDirectory(exact, static_cast<int>(expected.size())));
    EXPECT_EQ('\0', exact[0]);
    EXPECT_FALSE(WynMacGetBundleResourceDirectory(exact, 0));
    EXPECT_FALSE(WynMacGetBundleResourceDirectory(nullptr, 100));

    CFURLRef url = WynMacGetBundleResourceDirectoryURL();
    ASSERT_NE(nullptr, url);
    EXPECT_STREQ("/somewhere/Resources", MacCfGetText(url));
    // The URL is handed over with a reference that the caller has to release.
    MacCfRelease(url);
}

TEST(Bundle, SetAndGetKeepTheirOwnReferences) {
    CFBundleRef bundle = MacCfBundleCreateFromPath("/b/N6 Vx.vst");
    WynMacSetBundle(bundle);
    MacCfRelease(bundle);  // the store holds its own reference
    // The getter hands out a reference of its own, released below, apart from the one the store
    // keeps until it is set to null.
    CFBundleRef got = WynMacGetBundle();
    ASSERT_NE(nullptr, got);
    EXPECT_STREQ("/b/N6 Vx.vst", MacCfGetText(got));
    MacCfRelease(got);
    WynMacSetBundle(nullptr);
    EXPECT_EQ(nullptr, WynMacGetBundle());
}

// Copies this test program into a bundle layout and runs it there: the
// resource folder must come from the program's own location.
TEST(Bundle, ResourceFolderFromOwnLocation) {
    std::string root = n6test::MakeTempDir("bundle");
    // The bundle folder gets another name than the product, so a result built from a fixed name
    // would not match.
    std::string bin = root + "/My Copy.vst/Contents/x86_64-linux";
    ASSERT_EQ(0, n6test::RunCommand("mkdir -p '" + bin + "'"));
    char exe[PATH_MAX];
    ASSERT_TRUE(realpath("/proc/self/exe", exe));
    // The quotes are needed because the bundle and file names contain spaces.
    ASSERT_EQ(0, n6test::RunCommand("cp '" + std::string(exe) + "' '" + bin + "/N6 Vx.so'"));
    std::string output;
    // The override is removed for the child. Otherwise a value inherited from the caller's
    // environment could answer in place of the location.
    std::string env = "env -u N6VX_RESOURCES N6VX_TEST_PRINT_RESOURCES=4096 TMPDIR='" + root + "' ";
    ASSERT_EQ(0, n6test::RunCommand(env + "'" + bin + "/N6 Vx.so'", &output));
    char real[PATH_MAX];
    // The temporary folder may itself be reached through a link, so the expected text uses its
    // resolved path.
    ASSERT_TRUE(realpath(root.c_str(), real));
    EXPECT_EQ("RESOURCES=" + std::string(real) + "/My Copy.vst/Contents/Resources\n", output);

    // A buffer too small for the location fails cleanly.
    std::string small = "env -u N6VX_RESOURCES N6VX_TEST_PRINT_RESOURCES=40 TMPDIR='" + root + "' ";
    // The part after the temporary folder takes 31 characters and the terminator one more, so 40
    // bytes would only do for a root of at most 8 characters.
    EXPECT_EQ(1, n6test::RunCommand(small + "'" + bin + "/N6 Vx.so'", &output));
    EXPECT_EQ("RESOURCES=<none>\n", output);
}

}  // namespace
