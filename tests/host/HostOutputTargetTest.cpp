// What n6vx-host does with an output path that is not a plain new or
// writable file, for each of its outputs (the WAV file, the saved chunk, the
// editor's picture): a device, FIFO or socket is refused before any work
// and stays what it was; a symbolic link is followed and the file it names
// written, the link kept; a file the user may not write is refused as the
// shell's '>' refuses it; a file is replaced by a new one, so another hard
// link to it keeps the old content. In a sticky folder everyone may write,
// only the writer's own links and the folder owner's are followed.
#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/support/AsPlainWriter.h"
#include "tests/support/SharedFolderFiles.h"
#include "tests/support/SharedFolderLinks.h"
#include "tests/support/SmfBytes.h"
#include "tests/support/TestEnv.h"

namespace {

using n6test::Quote;

std::string Fixture(const std::string& name) { return N6VX_TEST_FIXTURES "/" + name; }

enum class Target { kFifo, kSocket, kCharDevice, kLinkToFifo, kLinkToFile, kLinkToMissing, kReadOnly, kHardLinked, kLongestName };

struct TargetCase {
    const char* name;
    Target kind;
};

// One output of a command, and how its file starts when written.
struct Output {
    const char* option;
    std::string (*args)(const std::string& dir, const std::string& path);
    std::string start;
};

const Output kOutputs[] = {
    {"--out",
     [](const std::string& dir, const std::string& path) {
         return "render --plugin " + Quote(Fixture("fake-synth.so")) + " --midi " + Quote(dir + "/song.mid") +
                " --tail 0 --out " + Quote(path);
     },
     "RIFF"},
    {"--chunk-out",
     [](const std::string& dir, const std::string& path) {
         return "render --plugin " + Quote(Fixture("fake-synth.so")) + " --midi " + Quote(dir + "/song.mid") +
                " --tail 0 --out " + Quote(dir + "/a.wav") + " --chunk-out " + Quote(path);
     },
     "fake-synth-bank"},
    {"--screenshot",
     [](const std::string&, const std::string& path) {
         return "editor --plugin " + Quote(Fixture("fake-synth.so")) + " --ticks 1 --screenshot " + Quote(path);
     },
     "\x89PNG"},
};

std::string Listing(const std::string& dir) {
    std::string text;
    n6test::RunCommand("ls -A " + Quote(dir), &text);
    return text;
}

// The file at a path, not following a link there.
struct Entry {
    bool exists = false;
    mode_t mode = 0;
    uid_t uid = 0;
    dev_t rdev = 0;
    std::string link;
    std::string bytes;
};

Entry Look(const std::string& path) {
    Entry e;
    struct stat st;
    if (lstat(path.c_str(), &st) != 0) return e;
    e.exists = true;
    e.mode = st.st_mode;
    e.uid = st.st_uid;
    e.rdev = st.st_rdev;
    if (S_ISLNK(st.st_mode)) {
        char buf[4096];
        const ssize_t n = readlink(path.c_str(), buf, sizeof buf);
        if (n > 0) e.link.assign(buf, static_cast<size_t>(n));
    } else if (S_ISREG(st.st_mode)) {
        e.bytes = n6test::ReadFile(path);
    }
    return e;
}

bool MakeSocket(const std::string& path) {
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    if (path.size() >= sizeof addr.sun_path) return false;
    path.copy(addr.sun_path, path.size());
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0) return false;
    const bool made = bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0;
    close(fd);
    return made;
}

void PrintTo(const TargetCase& c, std::ostream* os) { *os << c.name; }

class OutputTarget : public ::testing::TestWithParam<TargetCase> {};

