// Program parameters 47-76: aftertouch, pitch bend, filter sweep, the
// modulation controller, and the pitch EGs of both oscillators. Plain
// values: clamp, store the byte, notify.
#include "plugin/CN6Host.h"

namespace {
// The largest size_t value, which no real field offset reaches. It goes to StoreProgByte together
// with a null edit record, so these parameters name no byte in an edit record.
constexpr std::size_t kNoEdit = static_cast<std::size_t>(-1);
}  // namespace

// Name is pasted into three identifiers, so it must match the declarations in CN6Host and the
// notifier: PitchBend gives SetProgParamPitchBend, GetProgParamPitchBend and
// PostProgParamPitchBend. Setter and getter share one Ofs, which keeps a stored value readable
// from the same byte. The edit record and the sub index are ignored.
#define N6_PLAIN_BYTE(Name, Ofs)                                                                              \
    void CN6Host::SetProgParam##Name(tagN6ProgParam*, PROG* prog, long track, long id, long, long value, void*) { \
        StoreProgByte(prog, nullptr, track, id, value, Ofs, kNoEdit, &CN6HostNotifier::PostProgParam##Name);  \
    }                                                                                                         \
    long CN6Host::GetProgParam##Name(tagN6ProgParam*, PROG* prog, long, long id, long, void*) {               \
        return LoadProgByte(prog, id, Ofs);                                                                   \
    }
// These 14 rows and the two pitch EG groups of 8 make up the 30 ids from 47 to 76. The id arrives
// as an argument, so the order of rows here sets no numbering. In the EG groups the name counts
// oscillators from 1 while the offset counts them from 0.
N6_PLAIN_BYTE(AfterTouchPitch, ProgOfs::AfterTouchPitch)
N6_PLAIN_BYTE(AfterTouchPitchMg, ProgOfs::AfterTouchPitchMg)
N6_PLAIN_BYTE(AfterTouchVdfCutoff, ProgOfs::AfterTouchVdfCutoff)
N6_PLAIN_BYTE(AfterTouchVdfMg, ProgOfs::AfterTouchVdfMg)
N6_PLAIN_BYTE(AfterTouchVdaAmplitude, ProgOfs::AfterTouchVdaAmplitude)
N6_PLAIN_BYTE(AfterTouchVdaMg, ProgOfs::AfterTouchVdaMg)
N6_PLAIN_BYTE(PitchBend, ProgOfs::PitchBend)
N6_PLAIN_BYTE(VdfSweepInt, ProgOfs::VdfSweepInt)
N6_PLAIN_BYTE(ControlPitchMgInt, ProgOfs::ControlPitchMgInt)
N6_PLAIN_BYTE(ControlPitchMgFreq, ProgOfs::ControlPitchMgFreq)
N6_PLAIN_BYTE(ControlVdfMgInt, ProgOfs::ControlVdfMgInt)
N6_PLAIN_BYTE(ControlVdfMgFreq, ProgOfs::ControlVdfMgFreq)
N6_PLAIN_BYTE(ControlVdaMgInt, ProgOfs::ControlVdaMgInt)
N6_PLAIN_BYTE(ControlVdaMgFreq, ProgOfs::ControlVdaMgFreq)

#define N6_PITCH_EG(N, O)                                                                         \
    N6_PLAIN_BYTE(Osc##N##PitchEgStartLevel, ProgOfs::Osc(O, ProgOscOfs::PitchEgStartLevel))      \
    N6_PLAIN_BYTE(Osc##N##PitchEgAttackTime, ProgOfs::Osc(O, ProgOscOfs::PitchEgAttackTime))      \
    N6_PLAIN_BYTE(Osc##N##PitchEgAttackLevel, ProgOfs::Osc(O, ProgOscOfs::PitchEgAttackLevel))    \
    N6_PLAIN_BYTE(Osc##N##PitchEgDecayTime, ProgOfs::Osc(O, ProgOscOfs::PitchEgDecayTime))        \
    N6_PLAIN_BYTE(Osc##N##PitchEgReleaseTime, ProgOfs::Osc(O, ProgOscOfs::PitchEgReleaseTime))    \
    N6_PLAIN_BYTE(Osc##N##PitchEgReleaseLevel, ProgOfs::Osc(O, ProgOscOfs::PitchEgReleaseLevel))  \
    N6_PLAIN_BYTE(Osc##N##PitchEgTimeVelocitySens, ProgOfs::Osc(O, ProgOscOfs::PitchEgTimeVelSens)) \
    N6_PLAIN_BYTE(Osc##N##PitchEgLevelVelocitySens, ProgOfs::Osc(O, ProgOscOfs::PitchEgLevelVelSens))
N6_PITCH_EG(1, 0)
N6_PITCH_EG(2, 1)
#undef N6_PITCH_EG
#undef N6_PLAIN_BYTE
