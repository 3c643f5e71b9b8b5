// The bodies of the one-combination, one-multi and one-program files: the
// mode's record with its edit state. A combination or multi block replaces
// the whole mode; a program block replaces the program of the current track.
#include <cstring>
#include <new>

#include "model/data/N6LoadedData.h"
#include "model/data/tagN6AllData.h"
#include "plugin/CN6Host.h"

namespace {

using namespace N6RecordBytes;

namespace CombiBlockOfs {
// Each offset is the previous one plus the size of what lies there, so a record that changes size
// moves everything after it. The first 32 bytes belong to the data header.
inline constexpr std::size_t Record = 32;
inline constexpr std::size_t Sel = Record + sizeof(COMBI);
inline constexpr std::size_t PageMask = Sel + sizeof(tagN6CurCombiParam);
// The saved page takes 8 bytes: one masked word at PageMask and a second word 4 bytes later.
inline constexpr std::size_t Parts = PageMask + 8;
inline constexpr std::size_t Orgs = Parts + 8 * sizeof(tagN6MainParam);
inline constexpr std::size_t Tail = Orgs + 8 * sizeof(tagN6ProgOrgParam);  // 64 zero bytes
}  // namespace CombiBlockOfs
// Stops the build when a record's size drifts, since files already written would then be read at
// wrong offsets. The first figure fixes COMBI at 15190 - 32 = 15158 bytes.
static_assert(CombiBlockOfs::Sel == 15190 && CombiBlockOfs::Tail + 64 == kN6CombiDataKind.totalBytes);

namespace MultiBlockOfs {
inline constexpr std::size_t Record = 32;
inline constexpr std::size_t Sel = Record + sizeof(MULTI);
inline constexpr std::size_t PageMask = Sel + sizeof(tagN6CurMultiParam);
inline constexpr std::size_t Parts = PageMask + 8;
inline constexpr std::size_t Orgs = Parts + 8 * sizeof(tagN6MainParam);
inline constexpr std::size_t Tail = Orgs + 8 * sizeof(tagN6ProgOrgParam);
}  // namespace MultiBlockOfs
// The same guard for multis; here MULTI must be 15165 - 32 = 15133 bytes.
static_assert(MultiBlockOfs::Sel == 15165 && MultiBlockOfs::Tail + 64 == kN6MultiDataKind.totalBytes);

namespace ProgBlockOfs {
inline constexpr std::size_t Prog = 32;
inline constexpr std::size_t Part = Prog + sizeof(PROG);
inline constexpr std::size_t Org = Part + sizeof(tagN6MainParam);
// Program number and bank get one byte each behind the records, because they are kept in the
// track's timbre and not taken from the PROG.
inline constexpr std::size_t ProgNumber = Org + sizeof(tagN6ProgOrgParam);
inline constexpr std::size_t ProgBank = ProgNumber + 1;
inline constexpr std::size_t Tail = ProgBank + 1;  // 62 zero bytes
}  // namespace ProgBlockOfs
// Number at 1966 and bank at 1967 put the tail at 1968, and 62 more bytes make a block of 2030.
static_assert(ProgBlockOfs::ProgNumber == 1966 && ProgBlockOfs::Tail + 62 == kN6ProgDataKind.totalBytes);

// Allocates on first use and then hands out the same memory, so a buffer must be asked for with
// the same size each time. The clearing on every call is what makes the unused tail bytes zero.
// Returns null when the allocation fails. The host keeps ownership: a caller must not free the
// result, and the next call for that buffer overwrites it.
uint8_t* ModeBuffer(std::unique_ptr<uint8_t[]>& buffer, std::size_t size) {
    if (!buffer) buffer.reset(new (std::nothrow) uint8_t[size]);
    if (buffer) std::memset(buffer.get(), 0, size);
    return buffer.get();
}

}  // namespace

// Writing.

