/*
 * Drives the installer-information singleton through its static functions against real files.
 * WriteInfo puts a plug-in's .nfo file under the all-users folder, and InfoFor creates the
 * instance, copies its text out and destroys it again. The file is read only when the first user
 * creates the instance, so each test must pair every successful create with a destroy; one left
 * over would make the next test join the old data. The environment variables that name the data
 * folders are shared by the whole process too.
 */
#include "plugin/CZanInstallerInfo.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/CWynFile.h"
#include "tests/support/TestEnv.h"

namespace {

// The all-users folder of the test program: the first of $XDG_DATA_DIRS.
std::string AllUsersFolder() {
    // getenv gives null for an unset variable, which a std::string must not be built from, so that
    // case becomes an empty folder.
    const char* dirs = std::getenv("XDG_DATA_DIRS");
    std::string first = dirs ? dirs : "";
    const size_t colon = first.find(':');
    // "/a:/b" is cut to "/a"; a list without a colon is already one folder and stays whole.
    if (colon != std::string::npos) first.erase(colon);
    return first;
}

// Writes the information file of a plug-in name and returns that name.
std::string WriteInfo(const std::string& pluginName, const std::string& contents) {
    // The name serves as both folder and file: "Plain" gives VELTOR/Plain/Plain.nfo.
    const std::string folder = AllUsersFolder() + "/VELTOR/" + pluginName;
    CWynFile::MakeDirectoryRecursively(folder.c_str());
    n6test::WriteFile(folder + "/" + pluginName + ".nfo", contents);
    return pluginName;
}

// Reads the file of pluginName and returns the info line.
std::string InfoFor(const std::string& pluginName, int room = 256) {
    // Creation must succeed even when no file exists. A fatal ASSERT cannot be used in a function
    // that returns a value, hence EXPECT.
    EXPECT_NE(CZanInstallerInfo::CreateInstance(pluginName.c_str(), 0), nullptr);
    // The '#' filling makes a missing terminator visible: find would then return npos and the
    // caller would get the '#' characters as well.
    std::string text(static_cast<size_t>(room), '#');
    CZanInstallerInfo::GetInfoText(text.data(), room);
    // Brings the count back to zero, so the next call reads its file afresh.
    CZanInstallerInfo::DestroyInstance();
    return text.substr(0, text.find('\0'));
}

TEST(CZanInstallerInfoTest, ReadsNameAndVersionFromTheAllUsersFolder) {
    // Longer than the 63 characters of a name that are kept, to test the cut.
    const std::string name70(70, 'n');
    // The version line is read as pairs of hex digits, the first three shown in decimal and the
    // fourth left out: 0A0b0C00 gives 10.11.12. A character that is not a hex digit, or is
    // missing, counts as the digit 0 in its place, so "1.2.3" is read as 10, 20, 30 hex and shows
    // 16.32.48.
    const struct {
        const char* plugin;
        std::string contents;
        std::string expected;
    } cases[] = {
        {"Plain", "N6 Vx Installer\n01020300\n", "N6 Vx Installer Ver. 1.2.3"},
        {"Spaces", "N6 Vx Installer  \n01020300\n", "N6 Vx Installer Ver. 1.2.3"},
        {"CrLf", "Name\t \r\n01020300\r\n", "Name Ver. 1.2.3"},
        {"HighBytes", "Caf\xC3\xA9\n0A0b0C00\n", "Caf Ver. 10.11.12"},
        {"LowByteHidden", "Name\n010203FF\n", "Name Ver. 1.2.3"},
        {"MixedCase", "Name\nFfaAbB00\n", "Name Ver. 255.170.187"},
        {"DottedVersion", "Name\n1.2.3\n", "Name Ver. 16.32.48"},
        {"NonHex", "Name\n0G0H0100\n", "Name Ver. 0.0.1"},
        {"ShortVersion", "Name\n01", "Name Ver. 1.0.0"},
        {"NoVersionLine", "Name\n", "Name Ver. 0.0.0"},
        {"NoFinalLineEnd", "Name", "Name Ver. 0.0.0"},
        {"EmptyFile", "", "Unknown installer... Ver. 0.0.0"},
        {"BlankName", "\n01020300\n", " Ver. 1.2.3"},
        // The rest of a long first line is not taken for the version.
        {"LongName", name70 + "\n01020300\n", std::string(63, 'n') + " Ver. 1.2.3"},
    };
    // Every case has a plug-in name of its own, so no case can read another's file.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.plugin);
        WriteInfo(c.plugin, c.contents);
        EXPECT_EQ(InfoFor(c.plugin), c.expected);
    }
}

