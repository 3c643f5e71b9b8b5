#include "plugin/CN6Host.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "engine/fx/CN6fx.h"
#include "model/data/CN6PresetDataStore.h"
#include "model/data/N6OrgValueMap.h"
#include "model/params/N6GlobalPrefKeys.h"
#include "model/edit/CN6BusConvert.h"
#include "platform/CN6Preferences.h"
#include "platform/CWynFile.h"
#include "platform/CWynGuard.h"
#include "platform/CWynSeqPlayer.h"
#include "platform/WynPath.h"
#include "platform/WynWriteRefusal.h"
#include "plugin/CN6Dsp.h"
#include "plugin/CN6ResourceManager.h"
#include "plugin/CPaxHostOwner.h"

std::atomic<int> CN6Host::sm_iModelCount{0};

namespace {

// At most size - 1 characters, the rest of the buffer zeroed: callers pass
// the buffer on whole (host strings, record fields), so no stale byte of it
// may survive behind the name.
void CopyText(char* text, long size, const char* src) {
    if (!text || size <= 0) return;
    long n = 0;
    while (n < size - 1 && src[n]) {
        text[n] = src[n];
        ++n;
    }
    std::memset(text + n, 0, static_cast<size_t>(size - n));
}

using N6ParamDesc::Clamp;

// One step of a timbre or return fade.
inline float FadeStep(float gain, float factor) {
    gain *= factor;
    if (gain < CN6Host::kSilence) return 0.0f;
    if (gain > 1.0f) return 1.0f;
    return gain;
}

inline float FadeStart(float stored, bool in) {
    return in && stored < CN6Host::kFadeInStart ? CN6Host::kFadeInStart : stored;
}

// A fade that has arrived stays where it is: full gain fading in, silence
// fading out. The shortcuts below give the same samples as the step loop.
inline bool FadeSettled(float stored, bool in) { return in ? stored >= 1.0f : stored == 0.0f; }

inline float FadeAfter(float stored, bool in, long n) {
    if (FadeSettled(stored, in)) return stored;
    const float factor = in ? CN6Host::kFadeInFactor : CN6Host::kFadeOutFactor;
    float g = FadeStart(stored, in);
    for (long i = 0; i < n; ++i) g = FadeStep(g, factor);
    return g;
}

// dst[i] += g_i x level x src[i] with g the fade sequence from `stored`
// (the two never overlap).
inline void AddFaded(float* __restrict dst, const float* __restrict src, long n, float stored, bool in, float level) {
    if (FadeSettled(stored, in)) {
        if (in)
            for (long i = 0; i < n; ++i) dst[i] += level * src[i];
        return;
    }
    const float factor = in ? CN6Host::kFadeInFactor : CN6Host::kFadeOutFactor;
    float g = FadeStart(stored, in);
    for (long i = 0; i < n; ++i) {
        g = FadeStep(g, factor);
        dst[i] += g * level * src[i];
    }
}

// x[i] *= the gain of a deferred load's fade-out, a line from 1 to 0 over
// kLoadFade samples of which `done` are gone before x[0].
inline void FadeForLoad(float* x, long n, long done) {
    for (long i = 0; i < n; ++i)
        x[i] *= std::max(0.0f, static_cast<float>(CN6Host::kLoadFade - done - i - 1) / CN6Host::kLoadFade);
}

}  // namespace

// Construction.

