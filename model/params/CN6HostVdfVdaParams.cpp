// Program parameters 77-168: the two filters (VDF) and the two amplifiers
// (VDA). Filter 2's and amplifier 2's members are those of 1 on the second
// oscillator's blocks.
#include "model/data/N6OrgValueMap.h"
#include "plugin/CN6Host.h"

namespace {
using N6ParamDesc::Clamp;
}  // namespace

// Plain values also go to the editor record.
#define N6_OSC_PLAIN(Name, O, Field)                                                                         \
    void CN6Host::SetProgParam##Name(tagN6ProgParam* edit, PROG* prog, long track, long id, long, long value, \
                                     void*) {                                                                 \
        StoreProgByte(prog, edit, track, id, value, ProgOfs::Osc(O, ProgOscOfs::Field),                     \
                      ProgParamOfs::Osc(O, ProgParamOscOfs::Field), &CN6HostNotifier::PostProgParam##Name); \
    }                                                                                                         \
    long CN6Host::GetProgParam##Name(tagN6ProgParam*, PROG* prog, long, long id, long, void*) {               \
        return LoadProgByte(prog, id, ProgOfs::Osc(O, ProgOscOfs::Field));                                  \
    }

// Org value plus the track's performance offset.
#define N6_OSC_ORG(Name, Org)                                                                                  \
    void CN6Host::SetProgParam##Name(tagN6ProgParam*, PROG* prog, long track, long id, long, long value, void*) { \
        SetOffsettableProgParam(prog, track, id, value, Org, &CN6HostNotifier::PostProgParam##Name);          \
    }                                                                                                         \
    long CN6Host::GetProgParam##Name(tagN6ProgParam*, PROG* prog, long track, long, long sub, void*) {        \
        return GetOffsettableProgParam(prog, track, Org, sub);                                                \
    }

// Defines the setter and getter of one polarity. Which selects the keyboard-track or velocity
// group and Stage the EG time it applies to; the shared SetPolarityProgParam and
// GetPolarityProgParam do the storing and reading. The getter ignores the track, so no performance
// offset enters the result.
#define N6_OSC_POLARITY(Name, O, Which, Stage)                                                               \
    void CN6Host::SetProgParam##Name(tagN6ProgParam* edit, PROG* prog, long track, long, long, long value,    \
                                     void*) {                                                                 \
        SetPolarityProgParam(edit, prog, track, O, Which, Stage, value, &CN6HostNotifier::PostProgParam##Name); \
    }                                                                                                         \
    long CN6Host::GetProgParam##Name(tagN6ProgParam*, PROG* prog, long, long, long, void*) {                  \
        return GetPolarityProgParam(prog, O, Which, Stage);                                                 \
    }

