// Audition of combinations and programs: the auditioned item is written into
// the sounding buffer only (timbres 0-7 and the master effect, or the
// audition timbre 8 for the current track), and ending the audition copies
// the mode's own data back. The records of the modes are never written.
//
// The sounding buffer and the effect processors are rewritten under the
// model's lock, so that the audio block never plays half of a change.
#include <cstring>
#include <memory>

#include "engine/fx/CN6fx.h"
#include "model/edit/CN6BusConvert.h"
#include "plugin/CN6Host.h"

namespace {
// Swaps another combination or program into m_sounding for listening and later puts the mode's own
// data back over it. LoadPreviewCombination replaces the tracks' timbres and the master effect,
// while LoadPreviewProgram fills the audition timbre and turns off the track it stands in for.
// Both hold a fade-out around the rewrite and resend insert effects once the programs are in
// place. RestoreCombination and RestoreProgram undo this. Several methods call each other with
// m_mLock already held, so the lock has to be re-entrant.
bool IsTrack(long track) { return track >= 0 && track < 8; }
using N6ParamDesc::Clamp;
constexpr int kAudition = CombiExOfs::AuditionTimbre;

// Bytes of a timbre that a track's own settings bring back after an
// audition: level, insert switch, pan (and in Multi mode the two sends).
constexpr size_t kControlled[] = {TimbreOfs::Level, TimbreOfs::IfxSwitch, TimbreOfs::Pan, TimbreOfs::Send1,
                                  TimbreOfs::Send2};
}  // namespace

// Combi and Multi rebuild the play mask and copy the controlled bytes from the mode's record into
// the sounding timbres; Prog needs only the insert switch of timbre 0. In other modes nothing
// changes.
void CN6Host::ApplyControlledTrackParametersToTGBuffer() {
    const int mode = GetEffectiveMode();
    CWynGuard::Locker lock(m_mLock);
    switch (mode) {
    case kModeCombi:
    case kModeMulti: {
        const bool multi = mode == kModeMulti;
        // Bit 8 belongs to the audition timbre and stays set whatever the tracks' own mask says: a
        // mask of 0x0F becomes 0x10F.
        m_iPlayMask = static_cast<uint16_t>((multi ? CurPlayMask(m_curMulti) : CurPlayMask(m_curCombi)) | 0x100);
        for (int t = 0; t < 8; ++t) {
            const TIMBRE& r = multi ? MultiTimbre(*m_pMulti, t) : CombiTimbre(*m_pCombi, t);
            TIMBRE& s = CombiExTimbre(m_sounding, t);
            // Combi stops after three entries, level, insert switch and pan, so the order of
            // kControlled matters; Multi goes on to the two sends.
            for (size_t i = 0; i < (multi ? 5u : 3u); ++i) s.b[kControlled[i]] = r.b[kControlled[i]];
        }
        break;
    }
    case kModeProg:
        SetTimbreIfxSwitch(CombiExTimbre(m_sounding, 0), TimbreIfxSwitch(ProgModeTimbre(*m_pProgMode)));
        break;
    default: break;
    }
}

// Ending the audition in Combi mode brings back the current combination's play mask. Starting one
// leaves the mask alone, and LoadPreviewCombination opens it itself.
void CN6Host::SetLoadPreviewCombiFromBrowser(long on) {
    CWynGuard::Locker lock(m_mLock);
    if (GetEffectiveMode() == kModeCombi && on == 0)
        m_iPlayMask = static_cast<uint16_t>(CurPlayMask(m_curCombi) | 0x100);
    SetPreviewRunning(kPreviewCombi, on != 0);
}

