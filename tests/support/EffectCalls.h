// Calls a host makes on an effect through the public interface, for the
// programs that drive the built plug-in from threads of their own.
#pragma once

#include <cstdint>
#include <vector>

#include "compat/vst/VstAbi.h"

namespace n6test {

inline intptr_t Dispatch(vst::AEffect* e, int32_t op, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr,
                         float opt = 0.0f) {
    return e->dispatcher(e, op, index, value, ptr, opt);
}

// Opens the effect and switches it on at `rate` and blocks of `frames`, as
// a host does before its first block.
inline void OpenAndSwitchOn(vst::AEffect* e, float rate, int32_t frames) {
    Dispatch(e, vst::effOpen);
    Dispatch(e, vst::effSetSampleRate, 0, 0, nullptr, rate);
    Dispatch(e, vst::effSetBlockSize, 0, frames);
    Dispatch(e, vst::effMainsChanged, 0, 1);
}

// A copy of the bank chunk (or the program chunk), as a host keeps what it
// saved; empty when the effect gives none.
inline std::vector<char> SavedChunk(vst::AEffect* e, bool program) {
    void* data = nullptr;
    const intptr_t size = Dispatch(e, vst::effGetChunk, program ? 1 : 0, 0, &data);
    if (size <= 0 || !data) return {};
    return std::vector<char>(static_cast<const char*>(data), static_cast<const char*>(data) + size);
}

}  // namespace n6test