long CN6Host::GetN6CombiData(void** block) {
    using namespace CombiBlockOfs;
    const long size = static_cast<long>(kN6CombiDataKind.totalBytes);
    // A null argument is a size query: nothing is allocated or written.
    if (!block) return size;
    uint8_t* b = ModeBuffer(m_pModeDataBlock[0], static_cast<std::size_t>(size));
    // On failure the size is 0 and the caller's pointer is left as it was, so callers have to test
    // the size or start from a null pointer.
    if (!b) return 0;
    CWynGuard::Locker lock(m_mLock);
    WriteDataHeader(b, kN6CombiDataKind.magic, size);
    std::memcpy(b + Record, m_pCombi->b, sizeof(COMBI));
    std::memcpy(b + Sel, m_curCombi.b, sizeof(m_curCombi));
    // Written as a masked pair that SetN6CombiData undoes with N6GetMasked at the same two
    // offsets.
    N6PutMasked(b, PageMask, PageMask + 4, kN6ImageMask, static_cast<uint32_t>(m_aiSavedPage[kModeCombi]));
    // The two kinds of record form two separate arrays in the block, all eight parts first and
    // then all eight org records, not alternating pairs.
    for (int t = 0; t < 8; ++t) {
        std::memcpy(b + Parts + sizeof(tagN6MainParam) * t, m_aPart[kModeCombi][t].b, sizeof(tagN6MainParam));
        std::memcpy(b + Orgs + sizeof(tagN6ProgOrgParam) * t, m_aOrg[kModeCombi][t].b, sizeof(tagN6ProgOrgParam));
    }
    *block = b;
    return size;
}

long CN6Host::GetN6MultiData(void** block) {
    using namespace MultiBlockOfs;
    const long size = static_cast<long>(kN6MultiDataKind.totalBytes);
    if (!block) return size;
    // Each kind has its own buffer, so fetching a multi leaves a combination block fetched earlier
    // intact.
    uint8_t* b = ModeBuffer(m_pModeDataBlock[1], static_cast<std::size_t>(size));
    if (!b) return 0;
    CWynGuard::Locker lock(m_mLock);
    WriteDataHeader(b, kN6MultiDataKind.magic, size);
    std::memcpy(b + Record, m_pMulti->b, sizeof(MULTI));
    std::memcpy(b + Sel, m_curMulti.b, sizeof(m_curMulti));
    // The page comes from the slot of Multi mode, whichever mode is playing now.
    N6PutMasked(b, PageMask, PageMask + 4, kN6ImageMask, static_cast<uint32_t>(m_aiSavedPage[kModeMulti]));
    for (int t = 0; t < 8; ++t) {
        std::memcpy(b + Parts + sizeof(tagN6MainParam) * t, m_aPart[kModeMulti][t].b, sizeof(tagN6MainParam));
        std::memcpy(b + Orgs + sizeof(tagN6ProgOrgParam) * t, m_aOrg[kModeMulti][t].b, sizeof(tagN6ProgOrgParam));
    }
    *block = b;
    return size;
}

long CN6Host::GetN6ProgData(void** block) {
    using namespace ProgBlockOfs;
    const long size = static_cast<long>(kN6ProgDataKind.totalBytes);
    if (!block) return size;
    uint8_t* b = ModeBuffer(m_pModeDataBlock[2], static_cast<std::size_t>(size));
    if (!b) return 0;
    CWynGuard::Locker lock(m_mLock);
    // Mode and track are read under the lock, so that the program, its performance records and its
    // timbre all belong to the same track.
    const int mode = GetEffectiveMode();
    const long track = mode == kModeProg ? 0 : GetCurTrackNum();
    const PROG* prog = GetTgProgDataPtr(track);
    // Number and bank come from the playing mode's own record. The last branch also serves Program
    // mode, which has a single timbre.
    const TIMBRE& timbre = mode == kModeCombi  ? CombiTimbre(*m_pCombi, static_cast<int>(track))
                           : mode == kModeMulti ? MultiTimbre(*m_pMulti, static_cast<int>(track))
                                                : ProgModeTimbre(*m_pProgMode);
    if (!prog) return 0;
    WriteDataHeader(b, kN6ProgDataKind.magic, size);
    std::memcpy(b + Prog, prog->b, sizeof(PROG));
    std::memcpy(b + Part, GetPartRecord(mode, track)->b, sizeof(tagN6MainParam));
    std::memcpy(b + Org, GetOrgRecord(mode, track)->b, sizeof(tagN6ProgOrgParam));
    b[ProgNumber] = TimbreProgNumber(timbre);
    b[ProgBank] = TimbreProgBank(timbre);
    *block = b;
    return size;
}

// Reading. Each checks the block as the file loaders do, so a caller with a
// block of its own cannot hand over a short or foreign one.

