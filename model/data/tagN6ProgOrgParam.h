// tagN6ProgOrgParam: the original-value record of a track, 40 bytes: the
// program values that the track's performance offsets start from. Bytes
// 24-39 are carried as stored.
#pragma once

#include "model/data/N6RecordBytes.h"

struct tagN6ProgOrgParam {
    uint8_t b[40];
};
static_assert(sizeof(tagN6ProgOrgParam) == 40 && alignof(tagN6ProgOrgParam) == 1);

// Twin fields: oscillator 1 at the named offset, oscillator 2 one byte after.
namespace OrgOfs {
inline constexpr std::size_t VdaOscLevel = 0;
inline constexpr std::size_t VdfCutoff = 2;
inline constexpr std::size_t VdfResonance = 4;  // bit 7 resonance off, bits 0-6 resonance
inline constexpr std::size_t VdfEgIntensity = 6;
inline constexpr std::size_t VdfEgAttackTime = 8;
inline constexpr std::size_t VdaEgAttackTime = 10;
inline constexpr std::size_t VdfEgDecayTime = 12;
inline constexpr std::size_t VdaEgDecayTime = 14;
inline constexpr std::size_t VdfEgReleaseTime = 16;
inline constexpr std::size_t VdaEgReleaseTime = 18;
inline constexpr std::size_t IFxBalance = 20;  // fx1, fx1 second, fx2, fx2 second
inline constexpr std::size_t Carried = 24;     // 16 bytes kept as stored
inline constexpr std::size_t Size = 40;

constexpr std::size_t Osc(std::size_t field, int osc) { return field + static_cast<std::size_t>(osc); }
}  // namespace OrgOfs

#define N6REC_ORG_OSC(Name, Field)                                                                   \
    constexpr uint8_t Org##Name(const tagN6ProgOrgParam& o, int osc) { return o.b[OrgOfs::Osc(Field, osc)]; } \
    constexpr void SetOrg##Name(tagN6ProgOrgParam& o, int osc, uint8_t v) { o.b[OrgOfs::Osc(Field, osc)] = v; }
N6REC_ORG_OSC(VdaOscLevel, OrgOfs::VdaOscLevel)
N6REC_ORG_OSC(VdfCutoff, OrgOfs::VdfCutoff)
N6REC_ORG_OSC(VdfResonanceByte, OrgOfs::VdfResonance)
N6REC_ORG_OSC(VdfEgIntensity, OrgOfs::VdfEgIntensity)
N6REC_ORG_OSC(VdfEgAttackTime, OrgOfs::VdfEgAttackTime)
N6REC_ORG_OSC(VdaEgAttackTime, OrgOfs::VdaEgAttackTime)
N6REC_ORG_OSC(VdfEgDecayTime, OrgOfs::VdfEgDecayTime)
N6REC_ORG_OSC(VdaEgDecayTime, OrgOfs::VdaEgDecayTime)
N6REC_ORG_OSC(VdfEgReleaseTime, OrgOfs::VdfEgReleaseTime)
N6REC_ORG_OSC(VdaEgReleaseTime, OrgOfs::VdaEgReleaseTime)
#undef N6REC_ORG_OSC

// Original resonance (bits 0-6) of the resonance byte.
constexpr uint8_t OrgVdfResonance(const tagN6ProgOrgParam& o, int osc)
{
    return N6RecordBytes::Bits(o.b, OrgOfs::Osc(OrgOfs::VdfResonance, osc), 0, 7);
}

// Insert-effect balance index 0..3 (fx1, fx1 second, fx2, fx2 second).
constexpr uint8_t OrgIFxBalance(const tagN6ProgOrgParam& o, int index) { return o.b[OrgOfs::IFxBalance + static_cast<std::size_t>(index)]; }
constexpr void SetOrgIFxBalance(tagN6ProgOrgParam& o, int index, uint8_t v) { o.b[OrgOfs::IFxBalance + static_cast<std::size_t>(index)] = v; }
