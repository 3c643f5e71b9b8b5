// Program parameters 0-19: oscillator set-up and the keys of the program's
// drum kit, and the per-track drum key those edit.
#include <cstdlib>

#include "model/edit/CN6BusConvert.h"
#include "plugin/CN6Host.h"

namespace {
using N6ParamDesc::Clamp;
// Goes with the null editor record in the StoreProgByte call below: octaves, interval, detune and
// delayed start are written to the program alone.
constexpr std::size_t kNoEdit = static_cast<std::size_t>(-1);
}  // namespace

// --- Oscillator mode, assign and hold ----------------------------------------

void CN6Host::SetProgParamOscMode(tagN6ProgParam*, PROG* prog, long track, long, long sub, long, void*) {
    // Needed further down, where the bus conversion applies in combi mode only.
    const int mode = GetEffectiveMode();
    const long v = Clamp(sub, 0, 2);
    // Kept before the byte is overwritten, because the notification reports both the new and the
    // old mode.
    const long old = prog->b[ProgOfs::OscMode];
    const int32_t t = static_cast<int32_t>(track);
    // Choosing the current mode again cuts no notes and resets no selection, but listeners still
    // get an answer, with new and old equal.
    if (v == old) {
        PostProgParamOscMode(t, static_cast<int32_t>(v), static_cast<int32_t>(v));
        return;
    }
    // Comes before the store, so that sounding notes are stopped while the program still holds the
    // mode they were started in.
    SilenceTimbre(track);
    prog->b[ProgOfs::OscMode] = static_cast<uint8_t>(v);
    // The bus conversion and the insert-effect push below read the
    // sounding program, before the dispatcher copies the whole of it.
    if (track >= 0 && track < 8) CombiExProg(m_sounding, static_cast<int>(track)).b[ProgOfs::OscMode] = static_cast<uint8_t>(v);
    // Only mode 1 keeps the easy-edit page's selections; for 0 and 2 all three go back to index 0.
    if (v != 1) {
        SetCurEasyEditVdfCutoffResonanceNum(track, 0);
        SetCurEasyEditVdfEgNum(track, 0);
        SetCurEasyEditVdaEgNum(track, 0);
    }
    if (mode == kModeCombi) {
        // Held for the conversion alone and released at the closing brace, before the effect push
        // and the notification.
        CWynGuard::Locker lock(m_mLock);
        CN6BusConvert::BusConvertToTG(*m_pCombi, m_sounding, track);
    }
    SetIFxAllParameterToMDE(track);
    PostProgParamOscMode(t, static_cast<int32_t>(v), static_cast<int32_t>(old));
}
long CN6Host::GetProgParamOscMode(tagN6ProgParam*, PROG* prog, long, long, long, void*) {
    return prog->b[ProgOfs::OscMode];
}

void CN6Host::SetProgParamAssign(tagN6ProgParam*, PROG* prog, long track, long, long sub, long, void*) {
    const long v = Clamp(sub, 0, 1);
    // Compared before the store, so notes are cut only by a real change; the store and the
    // notification happen either way.
    if (ProgAssign(*prog) != v) SilenceTimbre(track);
    SetProgAssign(*prog, v != 0);
    PostProgParamAssign(static_cast<int32_t>(track), static_cast<int32_t>(v));
}
long CN6Host::GetProgParamAssign(tagN6ProgParam*, PROG* prog, long, long, long, void*) { return ProgAssign(*prog); }

// A toggle that ignores its arguments. Every call changes the state, which is why the timbre is
// silenced without a comparison first.
void CN6Host::SetProgParamHold(tagN6ProgParam*, PROG* prog, long track, long, long, long, void*) {
    SilenceTimbre(track);
    SetProgHold(*prog, !ProgHold(*prog));
    PostProgParamHold(static_cast<int32_t>(track), ProgHold(*prog));
}
long CN6Host::GetProgParamHold(tagN6ProgParam*, PROG* prog, long, long, long, void*) { return ProgHold(*prog); }

// --- Octaves, interval, detune, delayed start -----------------------------------

#define N6_OSC_BYTE(Name, Slot)                                                                               \
    void CN6Host::SetProgParam##Name(tagN6ProgParam*, PROG* prog, long track, long id, long sub, long value,  \
                                     void*) {                                                                 \
        (void)sub;                                                                                            \
        (void)value;                                                                                          \
        StoreProgByte(prog, nullptr, track, id, Slot, ProgOfs::Name, kNoEdit, &CN6HostNotifier::PostProgParam##Name); \
    }                                                                                                         \
    long CN6Host::GetProgParam##Name(tagN6ProgParam*, PROG* prog, long, long id, long, void*) {               \
        return LoadProgByte(prog, id, ProgOfs::Name);                                                         \
    }
