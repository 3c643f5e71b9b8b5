// Models with the real engine over the built bundle's resources, for the
// tests of saved state: what a model saves, what another one makes of it,
// and what both then play.
#pragma once

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "plugin/CN6Host.h"
#include "tests/plugin/ModelTestSupport.h"
#include "tests/plugin/SpineTestHost.h"

namespace savedtest {

using Bytes = std::vector<uint8_t>;

struct Rig {
    modeltest::TestOwner owner;
    std::unique_ptr<CN6Host> model;

    Rig() {
        spinetest::UseBundleResources();
        model.reset(new CN6Host(&owner));
        model->SetBlockSize(32);
        model->Resume();
    }
    CN6Host* operator->() { return model.get(); }
    CN6Host& operator*() { return *model; }

    // The whole-state image as the model writes it now.
    Bytes Image() {
        void* p = nullptr;
        const long n = model->GetAllData(&p);
        return Bytes(static_cast<uint8_t*>(p), static_cast<uint8_t*>(p) + n);
    }
    Bytes Chunk(bool program) {
        void* p = nullptr;
        const long n = model->GetChunk(&p, program);
        return n > 0 ? Bytes(static_cast<uint8_t*>(p), static_cast<uint8_t*>(p) + n) : Bytes();
    }
    bool SetChunk(Bytes bytes, bool program) {
        return model->SetChunk(bytes.data(), static_cast<long>(bytes.size()), program) != 0;
    }

    // A chord on channels 1 and 2, held for `blocks` engine blocks and
    // released for as many; all four outputs, one block after the other.
    std::vector<float> Play(int blocks = 160) {
        std::vector<float> out;
        std::vector<float> ch[4];
        float* ptr[4];
        for (int c = 0; c < 4; ++c) {
            ch[c].assign(32, 0.0f);
            ptr[c] = ch[c].data();
        }
        for (int b = 0; b < 2 * blocks; ++b) {
            for (uint8_t status : {uint8_t(0x90), uint8_t(0x91)}) {
                if (b == 0) {
                    model->MidiInFromOwner(status, 60, 100, 0);
                    model->MidiInFromOwner(status, 67, 90, 0);
                } else if (b == blocks) {
                    model->MidiInFromOwner(status, 60, 0, 0);
                    model->MidiInFromOwner(status, 67, 0, 0);
                }
            }
            model->VstProcessReplacing(nullptr, ptr, 32);
            for (int c = 0; c < 4; ++c) out.insert(out.end(), ch[c].begin(), ch[c].end());
        }
        return out;
    }
};

// The first offset where two byte strings differ, -1 when they are equal.
inline long FirstDiff(const Bytes& a, const Bytes& b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i)
        if (a[i] != b[i]) return static_cast<long>(i);
    return a.size() == b.size() ? -1 : static_cast<long>(n);
}

inline double Energy(const std::vector<float>& s) {
    double e = 0.0;
    for (float v : s) e += double(v) * v;
    return e;
}

}  // namespace savedtest
