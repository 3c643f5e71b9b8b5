// The plug-in object: the host's face of the instrument. It owns the model,
// the sample-rate converter and the editor object, forwards the host's calls
// (audio through the converter), answers the model as its owner and receives
// the converter's callbacks. It also tells which kind of host it runs in.
#pragma once

#include <atomic>
#include <cstdint>

#include "plugin/CFsConvListener.h"
#include "plugin/CN6Host.h"
#include "plugin/CN6HostOwner.h"
#include "plugin/CPaxVst.h"

class CFsConverter;

class CN6Vst : public CPaxVst<CN6Host>, public CFsConvListener, public CN6HostOwner {
public:
    static constexpr int32_t kNumPrograms = 100;
    static constexpr int32_t kNumParams = 121;
    static constexpr int32_t kFxId = vst::fourCC('Q', 'V', 'R', 'T');
    // Host kinds as the installer information takes them.
    enum { kHostKindVst = 0, kHostKindStandalone = 1, kHostKindRtas = 2, kHostKindAu = 3 };
    // The block handed to the RTAS wrapper in place of the effect pointer.
    static constexpr uint32_t kHandOverSignature1 = 0x4E365658;  // "N6VX"
    static constexpr uint32_t kHandOverSignature2 = 0x52544153;  // "RTAS"
    static constexpr size_t kHandOverSize = 32;

    explicit CN6Vst(vst::HostCallback audioMaster);
    ~CN6Vst() override;

    bool Initialize() override;
    void Uninitialize() override;
    // Reads the host's product name and sets the host-kind flags.
    void CheckHost();
    void* GetHandOverBlock() const { return m_pHandOver; }
    // The effect record a hand-over block stands for; none for a block that
    // is not one.
    static vst::AEffect* EffectFromHandOverBlock(const void* block);

    // Host calls that go through the converter.
    void suspend() override;
    void resume() override;
    void setSampleRate(float rate) override;
    void setBlockSize(int32_t size) override;
    float getSampleRate() override;
    int32_t getBlockSize() override;
    void process(float** inputs, float** outputs, int32_t frames) override;
    void processReplacing(float** inputs, float** outputs, int32_t frames) override;
    int32_t processEvents(vst::VstEvents* events) override;

    bool getOutputProperties(int32_t index, vst::VstPinProperties* properties) override;
    int32_t canDo(char* text) override;
    intptr_t vendorSpecific(int32_t lArg, intptr_t lArg2, void* ptr, float opt) override;

    // Owner answers.
    long GetFxId() override;
    long GetVersion() override;
    bool IsFxIdValid(long id) override;
    float GetTempo() override;
    CWynWindow* GetEditorWindow() override;
    void EnableOutputChannel(long channel, bool on) override;
    bool IsChannelEnabled(long channel) override;
    void SetNumProcessedChannels(long n) override;
    bool IsHostStandalone() override { return m_bStandalone; }
    bool IsHostAUWrapper() override { return m_bAUWrapper; }
    bool IsHostRTASWrapper() override { return m_bRTASWrapper; }

    // Converter callbacks.
    void OnFsConvProcess(float** inputs, float** outputs, long frames) override;
    void OnFsConvProcessReplacing(float** inputs, float** outputs, long frames) override;
    bool OnFsConvProcessEvents(vst::VstEvents* events) override;
    void OnFsConvSetSampleRate(float rate) override;
    void OnFsConvSetBlockSize(long frames) override;
    void OnFsConvMidiEvent(unsigned long message, long time) override;
    void OnFsConvBeginProcess() override;
    void OnFsConvInitialDelayChanged(long frames) override;

    CFsConverter* GetConverter() const { return m_pConverter; }
    int32_t GetStoredInitialDelay() const { return m_iInitialDelay; }

private:
    CFsConverter* m_pConverter;
    int32_t m_iInitialDelay;
    bool m_bStandalone;
    bool m_bAUWrapper;
    bool m_bRTASWrapper;
    void* m_pHandOver;
    // What Initialize acquired, so that Uninitialize releases only that.
    bool m_bHoldsPreferences;
    bool m_bHoldsResources;
    bool m_bHoldsInstallerInfo;
    // Reads the host's tempo into m_fLastTempo; on the audio thread, before
    // it takes the model's lock.
    void ReadHostTempo();
    std::atomic<float> m_fLastTempo{120.0f};  // what the host last told
};
