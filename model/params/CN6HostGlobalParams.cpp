// Global parameters: the instrument-wide settings of the Global page, kept
// in the global record that the tone generator, the audio block and the
// MIDI input read; and the saving of them as preferences.
#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <map>
#include <string>

#include "model/params/N6GlobalPrefKeys.h"
#include "platform/CN6Preferences.h"
#include "platform/CWynGuard.h"
#include "platform/WynWriteRefusal.h"
#include "plugin/CN6Host.h"

namespace {

using N6ParamDesc::Clamp;

// Each step doubles the gain and index 2 leaves the level unchanged: index 0 is a quarter, index 4
// is four times.
constexpr float kOutputGainFactor[5] = {0.25f, 0.5f, 1.0f, 2.0f, 4.0f};

// Narrows to the notifier's 32-bit type, which matters where long has 64 bits. The parameter
// setters clamp first; the value of SaveDefaultSetting arrives as the caller gave it.
int32_t I32(long v) { return static_cast<int32_t>(v); }

// Leading blanks, an optional sign, decimal digits up to the first other
// character; no digits give 0.
long ParseNumber(const void* source) {
    // The general setter carries text as an untyped pointer, so for the text ids it must point to
    // a NUL-terminated string.
    const char* text = static_cast<const char*>(source);
    if (!text) return 0;
    // "12.5" gives 12. A number too large for long saturates, and the setter that receives it
    // clamps it further.
    return std::strtol(text, nullptr, 10);
}

}  // namespace

// Which argument carries the new value depends on the id. Channel, voices, scale type, root key,
// output gain and output count read it from sub; tuning, transpose, bend range and the on/off
// settings read it from value. An unknown id is ignored without a notification.
void CN6Host::SetGlobalParameter(long id, long sub, long value, void* source) {
    if (id < 0 || id >= kGlobalParamSetterCount) return;
    const GlobalParamSetFn set = sm_amGlobalParamSetters[id];
    (this->*set)(id, sub, value, source);
}

// An unknown id gives 0, the same as a parameter that holds 0.
long CN6Host::GetGlobalParameter(long id, long sub, void* source) {
    if (id < 0 || id >= kGlobalParamGetterCount) return 0;
    const GlobalParamGetFn get = sm_amGlobalParamGetters[id];
    return (this->*get)(id, sub, source);
}

// MIDI filter switches: each call inverts the bit, whatever the value.

void CN6Host::SetGlobalParamPitchBendValid(long, long, long, void*) {
    // Because the call inverts, sending it twice restores the old state; a caller that wants a
    // certain state must read it first. The notification reports the bit as read back from the
    // record.
    tagN6GlobalParam& g = *GetGlobalParam();
    SetGlobalPitchBendValid(g, !GlobalPitchBendValid(g));
    PostGlobalParamPitchBendValid(GlobalPitchBendValid(g));
}
void CN6Host::SetGlobalParamFilterControl(long, long, long, void*) {
    tagN6GlobalParam& g = *GetGlobalParam();
    SetGlobalFilterControl(g, !GlobalFilterControl(g));
    PostGlobalParamFilterControl(GlobalFilterControl(g));
}
void CN6Host::SetGlobalParamFilterProgram(long, long, long, void*) {
    tagN6GlobalParam& g = *GetGlobalParam();
    SetGlobalFilterProgram(g, !GlobalFilterProgram(g));
    PostGlobalParamFilterProgram(GlobalFilterProgram(g));
}
void CN6Host::SetGlobalParamFilterAfterTouch(long, long, long, void*) {
    tagN6GlobalParam& g = *GetGlobalParam();
    SetGlobalFilterAfterTouch(g, !GlobalFilterAfterTouch(g));
    PostGlobalParamFilterAfterTouch(GlobalFilterAfterTouch(g));
}
// Does nothing and posts nothing, but the table needs a function in row 5.
void CN6Host::SetGlobalParamFilterExclusive(long, long, long, void*) {}

void CN6Host::SetGlobalParamPitchBendRange(long, long, long value, void*) {
    // The range fits the signed byte it is stored in, so the cast loses nothing.
    const long v = Clamp(value, -12, 12);
    SetGlobalPitchBendRange(*GetGlobalParam(), static_cast<int8_t>(v));
    PostGlobalParamPitchBendRange(I32(v));
}