TEST(CZanInstallerInfoTest, WithoutAFileTheDefaultsShow) {
    EXPECT_EQ(InfoFor("Absent"), "Unknown installer... Ver. 0.0.0");
    // A name read earlier in the process does not linger once the file is gone.
    WriteInfo("Vanishing", "Old Name\n02000000\n");
    EXPECT_EQ(InfoFor("Vanishing"), "Old Name Ver. 2.0.0");
    // Only the file goes; its folder stays, so this also covers a plug-in folder without an
    // information file.
    std::remove((AllUsersFolder() + "/VELTOR/Vanishing/Vanishing.nfo").c_str());
    EXPECT_EQ(InfoFor("Vanishing"), "Unknown installer... Ver. 0.0.0");
    // Names that would leave the folder are not used to build a path.
    for (const char* bad : {"", ".", "..", "../x", "a/b"})
        EXPECT_EQ(InfoFor(bad), "Unknown installer... Ver. 0.0.0") << bad;
    // A null name still yields an instance, which counts as a user and has to be destroyed like
    // any other.
    EXPECT_NE(CZanInstallerInfo::CreateInstance(nullptr, 0), nullptr);
    CZanInstallerInfo::DestroyInstance();
}

TEST(CZanInstallerInfoTest, OnlyTheFirstFolderOfTheListCounts) {
    // Needs the variable to be set, since it is copied straight into a string.
    const std::string saved = std::getenv("XDG_DATA_DIRS");
    const std::string other = n6test::MakeTempDir("share");
    WriteInfo("Listed", "In First\n01000000\n");
    // The file now lies in the second folder of the list, which must not be searched.
    setenv("XDG_DATA_DIRS", (other + ":" + saved).c_str(), 1);
    EXPECT_EQ(InfoFor("Listed"), "Unknown installer... Ver. 0.0.0");
    setenv("XDG_DATA_DIRS", (saved + ":" + other).c_str(), 1);
    EXPECT_EQ(InfoFor("Listed"), "In First Ver. 1.0.0");
    // Puts the list back for the tests that run later in this process.
    setenv("XDG_DATA_DIRS", saved.c_str(), 1);
}

TEST(CZanInstallerInfoTest, AnInstallationByAnOrdinaryUserIsFoundInTheUsersDataFolder) {
    // The user's file is tested alone first; once the all-users file exists it would hide this
    // one.
    const std::string userFolder = std::string(std::getenv("XDG_DATA_HOME")) + "/VELTOR/Personal";
    CWynFile::MakeDirectoryRecursively(userFolder.c_str());
    n6test::WriteFile(userFolder + "/Personal.nfo", "Mine\n01020000\n");
    EXPECT_EQ(InfoFor("Personal"), "Mine Ver. 1.2.0");
    // The all-users file wins when both exist.
    WriteInfo("Personal", "Everyone\n02000000\n");
    EXPECT_EQ(InfoFor("Personal"), "Everyone Ver. 2.0.0");
}

TEST(CZanInstallerInfoTest, AFifoOrFolderInPlaceOfTheFileIsPassedOverAtOnce) {
    const std::string folder = AllUsersFolder() + "/VELTOR/Piped";
    CWynFile::MakeDirectoryRecursively(folder.c_str());
    // Opened plainly, a FIFO without a writer would block creation forever.
    ASSERT_EQ(mkfifo((folder + "/Piped.nfo").c_str(), 0600), 0);
    EXPECT_EQ(InfoFor("Piped"), "Unknown installer... Ver. 0.0.0");
    // The path includes the file name, so a directory is made where the .nfo file is expected.
    const std::string other = AllUsersFolder() + "/VELTOR/Foldered/Foldered.nfo";
    CWynFile::MakeDirectoryRecursively(other.c_str());
    EXPECT_EQ(InfoFor("Foldered"), "Unknown installer... Ver. 0.0.0");
}

