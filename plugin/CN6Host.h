// The instrument model: one per plug-in instance. It owns the tone generator,
// the ten effect processors, the records (global, mode records, sounding
// buffer, user banks), the preset data catalogue and the mix buffers, and
// renders one engine block at a time for the sample-rate converter.
//
// The engine calls of the audio block (tone generator render and status,
// insert and master effect processors) and the tone generator's life-cycle
// calls go through protected virtual members, so that a test subclass can put
// an engine with known signals in their place; the plug-in uses the real one.
#pragma once

#include <atomic>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "compat/MacTypes.h"
#include "engine/tg/CN6TG.h"
#include "model/data/CN6BankCatalogue.h"
#include "model/data/CN6HostInitialize.h"
#include "model/edit/tagN6BrowserStatus.h"
#include "model/params/tagN6ParamDesc.h"
#include "platform/CWynSeqPlayerListener.h"
#include "plugin/CN6HostNotifier.h"

class CN6fx;
class CWynFile;
class CWynSeqPlayer;
struct tagN6MainParam;
struct tagN6ProgOrgParam;
enum class WynWriteRefusal;  // platform/WynWriteRefusal.h

class CN6Host : public CN6HostNotifier, public CN6HostInitialize, public CWynSeqPlayerListener {
public:
    static constexpr int kNumParams = 121;
    static constexpr int kNumPrograms = 100;
    static constexpr long kVersion = 0x01000400;
    static constexpr int kNumBanks = 37;

    static constexpr int kTimbres = 9;
    static constexpr int kTgOutputs = 36;
    static constexpr int kIfxOutputs = 36;
    static constexpr int kSendBuffers = 4;
    static constexpr int kMfxOutputs = 4;
    static constexpr int kMixBuffers = kTgOutputs + kIfxOutputs + kSendBuffers + kMfxOutputs;
    // The effect processors take at most this many frames per call; longer
    // blocks are rendered in slices of it.
    static constexpr long kMaxSlice = 32;
    static constexpr int kMaxOutputPairs = 2;

    static constexpr float kFadeInFactor = 1.2505655f;
    static constexpr float kFadeOutFactor = 0.7996382f;
    static constexpr float kFadeInStart = 0.001f;
    static constexpr float kSilence = 0.00001f;
    // Samples over which a deferred MIDI load fades out what it replaces,
    // effects and all, before it loads (4 ms): far gentler than a timbre
    // fade, whose first step is a fifth of the level.
    static constexpr long kLoadFade = 128;

    static constexpr float kEngineRate = 31250.0f;
    static constexpr int kModeCombi = 0, kModeMulti = 1, kModeProg = 2, kModeGlobal = 3;
    static constexpr int kFileNameBuffers = 5;
    static constexpr int kFileNameSize = kMacPathMax;  // a path with its terminator
    static constexpr int kBrowserStates = 9;
    static constexpr int kBrowserStatusSize = 32;
    static constexpr size_t kCompressBufferSize = 3507324;

    explicit CN6Host(CPaxHostOwner* owner);
    ~CN6Host() override;

    // False when the preset data could not be read: the instance is unusable
    // and the plug-in object refuses to come up.
    bool IsReady() const { return m_bReady; }

    // Audio block.
    void VstProcess(float** in, float** out, long n) override;
    void VstProcessReplacing(float** in, float** out, long n) override;
    void SetBlockSize(long n) override;
    void BeginProcess() {}

    // MIDI: channel messages go to the tone generator's queue under the lock.
    void MidiInFromOwner(uint8_t status, uint8_t data1, uint8_t data2, long delta) override;
    void MidiInFromGUI(uint8_t status, uint8_t data1, uint8_t data2, long delta) override;
    void MidiInProc(uint8_t status, uint8_t data1, uint8_t data2, long delta) override;
    void OnWynSeqPlayerMidiEvent(const unsigned char* bytes, long length, long deltaFrames) override;

    long GetChunk(void** data, bool isPreset) override;
    long SetChunk(void* data, long size, bool isPreset) override;
    // Names the refused chunk and the reason on standard error.
    void ReportRefusedChunk(const void* data, long size, bool isPreset) override;
    // Why a host chunk cannot be applied, in a few words.
    std::string DescribeChunkRefusal(const void* data, long size, bool isPreset);

    // Life cycle.
    void Initialize();
    void ReadPreference();
    bool LoadPresetData();
    bool LoadPresetBank();
    bool LoadPresetCCMap();
    void GetPresetBankFileName(char* text, int size);
    void GetPresetCCMapFileName(char* text, int size);
    void SetPreLoadProgram();
    void Resume() override;
    void Suspend() override;
    void SetPanic();

    void GetVendorName(char* text, long size) override;
    void GetPluginName(char* text, long size) override;
    long GetVersion() override;
    long GetMasterOutputNum() const { return m_iMasterOutputNum; }
    int GetOldMode() const { return m_iOldMode; }
    void SetRefreshFlag(bool on) { m_bRefresh.store(on); }
    bool GetRefreshFlag() const { return m_bRefresh.load(); }
    uint8_t GetPreviewSolo() const { return m_bPreviewSolo; }
    uint8_t GetPreviewSoloDrumKit() const { return m_bPreviewSoloDrumKit; }
    uint8_t GetPreviewSoloMultiSound() const { return m_bPreviewSoloMultiSound; }
    uint8_t GetPreviewSoloDrumSound() const { return m_bPreviewSoloDrumSound; }
    virtual long GetCurEasyEditLinkNone(long) { return 0; }
    virtual long GetCurIFxNumNone(long) { return 0; }
    virtual long GetPageNone() { return 0; }
    long GetNumCombiBanks() const { return kNumBanks; }
    long GetNumProgBanks() const { return kNumBanks; }
    long GetNumDrumKitBanks() const { return kNumBanks; }
    long GetNumMultiSoundBanks() const { return kNumBanks; }
    long GetNumDrumSoundBanks() const { return kNumBanks; }

    // Data.
    void GetCombiNameInBank(long bank, long number, char* text) const;
    void GetProgNameInBank(long bank, long number, char* text) const;
    void GetFxbPath(char* path, unsigned long size, bool user);
    void GetCCMapPath(char* path, unsigned long size, bool user);

    // Global settings the model itself applies (voice channel, output gain,
    // output pairs); other ids do nothing here.
    void SetGlobalParameter(long id, long sub, long value, void* source);

    // Audition phrases: phrase n is the bundle's MIDI resource 500 + n,
    // played on the current track's channel in time with the host tempo.
    void ChangePreview(long n, bool notify);
    void SetCurPreviewOnOff(long on);
    void PlayPreview();
    void StopPreview();
    void PostChangePreview(long n) { PostPreviewType(static_cast<int32_t>(n)); }
    void PostSetCurPreviewOnOff(long on) { PostCurPreviewOnOff(static_cast<int32_t>(on)); }
    long GetCurPreviewType() const { return m_iPreviewPhrase; }
    long GetCurPreviewOnOff() const { return m_iPreviewOn; }
    CWynSeqPlayer* GetPreviewPlayer() { return m_pPlayer.get(); }
    // The tempo of the block: the synchronised MGs and the phrase follow it.
    // A tempo that is not a positive number of usable size is ignored.
    virtual void SetTempo(float tempo);
    float GetPhraseTempo() const { return m_fPhraseTempo; }

    // State.
    bool IsResumed() const { return m_bResumed; }
    float GetTempo() const { return m_fTempo; }
    int GetShownBrowserType() const { return m_iShownBrowser; }
    const tagN6BrowserStatus* GetBrowserStatus(int index) const;
    uint16_t GetTimbrePlayMask() const { return m_iPlayMask; }
    void SetTimbrePlayMask(uint16_t mask) { m_iPlayMask = mask; }
    void SetTimbreFadeOut(int timbre, bool on);
    void SetAllFadeOut(bool on) { m_iAllFadeOut = on ? 1 : 0; }
    float GetTimbreFadeGain(int timbre) const;
    float GetReturnFadeGain() const { return m_fReturnFade; }
    bool IsMidiLoadDeferred() const { return m_bLoadDeferred; }
    float GetLastMasterGain() const { return m_fLastMasterGain; }
    float GetOutputGainFactor() const { return m_fOutputGain; }
    bool IsOutputNumChangeable() const { return m_bOutputNumUnlocked; }
    // How often the host has replaced the state the editor shows: a chunk
    // set, a program it chose, a program change in its MIDI (notes and
    // controllers only play, as the user's keyboard does, and count not).
    // Counted under the model's lock as the state goes, on the audio thread
    // too, read on any thread; an editor's question compares it with the
    // count when it asked, a menu or a drag with the count when it began
    // (CWynModalLoop).
    uint32_t GetHostReplacements() const { return m_uHostReplacements.load(std::memory_order_relaxed); }
    COMBI_EX* GetSoundingBuffer() { return &m_sounding; }
    tagN6GlobalParam* GetGlobalParam() { return m_pGlobal.get(); }
    COMBI* GetCombiRecord() { return m_pCombi.get(); }
    MULTI* GetMultiRecord() { return m_pMulti.get(); }
    PROG_MODE* GetProgModeRecord() { return m_pProgMode.get(); }
    const CN6BankCatalogue& GetCatalogue() const { return m_catalogue; }
    CN6TG& GetTG() { return m_tg; }
    CN6fx* GetMasterFx() { return m_pMasterFx.get(); }
    CN6fx* GetInsertFx(int timbre);
    float* GetMixBuffer(int index) { return index >= 0 && index < kMixBuffers ? m_apMix[index] : nullptr; }

    static int GetModelCount() { return sm_iModelCount.load(); }