CN6Host::CN6Host(CPaxHostOwner* owner)
    : CN6HostNotifier(owner),
      m_pHostOwner(owner),
      m_sounding{},
      m_aPart{},
      m_aOrg{},
      m_curCombi{},
      m_curMulti{},
      m_curProgMode{},
      m_aiSavedPage{},
      m_apMix{},
      m_pMixStore(nullptr),
      m_iMixFrames(0),
      m_afTimbreFade{},
      m_fReturnFade(0.0f),
      m_iPlayMask(0x1FF),
      m_aiTimbreFadeOut{},
      m_iAllFadeOut(0),
      m_fOutputGain(1.0f),
      m_fLastMasterGain(1.0f),
      m_iMasterVolume(99),
      m_iMasterOutputNum(0),
      m_bOutputNumUnlocked(true),
      m_fTempo(120.0f),
      m_fPhraseTempo(120.0f),
      m_iPreviewPhrase(0),
      m_iPreviewOn(0),
      m_bReady(false),
      m_bResumed(false),
      m_bRefresh(false),
      m_iOldMode(kModeCombi),
      m_iProgram(0),
      m_aiMidiBank{},
      m_abMidiBankValid{},
      m_bPreviewSolo(0),
      m_bPreviewSoloDrumKit(0),
      m_bPreviewSoloMultiSound(0),
      m_bPreviewSoloDrumSound(0),
      m_abPreview{},
      m_iLearnState(0),
      m_iLearnTarget(-1),
      m_bPresetBankLoaded(0),
      m_iPresetLoads(0),
      m_iShownBrowser(-1),
      m_aBrowserStatus{} {
    // Held here until construction can no longer fail, so that a throw
    // below leaks nothing.
    std::unique_ptr<CN6Dsp> dsp(new CN6Dsp());

    m_pGlobal.reset(new tagN6GlobalParam(sm_mInitGlobalParam));
    SetGlobalMaxVoices(*m_pGlobal, 32);
    SetGlobalOutputNum(*m_pGlobal, 1);
    m_iMasterOutputNum = 0;
    m_fOutputGain = 1.0f;
    m_fLastMasterGain = 1.0f;
    m_fReturnFade = 0.0f;

    m_pProgParam.reset(new tagN6ProgParam[3]);
    for (int i = 0; i < 3; ++i) m_pProgParam[i] = sm_mInitProgParam;

    m_pMasterFx.reset(new CN6fx());
    for (auto& fx : m_apInsertFx) fx.reset(new CN6fx());

    m_pCombi.reset(new COMBI(sm_mInitCombiParam));
    m_pMulti.reset(new MULTI(sm_mInitTgMultiParam));
    m_pProgMode.reset(new PROG_MODE(sm_mInitTgProgModeParam));
    m_pUserCombi.reset(new COMBI[CN6BankCatalogue::kUserCombiBanks * CN6BankCatalogue::kUserCombiCount]);
    m_pUserProg.reset(new PROG[CN6BankCatalogue::kUserProgBanks * CN6BankCatalogue::kUserProgCount]);
    m_pUserDrumKit.reset(new DRUMKIT[CN6BankCatalogue::kUserDrumKitBanks * CN6BankCatalogue::kUserDrumKitCount]);
    m_catalogue.SetUserBanks(m_pUserCombi.get(), m_pUserProg.get(), m_pUserDrumKit.get());
    m_pFileNames.reset(new char[kFileNameBuffers * kFileNameSize]);
    m_pPlayer.reset(new CWynSeqPlayer());

    CWynGuard::Locker lock(m_mLock);
    m_tg.SetSampleRate(kEngineRate);
    ReadPreference();
    Initialize();

    std::memset(m_pFileNames.get(), 0, kFileNameBuffers * kFileNameSize);
    CopyText(m_pFileNames.get() + kFileNameSize, kFileNameSize, "Untitled Bank");
    m_iMasterVolume = 99;

    // The audition player: phrases are chosen by the browser; until one is
    // loaded it plays nothing.
    m_pPlayer->SetListener(this);
    m_pPlayer->m_bLoop = true;
    m_pPlayer->SetTempoMode(1);
    m_pPlayer->SetSampleRate(kEngineRate);
    m_pPlayer->SetTempo(120.0f);

    ResetBrowserState();
    RegisterClipboardFormats();
    m_iLearnTarget = -1;
    ChangePreview(0, true);
    SetTempo(120.0f);
    // Nothing sounded yet: the phrase change's note-offs need not reach
    // the listeners.
    ResetMidiInput();

    m_bPresetBankLoaded = LoadPresetBank() ? 1 : 0;
    LoadPresetCCMap();

    if (owner && (owner->IsHostAUWrapper() || owner->IsHostRTASWrapper())) {
        SetGlobalParameter(14, 1, 0, nullptr);
        m_iMasterOutputNum = 1;
        m_bOutputNumUnlocked = false;
    } else if (owner && owner->IsHostStandalone()) {
        SetGlobalParameter(14, 0, 0, nullptr);
        m_iMasterOutputNum = 0;
        m_bOutputNumUnlocked = false;
    } else {
        m_bOutputNumUnlocked = true;
    }
    m_pDsp = dsp.release();
    m_bStarted = true;
    ++sm_iModelCount;
}

CN6Host::~CN6Host() {
    FreeMixBuffers();
    m_pMasterFx.reset();
    for (auto& fx : m_apInsertFx) fx.reset();
    m_pPlayer.reset();
    RemoveAllListeners();
    delete m_pDsp;
    m_pDsp = nullptr;
    m_iLearnTarget = -1;
    --sm_iModelCount;
}