TEST(CZanInstallerInfoTest, TextsStayWithinTheCallersBuffer) {
    WriteInfo("Buffers", "ABCDEFGHIJ\n0C0D0E00\n");
    ASSERT_NE(CZanInstallerInfo::CreateInstance("Buffers", 3), nullptr);
    // The size counts the terminator: 8 leaves room for seven characters, so the version 12.13.14
    // is cut to "12.13.1", and 1 leaves only an empty string.
    struct {
        int size;
        std::string info, name, version;
    } rows[] = {
        {8, "ABCDEFG", "ABCDEFG", "12.13.1"},
        {1, "", "", ""},
        {12, "ABCDEFGHIJ ", "ABCDEFGHIJ", "12.13.14"},
        {17, "ABCDEFGHIJ Ver. ", "ABCDEFGHIJ", "12.13.14"},
        {20, "ABCDEFGHIJ Ver. 12.", "ABCDEFGHIJ", "12.13.14"},
        {64, "ABCDEFGHIJ Ver. 12.13.14", "ABCDEFGHIJ", "12.13.14"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.size);
        using Getter = void (*)(char*, int);
        // The three getters share one signature, so one loop can put them all through the same
        // checks.
        const std::pair<Getter, std::string> getters[] = {
            {&CZanInstallerInfo::GetInfoText, r.info},
            {&CZanInstallerInfo::GetName, r.name},
            {&CZanInstallerInfo::GetVersionText, r.version}};
        for (const auto& [fn, want] : getters) {
            // Larger than the largest size in the table, 64, so there are always bytes behind the
            // stated end to check.
            char buf[80];
            std::memset(buf, '#', sizeof buf);
            fn(buf, r.size);
            EXPECT_EQ(std::string(buf), want);
            // Everything from the stated size on must still hold '#', which shows that the getter
            // kept to its limit.
            for (size_t i = static_cast<size_t>(r.size); i < sizeof buf; ++i)
                ASSERT_EQ(buf[i], '#') << "byte " << i;
        }
    }
    // A size of zero or less leaves no room even for a terminator, so nothing may be written; a
    // null buffer must be tolerated as well.
    char untouched[4] = {'#', '#', '#', '#'};
    CZanInstallerInfo::GetInfoText(untouched, 0);
    CZanInstallerInfo::GetName(untouched, -1);
    EXPECT_EQ(untouched[0], '#');
    CZanInstallerInfo::GetInfoText(nullptr, 10);
    CZanInstallerInfo::GetName(nullptr, 10);
    CZanInstallerInfo::GetVersionText(nullptr, 10);
    CZanInstallerInfo::DestroyInstance();
}

TEST(CZanInstallerInfoTest, FirstUserReadsLastUserDeletes) {
    WriteInfo("Counted", "First\n01000000\n");
    CZanInstallerInfo* first = CZanInstallerInfo::CreateInstance("Counted", 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(CZanInstallerInfo::sm_iRefCount, 1);
    // A second user joins without reading again.
    WriteInfo("Counted", "Second\n02000000\n");
    // The file has changed by now, but the second create returns the same object and only raises
    // the count.
    EXPECT_EQ(CZanInstallerInfo::CreateInstance("Counted", 1), first);
    EXPECT_EQ(CZanInstallerInfo::sm_iRefCount, 2);
    char name[64];
    CZanInstallerInfo::GetName(name, sizeof name);
    EXPECT_STREQ(name, "First");

    CZanInstallerInfo::DestroyInstance();
    // One user is left, so the first destroy lowers the count and keeps the object.
    EXPECT_EQ(CZanInstallerInfo::sm_pInstance, first);
    CZanInstallerInfo::DestroyInstance();
    EXPECT_EQ(CZanInstallerInfo::sm_pInstance, nullptr);
    EXPECT_EQ(CZanInstallerInfo::sm_iRefCount, 0);
    CZanInstallerInfo::DestroyInstance();  // one too many: nothing happens
    // The count must stop at zero; below it, the next create would not bring it to 1 as a first
    // user does.
    EXPECT_EQ(CZanInstallerInfo::sm_iRefCount, 0);

    // The next first user reads the file again.
    ASSERT_NE(CZanInstallerInfo::CreateInstance("Counted", 0), nullptr);
    // "Second" was written while the old instance lived and shows only now, after the last user
    // left and a new first user read the file.
    CZanInstallerInfo::GetName(name, sizeof name);
    EXPECT_STREQ(name, "Second");
    CZanInstallerInfo::DestroyInstance();
}

}  // namespace