// Pastes the four stage names onto Prefix: Vdf1EgKbdTrackPolarity yields members ending in
// AttackTime, DecayTime, SlopeTime and ReleaseTime. The attack and break point levels have no
// polarity. Adding a stage here adds a pair of members to both groups of both units.
#define N6_POLARITIES(Prefix, O, Which)                                       \
    N6_OSC_POLARITY(Prefix##AttackTime, O, Which, kEgAttackTime)              \
    N6_OSC_POLARITY(Prefix##DecayTime, O, Which, kEgDecayTime)                \
    N6_OSC_POLARITY(Prefix##SlopeTime, O, Which, kEgSlopeTime)                \
    N6_OSC_POLARITY(Prefix##ReleaseTime, O, Which, kEgReleaseTime)

// The resonance switch is stored inverted in bit 7 of the resonance byte,
// in the program and in the org record alike.
#define N6_RESONANCE_SW(N, O)                                                                                \
    void CN6Host::SetProgParamVdf##N##ResonanceSw(tagN6ProgParam*, PROG* prog, long track, long, long,        \
                                                  long value, void*) {                                        \
        SetResonanceSwitch(prog, track, O, value, &CN6HostNotifier::PostProgParamVdf##N##ResonanceSw);       \
    }                                                                                                         \
    long CN6Host::GetProgParamVdf##N##ResonanceSw(tagN6ProgParam*, PROG* prog, long, long, long, void*) {     \
        return (prog->b[ProgOfs::Osc(O, ProgOscOfs::VdfResonance)] & 0x80) ? 0 : 1;                         \
    }

// The EG block both units (Vdf, Vda) share; the filter's release level
// comes on top.
#define N6_EG_MEMBERS(Unit, N, O)                                                         \
    N6_OSC_ORG(Unit##N##EgAttackTime, kOrg##Unit##1EgAttackTime + O)                      \
    N6_OSC_PLAIN(Unit##N##EgAttackLevel, O, Unit##EgAttackLevel)                          \
    N6_OSC_ORG(Unit##N##EgDecayTime, kOrg##Unit##1EgDecayTime + O)                        \
    N6_OSC_PLAIN(Unit##N##EgBreakPoint, O, Unit##EgBreakPoint)                            \
    N6_OSC_PLAIN(Unit##N##EgSlopeTime, O, Unit##EgSlopeTime)                              \
    N6_OSC_PLAIN(Unit##N##EgSustainLevel, O, Unit##EgSustainLevel)                        \
    N6_OSC_ORG(Unit##N##EgReleaseTime, kOrg##Unit##1EgReleaseTime + O)                    \
    N6_POLARITIES(Unit##N##EgKbdTrackPolarity, O, k##Unit##EgKbdTrackPolarity)            \
    N6_POLARITIES(Unit##N##EgVelSensPolarity, O, k##Unit##EgVelSensPolarity)

// N is the number pasted into the member names, O the zero-based oscillator index, so the two must
// be passed together as (1, 0) or (2, 1). N has to be a literal, since operands of ## are not
// expanded first. The org ids are formed as the id of unit 1 plus O, which requires the id of unit
// 2 to follow directly after it in the enumeration. Line comments cannot go inside these macros:
// the backslash joins the lines first, and the comment would swallow the rest.
#define N6_VDF_MEMBERS(N, O)                                                              \
    N6_OSC_ORG(Vdf##N##Cutoff, kOrgVdf1Cutoff + O)                                        \
    N6_RESONANCE_SW(N, O)                                                                 \
    N6_OSC_ORG(Vdf##N##Resonance, kOrgVdf1Resonance + O)                                  \
    N6_OSC_PLAIN(Vdf##N##KbdTrackCenter, O, VdfKbdTrackCenter)                            \
    N6_OSC_PLAIN(Vdf##N##CutoffKbdTrack, O, VdfCutoffKbdTrack)                            \
    N6_OSC_ORG(Vdf##N##EgIntensity, kOrgVdf1EgIntensity + O)                              \
    N6_OSC_PLAIN(Vdf##N##EgTimeKbdTrack, O, VdfEgTimeKbdTrack)                            \
    N6_OSC_PLAIN(Vdf##N##EgTimeVelSens, O, VdfEgTimeVelSens)                              \
    N6_OSC_PLAIN(Vdf##N##EgIntensityVelSens, O, VdfEgIntensityVelSens)                    \
    N6_EG_MEMBERS(Vdf, N, O)                                                              \
    N6_OSC_PLAIN(Vdf##N##EgReleaseLevel, O, VdfEgReleaseLevel)

// Follows the same N and O rule as the filter list. The oscillator level is the one value ahead of
// the EG block that takes a performance offset; the five after it are plain bytes.
#define N6_VDA_MEMBERS(N, O)                                                              \
    N6_OSC_ORG(Vda##N##OscLevel, kOrgVda1OscLevel + O)                                    \
    N6_OSC_PLAIN(Vda##N##KbdTrackCenter, O, VdaKbdTrackCenter)                            \
    N6_OSC_PLAIN(Vda##N##AmpKbdTrackInt, O, VdaAmpKbdTrackInt)                            \
    N6_OSC_PLAIN(Vda##N##AmpVelocitySens, O, VdaAmpVelocitySens)                          \
    N6_OSC_PLAIN(Vda##N##EgTimeKbdTrack, O, VdaEgTimeKbdTrack)                            \
    N6_OSC_PLAIN(Vda##N##EgTimeVelocitySens, O, VdaEgTimeVelocitySens)                    \
    N6_EG_MEMBERS(Vda, N, O)

// Changes bit 7 alone and keeps the resonance value in the low seven bits. With byte 0x28,
// switching off gives 0xA8 and switching on again gives 0x28. prog must not be null, as it is used
// unchecked. The post carries the clamped switch value, not the inverted bit, and goes out even if
// nothing changed.
void CN6Host::SetResonanceSwitch(PROG* prog, long track, int osc, long value, ProgPost2 post) {
    const long v = Clamp(value, 0, 1);
    uint8_t& b = prog->b[ProgOfs::Osc(osc, ProgOscOfs::VdfResonance)];
    const long current = (b & 0x80) ? 0 : 1;
    // Comes before the byte is altered, and is skipped when the switch already has this value, so
    // a repeated edit does not silence the timbre.
    if (v != current) SilenceTimbre(track);
    const uint8_t off = v ? 0 : 0x80;
    b = static_cast<uint8_t>((b & 0x7F) | off);
    // Without an org record the program alone is updated. With one, its bit has to follow, or the
    // two copies would disagree about the switch; the map supplies the byte, with the entry of
    // oscillator 2 right after that of oscillator 1.
    if (tagN6ProgOrgParam* rec = GetOrgRecord(GetEffectiveMode(), track)) {
        uint8_t& o = rec->b[kN6OrgValueMap[kOrgVdf1Resonance + osc].orgByte];
        o = static_cast<uint8_t>((o & 0x7F) | off);
    }
    (this->*post)(static_cast<int32_t>(track), static_cast<int32_t>(v));
}

// The filter list makes 25 parameters (9, the 15 of the EG block and the release level) and the
// amplifier list 21 (6 and 15). Twice each gives 92, which matches ids 77 to 168, so a member
// added to a list needs an id of its own.
N6_VDF_MEMBERS(1, 0)
N6_VDF_MEMBERS(2, 1)
N6_VDA_MEMBERS(1, 0)
N6_VDA_MEMBERS(2, 1)

#undef N6_VDA_MEMBERS
#undef N6_VDF_MEMBERS
#undef N6_EG_MEMBERS
#undef N6_RESONANCE_SW
#undef N6_POLARITIES
#undef N6_OSC_POLARITY
#undef N6_OSC_ORG
#undef N6_OSC_PLAIN
