// The whole state as one image (GetAllData / SetAllData) and the state of
// the three playing modes alone as the program chunk image (GetFxpData /
// SetFxpData). Both share the mode block; applying either normalises what
// this edition does not support, bounds every index byte, rebuilds the
// sounding buffer of the effective mode and pushes the effect settings.
#include <algorithm>
#include <cstring>
#include <mutex>
#include <new>

#include "engine/fx/CN6fx.h"
#include "model/data/N6LoadedData.h"
#include "model/data/tagN6AllData.h"
#include "model/edit/CN6BusConvert.h"
#include "plugin/CN6Host.h"
#include "plugin/CPaxHostOwner.h"

namespace {

using namespace N6RecordBytes;

constexpr std::size_t kPartSize = sizeof(tagN6MainParam);
constexpr std::size_t kOrgSize = sizeof(tagN6ProgOrgParam);

constexpr std::size_t kUserCombiSlots = CN6BankCatalogue::kUserCombiBanks * CN6BankCatalogue::kUserCombiCount;
constexpr std::size_t kUserProgSlots = CN6BankCatalogue::kUserProgBanks * CN6BankCatalogue::kUserProgCount;
constexpr std::size_t kUserDrumKitSlots = CN6BankCatalogue::kUserDrumKitBanks * CN6BankCatalogue::kUserDrumKitCount;
constexpr std::size_t kUserBankBytes = AllDataOfs::ModeBlock - AllDataOfs::UserCombis;
static_assert(kUserBankBytes ==
              kUserCombiSlots * sizeof(COMBI) + kUserProgSlots * sizeof(PROG) + kUserDrumKitSlots * sizeof(DRUMKIT));
// What the audio thread may have to wait for while a chunk is made: a copy
// of this many bytes.
constexpr std::size_t kUserBankPiece = 128 * 1024;

// Offsets of the per-track records of a mode inside the part or org area
// (Combination 0-7, Multi 0-7, Program).
constexpr std::size_t TrackSlot(int mode, int track) { return static_cast<std::size_t>(mode * 8 + track); }

uint8_t* EnsureBuffer(std::unique_ptr<uint8_t[]>& buffer, std::size_t size) {
    if (!buffer) buffer.reset(new (std::nothrow) uint8_t[size]);
    return buffer.get();
}

}  // namespace

uint32_t CN6Host::GetOwnerFxId() {
    CPaxHostOwner* owner = GetOwner();
    const long id = owner ? owner->GetFxId() : 0;
    return id != 0 ? static_cast<uint32_t>(id) : kN6FxId;
}

bool CN6Host::IsOwnFxId(uint32_t id) {
    CPaxHostOwner* owner = GetOwner();
    return id == kN6FxId || (owner && owner->IsFxIdValid(static_cast<long>(id)));
}

bool CN6Host::IsOwnBlock(const void* data, long size, uint32_t magic, long totalBytes) {
    if (!data || size < static_cast<long>(DataHeaderOfs::HeaderSize) || size != totalBytes) return false;
    const tagN6DataHeader& h = *static_cast<const tagN6DataHeader*>(data);
    return DataHeaderMagic(h) == magic && DataHeaderSize(h) == static_cast<uint32_t>(totalBytes - 8) &&
           IsOwnFxId(DataHeaderFxId(h));
}

void CN6Host::WriteDataHeader(uint8_t* block, uint32_t magic, long totalBytes) {
    const tagN6DataHeader h =
        MakeDataHeader(N6DataKind{magic, static_cast<uint32_t>(totalBytes)}, GetOwnerFxId(),
                       static_cast<uint32_t>(GetVersion()), 0);
    std::memcpy(block, h.b, sizeof(h.b));
}

// The mode block.

