// The editor's view of the current selections: the name box's number of the
// current combination or of a track's program, the catalogue rows of the
// track's drum kit, multisounds and current drum sound, their names, and the
// browser masks of entries and of the current records.
// Everything reads the current mode's records (the mode Global was entered
// from while Global is shown); the bank bytes come from files, so the
// catalogue's table look-ups stay inside their tables.
#include <algorithm>

#include "plugin/CN6Host.h"

namespace {

// The program of the track in the playing modes; null in any other.
const PROG* TrackProg(CN6Host& host, int mode, long track) {
    if (track < 0 || track >= 8 || mode > CN6Host::kModeProg) return nullptr;
    return host.GetTgProgDataPtr(track);
}

void Clear(char* text) {
    if (text) text[0] = 0;
}

}  // namespace

long CN6Host::GetCombinationOffset() {
    if (GetEffectiveMode() != kModeCombi) return 0;
    return CN6BankCatalogue::EditorIndex(CurCombiBank(m_curCombi), CurCombiNumber(m_curCombi));
}

long CN6Host::GetProgramOffset(long track) {
    const TIMBRE* t = GetModeTimbre(track);
    return t ? CN6BankCatalogue::EditorIndex(TimbreProgBank(*t), TimbreProgNumber(*t)) : 0;
}

long CN6Host::GetDrumKitOffset(long track) {
    const PROG* p = TrackProg(*this, GetEffectiveMode(), track);
    return p ? CN6BankCatalogue::GetDrumKitOffset(*p) : 0;
}

long CN6Host::GetMultiSoundOsc1Offset(long track) {
    const PROG* p = TrackProg(*this, GetEffectiveMode(), track);
    return p ? CN6BankCatalogue::GetMultiSoundOffset(*p, 0) : 0;
}

long CN6Host::GetMultiSoundOsc2Offset(long track) {
    const PROG* p = TrackProg(*this, GetEffectiveMode(), track);
    return p ? CN6BankCatalogue::GetMultiSoundOffset(*p, 1) : 0;
}

long CN6Host::GetDrumSoundOffset(long track) {
    const PROG* p = TrackProg(*this, GetEffectiveMode(), track);
    return p ? CN6BankCatalogue::GetDrumSoundOffset(*p, static_cast<int>(GetCurDrumSampleIndex(track))) : 0;
}

void CN6Host::GetDrumKitName(long track, char* text) {
    if (!text) return;
    if (const PROG* p = TrackProg(*this, GetEffectiveMode(), track))
        CN6BankCatalogue::GetDrumKitName(*p, text);
    else
        Clear(text);
}

void CN6Host::GetWaveName(long track, long osc, char* text) {
    if (!text) return;
    if (const PROG* p = TrackProg(*this, GetEffectiveMode(), track))
        CN6BankCatalogue::GetWaveName(*p, osc ? 1 : 0, text);
    else
        Clear(text);
}

void CN6Host::GetDrumSampleName(long track, char* text) {
    if (!text) return;
    if (const PROG* p = TrackProg(*this, GetEffectiveMode(), track))
        CN6BankCatalogue::GetDrumSampleName(*p, static_cast<int>(GetCurDrumSampleIndex(track)), text);
    else
        Clear(text);
}

uint16_t CN6Host::GetCombiInst(long bank, long number) {
    return bank == -1 ? CombiInst(*m_pCombi) : m_catalogue.GetCombiInst(bank, number);
}

uint16_t CN6Host::GetCombiCharacter(long bank, long number) {
    return bank == -1 ? CombiCharacter(*m_pCombi) : m_catalogue.GetCombiCharacter(bank, number);
}

uint16_t CN6Host::GetProgInst(long bank, long number) {
    if (bank != -1) return m_catalogue.GetProgInst(bank, number);
    const PROG* p = TrackProg(*this, GetEffectiveMode(), std::clamp(number, 0L, 7L));
    return p ? ProgInst(*p) : 0;
}

uint16_t CN6Host::GetProgCharacter(long bank, long number) {
    if (bank != -1) return m_catalogue.GetProgCharacter(bank, number);
    const PROG* p = TrackProg(*this, GetEffectiveMode(), std::clamp(number, 0L, 7L));
    return p ? ProgCharacter(*p) : 0;
}
