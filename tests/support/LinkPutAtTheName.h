// Another user's race against a write to a new name in a shared folder
// (as /tmp is): at some moment after the write has made its temporary
// file, he puts his link at the name, to a file of his own that everyone
// may write, and maybe takes it away again a moment later, so that the
// write, looking at the name by following it, takes his file's owner and
// mode for its own. Every moment is tried in turn, without timing, at the
// writer's own open() and rename() calls (tests/support/FolderSwapAtOpen.h,
// which this header includes, so only one file of a test program includes
// either). The system's protected links (fs.protected_symlinks=1) stop such
// a link where it is followed by name, so a write that follows one fails
// this only where the setting is 0.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/support/AsPlainWriter.h"
#include "tests/support/FolderSwapAtOpen.h"
#include "tests/support/SharedFolderLinks.h"
#include "tests/support/TestEnv.h"

namespace n6test {

// `write` puts "new" in the file at the path it is given and says "" when
// it did, else its error. Where his link is one a write refuses to follow
// (another user's in a sticky folder all may write), `refusal` is in the
// error of a write that is refused. As root, who alone makes folders and
// links of others; the plain user's writes run in a child process.
// Whatever the moment, the file written is the writer's, made as a new file
// is (0644 under the umask 022), never his; his file is untouched, and no
// temporary file is left.
inline void ExpectLinksPutAtTheNameDecideNothing(const std::function<std::string(const std::string&)>& write,
                                                 const std::string& refusal) {
    const mode_t usual = umask(022);
    for (const uid_t writer : {uid_t{0}, kPlainWriter})
        for (const SharedFolderLink& c : kSharedFolderLinks) {
            // A plain writer only where the link is refused: there his
            // rename cannot replace the link either, and has to say why.
            if (writer != 0 && c.followed) continue;
            // The moments: 0, the link put there once the temporary file is
            // made and taken away before the writer's open() number `at`
            // after that (or never, when the write makes fewer); 1, put
            // there before that open() and left; 2, put there just before
            // the rename.
            for (int kind = 0; kind < 3; ++kind)
                for (size_t at = 1;; ++at) {
                    SCOPED_TRACE(std::string(writer ? "a plain user" : "root") + " writes; " + c.what +
                                 (kind == 0   ? "; put there once the temporary file is made, taken away at open() " +
                                                    std::to_string(at)
                                  : kind == 1 ? "; put there at open() " + std::to_string(at) + " after it is made"
                                              : "; put there just before the rename"));
                    ASSERT_LT(at, 100u);
                    const std::string root = MakeTempDir("linkatname"), shared = root + "/shared";
                    const std::string his = root + "/his", name = shared + "/x.wav", hisFile = his + "/his.wav";
                    ASSERT_EQ(mkdir(his.c_str(), 0755), 0);
                    WriteFile(hisFile, "his");
                    ASSERT_EQ(chmod(hisFile.c_str(), 0777), 0);
                    ASSERT_EQ(chown(hisFile.c_str(), kOtherUser, kOtherUser), 0);
                    ASSERT_EQ(chown(his.c_str(), kOtherUser, kOtherUser), 0);
                    ASSERT_EQ(mkdir(shared.c_str(), 0700), 0);
                    ASSERT_EQ(chown(shared.c_str(), c.folderOwner, c.folderOwner), 0);
                    ASSERT_EQ(chmod(shared.c_str(), c.folderMode), 0);

                    bool put = false, takenAway = false;
                    const uid_t linkOwner = c.linkOwner == 0 ? writer : c.linkOwner;
                    const auto putLink = [&] {
                        AsRoot([&] {
                            put = true;
                            EXPECT_EQ(symlink("../his/his.wav", name.c_str()), 0);
                            EXPECT_EQ(lchown(name.c_str(), linkOwner, linkOwner), 0);
                        });
                    };
                    const auto takeAway = [&] {
                        AsRoot([&] {
                            struct stat st {};
                            takenAway = true;
                            if (lstat(name.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
                                EXPECT_EQ(unlink(name.c_str()), 0);
                            }
                        });
                    };
                    std::function<void()> afterCreate, beforeRename;
                    if (kind == 2) {
                        beforeRename = putLink;
                    } else {
                        afterCreate = [&, kind, at] {
                            std::deque<std::function<void()>> steps(at - 1);
                            if (kind == 0) putLink();
                            steps.push_back(kind == 0 ? std::function<void()>(takeAway) : putLink);
                            SetOpenSteps(std::move(steps));
                        };
                    }
                    SetCreateAndRenameSteps(afterCreate, beforeRename);
                    std::string error;
                    if (writer == 0) {
                        error = write(name);
                    } else {
                        // It sends what his moves did, then its error.
                        const std::string said = AsPlainWriter(root, writer, [&] {
                            const std::string e = write("shared/x.wav");
                            return std::string(1, put ? '1' : '0') + (takenAway ? '1' : '0') + e;
                        });
                        ASSERT_GE(said.size(), 2u) << said;
                        put = said[0] == '1';
                        takenAway = said[1] == '1';
                        error = said.substr(2);
                    }
                    SetOpenSteps({});
                    SetCreateAndRenameSteps({}, {});

                    EXPECT_EQ(ReadFile(hisFile), "his") << "his file was written";
                    struct stat st {};
                    ASSERT_EQ(lstat(hisFile.c_str(), &st), 0);
                    EXPECT_EQ(st.st_mode & 07777, 0777u);
                    EXPECT_EQ(st.st_uid, kOtherUser);
                    EXPECT_EQ(NamesIn(his), std::vector<std::string>{"his.wav"});
                    for (const std::string& n : NamesIn(shared)) EXPECT_EQ(n, "x.wav") << "a temporary file is left";
                    if (error.empty()) {
                        ASSERT_EQ(lstat(name.c_str(), &st), 0);
                        EXPECT_TRUE(S_ISREG(st.st_mode)) << "the link is left in the written file's place";
                        EXPECT_EQ(ReadFile(name), "new");
                        EXPECT_EQ(st.st_uid, writer) << "the written file is another user's";
                        EXPECT_EQ(st.st_mode & 07777, 0644u) << std::oct << (st.st_mode & 07777);
                    } else {
                        EXPECT_FALSE(c.followed) << "a link that may be followed stopped the write: " << error;
                        EXPECT_NE(error.find(refusal), std::string::npos) << error;
                        if (lstat(name.c_str(), &st) == 0) {
                            EXPECT_TRUE(S_ISLNK(st.st_mode)) << "refused, yet a file is at the name";
                        }
                    }
                    // The write makes fewer open() calls than that: the
                    // moments after its last are tried.
                    if (kind == 2 || (kind == 0 ? !takenAway : !put)) break;
                }
        }
    umask(usual);
}

}  // namespace n6test
