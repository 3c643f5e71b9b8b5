// Program parameters 20-46: the pitch, cutoff (VDF) and amplitude (VDA)
// MGs, nine parameters each in the same order.
#include "plugin/CN6Host.h"

namespace {
using N6ParamDesc::Clamp;
// Passed with a null editor record to StoreProgByte by the delay and intensity setters below,
// because those two parameters have no editor-record field to go with the program byte.
constexpr std::size_t kNoEdit = static_cast<std::size_t>(-1);
// These three flags share the shape byte with the waveform, which takes bits 0-2. Waveform 2 with
// both oscillators and key sync on is 2 + 32 + 64 + 128 = 226, or 0xE2.
constexpr unsigned kOsc1Bit = 5, kOsc2Bit = 6, kKeySyncBit = 7;

// Turns an MG index (0 pitch, 1 cutoff, 2 VDA) and a field offset into a position in PROG::b, so
// that one set of helpers serves all three MGs. The index is not checked here; the macro at the
// end passes it as a literal.
std::size_t MgByte(int mg, std::size_t field) { return ProgOfs::MgField(mg, field); }
}  // namespace

// Every write of the shape byte clears bits 3-4.
void CN6Host::SetMgShapeBits(PROG* prog, int mg, unsigned mask, unsigned bits) {
    // Taken by reference so that the read-modify-write lands in the program. Waveform, oscillator
    // select and key sync all come through here, and the mask keeps each setter from disturbing
    // the bits of the other two.
    uint8_t& b = prog->b[MgByte(mg, ProgMgOfs::Shape)];
    // With b = 0xFA, mask 0x07 and bits 5, the old waveform is dropped (0xF8), the new one put in
    // (0xFD) and bits 3-4 cleared, which leaves 0xE5. Masking the new bits as well stops a too
    // large value from spilling into neighbouring flags.
    b = static_cast<uint8_t>(((b & ~mask) | (bits & mask)) & ~0x18u);
}

// The switches live only in the editor record; the engine never reads them.
void CN6Host::ToggleMgSwitch(tagN6ProgParam* edit, long track, int mg, ProgPost2 post) {
    // Stays 0 when there is no editor record: nothing is toggled then, yet the notification still
    // goes out and reports the switch as off.
    long on = 0;
    if (edit) {
        // The setter drops the value it is called with and passes only the record, so each call
        // flips the state. Sending the same edit twice brings the switch back to where it was.
        on = ProgParamMgSw(*edit, mg) ? 0 : 1;
        SetProgParamMgSw(*edit, mg, on != 0);
    }
    (this->*post)(static_cast<int32_t>(track), static_cast<int32_t>(on));
}

// The final 0 makes UpdateMgDuration take its base note and sync frequency from the program rather
// than from the sounding buffer, so callers store their byte before they call this. It also takes
// m_mLock itself while it hands the coefficient over.
void CN6Host::UpdateMgDurationAtOwnerTempo(int mg, long track) { UpdateMgDuration(mg, track, OwnerTempo(), 0); }

// Flips the flag, refreshes the phase coefficient and then notifies, in that order, so listeners
// hear of the change once the tone generator has its new step. The post argument is the notifier
// member of the MG concerned.
void CN6Host::ToggleMgTempoSync(PROG* prog, long track, int mg, ProgPost2 post) {
    uint8_t& b = prog->b[MgByte(mg, ProgMgOfs::TempoSync)];
    // Any non-zero byte goes to 0, so after a toggle the byte holds just 0 or 1. The frequency
    // members rely on this, as they test for exactly 1.
    b = b ? 0 : 1;
    // Done for both directions of the switch, since the coefficient depends on base note, sync
    // frequency, tempo and sample rate but not on the flag. Switching on thus starts from the
    // tempo the owner reports now.
    UpdateMgDurationAtOwnerTempo(mg, track);
    (this->*post)(static_cast<int32_t>(track), b);
}

// The value is an index into sm_aiMidiClocksPerNote, not a note length; the clamped index is what
// gets stored and posted.
void CN6Host::SetMgBaseNote(PROG* prog, long track, int mg, long value, ProgPost2 post) {
    // The table has ten entries, so a request for 12 is stored as 9, the thirty-second note, and
    // listeners are told 9.
    const long v = Clamp(value, 0, 9);
    prog->b[MgByte(mg, ProgMgOfs::BaseNote)] = static_cast<uint8_t>(v);
    // Must follow the store. For a quarter note (index 3) at tempo 120, rate 48000 and sync
    // frequency 0, a base note lasts 24000 samples and a cycle sixteen of them, 384000, so the
    // step becomes 65536 / 384000, about 0.17.
    UpdateMgDurationAtOwnerTempo(mg, track);
    (this->*post)(static_cast<int32_t>(track), static_cast<int32_t>(v));
}

