// n6vx-host's own file work: a temporary file is made in the folder whose
// links were checked, and renamed or removed there, whatever its path leads
// to by then; an input that is not a regular file is refused at the read,
// never waited on.
#include <cerrno>
#include <chrono>
#include <cstring>
#include <future>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/support/FolderSwapAtOpen.h"
#include "tests/support/LinkPutAtTheName.h"
#include "tests/support/OthersFileAtTheName.h"
#include "tests/support/SharedFolderLinks.h"
#include "tests/support/TestEnv.h"
#include "tools/host/FileUtil.h"

namespace {

using n6host::FileUtil;

std::string ListingOf(const std::string& dir) {
    std::string text;
    n6test::RunCommand("ls -A " + n6test::Quote(dir), &text);
    return text;
}

// The folder an output is written in is swapped for a link to the user's
// own folder after its temporary file was made (as another user may swap
// his folder in a folder all may write). The temporary file is renamed or
// removed where it was made: none is left in the folder swapped out, and the
// user's folder is not touched. Where the link is one that is not followed,
// the output is still refused.
TEST(FileUtilTemps, AreRenamedOrRemovedInTheFolderTheyWereMadeIn) {
    struct Case {
        const char* what;
        bool othersLink;  // another user's link in a shared sticky folder
        bool place;       // PlaceTemp, else DiscardTemp
    };
    const Case cases[] = {
        {"placed, through a link of the writer's", false, true},
        {"discarded, through a link of the writer's", false, false},
        {"placed, through another user's link in a shared folder", true, true},
        {"discarded, through another user's link in a shared folder", true, false},
    };
    const bool root = geteuid() == 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.othersLink && !root) continue;  // links and folders of others are made as root
        const std::string dir = n6test::MakeTempDir("swap"), mine = n6test::MakeTempDir("mine");
        const std::string shared = dir + "/st", folder = shared + "/d", moved = shared + "/moved";
        const std::string path = folder + "/x.wav";
        ASSERT_EQ(mkdir(shared.c_str(), 0700), 0);
        ASSERT_EQ(chmod(shared.c_str(), 01777), 0);
        ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
        ASSERT_EQ(chmod(folder.c_str(), 0777), 0);
        if (root) {
            ASSERT_EQ(chown(shared.c_str(), n6test::kFolderOwner, n6test::kFolderOwner), 0);
            ASSERT_EQ(chown(folder.c_str(), n6test::kOtherUser, n6test::kOtherUser), 0);
        }
        n6test::WriteFile(mine + "/x.wav", "the user's own file");

        std::string temp, error;
        ASSERT_TRUE(FileUtil::WriteTemp(path, "new", 3, &temp, &error)) << error;
        ASSERT_EQ(temp.rfind(folder + "/.n6vx-", 0), 0u) << temp;
        ASSERT_EQ(rename(folder.c_str(), moved.c_str()), 0);
        ASSERT_EQ(symlink(mine.c_str(), folder.c_str()), 0);
        if (c.othersLink) {
            ASSERT_EQ(lchown(folder.c_str(), n6test::kOtherUser, n6test::kOtherUser), 0);
        }

        if (c.place) {
            std::string why;
            const bool placed = FileUtil::PlaceTemp(temp, path, &why);
            const int err = errno;
            EXPECT_EQ(placed, !c.othersLink);
            if (c.othersLink) {
                EXPECT_EQ(err, EACCES) << "refused as the link is";
                EXPECT_EQ(why, folder + " is a link of another user in a shared folder (sticky and writable by all), "
                                        "which is not followed");
            }
            EXPECT_EQ(ListingOf(moved), c.othersLink ? "" : "x.wav\n") << "a temporary file is left";
            if (!c.othersLink) {
                EXPECT_EQ(n6test::ReadFile(moved + "/x.wav"), "new");
            }
        } else {
            FileUtil::DiscardTemp(temp);
            EXPECT_EQ(ListingOf(moved), "") << "a temporary file is left";
        }
        EXPECT_EQ(ListingOf(mine), "x.wav\n");
        EXPECT_EQ(n6test::ReadFile(mine + "/x.wav"), "the user's own file");
    }
}