void CN6Host::WriteModeBlock(uint8_t* b) {
    using namespace ModeBlockOfs;
    const uint32_t mask = kN6ImageMask;
    std::memcpy(b + CombiRecord, m_pCombi->b, sizeof(COMBI));
    std::memcpy(b + MultiRecord, m_pMulti->b, sizeof(MULTI));
    std::memcpy(b + ProgModeRecord, m_pProgMode->b, sizeof(PROG_MODE));
    std::memcpy(b + CombiSel, m_curCombi.b, sizeof(m_curCombi));
    N6PutMasked(b, CombiPageMask, CombiPageMask + 4, mask, static_cast<uint32_t>(m_aiSavedPage[kModeCombi]));
    std::memcpy(b + MultiSel, m_curMulti.b, sizeof(m_curMulti));
    N6PutMasked(b, MultiPageMask, MultiPageMask + 4, mask, static_cast<uint32_t>(m_aiSavedPage[kModeMulti]));
    std::memcpy(b + ProgSel, m_curProgMode.b, sizeof(m_curProgMode));
    N6PutMasked(b, ProgPageMask, ProgPageMask + 4, mask, static_cast<uint32_t>(m_aiSavedPage[kModeProg]));
    for (int mode = kModeCombi; mode <= kModeProg; ++mode) {
        const int tracks = mode == kModeProg ? 1 : 8;
        for (int t = 0; t < tracks; ++t) {
            std::memcpy(b + Parts + kPartSize * TrackSlot(mode, t), m_aPart[mode][t].b, kPartSize);
            std::memcpy(b + Orgs + kOrgSize * TrackSlot(mode, t), m_aOrg[mode][t].b, kOrgSize);
        }
    }
}

namespace {

// A digest of byte runs, four independent lanes of eight bytes a step (the
// lanes keep the multiplier busy): it tells whether the saved state moved,
// nothing more.
class StateDigest {
public:
    void Add(const void* data, std::size_t n) {
        const uint8_t* b = static_cast<const uint8_t*>(data);
        for (; n >= 32; b += 32, n -= 32) {
            uint64_t w[4];
            std::memcpy(w, b, 32);
            for (int i = 0; i < 4; ++i) m_auLane[i] = Mix(m_auLane[i], w[i]);
        }
        for (; n >= 8; b += 8, n -= 8) {
            uint64_t w;
            std::memcpy(&w, b, 8);
            m_auLane[0] = Mix(m_auLane[0], w);
        }
        uint64_t w = 0;
        std::memcpy(&w, b, n);
        m_auLane[1] = Mix(m_auLane[1], w ^ (static_cast<uint64_t>(n) << 56));
    }
    void Add(uint64_t value) { m_auLane[2] = Mix(m_auLane[2], value); }
    uint64_t Value() const {
        uint64_t h = 0x243F6A8885A308D3ull;
        for (uint64_t lane : m_auLane) h = Mix(h, lane);
        return h;
    }

private:
    static uint64_t Mix(uint64_t h, uint64_t w) {
        h = (h ^ w) * 0x9E3779B97F4A7C15ull;
        return h ^ (h >> 29);
    }
    uint64_t m_auLane[4] = {1, 2, 3, 4};
};

}  // namespace

// The same fields as WriteModeBlock and GetAllData, in their order.
uint64_t CN6Host::GetSavedStateDigest() {
    CWynGuard::Locker lock(m_mLock);
    StateDigest d;
    d.Add(m_pCombi->b, sizeof(COMBI));
    d.Add(m_pMulti->b, sizeof(MULTI));
    d.Add(m_pProgMode->b, sizeof(PROG_MODE));
    d.Add(m_curCombi.b, sizeof(m_curCombi));
    d.Add(m_curMulti.b, sizeof(m_curMulti));
    d.Add(m_curProgMode.b, sizeof(m_curProgMode));
    for (int mode = kModeCombi; mode <= kModeProg; ++mode) d.Add(static_cast<uint32_t>(m_aiSavedPage[mode]));
    for (int mode = kModeCombi; mode <= kModeProg; ++mode) {
        const int tracks = mode == kModeProg ? 1 : 8;
        for (int t = 0; t < tracks; ++t) {
            d.Add(m_aPart[mode][t].b, kPartSize);
            d.Add(m_aOrg[mode][t].b, kOrgSize);
        }
    }
    d.Add(m_pGlobal->b, sizeof(tagN6GlobalParam));
    d.Add(m_iMasterVolume);
    d.Add(static_cast<uint32_t>(GetMode()));
    d.Add(static_cast<uint32_t>(m_iOldMode));
    d.Add(m_catalogue.GetUserBankWrites());
    return d.Value();
}

