// The extended plug-in object of VST 2: events, pins, names, capabilities,
// vendor calls and the host queries that came with them.
#pragma once

#include "compat/vst/AudioEffect.h"

class AudioEffectX : public AudioEffect {
public:
    AudioEffectX(vst::HostCallback audioMaster, int32_t numPrograms, int32_t numParams);
    ~AudioEffectX() override;

    intptr_t dispatcher(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt) override;

    virtual int32_t processEvents(vst::VstEvents* events) { (void)events; return 0; }
    virtual bool canParameterBeAutomated(int32_t index) { (void)index; return true; }
    virtual bool string2parameter(int32_t index, char* text) { (void)index; (void)text; return false; }
    virtual bool getProgramNameIndexed(int32_t category, int32_t index, char* text);
    // The record is the host's and zeroed before the call; false: no answer.
    virtual bool getParameterProperties(int32_t index, vst::VstParameterProperties* properties) {
        (void)index;
        (void)properties;
        return false;
    }
    virtual bool getInputProperties(int32_t index, vst::VstPinProperties* properties);
    virtual bool getOutputProperties(int32_t index, vst::VstPinProperties* properties);
    virtual int32_t getPlugCategory();
    virtual bool setBypass(bool onOff) { (void)onOff; return false; }
    virtual bool getEffectName(char* name) { (void)name; return false; }
    virtual bool getVendorString(char* text) { (void)text; return false; }
    virtual bool getProductString(char* text) { (void)text; return false; }
    virtual int32_t getVendorVersion() { return 0; }
    virtual intptr_t vendorSpecific(int32_t lArg, intptr_t lArg2, void* ptr, float opt);
    // 1 yes, -1 no, 0 don't know.
    virtual int32_t canDo(char* text) { (void)text; return 0; }
    virtual int32_t getGetTailSize() { return 0; }
    virtual int32_t getVstVersion() { return vst::kVstVersion; }
    virtual int32_t startProcess() { return 0; }
    virtual int32_t stopProcess() { return 0; }
    virtual bool beginSetProgram() { return false; }
    virtual bool endSetProgram() { return false; }
    virtual int32_t getNumMidiInputChannels() { return 0; }
    virtual int32_t getNumMidiOutputChannels() { return 0; }

    void isSynth(bool state = true);
    void noTail(bool state = true) { SetFlag(vst::kFlagNoSoundInStop, state); }

    // Host queries.
    // Asks the host to send events (the older "want MIDI" request).
    void wantEvents(int32_t filter = 1);
    // The host's time information for the fields in `filter`; none when the
    // host has none.
    vst::VstTimeInfo* getTimeInfo(int32_t filter);
    // Copies the host's product name into text (a buffer of at least 64
    // bytes), terminated; false when the host gives none.
    bool getHostProductString(char* text);
    bool getHostVendorString(char* text);
    int32_t getHostVendorVersion();
    bool beginEdit(int32_t index);
    bool endEdit(int32_t index);
    bool updateDisplay();
    bool ioChanged();
    bool sizeWindow(int32_t width, int32_t height);
};