// The channel comes in sub, counted from 0 to 15. Outside Program mode only the global record
// changes and the timbres keep their own channels.
void CN6Host::SetGlobalParamGlobalCh(long, long sub, long, void*) {
    const long ch = Clamp(sub, 0, 15);
    SetGlobalGlobalCh(*GetGlobalParam(), static_cast<uint8_t>(ch));
    if (GetEffectiveMode() == kModeProg) {
        // In Program mode every timbre listens on the global channel.
        {
            // One lock spans the loop, so the audio block cannot meet timbres split between the
            // old and the new channel. It is released before the part parameter is set.
            CWynGuard::Locker lock(m_mLock);
            for (int t = 0; t < kTimbres; ++t)
                SetTimbreMidiCh(CombiExTimbre(*GetSoundingBuffer(), t), static_cast<uint8_t>(ch));
        }
        // Part parameter 11 holds the track's channel, so the Program-mode part follows the
        // timbres.
        SetProgPartParameter(0, 11, 0, ch, nullptr);
    }
    PostGlobalParamGlobalCh(I32(ch));
}

// The caller gives a choice from 0 to 2, while the record holds the converted voice count. The
// getter converts it back, and the notification carries the choice.
void CN6Host::SetGlobalParamMaxVoices(long, long sub, long, void*) {
    const long index = Clamp(sub, 0, 2);
    {
        // Two bytes the tone generator reads: written under the lock.
        CWynGuard::Locker lock(m_mLock);
        SetGlobalMaxVoices(*GetGlobalParam(), GlobalMaxVoicesFromIndex(index));
    }
    PostGlobalParamMaxVoices(I32(index));
}

void CN6Host::SetGlobalParamMasterTune(long, long, long value, void*) {
    // The upper limit of 46000 fits the unsigned 16-bit field but not a signed one.
    const long v = Clamp(value, 42000, 46000);
    {
        // This field has two bytes as well, so a reader that holds the lock cannot see one old and
        // one new byte.
        CWynGuard::Locker lock(m_mLock);
        SetGlobalMasterTune(*GetGlobalParam(), static_cast<uint16_t>(v));
    }
    PostGlobalParamMasterTune(I32(v));
}

void CN6Host::SetGlobalParamKeyTranspose(long, long, long value, void*) {
    // One signed byte is stored, so no lock is taken for it, unlike the two-byte master tune.
    const long v = Clamp(value, -24, 24);
    SetGlobalKeyTranspose(*GetGlobalParam(), static_cast<int8_t>(v));
    PostGlobalParamKeyTranspose(I32(v));
}

// Changes the scale and then reports all of its notes, so that the displayed tuning follows.
void CN6Host::SetGlobalParamScaleType(long, long sub, long, void*) {
    tagN6GlobalParam& g = *GetGlobalParam();
    const long type = Clamp(sub, 0, GlobalOfs::ScaleCount - 1);
    // Must come before the loop, since the micro tune setter finds its scale through the stored
    // type.
    SetGlobalScaleType(g, static_cast<uint8_t>(type));
    PostGlobalParamScaleType(I32(type));
    // Each entry is sent through id 11 with the value it already has. For a fixed scale this only
    // posts the entry; for a user scale it also stores it again.
    for (int n = 0; n < GlobalOfs::ScaleSize; ++n)
        SetGlobalParameter(11, n, GlobalMicroTune(g, static_cast<int>(type), n), nullptr);
}

// A note outside the scale is ignored without a notification.
void CN6Host::SetGlobalParamMicroTune(long, long sub, long value, void*) {
    if (sub < 0 || sub >= GlobalOfs::ScaleSize) return;
    tagN6GlobalParam& g = *GetGlobalParam();
    // The type byte may be out of range in a loaded record; scale 0 then stands in, which keeps
    // the table index valid.
    const int type = GlobalScaleType(g) < GlobalOfs::ScaleCount ? GlobalScaleType(g) : 0;
    const int note = static_cast<int>(sub);
    // Only the user scales take edits; the others just report their entry.
    if (GlobalScaleIsUser(type)) SetGlobalMicroTune(g, type, note, static_cast<int8_t>(Clamp(value, -99, 99)));
    // Posts what the table now holds, not what was asked for. An edit of 150 in a user scale is
    // reported as 99, and an edit of a fixed scale is answered with the unchanged entry.
    PostGlobalParamMicroTune(note, GlobalMicroTune(g, type, note));
}

void CN6Host::SetGlobalParamRootKey(long, long sub, long, void*) {
    // Twelve keys, counted from 0.
    const long v = Clamp(sub, 0, 11);
    SetGlobalRootKey(*GetGlobalParam(), static_cast<uint8_t>(v));
    PostGlobalParamRootKey(I32(v));
}