namespace {

void NormaliseTrack(TIMBRE& timbre, PROG& prog, bool insertOff) {
    if (insertOff) SetTimbreIfxSwitch(timbre, 0);
    N6LoadedData::NormaliseProg(prog);
    N6LoadedData::ClampProg(prog);
    N6LoadedData::ClampTimbre(timbre);
}

void NormaliseMasterFx(MASTER_FX& fx) {
    N6LoadedData::NormaliseMasterFx(fx);
    N6LoadedData::ClampMasterFx(fx);
}

}  // namespace

void CN6Host::NormaliseCombiRecord(COMBI& c) {
    for (int t = 0; t < 8; ++t) NormaliseTrack(CombiTimbre(c, t), CombiProg(c, t), true);
    NormaliseMasterFx(CombiMasterFx(c));
}

void CN6Host::NormaliseMultiRecord(MULTI& m) {
    for (int t = 0; t < 8; ++t) NormaliseTrack(MultiTimbre(m, t), MultiProg(m, t), true);
    NormaliseMasterFx(MultiMasterFx(m));
}

void CN6Host::NormalisePerformance(tagN6MainParam& part, tagN6ProgOrgParam& org) {
    part.b[MainOfs::Resonance] = 0;
    org.b[OrgOfs::VdfResonance] = N6LoadedData::kResonanceOff;
    org.b[OrgOfs::VdfResonance + 1] = N6LoadedData::kResonanceOff;
}

void CN6Host::ReadModeBlock(const uint8_t* b, uint32_t version) {
    using namespace ModeBlockOfs;
    std::memcpy(m_pCombi->b, b + CombiRecord, sizeof(COMBI));
    std::memcpy(m_pMulti->b, b + MultiRecord, sizeof(MULTI));
    std::memcpy(m_pProgMode->b, b + ProgModeRecord, sizeof(PROG_MODE));
    NormaliseCombiRecord(*m_pCombi);
    NormaliseMultiRecord(*m_pMulti);
    NormaliseTrack(ProgModeTimbre(*m_pProgMode), ProgModeProg(*m_pProgMode), false);

    std::memcpy(m_curCombi.b, b + CombiSel, sizeof(m_curCombi));
    std::memcpy(m_curMulti.b, b + MultiSel, sizeof(m_curMulti));
    std::memcpy(m_curProgMode.b, b + ProgSel, sizeof(m_curProgMode));
    N6LoadedData::ClampCombiSel(m_curCombi);
    N6LoadedData::ClampMultiSel(m_curMulti);
    N6LoadedData::ClampProgSel(m_curProgMode);
    if (version >= kN6PageWordVersion) {
        m_aiSavedPage[kModeCombi] = N6LoadedData::ClampPage(N6GetMasked(b, CombiPageMask, CombiPageMask + 4));
        m_aiSavedPage[kModeMulti] = N6LoadedData::ClampPage(N6GetMasked(b, MultiPageMask, MultiPageMask + 4));
        m_aiSavedPage[kModeProg] = N6LoadedData::ClampProgPage(N6GetMasked(b, ProgPageMask, ProgPageMask + 4));
    } else {
        m_aiSavedPage[kModeCombi] = N6LoadedData::ClampPage(CurOldPage(m_curCombi));
        m_aiSavedPage[kModeMulti] = N6LoadedData::ClampPage(CurOldPage(m_curMulti));
        m_aiSavedPage[kModeProg] = N6LoadedData::ClampProgPage(CurProgModeOldPage(m_curProgMode));
    }

    for (int mode = kModeCombi; mode <= kModeProg; ++mode) {
        const int tracks = mode == kModeProg ? 1 : 8;
        for (int t = 0; t < tracks; ++t) {
            std::memcpy(m_aPart[mode][t].b, b + Parts + kPartSize * TrackSlot(mode, t), kPartSize);
            std::memcpy(m_aOrg[mode][t].b, b + Orgs + kOrgSize * TrackSlot(mode, t), kOrgSize);
            NormalisePerformance(m_aPart[mode][t], m_aOrg[mode][t]);
        }
    }
}

