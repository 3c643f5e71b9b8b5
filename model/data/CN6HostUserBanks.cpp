// Writing into the user banks and the browser's record access. A write
// makes the written data the reference of the performance edits: the part
// records are cleared and the original values taken again. Every store
// reports whether it wrote: a slot outside the user banks is refused and
// nothing changes.
#include "model/data/N6OrgValueMap.h"
#include "plugin/CN6Host.h"
#include "plugin/CPaxLayerManager.h"

namespace {
// Bank counts from kFirstUserBank, so with N user banks the last one accepted is kFirstUserBank +
// N - 1. The caller passes the counts because combinations, programs and drum kits each have their
// own.
bool IsUserSlot(long bank, long number, int banks, int count) {
    return bank >= CN6BankCatalogue::kFirstUserBank && bank < CN6BankCatalogue::kFirstUserBank + banks &&
           number >= 0 && number < count;
}
}  // namespace

// The slot test comes before the lock and before the first change, so a refused write leaves the
// edit state as it was.
bool CN6Host::WriteCombination(long bank, long number) {
    if (!IsUserSlot(bank, number, CN6BankCatalogue::kUserCombiBanks, CN6BankCatalogue::kUserCombiCount)) return false;
    {
        CWynGuard::Locker lock(m_mLock);
        for (int t = 0; t < 8; ++t) {
            // With the part edits cleared and the original values taken from the edited programs,
            // later edits count from the data as written.
            m_aPart[kModeCombi][t] = sm_mInitMainParam;
            if (tagN6ProgOrgParam* org = GetOrgRecord(kModeCombi, t)) N6CaptureOrgValues(*org, CombiProg(*m_pCombi, t));
        }
        // The edited combination now names the slot it was stored in. The slot test has already
        // excluded negative numbers, which the narrowing casts would wrap.
        SetCurCombiBank(m_curCombi, static_cast<uint8_t>(bank));
        SetCurCombiNumber(m_curCombi, static_cast<uint8_t>(number));
        m_catalogue.SetCombiDataFromBrowser(*m_pCombi, bank, number);
    }
    // The refresh runs after the scope above has released the lock.
    WithLayerManager([](CPaxLayerManager* manager) { manager->Refresh(); });
    return true;
}

bool CN6Host::WriteProgram(long track, long bank, long number) {
    if (!IsUserSlot(bank, number, CN6BankCatalogue::kUserProgBanks, CN6BankCatalogue::kUserProgCount)) return false;
    const int mode = GetEffectiveMode();
    if (mode < kModeCombi || mode > kModeProg || track < 0 || track > 7) return false;
    // Program mode has a single track, so a request for track 5, for example, writes track 0 and
    // uses its part record.
    if (mode == kModeProg) track = 0;
    {
        CWynGuard::Locker lock(m_mLock);
        const PROG* source = GetTgProgDataPtr(track);
        TIMBRE* timbre = GetModeTimbre(track);
        // Both pointers are tested before the first assignment, so this refusal changes nothing
        // either.
        if (!source || !timbre) return false;
        *GetPartRecord(mode, track) = sm_mInitMainParam;
        timbre->b[TimbreOfs::ProgBank] = static_cast<uint8_t>(bank);
        timbre->b[TimbreOfs::ProgNumber] = static_cast<uint8_t>(number);
        // The original values come from the same track program that is stored next, so the
        // reference and the slot agree.
        SetOrgParameter(track);
        m_catalogue.SetProgDataFromBrowser(*source, bank, number);
    }
    WithLayerManager([](CPaxLayerManager* manager) { manager->Refresh(); });
    return true;
}

// The drum kit of the track's program goes into a user drum-kit slot.
bool CN6Host::WriteDrumKit(long track, long bank, long number) {
    if (!IsUserSlot(bank, number, CN6BankCatalogue::kUserDrumKitBanks, CN6BankCatalogue::kUserDrumKitCount))
        return false;
    CWynGuard::Locker lock(m_mLock);
    // A track outside 0-7 becomes a null source, which the return below turns into a refusal.
    PROG* source = track >= 0 && track < 8 ? GetTgProgDataPtr(track) : nullptr;
    return source && m_catalogue.SetDrumKitDataFromBrowser(ProgDrumKit(*source), bank, number);
}

void CN6Host::GetCombiDataFromBrowser(COMBI* record, long bank, long number) {
    CWynGuard::Locker lock(m_mLock);
    m_catalogue.GetCombiDataFromBrowser(record, bank, number);
}

void CN6Host::GetProgDataFromBrowser(PROG* record, long bank, long number) {
    CWynGuard::Locker lock(m_mLock);
    // Bank -1 selects the edited data instead of a bank, and number is then read as a track.
    if (bank != -1) {
        m_catalogue.GetProgDataFromBrowser(record, bank, number);
        return;
    }
    // The program of track `number` in the current mode's record.
    if (!record) return;
    // Outside the three playing modes, or for a track outside 0-7, p is null and the caller gets a
    // zeroed record.
    const PROG* p = GetEffectiveMode() <= kModeProg && number >= 0 && number < 8 ? GetTgProgDataPtr(number) : nullptr;
    if (p)
        *record = *p;
    else
        *record = PROG{};
}

void CN6Host::GetDrumKitDataFromBrowser(DRUMKIT* record, long bank, long number) {
    CWynGuard::Locker lock(m_mLock);
    m_catalogue.GetDrumKitDataFromBrowser(record, bank, number);
}

bool CN6Host::SetCombiDataFromBrowser(const COMBI* record, long bank, long number) {
    CWynGuard::Locker lock(m_mLock);
    // A null record gives false before the catalogue is called.
    return record && m_catalogue.SetCombiDataFromBrowser(*record, bank, number);
}

bool CN6Host::SetProgDataFromBrowser(const PROG* record, long bank, long number) {
    CWynGuard::Locker lock(m_mLock);
    return record && m_catalogue.SetProgDataFromBrowser(*record, bank, number);
}

bool CN6Host::SetDrumKitDataFromBrowser(const DRUMKIT* record, long bank, long number) {
    CWynGuard::Locker lock(m_mLock);
    return record && m_catalogue.SetDrumKitDataFromBrowser(*record, bank, number);
}
