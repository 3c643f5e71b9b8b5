// Host parameters and programs: the 121 automatable parameters (master
// volume, fifteen per track), their names and display texts, and the host's
// program list, which is the current bank of the current mode.
//
// The host calls these on any of its threads while the audio thread renders:
// each holds the model's lock, so that it never sees or leaves a record half
// written.
#include <cstdio>
#include <cstring>

#include "plugin/CN6Host.h"
#include "plugin/CPaxHostOwner.h"
#include "plugin/CParameter.h"
#include "plugin/N6HostParamTable.h"

namespace {
using namespace N6HostParamTable;

// Guards the name tables, which are read by index with no further check. SlotOf makes the same
// range test for the value and display methods.
bool IsHostParam(long index) { return index >= 0 && index < kParams; }

// The row of an index and its track (-1 for the master volume).
const tagN6HostParamSlot* SlotOf(long index, long* track) {
    if (index == 0) {
        *track = -1;
        return &sm_mMasterVolume;
    }
    // Track slots follow the master volume, kSlots to a track. With fifteen slots, index 17 gives
    // track 16 / 15 = 1 and slot 16 % 15 = 1. An index out of range returns null and leaves track
    // unwritten.
    if (index < 1 || index >= kParams) return nullptr;
    *track = (index - 1) / kSlots;
    return &sm_amSlot[(index - 1) % kSlots];
}

// A host value the conversions can take: NaN counts as 0.
float Sane(float value) { return value == value ? value : 0.0f; }

// Formats into a local buffer first, so the final copy alone deals with the caller's size: it cuts
// a long text and terminates it.
void WriteDisplay(const tagN6HostParamSlot& slot, long value, char* text, long size) {
    if (!text || size <= 0) return;
    char buf[32];
    switch (slot.display) {
    // The stored pan is centred on 50: 20 reads L30, 50 reads CNT and 80 reads R30.
    case kN6DisplayPan:
        if (value < 50)
            std::snprintf(buf, sizeof(buf), "L%ld", 50 - value);
        else if (value == 50)
            std::snprintf(buf, sizeof(buf), "CNT");
        else
            std::snprintf(buf, sizeof(buf), "R%ld", value - 50);
        break;
    case kN6DisplayOnOff:
        std::snprintf(buf, sizeof(buf), "%s", value == 1 ? "ON" : "OFF");
        break;
    default:
        std::snprintf(buf, sizeof(buf), "%ld", value);
        break;
    }
    std::snprintf(text, static_cast<size_t>(size), "%s", buf);
}
}  // namespace

// SetMasterVolume takes m_mLock again while it is held here, so the lock has to be re-entrant.
void CN6Host::SetParameter(long index, float value, long) {
    CWynGuard::Locker lock(m_mLock);
    long track = 0;
    const tagN6HostParamSlot* slot = SlotOf(index, &track);
    if (!slot) return;
    value = Sane(value);
    if (index == 0) {
        // The float argument selects the float overload. The long overload comes back through
        // SetParameter, so calling that one here would recurse.
        SetMasterVolume(value);
        return;
    }
    const bool multiOnly = slot->modes == kN6ModesMultiOnly;
    // The mode is recognised by the handler installed in m_mModeOp. Outside multi mode, a write to
    // a multi-only slot is dropped without notice.
    if (multiOnly && m_mModeOp.SetPartParameter != &CN6Host::SetMultiPartParameter) return;
    const int q = CParameter::QuantizeToInt(value, slot->steps, slot->min);
    SetPartParameter(track, slot->trackId, 0, q, nullptr);
}

// The inverse of SetParameter: the stored integer is scaled back with the same steps and minimum
// that quantised it. Unknown indexes, and multi-only slots outside multi mode, read as 0.
float CN6Host::GetParameter(long index) {
    CWynGuard::Locker lock(m_mLock);
    long track = 0;
    const tagN6HostParamSlot* slot = SlotOf(index, &track);
    if (!slot) return 0.0f;
    if (index == 0) return CParameter::RegulateFromInt(m_iMasterVolume, 100, 0);
    const int mode = GetEffectiveMode();
    if (slot->modes == kN6ModesMultiOnly && mode != kModeMulti) return 0.0f;
    long v = 0;
    switch (mode) {
    case kModeCombi: v = GetCombiPartParameter(track, slot->trackId, 0, nullptr); break;
    case kModeMulti: v = GetMultiPartParameter(track, slot->trackId, 0, nullptr); break;
    case kModeProg: v = GetProgPartParameter(track, slot->trackId, 0, nullptr); break;
    default: break;
    }
    return CParameter::RegulateFromInt(static_cast<int>(v), slot->steps, slot->min);
}