// Rebuilds the sounding buffer from the records of the effective mode and
// reports its program to the host; the audition timbre is left alone.
void CN6Host::RebuildSoundingFromRecords(bool reportProgram) {
    const int mode = GetEffectiveMode();
    COMBI_EX& s = m_sounding;
    uint16_t mask = 0;
    long program = 0;
    {
        CWynGuard::Locker lock(m_mLock);
        switch (mode) {
        case kModeCombi: {
            const COMBI& c = *m_pCombi;
            std::memcpy(s.b, c.b, CombiOfs::Tail);
            std::memcpy(s.b + CombiExOfs::Tail, c.b + CombiOfs::Tail, CombiExOfs::TailSize);
            for (int t = 0; t < 8; ++t) {
                CombiExProg(s, t) = CombiProg(c, t);
                CN6BusConvert::BusConvertToTG(c, s, t);
            }
            mask = CurPlayMask(m_curCombi);
            program = CurCombiNumber(m_curCombi);
            break;
        }
        case kModeMulti: {
            const MULTI& m = *m_pMulti;
            CombiExMasterFx(s) = MultiMasterFx(m);
            for (int t = 0; t < 8; ++t) {
                CombiExTimbre(s, t) = MultiTimbre(m, t);
                CombiExProg(s, t) = MultiProg(m, t);
            }
            mask = CurPlayMask(m_curMulti);
            program = TimbreProgNumber(MultiTimbre(m, CurTrackNum(m_curMulti)));
            break;
        }
        default: {
            CombiExTimbre(s, 0) = ProgModeTimbre(*m_pProgMode);
            CombiExProg(s, 0) = ProgModeProg(*m_pProgMode);
            mask = CurProgModePlayMask(m_curProgMode);
            program = TimbreProgNumber(ProgModeTimbre(*m_pProgMode));
            break;
        }
        }
        m_iPlayMask = static_cast<uint16_t>(mask | 0x100);
    }
    UpdateTrackTiming(0, mode == kModeProg ? 1 : 8);
    if (reportProgram) SetCombiProgram(program, 0);
}

// The tempo-synchronised MG durations of the loaded tracks at the owner's
// current tempo.
void CN6Host::UpdateTrackTiming(int first, int count) {
    const float tempo = OwnerTempo();
    for (int t = first; t < first + count; ++t) {
        UpdatePitchMgDuration(t, tempo, 0);
        UpdateCutoffMgDuration(t, tempo, 0);
        UpdateVdaMgDuration(t, tempo, 0);
    }
}

void CN6Host::ResetMarginsAndPushEffects() {
    const int mode = GetEffectiveMode();
    const int tracks = mode == kModeProg ? 1 : 8;
    for (int t = 0; t < tracks; ++t) ResetProgParamMargin(t);
    for (int t = 0; t < tracks; ++t) ResetMainParamMargin(t);
    for (int t = 0; t < tracks; ++t) SetIFxAllParameterToMDE(t);
    if (mode != kModeProg) SetMFxAllParameterToMDE();
}

void CN6Host::SilenceAllTimbres() {
    CWynGuard::Locker lock(m_mLock);
    for (int t = 0; t < kTimbres; ++t) TgTimbreSoundOff(t);
}

// The all-data image.

long CN6Host::GetAllData(void** image) {
    if (!image) return static_cast<long>(AllDataOfs::Size);
    uint8_t* b = nullptr;
    {
        CWynGuard::Locker lock(m_mLock);
        b = EnsureBuffer(m_pAllDataImage, AllDataOfs::Size);
    }
    if (!b) return 0;
    MakeAllData(b);
    *image = b;
    return static_cast<long>(AllDataOfs::Size);
}