void CN6Host::ReadPreference() {
    CN6Preferences* prefs = CN6Preferences::sm_pInstance;
    tagN6GlobalParam& g = *m_pGlobal;
    for (const tagN6PrefKey& k : kN6GlobalPrefKeys) {
        long v = N6PrefReadField(g, k);
        if (prefs) v = prefs->ReadInteger(k.name, static_cast<int>(v));
        N6PrefWriteField(g, k, v);
        if (k.offset == GlobalOfs::GlobalCh) {
            SetGlobalParameter(6, g.b[GlobalOfs::GlobalCh], 0, nullptr);
        } else if (k.offset == GlobalOfs::OutputGain) {
            SetGlobalParameter(13, g.b[GlobalOfs::OutputGain], 0, nullptr);
        } else if (k.offset == GlobalOfs::OutputNum) {
            m_iMasterOutputNum = g.b[GlobalOfs::OutputNum];
        }
    }
}

void CN6Host::Initialize() {
    for (float& g : m_afTimbreFade) g = 0.0f;
    for (int32_t& f : m_aiTimbreFadeOut) f = 0;
    m_iAllFadeOut = 0;
    ResetMidiInput();
    m_fTempo = 0.0f;
    m_fPhraseTempo = 120.0f;
    m_iPreviewOn = 0;
    std::memset(m_abPreview, 0, sizeof(m_abPreview));
    // The sound auditions start in their solo form, the program audition not.
    m_bPreviewSolo = 0;
    m_bPreviewSoloDrumKit = m_bPreviewSoloMultiSound = m_bPreviewSoloDrumSound = 1;
    m_iLearnState = 0;
    m_iPlayMask = 0x1FF;

    FillDefaults();
    InitModeState();
    m_bReady = LoadPresetData();

    // A performance edit at start-up acts on every track of the combination.
    SetCurPerformanceLinkAllOn(1);
    SetPage(4, false);
    {
        CWynGuard::Locker lock(m_mLock);
        m_tg.SetDataPtr(&m_sounding, m_pGlobal.get());
    }
    Suspend();
    m_iOldMode = kModeCombi;
    LoadCombination(0, 0);
    SetPreLoadProgram();
}

void CN6Host::FillDefaults() {
    *m_pCombi = sm_mInitCombiParam;
    *m_pMulti = sm_mInitTgMultiParam;
    *m_pProgMode = sm_mInitTgProgModeParam;
    SetFactoryTrackLayout();
    for (auto& mode : m_aPart)
        for (auto& p : mode) p = sm_mInitMainParam;
    for (auto& mode : m_aOrg)
        for (auto& o : mode) o = sm_mInitProgOrgParam;
    for (int i = 0; i < 3; ++i) m_pProgParam[i] = sm_mInitProgParam;
    m_curCombi = sm_mInitCurCombiParam;
    m_curMulti = sm_mInitCurMultiParam;
    m_curProgMode = sm_mInitCurProgModeParam;
    for (int32_t& page : m_aiSavedPage) page = 4;
    ResetUserBanks();

    // The sounding buffer: the default combination, the audition timbre
    // playing the default program.
    std::memset(m_sounding.b, 0, sizeof(m_sounding.b));
    CopyCombiToSounding();
    CombiExTimbre(m_sounding, CombiExOfs::AuditionTimbre) = sm_mInitTimbreParam;
    CombiExProg(m_sounding, CombiExOfs::AuditionTimbre) = sm_mInitTgProgParam;
}

void CN6Host::CopyCombiToSounding() {
    const COMBI& c = *m_pCombi;
    std::memcpy(m_sounding.b, c.b, CombiOfs::Tail);
    std::memcpy(m_sounding.b + CombiExOfs::Tail, c.b + CombiOfs::Tail, CombiExOfs::TailSize);
    for (int t = 0; t < MultiOfs::TrackCount; ++t) {
        CombiExProg(m_sounding, t) = CombiProg(c, t);
        CN6BusConvert::BusConvertToTG(c, m_sounding, t);
    }
}

bool CN6Host::LoadPresetData() {
    const bool ok = CN6PresetDataStore::Load(m_catalogue);
    ++m_iPresetLoads;
    return ok;
}

