// The framework's VST plug-in object over a model TModel: forwards the
// host's calls to the model and answers the model's requests as its owner.
// The audio calls here go straight to the model; a plug-in that puts a
// sample-rate converter in between replaces them.
#pragma once

#include <cstdint>
#include <cstring>
#include <utility>

#include "compat/vst/AudioEffectX.h"
#include "platform/CWynGuard.h"
#include "platform/CWynHostGate.h"
#include "plugin/CPaxHostOwner.h"
#include "plugin/CPaxPendingAutomation.h"

template <class TModel>
class CPaxVst : public AudioEffectX, public CPaxHostOwner {
public:
    // The model's text getters get this much room; the dispatcher hands the
    // host no more than the interface's classic size.
    static constexpr long kModelTextSize = 24;

    CPaxVst(vst::HostCallback audioMaster, int32_t programs, int32_t params)
        : AudioEffectX(audioMaster, programs, params), m_pModel(nullptr), m_mBlockAutomation(params) {}
    // Host calls this thread left waiting for its locks go with the object.
    ~CPaxVst() override { CWynHostGate::Forget(this); }

    virtual bool Initialize() { return true; }
    virtual void Uninitialize() {}

    TModel* GetModel() const { return m_pModel; }

    // Host calls.
    void suspend() override {
        if (m_pModel) m_pModel->Suspend();
    }
    void resume() override {
        if (m_pModel) m_pModel->Resume();
        wantEvents(1);
    }
    void setSampleRate(float rate) override {
        AudioEffectX::setSampleRate(rate);
        if (m_pModel) m_pModel->SetSampleRate(rate);
    }
    void setBlockSize(int32_t size) override {
        AudioEffectX::setBlockSize(size);
        if (m_pModel) m_pModel->SetBlockSize(size);
    }
    void process(float** inputs, float** outputs, int32_t frames) override {
        if (m_pModel) RunBlock([&] { m_pModel->VstProcess(inputs, outputs, frames); });
    }
    void processReplacing(float** inputs, float** outputs, int32_t frames) override {
        if (m_pModel) RunBlock([&] { m_pModel->VstProcessReplacing(inputs, outputs, frames); });
    }
    int32_t processEvents(vst::VstEvents* events) override {
        if (!m_pModel || !events) return 1;
        for (int32_t i = 0; i < events->numEvents; ++i) {
            const vst::VstEvent* e = vst::EventSlots(events)[i];
            if (!e || e->type != vst::kVstMidiType) continue;
            const auto* midi = reinterpret_cast<const vst::VstMidiEvent*>(e);
            m_pModel->MidiInFromOwner(static_cast<uint8_t>(midi->midiData[0]),
                                      static_cast<uint8_t>(midi->midiData[1]),
                                      static_cast<uint8_t>(midi->midiData[2]), midi->deltaFrames);
        }
        return 1;
    }
    void setParameter(int32_t index, float value) override {
        if (!m_pModel) return;
        m_pModel->GetEditReport().NoteOutsideChange();
        m_pModel->SetParameter(index, value, 0);
    }
    float getParameter(int32_t index) override {
        return m_pModel ? m_pModel->GetParameter(index) : 0.0f;
    }
    void getParameterLabel(int32_t index, char* text) override {
        text[0] = 0;
        if (m_pModel) m_pModel->GetParameterLabel(index, text, kModelTextSize);
    }
    void getParameterDisplay(int32_t index, char* text) override {
        text[0] = 0;
        if (m_pModel) m_pModel->GetParameterDisplay(index, text, kModelTextSize);
    }
    // The classic name field holds 8 bytes, so hosts get the model's short
    // name there and the full one through the parameter properties.
    void getParameterName(int32_t index, char* text) override {
        text[0] = 0;
        if (m_pModel) m_pModel->GetParameterShortName(index, text, vst::kMaxParamStrLen);
    }
    bool getParameterProperties(int32_t index, vst::VstParameterProperties* properties) override {
        if (!m_pModel) return false;
        m_pModel->GetParameterName(index, properties->label, sizeof properties->label);
        m_pModel->GetParameterShortName(index, properties->shortLabel, sizeof properties->shortLabel);
        return properties->label[0] != 0;
    }
    void setProgram(int32_t program) override {
        if (!m_pModel) return;
        m_pModel->GetEditReport().NoteOutsideChange();
        m_pModel->SetProgram(program, 0);
    }
    int32_t getProgram() override {
        return m_pModel ? static_cast<int32_t>(m_pModel->GetProgram()) : 0;
    }
    void setProgramName(char* name) override {
        if (!m_pModel) return;
        m_pModel->GetEditReport().NoteOutsideChange();
        m_pModel->SetProgramName(name);
    }
    void getProgramName(char* text) override {
        text[0] = 0;
        if (m_pModel) m_pModel->GetProgramName(text, vst::kMaxProgNameLen);
    }
    bool getProgramNameIndexed(int32_t category, int32_t index, char* text) override {
        text[0] = 0;
        return m_pModel &&
               m_pModel->GetProgramNameIndexed(category, index, text, vst::kMaxProgNameLen);
    }
    int32_t getChunk(void** data, bool isPreset) override {
        if (data) *data = nullptr;
        if (!m_pModel || !data) return 0;
        return static_cast<int32_t>(m_pModel->GetChunk(data, isPreset));
    }
    int32_t setChunk(void* data, int32_t size, bool isPreset) override {
        if (!m_pModel) return 0;
        m_pModel->GetEditReport().NoteOutsideChange();
        const int32_t taken = data && size > 0 ? static_cast<int32_t>(m_pModel->SetChunk(data, size, isPreset)) : 0;
        // A session that does not restore must not pass unnoticed.
        if (!taken) m_pModel->ReportRefusedChunk(data, size, isPreset);
        return taken;
    }
    bool getEffectName(char* text) override {
        text[0] = 0;
        if (!m_pModel) return false;
        m_pModel->GetPluginName(text, vst::kMaxEffectNameLen - 1);
        text[vst::kMaxEffectNameLen - 1] = 0;
        return true;
    }
    bool getVendorString(char* text) override {
        text[0] = 0;
        if (!m_pModel) return false;
        m_pModel->GetVendorName(text, vst::kMaxVendorStrLen - 1);
        text[vst::kMaxVendorStrLen - 1] = 0;
        return true;
    }
    bool getProductString(char* text) override {
        text[0] = 0;
        if (!m_pModel) return false;
        m_pModel->GetPluginName(text, vst::kMaxProductStrLen - 1);
        text[vst::kMaxProductStrLen - 1] = 0;
        return true;
    }
    int32_t getVendorVersion() override {
        return m_pModel ? static_cast<int32_t>(m_pModel->GetVersion()) : 0;
    }

