// MIDI input of the model: every message from the host, the editor's keyboard
// and the audition player enters MidiInProc, which feeds the tone generator
// and then the model's own handling (activity, learn, controller map and the
// event ring). The ring is drained at the start of the next audio block, so
// that listeners hear notes, controllers and program changes in order and
// never while the message is still being delivered.
#include <algorithm>
#include <cstring>
#include <utility>

#include "engine/fx/CN6fx.h"
#include "plugin/CN6Host.h"
#include "plugin/CParameter.h"

namespace {

constexpr int kTracks = 8;
constexpr int kAuditionTimbre = 8;
constexpr int kRotaryType = 25;
constexpr int kRotarySpeedParam = 27;
// Effect types of the two insert slots in a program.
constexpr std::size_t kIfxType1 = ProgOfs::InsertFx + FxOfs::Type(0);
constexpr std::size_t kIfxType2 = ProgOfs::InsertFx + FxOfs::Type(1);

enum PreviewKind { kPreviewCombi = 0, kPreviewProg = 1 };

// Track parameters the controller map can drive.
enum : int {
    kLevel = 0, kPan = 1, kMute = 4, kSolo = 5, kIfxSwitch = 6, kControlChangeSwitch = 14,
    kFirstOffset = 18, kLastOffset = 25, kSend1 = 26, kSend2 = 27, kLastTarget = 27,
};

}  // namespace

void CN6Host::ResetMidiInput() {
    m_iMidiRead = m_iMidiWrite = m_iMidiCount = 0;
    m_iHeldMidiCount = 0;
    m_bLoadDeferred = false;
    std::memset(m_aMidiRing, 0, sizeof(m_aMidiRing));
    std::memset(m_aMidiVelocity, 0, sizeof(m_aMidiVelocity));
    for (auto& f : m_abNoteCapture) f = false;
    for (int c = 0; c < 16; ++c) {
        m_aiMidiBank[c] = -1;
        m_abMidiBankValid[c] = 0;
    }
}

void CN6Host::MidiInFromOwner(uint8_t status, uint8_t data1, uint8_t data2, long delta) {
    MidiInProc(status, data1, data2, delta);
}

// The on-screen keyboard plays on the current track's channel.
void CN6Host::MidiInFromGUI(uint8_t status, uint8_t data1, uint8_t data2, long delta) {
    if (status >= 0x80 && status < 0xF0) {
        const long ch = GetTrackParameter(GetCurTrackNum(), 11, 0, nullptr) & 15;
        status = static_cast<uint8_t>((status & 0xF0) | ch);
    }
    MidiInProc(status, data1, data2, delta);
}

// The time is not passed on: a message takes effect at the start of the
// engine block it arrives in.
void CN6Host::MidiInProc(uint8_t status, uint8_t data1, uint8_t data2, long) {
    data1 &= 0x7F;
    data2 &= 0x7F;
    // A mapped controller or a program change edits the state; notes do not.
    const uint8_t kind = status & 0xF0;
    if (kind != 0x80 && kind != 0x90) m_mEditReport.NoteOutsideChange();
    CWynGuard::Locker lock(m_mLock);
    // Nothing is dropped: a full wait ends now.
    while (m_bLoadDeferred && m_iHeldMidiCount == kMidiRingSize) RunDeferredMidiLoad();
    if (m_bLoadDeferred) {
        m_aHeldMidi[m_iHeldMidiCount++] = {status, data1, data2};
        return;
    }
    DeliverMidi(status, data1, data2);
}

void CN6Host::DeliverMidi(uint8_t status, uint8_t data1, uint8_t data2) {
    TgMidiEvent(status, data1, data2, 0);
    if ((status & 0xF0) < 0xF0) MidiEvents(status, data1, data2, 0);
}