void CN6Host::SetPreLoadProgram() {
    if (!m_catalogue.HasPresetData()) return;
    const uint8_t* core = m_catalogue.ProgCore(0, 0);
    const DRUMKIT* kit = m_catalogue.PresetDrumKit(0, 0);
    if (!core || !kit) return;
    PROG& p = MultiProg(*m_pMulti, 0);
    std::memset(p.b, 0, sizeof(p.b));
    std::memcpy(p.b, core, ProgOfs::CoreSize);
    p.b[93] = 128;
    p.b[134] = 128;
    p.b[59] = CN6BankCatalogue::ExpandFxType(p.b[59]);
    p.b[60] = CN6BankCatalogue::ExpandFxType(p.b[60]);
    p.b[65] = 129;
    p.b[66] = 229;
    ProgDrumKit(p) = *kit;
    SetProgDrumKitBank(p, 0);
    SetProgDrumKitNumber(p, 0);
    ProgModeProg(*m_pProgMode) = p;
    // The performance offsets of both tracks start from what this program
    // sounds, so that an offset of zero leaves it as it is.
    N6CaptureOrgValues(*GetOrgRecord(kModeMulti, 0), p);
    N6CaptureOrgValues(*GetOrgRecord(kModeProg, 0), p);
}

// The default bank and controller map: the user's file first, then the one
// for all users. A missing or damaged file leaves the model as it was.
bool CN6Host::LoadDefaultFile(bool bank) {
    for (bool user : {true, false}) {
        char path[kFileNameSize] = {};
        if (bank)
            GetFxbPath(path, sizeof(path), user);
        else
            GetCCMapPath(path, sizeof(path), user);
        if (!path[0]) continue;
        CWynFile file;
        if (!file.Open(path, 9)) continue;
        const bool ok = bank ? LoadChunkForPresetBank(&file, false, false) : LoadCCMap(&file, false);
        file.Close();
        if (ok) return true;
    }
    return false;
}

bool CN6Host::LoadPresetBank() { return LoadDefaultFile(true); }

bool CN6Host::LoadPresetCCMap() { return LoadDefaultFile(false); }

void CN6Host::GetPluginNameForAppDataDir(char* text, unsigned long size) {
    if (!text || size == 0) return;
    char name[64] = {};
    GetPluginName(name, sizeof(name));
    CopyText(text, static_cast<long>(std::min<unsigned long>(size, sizeof(name))), name);
}

void CN6Host::GetPluginSupportPath(char* path, unsigned long size, bool user) {
    if (!path || size == 0) return;
    char name[64] = {};
    GetPluginNameForAppDataDir(name, sizeof(name));
    WynGetAppDataDirectory(path, size, "VELTOR", name, user);
}

// The defaults are written into the user's folder, made first with every
// missing parent (none through a link the save refuses); a path that does
// not fit fails instead of writing somewhere else. Asked from a hold of the
// model's lock (the editor's answer), they let go of it: the savers copy
// what they write under the lock, and the disk, fsync and all, is waited
// for with none held.
bool CN6Host::SaveDefaultFile(bool bank, WynWriteRefusal* refusal, bool* fileKept) {
    if (refusal) *refusal = WynWriteRefusal::kNone;
    if (fileKept) *fileKept = false;
    CWynGuard::Released outside;
    char path[kFileNameSize] = {};
    GetPluginSupportPath(path, sizeof(path), true);
    if (!path[0]) return false;
    CWynFile::MakeDirectoryRecursively(path);
    if (bank)
        GetFxbPath(path, sizeof(path), true);
    else
        GetCCMapPath(path, sizeof(path), true);
    if (!path[0]) return false;
    CWynFile file;
    const bool ok = file.OpenReplacing(path) && (bank ? SaveChunk(&file, false) : SaveCCMap(&file)) && file.Commit();
    if (ok) return true;
    if (refusal) *refusal = file.GetRefusal();
    file.Close();
    if (fileKept) {
        // What is left in place, reached as the save reached it.
        if (FILE* kept = CWynFile::OpenReplacedForReading(path)) {
            *fileKept = true;
            std::fclose(kept);
        }
    }
    return false;
}

bool CN6Host::SaveUserPresetBank(WynWriteRefusal* refusal, bool* fileKept) {
    return SaveDefaultFile(true, refusal, fileKept);
}

bool CN6Host::SaveUserPresetCCMap(WynWriteRefusal* refusal, bool* fileKept) {
    return SaveDefaultFile(false, refusal, fileKept);
}

void CN6Host::GetPresetBankFileName(char* text, int size) {
    if (text && size > 0) CopyText(text, size, "N6 Vx.fxb");
}

void CN6Host::GetPresetCCMapFileName(char* text, int size) {
    if (text && size > 0) CopyText(text, size, "N6 Vx.cmap");
}

