// tagN6MainParam: the part record of a track, 25 bytes: the performance
// offsets (track parameters 18..25, each -50..50) that the model applies to
// the track's program values; bytes 8-24 are carried as stored.
#pragma once

#include "model/data/N6RecordBytes.h"

struct tagN6MainParam {
    uint8_t b[25];
};
static_assert(sizeof(tagN6MainParam) == 25 && alignof(tagN6MainParam) == 1);

namespace MainOfs {
inline constexpr std::size_t OscBalance = 0;        // + VDA 1 level, - VDA 2 level
inline constexpr std::size_t VdfCutoff = 1;
inline constexpr std::size_t Resonance = 2;
inline constexpr std::size_t VdfEgIntensity = 3;
inline constexpr std::size_t AttackTime = 4;        // VDF and VDA EGs of both oscillators
inline constexpr std::size_t DecayTime = 5;
inline constexpr std::size_t ReleaseTime = 6;
inline constexpr std::size_t DryEffectBalance = 7;  // insert-effect balances
inline constexpr std::size_t Carried = 8;           // 17 bytes kept as stored
inline constexpr std::size_t Size = 25;
inline constexpr int FirstTrackId = 18;             // track id of byte 0

// Byte of track parameter id 18..25.
constexpr std::size_t TrackId(int id) { return static_cast<std::size_t>(id - FirstTrackId); }
}  // namespace MainOfs

N6REC_S8(MainOscBalance, tagN6MainParam, MainOfs::OscBalance)
N6REC_S8(MainVdfCutoff, tagN6MainParam, MainOfs::VdfCutoff)
N6REC_S8(MainResonance, tagN6MainParam, MainOfs::Resonance)
N6REC_S8(MainVdfEgIntensity, tagN6MainParam, MainOfs::VdfEgIntensity)
N6REC_S8(MainAttackTime, tagN6MainParam, MainOfs::AttackTime)
N6REC_S8(MainDecayTime, tagN6MainParam, MainOfs::DecayTime)
N6REC_S8(MainReleaseTime, tagN6MainParam, MainOfs::ReleaseTime)
N6REC_S8(MainDryEffectBalance, tagN6MainParam, MainOfs::DryEffectBalance)
