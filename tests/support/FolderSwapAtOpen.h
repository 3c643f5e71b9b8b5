// Another user's race against a write below his folder in a shared sticky
// folder (as /tmp is): at some moment of the write he swaps that folder for
// his link to a folder of the writer's, and may swap it back a moment
// later, so that the write lands in the writer's own folder. (Where his
// link is the last name of the path opened, the system's protected links
// refuse it; a folder further up the system follows.) He may try
// until one hits; here every moment is tried in turn, without timing: his
// moves run just before one of the test program's own open() or openat()
// calls, the first, then the second, and so on: this header gives the
// program its own open(), openat(), rename(), renameat() and renameat2(),
// which run them and then call the system's. So only one file of a test
// program includes it (or a header that includes it).
#pragma once

#include <cstdarg>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/support/SharedFolderLinks.h"
#include "tests/support/TestEnv.h"

namespace n6test {

// The steps to run before the next open() calls of one thread, one a call;
// the step to run once after its next open() that makes a new file
// (O_CREAT|O_EXCL), and the one to run before its next rename.
struct OpenSteps {
    std::mutex lock;
    std::thread::id thread;
    std::deque<std::function<void()>> steps;
    std::function<void()> afterCreate;
    std::function<void()> beforeRename;
};

inline OpenSteps& PendingOpenSteps() {
    static OpenSteps pending;
    return pending;
}

// `steps` run before this thread's next open() calls, one a call (an empty
// one does nothing); those not run yet are dropped by the next call.
inline void SetOpenSteps(std::deque<std::function<void()>> steps) {
    OpenSteps& pending = PendingOpenSteps();
    const std::lock_guard<std::mutex> hold(pending.lock);
    pending.thread = std::this_thread::get_id();
    pending.steps = std::move(steps);
}

// `afterCreate` runs once after this thread's next open() that makes a new
// file, `beforeRename` before its next rename (either may be empty); set
// again, they replace those not run yet.
inline void SetCreateAndRenameSteps(std::function<void()> afterCreate, std::function<void()> beforeRename) {
    OpenSteps& pending = PendingOpenSteps();
    const std::lock_guard<std::mutex> hold(pending.lock);
    pending.thread = std::this_thread::get_id();
    pending.afterCreate = std::move(afterCreate);
    pending.beforeRename = std::move(beforeRename);
}

// Takes the step `which` of OpenSteps when it is this thread's to run.
inline std::function<void()> TakeStep(std::function<void()> OpenSteps::*which) {
    OpenSteps& pending = PendingOpenSteps();
    const std::lock_guard<std::mutex> hold(pending.lock);
    if (pending.thread != std::this_thread::get_id()) return {};
    return std::exchange(pending.*which, {});
}

inline void AfterOpen(int fd, int flags) {
    if (fd < 0 || (flags & (O_CREAT | O_EXCL)) != (O_CREAT | O_EXCL)) return;
    if (const std::function<void()> step = TakeStep(&OpenSteps::afterCreate)) step();
}

inline void BeforeRename() {
    if (const std::function<void()> step = TakeStep(&OpenSteps::beforeRename)) step();
}

inline void BeforeOpen() {
    OpenSteps& pending = PendingOpenSteps();
    std::function<void()> step;
    {
        const std::lock_guard<std::mutex> hold(pending.lock);
        if (pending.steps.empty() || pending.thread != std::this_thread::get_id()) return;
        step = std::move(pending.steps.front());
        pending.steps.pop_front();
    }
    if (step) step();
}

inline std::vector<std::string> NamesIn(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) names.push_back(entry.path().filename());
    return names;
}

