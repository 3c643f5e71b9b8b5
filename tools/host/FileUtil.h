// Whole-file reads and writes for the host's commands. Writes go to a
// temporary file in the target folder and are renamed into place, so a
// failure never leaves a truncated file under the asked name.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace n6host {

class FileUtil {
public:
    static bool ReadWhole(const std::string& path, size_t maxBytes, std::vector<uint8_t>* out, std::string* error);
    static bool WriteWhole(const std::string& path, const void* data, size_t size, std::string* error);
    // Whether a file can be written at `path` (a folder there, or a folder
    // that is missing or closed to us, cannot); else the reason, as
    // "cannot write PATH: WHY". Commands ask before long work.
    static bool CheckWritable(const std::string& path, std::string* error);
    // Whether two paths name one file: the same file reached through links
    // or other spellings when both exist, else the same place once resolved.
    static bool SameFile(const std::string& a, const std::string& b);
    // Creates a uniquely named file beside `path`, with the usual permissions
    // rather than mkstemp's private ones. Returns its descriptor, or -1.
    // Until ForgetTemp, an interrupt (SIGINT, SIGTERM, SIGHUP) removes the
    // file before the program ends by it.
    static int CreateTempBeside(const std::string& path, std::string* tempPath, std::string* error);
    // The temporary file was renamed into place or removed.
    static void ForgetTemp(const std::string& tempPath);
    // Removes the temporary file and forgets it.
    static void DiscardTemp(const std::string& tempPath);
    // Renames the temporary file to `path`, or removes it when that fails
    // (errno then says why); forgets it either way.
    static bool PlaceTemp(const std::string& tempPath, const std::string& path);
    // Creates the folder and its missing parents.
    static bool MakeDirs(const std::string& path, std::string* error);
    // The folder holding the running executable.
    static std::string ExecutableDir();
    static bool IsDirectory(const std::string& path);
    static bool IsRegularFile(const std::string& path);
};

}  // namespace n6host