    // --- Parameter descriptors, program, effect, routing and global parameters (params) ---
    static constexpr int kTrackParamCount = 28;
    static constexpr int kProgParamCount = 169;
    static constexpr int kMFxRoutingParamCount = 15;
    static constexpr int kIFxRoutingParamCount = 11;
    static constexpr int kFxTypeCount = 35;
    static constexpr int kFxParamCount = 8;
    static const tagN6ParamDesc sm_amTrackParamDesc[kTrackParamCount];
    static const tagN6ParamDesc sm_amProgParamDesc[kProgParamCount];
    static const tagN6ParamDesc sm_amMFxRoutingParamDesc[kMFxRoutingParamCount];
    static const tagN6ParamDesc sm_amIFxRoutingParamDesc[kIFxRoutingParamCount];
    static const tagN6ParamDesc sm_amFxParamDesc[kFxTypeCount][kFxParamCount];
    static const uint8_t sm_aiInitDryEffectBalance[kFxTypeCount][2];
    // Program parameters. Every id goes through SetProgramParameter /
    // GetProgramParameter, which call the id's own setter and getter from
    // sm_amProgParamDispatch.
    using ProgParamSetFn = void (CN6Host::*)(tagN6ProgParam* edit, PROG* prog, long track, long id, long sub,
                                             long value, void* source);
    using ProgParamGetFn = long (CN6Host::*)(tagN6ProgParam* edit, PROG* prog, long track, long id, long sub,
                                             void* source);
    struct tagProgParamRow {
        ProgParamSetFn set;
        ProgParamGetFn get;
    };
    static const tagProgParamRow sm_amProgParamDispatch[kProgParamCount];
#define N6_PROG_PARAM(Name)                                                                                \
    void SetProgParam##Name(tagN6ProgParam* edit, PROG* prog, long track, long id, long sub, long value,   \
                            void* source);                                                                 \
    long GetProgParam##Name(tagN6ProgParam* edit, PROG* prog, long track, long id, long sub, void* source);
#include "model/params/N6ProgParamList.h"
#undef N6_PROG_PARAM

    // The drum key the drum-kit parameters edit on a track, kept per mode in
    // the selection records.
    virtual void SetCurDrumSampleIndex(long track, long key);
    virtual void SetCurDrumSampleIndexString(long track, const char* text);
    virtual void PostSetCurDrumSampleIndex(long track, long key);
    virtual long GetCurDrumSampleIndex(long track);

    void SetProgramParameter(long track, long id, long sub, long value, void* source, bool fromEditor);
    long GetProgramParameter(long track, long id, long sub, void* source);
    // Typed entry from the editor: the number of the text (leading blanks,
    // optional sign, decimal digits; none gives 0) in both value slots.
    void SetProgramParameterString(long track, long id, const char* text, void* source);
    long GetLastProgParamId() const { return m_iLastProgParamId; }
    long GetLastProgParamTrack() const { return m_iLastProgParamTrack; }
    // Linked editing of both oscillators on the easy-edit page: an edit of
    // one oscillator's filter or amplifier point moves the other's by the same
    // amount through unclamped margins, so that a value pushed against its
    // range end comes back to where it was.
    void SetLinkedProgParams(tagN6ProgParam* edit, PROG* prog, long track, long id, long sub, long value,
                             void* source);
    // Reloads the margins of the last edited parameter's link group from the
    // track's current values.
    void ResetProgParamMargin(long track);
    long GetProgParamMargin(int k) const { return k >= 0 && k < 4 ? m_aiProgParamMargin[k] : 0; }
    static constexpr int kProgLinkGroups = 10;
    // Members of one link group as (osc 1, osc 2, osc 1 partner, osc 2
    // partner); -1 where a group has only two.
    static const int16_t sm_amProgLinkGroup[kProgLinkGroups][4];

    // Tempo-synchronised MGs: the phase step per sample of an MG whose cycle
    // lasts (16 - sync frequency) base notes at the tempo, handed to the tone
    // generator. fromSoundingBuffer reads the sounding buffer's timbre 0..8
    // (the audition timbre included), else the current mode's track 0..7.
    static const int32_t sm_aiMidiClocksPerNote[10];
    static float CalcMgPhaseCoef(long baseNote, long syncFrequency, float tempo, float rate);
    void UpdatePitchMgDuration(long timbre, float tempo, long fromSoundingBuffer);
    void UpdateCutoffMgDuration(long timbre, float tempo, long fromSoundingBuffer);
    void UpdateVdaMgDuration(long timbre, float tempo, long fromSoundingBuffer);
    // All three MGs of tracks 0-7 at the owner's tempo.
    void UpdateAllMgDurations();

    // Effect parameters: one 8-byte parameter block by the effect type's rows.
    long SetFxParameter(long type, unsigned char* block, long index, long sub, long value, void* source);
    long GetFxParameter(long type, unsigned char* block, long index, long sub, void* source);
    void SetMFxParameter(long fx, long index, long sub, long value, void* source);
    void SetIFxParameter(long track, long fx, long index, long sub, long value, void* source);
    long GetMFxParameter(long fx, long index, long sub, void* source);
    long GetIFxParameter(long track, long fx, long index, long sub, void* source);
    // The master-effect block of the effective mode; null in Program mode.
    MASTER_FX* GetMFxRecord();

    // Effect routing.
    void SetMFxRoutingParameter(long id, long sub, long value, void* source);
    void SetIFxRoutingParameter(long track, long id, long sub, long value, void* source);
    void SetMFxRoutingComplexParameter(MASTER_FX* block, long id, long sub, long value, long silent);
    void SetIFxRoutingComplexParameter(INSERT_FX* block, long track, long id, long sub, long value, long silent);
    long GetMFxRoutingParameter(long id, long sub, void* source);
    long GetIFxRoutingParameter(long track, long id, long sub, void* source);
    // Effect types whose second balance follows the first.
    static bool IsSingleBalanceFxType(long type) { return type < 26 || type == 34; }

    // Global parameters (SetGlobalParameter is declared with the model's
    // life cycle above). Setters take (id, sub, value, source), getters
    // (id, sub, source).
    using GlobalParamSetFn = void (CN6Host::*)(long id, long sub, long value, void* source);
    using GlobalParamGetFn = long (CN6Host::*)(long id, long sub, void* source);
    static constexpr int kGlobalParamSetterCount = 23;
    static constexpr int kGlobalParamGetterCount = 21;
    static const GlobalParamSetFn sm_amGlobalParamSetters[kGlobalParamSetterCount];
    static const GlobalParamGetFn sm_amGlobalParamGetters[kGlobalParamGetterCount];
    long GetGlobalParameter(long id, long sub, void* source);
    // The global settings written to the preferences as the default (the
    // DefaultSetting parameter, which posts value); false when the
    // preferences file could not be written (it keeps what it held),
    // *refusal as SaveUserPresetBank sets it, and *defaultKept, when
    // given, tells whether what it keeps is a default saved before: a file
    // holding every global setting's key, where the save writes, reached as
    // the save reaches it (behind a link it refuses there is none).
    bool SaveDefaultSetting(long value = 0, WynWriteRefusal* refusal = nullptr, bool* defaultKept = nullptr);
#define N6_GLOBAL_SETTER(Name) void SetGlobalParam##Name(long id, long sub, long value, void* source);
#define N6_GLOBAL_GETTER(Name) long GetGlobalParam##Name(long id, long sub, void* source);
#define N6_GLOBAL_BOTH(Name) N6_GLOBAL_SETTER(Name) N6_GLOBAL_GETTER(Name)
    N6_GLOBAL_BOTH(PitchBendValid) N6_GLOBAL_BOTH(PitchBendRange) N6_GLOBAL_BOTH(FilterControl)
    N6_GLOBAL_BOTH(FilterProgram) N6_GLOBAL_BOTH(FilterAfterTouch) N6_GLOBAL_BOTH(FilterExclusive)
    N6_GLOBAL_BOTH(GlobalCh) N6_GLOBAL_BOTH(MaxVoices) N6_GLOBAL_BOTH(MasterTune) N6_GLOBAL_BOTH(KeyTranspose)
    N6_GLOBAL_BOTH(ScaleType) N6_GLOBAL_BOTH(MicroTune) N6_GLOBAL_BOTH(RootKey) N6_GLOBAL_BOTH(OutputGain)
    N6_GLOBAL_BOTH(OutputNum) N6_GLOBAL_BOTH(AutomationOnOff) N6_GLOBAL_BOTH(KeyFocusOnOff)
    N6_GLOBAL_BOTH(ToolTipOnOff) N6_GLOBAL_BOTH(InsertFxOnOff) N6_GLOBAL_BOTH(MasterFxOnOff)
    N6_GLOBAL_BOTH(DefaultSetting) N6_GLOBAL_SETTER(MasterTuneString) N6_GLOBAL_SETTER(MicroTuneString)
#undef N6_GLOBAL_BOTH
#undef N6_GLOBAL_GETTER
#undef N6_GLOBAL_SETTER

protected:
    // A processor parameter, sent under the model's lock so that the audio
    // block never sees a half-made change (a seam for tests, too).
    virtual void SendToFx(CN6fx* fx, int unit, int index, long value);

