// What other users may do with a file, as the system itself answers them:
// each is asked in a child process that takes his user and groups (so only
// root asks), its permission bits and ACL weighed by the kernel, not by a
// model of them here.
#pragma once

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace n6test {

struct AUser {
    const char* who;
    uid_t uid;
    gid_t gid;
    std::vector<gid_t> groups;  // beside gid
};

// Read, write and run (4, 2, 1) of `name` in `folder` for `user`, asked
// from inside the folder (entered as root, so the folders above it need
// not let him through); -1 when he cannot be taken on.
inline int RightsOf(const std::string& folder, const std::string& name, const AUser& user) {
    const pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        const bool became = chdir(folder.c_str()) == 0 &&
                            setgroups(user.groups.size(), user.groups.data()) == 0 &&
                            setresgid(user.gid, user.gid, user.gid) == 0 && setresuid(user.uid, user.uid, user.uid) == 0;
        if (!became) _exit(100);
        int rights = 0;
        if (faccessat(AT_FDCWD, name.c_str(), R_OK, AT_EACCESS) == 0) rights |= 4;
        if (faccessat(AT_FDCWD, name.c_str(), W_OK, AT_EACCESS) == 0) rights |= 2;
        if (faccessat(AT_FDCWD, name.c_str(), X_OK, AT_EACCESS) == 0) rights |= 1;
        _exit(rights);
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) > 7) return -1;
    return WEXITSTATUS(status);
}

using UserRights = std::map<std::string, int>;

// Each user's rights to `name` in `folder`.
inline UserRights RightsOfEach(const std::string& folder, const std::string& name, const std::vector<AUser>& users) {
    UserRights rights;
    for (const AUser& u : users) rights[u.who] = RightsOf(folder, name, u);
    return rights;
}

// "rw-" for 6.
inline std::string RightsText(int rights) {
    if (rights < 0) return "?";
    return std::string(rights & 4 ? "r" : "-") + (rights & 2 ? "w" : "-") + (rights & 1 ? "x" : "-");
}

// No user has a right after that he had not before, but `exempt`; those in
// `kept` have exactly the rights they had.
inline ::testing::AssertionResult NoOneGains(const UserRights& before, const UserRights& after,
                                             const std::vector<std::string>& kept = {},
                                             const std::string& exempt = "") {
    std::ostringstream wrong;
    for (const auto& [who, had] : before) {
        const auto it = after.find(who);
        const int has = it == after.end() ? -1 : it->second;
        bool keeps = false;
        for (const std::string& k : kept) keeps = keeps || k == who;
        if (had < 0 || has < 0) {
            wrong << who << " could not be asked; ";
        } else if (who != exempt && (has & ~had) != 0) {
            wrong << who << " gained: " << RightsText(had) << " before, " << RightsText(has) << " after; ";
        } else if (keeps && has != had) {
            wrong << who << " lost: " << RightsText(had) << " before, " << RightsText(has) << " after; ";
        }
    }
    if (wrong.str().empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << wrong.str();
}

}  // namespace n6test
