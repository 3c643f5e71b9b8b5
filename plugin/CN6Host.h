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

#include <cstdint>
#include <memory>

#include "engine/tg/CN6TG.h"
#include "model/data/CN6BankCatalogue.h"
#include "model/data/CN6HostInitialize.h"
#include "model/params/tagN6ParamDesc.h"
#include "platform/CWynSeqPlayerListener.h"
#include "plugin/CN6HostNotifier.h"

class CN6fx;
class CWynSeqPlayer;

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

    static constexpr float kEngineRate = 31250.0f;
    static constexpr int kModeCombi = 0, kModeMulti = 1, kModeProg = 2, kModeGlobal = 3;
    static constexpr int kFileNameBuffers = 5;
    static constexpr int kFileNameSize = 1024;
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

    // Host parameters and programs.
    void SetParameter(long index, float value, long source) override;
    float GetParameter(long index) override;
    void GetParameterName(long index, char* text, long size) override;
    void GetParameterDisplay(long index, char* text, long size) override;
    void GetParameterLabel(long index, char* text, long size) override;
    void ConvertParamValueToString(long index, float value, char* text, long size) override;
    void SetProgram(long program, long source) override;
    long GetProgram() override;
    void GetProgramName(char* text, long size) override;
    // Name of program `index` of the host's program list (the first preset
    // bank's combinations), at most size - 1 characters; false outside it.
    bool GetProgramNameIndexed(long category, long index, char* text, long size);
    long GetChunk(void** data, bool isPreset) override;
    long SetChunk(void* data, long size, bool isPreset) override;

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
    void SetRefreshFlag(bool on) { m_bRefresh = on; }
    bool GetRefreshFlag() const { return m_bRefresh; }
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
    void LoadCombination(long bank, long number);
    void GetCombiNameInBank(long bank, long number, char* text) const;
    void GetProgNameInBank(long bank, long number, char* text) const;
    void GetFxbPath(char* path, unsigned long size, bool user);
    void GetCCMapPath(char* path, unsigned long size, bool user);

    // Global settings the model itself applies (voice channel, output gain,
    // output pairs); other ids do nothing here.
    void SetGlobalParameter(long id, long sub, long value, void* source);

    // State.
    bool IsResumed() const { return m_bResumed; }
    uint8_t GetMasterVolume() const { return m_iMasterVolume; }
    void SetMasterVolume(long volume);
    float GetTempo() const { return m_fTempo; }
    int GetShownBrowserType() const { return m_iShownBrowser; }
    const uint8_t* GetBrowserStatus(int index) const;
    uint16_t GetTimbrePlayMask() const { return m_iPlayMask; }
    void SetTimbrePlayMask(uint16_t mask) { m_iPlayMask = mask; }
    void SetTimbreFadeOut(int timbre, bool on);
    void SetAllFadeOut(bool on) { m_iAllFadeOut = on ? 1 : 0; }
    float GetTimbreFadeGain(int timbre) const;
    float GetReturnFadeGain() const { return m_fReturnFade; }
    float GetLastMasterGain() const { return m_fLastMasterGain; }
    float GetOutputGainFactor() const { return m_fOutputGain; }
    bool IsOutputNumChangeable() const { return m_bOutputNumUnlocked; }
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

    static int GetModelCount() { return sm_iModelCount; }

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
    // --- end of params ---------------------------------------------------------------------

protected:
    // Engine seam: what the audio block and the life cycle ask of the tone
    // generator and the effect processors.
    virtual void TgProcessReplacing(float** outputs, long n);
    virtual uint32_t TgTimbreStatus();
    virtual void TgResume();
    virtual void TgSuspend();
    virtual void TgTimbreSoundOff(int timbre);
    virtual void TgMidiEvent(uint8_t status, uint8_t data1, uint8_t data2, long delta);
    virtual void InsertFxProcess(int timbre, float** in, float** out, long n, int on);
    virtual bool InsertFxBusActive(int timbre, int bus);
    virtual void MasterFxProcess(float** in, float** out, long n, int on);
    virtual bool MasterFxBusActive(int bus);

private:
    void Block(float** out, long n, bool replacing);
    void FreeMixBuffers();
    void FillDefaults();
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
    uint16_t m_iPlayMask;
    int32_t m_aiTimbreFadeOut[kTimbres];
    int32_t m_iAllFadeOut;
    float m_fOutputGain;
    float m_fLastMasterGain;
    uint8_t m_iMasterVolume;
    int32_t m_iMasterOutputNum;
    bool m_bOutputNumUnlocked;
    float m_fTempo;

    // Other run-time state.
    bool m_bReady;
    bool m_bResumed;
    bool m_bRefresh;
    int m_iOldMode;
    long m_iProgram;
    int32_t m_aiMidiBank[16];
    uint8_t m_abMidiBankValid[16];
    uint8_t m_bPreviewSolo, m_bPreviewSoloDrumKit, m_bPreviewSoloMultiSound, m_bPreviewSoloDrumSound;
    uint8_t m_abPreview[5];
    int32_t m_iLearnState, m_iLearnTarget;
    uint8_t m_bPresetBankLoaded;
    int32_t m_iPresetLoads;
    int m_iShownBrowser;
    uint8_t m_aBrowserStatus[kBrowserStates][kBrowserStatusSize];
    float m_afParam[kNumParams];

    static int sm_iModelCount;
};