// With tempo sync on the frequency is the number of base notes taken off a
// cycle of sixteen; else the free-running speed.
void CN6Host::SetMgFrequency(PROG* prog, long track, int mg, long value, ProgPost2 post) {
    // Set in both branches because the range depends on the sync flag; the notification carries
    // the clamped figure, not the requested one.
    long v;
    // The two meanings have a byte each, and toggling tempo sync writes neither of them. A free
    // speed of 40 is therefore still there after a spell in sync at 4.
    if (prog->b[MgByte(mg, ProgMgOfs::TempoSync)] == 1) {
        // A value of 4 gives a cycle of 16 - 4 = 12 base notes, and the top value 15 leaves one.
        // Letting 16 through would mean a cycle of no length, which CalcMgPhaseCoef divides by.
        v = Clamp(value, 0, 15);
        prog->b[MgByte(mg, ProgMgOfs::SyncFrequency)] = static_cast<uint8_t>(v);
        // Only this branch refreshes the coefficient, which is worked out from the sync frequency
        // just stored.
        UpdateMgDurationAtOwnerTempo(mg, track);
    } else {
        // The free-running speed plays no part in the phase coefficient, so no duration update
        // follows. A request for 40 is kept as 40 here, while with sync on it would become 15.
        v = Clamp(value, 0, 99);
        prog->b[MgByte(mg, ProgMgOfs::Frequency)] = static_cast<uint8_t>(v);
    }
    (this->*post)(static_cast<int32_t>(track), static_cast<int32_t>(v));
}

// Must choose its byte by the same test as SetMgFrequency, or the page would show the setting of
// the other mode. The byte is returned as stored, without a clamp, so a program from a file can
// yield a figure outside the range the setter allows.
long CN6Host::GetMgFrequency(const PROG* prog, int mg) {
    return prog->b[MgByte(mg, ProgMgOfs::TempoSync)] == 1 ? prog->b[MgByte(mg, ProgMgOfs::SyncFrequency)]
                                                           : prog->b[MgByte(mg, ProgMgOfs::Frequency)];
}