// Another user swaps his folder in a shared sticky folder for his link to a
// folder of the writer's at a moment of an output's write, and maybe back a
// moment later: the output lands in the folder whose links were checked, or
// is refused, never in the writer's own folder.
TEST(FileUtilTemps, NeverLandWhereAFolderSwappedForALinkLeads) {
    if (geteuid() != 0) GTEST_SKIP() << "links and folders of other users are made as root";
    n6test::ExpectSwapsAtEveryOpenMissTheWritersFolder([](const std::string& path) {
        std::string error;
        if (FileUtil::WriteWhole(path, "new", 3, &error)) return true;
        // Refused at the check, or at the rename's check again, for the link.
        EXPECT_NE(error.find(" is a link of another user in a shared folder"), std::string::npos) << error;
        return false;
    });
}

// Another user puts his link at the name an output makes, in a shared
// sticky folder, once its temporary file is made: it decides nothing of the
// file written (its owner, its mode), whatever the system's protected links
// say, and an output refused for it says why, at the rename too.
TEST(FileUtilTemps, TakeNothingFromALinkPutAtTheNameMeanwhile) {
    if (geteuid() != 0) GTEST_SKIP() << "links and folders of other users are made as root";
    n6test::ExpectLinksPutAtTheNameDecideNothing(
        [](const std::string& path) {
            std::string error;
            return FileUtil::WriteWhole(path, "new", 3, &error) ? std::string() : error;
        },
        " is a link of another user in a shared folder (sticky and writable by all), which is not followed");
}

// Another user's file at an output's name in a shared sticky folder, there
// before or put there while it is written, is not replaced, nor one the
// rename could not replace (the folder owner's file in a sticky folder, for
// a plain user; an append-only file); the output refused for it says why,
// at the check, the making and the rename alike.
TEST(FileUtilTemps, ReplaceNoFileOfAnotherUserInASharedFolder) {
    if (geteuid() != 0) GTEST_SKIP() << "files and folders of other users are made as root";
    n6test::ExpectOthersFilesInASharedFolderAreNotReplaced(
        [](const std::string& path) {
            std::string error;
            return FileUtil::WriteWhole(path, "new", 3, &error) ? std::string() : error;
        },
        [](WynWriteRefusal refusal) -> std::string {
            switch (refusal) {
            case WynWriteRefusal::kOthersFile:
                return "it is a file of another user in a shared folder (sticky and writable by all), which is not "
                       "replaced";
            case WynWriteRefusal::kStickyFile:
                return "it is a file of another user in a sticky folder, which only its owner, the folder's owner or "
                       "a privileged user may replace";
            case WynWriteRefusal::kAppendOnly: return "it is an append-only file, which no one may replace";
            default: return "(no reason)";
            }
        });
}

// An input swapped for a FIFO after it was checked is refused when it is
// read, with the check's reason, at once: an ordinary open() of a FIFO waits
// for a writer that never comes.
TEST(FileUtilRead, RefusesWhatIsNotARegularFileWithoutWaiting) {
    const std::string dir = n6test::MakeTempDir("inputs");
    const std::string fifo = dir + "/song.mid";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    ASSERT_EQ(symlink("song.mid", (dir + "/link.mid").c_str()), 0);
    ASSERT_EQ(mkdir((dir + "/folder.mid").c_str(), 0755), 0);
    n6test::WriteFile(dir + "/file.mid", "MThd");
    const std::string notes = ", not a regular file: inputs are read only from regular files";
    struct Case {
        std::string path;
        std::string error;  // "" when it is read
    };
    const Case cases[] = {
        {fifo, fifo + " is a FIFO" + notes},
        {dir + "/link.mid", dir + "/link.mid leads to " + fifo + ", which is a FIFO" + notes},
        {dir + "/folder.mid", "cannot read " + dir + "/folder.mid: Is a directory"},
        {dir + "/file.mid", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::vector<uint8_t> bytes;
        std::string error;
        auto read = std::async(std::launch::async, [&] { return FileUtil::ReadWhole(c.path, 1 << 20, &bytes, &error); });
        if (read.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
            // A writer that comes and goes lets a read waiting for one end.
            const int fd = open(fifo.c_str(), O_WRONLY | O_CLOEXEC);
            if (fd >= 0) close(fd);
            ADD_FAILURE() << "the read waited for a writer";
        }
        const bool wasRead = read.get();
        EXPECT_EQ(wasRead, c.error.empty());
        EXPECT_EQ(error, c.error);
        if (wasRead) {
            EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "MThd");
        }
    }
}

}  // namespace
