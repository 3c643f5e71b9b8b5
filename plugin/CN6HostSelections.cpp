// Editor selections of each mode: current track, performance and easy-edit
// links, envelope points, shown effects, drum-kit keyboard chase, and the
// model's small requests to the editor.
#include <cstring>

#include "plugin/CN6Host.h"
#include "plugin/CPaxLayerManager.h"

namespace {
// Marks a field that a mode's record does not have. As the largest size_t it cannot be a real
// offset, whereas 0 could be one.
constexpr size_t kNone = static_cast<size_t>(-1);
bool IsTrack(long track) { return track >= 0 && track < 8; }
using N6ParamDesc::Clamp;
}  // namespace

// The byte of a selection field in the effective mode's record: the
// Combination offset (the Multi record is the same two bytes lower, per
// track fields indexed by the track), or the Program record's offset; null
// where the mode has no such field or the track is not 0..7.
uint8_t* CN6Host::SelectionByte(size_t combiOfs, long track, size_t progOfs) {
    // The track is checked before the mode, so Program mode also rejects a track outside 0..7,
    // although its record keeps one byte that serves every track.
    if (!IsTrack(track)) return nullptr;
    switch (GetEffectiveMode()) {
    case kModeCombi:
        return combiOfs == kNone ? nullptr : &m_curCombi.b[combiOfs + static_cast<size_t>(track)];
    case kModeMulti:
        return combiOfs == kNone ? nullptr
                                 : &m_curMulti.b[combiOfs - CurMultiOfs::Shift + static_cast<size_t>(track)];
    case kModeProg:
        return progOfs == kNone ? nullptr : &m_curProgMode.b[progOfs];
    default:
        return nullptr;
    }
}

// Writes nothing when the mode has no such byte. Callers clamp the value to the field's range
// first, and they post their notification themselves, whether or not a byte was stored.
void CN6Host::SetSelectionBits(size_t combiOfs, size_t progOfs, long track, unsigned first, unsigned width,
                               long value) {
    if (uint8_t* b = SelectionByte(combiOfs, track, progOfs)) N6RecordBytes::SetBits(b, 0, first, width, static_cast<unsigned>(value));
}

// A missing byte reads as 0, so a caller cannot tell a field the mode lacks, or a bad track, from
// a stored 0.
long CN6Host::GetSelectionBits(size_t combiOfs, size_t progOfs, long track, unsigned first, unsigned width) {
    const uint8_t* b = SelectionByte(combiOfs, track, progOfs);
    return b ? N6RecordBytes::Bits(b, 0, first, width) : 0;
}

// Performance links (Combination and Multi; Program mode stores nothing but
// still notifies).

void CN6Host::SetCurPerformanceLink(long track, long on) {
    if (!IsTrack(track)) return;
    on = Clamp(on, 0, 1);
    const int mode = GetEffectiveMode();
    // Within these two modes, and with the track checked above, SelectionByte cannot return null
    // for the three offsets used here, which is why its results are dereferenced directly.
    if (mode == kModeCombi || mode == kModeMulti) {
        // The two switches are single bytes for the whole record, not one per track, so they are
        // addressed as track 0.
        uint8_t* allOn = SelectionByte(CurCombiOfs::PerformanceLinkAllOn, 0, kNone);
        uint8_t* allOff = SelectionByte(CurCombiOfs::PerformanceLinkAllOff, 0, kNone);
        uint8_t* remembered = m_aRememberedLink[mode];
        // Setting one link ends an active all-on or all-off. The switch is cleared and announced,
        // and the remembered links are dropped, but the other tracks keep the forced value. With
        // all-on active, switching track 2 off leaves 1 1 0 1 1 1 1 1.
        if (*allOn) {
            *allOn = 0;
            PostCurPerformanceLinkAllOn(0);
            std::memset(remembered, 0, 8);
        } else if (*allOff) {
            *allOff = 0;
            PostCurPerformanceLinkAllOff(0);
            std::memset(remembered, 0, 8);
        }
        *SelectionByte(CurCombiOfs::PerformanceLink, track, kNone) = static_cast<uint8_t>(on);
    }
    PostCurPerformanceLink(static_cast<int32_t>(track), static_cast<int32_t>(on));
}

