// A file's access ACL, as the system keeps it beside the permission bits
// (the "system.posix_acl_access" attribute): who else may read or write the
// file. A file written whole replaces the old one with a new file, which
// must be given the old one's ACL, or its users lose their rights and its
// group gains the mask's. Read and given as the attribute's bytes, so no
// ACL library is needed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <sys/types.h>

class WynAccessAcl {
public:
    // What is known of a file's ACL.
    enum class State {
        kNone,    // it has none: its permission bits say it all
        kHas,     // it has this one
        kUnread,  // nothing told whether it has one
    };

    // The access ACL of the regular file that the O_PATH descriptor `at`
    // (opened without following) is open on, standing at `name` in
    // `folder`: read through a descriptor of that very file, opened for
    // reading without following, else through /proc; kUnread when neither
    // reaches it (it may not be read, and /proc is not this process's) or
    // what is read is not of the form the system writes.
    static WynAccessAcl Of(int folder, const std::string& name, int at);
    // The ACL the permission bits alone make: the owner's, the group's and
    // everyone else's entries.
    static WynAccessAcl FromMode(mode_t mode);
    // Takes from the file `fd` is open on any access ACL it has (a new file
    // has one from its folder's default ACL).
    static void RemoveFrom(int fd);

    State Known() const { return m_state; }
    // The least any entry but the owner's gives (those of the group class
    // within the mask): all a file may give its group and everyone else
    // without opening it to a user its ACL names.
    mode_t LeastRights() const;
    // The file is no longer in `group` (its writer could not give it that
    // group), or no longer `owner`'s: they get named entries with the
    // rights they had, and the group it is in now no more than both
    // everyone else and every group the ACL names had; a mask over them
    // all, each entry first taken within the old mask, so no one gains.
    void KeepOut(bool ownerKept, uid_t owner, bool groupKept, gid_t group);
    // Whether it holds more than the permission bits can say.
    bool Extended() const;
    // The permission bits it makes: the owner's, the mask's (or the
    // group's) and everyone else's.
    mode_t Mode() const;
    // Gives the ACL to the file `fd` is open for writing on, which sets its
    // permission bits too; false, errno set, when it cannot (a file system
    // without ACLs, or one that takes no attribute).
    bool GiveTo(int fd) const;

private:
    struct Entry {
        uint16_t tag;
        uint16_t perm;
        uint32_t id;
    };
    bool Parse(const std::string& bytes);
    std::string Bytes() const;
    Entry* Find(uint16_t tag, uint32_t id);
    const Entry* Find(uint16_t tag) const;

    State m_state = State::kNone;
    std::vector<Entry> m_entries;  // in the system's order
};