// `write` puts "new" in the file at the path it is given (in a folder below
// the other user's), true when it says it did. Tried with the swap at each of its open() calls in turn, with and
// without the swap back: the writer's own file and folder are never
// touched; the write lands in the folder it was asked for, wherever that is
// by then (or is refused), and leaves no temporary file. As root, who alone
// can make folders and links of others.
inline void ExpectSwapsAtEveryOpenMissTheWritersFolder(const std::function<bool(const std::string&)>& write) {
    for (const bool back : {false, true})
        for (size_t before = 0;; ++before) {
            SCOPED_TRACE(std::string("swapped at open() number ") + std::to_string(before + 1) +
                         (back ? ", and back at the next" : ""));
            ASSERT_LT(before, 200u);
            const std::string root = MakeTempDir("swap"), shared = root + "/shared", folder = shared + "/d",
                              moved = shared + "/moved", mine = root + "/mine";
            ASSERT_EQ(mkdir(shared.c_str(), 0700), 0);
            ASSERT_EQ(chown(shared.c_str(), kFolderOwner, kFolderOwner), 0);
            ASSERT_EQ(chmod(shared.c_str(), 01777), 0);
            ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
            ASSERT_EQ(mkdir((folder + "/sub").c_str(), 0755), 0);
            WriteFile(folder + "/sub/x", "old");
            ASSERT_EQ(chown(folder.c_str(), kOtherUser, kOtherUser), 0);
            ASSERT_EQ(mkdir(mine.c_str(), 0700), 0);
            ASSERT_EQ(mkdir((mine + "/sub").c_str(), 0700), 0);
            WriteFile(mine + "/sub/x", "the writer's own file");

            bool swapped = false, restored = false;
            std::deque<std::function<void()>> steps(before);
            steps.push_back([&] {
                swapped = true;
                EXPECT_EQ(rename(folder.c_str(), moved.c_str()), 0);
                EXPECT_EQ(symlink(mine.c_str(), folder.c_str()), 0);
                EXPECT_EQ(lchown(folder.c_str(), kOtherUser, kOtherUser), 0);
            });
            if (back)
                steps.push_back([&] {
                    restored = true;
                    EXPECT_EQ(unlink(folder.c_str()), 0);
                    EXPECT_EQ(rename(moved.c_str(), folder.c_str()), 0);
                });
            SetOpenSteps(std::move(steps));
            const bool written = write(folder + "/sub/x");
            SetOpenSteps({});

            EXPECT_EQ(ReadFile(mine + "/sub/x"), "the writer's own file");
            EXPECT_EQ(NamesIn(mine + "/sub"), std::vector<std::string>{"x"});
            const std::string asked = (swapped && !restored ? moved : folder) + "/sub";
            EXPECT_EQ(ReadFile(asked + "/x"), written ? "new" : "old");
            EXPECT_EQ(NamesIn(asked), std::vector<std::string>{"x"}) << "a temporary file is left";
            if (!swapped) {
                EXPECT_TRUE(written) << "the write makes fewer open() calls than that, unswapped";
                break;
            }
        }
}

// Whether an open() with `flags` has a mode argument.
inline bool OpenHasMode(int flags) { return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE; }

}  // namespace n6test

extern "C" int open(const char* path, int flags, ...) {
    static const auto real = reinterpret_cast<int (*)(const char*, int, ...)>(dlsym(RTLD_NEXT, "open"));
    mode_t mode = 0;
    if (n6test::OpenHasMode(flags)) {
        va_list args;
        va_start(args, flags);
        mode = static_cast<mode_t>(va_arg(args, unsigned));
        va_end(args);
    }
    n6test::BeforeOpen();
    const int fd = real(path, flags, mode);
    const int err = errno;
    n6test::AfterOpen(fd, flags);
    errno = err;
    return fd;
}

extern "C" int openat(int folder, const char* path, int flags, ...) {
    static const auto real = reinterpret_cast<int (*)(int, const char*, int, ...)>(dlsym(RTLD_NEXT, "openat"));
    mode_t mode = 0;
    if (n6test::OpenHasMode(flags)) {
        va_list args;
        va_start(args, flags);
        mode = static_cast<mode_t>(va_arg(args, unsigned));
        va_end(args);
    }
    n6test::BeforeOpen();
    const int fd = real(folder, path, flags, mode);
    const int err = errno;
    n6test::AfterOpen(fd, flags);
    errno = err;
    return fd;
}

extern "C" int rename(const char* from, const char* to) noexcept {
    static const auto real = reinterpret_cast<int (*)(const char*, const char*)>(dlsym(RTLD_NEXT, "rename"));
    n6test::BeforeRename();
    return real(from, to);
}

extern "C" int renameat(int fromFolder, const char* from, int toFolder, const char* to) noexcept {
    static const auto real =
        reinterpret_cast<int (*)(int, const char*, int, const char*)>(dlsym(RTLD_NEXT, "renameat"));
    n6test::BeforeRename();
    return real(fromFolder, from, toFolder, to);
}

extern "C" int renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned flags) noexcept {
    static const auto real =
        reinterpret_cast<int (*)(int, const char*, int, const char*, unsigned)>(dlsym(RTLD_NEXT, "renameat2"));
    n6test::BeforeRename();
    return real(fromFolder, from, toFolder, to, flags);
}