// The record keeps the index and m_fOutputGain the factor taken from it, so both must change
// together. Index 3 sets a factor of 2.0.
void CN6Host::SetGlobalParamOutputGain(long, long sub, long, void*) {
    const long index = Clamp(sub, 0, 4);
    SetGlobalOutputGain(*GetGlobalParam(), static_cast<uint8_t>(index));
    m_fOutputGain = kOutputGainFactor[index];
    PostGlobalParamOutputGain(I32(index));
}

void CN6Host::SetGlobalParamOutputNum(long, long sub, long, void*) {
    // Fixed by the host kind in a standalone host and in the wrappers.
    if (!IsOutputNumChangeable()) return;
    // Reached only when the host allows a change; otherwise neither the record nor the listeners
    // are touched.
    const long v = Clamp(sub, 0, 1);
    SetGlobalOutputNum(*GetGlobalParam(), static_cast<uint8_t>(v));
    PostGlobalParamOutputNum(I32(v));
}

void CN6Host::SetGlobalParamAutomationOnOff(long, long, long value, void*) {
    // Any value above 1 counts as on and any negative one as off. Unlike the MIDI filter switches,
    // this sets the state given, so a repeated call changes nothing. The four on/off setters below
    // work the same way.
    const long v = Clamp(value, 0, 1);
    SetGlobalAutomationOnOff(*GetGlobalParam(), static_cast<uint8_t>(v));
    PostGlobalParamAutomationOnOff(I32(v));
}
void CN6Host::SetGlobalParamKeyFocusOnOff(long, long, long value, void*) {
    const long v = Clamp(value, 0, 1);
    SetGlobalKeyFocusOnOff(*GetGlobalParam(), static_cast<uint8_t>(v));
    PostGlobalParamKeyFocusOnOff(I32(v));
}
void CN6Host::SetGlobalParamToolTipOnOff(long, long, long value, void*) {
    const long v = Clamp(value, 0, 1);
    SetGlobalToolTipOnOff(*GetGlobalParam(), static_cast<uint8_t>(v));
    PostGlobalParamToolTipOnOff(I32(v));
}
// Only the flag is stored and posted here; the effect processors are not called.
void CN6Host::SetGlobalParamInsertFxOnOff(long, long, long value, void*) {
    const long v = Clamp(value, 0, 1);
    SetGlobalInsertFxOnOff(*GetGlobalParam(), static_cast<uint8_t>(v));
    PostGlobalParamInsertFxOnOff(I32(v));
}
void CN6Host::SetGlobalParamMasterFxOnOff(long, long, long value, void*) {
    const long v = Clamp(value, 0, 1);
    SetGlobalMasterFxOnOff(*GetGlobalParam(), static_cast<uint8_t>(v));
    PostGlobalParamMasterFxOnOff(I32(v));
}

// An action rather than a setting. The result of the save is dropped on this path; a caller that
// needs it calls SaveDefaultSetting directly.
void CN6Host::SetGlobalParamDefaultSetting(long, long, long value, void*) { SaveDefaultSetting(value); }

// Returns whether the preferences were written; with no preferences object there is nothing to
// write and the result is true. Both pointers are optional, and their targets are reset first so
// that they never keep an old answer.
bool CN6Host::SaveDefaultSetting(long value, WynWriteRefusal* refusal, bool* defaultKept) {
    if (refusal) *refusal = WynWriteRefusal::kNone;
    if (defaultKept) *defaultKept = false;
    bool saved = true;
    if (CN6Preferences* prefs = CN6Preferences::sm_pInstance) {
        tagN6GlobalParam g;
        {
            CWynGuard::Locker lock(m_mLock);
            // A copy of the whole record, so all the values saved come from the same moment even
            // if an edit follows during the write.
            g = *GetGlobalParam();
        }
        // The settings are copied under the lock and written with none of
        // ours held: the audio block never waits for the disk.
        CWynGuard::Released outside;
        // The key table decides what is saved: a field without a row there is not written.
        for (const tagN6PrefKey& key : kN6GlobalPrefKeys)
            prefs->WriteInteger(key.name, static_cast<int>(N6PrefReadField(g, key)));
        // Filled by Synchronize with entries by key name and looked at only when the write fails.
        std::map<std::string, int> kept;
        saved = prefs->Synchronize(refusal, &kept);
        // True only if every global key is found in the map; a single missing name makes it false.
        if (!saved && defaultKept)
            *defaultKept = std::all_of(std::begin(kN6GlobalPrefKeys), std::end(kN6GlobalPrefKeys),
                                       [&](const tagN6PrefKey& key) { return kept.count(key.name) != 0; });
    }
    // Posted after a failed save too, so the notification is no sign of success. It repeats the
    // caller's value.
    PostGlobalParamDefaultSetting(I32(value));
    return saved;
}

