// The editor's view of a track's program: its place in the program list and
// the browser masks that describe it.
#include "plugin/CN6Host.h"

long CN6Host::GetProgramOffset(long track) {
    const TIMBRE* timbre = GetModeTimbre(track);
    if (!timbre) return 0;
    const long bank = TimbreProgBank(*timbre);
    return CN6BankCatalogue::EditorIndex(bank, TimbreProgNumber(*timbre));
}

long CN6Host::GetProgInst(long bank, long number) {
    if (bank >= 0) return m_catalogue.GetProgInst(bank, number);
    const PROG* prog = GetTgProgDataPtr(number);
    return prog ? ProgInst(*prog) : 0;
}

long CN6Host::GetProgCharacter(long bank, long number) {
    if (bank >= 0) return m_catalogue.GetProgCharacter(bank, number);
    const PROG* prog = GetTgProgDataPtr(number);
    return prog ? ProgCharacter(*prog) : 0;
}