bool CN6Host::SetN6CombiData(const void* block, long size) {
    using namespace CombiBlockOfs;
    // Nothing has been touched yet, so a refused block leaves the current combination and its
    // sound as they were.
    if (!IsOwnBlock(block, size, kN6CombiDataKind.magic, static_cast<long>(kN6CombiDataKind.totalBytes))) return false;
    const uint8_t* b = static_cast<const uint8_t*>(block);
    const uint32_t version = DataHeaderVersion(*static_cast<const tagN6DataHeader*>(block));
    // Notes are stopped before the records they were started from are replaced.
    SilenceAllTimbres();
    {
        CWynGuard::Locker lock(m_mLock);
        // A whole combination replaces every track, so the bank selects of all channels are
        // dropped, not just one channel's as in SetN6ProgData.
        for (uint8_t& pending : m_abMidiBankValid) pending = 0;
        std::memcpy(m_pCombi->b, b + Record, sizeof(COMBI));
        // The bytes come straight from a file, so they are brought into form before the lock is
        // released and other code can read the record.
        NormaliseCombiRecord(*m_pCombi);
        std::memcpy(m_curCombi.b, b + Sel, sizeof(m_curCombi));
        // Must precede the page step below, which for older blocks derives the page from these
        // selections.
        N6LoadedData::ClampCombiSel(m_curCombi);
        // Blocks older than kN6PageWordVersion carry no usable page word, so their page is worked
        // out from the selections. Either result is clamped.
        m_aiSavedPage[kModeCombi] = N6LoadedData::ClampPage(
            version >= kN6PageWordVersion ? N6GetMasked(b, PageMask, PageMask + 4) : CurOldPage(m_curCombi));
        for (int t = 0; t < 8; ++t) {
            std::memcpy(m_aPart[kModeCombi][t].b, b + Parts + sizeof(tagN6MainParam) * t, sizeof(tagN6MainParam));
            std::memcpy(m_aOrg[kModeCombi][t].b, b + Orgs + sizeof(tagN6ProgOrgParam) * t, sizeof(tagN6ProgOrgParam));
            // Takes both records of the track together, so it can run only after both copies.
            NormalisePerformance(m_aPart[kModeCombi][t], m_aOrg[kModeCombi][t]);
        }
    }
    // The records sound at once when Combination mode is the one playing.
    if (GetEffectiveMode() == kModeCombi) {
        RebuildSoundingFromRecords();
        // Follows the rebuild, so that what is pushed belongs to the new sounding data. In another
        // mode neither call is made and the new records simply wait in place.
        ResetMarginsAndPushEffects();
    }
    SetPage(GetPage(), false);
    RefreshFromGui();
    return true;
}

bool CN6Host::SetN6MultiData(const void* block, long size) {
    using namespace MultiBlockOfs;
    if (!IsOwnBlock(block, size, kN6MultiDataKind.magic, static_cast<long>(kN6MultiDataKind.totalBytes))) return false;
    const uint8_t* b = static_cast<const uint8_t*>(block);
    const uint32_t version = DataHeaderVersion(*static_cast<const tagN6DataHeader*>(block));
    // Stops all timbres even when another mode is playing, as the combination loader does.
    SilenceAllTimbres();
    {
        CWynGuard::Locker lock(m_mLock);
        std::memcpy(m_pMulti->b, b + Record, sizeof(MULTI));
        NormaliseMultiRecord(*m_pMulti);
        std::memcpy(m_curMulti.b, b + Sel, sizeof(m_curMulti));
        // Clamped before CurOldPage may read it for an older block.
        N6LoadedData::ClampMultiSel(m_curMulti);
        m_aiSavedPage[kModeMulti] = N6LoadedData::ClampPage(
            version >= kN6PageWordVersion ? N6GetMasked(b, PageMask, PageMask + 4) : CurOldPage(m_curMulti));
        for (int t = 0; t < 8; ++t) {
            std::memcpy(m_aPart[kModeMulti][t].b, b + Parts + sizeof(tagN6MainParam) * t, sizeof(tagN6MainParam));
            std::memcpy(m_aOrg[kModeMulti][t].b, b + Orgs + sizeof(tagN6ProgOrgParam) * t, sizeof(tagN6ProgOrgParam));
            NormalisePerformance(m_aPart[kModeMulti][t], m_aOrg[kModeMulti][t]);
        }
    }
    // As with a combination, the sounding data is touched only if this is the mode now playing.
    if (GetEffectiveMode() == kModeMulti) {
        // A multi reports no host program: its tracks keep their own.
        RebuildSoundingFromRecords(false);
        ResetMarginsAndPushEffects();
    }
    SetPage(GetPage(), false);
    RefreshFromGui();
    return true;
}

