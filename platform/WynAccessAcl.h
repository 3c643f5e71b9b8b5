// A file's access ACL, as the system keeps it beside the permission bits
// (the "system.posix_acl_access" attribute): who else may read or write the
// file. A file written whole replaces the old one with a new file, which
// must be given the old one's ACL, or its users lose their rights and its
// group gains the mask's. Read and given as the attribute's bytes, so no
// ACL library is needed.
#pragma once

#include <string>

#include <sys/types.h>

class WynAccessAcl {
public:
    // The access ACL of the file `fd` is open on (an O_PATH descriptor
    // too); empty when the file has none (its permission bits say it all),
    // or it cannot be read or is not of the form the system writes.
    static WynAccessAcl Of(int fd);
    // Takes from the file `fd` is open on any access ACL it has (a new file
    // has one from its folder's default ACL).
    static void RemoveFrom(int fd);

    bool Empty() const { return m_bytes.empty(); }
    // What the file's group may do (0 to 7): its group entry within the
    // mask. The permission bits show the mask there, which may give more.
    mode_t GroupRights() const;
    // The group's entry and everyone else's given no more than `rights`.
    void Narrow(mode_t rights);
    // Gives the ACL to the file `fd` is open for writing on, which sets its
    // permission bits too; false, errno set, when it cannot (a file system
    // without ACLs).
    bool GiveTo(int fd) const;

private:
    std::string m_bytes;
};
