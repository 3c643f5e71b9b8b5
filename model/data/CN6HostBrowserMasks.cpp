// What the browser lists besides combination and program names: names and
// masks of drum kits, multisounds and drum sounds, and the categories the
// write browser gives the slot it wrote (and the record it wrote from, so
// the upper strip shows them at once).
#include <algorithm>

#include "plugin/CN6Host.h"

void CN6Host::GetDrumKitNameInBank(long bank, long number, char* text) const {
    m_catalogue.GetDrumKitNameInBank(bank, number, text);
}

void CN6Host::GetMultiSampleNameInBank(long bank, long number, char* text) {
    CN6BankCatalogue::GetMultiSampleNameInBank(bank, number, text);
}

void CN6Host::GetDrumSampleNameInBank(long bank, long number, char* text) {
    CN6BankCatalogue::GetDrumSampleNameInBank(bank, number, text);
}

uint16_t CN6Host::GetDrumKitInst(long bank, long number) {
    if (bank != -1) return m_catalogue.GetDrumKitInst(bank, number);
    CWynGuard::Locker lock(m_mLock);
    if (GetEffectiveMode() > kModeProg) return 0;
    const PROG* p = GetTgProgDataPtr(std::clamp(number, 0L, 7L));
    return p ? DrumKitInst(ProgDrumKit(*p)) : 0;
}

uint16_t CN6Host::GetMultiSoundInst(long bank, long number) { return CN6BankCatalogue::GetMultiSoundInst(bank, number); }

uint16_t CN6Host::GetDrumSoundInst(long bank, long number) { return CN6BankCatalogue::GetDrumSoundInst(bank, number); }

void CN6Host::SetCombiInst(long bank, long number, uint16_t mask) {
    CWynGuard::Locker lock(m_mLock);
    if (m_catalogue.SetCombiInst(bank, number, mask)) ::SetCombiInst(*m_pCombi, mask);
}

void CN6Host::SetCombiCharacter(long bank, long number, uint16_t mask) {
    CWynGuard::Locker lock(m_mLock);
    if (m_catalogue.SetCombiCharacter(bank, number, mask)) ::SetCombiCharacter(*m_pCombi, mask);
}

void CN6Host::SetProgInst(long bank, long number, uint16_t mask) {
    CWynGuard::Locker lock(m_mLock);
    if (!m_catalogue.SetProgInst(bank, number, mask) || GetEffectiveMode() > kModeProg) return;
    if (PROG* p = GetTgProgDataPtr(GetCurTrackNum())) ::SetProgInst(*p, mask);
}

void CN6Host::SetProgCharacter(long bank, long number, uint16_t mask) {
    CWynGuard::Locker lock(m_mLock);
    if (!m_catalogue.SetProgCharacter(bank, number, mask) || GetEffectiveMode() > kModeProg) return;
    if (PROG* p = GetTgProgDataPtr(GetCurTrackNum())) ::SetProgCharacter(*p, mask);
}

void CN6Host::SetDrumKitInst(long bank, long number, uint16_t mask) {
    CWynGuard::Locker lock(m_mLock);
    m_catalogue.SetDrumKitInst(bank, number, mask);
}