namespace {
// The all-on and all-off switches share their logic with the roles of the
// two switches exchanged.
void SetAllLinks(uint8_t* links, uint8_t* self, uint8_t* other, uint8_t* remembered, long value, uint8_t linkValue) {
    if (value) {
        // If the opposite switch is on, the links hold its forced values and the user's own are
        // already remembered, so saving again would lose them. Links 1 0 1 0 0 0 0 0 are saved by
        // all-on; a following all-off keeps that copy, and releasing all-off brings 1 0 1 0 0 0 0
        // 0 back.
        if (*other) {
            *other = 0;
        } else {
            std::memcpy(remembered, links, 8);
        }
        std::memset(links, linkValue, 8);
    } else {
        // Releasing the switch puts back the eight links saved when the first of the two switches
        // was turned on.
        std::memcpy(links, remembered, 8);
    }
    *self = static_cast<uint8_t>(value);
}
}  // namespace

void CN6Host::SetCurPerformanceLinkAllOn(long on) {
    on = Clamp(on, 0, 1);
    const int mode = GetEffectiveMode();
    // SetAllLinks dereferences its pointers unchecked, so it may run only in the modes where
    // SelectionByte finds these bytes. Program mode goes straight to the notification.
    if (mode == kModeCombi || mode == kModeMulti)
        SetAllLinks(SelectionByte(CurCombiOfs::PerformanceLink, 0, kNone),
                    SelectionByte(CurCombiOfs::PerformanceLinkAllOn, 0, kNone),
                    SelectionByte(CurCombiOfs::PerformanceLinkAllOff, 0, kNone), m_aRememberedLink[mode], on, 1);
    PostCurPerformanceLinkAllOn(static_cast<int32_t>(on));
}

void CN6Host::SetCurPerformanceLinkAllOff(long off) {
    off = Clamp(off, 0, 1);
    const int mode = GetEffectiveMode();
    // Same call as for all-on with self and other exchanged and the links forced to 0. Both
    // switches must share the one remembered array of the mode, or changing from one to the other
    // would restore the wrong links.
    if (mode == kModeCombi || mode == kModeMulti)
        SetAllLinks(SelectionByte(CurCombiOfs::PerformanceLink, 0, kNone),
                    SelectionByte(CurCombiOfs::PerformanceLinkAllOff, 0, kNone),
                    SelectionByte(CurCombiOfs::PerformanceLinkAllOn, 0, kNone), m_aRememberedLink[mode], off, 0);
    PostCurPerformanceLinkAllOff(static_cast<int32_t>(off));
}

// The first argument is not stored; it only travels on to the listeners. The state itself is one
// byte per record, kept in Combination and Multi mode.
void CN6Host::SetCurPerformanceTable(long any, long on) {
    on = Clamp(on, 0, 1);
    if (uint8_t* b = SelectionByte(CurCombiOfs::PerformanceTable, 0, kNone)) *b = static_cast<uint8_t>(on);
    PostCurPerformanceTable(static_cast<int32_t>(any), static_cast<int32_t>(on));
}

long CN6Host::GetCurPerformanceLink(long track) {
    return GetSelectionBits(CurCombiOfs::PerformanceLink, kNone, track, 0, 8);
}
long CN6Host::GetCurPerformanceLinkAllOn() { return GetSelectionBits(CurCombiOfs::PerformanceLinkAllOn, kNone, 0, 0, 8); }
long CN6Host::GetCurPerformanceLinkAllOff() { return GetSelectionBits(CurCombiOfs::PerformanceLinkAllOff, kNone, 0, 0, 8); }
long CN6Host::GetCurPerformanceTable(long) { return GetSelectionBits(CurCombiOfs::PerformanceTable, kNone, 0, 0, 8); }

// Easy-edit selections and envelope points: bit fields of the three
// selection bytes per track.

void CN6Host::SetCurEasyEditLink(long track, long on) {
    // SetSelectionBits would ignore a bad track by itself, but the notification below would still
    // go out, so the setter leaves early.
    if (!IsTrack(track)) return;
    on = Clamp(on, 0, 1);
    SetSelectionBits(CurCombiOfs::EasyEditLink, CurProgModeOfs::EasyEditLink, track, 0, 8, on);
    PostCurEasyEditLink(static_cast<int32_t>(track), static_cast<int32_t>(on));
}

// Defines a setter and getter pair for one bit field. The same field name is looked up in both the
// Combination and the Program offsets, and the getter must use the same first bit and width as the
// setter, which the shared arguments ensure. The value is clamped before it is stored, so the
// listeners get the value in the record and not the one asked for.
#define N6_SELECTION_BITS(Name, Field, First, Width, Max, Post)                                       \
    void CN6Host::SetCur##Name(long track, long value) {                                               \
        if (!IsTrack(track)) return;                                                                   \
        value = Clamp(value, 0, Max);                                                                  \
        SetSelectionBits(CurCombiOfs::Field, CurProgModeOfs::Field, track, First, Width, value);       \
        Post(static_cast<int32_t>(track), static_cast<int32_t>(value));                                \
    }                                                                                                  \
    long CN6Host::GetCur##Name(long track) {                                                           \
        return GetSelectionBits(CurCombiOfs::Field, CurProgModeOfs::Field, track, First, Width);       \
    }