TEST_P(OutputTarget, IsWrittenOnlyWhereARegularFileTakesIt) {
    const Target kind = GetParam().kind;
    const bool root = geteuid() == 0;
    // Pictures written need an X display; without one, a server of their own.
    std::string display;
    const bool writes = kind == Target::kLinkToFile || kind == Target::kLinkToMissing || kind == Target::kHardLinked ||
                        kind == Target::kLongestName || (kind == Target::kReadOnly && root);
    if (writes && !n6test::XDisplayPrefix(&display)) GTEST_SKIP() << "no X display and no xvfb-run for the editor's picture";
    smftest::Track notes;
    notes.Raw(0, {0x90, 60, 100}).Raw(96, {0x80, 60, 0}).End(0);
    const std::string song = smftest::File(0, 96, {notes});

    for (const Output& output : kOutputs) {
        SCOPED_TRACE(output.option);
        const std::string dir = n6test::MakeTempDir("target");
        n6test::WriteFile(dir + "/song.mid", song);
        std::string path = dir + "/out";
        std::string written;  // the file that takes the output, when one does
        std::string refusal;  // the start of the message, when the output is refused
        switch (kind) {
        case Target::kFifo:
            ASSERT_EQ(0, mkfifo(path.c_str(), 0644));
            refusal = path + " is a FIFO, not a regular file";
            break;
        case Target::kSocket:
            ASSERT_TRUE(MakeSocket(path)) << path;
            refusal = path + " is a socket, not a regular file";
            break;
        case Target::kCharDevice:
            // Root makes a node of its own; anyone else uses /dev/null, which
            // only root could replace.
            if (root) {
                if (mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
                    GTEST_SKIP() << "root here may not make a device node, and /dev/null is not put at risk";
            } else {
                path = "/dev/null";
            }
            refusal = path + " is a character device, not a regular file";
            break;
        case Target::kLinkToFifo:
            ASSERT_EQ(0, mkfifo((dir + "/fifo").c_str(), 0644));
            ASSERT_EQ(0, symlink("fifo", path.c_str()));
            refusal = path + " leads to " + dir + "/fifo, which is a FIFO, not a regular file";
            break;
        case Target::kLinkToFile:
            n6test::WriteFile(dir + "/real", "old");
            ASSERT_EQ(0, symlink("real", path.c_str()));
            written = dir + "/real";
            break;
        case Target::kLinkToMissing:
            ASSERT_EQ(0, symlink("made", path.c_str()));
            written = dir + "/made";
            break;
        case Target::kReadOnly:
            n6test::WriteFile(path, "old");
            ASSERT_EQ(0, chmod(path.c_str(), 0444));
            // Root writes it, as '>' lets root; the file keeps its owner
            // and permissions, as it would written in place.
            if (root) {
                ASSERT_EQ(0, chown(path.c_str(), 65534, 65534));
                written = path;
            }
            break;
        case Target::kHardLinked:
            n6test::WriteFile(path, "old");
            ASSERT_EQ(0, link(path.c_str(), (dir + "/other").c_str()));
            written = path;
            break;
        case Target::kLongestName:
            // As long as the folder takes: the temporary file beside it must
            // not need a longer one.
            path = dir + "/" + std::string(static_cast<size_t>(pathconf(dir.c_str(), _PC_NAME_MAX)) - 4, 'n') + ".out";
            written = path;
            break;
        }
        const Entry before = Look(path);
        const std::string listing = Listing(dir);
        std::string out;
        const bool needsDisplay = output.option == std::string("--screenshot") && !written.empty();
        const std::string command = (needsDisplay ? display : "") +
                                    Quote(n6test::HostPath()) + " " + output.args(dir, path) + " 2>&1";
        const int rc = n6test::RunCommand(command, &out);
        EXPECT_EQ(Listing(dir).find(".n6vx-"), std::string::npos) << "a temporary file is left";

        if (!written.empty()) {
            ASSERT_EQ(0, rc) << command << "\n" << out;
            EXPECT_EQ(n6test::ReadFile(written).compare(0, output.start.size(), output.start), 0);
            const Entry after = Look(path);
            if (kind == Target::kReadOnly) {
                EXPECT_EQ(after.mode, before.mode);
                EXPECT_EQ(after.uid, before.uid);
            } else if (kind == Target::kHardLinked) {
                EXPECT_EQ(n6test::ReadFile(dir + "/other"), "old") << "the other name keeps the old file";
            } else {
                EXPECT_EQ(after.link, before.link) << "the link stays as it was";
                EXPECT_TRUE(S_ISREG(Look(written).mode));
            }
            continue;
        }
        if (kind == Target::kReadOnly) {
            EXPECT_EQ(1, rc) << out;
            EXPECT_NE(out.find("cannot write " + path + ": Permission denied"), std::string::npos) << out;
        } else {
            EXPECT_EQ(2, rc) << out;
            EXPECT_NE(out.find("n6vx-host: " + std::string(output.option) + " " + refusal +
                               ": outputs are written only to regular files"),
                      std::string::npos)
                << out;
        }
        // Nothing replaced, nothing else written, no temporary file left.
        const Entry after = Look(path);
        EXPECT_EQ(after.mode, before.mode);
        EXPECT_EQ(after.rdev, before.rdev);
        EXPECT_EQ(after.link, before.link);
        EXPECT_EQ(after.bytes, before.bytes);
        EXPECT_EQ(Listing(dir), listing);
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, OutputTarget,
                         ::testing::Values(TargetCase{"Fifo", Target::kFifo}, TargetCase{"Socket", Target::kSocket},
                                           TargetCase{"CharacterDevice", Target::kCharDevice},
                                           TargetCase{"LinkToFifo", Target::kLinkToFifo},
                                           TargetCase{"LinkToFile", Target::kLinkToFile},
                                           TargetCase{"LinkToMissingFile", Target::kLinkToMissing},
                                           TargetCase{"ReadOnlyFile", Target::kReadOnly},
                                           TargetCase{"HardLinkedFile", Target::kHardLinked},
                                           TargetCase{"LongestName", Target::kLongestName}),
                         [](const ::testing::TestParamInfo<TargetCase>& info) { return info.param.name; });

// A link planted in /tmp by one user must not make another user's render
// rewrite a file of the victim's: such a link is followed only when it is the
// writer's own or the folder owner's. For a link to the file that is the
// system's rule (open() under fs.protected_symlinks), and the test checks the
// system agrees; a link to a folder on the path the system follows, and the
// refusal is ours alone. Elsewhere every link is written through.
TEST(OutputTargetLinks, InASharedFolderAreFollowedOnlyWhenTheWritersOrTheFolderOwners) {
    if (geteuid() != 0) GTEST_SKIP() << "links and folders of other users are made as root";
    smftest::Track notes;
    notes.Raw(0, {0x90, 60, 100}).Raw(96, {0x80, 60, 0}).End(0);
    const std::string song = smftest::File(0, 96, {notes});
    int protectedLinks = 0;
    std::ifstream("/proc/sys/fs/protected_symlinks") >> protectedLinks;
    // The link names the file, or a folder on its path.
    for (const bool throughFolder : {false, true})
        for (const n6test::SharedFolderLink& c : n6test::kSharedFolderLinks) {
            SCOPED_TRACE(std::string(c.what) + (throughFolder ? ", to a folder" : ", to the file"));
            const std::string dir = n6test::MakeTempDir("shared"), mine = n6test::MakeTempDir("victim");
            const std::string shared = dir + "/shared", file = mine + "/mine.wav";
            const std::string link = shared + (throughFolder ? "/trap" : "/trap.wav");
            const std::string output = throughFolder ? link + "/mine.wav" : link;
            n6test::WriteFile(dir + "/song.mid", song);
            n6test::WriteFile(file, "the user's own file");
            ASSERT_TRUE(n6test::PlantLink(c, shared, link, throughFolder ? mine : file));
            if (protectedLinks == 1 && !throughFolder) {
                // The system's own answer for the same link agrees.
                const int fd = open(output.c_str(), O_WRONLY);
                const int err = errno;
                EXPECT_EQ(fd >= 0, c.followed) << "open: " << (fd >= 0 ? "opened" : std::strerror(err));
                if (fd >= 0) close(fd);
            }
            std::string out;
            const int rc =
                n6test::RunCommand(Quote(n6test::HostPath()) + " " + kOutputs[0].args(dir, output) + " 2>&1", &out);
            EXPECT_EQ(Look(link).link, throughFolder ? mine : file) << "the link stays";
            EXPECT_EQ(Listing(shared), throughFolder ? "trap\n" : "trap.wav\n") << "nothing made in the shared folder";
            if (c.followed) {
                EXPECT_EQ(0, rc) << out;
                EXPECT_EQ(n6test::ReadFile(file).compare(0, 4, "RIFF"), 0);
            } else {
                EXPECT_EQ(1, rc) << out;
                EXPECT_NE(out.find("cannot write " + output + ": " + (throughFolder ? link : "it") +
                                   " is a link of another user in a shared folder (sticky and writable by all), "
                                   "which is not followed"),
                          std::string::npos)
                    << out;
                EXPECT_TRUE(n6test::ReadFile(file) == "the user's own file") << "the user's file was rewritten";
                EXPECT_EQ(Listing(mine), "mine.wav\n");
            }
        }
}

// A file another user has at an output's name in /tmp, say, is not taken
// for the old file: a render of root's would be put in place as his, for
// him to read and change. It is refused before any work, named as the
// output reaches it (through the writer's own link too); the folder
// owner's file is replaced, by root and by him. A plain user may not
// replace the folder owner's file there (the system would refuse the
// rename), nor anyone an append-only file: both are refused before any work
// too, with the reason, nothing written.
TEST(OutputTargetFiles, OfAnotherUserInASharedFolderAreNotReplaced) {
    if (geteuid() != 0) GTEST_SKIP() << "files and folders of other users are made as root";
    std::string display;
    const bool x = n6test::XDisplayPrefix(&display);
    smftest::Track notes;
    notes.Raw(0, {0x90, 60, 100}).Raw(96, {0x80, 60, 0}).End(0);
    const std::string song = smftest::File(0, 96, {notes});
    const std::string othersFile =
        " is a file of another user in a shared folder (sticky and writable by all), which is not replaced";
    const std::string stickyFile =
        " is a file of another user in a sticky folder, which only its owner, the folder's owner or a privileged "
        "user may replace";
    const std::string appendOnly = " is an append-only file, which no one may replace";
    struct Case {
        const char* what;
        uid_t owner;   // the file's; 0, the writer's own
        bool link;     // reached through a link of the writer's own
        uid_t writer;  // who runs the command: root, or a user root becomes
        bool appendOnly;
        const std::string* refusal;  // why it is refused; null, it is replaced
    };
    const Case cases[] = {
        {"another user's file", n6test::kOtherUser, false, 0, false, &othersFile},
        {"another user's file, through the writer's link", n6test::kOtherUser, true, 0, false, &othersFile},
        {"the folder owner's file", n6test::kFolderOwner, false, 0, false, nullptr},
        {"the folder owner's file, a plain user writes", n6test::kFolderOwner, false, n6test::kPlainWriter, false,
         &stickyFile},
        {"the folder owner's file, he writes", n6test::kFolderOwner, false, n6test::kFolderOwner, false, nullptr},
        {"the writer's own append-only file", 0, false, 0, true, &appendOnly},
        {"the writer's own append-only file, a plain user writes", 0, false, n6test::kPlainWriter, true,
         &appendOnly},
    };
    for (const Output& o : kOutputs)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(o.option) + ", " + c.what);
            // Another user's X server is not his to reach.
            if (std::string(o.option) == "--screenshot" && (!x || c.writer != 0)) continue;
            if (c.appendOnly && !n6test::AppendOnlyFilesCanBeMade()) continue;
            const std::string dir = n6test::MakeTempDir("othersfile"), shared = dir + "/shared";
            const std::string his = shared + "/his.out", output = c.link ? dir + "/mine.out" : his;
            const n6test::AppendOnlyCleared cleared(his);
            const uid_t owner = c.owner == 0 ? c.writer : c.owner;
            n6test::WriteFile(dir + "/song.mid", song);
            ASSERT_EQ(chown(dir.c_str(), c.writer, c.writer), 0);
            ASSERT_EQ(mkdir(shared.c_str(), 0700), 0);
            ASSERT_EQ(chown(shared.c_str(), n6test::kFolderOwner, n6test::kFolderOwner), 0);
            ASSERT_EQ(chmod(shared.c_str(), 01777), 0);
            n6test::WriteFile(his, "his");
            ASSERT_EQ(chown(his.c_str(), owner, owner), 0);
            ASSERT_EQ(chmod(his.c_str(), 0666), 0);
            if (c.link) {
                ASSERT_EQ(symlink(his.c_str(), output.c_str()), 0);
            }
            if (c.appendOnly) {
                ASSERT_TRUE(n6test::SetAppendOnly(his, true));
            }
            // Another user's command runs in his own folder, by paths from
            // there: the test's folders above it are root's alone.
            const std::string named = c.writer == 0 ? output : "shared/his.out";
            const std::string command = (c.writer == 0 ? display : "") + Quote(n6test::HostPath()) + " " +
                                        o.args(c.writer == 0 ? dir : ".", named) + " 2>&1";
            std::string out;
            int rc = 0;
            if (c.writer == 0) {
                rc = n6test::RunCommand(command, &out);
            } else {
                out = n6test::AsPlainWriter(dir, c.writer, [&] {
                    std::string said;
                    const int status = n6test::RunCommand(command, &said);
                    return std::to_string(status) + "\n" + said;
                });
                const size_t line = out.find('\n');
                ASSERT_NE(line, std::string::npos) << out;
                rc = std::stoi(out.substr(0, line));
                out.erase(0, line + 1);
            }
            EXPECT_EQ(Listing(shared), "his.out\n") << "a temporary file is left";
            const Entry after = Look(his);
            if (!c.refusal) {
                EXPECT_EQ(rc, 0) << out;
                EXPECT_EQ(after.bytes.compare(0, o.start.size(), o.start), 0);
                continue;
            }
            EXPECT_EQ(rc, 1) << out;
            EXPECT_NE(out.find("cannot write " + named + ": " + (c.link ? his : "it") + *c.refusal), std::string::npos)
                << out;
            EXPECT_EQ(after.bytes, "his");
            EXPECT_EQ(after.uid, owner);
            EXPECT_EQ(after.mode & 07777, 0666u);
            // Refused before the render: the WAV file beside a chunk is not
            // written either.
            EXPECT_EQ(Listing(dir).find("a.wav"), std::string::npos) << Listing(dir);
        }
}

