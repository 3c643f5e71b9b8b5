// A file at the name a write makes, in a folder others may write (as /tmp
// is; tests/support/SharedFolderFiles.h): there before the write, or put
// there once it has made its temporary file, or just before its rename.
// Another user's file in a shared folder, not the folder owner's, is never
// replaced and never decides what the written file is, whatever the
// system's protected regular files say: he could read and change what took
// its place. Nor is a file the rename could not replace (in a sticky
// folder, a file neither the writer's nor the folder owner's where the
// writer is not root; an append-only file). Elsewhere it is replaced as the
// old file. Uses the open() and rename() steps of
// tests/support/FolderSwapAtOpen.h, so only one file of a test program
// includes this header.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/WynWriteRefusal.h"
#include "tests/support/FolderSwapAtOpen.h"
#include "tests/support/LinkPutAtTheName.h"
#include "tests/support/SharedFolderFiles.h"
#include "tests/support/SharedFolderLinks.h"
#include "tests/support/TestEnv.h"

namespace n6test {

// `write` puts "new" in the file at the path it is given and says "" when it
// did, else its error, which holds refusal(kind) where the file is refused
// for that reason. As root, who alone makes files of others; a plain
// user's writes run in a child process, where the system would refuse his
// rename of some of them too (and the refusal must say why before).
inline void ExpectOthersFilesInASharedFolderAreNotReplaced(const std::function<std::string(const std::string&)>& write,
                                                           const std::function<std::string(WynWriteRefusal)>& refusal) {
    const mode_t usual = umask(022);
    for (const uid_t writer : {uid_t{0}, kPlainWriter})
        for (const SharedFolderFile& c : kSharedFolderFiles) {
            if (writer != 0 && !c.unprivilegedTried) continue;
            if (c.appendOnly && !AppendOnlyFilesCanBeMade()) continue;
            const WynWriteRefusal refused = writer == 0 ? c.byRoot : c.byUnprivileged;
            const uid_t folderOwner = c.folderOwner == 0 ? writer : c.folderOwner;
            const uid_t fileOwner = c.fileOwner == 0 ? writer : c.fileOwner;
            // 0, there before the write; 1, put there once its temporary
            // file is made; 2, just before its rename.
            for (int when = 0; when < 3; ++when) {
                SCOPED_TRACE(std::string(writer ? "a plain user" : "root") + " writes; " + c.what +
                             (when == 0   ? ", there before"
                              : when == 1 ? ", put there once the temporary file is made"
                                          : ", put there just before the rename"));
                const std::string root = MakeTempDir("othersfile"), shared = root + "/shared", name = shared + "/x.wav";
                const AppendOnlyCleared cleared(name);
                ASSERT_EQ(mkdir(shared.c_str(), 0700), 0);
                ASSERT_EQ(chown(shared.c_str(), folderOwner, c.folderGroup), 0);
                ASSERT_EQ(chmod(shared.c_str(), c.folderMode), 0);
                bool put = false;
                const auto putFile = [&] {
                    AsRoot([&] {
                        put = true;
                        WriteFile(name, "his");
                        EXPECT_EQ(chown(name.c_str(), fileOwner, fileOwner), 0);
                        EXPECT_EQ(chmod(name.c_str(), 0666), 0);
                        if (c.appendOnly) {
                            EXPECT_TRUE(SetAppendOnly(name, true));
                        }
                    });
                };
                if (when == 0) putFile();
                SetCreateAndRenameSteps(when == 1 ? std::function<void()>(putFile) : nullptr,
                                        when == 2 ? std::function<void()>(putFile) : nullptr);
                std::string error;
                if (writer == 0) {
                    error = write(name);
                } else {
                    const std::string said = AsPlainWriter(root, writer, [&] {
                        const std::string e = write("shared/x.wav");
                        return std::string(1, put ? '1' : '0') + e;
                    });
                    ASSERT_GE(said.size(), 1u);
                    put = said[0] == '1';
                    error = said.substr(1);
                }
                SetCreateAndRenameSteps({}, {});
                ASSERT_TRUE(put) << "the write made no temporary file, or no rename";
                for (const std::string& n : NamesIn(shared)) EXPECT_EQ(n, "x.wav") << "a temporary file is left";
                struct stat st {};
                ASSERT_EQ(lstat(name.c_str(), &st), 0);
                if (refused != WynWriteRefusal::kNone) {
                    EXPECT_NE(error.find(refusal(refused)), std::string::npos) << error;
                    EXPECT_EQ(ReadFile(name), "his") << "the file was replaced";
                    EXPECT_EQ(st.st_uid, fileOwner);
                    EXPECT_EQ(st.st_mode & 07777, 0666u) << std::oct << (st.st_mode & 07777);
                } else {
                    EXPECT_EQ(error, "");
                    EXPECT_EQ(ReadFile(name), "new");
                }
            }
        }
    umask(usual);
}

}  // namespace n6test
