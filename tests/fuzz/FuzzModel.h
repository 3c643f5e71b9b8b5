// The one model a fuzz target feeds, made on first use with HOME and the
// data folders in a fresh temporary folder (no default files, nothing of the
// user's), without bundle resources: the readers under test need none.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

#include "plugin/CN6Host.h"

namespace n6fuzz {

// The temporary home, removed when the run ends (libFuzzer ends by exit).
inline std::string& HomeDir() {
    static std::string dir;
    return dir;
}

inline void RemoveHomeDir() {
    std::error_code ignored;
    if (!HomeDir().empty()) std::filesystem::remove_all(HomeDir(), ignored);
}

inline CN6Host& Model() {
    static CN6Host* model = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::string dir = std::string(tmp && tmp[0] == '/' ? tmp : "/tmp") + "/n6vx-fuzz-XXXXXX";
        if (mkdtemp(dir.data())) {
            HomeDir() = dir;
            std::atexit(RemoveHomeDir);
            const std::string home = dir;
            setenv("HOME", home.c_str(), 1);
            setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
            setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
            setenv("XDG_DATA_DIRS", (home + "/shared").c_str(), 1);
        }
        setenv("N6VX_RESOURCES", "/nonexistent", 1);
        CN6Host* m = new CN6Host(nullptr);
        m->SetBlockSize(32);
        return m;
    }();
    return *model;
}

// Renders one block so that whatever a load left behind is played.
inline void PlayOneBlock(CN6Host& m) {
    float a[32], b[32], c[32], d[32];
    float* out[4] = {a, b, c, d};
    m.MidiInFromOwner(0x90, 60, 100, 0);
    m.VstProcessReplacing(nullptr, out, 32);
    m.MidiInFromOwner(0x80, 60, 0, 0);
}

}  // namespace n6fuzz
