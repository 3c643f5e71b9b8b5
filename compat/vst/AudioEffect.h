// The plug-in object as the VST 2 host sees it: owns the AEffect record the
// host holds, turns the host's dispatcher calls into virtual calls, and
// wraps the host callback. Strings go to the host through bounded copies:
// whatever a virtual writes into its scratch buffer, the host buffer receives
// at most the interface's classic size.
//
// Every call the host makes through the record (the dispatcher, the
// parameters, the audio) goes through the object's call gate, and effClose
// closes the editor first (a menu or a drag of it running inside another
// thread's call ends, and that call returns), then waits for the calls in
// progress on other threads before the object goes (CWynCallGate). A call
// that comes while the object closes answers 0 and touches nothing.
#pragma once

#include <cstdint>

#include "compat/vst/VstAbi.h"
#include "platform/CWynCallGate.h"

class AEffEditor;

class AudioEffect {
public:
    AudioEffect(vst::HostCallback audioMaster, int32_t numPrograms, int32_t numParams);
    virtual ~AudioEffect();

    AudioEffect(const AudioEffect&) = delete;
    AudioEffect& operator=(const AudioEffect&) = delete;

    // Size of the scratch buffer the dispatcher hands to the string getters;
    // overriders may write up to this many bytes (terminator included).
    static constexpr int kScratchSize = 256;

    // The host's dispatcher call, opcode by opcode. Opcodes nobody handles
    // answer 0.
    virtual intptr_t dispatcher(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt);

    virtual void open() {}
    virtual void close() {}
    virtual void setProgram(int32_t program) { curProgram = program; }
    virtual void setProgramName(char* name) { (void)name; }
    virtual void getProgramName(char* name) { name[0] = 0; }
    virtual int32_t getProgram() { return curProgram; }
    virtual void getParameterLabel(int32_t index, char* label) { (void)index; label[0] = 0; }
    virtual void getParameterDisplay(int32_t index, char* text) { (void)index; text[0] = 0; }
    virtual void getParameterName(int32_t index, char* text) { (void)index; text[0] = 0; }
    virtual void setSampleRate(float rate) { sampleRate = rate; }
    virtual void setBlockSize(int32_t size) { blockSize = size; }
    virtual float getSampleRate() { return sampleRate; }
    virtual int32_t getBlockSize() { return blockSize; }
    virtual void suspend() {}
    virtual void resume() {}
    virtual int32_t getChunk(void** data, bool isPreset = false);
    virtual int32_t setChunk(void* data, int32_t byteSize, bool isPreset = false);
    virtual void setParameter(int32_t index, float value) { (void)index; (void)value; }
    virtual float getParameter(int32_t index) { (void)index; return 0.0f; }
    // Sets the value, then tells the host (automation).
    virtual void setParameterAutomated(int32_t index, float value);
    virtual void process(float** inputs, float** outputs, int32_t frames);
    virtual void processReplacing(float** inputs, float** outputs, int32_t frames);

    vst::AEffect* getAeffect() { return &cEffect; }
    AEffEditor* getEditor() { return editor; }
    void setEditor(AEffEditor* e);
    void setUniqueID(int32_t id) { cEffect.uniqueID = id; }
    void setNumInputs(int32_t n) { cEffect.numInputs = n; }
    void setNumOutputs(int32_t n) { cEffect.numOutputs = n; }
    void setInitialDelay(int32_t delay) { cEffect.initialDelay = delay; }
    void canProcessReplacing(bool state = true) { SetFlag(vst::kFlagCanReplacing, state); }
    void programsAreChunks(bool state = true) { SetFlag(vst::kFlagProgramChunks, state); }
    int32_t getNumPrograms() const { return numPrograms; }
    int32_t getNumParams() const { return numParams; }

    // Host callbacks; each answers 0 without a host, or once the host is
    // closing the object.
    virtual int32_t getMasterVersion();
    virtual void masterIdle();
    intptr_t CallHost(int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr,
                      float opt = 0.0f);

    // The C entry points stored in the AEffect record.
    static intptr_t DispatchEffectClass(vst::AEffect* e, int32_t opcode, int32_t index,
                                        intptr_t value, void* ptr, float opt);
    static void ProcessClass(vst::AEffect* e, float** inputs, float** outputs, int32_t frames);
    static void ProcessReplacingClass(vst::AEffect* e, float** inputs, float** outputs,
                                      int32_t frames);
    static void SetParameterClass(vst::AEffect* e, int32_t index, float value);
    static float GetParameterClass(vst::AEffect* e, int32_t index);

    // Copies text into a host buffer of `size` bytes: at most size - 1
    // characters and a terminating zero.
    static void CopyToHost(char* dst, const char* src, int size);

protected:
    void SetFlag(int32_t flag, bool state);
    bool IsParamIndex(int32_t index) const { return index >= 0 && index < numParams; }

    vst::HostCallback audioMaster;
    AEffEditor* editor;
    float sampleRate;
    int32_t blockSize;
    int32_t numPrograms;
    int32_t numParams;
    int32_t curProgram;
    vst::AEffect cEffect;

private:
    // One of the host's calls through the record, in the gate for its scope.
    class HostCall;
    // effClose, inside its own call: true when the object is to go now.
    bool CloseForHost(CWynCallGate::Frame& frame);

    CWynCallGate m_mHostCalls;
};