void CN6Host::GetParameterName(long index, char* text, long size) {
    if (!text) return;
    GetParameterNameStatic(index, text, size);
}

void CN6Host::GetParameterNameStatic(long index, char* text, long size) {
    // A buffer of no size gets nothing, not even the terminator.
    if (!IsHostParam(index) || !text || size <= 0) return;
    std::strncpy(text, sm_asName[index], static_cast<size_t>(size - 1));
    // strncpy writes no terminator when the name fills the space it is given, so the last byte is
    // set here.
    text[size - 1] = 0;
}

void CN6Host::GetParameterShortName(long index, char* text, long size) {
    if (!IsHostParam(index) || !text || size <= 0) return;
    std::strncpy(text, sm_asShortName[index], static_cast<size_t>(size - 1));
    text[size - 1] = 0;
}

void CN6Host::GetParameterDisplay(long index, char* text, long size) {
    CWynGuard::Locker lock(m_mLock);
    long track = 0;
    const tagN6HostParamSlot* slot = SlotOf(index, &track);
    if (!slot || !text) return;
    // Shows the value now held by the model; ConvertParamValueToString formats a value the caller
    // proposes and leaves the model alone. Both end in WriteDisplay, so the texts agree.
    const long value = index == 0 ? m_iMasterVolume : GetTrackParameter(track, slot->trackId, 0, nullptr);
    WriteDisplay(*slot, value, text, size);
}

// No parameter has a unit text, so every index gets an empty label.
void CN6Host::GetParameterLabel(long, char* text, long size) {
    if (text && size > 0) text[0] = 0;
}

void CN6Host::ConvertParamValueToString(long index, float value, char* text, long size) {
    long track = 0;
    const tagN6HostParamSlot* slot = SlotOf(index, &track);
    if (!slot || !text) return;
    WriteDisplay(*slot, CParameter::QuantizeToInt(Sane(value), slot->steps, slot->min), text, size);
}

// Master volume.

void CN6Host::SetMasterVolume(float value) {
    CWynGuard::Locker lock(m_mLock);
    // NaN has to go before the clamp: it compares false with both limits and would pass through
    // them. Infinities are caught by the limits.
    value = Sane(value);
    if (value < 0.0f) value = 0.0f;
    if (value > 1.0f) value = 1.0f;
    m_iMasterVolume = static_cast<uint8_t>(CParameter::QuantizeToInt(value, 100, 0));
    PostMasterVolumeChange(m_iMasterVolume);
}

// Takes an edit in stored units, 0 to 99, and normalises it. Either it goes out as an automated
// change, which needs the global setting and an owner, or SetParameter passes it to the float
// overload.
void CN6Host::SetMasterVolume(long value) {
    const float r = CParameter::RegulateFromInt(static_cast<int>(value < 0 ? 0 : value > 99 ? 99 : value), 100, 0);
    if (GlobalAutomationOnOff(*m_pGlobal) == 1 && GetOwner())
        SetParameterAutomated(0, r, 0);
    else
        SetParameter(0, r, 0);
}

bool CN6Host::ReportsEditsAsAutomation() { return GlobalAutomationOnOff(*m_pGlobal) == 1; }

void CN6Host::PostMasterVolumeChange(long value) { PostMasterVolume(static_cast<int32_t>(value)); }

// Programs: the current bank of the effective mode.