private:
    void UpdateMgDuration(int mg, long timbre, float tempo, long fromSoundingBuffer);
    // Shared bodies of the per-id program setters and getters.
    using ProgPost2 = void (CN6HostNotifier::*)(int32_t track, int32_t value);
    using ProgPost3 = void (CN6HostNotifier::*)(int32_t track, int32_t value, int32_t other);
    void SilenceTimbre(long track);
    long StoreProgByte(PROG* prog, tagN6ProgParam* edit, long track, long id, long value, std::size_t ofs,
                       std::size_t editOfs, ProgPost2 post);
    long LoadProgByte(const PROG* prog, long id, std::size_t ofs) const;
    void SetOffsettableProgParam(PROG* prog, long track, long id, long value, int org, ProgPost3 post);
    long GetOffsettableProgParam(const PROG* prog, long track, int org, long sub);
    void SetPolarityProgParam(tagN6ProgParam* edit, PROG* prog, long track, int osc, int which, int stage,
                              long value, ProgPost2 post);
    static long GetPolarityProgParam(const PROG* prog, int osc, int which, int stage);
    void SetResonanceSwitch(PROG* prog, long track, int osc, long value, ProgPost2 post);
    std::size_t DrumKeyField(long track, std::size_t field);
    void SetDrumKeyProgParam(PROG* prog, long track, long id, long value, std::size_t field, int bit, ProgPost2 post);
    long GetDrumKeyProgParam(const PROG* prog, long track, long id, std::size_t field, int bit);
    void SetMgShapeBits(PROG* prog, int mg, unsigned mask, unsigned bits);
    void ToggleMgSwitch(tagN6ProgParam* edit, long track, int mg, ProgPost2 post);
    void ToggleMgTempoSync(PROG* prog, long track, int mg, ProgPost2 post);
    void SetMgBaseNote(PROG* prog, long track, int mg, long value, ProgPost2 post);
    void SetMgFrequency(PROG* prog, long track, int mg, long value, ProgPost2 post);
    static long GetMgFrequency(const PROG* prog, int mg);
    void UpdateMgDurationAtOwnerTempo(int mg, long track);
    void LoadProgLinkMargins(int group, long track);
    float OwnerTempo();

    int32_t m_iLastProgParamId = 0;
    int32_t m_iLastProgParamTrack = 0;
    int32_t m_aiProgParamMargin[4] = {};

public:
    // --- end of params ---------------------------------------------------------------------

    // --- Modes, selections, track, part and host parameters ------------------
    // (plugin/CN6HostModes.cpp, CN6HostModeTable.cpp, CN6HostSelections.cpp,
    // CN6HostHostParams.cpp; model/params/CN6HostTrackParams.cpp,
    // CN6HostPartParams.cpp, CN6HostPartParamTable.cpp)

    // Member-function shapes of the mode operation table and the part
    // dispatch tables.
    using PartSetFn = void (CN6Host::*)(long track, long id, long sub, long value, void* source);
    using PartGetFn = long (CN6Host::*)(long track, long id, long sub, void* source);
    using PartParamSetFn = void (CN6Host::*)(TIMBRE* timbre, long track, long id, long sub, long value, void* source);
    using PartParamGetFn = long (CN6Host::*)(long track, long id, long sub, void* source);
    using TgProgDataFn = PROG* (CN6Host::*)(long track);
    using ProgDataFn = tagN6ProgParam* (CN6Host::*)(long track);
    using ProgToTgFn = void (CN6Host::*)(long track);
    using OrgSetFn = void (CN6Host::*)(long value, long track);
    using TrackQueryFn = long (CN6Host::*)(long track);
    using TrackNumFn = long (CN6Host::*)();
    using IFxPtrFn = INSERT_FX* (CN6Host::*)(long track);
    using PageFn = int (CN6Host::*)();

    // The org values a mode-bound setter stores, in the table's order.
    enum OrgParam {
        kOrgVda1OscLevel, kOrgVda2OscLevel, kOrgVdf1Cutoff, kOrgVdf2Cutoff,
        kOrgVdf1Resonance, kOrgVdf2Resonance, kOrgVdf1EgIntensity, kOrgVdf2EgIntensity,
        kOrgVdf1EgAttackTime, kOrgVdf2EgAttackTime, kOrgVda1EgAttackTime, kOrgVda2EgAttackTime,
        kOrgVdf1EgDecayTime, kOrgVdf2EgDecayTime, kOrgVda1EgDecayTime, kOrgVda2EgDecayTime,
        kOrgVdf1EgReleaseTime, kOrgVdf2EgReleaseTime, kOrgVda1EgReleaseTime, kOrgVda2EgReleaseTime,
        kOrgIFx1BalanceL, kOrgIFx2BalanceL, kOrgIFx1BalanceR, kOrgIFx2BalanceR,
        kOrgParamCount
    };

    // The 34 operations bound per mode; Global keeps the row before it.
    struct tagN6ModeOperation {
        PartSetFn SetPartParameter;
        PartGetFn GetPartParameter;
        TgProgDataFn GetTgProgDataPtr;
        ProgDataFn GetProgDataPtr;
        ProgToTgFn SetProgDataToTgBuffer;
        OrgSetFn SetProgOrgParam[kOrgParamCount];
        TrackQueryFn GetCurEasyEditLink;
        TrackNumFn GetCurTrackNum;
        IFxPtrFn GetIFxPtr;
        TrackQueryFn GetCurIFxNum;
        PageFn GetPage;
    };
    static const tagN6ModeOperation sm_amModeOperation[3];
    static constexpr int kNumPartParams = 28;
    static const PartParamSetFn sm_amCombiPartParamSetters[kNumPartParams];
    static const PartParamSetFn sm_amMultiPartParamSetters[kNumPartParams];
    static const PartParamSetFn sm_amProgPartParamSetters[kNumPartParams];
    static const PartParamGetFn sm_amCombiPartParamGetters[26];
    static const PartParamGetFn sm_amMultiPartParamGetters[kNumPartParams];
    static const PartParamGetFn sm_amProgPartParamGetters[26];

    // Modes and pages.
    bool IsModeValid(int mode) override;
    bool IsPageValid(int page) override;
    void OnPostSetMode(int newMode, int oldMode) override;
    void OnPostSetPage(int newPage, int oldPage) override;
    int GetPage() override;
    int GetPageInCombiMode();
    int GetPageInMultiMode();
    int GetPageInProgMode();
    // The mode whose records every mode-dependent operation works on: the
    // current one, or in Global mode the one before it.
    int GetEffectiveMode() const { return GetMode() == kModeGlobal ? m_iOldMode : GetMode(); }
    void InstallModeOperation(int mode);
    // Start-up state of this group: Combination row, editor program records,
    // link memory and margins.
    void InitModeState();
    const tagN6ModeOperation& GetModeOperation() const { return m_mModeOp; }

    // Calls through the installed row.
    void SetPartParameter(long track, long id, long sub, long value, void* source);
    long GetPartParameter(long track, long id, long sub, void* source);
    PROG* GetTgProgDataPtr(long track);
    tagN6ProgParam* GetProgDataPtr(long track);
    void SetProgDataToTgBuffer(long track);
    void SetProgOrgParam(int which, long value, long track);
    INSERT_FX* GetIFxPtr(long track);

    PROG* GetTgProgDataPtrInCombiMode(long track);
    PROG* GetTgProgDataPtrInMultiMode(long track);
    PROG* GetTgProgDataPtrInProgMode(long track);
    tagN6ProgParam* GetProgDataPtrInCombiMode(long track);
    tagN6ProgParam* GetProgDataPtrInMultiMode(long track);
    tagN6ProgParam* GetProgDataPtrInProgMode(long track);
    void SetProgDataToTgBufferInCombiMode(long track);
    void SetProgDataToTgBufferInMultiMode(long track);
    void SetProgDataToTgBufferInProgMode(long track);
    INSERT_FX* GetIFxPtrInCombiMode(long track);
    INSERT_FX* GetIFxPtrInMultiMode(long track);
    INSERT_FX* GetIFxPtrInProgMode(long track);
    // Org records of a mode (0 Combination, 1 Multi, 2 Program: track 0).
    tagN6ProgOrgParam* GetOrgRecord(int mode, long track);
    tagN6MainParam* GetPartRecord(int mode, long track);
#define N6_ORG_SETTERS(Name)                                   \
    void SetProgOrgParam##Name##InCombiMode(long value, long track); \
    void SetProgOrgParam##Name##InMultiMode(long value, long track); \
    void SetProgOrgParam##Name##InProgMode(long value, long track);
    N6_ORG_SETTERS(Vda1OscLevel) N6_ORG_SETTERS(Vda2OscLevel) N6_ORG_SETTERS(Vdf1Cutoff)
    N6_ORG_SETTERS(Vdf2Cutoff) N6_ORG_SETTERS(Vdf1Resonance) N6_ORG_SETTERS(Vdf2Resonance)
    N6_ORG_SETTERS(Vdf1EgIntensity) N6_ORG_SETTERS(Vdf2EgIntensity) N6_ORG_SETTERS(Vdf1EgAttackTime)
    N6_ORG_SETTERS(Vdf2EgAttackTime) N6_ORG_SETTERS(Vda1EgAttackTime) N6_ORG_SETTERS(Vda2EgAttackTime)
    N6_ORG_SETTERS(Vdf1EgDecayTime) N6_ORG_SETTERS(Vdf2EgDecayTime) N6_ORG_SETTERS(Vda1EgDecayTime)
    N6_ORG_SETTERS(Vda2EgDecayTime) N6_ORG_SETTERS(Vdf1EgReleaseTime) N6_ORG_SETTERS(Vdf2EgReleaseTime)
    N6_ORG_SETTERS(Vda1EgReleaseTime) N6_ORG_SETTERS(Vda2EgReleaseTime) N6_ORG_SETTERS(IFx1BalanceL)
    N6_ORG_SETTERS(IFx2BalanceL) N6_ORG_SETTERS(IFx1BalanceR) N6_ORG_SETTERS(IFx2BalanceR)