// A link that is not followed is named as the output's path spells it,
// relative ones too: the path the user gave, not one the walk made up.
TEST(OutputTargetLinks, AreNamedAsTheOutputSpellsThem) {
    if (geteuid() != 0) GTEST_SKIP() << "links and folders of other users are made as root";
    smftest::Track notes;
    notes.Raw(0, {0x90, 60, 100}).Raw(96, {0x80, 60, 0}).End(0);
    const std::string dir = n6test::MakeTempDir("spelt"), mine = n6test::MakeTempDir("victim");
    n6test::WriteFile(dir + "/song.mid", smftest::File(0, 96, {notes}));
    ASSERT_EQ(mkdir((dir + "/nost").c_str(), 0755), 0);
    ASSERT_TRUE(n6test::PlantLink(n6test::kSharedFolderLinks[0], dir + "/st", dir + "/st/evildir", mine));
    struct Case {
        std::string output, link;
    };
    const Case cases[] = {
        {"st/evildir/x.wav", "st/evildir"},
        {"./st/evildir/x.wav", "./st/evildir"},
        {"nost/../st/evildir/x.wav", "nost/../st/evildir"},
        {"st//evildir/x.wav", "st/evildir"},
        {dir + "/st/evildir/x.wav", dir + "/st/evildir"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.output);
        std::string out;
        const int rc = n6test::RunCommand("cd " + Quote(dir) + " && " + Quote(n6test::HostPath()) + " " +
                                              kOutputs[0].args(dir, c.output) + " 2>&1",
                                          &out);
        EXPECT_EQ(rc, 1) << out;
        EXPECT_NE(out.find("cannot write " + c.output + ": " + c.link +
                           " is a link of another user in a shared folder (sticky and writable by all), "
                           "which is not followed"),
                  std::string::npos)
            << out;
        EXPECT_EQ(Listing(mine), "");
    }
}

}  // namespace
