// COMBI_EX: the sounding buffer, 17,046 bytes, the one record the tone
// generator and the audio block read: a combination header with nine
// TIMBRE and nine PROG. Timbres 0-7 are the current mode's tracks; timbre 8
// is the browser's audition timbre.
#pragma once

#include "model/data/MASTER_FX.h"
#include "model/data/PROG.h"
#include "model/data/TIMBRE.h"

struct COMBI_EX {
    uint8_t b[17046];
};
static_assert(sizeof(COMBI_EX) == 17046 && alignof(COMBI_EX) == 1);

namespace CombiExOfs {
inline constexpr std::size_t Name = 0;      // name of the combination last copied in
inline constexpr std::size_t MasterFx = 13;
inline constexpr std::size_t Timbres = 42;  // timbre t at 42 + 19 t, t = 0..8
inline constexpr std::size_t Tail = 213;    // combination header bytes 194-205
inline constexpr std::size_t TailSize = 12;
inline constexpr std::size_t InstCategory = 213;  // u16, low byte first
inline constexpr std::size_t Character = 217;     // u16, low byte first
inline constexpr std::size_t HeaderSize = 225;
inline constexpr std::size_t Progs = 225;  // program t at 225 + 1,869 t
inline constexpr int TimbreCount = 9;
inline constexpr int AuditionTimbre = 8;
inline constexpr std::size_t Size = 17046;

constexpr std::size_t Timbre(int t) { return Timbres + sizeof(TIMBRE) * static_cast<std::size_t>(t); }
constexpr std::size_t Prog(int t) { return Progs + sizeof(PROG) * static_cast<std::size_t>(t); }
}  // namespace CombiExOfs
static_assert(CombiExOfs::Timbre(9) == CombiExOfs::Tail && CombiExOfs::Prog(9) == sizeof(COMBI_EX));

inline MASTER_FX& CombiExMasterFx(COMBI_EX& c) { return N6RecordBytes::At<MASTER_FX>(c.b, CombiExOfs::MasterFx); }
inline const MASTER_FX& CombiExMasterFx(const COMBI_EX& c) { return N6RecordBytes::At<MASTER_FX>(c.b, CombiExOfs::MasterFx); }
inline TIMBRE& CombiExTimbre(COMBI_EX& c, int t) { return N6RecordBytes::At<TIMBRE>(c.b, CombiExOfs::Timbre(t)); }
inline const TIMBRE& CombiExTimbre(const COMBI_EX& c, int t) { return N6RecordBytes::At<TIMBRE>(c.b, CombiExOfs::Timbre(t)); }
inline PROG& CombiExProg(COMBI_EX& c, int t) { return N6RecordBytes::At<PROG>(c.b, CombiExOfs::Prog(t)); }
inline const PROG& CombiExProg(const COMBI_EX& c, int t) { return N6RecordBytes::At<PROG>(c.b, CombiExOfs::Prog(t)); }