bool CN6Host::CopyAllData(void* out) {
    if (!out) return false;
    MakeAllData(static_cast<uint8_t*>(out));
    return true;
}

void CN6Host::MakeAllData(uint8_t* b) {
    {
        // Every page of the image written first with no lock held: a page's
        // first write after a while may fault, and megabytes of faults under
        // the lock would keep the audio thread waiting.
        CWynGuard::StepOut outside;
        std::memset(b, 0, AllDataOfs::Size);
    }
    // The user banks are nearly all of the image. They are copied a piece at
    // a time, each piece under the model's lock, so that the audio thread
    // waits for one piece at most; the rest of the image is made under one
    // hold of the lock, which also checks that no write reached the banks
    // since the copy began (a load or a parameter change on another thread
    // never leaves half a record in the image, nor a mixture of two states).
    // Two misses in a row and the banks are copied under that one hold.
    for (int attempt = 0;; ++attempt) {
        const bool pieces = attempt < 2;
        uint64_t writes = 0;
        if (pieces) {
            {
                CWynGuard::Locker lock(m_mLock);
                writes = m_catalogue.GetUserBankWrites();
            }
            for (std::size_t at = 0; at < kUserBankBytes; at += kUserBankPiece) {
                CWynGuard::Locker lock(m_mLock);
                CopyUserBanks(b + AllDataOfs::UserCombis, at, std::min(kUserBankPiece, kUserBankBytes - at));
            }
        }
        CWynGuard::Locker lock(m_mLock);
        if (pieces && m_catalogue.GetUserBankWrites() != writes) continue;
        if (!pieces) CopyUserBanks(b + AllDataOfs::UserCombis, 0, kUserBankBytes);
        std::memset(b, 0, AllDataOfs::UserCombis);
        std::memset(b + AllDataOfs::ModeBlock, 0, AllDataOfs::Size - AllDataOfs::ModeBlock);
        WriteDataHeader(b, kN6AllDataKind.magic, static_cast<long>(AllDataOfs::Size));
        WriteModeBlock(b + AllDataOfs::ModeBlock);
        tagN6GlobalParam& g = At<tagN6GlobalParam>(b, AllDataOfs::Global);
        g = *m_pGlobal;
        SwapGlobalWordOrder(g);
        b[AllDataOfs::MasterVolume] = m_iMasterVolume;
        N6PutMasked(b, AllDataOfs::ModeMask, AllDataOfs::ModeMask + 4, kN6ImageMask, static_cast<uint32_t>(GetMode()));
        SetU32LE(b, AllDataOfs::ModeMask + 8, static_cast<uint32_t>(m_iOldMode) ^ kN6ImageMask);
        return;
    }
}

// Bytes [from, from + count) of the user banks as the image lays them out
// (combinations, programs, drum kits, one run), into out + from.
void CN6Host::CopyUserBanks(uint8_t* out, std::size_t from, std::size_t count) const {
    const struct {
        const uint8_t* bytes;
        std::size_t size;
    } runs[] = {
        {m_pUserCombi[0].b, kUserCombiSlots * sizeof(COMBI)},
        {m_pUserProg[0].b, kUserProgSlots * sizeof(PROG)},
        {m_pUserDrumKit[0].b, kUserDrumKitSlots * sizeof(DRUMKIT)},
    };
    std::size_t start = 0;
    for (const auto& run : runs) {
        const std::size_t end = start + run.size;
        const std::size_t lo = std::max(from, start), hi = std::min(from + count, end);
        if (lo < hi) std::memcpy(out + lo, run.bytes + (lo - start), hi - lo);
        start = end;
    }
}

