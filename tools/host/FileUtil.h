// Whole-file reads and writes for the host's commands. Writes go to a
// temporary file in the target folder and are renamed into place, so a
// failure never leaves a truncated file under the asked name. Only a
// regular file is ever replaced: a symbolic link is followed and the file
// it names is written (the link stays), and a device, FIFO or socket is
// refused, never replaced by a file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace n6host {

class FileUtil {
public:
    // The bytes of the file at `path`, at most maxBytes of them. What is
    // there is looked at once opened, never waited on: a device or FIFO (put
    // there since CheckReadable, say) is refused with CheckReadable's reason.
    static bool ReadWhole(const std::string& path, size_t maxBytes, std::vector<uint8_t>* out, std::string* error);
    // Whether `path` may be read as an input: false for a device, FIFO or
    // socket (or a link to one), the reason "PATH is a KIND, not a regular
    // file: inputs are read only from regular files". What is missing or
    // unreadable is left for the read to report.
    static bool CheckReadable(const std::string& path, std::string* error);
    static bool WriteWhole(const std::string& path, const void* data, size_t size, std::string* error);
    // WriteWhole's first half: the bytes in a new temporary file beside the
    // file `path` resolves to, which PlaceTemp puts in place (or DiscardTemp
    // drops). Lets a command put several outputs in place only once all of
    // them are written.
    static bool WriteTemp(const std::string& path, const void* data, size_t size, std::string* tempPath,
                          std::string* error);
    // The file a write to `path` puts its bytes in: `path` itself, or what
    // the symbolic links at it lead to, whether that exists yet or not.
    static bool ResolveOutput(const std::string& path, std::string* target, std::string* error);
    // Whether a file can be written at `path` as WriteWhole writes it (a new
    // file beside it, renamed over it): not a folder, nor a file we may not
    // write, nor one in a folder that is missing or that we may not write
    // in; else the reason, as "cannot write PATH: WHY". A device, FIFO or
    // socket there is refused with *notAFile set and the reason "PATH is a
    // KIND, not a regular file...". When it can, *resolved (if given) is the
    // file the write goes to, as ResolveOutput finds it. Commands ask before
    // long work.
    static bool CheckWritable(const std::string& path, std::string* error, bool* notAFile = nullptr,
                              std::string* resolved = nullptr);
    // Whether two paths name one file as a write to either reaches it: each
    // followed through its symbolic links (a dangling one too) to the file a
    // write would put its bytes in; then the same file when both exist, else
    // the same place in the same folder, however spelt.
    static bool SameFile(const std::string& a, const std::string& b);
    // Creates a uniquely named file beside the file `path` resolves to, with
    // that file's permissions and owner when it exists (the usual ones for a
    // new file rather than mkstemp's private ones), given them only once it
    // is made for the writer alone (platform/WynWriteTarget.h). Returns its
    // descriptor, or -1. Its folder is opened once, where the links on the
    // way were checked, and the file is renamed and removed in that folder
    // whatever its path leads to later.
    // Until ForgetTemp, an interrupt (SIGINT, SIGTERM, SIGHUP) removes the
    // file before the program ends by it.
    static int CreateTempBeside(const std::string& path, std::string* tempPath, std::string* error);
    // What the writes so far could not carry over to the files they
    // replaced (an ACL that could not be read or given), one sentence each
    // naming the output; taken, so each is said once.
    static std::vector<std::string> TakeNotes();
    // The temporary file was renamed into place or removed.
    static void ForgetTemp(const std::string& tempPath);
    // Removes the temporary file and forgets it.
    static void DiscardTemp(const std::string& tempPath);
    // Renames the temporary file over the file it was made beside, or removes
    // it when that fails (errno then says why), when `path` now goes
    // through a link that is not followed, or when another user's link or
    // file stands at its name in a shared folder; forgets it either way.
    // *why (when given) is the reason to put after "cannot replace PATH: ":
    // the link's or the file's, where one stopped it.
    static bool PlaceTemp(const std::string& tempPath, const std::string& path, std::string* why = nullptr);
    // Creates the folder and its missing parents; `made` (when given) gets
    // each folder this call created, outermost first.
    static bool MakeDirs(const std::string& path, std::string* error, std::vector<std::string>* made = nullptr);
    // The folder holding the running executable.
    static std::string ExecutableDir();
    static bool IsDirectory(const std::string& path);
    // "a/b//" as "a/b"; "/" stays.
    static std::string StripTrailingSlashes(std::string path);
    static bool IsRegularFile(const std::string& path);
};

}  // namespace n6host