static void SupportFile(char* path, unsigned long size, bool user, const char* name) {
    if (!path || size == 0) return;
    path[0] = 0;
    char dir[CN6Host::kFileNameSize];
    if (!WynGetAppDataDirectory(dir, sizeof(dir), "VELTOR", "N6 Vx", user)) return;
    size_t len = std::strlen(dir);
    const char* sep = len > 0 && dir[len - 1] == '/' ? "" : "/";
    int n = std::snprintf(path, size, "%s%s%s", dir, sep, name);
    if (n < 0 || static_cast<unsigned long>(n) >= size) path[0] = 0;
}

void CN6Host::GetFxbPath(char* path, unsigned long size, bool user) { SupportFile(path, size, user, "N6 Vx.fxb"); }
void CN6Host::GetCCMapPath(char* path, unsigned long size, bool user) { SupportFile(path, size, user, "N6 Vx.cmap"); }

void CN6Host::GetCombiNameInBank(long bank, long number, char* text) const {
    m_catalogue.GetCombiNameInBank(bank, number, text);
}

void CN6Host::GetProgNameInBank(long bank, long number, char* text) const {
    m_catalogue.GetProgNameInBank(bank, number, text);
}

// Run-time state.

void CN6Host::SetTimbreFadeOut(int timbre, bool on) {
    if (timbre >= 0 && timbre < kTimbres) m_aiTimbreFadeOut[timbre] = on ? 1 : 0;
}

float CN6Host::GetTimbreFadeGain(int timbre) const {
    return timbre >= 0 && timbre < kTimbres ? m_afTimbreFade[timbre] : 0.0f;
}

CN6fx* CN6Host::GetInsertFx(int timbre) {
    return timbre >= 0 && timbre < kTimbres ? m_apInsertFx[timbre].get() : nullptr;
}

void CN6Host::Resume() {
    {
        CWynGuard::Locker lock(m_mLock);
        TgResume();
        m_bResumed = true;
    }
    m_pMasterFx->Reset();
    for (auto& fx : m_apInsertFx) fx->Reset();
    // Audio starts after this: every effect slot's memory in place now, so
    // that a type set up later (a program change inside a block) never
    // waits for the kernel on the audio thread.
    m_pMasterFx->PrepareWorkMemory();
    for (auto& fx : m_apInsertFx) fx->PrepareWorkMemory();
}

void CN6Host::Suspend() {
    CWynGuard::Locker lock(m_mLock);
    // No block will fade a deferred load now: it loads, and what waited for
    // it is dropped as the converter drops what is pending.
    if (m_bLoadDeferred) {
        m_iHeldMidiCount = 0;
        RunDeferredMidiLoad();
    }
    TgSuspend();
    m_bResumed = false;
}

void CN6Host::SetPanic() {
    {
        CWynGuard::Locker lock(m_mLock);
        for (int t = 0; t < kTimbres; ++t) TgTimbreSoundOff(t);
    }
    for (int note = 0; note < 128; ++note) PostNoteOff(static_cast<uint8_t>(note), 0);
}

void CN6Host::GetVendorName(char* text, long size) { CopyText(text, size, "VELTOR"); }
void CN6Host::GetPluginName(char* text, long size) { CopyText(text, size, "N6 Vx"); }
long CN6Host::GetVersion() { return kVersion; }

// Engine seam.

