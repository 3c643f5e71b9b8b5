// MULTI: the Multi-mode record, 15,133 bytes, no name: MASTER_FX, eight
// TIMBRE (tracks 0-7) and the eight PROG the tracks play.
#pragma once

#include "model/data/MASTER_FX.h"
#include "model/data/PROG.h"
#include "model/data/TIMBRE.h"

struct MULTI {
    uint8_t b[15133];
};
static_assert(sizeof(MULTI) == 15133 && alignof(MULTI) == 1);

namespace MultiOfs {
inline constexpr std::size_t MasterFx = 0;
// Timbre 7 starts at 29 + 19 * 7 = 162 and ends at byte 180, just before the programs.
inline constexpr std::size_t Timbres = 29;  // track t at 29 + 19 t
inline constexpr std::size_t Progs = 181;   // program t at 181 + 1,869 t
inline constexpr int TrackCount = 8;
inline constexpr std::size_t Size = 15133;

// The track index is not checked. Index 8 gives the end of the array, which the assertion below
// relies on; real accesses need 0..7.
constexpr std::size_t Timbre(int t) { return Timbres + sizeof(TIMBRE) * static_cast<std::size_t>(t); }
constexpr std::size_t Prog(int t) { return Progs + sizeof(PROG) * static_cast<std::size_t>(t); }
}  // namespace MultiOfs
// Ties the literal offsets to the nested record sizes: 29 + 19 * 8 = 181 and 181 + 1,869 * 8 =
// 15,133. If TIMBRE or PROG changes size, the build stops here.
static_assert(MultiOfs::Timbre(8) == MultiOfs::Progs && MultiOfs::Prog(8) == sizeof(MULTI));

// These return views into m's own bytes, so a write through one changes the record, and none may
// outlive it.
inline MASTER_FX& MultiMasterFx(MULTI& m) { return N6RecordBytes::At<MASTER_FX>(m.b, MultiOfs::MasterFx); }
inline const MASTER_FX& MultiMasterFx(const MULTI& m) { return N6RecordBytes::At<MASTER_FX>(m.b, MultiOfs::MasterFx); }
inline TIMBRE& MultiTimbre(MULTI& m, int t) { return N6RecordBytes::At<TIMBRE>(m.b, MultiOfs::Timbre(t)); }
inline const TIMBRE& MultiTimbre(const MULTI& m, int t) { return N6RecordBytes::At<TIMBRE>(m.b, MultiOfs::Timbre(t)); }
inline PROG& MultiProg(MULTI& m, int t) { return N6RecordBytes::At<PROG>(m.b, MultiOfs::Prog(t)); }
inline const PROG& MultiProg(const MULTI& m, int t) { return N6RecordBytes::At<PROG>(m.b, MultiOfs::Prog(t)); }
