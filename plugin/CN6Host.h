// STAND-IN for the instrument model. It is the smallest model the plug-in
// object can own while the real one (records, tone generator, effects,
// parameters, modes) is built: it answers every call the plug-in object
// makes with neutral values and renders silence. The real model replaces
// this class under the same name and keeps its interface.
#pragma once

#include <cstdint>

#include "plugin/CN6HostNotifier.h"

class CN6Host : public CN6HostNotifier {
public:
    static constexpr int kNumParams = 121;
    static constexpr int kNumPrograms = 100;
    static constexpr long kVersion = 0x01000400;

    explicit CN6Host(CPaxHostOwner* owner);
    ~CN6Host() override;

    void VstProcess(float** in, float** out, long n) override;
    void VstProcessReplacing(float** in, float** out, long n) override;
    void MidiInFromOwner(uint8_t status, uint8_t data1, uint8_t data2, long delta) override;
    void MidiInFromGUI(uint8_t status, uint8_t data1, uint8_t data2, long delta) override;
    void MidiInProc(uint8_t status, uint8_t data1, uint8_t data2, long delta) override;
    void SetParameter(long index, float value, long source) override;
    float GetParameter(long index) override;
    void GetParameterName(long index, char* text, long size) override;
    void GetParameterDisplay(long index, char* text, long size) override;
    void GetParameterLabel(long index, char* text, long size) override;
    void ConvertParamValueToString(long index, float value, char* text, long size) override;
    void SetProgram(long program, long source) override;
    long GetProgram() override;
    void GetProgramName(char* text, long size) override;
    long GetChunk(void** data, bool isPreset) override;
    long SetChunk(void* data, long size, bool isPreset) override;
    void Resume() override;
    void Suspend() override;
    void GetVendorName(char* text, long size) override;
    void GetPluginName(char* text, long size) override;
    long GetVersion() override;

    // Name of program `index` of the host's program list, at most size - 1
    // characters; false outside the list.
    bool GetProgramNameIndexed(long category, long index, char* text, long size);
    // Extra output pairs: 0 in the standalone host, 1 in the Audio Unit and
    // RTAS wrappers, else the OutputNum preference (default 1) limited to 0..1.
    long GetMasterOutputNum();
    void BeginProcess() {}

    bool IsResumed() const { return m_bResumed; }

private:
    float m_afParam[kNumParams];
    long m_iProgram;
    long m_iOutputNum;
    bool m_bResumed;
};