void CN6Host::LoadPreviewCombination(long bank, long number) {
    SetAllFadeOutLocked(true);
    bank = ClampPresetBank(bank);
    const long count = CN6BankCatalogue::GetNumCombisInBank(bank);
    number = Clamp(number, 0, count > 0 ? count - 1 : 0);
    {
        CWynGuard::Locker lock(m_mLock);
        for (int t = 0; t < kTimbres; ++t) TgTimbreSoundOff(t);
        SetLoadPreviewCombiFromBrowser(1);
        m_iPlayMask = 0x1FF;
        SetPreviewRunning(kPreviewProg, false);

        // A preset entry is a header: its programs are expanded from the
        // cores its timbres name.
        std::unique_ptr<COMBI> work(new COMBI{});
        if (bank == 0) {
            if (const uint8_t* header = m_catalogue.CombiHeader(0, number))
                std::memcpy(work->b, header, CombiOfs::HeaderSize);
        } else {
            m_catalogue.GetCombiDataFromBrowser(work.get(), bank, number);
        }
        CopyCombiToSoundingUnconverted(*work);
        if (bank == 0) {
            CN6BankCatalogue::ExpandFxBlock(CombiExMasterFx(m_sounding).b);
            for (int t = 0; t < 8; ++t) {
                const TIMBRE& st = CombiExTimbre(m_sounding, t);
                // A timbre with any of the upper four bits set gets no program expansion and no
                // bus conversion: 0x13 is passed over, 0x03 goes on.
                if (st.b[TimbreOfs::MidiCh] & 0xF0) continue;
                PROG& sp = CombiExProg(m_sounding, t);
                const uint8_t b = TimbreProgBank(st);
                ExpandPresetProgCore(sp, b, TimbreProgNumber(st), false);
                if (ProgOscMode(sp) == 2) {
                    LoadPreviewDrumKit(t, b, sp.b[ProgOfs::Osc1MsNumber]);
                } else {
                    LoadPreviewDrumKit(t, b, 0);
                    sp.b[ProgOfs::InsertFx + FxOfs::Pan3] = 129;
                    sp.b[ProgOfs::InsertFx + FxOfs::Pan4] = 229;
                }
                CN6BusConvert::BusConvertToTGOnPreview(m_sounding, t);
            }
        } else {
            for (int t = 0; t < 8; ++t) CN6BusConvert::BusConvertToTGOnPreview(m_sounding, t);
        }
        for (int t = 0; t < 8; ++t) UpdateTrackMgDurations(t, true);
        // LoadPreviewDrumKit sent zeros to some insert-effect entries, so the full settings must
        // go out after it, from the finished programs.
        for (int t = 0; t < 8; ++t) SetIFxAllParameterToMDE(t);
        SetMFxAllParameterToMDE();
    }
    SetAllFadeOutLocked(false);
}

void CN6Host::RestoreCombination() {
    SetLoadPreviewCombiFromBrowser(0);
    // Outside Combi mode only the running flag is cleared, as the sounding buffer does not come
    // from m_pCombi there.
    if (GetEffectiveMode() != kModeCombi) return;
    CWynGuard::Locker lock(m_mLock);
    CopyCombiToSoundingUnconverted(*m_pCombi);
    for (int t = 0; t < kTimbres; ++t) TgTimbreSoundOff(t);
    for (int t = 0; t < 8; ++t) CN6BusConvert::BusConvertToTG(*m_pCombi, m_sounding, t);
    // The auditioned programs' MG durations must not outlive them.
    for (int t = 0; t < 8; ++t) UpdateTrackMgDurations(t, false);
    for (int t = 0; t < 8; ++t) SetIFxAllParameterToMDE(t);
    SetMFxAllParameterToMDE();
}