#undef N6_ORG_SETTERS

    // Editor selections.
    void SetCurPerformanceLink(long track, long on);
    void SetCurPerformanceLinkAllOn(long on);
    void SetCurPerformanceLinkAllOff(long off);
    void SetCurPerformanceTable(long any, long on);
    void SetCurEasyEditLink(long track, long on);
    void SetCurEasyEditVdfCutoffResonanceNum(long track, long osc);
    void SetCurEasyEditVdfEgNum(long track, long osc);
    void SetCurEasyEditVdaEgNum(long track, long osc);
    void SetCurPitch1EgPointSelect(long track, long point);
    void SetCurPitch2EgPointSelect(long track, long point);
    void SetCurVdf1EgPointSelect(long track, long point);
    void SetCurVdf2EgPointSelect(long track, long point);
    void SetCurVda1EgPointSelect(long track, long point);
    void SetCurVda2EgPointSelect(long track, long point);
    void SetCurMFxNum(long n);
    void SetCurIFxNum(long track, long n);
    void SetCurDrumEditKbdChaseOnOff(long track, long on);
    long GetCurPerformanceLink(long track);
    long GetCurPerformanceLinkAllOn();
    long GetCurPerformanceLinkAllOff();
    long GetCurPerformanceTable(long any);
    long GetCurEasyEditVdfCutoffResonanceNum(long track);
    long GetCurEasyEditVdfEgNum(long track);
    long GetCurEasyEditVdaEgNum(long track);
    long GetCurPitch1EgPointSelect(long track);
    long GetCurPitch2EgPointSelect(long track);
    long GetCurVdf1EgPointSelect(long track);
    long GetCurVdf2EgPointSelect(long track);
    long GetCurVda1EgPointSelect(long track);
    long GetCurVda2EgPointSelect(long track);
    long GetCurMFxNum();
    long GetCurDrumEditKbdChaseOnOff(long track);
    long GetCurTrackNum();
    long GetCurEasyEditLink(long track);
    long GetCurIFxNum(long track);
    long GetCurTrackNumInCombiMode();
    long GetCurTrackNumInMultiMode();
    long GetCurTrackNumInProgMode();
    long GetCurEasyEditLinkInCombiMode(long track);
    long GetCurEasyEditLinkInMultiMode(long track);
    long GetCurEasyEditLinkInProgMode(long track);
    long GetCurIFxNumInCombiMode(long track);
    long GetCurIFxNumInMultiMode(long track);
    long GetCurIFxNumInProgMode(long track);
    void SetCurTrackNum(long track);
    void PostSetCurTrackNum(long track, long newOscMode, long oldOscMode);
    void SetCurCombiNameString(const char* name);
    void GetCurCombiName(char* text);
    // The open editor shows or hides the panel at its next idle tick.
    void SetShowAboutLayer() { SetAboutRequest(1); }
    void SetHideAboutLayer() { SetAboutRequest(0); }
    void SetShowCardLayer() { SetCardRequest(1); }
    void SetHideCardLayer() { SetCardRequest(0); }
    void SetAboutRequest(uint8_t on);
    void SetCardRequest(uint8_t on);
    uint8_t GetAboutLayerRequest() const { return m_bAboutRequest; }
    uint8_t GetCardLayerRequest() const { return m_bCardRequest; }
    // Which picture the memory-card overlay shows: 0 the cards, any other
    // value the picture without them. A change is told to the listeners.
    long GetMemoryCardType() const { return m_iMemoryCardType.load(); }
    void SetMemoryCardType(long type) {
        m_iMemoryCardType.store(static_cast<int32_t>(type));
        PostAboutCardType(static_cast<int32_t>(type));
    }
    void RefreshFromGui();
    void SendMessageToGui(int message);
    tagN6CurCombiParam* GetCurCombiParam() { return &m_curCombi; }
    tagN6CurMultiParam* GetCurMultiParam() { return &m_curMulti; }
    tagN6CurProgModeParam* GetCurProgModeParam() { return &m_curProgMode; }
    // Audition state read by the part setters: 0 combination, 1 program,
    // 2 drum kit, 3 multisound, 4 drum sound.
    bool IsPreviewRunning(int kind) const { return kind >= 0 && kind < 5 && m_abPreview[kind] != 0; }
    void SetPreviewRunning(int kind, bool on) { if (kind >= 0 && kind < 5) m_abPreview[kind] = on ? 1 : 0; }

    // Track parameters.
    void SetTrackParameter(long track, long id, long sub, long value, void* source);
    void SetTrackParameterString(long track, long id, long sub, const char* text, void* source);
    long NormalizeTrackParameter(long track, long id, long sub, long value, void* source);
    long GetTrackParameter(long track, long id, long sub, void* source);
    void ResetMainParamMargin(long track);
    long GetMainParamMargin(long track) const { return track >= 0 && track < 8 ? m_aiMainParamMargin[track] : 0; }

    // Part parameters per mode.
    void SetCombiPartParameter(long track, long id, long sub, long value, void* source);
    void SetMultiPartParameter(long track, long id, long sub, long value, void* source);
    void SetProgPartParameter(long track, long id, long sub, long value, void* source);
    long GetCombiPartParameter(long track, long id, long sub, void* source);
    long GetMultiPartParameter(long track, long id, long sub, void* source);
    long GetProgPartParameter(long track, long id, long sub, void* source);
#define N6_PART_MEMBERS(Name)                                                                        \
    void SetCombiPartParam##Name(TIMBRE* timbre, long track, long id, long sub, long value, void* source); \
    void SetMultiPartParam##Name(TIMBRE* timbre, long track, long id, long sub, long value, void* source); \
    void SetProgPartParam##Name(TIMBRE* timbre, long track, long id, long sub, long value, void* source);  \
    long GetCombiPartParam##Name(long track, long id, long sub, void* source);                      \
    long GetMultiPartParam##Name(long track, long id, long sub, void* source);                      \
    long GetProgPartParam##Name(long track, long id, long sub, void* source);
    N6_PART_MEMBERS(Level) N6_PART_MEMBERS(Pan) N6_PART_MEMBERS(ABOutBus) N6_PART_MEMBERS(CDOutBus)
    N6_PART_MEMBERS(Mute) N6_PART_MEMBERS(Solo) N6_PART_MEMBERS(IfxSwitch) N6_PART_MEMBERS(KeyWindowTop)
    N6_PART_MEMBERS(KeyWindowBottom) N6_PART_MEMBERS(VelWindowTop) N6_PART_MEMBERS(VelWindowBottom)
    N6_PART_MEMBERS(MidiCh) N6_PART_MEMBERS(ProgramChange) N6_PART_MEMBERS(AfterTouch)
    N6_PART_MEMBERS(ControlChange) N6_PART_MEMBERS(DamperPedal) N6_PART_MEMBERS(Transpose)
    N6_PART_MEMBERS(Detune) N6_PART_MEMBERS(OscBalance) N6_PART_MEMBERS(VdfCutoff)
    N6_PART_MEMBERS(Resonance) N6_PART_MEMBERS(VdfEgIntensity) N6_PART_MEMBERS(AttackTime)
    N6_PART_MEMBERS(DecayTime) N6_PART_MEMBERS(ReleaseTime) N6_PART_MEMBERS(DryEffectBalance)
    N6_PART_MEMBERS(Send1) N6_PART_MEMBERS(Send2)
#undef N6_PART_MEMBERS

    // Host parameters and programs.
    void SetParameter(long index, float value, long source) override;
    float GetParameter(long index) override;
    void GetParameterName(long index, char* text, long size) override;
    static void GetParameterNameStatic(long index, char* text, long size);
    void GetParameterShortName(long index, char* text, long size) override;
    void GetParameterDisplay(long index, char* text, long size) override;
    void GetParameterLabel(long index, char* text, long size) override;
    void ConvertParamValueToString(long index, float value, char* text, long size) override;
    void SetMasterVolume(float value);
    void SetMasterVolume(long value);
    void PostMasterVolumeChange(long value);
    uint8_t GetMasterVolume() const { return m_iMasterVolume; }
    uint8_t GetMasterVolumeFromGui() const { return m_iMasterVolume; }
    void SetProgram(long index, long source) override;
    long GetProgram() override;
    void GetProgramName(char* text, long size) override;
    bool GetProgramNameIndexed(long category, long index, char* text, long size);
    void SetCombiProgram(long index, long source);
    long GetNumPrograms() const { return kNumPrograms; }
    long GetNumParameters(long category) const { return category == 0 ? kNumParams : 0; }
    long GetNumHostParameters() override { return kNumParams; }
    // Editor edits of host parameters go to the host as automation only
    // while the global automation switch is on.
    bool ReportsEditsAsAutomation() override;
    // The editor's knob with a plain number; the same as the long form.
    void SetMasterVolume(int value) { SetMasterVolume(static_cast<long>(value)); }

    // Effect push.
    void SetMFxAllParameterToMDE();
    void SetIFxAllParameterToMDE(long timbre);

private:
    void PartSet(int mode, TIMBRE* timbre, long track, long id, long value);
    long PartGet(int mode, long track, long id);
    void PartSetMute(int mode, long track, long value);
    void PartSetSolo(int mode, long track, long value);
    void PartSetOffset(int mode, long track, long id, long value);
    void SetPendingSoundingMask(int mode, long track, bool soloEdit);
    void CopyTimbreToSounding(long track, const TIMBRE& timbre, bool busConvert);
    void SetPlayMaskLocked(uint16_t mask);
    void SendTrackValueToHost(long track, int slot, float value);
    void SetLinkedTrackOffset(long track, long id, long value);
    void PostTrackWindow(int32_t track, long id, long value);
    bool IsPreviewSoloOn();
    uint8_t* SelectionByte(size_t combiOfs, long track, size_t progOfs);
    void SetSelectionBits(size_t combiOfs, size_t progOfs, long track, unsigned first, unsigned width, long value);
    long GetSelectionBits(size_t combiOfs, size_t progOfs, long track, unsigned first, unsigned width);

    tagN6ModeOperation m_mModeOp = sm_amModeOperation[kModeCombi];
    tagN6ProgParam m_aTrackProgParam[17];  // Combination 0-7, Multi 8-15, Program 16
    uint8_t m_aRememberedLink[2][8] = {};  // Combination, Multi
    int32_t m_aiMainParamMargin[8] = {};
    int32_t m_iLastMainParamId = -1;
    int32_t m_iLastMainParamTrack = -1;
    uint8_t m_bAboutRequest = 0;
    uint8_t m_bCardRequest = 0;
    std::atomic<int32_t> m_iMemoryCardType{0};