// Going through id 8 gives typed text the same clamp and notification as any other edit. "43950"
// is stored as it is; "abc" parses as 0 and ends at the lower limit, 42000.
void CN6Host::SetGlobalParamMasterTuneString(long, long, long, void* source) {
    if (!source) return;
    SetGlobalParameter(8, 0, ParseNumber(source), nullptr);
}

// Here sub is the note and only the number comes from the text. Text without digits sets the entry
// of a user scale to 0.
void CN6Host::SetGlobalParamMicroTuneString(long, long sub, long, void* source) {
    if (!source) return;
    SetGlobalParameter(11, sub, ParseNumber(source), nullptr);
}

// Getters.

long CN6Host::GetGlobalParamPitchBendValid(long, long, void*) { return GlobalPitchBendValid(*GetGlobalParam()); }
// The getters return the stored form of a setting, with no lock taken here.
long CN6Host::GetGlobalParamPitchBendRange(long, long, void*) { return GlobalPitchBendRange(*GetGlobalParam()); }
long CN6Host::GetGlobalParamFilterControl(long, long, void*) { return GlobalFilterControl(*GetGlobalParam()); }
long CN6Host::GetGlobalParamFilterProgram(long, long, void*) { return GlobalFilterProgram(*GetGlobalParam()); }
long CN6Host::GetGlobalParamFilterAfterTouch(long, long, void*) { return GlobalFilterAfterTouch(*GetGlobalParam()); }
// Matches the setter, which stores nothing.
long CN6Host::GetGlobalParamFilterExclusive(long, long, void*) { return 0; }
long CN6Host::GetGlobalParamGlobalCh(long, long, void*) { return GlobalGlobalCh(*GetGlobalParam()); }
// Gives back the choice from 0 to 2 that the setter takes, not the number of voices.
long CN6Host::GetGlobalParamMaxVoices(long, long, void*) {
    return GlobalMaxVoicesToIndex(GlobalMaxVoices(*GetGlobalParam()));
}
long CN6Host::GetGlobalParamMasterTune(long, long, void*) { return GlobalMasterTune(*GetGlobalParam()); }
long CN6Host::GetGlobalParamKeyTranspose(long, long, void*) { return GlobalKeyTranspose(*GetGlobalParam()); }
long CN6Host::GetGlobalParamScaleType(long, long, void*) { return GlobalScaleType(*GetGlobalParam()); }
// An invalid scale type gives 0 here, whereas the setter falls back to scale 0. The check also
// keeps the table from being read outside its bounds.
long CN6Host::GetGlobalParamMicroTune(long, long sub, void*) {
    const tagN6GlobalParam& g = *GetGlobalParam();
    if (sub < 0 || sub >= GlobalOfs::ScaleSize || GlobalScaleType(g) >= GlobalOfs::ScaleCount) return 0;
    return GlobalMicroTune(g, GlobalScaleType(g), static_cast<int>(sub));
}
long CN6Host::GetGlobalParamRootKey(long, long, void*) { return GlobalRootKey(*GetGlobalParam()); }
// The index from 0 to 4, not the gain factor.
long CN6Host::GetGlobalParamOutputGain(long, long, void*) { return GlobalOutputGain(*GetGlobalParam()); }
long CN6Host::GetGlobalParamOutputNum(long, long, void*) { return GlobalOutputNum(*GetGlobalParam()); }
long CN6Host::GetGlobalParamAutomationOnOff(long, long, void*) { return GlobalAutomationOnOff(*GetGlobalParam()); }
long CN6Host::GetGlobalParamKeyFocusOnOff(long, long, void*) { return GlobalKeyFocusOnOff(*GetGlobalParam()); }
long CN6Host::GetGlobalParamToolTipOnOff(long, long, void*) { return GlobalToolTipOnOff(*GetGlobalParam()); }
long CN6Host::GetGlobalParamInsertFxOnOff(long, long, void*) { return GlobalInsertFxOnOff(*GetGlobalParam()); }
long CN6Host::GetGlobalParamMasterFxOnOff(long, long, void*) { return GlobalMasterFxOnOff(*GetGlobalParam()); }
// Saving leaves no value to read; the function only fills row 20 of the getter table.
long CN6Host::GetGlobalParamDefaultSetting(long, long, void*) { return 0; }