// Only the first user bank of combinations and programs is kept; the others
// and both drum-kit banks go back to the default records.
void CN6Host::BuildUserBanks(const uint8_t* b, COMBI* combis, PROG* progs, DRUMKIT* drumKits) {
    using Catalogue = CN6BankCatalogue;
    // Every user bank comes back as the image carries it: the browsers
    // write, drop and paste into all of them, and a session saved by the
    // host must not lose what they stored.
    const int combiSlots = Catalogue::kUserCombiBanks * Catalogue::kUserCombiCount;
    const int progSlots = Catalogue::kUserProgBanks * Catalogue::kUserProgCount;
    std::memcpy(combis, b + AllDataOfs::UserCombis, combiSlots * sizeof(COMBI));
    std::memcpy(progs, b + AllDataOfs::UserProgs, progSlots * sizeof(PROG));
    std::memcpy(drumKits, b + AllDataOfs::UserDrumKits,
                Catalogue::kUserDrumKitBanks * Catalogue::kUserDrumKitCount * sizeof(DRUMKIT));
    for (int i = 0; i < combiSlots; ++i) N6LoadedData::ClampCombi(combis[i]);
    for (int i = 0; i < progSlots; ++i) N6LoadedData::ClampProg(progs[i]);
}

// Made on the first bank apply; without the room, applies build in place.
bool CN6Host::EnsureStagedUserBanks() {
    using Catalogue = CN6BankCatalogue;
    if (!m_pStagedUserCombi)
        m_pStagedUserCombi.reset(new (std::nothrow) COMBI[Catalogue::kUserCombiBanks * Catalogue::kUserCombiCount]);
    if (!m_pStagedUserProg)
        m_pStagedUserProg.reset(new (std::nothrow) PROG[Catalogue::kUserProgBanks * Catalogue::kUserProgCount]);
    if (!m_pStagedUserDrumKit)
        m_pStagedUserDrumKit.reset(
            new (std::nothrow) DRUMKIT[Catalogue::kUserDrumKitBanks * Catalogue::kUserDrumKitCount]);
    return m_pStagedUserCombi && m_pStagedUserProg && m_pStagedUserDrumKit;
}