public:
    // --- end of modes ---------------------------------------------------------

    // --- MIDI input, learn and controller map (midi) ----------------------------
    // (plugin/CN6HostMidiInput.cpp, model/edit/CN6HostControllerAssign.cpp)
    static constexpr int kMidiRingSize = 1024;
    enum MidiRecordType : uint32_t {
        kMidiNote = 0, kMidiModWheel = 2, kMidiBankLsb = 8, kMidiRotary = 10,
        kMidiAllSoundOff = 11, kMidiAllNotesOff = 13, kMidiProgram = 14, kMidiPitchBend = 16,
    };
    struct tagN6MidiRecord {
        uint32_t channel;
        uint32_t type;  // MidiRecordType
        uint8_t data1;
        uint8_t data2;
    };
    // The model's own handling of one channel message (activity, learn,
    // controller map, event ring).
    void MidiEvents(uint8_t status, uint8_t data1, uint8_t data2, long time);
    // Drains the event ring to the listeners, oldest first.
    void DecodeEvents();
    void MidiProcControlChange(uint8_t channel, uint8_t controller, uint8_t value);
    int32_t GetMidiEventCount() const { return m_iMidiCount; }
    // Ring, remembered banks and velocities and note capture back to empty.
    void ResetMidiInput();
    uint8_t GetRememberedVelocity(int channel, int note) const {
        return channel >= 0 && channel < 16 && note >= 0 && note < 128 ? m_aMidiVelocity[channel][note] : 0;
    }

    void MidiMessageReceived(long track);
    void KeyZoneOnReceived(long track, long note);
    void KeyZoneOffReceived(long track, long note);
    void VelocityZoneOnReceived(long track, long velocity);
    void VelocityZoneOffReceived(long track, long velocity);
    void NoteOnReceivedInKeyWindowTop(long track, long note);
    void NoteOnReceivedInKeyWindowBottom(long track, long note);
    void NoteOnReceivedInVelWindowTop(long track, long velocity);
    void NoteOnReceivedInVelWindowBottom(long track, long velocity);
    void NoteOnReceivedInVdf1CenterKey(long track, long note);
    void NoteOnReceivedInVdf2CenterKey(long track, long note);
    void NoteOnReceivedInVda1CenterKey(long track, long note);
    void NoteOnReceivedInVda2CenterKey(long track, long note);

    // Note capture, armed by the editor; the next note-on of a track on the
    // channel is reported through the matching notifier.
    enum NoteCapture {
        kCaptureKeyWindowTop, kCaptureKeyWindowBottom, kCaptureVelWindowTop, kCaptureVelWindowBottom,
        kCaptureVdf1Center, kCaptureVdf2Center, kCaptureVda1Center, kCaptureVda2Center, kCaptureCount,
    };
    void ReceiveNoteOnInKeyWindowTop(bool on) { m_abNoteCapture[kCaptureKeyWindowTop] = on; }
    void ReceiveNoteOnInKeyWindowBottom(bool on) { m_abNoteCapture[kCaptureKeyWindowBottom] = on; }
    void ReceiveNoteOnInVelWindowTop(bool on) { m_abNoteCapture[kCaptureVelWindowTop] = on; }
    void ReceiveNoteOnInVelWindowBottom(bool on) { m_abNoteCapture[kCaptureVelWindowBottom] = on; }
    void ReceiveNoteOnInVdf1KbdTrackCenter(bool on) { m_abNoteCapture[kCaptureVdf1Center] = on; }
    void ReceiveNoteOnInVdf2KbdTrackCenter(bool on) { m_abNoteCapture[kCaptureVdf2Center] = on; }
    void ReceiveNoteOnInVda1KbdTrackCenter(bool on) { m_abNoteCapture[kCaptureVda1Center] = on; }
    void ReceiveNoteOnInVda2KbdTrackCenter(bool on) { m_abNoteCapture[kCaptureVda2Center] = on; }
    bool IsKeyWindowTopReceivedNoteOn() const { return m_abNoteCapture[kCaptureKeyWindowTop]; }
    bool IsKeyWindowBottomReceivedNoteOn() const { return m_abNoteCapture[kCaptureKeyWindowBottom]; }
    bool IsVelWindowTopReceivedNoteOn() const { return m_abNoteCapture[kCaptureVelWindowTop]; }
    bool IsVelWindowBottomReceivedNoteOn() const { return m_abNoteCapture[kCaptureVelWindowBottom]; }
    bool IsVdf1KbdTrackCenterReceivedNoteOn() const { return m_abNoteCapture[kCaptureVdf1Center]; }
    bool IsVdf2KbdTrackCenterReceivedNoteOn() const { return m_abNoteCapture[kCaptureVdf2Center]; }
    bool IsVda1KbdTrackCenterReceivedNoteOn() const { return m_abNoteCapture[kCaptureVda1Center]; }
    bool IsVda2KbdTrackCenterReceivedNoteOn() const { return m_abNoteCapture[kCaptureVda2Center]; }

    // Controller assignments: learn state and the global record's map.
    long IsLearnShown(long) const { return m_iLearnShown; }
    // The rest of the capture record: its mode (1 gives the next controller
    // to the target) and the target track parameter.
    long GetLearnState() const { return m_iLearnState; }
    long GetLearnTarget() const { return m_iLearnTarget; }
    void SetLearn(long track, long state, long target, long shown);
    void SetTrackParamCC(long target, long controller);
    long GetTrackParamCC(long target) const;

private:
    bool TrackOnChannel(int track, int channel);
    void PutMidiRecord(int channel, uint32_t type, uint8_t data1, uint8_t data2);
    void DecodeNoteOn(int channel, int note, int velocity);
    void DecodeNoteOff(int channel, int note);
    void DecodeRotarySwitch(int channel, int value);
    void DecodeProgramChange(int channel, int program);
    // The tone generator and the model's own handling of one message.
    void DeliverMidi(uint8_t status, uint8_t data1, uint8_t data2);
    // What a MIDI program change loads: the combination (no tracks), or a
    // program on each track of the mask, from `bank` (-1: each track's own),
    // in the mode it arrived in.
    struct tagN6MidiLoad {
        uint32_t tracks;
        long bank;
        long number;
        int mode;
    };
    void RunMidiLoad(const tagN6MidiLoad& load);
    // An atomic step: safe on the audio thread, where MIDI loads run.
    void CountHostReplacement() { m_uHostReplacements.fetch_add(1, std::memory_order_relaxed); }
    // A load that arrives while the instrument sounds is deferred until the
    // audio blocks have faded what it replaces out through the data it was
    // playing; the messages after it wait for it, in order.
    void DeferMidiLoad(const tagN6MidiLoad& load);
    void RunDeferredMidiLoad();
    // A load or a restore from elsewhere lets a waiting change go first, so
    // that the newer one is what stays.
    void FinishDeferredMidiLoad();
    // Bit of a deferred load's fade mask (timbres in bits 0-8): the
    // master-effect returns.
    static constexpr uint32_t kFadeReturns = 1u << kTimbres;
    // What a load replaces, which a deferred load fades out first: every
    // timbre and the master-effect returns for a combination, the loaded
    // tracks and the audition timbre for programs.
    static uint32_t LoadFade(const tagN6MidiLoad& load);
    uint32_t DeferredFade() const { return LoadFade(m_mDeferredLoad); }
    // The effects of what a load replaces start afresh: nothing of the old
    // sound rings on into the new one, and the new settings take effect at
    // once rather than through a change-over fade. Between blocks only.
    void ResetEffectsOf(uint32_t faded);

    tagN6MidiRecord m_aMidiRing[kMidiRingSize] = {};
    struct tagN6HeldMidi {
        uint8_t status;
        uint8_t data1;
        uint8_t data2;
    };
    tagN6HeldMidi m_aHeldMidi[kMidiRingSize] = {};
    int32_t m_iHeldMidiCount = 0;
    bool m_bLoadDeferred = false;
    tagN6MidiLoad m_mDeferredLoad = {};
    long m_iDeferredFaded = 0;  // samples of kLoadFade gone
    bool m_bDeferredVoicesOff = false;
    int32_t m_iMidiRead = 0;
    int32_t m_iMidiWrite = 0;
    int32_t m_iMidiCount = 0;
    uint8_t m_aMidiVelocity[16][128] = {};
    // Armed by the editor, read by the MIDI decoding on the audio thread.
    std::atomic<bool> m_abNoteCapture[kCaptureCount] = {};
    std::atomic<int32_t> m_iLearnShown{0};