// Max has to fit in Width: one bit for 0..1, two bits for 0..3. Several rows share a byte:
// EasyEditVdf carries the oscillator bit and both pitch envelope points, so these fields must not
// overlap. SetCurVdf1EgPointSelect(2, 7), for example, clamps 7 to 3 and sets both of its bits in
// track 2's EasyEditVdfEg byte. The keyboard chase has its byte to itself.
N6_SELECTION_BITS(EasyEditVdfCutoffResonanceNum, EasyEditVdf, EasyEditBits::Osc, 1, 1, PostCurEasyEditVdfCutoffResonanceNum)
N6_SELECTION_BITS(EasyEditVdfEgNum, EasyEditVdfEg, EasyEditBits::Osc, 1, 1, PostCurEasyEditVdfEgNum)
N6_SELECTION_BITS(EasyEditVdaEgNum, EasyEditVdaEg, EasyEditBits::Osc, 1, 1, PostCurEasyEditVdaEgNum)
N6_SELECTION_BITS(Pitch1EgPointSelect, EasyEditVdf, EasyEditBits::Eg1Point, 2, 3, PostCurPitch1EgPointSelect)
N6_SELECTION_BITS(Pitch2EgPointSelect, EasyEditVdf, EasyEditBits::Eg2Point, 2, 3, PostCurPitch2EgPointSelect)
N6_SELECTION_BITS(Vdf1EgPointSelect, EasyEditVdfEg, EasyEditBits::Eg1Point, 2, 3, PostCurVdf1EgPointSelect)
N6_SELECTION_BITS(Vdf2EgPointSelect, EasyEditVdfEg, EasyEditBits::Eg2Point, 2, 3, PostCurVdf2EgPointSelect)
N6_SELECTION_BITS(Vda1EgPointSelect, EasyEditVdaEg, EasyEditBits::Eg1Point, 2, 3, PostCurVda1EgPointSelect)
N6_SELECTION_BITS(Vda2EgPointSelect, EasyEditVdaEg, EasyEditBits::Eg2Point, 2, 3, PostCurVda2EgPointSelect)
N6_SELECTION_BITS(DrumEditKbdChaseOnOff, KbdChase, 0, 8, 1, PostCurDrumEditKbdChaseOnOff)
#undef N6_SELECTION_BITS

void CN6Host::SetCurMFxNum(long n) {
    n = Clamp(n, 0, 1);
    // Program mode has no such byte, so there the choice is not stored and GetCurMFxNum answers 0,
    // though the notification is still posted.
    if (uint8_t* b = SelectionByte(CurCombiOfs::MFxNum, 0, kNone)) *b = static_cast<uint8_t>(n);
    PostCurMFxNum(static_cast<int32_t>(n));
}

long CN6Host::GetCurMFxNum() { return GetSelectionBits(CurCombiOfs::MFxNum, kNone, 0, 0, 8); }

void CN6Host::SetCurIFxNum(long track, long n) {
    if (!IsTrack(track)) return;
    n = Clamp(n, 0, 1);
    // Stored per track in Combination and Multi mode and once in Program mode. The notification
    // carries the number without the track.
    SetSelectionBits(CurCombiOfs::IFxNum, CurProgModeOfs::IFxNum, track, 0, 8, n);
    PostCurIFxNum(static_cast<int32_t>(n));
}

// Mode-bound selection getters.

long CN6Host::GetCurTrackNumInCombiMode() { return CurTrackNum(m_curCombi) & 7; }
// These getters read the record of the mode they name, whatever mode is in effect. The mask keeps
// the result usable as a track index: a stored 9 would read as 1.
long CN6Host::GetCurTrackNumInMultiMode() { return CurTrackNum(m_curMulti) & 7; }
long CN6Host::GetCurTrackNumInProgMode() { return 0; }
long CN6Host::GetCurEasyEditLinkInCombiMode(long track) { return IsTrack(track) ? CurEasyEditLink(m_curCombi, static_cast<int>(track)) : 0; }
long CN6Host::GetCurEasyEditLinkInMultiMode(long track) { return IsTrack(track) ? CurEasyEditLink(m_curMulti, static_cast<int>(track)) : 0; }
long CN6Host::GetCurEasyEditLinkInProgMode(long) { return CurProgModeEasyEditLink(m_curProgMode); }
long CN6Host::GetCurIFxNumInCombiMode(long track) { return IsTrack(track) ? CurIFxNum(m_curCombi, static_cast<int>(track)) : 0; }
long CN6Host::GetCurIFxNumInMultiMode(long track) { return IsTrack(track) ? CurIFxNum(m_curMulti, static_cast<int>(track)) : 0; }
long CN6Host::GetCurIFxNumInProgMode(long) { return CurProgModeIFxNum(m_curProgMode); }