    // Owner answers.
    void PaxHostOwnerSetParameterAutomated(long index, float value, long source) override {
        (void)source;
        if (sm_bInBlock) {
            // A mapped controller in the audio block: the value is set now,
            // the host hears of it once the block has let go of the lock.
            setParameter(static_cast<int32_t>(index), value);
            m_mBlockAutomation.Note(static_cast<int32_t>(index), value);
            return;
        }
        OutsideOurLocks([this, index, value] { setParameterAutomated(static_cast<int32_t>(index), value); });
    }
    void PaxHostOwnerBeginEdit(long index) override {
        OutsideOurLocks([this, index] { beginEdit(static_cast<int32_t>(index)); });
    }
    void PaxHostOwnerEndEdit(long index) override {
        OutsideOurLocks([this, index] { endEdit(static_cast<int32_t>(index)); });
    }
    // Any thread, the audio thread too: the host is told only by the
    // editor's turns (CPaxEditReport), never from here.
    void PostSetProgramIndex(long index) override { curProgram = static_cast<int32_t>(index); }
    void PaxHostOwnerAutomate(long index, float value) override {
        OutsideOurLocks([this, index, value] {
            CallHost(vst::audioMasterAutomate, static_cast<int32_t>(index), 0, nullptr, value);
        });
    }
    void PaxHostOwnerUpdateDisplay() override {
        OutsideOurLocks([this] { updateDisplay(); });
    }

protected:
    // One audio block: fn runs holding the model's lock, and the host is told
    // of the block's automation once the lock is let go.
    template <class Fn>
    void RunBlock(Fn&& fn) {
        {
            CWynGuard::Locker lock(m_pModel ? m_pModel->GetGuard() : nullptr);
            sm_bInBlock = true;
            fn();
            sm_bInBlock = false;
            m_mBlockAutomation.Collect();
        }
        m_mBlockAutomation.Send([this](int32_t index, float value) {
            CallHost(vst::audioMasterAutomate, index, 0, nullptr, value);
        });
    }
    // A call to the host made while the calling thread holds a lock of ours
    // that a host's thread may wait for goes once the thread lets go of it
    // (CWynHostGate).
    template <class Fn>
    void OutsideOurLocks(Fn fn) {
        CWynHostGate::Defer(this, std::move(fn));
    }

    TModel* m_pModel;

private:
    CPaxPendingAutomation m_mBlockAutomation;
    // The calling thread is inside RunBlock.
    static inline thread_local bool sm_bInBlock = false;
};
