// PROG_MODE: the Program-mode record, 1,888 bytes: the single track's TIMBRE
// (its bank and number bytes name the program) followed by the PROG.
#pragma once

#include "model/data/PROG.h"
#include "model/data/TIMBRE.h"

struct PROG_MODE {
    uint8_t b[1888];
};
static_assert(sizeof(PROG_MODE) == 1888 && alignof(PROG_MODE) == 1);

namespace ProgModeOfs {
inline constexpr std::size_t Timbre = 0;
inline constexpr std::size_t Prog = 19;
inline constexpr std::size_t Size = 1888;
}  // namespace ProgModeOfs
static_assert(ProgModeOfs::Prog + sizeof(PROG) == sizeof(PROG_MODE));

inline TIMBRE& ProgModeTimbre(PROG_MODE& r) { return N6RecordBytes::At<TIMBRE>(r.b, ProgModeOfs::Timbre); }
inline const TIMBRE& ProgModeTimbre(const PROG_MODE& r) { return N6RecordBytes::At<TIMBRE>(r.b, ProgModeOfs::Timbre); }
inline PROG& ProgModeProg(PROG_MODE& r) { return N6RecordBytes::At<PROG>(r.b, ProgModeOfs::Prog); }
inline const PROG& ProgModeProg(const PROG_MODE& r) { return N6RecordBytes::At<PROG>(r.b, ProgModeOfs::Prog); }
