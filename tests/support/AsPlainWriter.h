// Another user's part in a test that acts as several (only root can): the
// writer's work in a child process that is a plain user, and the other
// users' moves made as root from inside it.
#pragma once

#include <functional>
#include <string>

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace n6test {

// `run` in a child process as the plain user `writer`, in no group but his
// own, from the folder `root` (entered as root: the test's own folders are
// root's alone), with root kept as his saved user so that another user's
// moves can still be made as root; what it returned, as it sent it back.
inline std::string AsPlainWriter(const std::string& root, uid_t writer, const std::function<std::string()>& run) {
    int out[2];
    if (pipe(out) != 0) return "no pipe";
    const pid_t pid = fork();
    if (pid < 0) return "no child";
    if (pid == 0) {
        close(out[0]);
        std::string said = "cannot become the plain user";
        if (chdir(root.c_str()) == 0 && setgroups(0, nullptr) == 0 && setresgid(writer, writer, writer) == 0 &&
            setresuid(writer, writer, 0) == 0)
            said = run();
        const bool sent = ::write(out[1], said.data(), said.size()) == static_cast<ssize_t>(said.size());
        _exit(sent ? 0 : 1);
    }
    close(out[1]);
    std::string said;
    char buf[512];
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) said.append(buf, static_cast<size_t>(n));
    close(out[0]);
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "the plain user's child ended with status " + std::to_string(status);
    return said;
}

// His moves, as root: a plain writer's process keeps root as its saved
// user to make them.
inline void AsRoot(const std::function<void()>& move) {
    const uid_t was = geteuid();
    if (was != 0 && seteuid(0) != 0) return;
    move();
    if (was != 0 && seteuid(was) != 0) _exit(3);
}

}  // namespace n6test