// The nine members of one MG; Prefix names it, Mg is its index.
#define N6_MG_MEMBERS(Prefix, Mg, SwitchReadable)                                                                \
    void CN6Host::SetProgParam##Prefix##Sw(tagN6ProgParam* edit, PROG*, long track, long, long, long, void*) {   \
        ToggleMgSwitch(edit, track, Mg, &CN6HostNotifier::PostProgParam##Prefix##Sw);                             \
    }                                                                                                            \
    long CN6Host::GetProgParam##Prefix##Sw(tagN6ProgParam* edit, PROG*, long, long, long, void*) {               \
        return SwitchReadable && edit ? ProgParamMgSw(*edit, Mg) : 0;                                            \
    }                                                                                                            \
    void CN6Host::SetProgParam##Prefix##WaveForm(tagN6ProgParam*, PROG* prog, long track, long, long sub, long,  \
                                                 void*) {                                                        \
        const long v = Clamp(sub, 0, 5);                                                                         \
        SetMgShapeBits(prog, Mg, 0x07u, static_cast<unsigned>(v));                                               \
        PostProgParam##Prefix##WaveForm(static_cast<int32_t>(track), static_cast<int32_t>(v));                   \
    }                                                                                                            \
    long CN6Host::GetProgParam##Prefix##WaveForm(tagN6ProgParam*, PROG* prog, long, long, long, void*) {         \
        return prog->b[MgByte(Mg, ProgMgOfs::Shape)] & 7;                                                        \
    }                                                                                                            \
    void CN6Host::SetProgParam##Prefix##OscSelect(tagN6ProgParam*, PROG* prog, long track, long, long sub, long, \
                                                  void*) {                                                       \
        const long v = Clamp(sub, 0, 3);                                                                         \
        SetMgShapeBits(prog, Mg, (1u << kOsc1Bit) | (1u << kOsc2Bit),                                            \
                       ((v & 1u) << kOsc1Bit) | (((v >> 1) & 1u) << kOsc2Bit));                                  \
        PostProgParam##Prefix##OscSelect(static_cast<int32_t>(track), static_cast<int32_t>(v));                  \
    }                                                                                                            \
    long CN6Host::GetProgParam##Prefix##OscSelect(tagN6ProgParam*, PROG* prog, long, long, long, void*) {        \
        const uint8_t b = prog->b[MgByte(Mg, ProgMgOfs::Shape)];                                                 \
        return ((b >> kOsc1Bit) & 1) + 2 * ((b >> kOsc2Bit) & 1);                                                \
    }                                                                                                            \
    void CN6Host::SetProgParam##Prefix##KeySync(tagN6ProgParam*, PROG* prog, long track, long, long, long,       \
                                                void*) {                                                         \
        const unsigned on = (prog->b[MgByte(Mg, ProgMgOfs::Shape)] >> kKeySyncBit) & 1u ? 0u : 1u;               \
        SetMgShapeBits(prog, Mg, 1u << kKeySyncBit, on << kKeySyncBit);                                          \
        PostProgParam##Prefix##KeySync(static_cast<int32_t>(track), static_cast<int32_t>(on));                   \
    }                                                                                                            \
    long CN6Host::GetProgParam##Prefix##KeySync(tagN6ProgParam*, PROG* prog, long, long, long, void*) {          \
        return (prog->b[MgByte(Mg, ProgMgOfs::Shape)] >> kKeySyncBit) & 1;                                       \
    }                                                                                                            \
    void CN6Host::SetProgParam##Prefix##TempoSync(tagN6ProgParam*, PROG* prog, long track, long, long, long,     \
                                                  void*) {                                                       \
        ToggleMgTempoSync(prog, track, Mg, &CN6HostNotifier::PostProgParam##Prefix##TempoSync);                   \
    }                                                                                                            \
    long CN6Host::GetProgParam##Prefix##TempoSync(tagN6ProgParam*, PROG* prog, long, long, long, void*) {        \
        return prog->b[MgByte(Mg, ProgMgOfs::TempoSync)];                                                        \
    }                                                                                                            \
    void CN6Host::SetProgParam##Prefix##BaseNote(tagN6ProgParam*, PROG* prog, long track, long, long sub, long,  \
                                                 void*) {                                                        \
        SetMgBaseNote(prog, track, Mg, sub, &CN6HostNotifier::PostProgParam##Prefix##BaseNote);                   \
    }                                                                                                            \
    long CN6Host::GetProgParam##Prefix##BaseNote(tagN6ProgParam*, PROG* prog, long, long, long, void*) {         \
        return prog->b[MgByte(Mg, ProgMgOfs::BaseNote)];                                                         \
    }                                                                                                            \
    void CN6Host::SetProgParam##Prefix##Frequency(tagN6ProgParam*, PROG* prog, long track, long, long,           \
                                                  long value, void*) {                                           \
        SetMgFrequency(prog, track, Mg, value, &CN6HostNotifier::PostProgParam##Prefix##Frequency);               \
    }                                                                                                            \
    long CN6Host::GetProgParam##Prefix##Frequency(tagN6ProgParam*, PROG* prog, long, long, long, void*) {        \
        return GetMgFrequency(prog, Mg);                                                                         \
    }                                                                                                            \
    void CN6Host::SetProgParam##Prefix##Delay(tagN6ProgParam*, PROG* prog, long track, long id, long,            \
                                              long value, void*) {                                               \
        StoreProgByte(prog, nullptr, track, id, value, MgByte(Mg, ProgMgOfs::Delay), kNoEdit,                    \
                      &CN6HostNotifier::PostProgParam##Prefix##Delay);                                           \
    }                                                                                                            \
    long CN6Host::GetProgParam##Prefix##Delay(tagN6ProgParam*, PROG* prog, long, long, long, void*) {            \
        return prog->b[MgByte(Mg, ProgMgOfs::Delay)];                                                            \
    }                                                                                                            \
    void CN6Host::SetProgParam##Prefix##Intensity(tagN6ProgParam*, PROG* prog, long track, long id, long,        \
                                                  long value, void*) {                                           \
        StoreProgByte(prog, nullptr, track, id, value, MgByte(Mg, ProgMgOfs::Intensity), kNoEdit,                \
                      &CN6HostNotifier::PostProgParam##Prefix##Intensity);                                       \
    }                                                                                                            \
    long CN6Host::GetProgParam##Prefix##Intensity(tagN6ProgParam*, PROG* prog, long, long, long, void*) {        \
        return prog->b[MgByte(Mg, ProgMgOfs::Intensity)];                                                        \
    }

// The VDA MG's switch toggles like the others but reads back as 0.
N6_MG_MEMBERS(PitchMg, 0, true)
N6_MG_MEMBERS(CutoffMg, 1, true)
N6_MG_MEMBERS(VdaMg, 2, false)
#undef N6_MG_MEMBERS
