// COMBI: one combination, 15,158 bytes: a 206-byte header (name, MASTER_FX,
// eight TIMBRE, browser masks) and the eight PROG its timbres play. The
// timbres' bank and number bytes only say where a program came from; the
// sound is the PROG inside the combination.
#pragma once

#include "model/data/MASTER_FX.h"
#include "model/data/PROG.h"
#include "model/data/TIMBRE.h"

struct COMBI {
    uint8_t b[15158];
};
static_assert(sizeof(COMBI) == 15158 && alignof(COMBI) == 1);

namespace CombiOfs {
inline constexpr std::size_t Name = 0;  // 12 characters and a NUL
inline constexpr std::size_t MasterFx = 13;
inline constexpr std::size_t Timbres = 42;  // timbre t at 42 + 19 t
inline constexpr std::size_t InstCategory = 194;  // u16, low byte first
inline constexpr std::size_t Carried196 = 196;    // 2 bytes kept as stored
inline constexpr std::size_t Character = 198;     // u16, low byte first
inline constexpr std::size_t Carried200 = 200;    // 6 bytes kept as stored
inline constexpr std::size_t Tail = 194;          // bytes 194-205: masks and carried bytes
inline constexpr std::size_t TailSize = 12;
inline constexpr std::size_t HeaderSize = 206;
inline constexpr std::size_t Progs = 206;  // program t at 206 + 1,869 t
inline constexpr int TrackCount = 8;
inline constexpr std::size_t Size = 15158;

constexpr std::size_t Timbre(int t) { return Timbres + sizeof(TIMBRE) * static_cast<std::size_t>(t); }
constexpr std::size_t Prog(int t) { return Progs + sizeof(PROG) * static_cast<std::size_t>(t); }
}  // namespace CombiOfs
static_assert(CombiOfs::Timbre(8) == CombiOfs::Tail && CombiOfs::Prog(8) == sizeof(COMBI));

constexpr void SetCombiName(COMBI& c, const char* text) { N6RecordBytes::SetName12(c.b, CombiOfs::Name, text); }
constexpr void GetCombiName(const COMBI& c, char* out13) { N6RecordBytes::GetName12(c.b, CombiOfs::Name, out13); }
constexpr uint16_t CombiInst(const COMBI& c) { return N6RecordBytes::U16LE(c.b, CombiOfs::InstCategory); }
constexpr void SetCombiInst(COMBI& c, uint16_t mask) { N6RecordBytes::SetU16LE(c.b, CombiOfs::InstCategory, mask); }
constexpr uint16_t CombiCharacter(const COMBI& c) { return N6RecordBytes::U16LE(c.b, CombiOfs::Character); }
constexpr void SetCombiCharacter(COMBI& c, uint16_t mask) { N6RecordBytes::SetU16LE(c.b, CombiOfs::Character, mask); }

inline MASTER_FX& CombiMasterFx(COMBI& c) { return N6RecordBytes::At<MASTER_FX>(c.b, CombiOfs::MasterFx); }
inline const MASTER_FX& CombiMasterFx(const COMBI& c) { return N6RecordBytes::At<MASTER_FX>(c.b, CombiOfs::MasterFx); }
inline TIMBRE& CombiTimbre(COMBI& c, int t) { return N6RecordBytes::At<TIMBRE>(c.b, CombiOfs::Timbre(t)); }
inline const TIMBRE& CombiTimbre(const COMBI& c, int t) { return N6RecordBytes::At<TIMBRE>(c.b, CombiOfs::Timbre(t)); }
inline PROG& CombiProg(COMBI& c, int t) { return N6RecordBytes::At<PROG>(c.b, CombiOfs::Prog(t)); }
inline const PROG& CombiProg(const COMBI& c, int t) { return N6RecordBytes::At<PROG>(c.b, CombiOfs::Prog(t)); }