// The load replaces what the editor shows as the host's own choice of a
// program does: a menu, a drag or a question begun on the state before ends
// without acting.
void CN6Host::RunMidiLoad(const tagN6MidiLoad& load) {
    if (load.tracks == 0) {
        CountHostReplacement();
        LoadCombination(load.bank, load.number);
        return;
    }
    // The mode changed while it waited: the tracks it named are gone.
    if (GetEffectiveMode() != load.mode) return;
    // A track switched off while the load waited stays off and keeps its
    // program.
    bool counted = false;
    for (int t = 0; t < kTracks; ++t) {
        if (!(load.tracks >> t & 1u) || GetTimbreOnOff(t) != 0) continue;
        if (!std::exchange(counted, true)) CountHostReplacement();
        LoadProgram(t, load.bank >= 0 ? load.bank : TimbreProgBank(CombiExTimbre(m_sounding, t)), load.number, true);
    }
}

uint32_t CN6Host::LoadFade(const tagN6MidiLoad& load) {
    return load.tracks ? load.tracks | 1u << CombiExOfs::AuditionTimbre : ((1u << kTimbres) - 1) | kFadeReturns;
}

void CN6Host::ResetEffectsOf(uint32_t faded) {
    for (int t = 0; t < kTimbres; ++t)
        if (faded >> t & 1u) m_apInsertFx[t]->Reset();
    if (faded & kFadeReturns) m_pMasterFx->Reset();
}

// Under the model's lock. What the load replaces fades out over the next
// blocks.
void CN6Host::DeferMidiLoad(const tagN6MidiLoad& load) {
    m_bLoadDeferred = true;
    m_mDeferredLoad = load;
    m_iDeferredFaded = 0;
    m_bDeferredVoicesOff = false;
}

// Under the model's lock, at the start of an audio block once the fade-out
// has reached silence (or when the wait ends early).
void CN6Host::RunDeferredMidiLoad() {
    m_bLoadDeferred = false;
    const tagN6MidiLoad load = m_mDeferredLoad;
    RunMidiLoad(load);
    // A combination load silenced everything: a further change among what
    // waited loads at once.
    if (load.tracks == 0) m_bOutputSounded = false;
    const int32_t count = m_iHeldMidiCount;
    m_iHeldMidiCount = 0;
    int32_t i = 0;
    while (i < count && !m_bLoadDeferred) {
        const tagN6HeldMidi m = m_aHeldMidi[i++];
        DeliverMidi(m.status, m.data1, m.data2);
    }
    // A further change that waits in turn keeps what follows it waiting.
    std::copy(m_aHeldMidi + i, m_aHeldMidi + count, m_aHeldMidi);
    m_iHeldMidiCount = count - i;
}

void CN6Host::FinishDeferredMidiLoad() {
    CWynGuard::Locker lock(m_mLock);
    while (m_bLoadDeferred) RunDeferredMidiLoad();
}

// A phrase plays on the current track, whatever channel its file uses: as
// the on-screen keyboard does.
void CN6Host::OnWynSeqPlayerMidiEvent(const unsigned char* bytes, long length, long deltaFrames) {
    if (!bytes || length < 1) return;
    MidiInFromGUI(bytes[0], length > 1 ? bytes[1] : 0, length > 2 ? bytes[2] : 0, deltaFrames);
}

bool CN6Host::TrackOnChannel(int track, int channel) {
    return TimbreMidiCh(CombiExTimbre(m_sounding, track)) == channel;
}

void CN6Host::PutMidiRecord(int channel, uint32_t type, uint8_t data1, uint8_t data2) {
    if (m_iMidiCount >= kMidiRingSize) DecodeEvents();
    tagN6MidiRecord& r = m_aMidiRing[m_iMidiWrite];
    r.channel = static_cast<uint32_t>(channel);
    r.type = type;
    r.data1 = data1;
    r.data2 = data2;
    m_iMidiWrite = (m_iMidiWrite + 1) % kMidiRingSize;
    ++m_iMidiCount;
}