bool CN6Host::SetN6ProgData(const void* block, long size) {
    using namespace ProgBlockOfs;
    if (!IsOwnBlock(block, size, kN6ProgDataKind.magic, static_cast<long>(kN6ProgDataKind.totalBytes))) return false;
    const uint8_t* b = static_cast<const uint8_t*>(block);
    const int mode = GetEffectiveMode();
    // The same choice as in GetN6ProgData, so a saved program goes back to the track it would be
    // saved from.
    const long track = mode == kModeProg ? 0 : GetCurTrackNum();
    const int t = static_cast<int>(track);
    PROG* prog = GetTgProgDataPtr(track);
    tagN6MainParam* part = GetPartRecord(mode, track);
    tagN6ProgOrgParam* org = GetOrgRecord(mode, track);
    // All three targets are checked before the first write, so a failure cannot leave a track half
    // replaced.
    if (!prog || !part || !org) return false;
    TIMBRE& timbre = mode == kModeCombi  ? CombiTimbre(*m_pCombi, t)
                     : mode == kModeMulti ? MultiTimbre(*m_pMulti, t)
                                          : ProgModeTimbre(*m_pProgMode);
    {
        CWynGuard::Locker lock(m_mLock);
        // Silences this track alone; the other tracks of a combination or multi play on.
        TgTimbreSoundOff(t);
        std::memcpy(prog->b, b + Prog, sizeof(PROG));
        // Both steps work on the mode's record before it is copied to the sounding data below, so
        // the sound never gets the raw file bytes.
        N6LoadedData::NormaliseProg(*prog);
        N6LoadedData::ClampProg(*prog);
        std::memcpy(part->b, b + Part, sizeof(tagN6MainParam));
        std::memcpy(org->b, b + Org, sizeof(tagN6ProgOrgParam));
        NormalisePerformance(*part, *org);

        // A pending bank select of the track's channel no longer applies
        // (in Combination mode unless the track listens on the global channel).
        const int ch = TimbreMidiCh(timbre);
        if (mode != kModeCombi || ch != (GlobalGlobalCh(*m_pGlobal) & 0x0F)) m_abMidiBankValid[ch] = 0;

        SetTimbreProgBank(timbre, b[ProgBank]);
        SetTimbreProgNumber(timbre, b[ProgNumber]);
        // The track sounds, its insert effect on only in Program mode.
        SetTimbreOff(timbre, false);
        // Through the mode's part setter, so that the editor hears of it.
        if (mode == kModeCombi)
            SetCombiPartParamIfxSwitch(&timbre, track, 6, 0, 0, nullptr);
        else if (mode == kModeMulti)
            SetMultiPartParamIfxSwitch(&timbre, track, 6, 0, 0, nullptr);
        else
            SetProgPartParamIfxSwitch(&timbre, track, 6, 0, 1, nullptr);
        // The sounding timbre is separate from the mode's timbre set above, so bank, number, on
        // state and effect switch are all written a second time.
        TIMBRE& sounding = CombiExTimbre(m_sounding, t);
        SetTimbreProgBank(sounding, b[ProgBank]);
        SetTimbreProgNumber(sounding, b[ProgNumber]);
        SetTimbreOff(sounding, false);
        SetTimbreIfxSwitch(sounding, mode == kModeProg ? 1 : 0);
        // Here the copy runs from the mode's record to the sounding data, the reverse of
        // LoadProgram.
        CombiExProg(m_sounding, t) = *prog;

        // The track's editor selections start afresh.
        ResetTrackSelections(mode, t, false);
    }
    // These updates work from the records just stored, so they follow the locked block.
    UpdateTrackTiming(t, 1);
    ResetProgParamMargin(track);
    ResetMainParamMargin(track);
    SetIFxAllParameterToMDE(track);
    SendMessageToGui(GetPage());
    RefreshFromGui();
    return true;
}