public:
    // --- end of MIDI input ------------------------------------------------------

    // --- Loading sounds, clearing, track names, audition and browser state ------
    // (model/data/CN6HostLoadCombination.cpp, CN6HostLoadProgram.cpp,
    // CN6HostSoundLoads.cpp; model/edit/CN6HostClearParts.cpp,
    // CN6HostTrackNames.cpp, CN6HostAudition.cpp, CN6HostAuditionSounds.cpp,
    // CN6HostBrowserState.cpp)
    enum PreviewKind { kPreviewCombi = 0, kPreviewProg = 1, kPreviewDrumKit = 2, kPreviewMultiSound = 3, kPreviewDrumSound = 4 };

    // Combinations and programs from the catalogue (banks 0 and 22; any other
    // bank loads from bank 0).
    virtual void LoadCombination(long bank, long number);
    virtual void LoadCombinationFromGui(long n);
    virtual void PostCombiNameToGui(long index, char* name);
    virtual void PostCombiInstNameToGui(char* name);
    virtual void PostLoadCombination(long bank, long number);
    virtual void LoadProgram(long track, long bank, long number, bool fromMidi);
    virtual void LoadProgramFromGui(long track, long n);
    virtual void PostProgNameToGui(long track, long index, char* name);
    virtual void PostProgInstNameToGui(long track, char* name);
    virtual void PostLoadProgram(long track, long bank, long number);
    // Category names of the Combination record and of a track's program.
    void GetCombiInstName(char* text);
    void GetProgInstName(long track, char* text);

    // Drum kits, multisounds and drum sounds of preset bank 0.
    virtual void LoadDrumKit(long track, long bank, long number);
    virtual void LoadDrumKitFromGui(long track, long n);
    virtual void LoadMultiSound(long track, long osc, long bank, long number);
    virtual void LoadMultiSoundFromGui(long track, long osc, long n);
    virtual void LoadDrumSound(long track, long bank, long number);
    virtual void LoadDrumSoundFromGui(long track, long n);
    virtual void SetDrumSample(long track, long bank, long number);
    virtual void PostLoadMultiSoundOsc1(long track, long index, char* name);
    virtual void PostLoadMultiSoundOsc2(long track, long index, char* name);
    virtual void PostLoadDrumSound(long track, long index, char* name);
    virtual void PostSetDrumSample(long track, char* name);
    virtual long GetMultiSoundOsc1Bank(long track);
    virtual long GetMultiSoundOsc1Num(long track);
    virtual long GetMultiSoundOsc2Bank(long track);
    virtual long GetMultiSoundOsc2Num(long track);
    virtual long GetDrumSoundBank(long track);
    virtual long GetDrumSoundNum(long track);
    // The editor's numbers and names of the current selections
    // (model/data/CN6HostCatalogueIndex.cpp). Combinations and programs run
    // 0-149 (user bank from 100); drum kits, multisounds and drum sounds are
    // catalogue rows. 0, or an empty name, where the current mode has no
    // such selection; a null buffer is left alone.
    virtual long GetCombinationOffset();
    virtual long GetProgramOffset(long track);
    virtual long GetDrumKitOffset(long track);
    virtual long GetMultiSoundOsc1Offset(long track);
    virtual long GetMultiSoundOsc2Offset(long track);
    virtual long GetDrumSoundOffset(long track);
    virtual void GetDrumKitName(long track, char* text);
    virtual void GetWaveName(long track, long osc, char* text);
    virtual void GetDrumSampleName(long track, char* text);
    // Category and character masks of an entry (bank and number clamped);
    // bank -1: of the Combination-mode record, or of the program of track
    // `number` (clamped to 0..7) in the current mode's record.
    uint16_t GetCombiInst(long bank, long number);
    uint16_t GetCombiCharacter(long bank, long number);
    uint16_t GetProgInst(long bank, long number);
    uint16_t GetProgCharacter(long bank, long number);
    // Bit 4 of sounding TIMBRE byte 13 := off; unless soundingOnly, byte 13
    // is copied into the track's record too.
    virtual void SetTimbreOnOff(long timbre, long off, long soundingOnly);
    virtual long GetTimbreOnOff(long track);
    void ConvertPresetDrumPanToOutBus(long track, long key, long pan, long soundingOnly);
    // The track's original values of the current mode, from its program.
    void SetOrgParameter(long track);

    // Clearing tracks of the current mode.
    virtual void ClearAll();
    virtual void PostClearAll();
    virtual void ClearPart(long track, bool notify);
    virtual void PostClearPart(long track);
    long IsClearable(long track);

    // Track reset and names.
    void SetTrackInitializeParameter(long track, long id, void* source);
    void SetTrackProgramName(long track, const char* text);
    void PostSetTrackProgramName(long track, char* text);
    void GetTrackProgramName(long track, char* text);
    void SetDrumKitName(long track, const char* text, long kit);
    void PostSetDrumKitName(long track, long kit, char* text);

    // Auditions: written into the sounding buffer only, restored from the
    // current mode's records.
    virtual void LoadPreviewCombination(long bank, long number);
    virtual void SetLoadPreviewCombiFromBrowser(long on);
    virtual void RestoreCombination();
    virtual void LoadPreviewProgram(long track, long bank, long number);
    virtual void SetPreviewSolo(bool solo, bool store);
    virtual void PostSetPreviewSolo(bool solo);
    virtual void RestoreProgram(long track);
    void ApplyControlledTrackParametersToTGBuffer();
    virtual void LoadPreviewDrumKitFromBrowser(long track, long bank, long number);
    virtual void LoadPreviewDrumKit(long timbre, long bank, long number);
    virtual void SetPreviewSoloDrumKit(bool solo);
    virtual void LoadPreviewMultiSound(long track, long bank, long number);
    virtual void SetPreviewSoloMultiSound(bool solo);
    virtual void LoadPreviewDrumSound(long track, long bank, long number);
    virtual void SetPreviewSoloDrumSound(bool solo);
    virtual void RestoreDrumKit(long track);
    virtual void RestoreMultiSound(long track);
    virtual void RestoreDrumSound(long track);

    // Browser panel shown and the saved state of each panel type.
    virtual void ShowBrowserLayer(long type, const tagN6BrowserStatus* status);
    virtual void HideBrowserLayer();
    virtual void ToggleBrowserLayer(long type, const tagN6BrowserStatus* status);
    virtual void RestoreParameters(long type);
    virtual void SaveBrowserStatus(long type, const tagN6BrowserStatus* status);
    virtual void PostSetBrowserLayerType(long track, long type);
    virtual void PostSetBrowserDataType(long track, long dataType);
    // Back to the state of a new model: no panel, the nine saved states.
    void ResetBrowserState();

    // --- Editing operations (model/edit/CN6HostModeCopy.cpp, CN6HostInitParts.cpp,
    // CN6HostTrackCopy.cpp, CN6HostParamReset.cpp, CN6HostControlMapLayer.cpp;
    // model/data/CN6HostUserBanks.cpp, CN6HostProgInit.cpp, CN6HostPowerOn.cpp,
    // CN6HostClipboard.cpp). Every rewrite of the records and the sounding
    // buffer runs under the model's lock; page message and refresh after it.

    // Copies between modes.
    virtual void CopyFromCombiToMulti();
    virtual void CopyFromMultiToCombi();
    virtual void CopyFromProg(long track);

    // Initialising tracks: default program with the first preset drum kit,
    // default timbre with the track's own channel and buses, switched on.
    virtual void InitializeAll();
    virtual void InitializePart(long track);

    // The track copy buffer (one track's program, part and original values).
    virtual long Copy(long track);
    virtual long Paste(long track);
    long GetClipBoardInfo() const { return m_iTrackCopyFlag; }
    // A bank select received on the channel waits for a program change.
    bool IsBankSelectPending(int channel) const { return channel >= 0 && channel < 16 && m_abMidiBankValid[channel]; }
    virtual void ApplyPerformanceToProgEdit(long track);

    // Writes into the user banks (combinations and programs: banks 22-25,
    // 50 each; drum kits 22-23, 20 each). False, and nothing changed, for a
    // slot outside them.
    virtual bool WriteCombination(long bank, long number);
    virtual bool WriteProgram(long track, long bank, long number);
    virtual bool WriteDrumKit(long track, long bank, long number);
    // Browser records: getters fill a whole record (presets expanded); the
    // stores write user entries only and say whether they did.
    virtual void GetCombiDataFromBrowser(COMBI* record, long bank, long number);
    virtual void GetProgDataFromBrowser(PROG* record, long bank, long number);
    virtual void GetDrumKitDataFromBrowser(DRUMKIT* record, long bank, long number);
    virtual bool SetCombiDataFromBrowser(const COMBI* record, long bank, long number);
    virtual bool SetProgDataFromBrowser(const PROG* record, long bank, long number);
    virtual bool SetDrumKitDataFromBrowser(const DRUMKIT* record, long bank, long number);
    // What the browser lists: counts and names of a bank's entries, and the
    // browser masks of drum kits, multisounds and drum sounds (bank -1 for a
    // drum kit: the kit inside the program of track `number`).
    static long GetNumCombisInBank(long bank) { return CN6BankCatalogue::GetNumCombisInBank(bank); }
    static long GetNumProgsInBank(long bank) { return CN6BankCatalogue::GetNumProgsInBank(bank); }
    static long GetNumDrumKitsInBank(long bank) { return CN6BankCatalogue::GetNumDrumKitsInBank(bank); }
    static long GetNumMultiSamplesInBank(long bank) { return CN6BankCatalogue::GetNumMultiSamplesInBank(bank); }
    static long GetNumDrumSamplesInBank(long bank) { return CN6BankCatalogue::GetNumDrumSamplesInBank(bank); }
    void GetDrumKitNameInBank(long bank, long number, char* text) const;
    static void GetMultiSampleNameInBank(long bank, long number, char* text);
    static void GetDrumSampleNameInBank(long bank, long number, char* text);
    uint16_t GetDrumKitInst(long bank, long number);
    static uint16_t GetMultiSoundInst(long bank, long number);
    static uint16_t GetDrumSoundInst(long bank, long number);
    // The write browser's categories: the user entry and the record it was
    // written from (the Combination-mode record; the current track's program
    // of the current mode). Nothing is written for a bank that is not a
    // user bank. Drum kits: the user entry only.
    void SetCombiInst(long bank, long number, uint16_t mask);
    void SetCombiCharacter(long bank, long number, uint16_t mask);
    void SetProgInst(long bank, long number, uint16_t mask);
    void SetProgCharacter(long bank, long number, uint16_t mask);
    void SetDrumKitInst(long bank, long number, uint16_t mask);

    // The default program into one track (ClearProg also switches it off).
    virtual void InitializeProg(long track);
    virtual void ClearProg(long track);

    // Back to the factory state ("Pre Load Data"). False when the settings
    // it saves as the default could not be written (the reset is made all
    // the same; the preferences file keeps what it held), *refusal and
    // *defaultKept as SaveDefaultSetting sets them.
    virtual bool SetPreLoadData(WynWriteRefusal* refusal = nullptr, bool* defaultKept = nullptr);

    // Reset to default and typed entry from the edit pages.
    void SetProgInitializeParameter(long track, long id, void* source);
    void SetMFxRoutingInitParameter(long id, long sub, void* source);
    void SetIFxRoutingInitParameter(long track, long id, long sub, void* source);
    void SetMFxInitParameter(long fx, long id, void* source);
    void SetIFxInitParameter(long track, long fx, long id, void* source);
    void SetMFxRoutingParameterString(long id, long sub, const char* text, void* source);
    void SetMFxParameterString(long fx, long id, long sub, const char* text, void* source);
    void SetIFxParameterString(long track, long fx, long id, long sub, const char* text, void* source);
    // The same for a program parameter with its sub-index.
    void SetProgramParameterString(long track, long id, long sub, const char* text, void* source);

    // Clipboard payloads: one raw record under a type of its own.
    enum ClipboardKind { kClipCombi = 0, kClipProg = 1, kClipDrumKit = 2 };
    void RegisterClipboardFormats();
    unsigned int GetClipboardType(int kind) const { return kind >= 0 && kind < 3 ? m_auClipboardType[kind] : 0; }
    bool CopyCombiToClipboard(long bank, long number);
    bool CopyProgToClipboard(long bank, long number);
    bool CopyDrumKitToClipboard(long bank, long number);
    bool PasteCombiFromClipboard(long bank, long number);
    bool PasteProgFromClipboard(long bank, long number);
    bool PasteDrumKitFromClipboard(long bank, long number);

    // Controller-map overlay (-1 none, 0 all assignments, 1 the parameter
    // being learned), name lighting and the editor's update hook.
    void ShowControlMapLayer(long type);
    void HideControlMapLayer();
    long GetControlMapLayerType() const { return m_iControlMapLayer; }
    void SetShowContainerLightingParamName(long index, long on);
    long UpdateGUI() override;

