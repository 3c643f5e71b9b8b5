// n6vx-gen: writes every bundle resource into the folder given.
#include <cstdio>
#include <map>
#include <string>

#include <unistd.h>

#include "tools/gen/GenStep.h"

namespace n6gen {

// Built on the first call, so registrars run during static initialization find it ready whatever
// the order of the source files.
static std::map<std::string, GenFunction>& Steps() {
    static std::map<std::string, GenFunction> steps;
    return steps;
}

// A later step of the same name replaces the earlier one.
GenStepRegistrar::GenStepRegistrar(const char* name, GenFunction run) { Steps()[name] = run; }

bool WriteResourceFile(const std::string& dir, const std::string& name, const void* data,
                       size_t size) {
    const std::string path = dir + "/" + name;
    const std::string temp = path + ".tmp";
    FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) return false;
    bool ok = size == 0 || std::fwrite(data, 1, size, f) == size;
    // The close stands first so that it runs even after a short write; it flushes the buffer, so
    // its failure counts too.
    ok = (std::fclose(f) == 0) && ok;
    if (ok) ok = std::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) unlink(temp.c_str());
    return ok;
}

}  // namespace n6gen

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: n6vx-gen RESOURCE_FOLDER [STEP...]\n");
        return 2;
    }
    const std::string dir = argv[1];
    // Steps run in the map's name order, not that of the arguments, and the first failure stops
    // the rest.
    for (const auto& [name, run] : n6gen::Steps()) {
        bool wanted = argc == 2;
        for (int i = 2; i < argc; ++i) wanted = wanted || name == argv[i];
        if (!wanted) continue;
        if (!run(dir)) {
            std::fprintf(stderr, "n6vx-gen: step %s failed\n", name.c_str());
            return 1;
        }
    }
    return 0;
}
