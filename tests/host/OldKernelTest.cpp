// Everything that writes a file, run as on the oldest kernel the README
// names (Linux 4.18): every newer system call answers ENOSYS there, and
// glibc and our own code must take their fallbacks. n6vx-host's outputs
// (a render's WAV and chunk, the editor's picture, install's information
// and uninstall), new and replacing files with an ACL; and the plug-in's
// saves, as their own tests drive them, run through old-kernel
// (tests/host/fixture), which makes it so.
#include <cstdlib>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/support/SmfBytes.h"
#include "tests/support/TestEnv.h"

namespace {

using n6test::Quote;

// The fixtures' folder: old-kernel and the stand-in synth.
std::string FixtureAt(const std::string& name) { return N6VX_TEST_FIXTURES "/" + name; }

// A command line run as on the old kernel, with the test programs' own
// sharding and filter left out of what it inherits; `answer` "--eperm" has
// the newer calls refused as some container runtimes refuse them.
std::string OnTheOldKernel(const std::string& command, const std::string& answer = "") {
    return "env -u GTEST_TOTAL_SHARDS -u GTEST_SHARD_INDEX -u GTEST_FILTER " + Quote(FixtureAt("old-kernel")) + " " +
           (answer.empty() ? "" : answer + " ") + command + " 2>&1";
}

TEST(OldKernel, TheHostsOutputsAndThePluginsSavesAreWritten) {
    const std::string dir = n6test::MakeTempDir("oldkernel"), host = Quote(n6test::HostPath());
    smftest::Track notes;
    notes.Raw(0, {0x90, 60, 100}).Raw(96, {0x80, 60, 0}).End(0);
    n6test::WriteFile(dir + "/song.mid", smftest::File(0, 96, {notes}));
    const std::string render = host + " render --midi " + Quote(dir + "/song.mid") + " --tail 0 --out " +
                               Quote(dir + "/out.wav") + " --chunk-out " + Quote(dir + "/bank.n6vxall");
    std::string out;
    // New files, then the same replaced, one with an ACL to keep.
    ASSERT_EQ(n6test::RunCommand(OnTheOldKernel(render), &out), 0) << out;
    // user::rw- user:4321:rw- group::r-- mask::rw- other::r--
    const std::string acl("\x02\x00\x00\x00"
                          "\x01\x00\x06\x00\xff\xff\xff\xff"
                          "\x02\x00\x06\x00\xe1\x10\x00\x00"
                          "\x04\x00\x04\x00\xff\xff\xff\xff"
                          "\x10\x00\x06\x00\xff\xff\xff\xff"
                          "\x20\x00\x04\x00\xff\xff\xff\xff",
                          44);
    const bool acls = setxattr((dir + "/out.wav").c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) == 0;
    ASSERT_EQ(n6test::RunCommand(OnTheOldKernel(render), &out), 0) << out;
    EXPECT_EQ(n6test::ReadFile(dir + "/out.wav").compare(0, 4, "RIFF"), 0);
    EXPECT_FALSE(n6test::ReadFile(dir + "/bank.n6vxall").empty());
    if (acls) {
        char kept[64];
        const ssize_t n = getxattr((dir + "/out.wav").c_str(), "system.posix_acl_access", kept, sizeof kept);
        EXPECT_EQ(std::string(kept, n > 0 ? static_cast<size_t>(n) : 0), acl) << "the ACL was not kept";
    }

    // A plain user whom only its ACL lets write a file, in a folder whose
    // ACL lets him write there: the question whether he may cannot be put
    // to this kernel as it is put to a newer one, and the permission bits
    // alone would refuse him.
    if (geteuid() == 0 && acls) {
        const std::string theirs = dir + "/theirs";
        // user:4343:rwx, and user:4343:rw- for the file.
        std::string folderAcl = acl, fileAcl = acl;
        folderAcl[4 + 8 + 4] = static_cast<char>(0xF7);  // 4343 = 0x10F7
        folderAcl[4 + 2] = folderAcl[4 + 8 + 2] = folderAcl[4 + 24 + 2] = 7;
        folderAcl[4 + 16 + 2] = folderAcl[4 + 32 + 2] = 5;
        fileAcl[4 + 8 + 4] = static_cast<char>(0xF7);
        fileAcl[4 + 32 + 2] = 0;
        ASSERT_EQ(mkdir(theirs.c_str(), 0755), 0);
        ASSERT_EQ(chown(theirs.c_str(), 4321, 4321), 0);
        ASSERT_EQ(setxattr(theirs.c_str(), "system.posix_acl_access", folderAcl.data(), folderAcl.size(), 0), 0);
        n6test::WriteFile(theirs + "/x.wav", "old");
        ASSERT_EQ(chown((theirs + "/x.wav").c_str(), 4321, 4321), 0);
        ASSERT_EQ(chmod((theirs + "/x.wav").c_str(), 0640), 0);
        ASSERT_EQ(setxattr((theirs + "/x.wav").c_str(), "system.posix_acl_access", fileAcl.data(), fileAcl.size(), 0), 0);
        // From inside the folder: the test's own folders are root's alone.
        n6test::WriteFile(theirs + "/song.mid", n6test::ReadFile(dir + "/song.mid"));
        EXPECT_EQ(n6test::RunCommand("cd " + Quote(theirs) + " && setpriv --reuid 4343 --regid 4343 --clear-groups " +
                                         OnTheOldKernel(host + " render --midi song.mid --tail 0 --out x.wav"),
                                     &out),
                  0)
            << out;
        EXPECT_EQ(n6test::ReadFile(theirs + "/x.wav").compare(0, 4, "RIFF"), 0);
    }

    std::string display;
    if (n6test::XDisplayPrefix(&display)) {
        const std::string png = dir + "/editor.png";
        EXPECT_EQ(n6test::RunCommand(OnTheOldKernel(display + host + " editor --plugin " +
                                                    Quote(FixtureAt("fake-synth.so")) + " --ticks 1 --screenshot " +
                                                    Quote(png)),
                                     &out),
                  0)
            << out;
        EXPECT_EQ(n6test::ReadFile(png).compare(0, 4, "\x89PNG"), 0);
    }

    const std::string bundle = dir + "/Fake Synth.vst", data = n6test::MakeTempDir("olddata");
    ASSERT_EQ(n6test::RunCommand("mkdir -p " + Quote(bundle + "/Contents/x86_64-linux") + " && cp " +
                                 Quote(FixtureAt("fake-synth.so")) + " " +
                                 Quote(bundle + "/Contents/x86_64-linux/Fake Synth.so")),
              0);
    const std::string places = "XDG_DATA_DIRS=" + Quote(data) + " ";
    ASSERT_EQ(n6test::RunCommand(OnTheOldKernel("env " + places + host + " install " + Quote(bundle) +
                                                " --name 'Fake Synth' --version 1.0.0"),
                                 &out),
              0)
        << out;
    EXPECT_EQ(n6test::ReadFile(data + "/VELTOR/Fake Synth/Fake Synth.nfo"), "Fake Synth\n01000000\n");
    EXPECT_EQ(n6test::RunCommand(OnTheOldKernel("env " + places + host + " uninstall " + Quote(bundle) +
                                                " --name 'Fake Synth'"),
                                 &out),
              0)
        << out;
    EXPECT_TRUE(n6test::ReadFile(data + "/VELTOR/Fake Synth/Fake Synth.nfo").empty());

    // The plug-in's saves: over files, through links, as defaults, its
    // settings; their tests check what each wrote.
    struct Saves {
        const char* program;
        std::vector<std::string> tests;
    };
    const Saves saves[] = {
        {"test_platform", {"Files.WholeFileWritingKeepsTheOldFileUntilCommit",
                           "Files.WholeFileWritingKeepsTheModeAndWritesThroughLinks",
                           "Files.AReplacementKeepsTheFilesAcl", "Files.ANewFileHasTheFoldersDefaultAcl",
                           "Files.WholeFileWritingTakesNothingFromALinkPutAtTheNameMeanwhile",
                           "Files.WholeFileWritingReplacesNoFileOfAnotherUserInASharedFolder",
                           "Preferences.ValuesSurviveANewInstance", "Preferences.ConfigFolderIsCreatedWhenMissing"}},
        {"test_editor_layers", {"UpperFilesTest.AFailedSaveKeepsTheOldFileAndSaysSo",
                                "UpperFilesTest.AllDataSavesWriteTheEntrysFormatAndOfferItsName",
                                "UpperFilesTest.ASaveOverAFileKeepsItsModeAndWritesThroughALink",
                                "UpperFilesTest.ASaveThroughAnotherUsersLinkInASharedFolderIsRefused",
                                "DefaultSavesEditorTest.YesWritesAndSyncsTheDefaultWithTheModelsLockLetGo",
                                "DefaultSavesEditorTest.ADefaultThatCannotBeWrittenSaysSoAndKeepsTheOldFile",
                                "DefaultSavesEditorTest.YesWritesThroughALinkAndKeepsTheFilesMode"}},
    };
    for (const Saves& s : saves) {
        SCOPED_TRACE(s.program);
        std::string filter;
        for (const std::string& t : s.tests) filter += (filter.empty() ? "" : ":") + t;
        const int rc = n6test::RunCommand(
            OnTheOldKernel(Quote(std::string(N6VX_TEST_BUILD_DIR) + "/" + s.program) + " --gtest_filter=" + filter),
            &out);
        EXPECT_EQ(rc, 0) << out;
        // Each ran; those that act as other users are skipped but by root.
        for (const std::string& t : s.tests)
            EXPECT_TRUE(out.find("[       OK ] " + t + " (") != std::string::npos ||
                        (geteuid() != 0 && out.find("[  SKIPPED ] " + t + " (") != std::string::npos))
                << t;
    }
}

// Where the newer calls answer EPERM, glibc takes none of its fallbacks and
// its realpath fails on a path with "..": the plug-in, loaded from the
// bundle n6vx-host finds beside itself (its folder's "../N6 Vx.vst"), must
// still take its own file for itself, not the host's.
TEST(OldKernel, ThePluginFoundBesideTheHostByAPathWithDotDotStartsWhereTheNewerCallsAreRefused) {
    const std::string dir = n6test::MakeTempDir("eperm");
    ASSERT_EQ(n6test::RunCommand("mkdir " + Quote(dir + "/bin") + " && cp " + Quote(n6test::HostPath()) + " " +
                                 Quote(dir + "/bin/n6vx-host") + " && ln -s " + Quote(n6test::BundlePath()) + " " +
                                 Quote(dir + "/N6 Vx.vst")),
              0);
    smftest::Track notes;
    notes.Raw(0, {0x90, 60, 100}).Raw(96, {0x80, 60, 0}).End(0);
    n6test::WriteFile(dir + "/song.mid", smftest::File(0, 96, {notes}));
    std::string out;
    EXPECT_EQ(n6test::RunCommand(OnTheOldKernel(Quote(dir + "/bin/n6vx-host") + " render --midi " +
                                                    Quote(dir + "/song.mid") + " --tail 0 --out " +
                                                    Quote(dir + "/out.wav"),
                                                "--eperm"),
                                 &out),
              0)
        << out;
    EXPECT_NE(out.find("peak: -"), std::string::npos) << out;
    EXPECT_EQ(out.find("refused"), std::string::npos) << out;
}

}  // namespace