private:
    void InitializeTrack(int mode, long track, bool all);
    void SilenceTimbresForCopy(int first, int last);
    void CopyModeTracks(int from, int to);
    bool EditorWindowReady();
    bool PutRecordOnClipboard(int kind, const void* record, unsigned int size);
    bool ReadRecordFromClipboard(int kind, void* record, unsigned int size);
    void FinishEdit();
    void ResetUserBanks();

    int32_t m_iTrackCopyFlag = 0;
    PROG m_trackCopyProg = {};
    tagN6MainParam m_trackCopyPart = {};
    tagN6ProgOrgParam m_trackCopyOrg = {};
    unsigned int m_auClipboardType[3] = {};
    std::atomic<int32_t> m_iControlMapLayer{-1};

public:

private:
    bool m_bStarted = false;  // construction done: loads may call the owner
    TIMBRE* GetModeTimbre(long track);
    void BeginSoundLoad(int kind, long track);
    void ResetTrackSelections(int mode, long track, bool muteSolo);
    void UpdateTrackMgDurations(long timbre, bool fromSounding);
    void RefreshEditorAfterLoad();
    void PostNotesAndWheelsAtRest();
    void SetAllFadeOutLocked(bool on);
    void SetTimbreFadeOutLocked(int timbre, bool on);
    void ClearTrack(int mode, long track);
    void SendClearedRouting(long timbre);
    void ExpandPresetProgCore(PROG& prog, long bank, long number, bool resonanceBitOnly);
    void CopyCombiToSoundingUnconverted(const COMBI& c);
    void SetAuditionDefaultTimbre(long track);
    void SetSoloFormInsertFx(int routing);
    void SetOtherTracksOn(long track, bool includeTrack);
    void SetTracksOff();
    void EndSoundAudition(int kind);
    void RestoreSoundOfMode();

public:
    // --- end of loading and audition ---------------------------------------------

    // --- Saved state: images, chunks, bank and program files, controller
    // maps, own files and default files (model/data/CN6HostAllData.cpp,
    // CN6HostModeData.cpp, CN6HostChunk.cpp, CN6HostCCMap.cpp,
    // CN6HostOwnFiles.cpp). Every reader checks the whole block (exact size,
    // magic, size field, plug-in identifier) before it changes anything; a
    // refused block returns false and leaves the model as it was.
    enum N6FileKind { kFileAll, kFileCombi, kFileMulti, kFileProg };

    // Whole-state image (3,507,068 bytes) and program chunk image (34,106):
    // the getters fill a buffer of the model valid until their next call
    // and return its size (only the size with a null address).
    long GetAllData(void** image);
    // The whole-state image made into out (AllDataOfs::Size bytes), as
    // GetAllData makes it into the model's buffer; false for a null out.
    bool CopyAllData(void* out);
    bool SetAllData(const void* image, long size, bool loadGlobals, bool fromEditor);
    long GetFxpData(void** image);
    bool SetFxpData(const void* image, long size, bool fromEditor);
    // A digest of everything the two images carry: what WriteModeBlock
    // writes, the global record, the master volume, the modes, and the count
    // of writes into the user banks (which stand for their contents).
    uint64_t GetSavedStateDigest() override;
    // One-mode blocks of the own files.
    long GetN6CombiData(void** block);
    long GetN6MultiData(void** block);
    long GetN6ProgData(void** block);
    bool SetN6CombiData(const void* block, long size);
    bool SetN6MultiData(const void* block, long size);
    bool SetN6ProgData(const void* block, long size);

    // A bank chunk from a host or a bank file: compressed or plain image.
    bool SetBankChunk(const void* chunk, long size, bool loadGlobals, bool fromEditor, bool checkOnly);
    // The compressed bank chunk of the current state in the model's chunk
    // buffer (kept from the last time when the image is the same); false
    // when compression fails.
    bool CompressAllData(const void* image, long size);
    // The chunk buffer holds the compression of exactly this image.
    bool IsCompressedChunkOf(const void* image) const;
    const uint8_t* GetCompressedChunk(long* size) const;

    // VST bank (fxb) and program (fxp) files in their opaque-chunk forms.
    bool LoadChunk(const char* path, bool program);
    bool LoadChunk(CWynFile* file, bool program, bool checkOnly);
    bool LoadChunkForPresetBank(CWynFile* file, bool program, bool checkOnly);
    // The same for a whole file's bytes in memory.
    bool LoadChunkFromMemory(const void* bytes, long size, bool program, bool checkOnly, bool keepGlobals);
    bool SaveChunk(const char* path, bool program, bool setName);
    bool SaveChunk(CWynFile* file, bool program);
    // The bank file of a whole-state image made earlier (CopyAllData).
    bool SaveBankChunkOf(CWynFile* file, const void* image, long size);

    // Controller maps (".cmap", 288 bytes).
    bool LoadCCMapFromMemory(const void* image, bool checkOnly);
    // The same for a file's bytes in memory (a longer file: its first map).
    bool LoadCCMapFromMemory(const void* bytes, long size, bool checkOnly);
    bool LoadCCMap(CWynFile* file, bool checkOnly);
    bool LoadCCMap(const char* path, bool checkOnly);
    bool SaveCCMap(CWynFile* file);
    bool SaveCCMap(const char* path, bool setName);

    // Own files: kind 0 all data (kind 1 of LoadN6All/SaveN6All: a bank file).
    bool LoadN6All(const char* path, bool bankFile);
    bool LoadN6All(CWynFile* file, long kind, bool checkOnly);
    bool SaveN6All(const char* path);
    bool SaveN6All(CWynFile* file, long kind);
    bool LoadN6Combi(const char* path, bool checkOnly);
    bool LoadN6Combi(CWynFile* file, bool checkOnly);
    bool SaveN6Combi(const char* path);
    bool SaveN6Combi(CWynFile* file);
    bool LoadN6Multi(const char* path, bool checkOnly);
    bool LoadN6Multi(CWynFile* file, bool checkOnly);
    bool SaveN6Multi(const char* path);
    bool SaveN6Multi(CWynFile* file);
    bool LoadN6Prog(const char* path, bool checkOnly);
    bool LoadN6Prog(CWynFile* file, bool checkOnly);
    bool SaveN6Prog(const char* path);
    bool SaveN6Prog(CWynFile* file);
    // An own file's bytes in memory (its first block; more bytes may follow).
    bool LoadN6FromMemory(N6FileKind kind, const void* bytes, long size, bool checkOnly);
    // The most bytes of a file any of the loaders reads (a bank file's
    // header and its largest chunk): what lies beyond is never looked at, so
    // a file read into memory for the loaders above needs no more of it.
    static long GetMostFileBytesLoaded();

    // Remembered file names for the editor's dialogs.
    void SetFileName(const char* name, bool program);
    void SetCCMapFileName(const char* name);
    void SetN6AllFileName(const char* name);
    void SetN6CombiFileName(const char* name);
    void SetN6MultiFileName(const char* name);
    void SetN6ProgFileName(const char* name);
    void GetCCMapFileName(char* text, int size);
    void GetN6AllFileName(char* text, int size);
    void GetN6CombiFileName(char* text, int size);
    void GetN6MultiFileName(char* text, int size);
    void GetN6ProgFileName(char* text, int size);
    void GetBankFileName(char* text, int size);

    // System-exclusive dumps are recognised, never imported.
    bool ImportSyx(const char* path, long type);
    bool ImportSyx(CWynFile* file, long type, bool checkOnly);
    bool ImportSyx(const unsigned char* data, long size, long type);
    long GetN6SyxType(const unsigned char* data, long size);
    long CheckSyxSize(const unsigned char* data, long size);

    // Default files in the support folder.
    void GetPluginNameForAppDataDir(char* text, unsigned long size);
    void GetPluginSupportPath(char* path, unsigned long size, bool user);
    // False when the file could not be written; *refusal, when given, tells
    // whether the save was refused for another user's link (to the file or a
    // folder on its path) or file in a shared sticky folder, and *fileKept
    // whether a file is left where the save writes, reached as the save
    // reaches it (behind a link it refuses there is none).
    bool SaveUserPresetBank(WynWriteRefusal* refusal = nullptr, bool* fileKept = nullptr);
    bool SaveUserPresetCCMap(WynWriteRefusal* refusal = nullptr, bool* fileKept = nullptr);
    bool IsPresetBankLoaded() const { return m_bPresetBankLoaded != 0; }