// The second argument picks the setter parameter that carries the number: the octaves arrive in
// sub, the other three in value. The wrong one would compile but store an unrelated argument.
N6_OSC_BYTE(Osc1Octave, sub)
N6_OSC_BYTE(Osc2Octave, sub)
N6_OSC_BYTE(Osc2Interval, value)
N6_OSC_BYTE(Osc2Detune, value)
N6_OSC_BYTE(Osc2DelayStart, value)
#undef N6_OSC_BYTE

// The drum key is chosen on the drum-kit page, not through this id.
void CN6Host::SetProgParamDrumSampleIndex(tagN6ProgParam*, PROG*, long, long, long, long, void*) {}
// A fixed 0, whatever key is selected; the selected key comes from GetCurDrumSampleIndex.
long CN6Host::GetProgParamDrumSampleIndex(tagN6ProgParam*, PROG*, long, long, long, void*) { return 0; }

// --- Drum keys ----------------------------------------------------------------

#define N6_DRUM_KEY(Name, Field, Bit)                                                                          \
    void CN6Host::SetProgParam##Name(tagN6ProgParam*, PROG* prog, long track, long id, long, long value, void*) { \
        SetDrumKeyProgParam(prog, track, id, value, DrumKeyOfs::Field, Bit, &CN6HostNotifier::PostProgParam##Name); \
    }                                                                                                          \
    long CN6Host::GetProgParam##Name(tagN6ProgParam*, PROG* prog, long track, long id, long, void*) {          \
        return GetDrumKeyProgParam(prog, track, id, DrumKeyOfs::Field, Bit);                                   \
    }
// A last argument of -1 marks a field that is not a single flag. Note-on and note-off share the
// NoteFlags byte instead, so each passes its own bit number.
N6_DRUM_KEY(InstKey, InstKey, -1)
N6_DRUM_KEY(InstTune, InstTune, -1)
N6_DRUM_KEY(InstLevel, InstLevel, -1)
N6_DRUM_KEY(InstDecay, InstDecay, -1)
N6_DRUM_KEY(InstPan, InstPan, -1)
N6_DRUM_KEY(InstCutoff, InstCutoff, -1)
N6_DRUM_KEY(InstResonance, InstResonance, -1)
N6_DRUM_KEY(InstNoteOn, NoteFlags, DrumKeyOfs::NoteOnBit)
N6_DRUM_KEY(InstNoteOff, NoteFlags, DrumKeyOfs::NoteOffBit)
N6_DRUM_KEY(BusSelect, BusSelect, -1)
N6_DRUM_KEY(DrumSampleGroup, DrumSampleGroup, -1)
#undef N6_DRUM_KEY

// --- The edited drum key ---------------------------------------------------------

void CN6Host::SetCurDrumSampleIndex(long track, long key) {
    key = Clamp(key, 0, 127);
    // The track is passed on unclamped, unlike in the getter: a bad one must end in the null
    // return below, not overwrite the key of a neighbouring track. Nothing is posted in that case.
    uint8_t* b = SelectionByte(CurCombiOfs::DrumSampleIndex, track, CurProgModeOfs::DrumSampleIndex);
    if (!b) return;  // no such track
    *b = static_cast<uint8_t>(key);
    // Posts the clamped key, so a request for 200 is announced as 127.
    PostSetCurDrumSampleIndex(track, key);
}

void CN6Host::SetCurDrumSampleIndexString(long track, const char* text) {
    if (!text) return;
    // Text without a leading number gives 0 and trailing characters are ignored, so "abc" selects
    // key 0 and "12x" key 12. Negative or huge numbers are caught by the clamp in the callee.
    SetCurDrumSampleIndex(track, std::strtol(text, nullptr, 10));
}

void CN6Host::PostSetCurDrumSampleIndex(long track, long key) {
    PostCurDrumSampleIndex(static_cast<int32_t>(track), static_cast<int32_t>(key));
}

// Reading tolerates a bad track by clamping it, so track 9 answers for track 7.
long CN6Host::GetCurDrumSampleIndex(long track) {
    // Stored selections come from files: an out-of-range byte addresses the
    // last key rather than memory past the kit.
    const uint8_t* b = SelectionByte(CurCombiOfs::DrumSampleIndex, Clamp(track, 0, 7), CurProgModeOfs::DrumSampleIndex);
    // A stored 200 reads as 127, but the byte itself is left as it is. Without a selection byte
    // the answer is key 0.
    return b ? Clamp(*b, 0, 127) : 0;
}