void CN6Host::LoadPreviewProgram(long track, long bank, long number) {
    if (!IsTrack(track)) return;
    SetTimbreFadeOutLocked(kAudition, true);
    {
        CWynGuard::Locker lock(m_mLock);
        // The second argument is the off state and the third keeps the change to the sounding
        // buffer. The track's own bit survives, and RestoreProgram reads it to decide whether the
        // track comes back.
        SetTimbreOnOff(track, 1, 1);
        TgTimbreSoundOff(static_cast<int>(track));
        TgTimbreSoundOff(kAudition);
        bank = ClampPresetBank(bank);
        const long count = CN6BankCatalogue::GetNumProgsInBank(bank);
        number = Clamp(number, 0, count > 0 ? count - 1 : 0);
        SetPreviewRunning(kPreviewProg, true);
        SetLoadPreviewCombiFromBrowser(0);

        TIMBRE& at = CombiExTimbre(m_sounding, kAudition);
        SetTimbreProgBank(at, static_cast<uint8_t>(bank));
        SetTimbreProgNumber(at, static_cast<uint8_t>(number));
        PROG& ap = CombiExProg(m_sounding, kAudition);
        if (bank == 0) {
            ExpandPresetProgCore(ap, 0, number, true);
            if (ProgOscMode(ap) == 2) {
                LoadPreviewDrumKit(kAudition, bank, ap.b[ProgOfs::Osc1MsNumber]);
            } else {
                LoadPreviewDrumKit(kAudition, bank, 0);
                ap.b[ProgOfs::InsertFx + FxOfs::Pan3] = 129;
                ap.b[ProgOfs::InsertFx + FxOfs::Pan4] = 229;
            }
        } else {
            m_catalogue.GetProgDataFromBrowser(&ap, bank, number);
        }
        UpdateTrackMgDurations(kAudition, true);
        // The audition timbre answers on the track's channel: its upper four bits stay and the
        // lower four are replaced, so 0x10 with channel 5 gives 0x15.
        const TIMBRE& own = CombiExTimbre(m_sounding, static_cast<int>(track));
        at.b[TimbreOfs::MidiCh] = static_cast<uint8_t>((at.b[TimbreOfs::MidiCh] & 0xF0) | TimbreMidiCh(own));
        SetTimbreABOutBus(at, static_cast<uint8_t>(GetTrackParameter(track, 2, 0, nullptr)));
        SetTimbreCDOutBus(at, static_cast<uint8_t>(GetTrackParameter(track, 3, 0, nullptr)));
        SetTimbreIfxSwitch(at, 1);
        SetIFxAllParameterToMDE(kAudition);
        SetTimbreOnOff(kAudition, 0, 1);
    }
    if (m_iShownBrowser == 0 && m_aBrowserStatus[0].dataType == 1) SetPreviewSolo(GetPreviewSolo() != 0, false);
    SetTimbreFadeOutLocked(kAudition, false);
}

// Solo turns all tracks off. Otherwise the tracks whose own timbre is on return, except the
// current one, whose place the audition timbre takes.
void CN6Host::SetPreviewSolo(bool solo, bool store) {
    CWynGuard::Locker lock(m_mLock);  // the MIDI handling reads the switch
    if (store) m_bPreviewSolo = solo ? 1 : 0;
    if (solo) {
        SetTracksOff();
    } else {
        ApplyControlledTrackParametersToTGBuffer();
        const long current = GetCurTrackNum();
        const int tracks = GetEffectiveMode() == kModeProg ? 1 : 8;
        for (int t = 0; t < tracks; ++t)
            if (GetTimbreOnOff(t) == 0 && t != current) SetTimbreOnOff(t, 0, 1);
    }
    PostSetPreviewSolo(solo);
}

void CN6Host::PostSetPreviewSolo(bool solo) { PostPreviewSolo(solo); }

void CN6Host::RestoreProgram(long track) {
    CWynGuard::Locker lock(m_mLock);
    SetPreviewRunning(kPreviewProg, false);
    SetTimbreOnOff(kAudition, 1, 1);
    TgTimbreSoundOff(kAudition);
    // Entries 0 and 1 take the effect types, as in SendClearedRouting; both go to 0 when the
    // audition ends.
    SendToFx(GetInsertFx(kAudition), 2, 0, 0);
    SendToFx(GetInsertFx(kAudition), 2, 1, 0);
    // An invalid track still ends the audition; a track whose own timbre is off stays off.
    if (IsTrack(track) && GetTimbreOnOff(track) == 0) SetTimbreOnOff(track, 0, 1);
}
