// Stand-ins for the program loader and the browser's program audition, until
// the data loaders and the editing operations replace them: enough for the
// host's program list and the current-track change to work.
#include "model/data/N6OrgValueMap.h"
#include "plugin/CN6Host.h"

namespace {
// MidiEvents passes the same value to IsPreviewRunning through an enum of its own, so the two
// definitions must change together.
enum PreviewKind { kPreviewProg = 1 };
}

void CN6Host::LoadProgram(long track, long bank, long number, bool) {
    const int mode = GetEffectiveMode();
    if (track < 0 || track > 7 || mode == kModeGlobal) return;
    if (mode == kModeProg) track = 0;
    // Any bank other than the first user bank falls back to 0.
    bank = bank == CN6BankCatalogue::kFirstUserBank ? bank : 0;
    const long count = CN6BankCatalogue::GetNumProgsInBank(bank);
    // With a count of 128, number 200 becomes 127 and -3 becomes 0; an empty bank also gives 0.
    number = number < 0 ? 0 : number >= count ? (count > 0 ? count - 1 : 0) : number;
    PROG* prog = GetTgProgDataPtr(track);
    TIMBRE* timbre = mode == kModeCombi ? &CombiTimbre(*m_pCombi, static_cast<int>(track))
                   : mode == kModeMulti ? &MultiTimbre(*m_pMulti, static_cast<int>(track))
                                        : &ProgModeTimbre(*m_pProgMode);
    if (!prog) return;
    SetPreviewRunning(kPreviewProg, false);
    {
        // A MIDI program change gets here through RunMidiLoad with this lock already held, so the
        // lock must be re-entrant.
        CWynGuard::Locker lock(m_mLock);
        TgTimbreSoundOff(static_cast<int>(track));
        // For bank 0 without preset data the program keeps its present contents, yet the bank and
        // number are still recorded below.
        if (m_catalogue.HasPresetData() || bank != 0) m_catalogue.GetProgDataFromBrowser(prog, bank, number);
        SetTimbreProgBank(*timbre, static_cast<uint8_t>(bank));
        SetTimbreProgNumber(*timbre, static_cast<uint8_t>(number));
        // The record must be captured first, because the offsets are worked out from it; the
        // sounding copy comes last so that it includes them.
        N6CaptureOrgValues(*GetOrgRecord(mode, track), *prog);
        N6ApplyPerformanceOffsets(*prog, *GetOrgRecord(mode, track), *GetPartRecord(mode, track));
        CombiExProg(m_sounding, static_cast<int>(track)) = *prog;
    }
    SetIFxAllParameterToMDE(track);
    // A synchronised MG of the new program runs at the tempo now.
    UpdatePitchMgDuration(track, OwnerTempo(), 0);
    UpdateCutoffMgDuration(track, OwnerTempo(), 0);
    UpdateVdaMgDuration(track, OwnerTempo(), 0);
    SetCombiProgram(number, 0);
}

void CN6Host::LoadPreviewProgram(long track, long bank, long number) {
    if (track < 0 || track > 7) return;
    // The audition writes only to its own slot of the sounding buffer, so the track's program
    // stays intact.
    PROG* prog = &CombiExProg(m_sounding, CombiExOfs::AuditionTimbre);
    CWynGuard::Locker lock(m_mLock);
    TgTimbreSoundOff(static_cast<int>(track));
    TgTimbreSoundOff(CombiExOfs::AuditionTimbre);
    if (m_catalogue.HasPresetData() || bank != 0) m_catalogue.GetProgDataFromBrowser(prog, bank, number);
    TIMBRE& audition = CombiExTimbre(m_sounding, CombiExOfs::AuditionTimbre);
    SetTimbreProgBank(audition, static_cast<uint8_t>(bank));
    SetTimbreProgNumber(audition, static_cast<uint8_t>(number));
    SetPreviewRunning(kPreviewProg, true);
}

// Nothing is copied back: clearing the flag and silencing the audition timbre is enough.
void CN6Host::RestoreProgram(long) {
    SetPreviewRunning(kPreviewProg, false);
    CWynGuard::Locker lock(m_mLock);
    TgTimbreSoundOff(CombiExOfs::AuditionTimbre);
}

// While a program audition runs, solo makes MidiEvents keep every track's activity light dark, not
// just the current one's.
void CN6Host::SetPreviewSolo(bool solo, bool) { m_bPreviewSolo = solo ? 1 : 0; }