uint32_t CN6Host::TgProcessReplacing(float** outputs, long n) {
    m_tg.ProcessReplacing(nullptr, outputs, n);
    return m_tg.GetTimbreStatus();
}
void CN6Host::TgResume() { m_tg.Resume(); }
void CN6Host::TgSuspend() { m_tg.Suspend(); }
void CN6Host::TgTimbreSoundOff(int timbre) { m_tg.TimbreSoundOff(timbre); }
void CN6Host::TgMidiEvent(uint8_t status, uint8_t data1, uint8_t data2, long delta) {
    m_tg.MidiEvents(status, data1, data2, delta);
}
// A bypassed processor in parallel routing leaves its second output pair
// alone (the series routings always write it); cleared here, it cannot
// replay the last block the effect rendered. The routing a block runs in is
// the one active before it: a change completes at a block's end. The
// processors run as one batch, so that their effects can run side by side.
uint32_t CN6Host::InsertFxProcessAll(const int* timbres, int count, float** const* in, float** const* out,
                                     long n, const int* on) {
    // Zeroed whole: the compiler cannot see that only the first count are read.
    CN6fx* fx[kTimbres] = {};
    for (int k = 0; k < count; ++k) {
        fx[k] = m_apInsertFx[timbres[k]].get();
        if (!on[k] && fx[k]->GetActiveRouting() == 0)
            for (int c = 2; c < 4; ++c) CN6fxDsp::ZeroBlock(out[k][c], n);
    }
    CN6fx::ProcessBatch(fx, in, out, on, count, n);
    uint32_t buses = 0;
    for (int k = 0; k < count; ++k)
        for (int bus = 0; bus < 2; ++bus)
            if (fx[k]->IsFxBusActivated(bus)) buses |= 1u << (2 * timbres[k] + bus);
    return buses;
}
uint32_t CN6Host::MasterFxProcess(float** in, float** out, long n, int on) {
    CN6fx& fx = *m_pMasterFx;
    if (!on && fx.GetActiveRouting() == 0)
        for (int c = 2; c < 4; ++c) CN6fxDsp::ZeroBlock(out[c], n);
    fx.processReplacing(in, out, n, on);
    return (fx.IsFxBusActivated(0) ? kMasterBusA : 0u) | (fx.IsFxBusActivated(1) ? kMasterBusB : 0u) |
           (fx.LastBlockQuiet() ? kMasterQuiet : 0u);
}

// MIDI input: plugin/CN6HostMidiInput.cpp.

// Audio block.

void CN6Host::FreeMixBuffers() {
    delete[] m_pMixStore;
    m_pMixStore = nullptr;
    for (float*& p : m_apMix) p = nullptr;
    m_iMixFrames = 0;
}

void CN6Host::SetBlockSize(long n) {
    CWynGuard::Locker lock(m_mLock);
    CPaxHost::SetBlockSize(n);
    FreeMixBuffers();
    if (n <= 0) return;
    // A failed allocation leaves no buffers: the block then renders silence.
    float* store = new (std::nothrow) float[static_cast<size_t>(kMixBuffers) * static_cast<size_t>(n)]();
    if (!store) return;
    m_pMixStore = store;
    for (int i = 0; i < kMixBuffers; ++i) m_apMix[i] = store + static_cast<size_t>(i) * static_cast<size_t>(n);
    m_iMixFrames = n;
}

void CN6Host::VstProcessReplacing(float**, float** out, long n) {
    if (!out || n <= 0) return;
    CWynGuard::Locker lock(m_mLock);
    const int channels = 2 * (m_iMasterOutputNum + 1);
    if (m_iMixFrames <= 0) {
        for (int c = 0; c < channels; ++c)
            if (out[c]) std::memset(out[c], 0, sizeof(float) * static_cast<size_t>(n));
        return;
    }
    Block(out, n, true);
}

void CN6Host::VstProcess(float**, float** out, long n) {
    if (!out || n <= 0) return;
    CWynGuard::Locker lock(m_mLock);
    if (m_iMixFrames <= 0) return;
    Block(out, n, false);
}