void CN6Host::MidiEvents(uint8_t status, uint8_t data1, uint8_t data2, long) {
    const int ch = status & 15;
    data1 &= 0x7F;
    data2 &= 0x7F;

    // Activity lights: an audition keeps its own track (or, soloed, every
    // track) dark, a combination audition all of them.
    const bool combiPreview = IsPreviewRunning(kPreviewCombi);
    const bool progPreview = IsPreviewRunning(kPreviewProg);
    if (!combiPreview) {
        const long current = progPreview ? GetCurTrackNum() : -1;
        for (int t = 0; t < kTracks; ++t) {
            if (!TrackOnChannel(t, ch)) continue;
            if (progPreview && (t == current || GetPreviewSolo())) continue;
            MidiMessageReceived(t);
        }
    }
    if (status < 0x80) return;

    const tagN6GlobalParam& g = *m_pGlobal;
    switch (status & 0xF0) {
    case 0x90: PutMidiRecord(ch, kMidiNote, data1, data2); break;
    case 0x80: PutMidiRecord(ch, kMidiNote, data1, 0); break;
    case 0xE0: PutMidiRecord(ch, kMidiPitchBend, data1, data2); break;
    case 0xC0:
        if (GlobalFilterProgram(g)) {
            PutMidiRecord(ch, kMidiProgram, data1, 0);
            // The load runs now, in order with the messages around it: its
            // controller reset then reaches the tone generator before the
            // notes that follow, which sound with the new data (decoded at
            // the next block, a note at the same time would be cut by it).
            DecodeEvents();
        }
        break;
    case 0xB0: {
        int first = -1;
        bool mapped = false;
        for (int t = 0; t < kTracks; ++t) {
            if (!TrackOnChannel(t, ch)) continue;
            if (first < 0) first = t;
            if (TimbreControlChange(CombiExTimbre(m_sounding, t))) mapped = true;
        }
        if (first >= 0 && m_iLearnShown != 0 && m_iLearnState == 1) SetTrackParamCC(m_iLearnTarget, data1);
        if (mapped) MidiProcControlChange(static_cast<uint8_t>(ch), data1, data2);
        switch (data1) {
        case 1:
            if (GlobalFilterControl(g)) PutMidiRecord(ch, kMidiModWheel, data2, 0);
            break;
        case 32:
            if (GlobalFilterProgram(g)) PutMidiRecord(ch, kMidiBankLsb, data2, 0);
            break;
        case 92:
            if (GlobalFilterControl(g)) PutMidiRecord(ch, kMidiRotary, data2, 0);
            break;
        case 120: PutMidiRecord(ch, kMidiAllSoundOff, 0, 0); break;
        case 123: case 124: case 125: case 126: case 127: PutMidiRecord(ch, kMidiAllNotesOff, 0, 0); break;
        default: break;
        }
        break;
    }
    default: break;
    }
}

void CN6Host::MidiProcControlChange(uint8_t channel, uint8_t controller, uint8_t value) {
    if (controller > 127) return;
    const tagN6GlobalParam& g = *m_pGlobal;
    const int target = GlobalCCMapTarget(g, controller);
    if (target == GlobalOfs::CCMapNone || GlobalCCMapEnabled(g, controller) != 1 || target > kLastTarget) return;
    const int ch = channel & 15;
    const int v = value & 0x7F;

    auto eachTrack = [&](long scaled) {
        for (int t = 0; t < kTracks; ++t)
            if (TrackOnChannel(t, ch)) SetTrackParameter(t, target, 0, scaled, nullptr);
    };
    switch (target) {
    case kLevel:
    case kSend1:
    case kSend2: eachTrack(static_cast<long>(v * 0.78125f)); break;
    case kPan: eachTrack(static_cast<long>(v * 0.7890625f)); break;
    case kMute:
    case kSolo:
    case kIfxSwitch: eachTrack(static_cast<long>(v * 0.015625f)); break;
    default:
        if (target >= kFirstOffset && target <= kLastOffset) {
            const int offset = static_cast<int>(v * 0.7890625f) - 50;
            const float host = CParameter::RegulateFromInt(offset, 101, -50);
            for (int t = 0; t < kTracks; ++t) {
                if (!TrackOnChannel(t, ch) || GetTrackParameter(t, kControlChangeSwitch, 0, nullptr) != 1) continue;
                const long index = 15L * t + (target - 12);
                if (GlobalAutomationOnOff(g) == 1)
                    SetParameterAutomated(index, host, 0);
                else
                    SetParameter(index, host, 0);
            }
            ResetMainParamMargin(0);
        }
        break;
    }
}