private:
    uint32_t GetOwnerFxId();
    bool IsOwnFxId(uint32_t id);
    bool IsOwnBlock(const void* data, long size, uint32_t magic, long totalBytes);
    void WriteDataHeader(uint8_t* block, uint32_t magic, long totalBytes);
    void WriteModeBlock(uint8_t* block);
    void ReadModeBlock(const uint8_t* block, uint32_t version);
    static void NormaliseCombiRecord(COMBI& combi);
    static void NormaliseMultiRecord(MULTI& multi);
    static void NormalisePerformance(tagN6MainParam& part, tagN6ProgOrgParam& org);
    void RebuildSoundingFromRecords(bool reportProgram = true);
    void UpdateTrackTiming(int first, int count);
    void ResetMarginsAndPushEffects();
    void SilenceAllTimbres();
    // The user banks an all-data image brings, written into the given arrays.
    static void BuildUserBanks(const uint8_t* image, COMBI* combis, PROG* progs, DRUMKIT* drumKits);
    void CopyUserBanks(uint8_t* out, std::size_t from, std::size_t count) const;
    // The whole-state image into b (AllDataOfs::Size bytes).
    void MakeAllData(uint8_t* b);
    // A bank file's header and chunk of image, which the image lock keeps.
    bool WriteBankChunk(CWynFile* file, const void* image, long size);
    bool EnsureStagedUserBanks();
    bool LoadChunkFile(CWynFile* file, bool program, bool checkOnly, bool keepGlobals);
    bool LoadDefaultFile(bool bank);
    bool SaveDefaultFile(bool bank, WynWriteRefusal* refusal, bool* fileKept);
    char* FileNameBuffer(int index);

    std::unique_ptr<uint8_t[]> m_pAllDataImage;
    std::unique_ptr<uint8_t[]> m_pFxpImage;
    // The lock order, on every thread: a thread holding one of these takes
    // only those below it, never one above.
    //  1. The instance lifecycle lock (N6InstanceLifecycleLock): making and
    //     destroying an instance.
    //  2. The UI lock (CWynUiLock): the host's calls into the editor.
    //  3. The image lock (m_mImageLock): the host's chunk calls and the
    //     editor's saves; whoever takes it lets go of the model's lock first.
    //  4. The model's lock (m_mLock, the CWynGuard every model call takes, the
    //     editor's UiHold among them): the audio block, MIDI, every read and
    //     write of the model.
    //  5. Locks that take no other: the staging lock (only ever tried), the
    //     effect processors', the preferences store's, the compression
    //     buffer's, the listener list's, the process-wide counts and paths.
    // The host is never called holding 1, 2, 3 or 4: a host may hold its own
    // mutex around each block, or while it makes and closes instances on
    // another thread, and take it in its callbacks, and its threads wait for
    // each of these (the audio block for 4, making and closing an instance
    // for 1 and 2, the host's chunk calls for 3 and 4). So the host's product
    // is asked before 1 is taken, the tempo is read before the block takes
    // 4, a block's automation is sent after it lets go, and any other call
    // to the host waits until the calling thread has let go of every one of
    // them (CWynHostGate, which each of them tells when it is taken).
    // No loop waits for events holding any of them: a menu or a drag of the
    // editor lets go of 2 and 4 while it waits (CWynModalLoop), and a host
    // thread that closes the editor meanwhile ends the loop first.
    // Nothing is torn down while a call is inside it: effClose lets no new
    // call in, closes the editor (ending its loops, so that the idle call
    // running one returns), and then waits, lock-free and holding none of
    // 1-5, until the calls other threads are making into the instance (the
    // editor's idle, the audio block, the parameters) have returned; only
    // then do the editor, the model and the instance go (CWynCallGate, in
    // compat/vst/AudioEffect). The waiting thread holds nothing a returning
    // call needs, and a closing instance calls the host no more. The
    // toolkit's process-wide lists (windows, dialogs, alerts, loops) are
    // touched only under 2, teardown included: a host closes instances on
    // one thread while another instance's editor works on another.
    //
    // One made image in use at a time: the host's chunk calls and the
    // editor's saves each make one, then compress or write it unlocked.
    std::mutex m_mImageLock;
    // Where a bank apply builds the next user banks before they are swapped
    // in; the lock keeps two applies from building there at once.
    std::unique_ptr<COMBI[]> m_pStagedUserCombi;
    std::unique_ptr<PROG[]> m_pStagedUserProg;
    std::unique_ptr<DRUMKIT[]> m_pStagedUserDrumKit;
    std::mutex m_mStageLock;
    std::unique_ptr<uint8_t[]> m_pModeDataBlock[3];  // combination, multi, program blocks
    std::vector<uint8_t> m_compressedChunk;  // handed to the host until the next bank chunk
    std::unique_ptr<uint8_t[]> m_pChunkImage;  // the image m_compressedChunk was made from
    bool m_bChunkImageValid = false;
    char m_sBankFileName[kFileNameSize] = {};

public:
    // --- end of saved state -----------------------------------------------------

protected:
    // Engine seam: what the audio block and the life cycle ask of the tone
    // generator and the effect processors. The audio block makes one call
    // of each part a slice, and each answers what the block then asks of
    // that part: a virtual call the compiler cannot see through costs as
    // much as a small part's work, and a query per timbre and bus added up.
    // Renders n samples; answers the timbres that sound after them, bit
    // 2t for timbre t's pair A, bit 2t + 1 for its pair B.
    virtual uint32_t TgProcessReplacing(float** outputs, long n);
    virtual void TgResume();
    virtual void TgSuspend();
    virtual void TgTimbreSoundOff(int timbre);
    virtual void TgMidiEvent(uint8_t status, uint8_t data1, uint8_t data2, long delta);
    // One block of the insert processors of `count` timbres (timbres[k] from
    // in[k] into out[k], effects on when on[k]), run together; answers their
    // buses that carry sound after it, bit 2 * timbres[k] + bus.
    virtual uint32_t InsertFxProcessAll(const int* timbres, int count, float** const* in, float** const* out,
                                        long n, const int* on);
    // One master block; answers kMasterBusA and kMasterBusB for its buses
    // that carry sound after it, and kMasterQuiet when it left +0 in all
    // four of its outputs without running its routine.
    static constexpr uint32_t kMasterBusA = 1, kMasterBusB = 2, kMasterQuiet = 4;
    virtual uint32_t MasterFxProcess(float** in, float** out, long n, int on);

private:
    void Block(float** out, long n, bool replacing);
    void FreeMixBuffers();
    void FillDefaults();
    void SetFactoryTrackLayout();
    void CopyCombiToSounding();
    static long ClampPresetBank(long bank);

    CN6TG m_tg;
    CPaxHostOwner* m_pHostOwner;

    std::unique_ptr<tagN6GlobalParam> m_pGlobal;
    std::unique_ptr<tagN6ProgParam[]> m_pProgParam;  // three
    std::unique_ptr<CN6fx> m_pMasterFx;
    std::unique_ptr<CN6fx> m_apInsertFx[kTimbres];
    std::unique_ptr<COMBI> m_pCombi;
    std::unique_ptr<MULTI> m_pMulti;
    std::unique_ptr<PROG_MODE> m_pProgMode;
    COMBI_EX m_sounding;
    std::unique_ptr<COMBI[]> m_pUserCombi;   // 4 x 50
    std::unique_ptr<PROG[]> m_pUserProg;     // 4 x 50
    std::unique_ptr<DRUMKIT[]> m_pUserDrumKit;  // 2 x 20
    tagN6MainParam m_aPart[3][8];
    tagN6ProgOrgParam m_aOrg[3][8];
    tagN6CurCombiParam m_curCombi;
    tagN6CurMultiParam m_curMulti;
    tagN6CurProgModeParam m_curProgMode;
    int32_t m_aiSavedPage[3];
    CN6BankCatalogue m_catalogue;
    std::unique_ptr<CWynSeqPlayer> m_pPlayer;
    std::unique_ptr<char[]> m_pFileNames;  // five buffers of 1,024 bytes

    // Audio block state.
    float* m_apMix[kMixBuffers];
    float* m_pMixStore;
    long m_iMixFrames;
    float m_afTimbreFade[kTimbres];
    float m_fReturnFade;
    bool m_bOutputSounded = false;  // the last block left a sample that is not 0
    uint16_t m_iPlayMask;
    int32_t m_aiTimbreFadeOut[kTimbres];
    int32_t m_iAllFadeOut;
    float m_fOutputGain;
    float m_fLastMasterGain;
    uint8_t m_iMasterVolume;
    int32_t m_iMasterOutputNum;
    bool m_bOutputNumUnlocked;
    float m_fTempo;        // the tempo the MG durations were last computed for
    float m_fPhraseTempo;  // the tempo last given to the phrase player
    int32_t m_iPreviewPhrase;
    int32_t m_iPreviewOn;

    // Other run-time state.
    bool m_bReady;
    bool m_bResumed;
    // Set by the editor, taken by a load on the thread that runs it (MIDI or
    // host program changes too).
    std::atomic<bool> m_bRefresh;
    std::atomic<uint32_t> m_uHostReplacements{0};
    int m_iOldMode;
    long m_iProgram;
    int32_t m_aiMidiBank[16];
    uint8_t m_abMidiBankValid[16];
    uint8_t m_bPreviewSolo, m_bPreviewSoloDrumKit, m_bPreviewSoloMultiSound, m_bPreviewSoloDrumSound;
    uint8_t m_abPreview[5];
    // Written by the editor, read by the MIDI decoding on the audio thread.
    std::atomic<int32_t> m_iLearnState, m_iLearnTarget;
    uint8_t m_bPresetBankLoaded;
    int32_t m_iPresetLoads;
    int m_iShownBrowser;
    tagN6BrowserStatus m_aBrowserStatus[kBrowserStates];

    static std::atomic<int> sm_iModelCount;
};