void CN6Host::Block(float** out, long total, bool replacing) {
    const int pairs = m_iMasterOutputNum + 1;
    const int channels = 2 * pairs;
    for (int c = 0; c < channels; ++c)
        if (!out[c]) return;

    if (m_bLoadDeferred && m_iDeferredFaded >= kLoadFade) {
        // What rang on in the effects has faded out with the rest: they start
        // afresh, so that nothing of it sounds again after the load.
        ResetEffectsOf(DeferredFade());
        RunDeferredMidiLoad();
    }
    DecodeEvents();
    // The player takes at most 2,147 samples a step.
    if (m_pPlayer)
        for (long done = 0; done < total; done += 2048) m_pPlayer->AddTimeBySamples(std::min(total - done, 2048L));
    SetTempo(m_pHostOwner ? m_pHostOwner->GetTempo() : 120.0f);

    const long slice = std::min(m_iMixFrames, kMaxSlice);
    // What a deferred load replaces fades out, effects and all.
    const uint32_t fading = m_bLoadDeferred ? DeferredFade() : 0;
    bool sounded = false;
    bool active[kMaxOutputPairs] = {};
    auto mark = [&](int dest) {
        if (dest > 0 && dest <= pairs) active[dest - 1] = true;
    };

    // The scalar reference (N6VX_REFERENCE_DSP=1) takes none of the block's
    // shortcuts below, so that the faster forms can be held against it.
    const bool shortcuts = !CN6fxDsp::UsesReferenceRoutines();
    const tagN6GlobalParam& g = *m_pGlobal;
    const bool ifxOn = GlobalInsertFxOnOff(g) == 0;
    const bool mfxOn = GlobalMasterFxOnOff(g) == 0;
    float** tgOut = m_apMix;
    float** ifxOut = m_apMix + kTgOutputs;
    float** bus = m_apMix + kTgOutputs + kIfxOutputs;
    float** mfxOut = bus + kSendBuffers;

    for (long done = 0; done < total; done += slice) {
        const long n = std::min(slice, total - done);
        float* o[2 * kMaxOutputPairs];
        for (int c = 0; c < channels; ++c) {
            o[c] = out[c] + done;
            if (replacing) CN6fxDsp::ZeroBlock(o[c], n);
        }
        for (int b = 0; b < kSendBuffers; ++b) CN6fxDsp::ZeroBlock(bus[b], n);

        // Only the timbres that are on take the engine's output.
        float* tg[kTgOutputs];
        for (int c = 0; c < kTgOutputs; ++c) tg[c] = tgOut[c];
        for (int t = 0; t < kTimbres; ++t)
            if (TimbreOff(CombiExTimbre(m_sounding, t)))
                for (int c = 0; c < 4; ++c) tg[4 * t + c] = nullptr;
        // The voices of what a deferred load replaces are let go in time to
        // fall silent as its fade ends, which they then barely steepen.
        static_assert(CN6TG::kQuickFade <= kLoadFade);
        if (fading && !m_bDeferredVoicesOff && m_iDeferredFaded + CN6TG::kQuickFade >= kLoadFade) {
            m_bDeferredVoicesOff = true;
            for (int t = 0; t < kTimbres; ++t)
                if (fading >> t & 1u) TgTimbreSoundOff(t);
        }
        const uint32_t status = TgProcessReplacing(tg, n);
        for (int t = 0; t < kTimbres; ++t) {
            const TIMBRE& tm = CombiExTimbre(m_sounding, t);
            if (status & (1u << (2 * t))) mark(TimbreABOutBus(tm));
            if (status & (1u << (2 * t + 1))) mark(TimbreCDOutBus(tm));
        }

        int live[kTimbres], on[kTimbres];
        float** fxIn[kTimbres];
        float** fxOut[kTimbres];
        int liveCount = 0;
        for (int t = 0; t < kTimbres; ++t) {
            const TIMBRE& tm = CombiExTimbre(m_sounding, t);
            if (TimbreOff(tm)) continue;
            live[liveCount] = t;
            fxIn[liveCount] = tgOut + 4 * t;
            fxOut[liveCount] = ifxOut + 4 * t;
            on[liveCount] = TimbreIfxSwitch(tm) && ifxOn ? 1 : 0;
            ++liveCount;
        }
        const uint32_t ifxBuses = InsertFxProcessAll(live, liveCount, fxIn, fxOut, n, on);
        for (int k = 0; k < liveCount; ++k)
            if (fading >> live[k] & 1u)
                for (int c = 0; c < 4; ++c) FadeForLoad(fxOut[k][c], n, m_iDeferredFaded);

        bool fadeIn[kTimbres] = {};
        for (int t = 0; t < kTimbres; ++t) {
            const TIMBRE& tm = CombiExTimbre(m_sounding, t);
            if (TimbreOff(tm)) continue;
            float** fx = ifxOut + 4 * t;
            const int destA = TimbreABOutBus(tm);
            const int destB = TimbreCDOutBus(tm);
            if (ifxBuses & (1u << (2 * t))) mark(destA);
            if (ifxBuses & (1u << (2 * t + 1))) mark(destB);

            fadeIn[t] = (m_iPlayMask & (1u << t)) && !m_aiTimbreFadeOut[t] && !m_iAllFadeOut;
            const bool drum = ProgOscMode(CombiExProg(m_sounding, t)) == 2;
            const float s1 = TimbreSend1(tm) / 99.0f;
            const float s2 = TimbreSend2(tm) / 99.0f;
            float** src1 = fx;
            float** src2 = drum ? fx + 2 : fx;
            float** bus1 = TimbreSend1Bus(tm) == 0 ? bus : bus + 2;
            float** bus2 = TimbreSend2Bus(tm) == 0 ? bus : bus + 2;
            const float stored = m_afTimbreFade[t];
            if (s1 != 0.0f) {
                AddFaded(bus1[0], src1[0], n, stored, fadeIn[t], s1);
                AddFaded(bus1[1], src1[1], n, stored, fadeIn[t], s1);
            }
            if (s2 != 0.0f) {
                AddFaded(bus2[0], src2[0], n, stored, fadeIn[t], s2);
                AddFaded(bus2[1], src2[1], n, stored, fadeIn[t], s2);
            }
        }

        const uint32_t master = MasterFxProcess(bus, mfxOut, n, mfxOn ? 1 : 0);
        if (fading & kFadeReturns)
            for (int c = 0; c < kMfxOutputs; ++c) FadeForLoad(mfxOut[c], n, m_iDeferredFaded);
        if (fading) m_iDeferredFaded += n;
        // Output channels something was added to in this slice.
        uint32_t written = 0;
        {
            // A master block known silent holds +0 in all four returns:
            // adding them would change no output sample but a -0 into +0,
            // which the volume step below does anyway.
            const bool quiet = shortcuts && (master & kMasterQuiet);
            const MASTER_FX& mfx = CombiExMasterFx(m_sounding);
            const bool in = !m_iAllFadeOut;
            for (int r = 0; r < 2; ++r) {
                const int d = MasterFxReturnDest(mfx, r);
                if (d <= 0 || d > pairs) continue;
                if (!quiet) {
                    const float level = MasterFxReturnLevel(mfx, r) / 99.0f;
                    AddFaded(o[2 * (d - 1)], mfxOut[2 * r], n, m_fReturnFade, in, level);
                    AddFaded(o[2 * (d - 1) + 1], mfxOut[2 * r + 1], n, m_fReturnFade, in, level);
                    written |= 3u << (2 * (d - 1));
                }
                if (master & (r == 0 ? kMasterBusA : kMasterBusB)) mark(d);
            }
            m_fReturnFade = FadeAfter(m_fReturnFade, in, n);
        }

        for (int t = 0; t < kTimbres; ++t) {
            const TIMBRE& tm = CombiExTimbre(m_sounding, t);
            if (TimbreOff(tm)) continue;
            float** fx = ifxOut + 4 * t;
            const bool drum = ProgOscMode(CombiExProg(m_sounding, t)) == 2;
            const float stored = m_afTimbreFade[t];
            for (int p = 0; p < (drum ? 2 : 1); ++p) {
                const int d = p == 0 ? TimbreABOutBus(tm) : TimbreCDOutBus(tm);
                if (d <= 0 || d > pairs) continue;
                AddFaded(o[2 * (d - 1)], fx[2 * p], n, stored, fadeIn[t], 1.0f);
                AddFaded(o[2 * (d - 1) + 1], fx[2 * p + 1], n, stored, fadeIn[t], 1.0f);
                written |= 3u << (2 * (d - 1));
            }
            m_afTimbreFade[t] = FadeAfter(stored, fadeIn[t], n);
        }

        // Master volume, ramped over the slice from where the last one ended.
        const float target = m_iMasterVolume / 99.0f * m_fOutputGain;
        const float delta = target - m_fLastMasterGain;
        // |v| < kSilence is -kSilence < v < kSilence (NaN passes either way),
        // written so that the loops run as vectors.
        auto audible = [](float v) { return std::fabs(v) < kSilence ? 0.0f : v; };
        // A channel cleared above that nothing was added to stays +0 through
        // any finite gain.
        const bool finite = std::isfinite(m_fLastMasterGain) && std::isfinite(target);
        for (int c = 0; c < channels; ++c) {
            if (shortcuts && replacing && finite && !(written >> c & 1u)) continue;
            float* x = o[c];
            if (delta == 0.0f) {
                // Settled: adding the zero step leaves the gain as it is (up
                // to the sign of a zero gain, whose products are cleared
                // below anyway), so the samples scale independently.
                const float gain = m_fLastMasterGain;
                for (long i = 0; i < n; ++i) x[i] = audible(x[i] * gain);
            } else {
                float gain = m_fLastMasterGain;
                for (long i = 0; i < n; ++i) {
                    gain += delta * 0.03125f;
                    x[i] = audible(x[i] * gain);
                }
            }
            if (!sounded) sounded = std::any_of(x, x + n, [](float v) { return v != 0.0f; });
        }
        m_fLastMasterGain = target;
    }

    m_bOutputSounded = sounded;

    if (m_pHostOwner) {
        for (int p = 0; p < pairs; ++p) {
            m_pHostOwner->EnableOutputChannel(2 * p, active[p]);
            m_pHostOwner->EnableOutputChannel(2 * p + 1, active[p]);
        }
    }
}