void CN6Host::DecodeEvents() {
    while (m_iMidiCount > 0) {
        // Copied out first: a listener may feed the ring again.
        const tagN6MidiRecord r = m_aMidiRing[m_iMidiRead];
        m_iMidiRead = (m_iMidiRead + 1) % kMidiRingSize;
        --m_iMidiCount;
        const int ch = static_cast<int>(r.channel & 15);
        switch (r.type) {
        case kMidiNote:
            if (r.data2 > 0)
                DecodeNoteOn(ch, r.data1 & 0x7F, r.data2 & 0x7F);
            else
                DecodeNoteOff(ch, r.data1 & 0x7F);
            break;
        case kMidiModWheel: {
            const long t = GetCurTrackNum();
            if (t >= 0 && t < kTracks && TrackOnChannel(static_cast<int>(t), ch) &&
                TimbreControlChange(CombiExTimbre(m_sounding, static_cast<int>(t))))
                PostControlModulationWheel(1, r.data1);
            break;
        }
        case kMidiBankLsb: {
            const int mode = GetEffectiveMode();
            bool take = mode == kModeCombi && ch == GlobalGlobalCh(*m_pGlobal);
            for (int t = 0; !take && t < kTracks; ++t)
                take = TrackOnChannel(t, ch) && TimbreProgramChange(CombiExTimbre(m_sounding, t));
            if (take) {
                m_aiMidiBank[ch] = r.data1;
                m_abMidiBankValid[ch] = 1;
            }
            break;
        }
        case kMidiRotary: DecodeRotarySwitch(ch, r.data1); break;
        case kMidiAllSoundOff: PostAllSoundOff(); break;
        case kMidiAllNotesOff: PostAllNoteOff(); break;
        case kMidiProgram: DecodeProgramChange(ch, r.data1 & 0x7F); break;
        case kMidiPitchBend: {
            const long t = GetCurTrackNum();
            if (t >= 0 && t < kTracks && TrackOnChannel(static_cast<int>(t), ch)) PostPitchBend(r.data1, r.data2);
            break;
        }
        default: break;
        }
    }
}

// A repeated key first turns off the velocity zone of its earlier velocity,
// then lights the new one, so that the same velocity twice stays lit.
void CN6Host::DecodeNoteOn(int ch, int n, int w) {
    bool matched = false;
    for (int t = 0; t < kTracks && !matched; ++t) matched = TrackOnChannel(t, ch);
    if (!matched) return;
    const uint8_t old = m_aMidiVelocity[ch][n];
    if (old)
        for (int t = 0; t < kTracks; ++t)
            if (TrackOnChannel(t, ch)) VelocityZoneOffReceived(t, old);
    for (int t = 0; t < kTracks; ++t) {
        if (!TrackOnChannel(t, ch)) continue;
        if (GetCurDrumEditKbdChaseOnOff(t)) {
            // The drum-kit page follows the keyboard: the key the note
            // sounds with becomes the edited drum key.
            const long key = GetProgramParameter(t, 3, 0, nullptr) * 12 + GetTrackParameter(t, 16, 0, nullptr) + n +
                             GetGlobalParameter(9, 0, nullptr);
            SetCurDrumSampleIndex(t, key);
        }
        if (m_abNoteCapture[kCaptureKeyWindowTop]) NoteOnReceivedInKeyWindowTop(t, n);
        if (m_abNoteCapture[kCaptureKeyWindowBottom]) NoteOnReceivedInKeyWindowBottom(t, n);
        if (m_abNoteCapture[kCaptureVelWindowTop]) NoteOnReceivedInVelWindowTop(t, w);
        if (m_abNoteCapture[kCaptureVelWindowBottom]) NoteOnReceivedInVelWindowBottom(t, w);
        if (m_abNoteCapture[kCaptureVdf1Center]) NoteOnReceivedInVdf1CenterKey(t, n);
        if (m_abNoteCapture[kCaptureVdf2Center]) NoteOnReceivedInVdf2CenterKey(t, n);
        if (m_abNoteCapture[kCaptureVda1Center]) NoteOnReceivedInVda1CenterKey(t, n);
        if (m_abNoteCapture[kCaptureVda2Center]) NoteOnReceivedInVda2CenterKey(t, n);
        KeyZoneOnReceived(t, n);
        VelocityZoneOnReceived(t, w);
    }
    m_aMidiVelocity[ch][n] = static_cast<uint8_t>(w);
    const long current = GetCurTrackNum();
    if (current >= 0 && current < kTracks && TrackOnChannel(static_cast<int>(current), ch))
        PostNoteOn(static_cast<uint8_t>(n), static_cast<uint8_t>(w));
}