// Current track.

void CN6Host::SetCurTrackNum(long track) {
    if (!IsTrack(track)) return;
    const int mode = GetEffectiveMode();
    if (mode != kModeCombi && mode != kModeMulti) return;
    const long old = GetCurTrackNum();
    // Choosing the current track again must have no effect; otherwise it would reload the audition
    // and could cut sounding notes.
    if (track == old) return;

    // An open program browser means something different per mode: browser 0 showing data type 1 in
    // Combination mode, browser 1 in Multi mode.
    const bool browserOpen = mode == kModeCombi ? (m_iShownBrowser == 0 && m_aBrowserStatus[0].dataType == 1)
                                                : m_iShownBrowser == 1;
    // The old track gets its own program back before the current track changes, and before its
    // oscillator mode is read below.
    if (browserOpen) RestoreProgram(old);

    // When parameter 11 differs between the two tracks, all 128 keys are released, the pitch bend
    // is centred (low byte 0, high byte 64) and the modulation wheel returns to 0, so that nothing
    // held on the old track stays hanging.
    if (GetTrackParameter(track, 11, 0, nullptr) != GetTrackParameter(old, 11, 0, nullptr)) {
        for (int key = 0; key < 128; ++key) PostNoteOff(static_cast<uint8_t>(key), 0);
        PostPitchBend(0, 64);
        PostControlModulationWheel(1, 0);
    }

    const PROG* oldProg = GetTgProgDataPtr(old);
    const long oldOscMode = oldProg ? ProgOscMode(*oldProg) : 0;
    // The leading :: picks the free function that writes the record's field; without it the name
    // would resolve to this member function.
    if (mode == kModeCombi)
        ::SetCurTrackNum(m_curCombi, static_cast<uint8_t>(track));
    else
        ::SetCurTrackNum(m_curMulti, static_cast<uint8_t>(track));

    // The audition moves along with the selection: the program noted in the audition timbre is
    // loaded on the new track, and the solo state is applied again with its present value.
    if (browserOpen) {
        const TIMBRE& audition = CombiExTimbre(m_sounding, CombiExOfs::AuditionTimbre);
        LoadPreviewProgram(track, TimbreProgBank(audition), TimbreProgNumber(audition));
        SetPreviewSolo(GetPreviewSolo() != 0, false);
    }

    // Read only after the audition is loaded, so the oscillator mode posted is that of the program
    // now on the track. A track without program data counts as mode 0.
    const PROG* newProg = GetTgProgDataPtr(track);
    PostSetCurTrackNum(track, newProg ? ProgOscMode(*newProg) : 0, oldOscMode);
    WithLayerManager([](CPaxLayerManager* manager) { manager->Refresh(); });

    if (mode == kModeMulti) SetCombiProgram(TimbreProgNumber(MultiTimbre(*m_pMulti, static_cast<int>(track))), 0);
}

void CN6Host::PostSetCurTrackNum(long track, long newOscMode, long oldOscMode) {
    PostCurTrackNum(static_cast<int32_t>(track), static_cast<int32_t>(newOscMode), static_cast<int32_t>(oldOscMode));
}

// Combination name.

void CN6Host::SetCurCombiNameString(const char* name) {
    if (!name) return;
    uint8_t* dst = m_pCombi->b + CombiOfs::Name;
    size_t i = 0;
    for (; i < 13 && name[i]; ++i) dst[i] = static_cast<uint8_t>(name[i]);
    // Clears the rest of the field so no tail of a longer old name remains: "Pad" is stored as
    // three letters and ten zeros. Longer names are cut at 13 characters.
    for (; i < 13; ++i) dst[i] = 0;
    // The record's name always ends in a NUL for the listeners.
    char text[14];
    // A 13-character name fills the field and leaves no terminator in the record, hence the copy
    // with one byte more.
    std::memcpy(text, dst, 13);
    text[13] = 0;
    PostCurCombiName(text);
}

void CN6Host::GetCurCombiName(char* text) {
    if (!text) return;
    GetCombiName(*m_pCombi, text);
}

void CN6Host::RefreshFromGui() {
    WithLayerManager([](CPaxLayerManager* manager) { manager->Refresh(); });
}

void CN6Host::SendMessageToGui(int message) { PostMessageReceived(message); }