bool CN6Host::SetAllData(const void* data, long size, bool loadGlobals, bool fromEditor) {
    if (!IsOwnBlock(data, size, kN6AllDataKind.magic, static_cast<long>(AllDataOfs::Size))) return false;
    const uint8_t* b = static_cast<const uint8_t*>(data);
    const uint32_t version = DataHeaderVersion(*static_cast<const tagN6DataHeader*>(data));
    // An editor's load builds outside its hold too.
    CWynGuard::StepOut outside;
    // The user banks are nearly all of the image: they are built beside the
    // live ones before the lock is taken and swapped in under it, so the
    // audio thread never waits for megabytes of copying. An apply that meets
    // another one building builds in place, under the lock.
    std::unique_lock<std::mutex> staging(m_mStageLock, std::try_to_lock);
    const bool staged = staging.owns_lock() && EnsureStagedUserBanks();
    if (staged) BuildUserBanks(b, m_pStagedUserCombi.get(), m_pStagedUserProg.get(), m_pStagedUserDrumKit.get());

    // The rest holds the model's lock: the host may call from any thread,
    // and nothing else may see the state half replaced.
    CWynGuard::Locker whole(m_mLock);
    if (!fromEditor) CountHostReplacement();
    SilenceAllTimbres();
    if (staged) {
        m_pUserCombi.swap(m_pStagedUserCombi);
        m_pUserProg.swap(m_pStagedUserProg);
        m_pUserDrumKit.swap(m_pStagedUserDrumKit);
        m_catalogue.SetUserBanks(m_pUserCombi.get(), m_pUserProg.get(), m_pUserDrumKit.get());
    } else {
        BuildUserBanks(b, m_pUserCombi.get(), m_pUserProg.get(), m_pUserDrumKit.get());
        m_catalogue.NoteUserBanksWritten();
    }
    ReadModeBlock(b + AllDataOfs::ModeBlock, version);
    if (loadGlobals) {
        const uint8_t outputs = m_pGlobal->b[GlobalOfs::OutputNum];
        *m_pGlobal = At<tagN6GlobalParam>(b, AllDataOfs::Global);
        SwapGlobalWordOrder(*m_pGlobal);
        if (!m_bOutputNumUnlocked) m_pGlobal->b[GlobalOfs::OutputNum] = outputs;
    }
    N6LoadedData::ClampGlobal(*m_pGlobal);
    m_iMasterVolume = b[AllDataOfs::MasterVolume] > 99 ? 99 : b[AllDataOfs::MasterVolume];

    int mode, previous;
    if (version >= kN6MaskedModeVersion) {
        mode = static_cast<int>(N6GetMasked(b, AllDataOfs::ModeMask, AllDataOfs::ModeMask + 4));
        previous = static_cast<int>(N6GetMasked(b, AllDataOfs::ModeMask, AllDataOfs::ModeMask + 8));
    } else {
        mode = b[AllDataOfs::OldMode];
        previous = b[AllDataOfs::OldPrevMode];
    }
    if (mode < kModeCombi || mode > kModeGlobal) mode = GetMode();
    // The mode before Global is one of the three playing modes; a playing
    // mode may follow Global (the user came back from it).
    const int lastPrevious = mode == kModeGlobal ? kModeProg : kModeGlobal;
    if (previous < kModeCombi || previous > lastPrevious) previous = GetEffectiveMode();
    // A browser shown for the mode that goes would audition into the wrong
    // records and ignore the edits: it closes.
    if (m_iShownBrowser != -1 && mode != GetMode()) HideBrowserLayer();
    if (previous == kModeGlobal) {
        // Through Global from the saved mode itself, so that Global is never
        // entered with Global as the mode it came from.
        SetMode(mode, true);
        SetMode(kModeGlobal, true);
    } else {
        SetMode(previous, true);
    }
    SetMode(mode, true);

    RebuildSoundingFromRecords();
    SetGlobalParameter(13, GlobalOutputGain(*m_pGlobal), 0, nullptr);
    ResetMarginsAndPushEffects();
    SetPage(GetPage(), false);
    RefreshFromGui();
    return true;
}

// The program chunk image.

long CN6Host::GetFxpData(void** image) {
    if (!image) return static_cast<long>(FxpDataOfs::Size);
    CWynGuard::Locker lock(m_mLock);
    uint8_t* b = EnsureBuffer(m_pFxpImage, FxpDataOfs::Size);
    if (!b) return 0;
    std::memset(b, 0, FxpDataOfs::Size);
    WriteDataHeader(b, kN6FxpDataKind.magic, static_cast<long>(FxpDataOfs::Size));
    WriteModeBlock(b + FxpDataOfs::ModeBlock);
    *image = b;
    return static_cast<long>(FxpDataOfs::Size);
}

bool CN6Host::SetFxpData(const void* data, long size, bool fromEditor) {
    if (!IsOwnBlock(data, size, kN6FxpDataKind.magic, static_cast<long>(FxpDataOfs::Size))) return false;
    const uint8_t* b = static_cast<const uint8_t*>(data);
    const uint32_t version = DataHeaderVersion(*static_cast<const tagN6DataHeader*>(data));
    CWynGuard::Locker whole(m_mLock);
    if (!fromEditor) CountHostReplacement();
    SilenceAllTimbres();
    ReadModeBlock(b + FxpDataOfs::ModeBlock, version);
    RebuildSoundingFromRecords();
    if (GetEffectiveMode() == kModeProg) {
        const uint8_t ch = static_cast<uint8_t>(GlobalGlobalCh(*m_pGlobal) & 0x0F);
        for (int t = 0; t < kTimbres; ++t) SetTimbreMidiCh(CombiExTimbre(m_sounding, t), ch);
        SetTimbreMidiCh(ProgModeTimbre(*m_pProgMode), ch);
    }
    ResetMarginsAndPushEffects();
    SetPage(GetPage(), false);
    RefreshFromGui();
    return true;
}