void CN6Host::SetProgram(long index, long) {
    // The lock spans the comparison and the load, so the bank and number tested are those of the
    // record being replaced.
    CWynGuard::Locker lock(m_mLock);
    if (index < 0 || index >= kNumPrograms) return;
    switch (GetEffectiveMode()) {
    case kModeCombi:
        // Choosing the number already loaded does nothing, so a host repeating its selection does
        // not reload over edits. The other modes do the same.
        if (index == CurCombiNumber(m_curCombi)) break;
        CountHostReplacement();
        LoadCombination(CurCombiBank(m_curCombi), index);
        break;
    case kModeMulti: {
        const long t = GetCurTrackNum();
        const TIMBRE& timbre = MultiTimbre(*m_pMulti, static_cast<int>(t));
        if (index == TimbreProgNumber(timbre)) break;
        CountHostReplacement();
        // The index replaces only the number: the bank stays that of the current track's timbre,
        // and other tracks are not touched.
        LoadProgram(t, TimbreProgBank(timbre), index, false);
        break;
    }
    case kModeProg: {
        const TIMBRE& timbre = ProgModeTimbre(*m_pProgMode);
        if (index == TimbreProgNumber(timbre)) break;
        CountHostReplacement();
        LoadProgram(GetCurTrackNum(), TimbreProgBank(timbre), index, false);
        break;
    }
    default:
        break;
    }
}

// Only records the index and tells the owner, if there is one; no sound data are loaded here.
void CN6Host::SetCombiProgram(long index, long) {
    m_iProgram = index;
    if (CPaxHostOwner* owner = GetOwner()) owner->PostSetProgramIndex(index);
}

long CN6Host::GetProgram() {
    CWynGuard::Locker lock(m_mLock);
    // This is the stored index, not a number worked out from the current mode as in
    // GetProgramName.
    return m_iProgram;
}

void CN6Host::GetProgramName(char* text, long size) {
    CWynGuard::Locker lock(m_mLock);
    if (!text) return;
    long number = 0;
    switch (GetEffectiveMode()) {
    case kModeMulti: number = TimbreProgNumber(MultiTimbre(*m_pMulti, static_cast<int>(GetCurTrackNum()))); break;
    case kModeProg: number = TimbreProgNumber(ProgModeTimbre(*m_pProgMode)); break;
    default: number = CurCombiNumber(m_curCombi); break;
    }
    // The lock is still held, so the bank looked up inside belongs to the same mode and track as
    // the number.
    GetProgramNameIndexed(0, number, text, size);
}

bool CN6Host::GetProgramNameIndexed(long, long index, char* text, long size) {
    CWynGuard::Locker lock(m_mLock);
    if (!text) return false;
    // The host's list has kNumPrograms entries; nothing is named past it.
    if (index < 0 || index >= kNumPrograms) {
        if (size > 0) text[0] = 0;
        return false;
    }
    // Zero-filled, so that strlen below finds an end even if the lookup writes nothing.
    char name[16] = {};
    switch (GetEffectiveMode()) {
    case kModeMulti:
        GetProgNameInBank(TimbreProgBank(MultiTimbre(*m_pMulti, static_cast<int>(GetCurTrackNum()))), index, name);
        break;
    case kModeProg:
        GetProgNameInBank(TimbreProgBank(ProgModeTimbre(*m_pProgMode)), index, name);
        break;
    default:
        GetCombiNameInBank(CurCombiBank(m_curCombi), index, name);
        break;
    }
    // The instrument's character set has arrows at these codes.
    for (int i = 0; i < 13; ++i) {
        if (name[i] == 0x7E) name[i] = '>';
        if (name[i] == 0x7F) name[i] = '<';
    }
    // The entry exists although there is no room for its name, so this still counts as success.
    if (size <= 0) return true;
    // At most size - 2 characters, always terminated right after them; the
    // blanks that pad the stored name are not part of it.
    size_t n = std::strlen(name);
    while (n > 0 && name[n - 1] == ' ') --n;
    // With size 8, a ten-character name keeps six characters and text[6] and text[7] are both
    // zero. With size 1, only the terminator is written.
    if (size < 2)
        n = 0;
    else if (n > static_cast<size_t>(size - 2))
        n = static_cast<size_t>(size - 2);
    std::memcpy(text, name, n);
    text[n] = 0;
    text[size - 1] = 0;
    return true;
}
