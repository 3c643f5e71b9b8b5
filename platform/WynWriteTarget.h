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

// A new, empty file in `folder` beside the file `name` (under a short name
// of its own: ".n6vx-" and six letters or digits), open for writing and
// closed on exec. It is made for the writer alone and only then given its
// final owner, group, mode and ACL, so that it is never more open than the
// file it replaces: another user who opens it early keeps what he opened.
// When `name` is a regular file the new one takes its permission bits, its
// access ACL (or none, as it has none) and, where allowed, its owner and
// group, or its group alone (a group it cannot take leaves it no more than
// the rights both the group and others had; an ACL it cannot take, no more
// than the ACL gave the group); else the usual ones of a new file, as
// open(..., 0666) makes it there (the umask taken off, or the folder's
// default ACL applied). What is at `name` is looked at without following a
// link: a link put there since the walk that found the folder is refused
// as the walk refuses one (-1, EACCES, *linkRefused set), else replaced as a
// new file is. Returns the descriptor and sets *tempName (a name in
// `folder`), or returns -1 with errno set.
int WynCreateReplacementFor(int folder, const std::string& name, std::string* tempName, bool* linkRefused = nullptr);
// Whether `name` in `folder` is a link a write refuses to follow (as
// above): said as the reason when what stands there stops a write.
bool WynIsRefusedLinkAt(int folder, const std::string& name);
// The length of that new file's name: a folder with less room for a name
// takes no file written this way.
size_t WynReplacementNameSize();
