// MASTER_FX: the 29-byte master-effect block of a combination, of the Multi
// record and of the sounding buffer: the INSERT_FX layout (bytes 0-24, same
// accessors) followed by the two effect returns.
#pragma once

#include "model/data/INSERT_FX.h"

struct MASTER_FX {
    uint8_t b[29];
};
static_assert(sizeof(MASTER_FX) == 29 && alignof(MASTER_FX) == 1);

namespace MasterFxOfs {
inline constexpr std::size_t Return1Dest = 25;   // 0..7: output pair counted from 1, 0 none
inline constexpr std::size_t Return2Dest = 26;
inline constexpr std::size_t Return1Level = 27;  // 0..99
inline constexpr std::size_t Return2Level = 28;
inline constexpr std::size_t Size = 29;

constexpr std::size_t ReturnDest(int ret) { return ret ? Return2Dest : Return1Dest; }
constexpr std::size_t ReturnLevel(int ret) { return ret ? Return2Level : Return1Level; }
}  // namespace MasterFxOfs

// ret 0 = return 1, 1 = return 2.
constexpr uint8_t MasterFxReturnDest(const MASTER_FX& f, int ret) { return f.b[MasterFxOfs::ReturnDest(ret)]; }
constexpr void SetMasterFxReturnDest(MASTER_FX& f, int ret, uint8_t v) { f.b[MasterFxOfs::ReturnDest(ret)] = v; }
constexpr uint8_t MasterFxReturnLevel(const MASTER_FX& f, int ret) { return f.b[MasterFxOfs::ReturnLevel(ret)]; }
constexpr void SetMasterFxReturnLevel(MASTER_FX& f, int ret, uint8_t v) { f.b[MasterFxOfs::ReturnLevel(ret)] = v; }