void CN6Host::DecodeNoteOff(int ch, int n) {
    bool matched = false;
    for (int t = 0; t < kTracks; ++t) {
        if (!TrackOnChannel(t, ch)) continue;
        matched = true;
        KeyZoneOffReceived(t, n);
    }
    if (!matched) return;
    const uint8_t r = m_aMidiVelocity[ch][n];
    for (int other = 0; other < 128; ++other)
        if (other != n && m_aMidiVelocity[ch][other] == r) m_aMidiVelocity[ch][other] = 0;
    m_aMidiVelocity[ch][n] = 0;
    for (int t = 0; t < kTracks; ++t)
        if (TrackOnChannel(t, ch)) VelocityZoneOffReceived(t, r);
    PostNoteOff(static_cast<uint8_t>(n), 0);
}

// Controller 92 switches the rotary speaker's speed wherever it sounds on the
// channel: the master effect on the global channel, the insert effects of the
// tracks and of the audition timbre on theirs. The types are read from the
// sounding buffer, which is what the processors play.
void CN6Host::DecodeRotarySwitch(int ch, int value) {
    const int on = value >= 64 ? 1 : 0;
    auto apply = [&](CN6fx* fx, int type1, int type2) {
        if (!fx) return;
        if (type1 == kRotaryType) fx->SetParameter(0, kRotarySpeedParam, on, 0);
        if (type2 == kRotaryType) fx->SetParameter(1, kRotarySpeedParam, on, 0);
    };
    if (ch == GlobalGlobalCh(*m_pGlobal) && GetEffectiveMode() != kModeProg) {
        const MASTER_FX& m = CombiExMasterFx(m_sounding);
        apply(m_pMasterFx.get(), m.b[FxOfs::Type(0)], m.b[FxOfs::Type(1)]);
    }
    for (int t = 0; t < kTracks; ++t)
        if (TrackOnChannel(t, ch)) {
            const PROG& p = CombiExProg(m_sounding, t);
            apply(m_apInsertFx[t].get(), p.b[kIfxType1], p.b[kIfxType2]);
        }
    if (TimbreMidiCh(CombiExTimbre(m_sounding, kAuditionTimbre)) == ch) {
        const PROG& p = CombiExProg(m_sounding, kAuditionTimbre);
        apply(m_apInsertFx[kAuditionTimbre].get(), p.b[kIfxType1], p.b[kIfxType2]);
    }
}

