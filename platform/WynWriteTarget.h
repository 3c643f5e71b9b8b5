// Where a file written whole lands, and the new file its bytes go into
// before a rename puts it there. A write to a path follows the symbolic
// links at it, the whole chain, and replaces the file at the end, in that
// file's own folder: the links stay links, and the file keeps its mode, its
// ACL and, where the system lets us give them, its owner and group, as if
// written in place.
// The plug-in's saves and the command-line host's outputs both go this way.
//
// A link in a sticky folder that everyone may write (such as /tmp) is
// followed only when it belongs to the writer or to the folder's owner:
// another user could plant one there to have our write land in a file of
// ours. For a link that names the file, that is what the system's open()
// does with protected links on; one that names a folder on the path the
// system follows, and we refuse it all the same.
//
// Where a write lands is found by walking its path a name at a time, each
// opened in the folder the last one opened, never by the path again: the
// folder the file is written in is the one whose links were checked, even
// when another user swaps a folder on the path for a link meanwhile.
#pragma once

#include <string>

#include "platform/WynWriteRefusal.h"

// The path a write to `path` puts its bytes in: `path` itself, or where the
// symbolic links at it lead (a relative link read from its own folder),
// whether that exists yet or not. False, errno set, when a link cannot be
// read, the chain is longer than the system follows (ELOOP), a step
// would be longer than a path may be (ENAMETOOLONG), or a link, to the file
// or to a folder on its path, is refused as above (EACCES; *refusedLink,
// when given, names it).
bool WynResolveWriteTarget(const std::string& path, std::string* target, std::string* refusedLink = nullptr);

// The folder a write to `path` puts its bytes in, opened (O_PATH) at the end
// of that walk, and in *name the file's name there (which the write may
// make); *target is the path WynResolveWriteTarget gives. -1, errno set, as
// that fails (EACCES and *refusedLink for a refused link), or ENOENT when a
// folder on the way is missing (*name and *target set all the same).
int WynOpenWriteFolder(const std::string& path, std::string* name, std::string* target,
                       std::string* refusedLink = nullptr);

// The folder part of a path: "." for a bare name, "/" for one at the root.
std::string WynFolderOf(const std::string& path);

// What WynCreateReplacementFor could not carry over from the file it
// replaces, beside why it made nothing.
struct WynReplacementReport {
    WynWriteRefusal refusal = WynWriteRefusal::kNone;
    // Nothing told whether the old file has an ACL (it could not be read,
    // and /proc is not this process's): its group and everyone else get
    // nothing of the new file.
    bool aclUnread = false;
    // Its ACL could not be given (the file system took none): its group
    // and everyone else get no more than the least any entry of it gave.
    bool aclNotGiven = false;
};

// A new, empty file in `folder` beside the file `name` (under a short name
// of its own: ".n6vx-" and six letters or digits), open for writing and
// closed on exec. It is made for the writer alone and keeps to it until it
// is given its final owner and group, and then its ACL (which sets its
// permission bits) or its permission bits, in one step, so that no state
// it passes through is more open to anyone than the file it replaces:
// another user who opens it early keeps what he opened.
// When `name` is a regular file the new one takes its permission bits, its
// access ACL (or none, as it has none) and, where allowed, its owner and
// group, or its group alone. An owner or group it cannot take gets a named
// entry in its ACL with the rights it had, and the group it is in no more
// than both everyone else and each group the old ACL names had; where the
// file system takes no ACL, its group and everyone else get no more than
// the rights both had. An ACL that cannot be read or given leaves the group
// and everyone else no more than the least any of its entries gave (nothing,
// unread): see WynReplacementReport. Else it gets the usual mode of a new
// file, as open(..., 0666) makes it there (the umask taken off, or the
// folder's default ACL applied). What is at `name` is looked at without
// following a link: a link put there since the walk that found the folder
// is refused as the walk refuses one, else replaced as a new file is; a
// file of another user in a sticky folder all may write is refused, and so
// is a file the rename could not replace: in a sticky folder, one that is
// neither the writer's nor the folder owner's where the writer is not
// privileged (CAP_FOWNER); an append-only one anywhere (-1, EACCES,
// report->refusal says which). Returns the descriptor and sets *tempName (a
// name in `folder`), or returns -1 with errno set.
int WynCreateReplacementFor(int folder, const std::string& name, std::string* tempName,
                            WynReplacementReport* report = nullptr);
// What stands at `name` in `folder` that a write refuses (as above), or
// kNone: said as the reason when what stands there stops a write.
WynWriteRefusal WynRefusalAt(int folder, const std::string& name);
// What a write to `path` would refuse, as far as it can be told before
// anything is written: a link on the way that is not followed (kLink), else
// what stands at the file's name (WynRefusalAt); kNone for anything else.
WynWriteRefusal WynRefusalFor(const std::string& path);
// Renames `temp` over `name`, both in `folder`, unless what stands at the
// name by then is refused (false, EACCES, *refusal set); in a sticky folder
// all may write, a name found free is taken only while it still is, so
// nothing another user puts there meanwhile is replaced. The temporary
// file is left to the caller when it fails.
bool WynPlaceReplacement(int folder, const std::string& temp, const std::string& name,
                         WynWriteRefusal* refusal = nullptr);
// The length of that new file's name: a folder with less room for a name
// takes no file written this way.
size_t WynReplacementNameSize();