void CN6Host::DecodeProgramChange(int ch, int p) {
    const int mode = GetEffectiveMode();
    tagN6MidiLoad load{0, -1, p, mode};
    // Loaded at once, its fade-out would never be heard: the sound would jump
    // to the new data mid-note (a combination's effects, routing and levels,
    // the insert effect a track plays through). A track without one has only
    // its voices, which fade out as they stop.
    bool jumps = true;
    if (mode == kModeCombi && ch == GlobalGlobalCh(*m_pGlobal)) {
        load.bank = CurCombiBank(m_curCombi);
        if (m_abMidiBankValid[ch]) {
            load.bank = m_aiMidiBank[ch];
            m_abMidiBankValid[ch] = 0;
        }
    } else {
        jumps = false;
        // Only the tracks that are switched on take the program: the unused
        // timbres of a combination or multi keep a channel too, and loading
        // them all would sound one program many times over. Their on switch
        // is the mode's record, which an audition leaves as the user set it.
        const int tracks = mode == kModeProg ? 1 : kTracks;
        for (int t = 0; t < tracks; ++t) {
            const TIMBRE& tm = CombiExTimbre(m_sounding, t);
            if (TimbreMidiCh(tm) != ch || !TimbreProgramChange(tm) || GetTimbreOnOff(t) != 0) continue;
            load.tracks |= 1u << t;
            jumps = jumps || TimbreIfxSwitch(tm);
        }
        jumps = jumps && GlobalInsertFxOnOff(*m_pGlobal) == 0;
        if (m_abMidiBankValid[ch]) load.bank = m_aiMidiBank[ch];
        m_abMidiBankValid[ch] = 0;
        if (load.tracks == 0) return;
    }
    if (m_bOutputSounded && jumps) {
        DeferMidiLoad(load);
        return;
    }
    // Nothing rings in the effects after a silent block: the new settings
    // need no fade through them.
    if (!m_bOutputSounded) ResetEffectsOf(LoadFade(load));
    RunMidiLoad(load);
}

// Notifiers of the MIDI input.

void CN6Host::MidiMessageReceived(long track) { PostMidiMessageReceived(static_cast<int32_t>(track)); }
void CN6Host::KeyZoneOnReceived(long track, long note) {
    PostKeyZoneOnReceived(static_cast<int32_t>(track), static_cast<int32_t>(note));
}
void CN6Host::KeyZoneOffReceived(long track, long note) {
    PostKeyZoneOffReceived(static_cast<int32_t>(track), static_cast<int32_t>(note));
}
void CN6Host::VelocityZoneOnReceived(long track, long velocity) {
    PostVelocityZoneOnReceived(static_cast<int32_t>(track), static_cast<int32_t>(velocity));
}
void CN6Host::VelocityZoneOffReceived(long track, long velocity) {
    PostVelocityZoneOffReceived(static_cast<int32_t>(track), static_cast<int32_t>(velocity));
}
void CN6Host::NoteOnReceivedInKeyWindowTop(long track, long note) {
    PostNoteOnInKeyWindowTop(static_cast<int32_t>(track), static_cast<int32_t>(note));
}
void CN6Host::NoteOnReceivedInKeyWindowBottom(long track, long note) {
    PostNoteOnInKeyWindowBottom(static_cast<int32_t>(track), static_cast<int32_t>(note));
}
void CN6Host::NoteOnReceivedInVelWindowTop(long track, long velocity) {
    PostNoteOnInVelWindowTop(static_cast<int32_t>(track), static_cast<int32_t>(velocity));
}
void CN6Host::NoteOnReceivedInVelWindowBottom(long track, long velocity) {
    PostNoteOnInVelWindowBottom(static_cast<int32_t>(track), static_cast<int32_t>(velocity));
}
void CN6Host::NoteOnReceivedInVdf1CenterKey(long track, long note) {
    PostNoteOnInVdf1KbdTrackCenter(static_cast<int32_t>(track), static_cast<int32_t>(note));
}
void CN6Host::NoteOnReceivedInVdf2CenterKey(long track, long note) {
    PostNoteOnInVdf2KbdTrackCenter(static_cast<int32_t>(track), static_cast<int32_t>(note));
}
void CN6Host::NoteOnReceivedInVda1CenterKey(long track, long note) {
    PostNoteOnInVda1KbdTrackCenter(static_cast<int32_t>(track), static_cast<int32_t>(note));
}
void CN6Host::NoteOnReceivedInVda2CenterKey(long track, long note) {
    PostNoteOnInVda2KbdTrackCenter(static_cast<int32_t>(track), static_cast<int32_t>(note));
}
