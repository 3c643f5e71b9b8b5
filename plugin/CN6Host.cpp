// STAND-IN model: see CN6Host.h.
#include "plugin/CN6Host.h"

#include <cstdio>
#include <cstring>

#include "platform/CN6Preferences.h"
#include "plugin/CN6Dsp.h"
#include "plugin/CPaxHostOwner.h"

namespace {

void CopyText(char* text, long size, const char* src) {
    if (!text || size <= 0) return;
    long n = 0;
    while (n < size - 1 && src[n]) {
        text[n] = src[n];
        ++n;
    }
    text[n] = 0;
}

void FormatText(char* text, long size, const char* format, long value) {
    char buf[64];
    std::snprintf(buf, sizeof(buf), format, value);
    CopyText(text, size, buf);
}

bool IsParam(long index) { return index >= 0 && index < CN6Host::kNumParams; }

// The engine outputs two stereo pairs.
constexpr int kEngineChannels = 4;

}  // namespace

CN6Host::CN6Host(CPaxHostOwner* owner) : CN6HostNotifier(owner), m_iProgram(0), m_bResumed(false) {
    for (float& v : m_afParam) v = 0.0f;
    m_pDsp = new CN6Dsp();
    m_iOutputNum = 1;
    if (owner && owner->IsHostStandalone()) {
        m_iOutputNum = 0;
    } else if (owner && (owner->IsHostAUWrapper() || owner->IsHostRTASWrapper())) {
        m_iOutputNum = 1;
    } else if (CN6Preferences* prefs = CN6Preferences::sm_pInstance) {
        m_iOutputNum = prefs->ReadInteger("OutputNum", 1) <= 0 ? 0 : 1;
    }
}

CN6Host::~CN6Host() {
    delete m_pDsp;
    m_pDsp = nullptr;
}

void CN6Host::VstProcess(float**, float**, long) {}

void CN6Host::VstProcessReplacing(float**, float** out, long n) {
    if (!out || n <= 0) return;
    CWynGuard::Locker lock(m_mLock);
    for (int c = 0; c < kEngineChannels; ++c) {
        if (!out[c]) continue;
        std::memset(out[c], 0, sizeof(float) * static_cast<size_t>(n));
    }
}

void CN6Host::MidiInFromOwner(uint8_t, uint8_t, uint8_t, long) {}
void CN6Host::MidiInFromGUI(uint8_t, uint8_t, uint8_t, long) {}
void CN6Host::MidiInProc(uint8_t, uint8_t, uint8_t, long) {}

void CN6Host::SetParameter(long index, float value, long) {
    if (!IsParam(index)) return;
    if (!(value >= 0.0f)) value = 0.0f;
    if (value > 1.0f) value = 1.0f;
    m_afParam[index] = value;
}

float CN6Host::GetParameter(long index) {
    return IsParam(index) ? m_afParam[index] : 0.0f;
}

void CN6Host::GetParameterName(long index, char* text, long size) {
    if (IsParam(index))
        FormatText(text, size, "Prm %ld", index + 1);
    else
        CopyText(text, size, "");
}

void CN6Host::GetParameterDisplay(long index, char* text, long size) {
    ConvertParamValueToString(index, GetParameter(index), text, size);
}

void CN6Host::GetParameterLabel(long, char* text, long size) { CopyText(text, size, ""); }

void CN6Host::ConvertParamValueToString(long index, float value, char* text, long size) {
    if (!IsParam(index)) {
        CopyText(text, size, "");
        return;
    }
    if (!(value >= 0.0f)) value = 0.0f;
    if (value > 1.0f) value = 1.0f;
    FormatText(text, size, "%ld", static_cast<long>(value * 100.0f + 0.5f));
}

void CN6Host::SetProgram(long program, long) {
    if (program >= 0 && program < kNumPrograms) m_iProgram = program;
}

long CN6Host::GetProgram() { return m_iProgram; }

void CN6Host::GetProgramName(char* text, long size) {
    GetProgramNameIndexed(0, m_iProgram, text, size);
}

bool CN6Host::GetProgramNameIndexed(long, long index, char* text, long size) {
    if (index < 0 || index >= kNumPrograms) {
        CopyText(text, size, "");
        return false;
    }
    FormatText(text, size, "Combi %03ld", index);
    return true;
}

long CN6Host::GetChunk(void** data, bool) {
    if (data) *data = nullptr;
    return 0;
}

long CN6Host::SetChunk(void*, long, bool) { return 0; }

void CN6Host::Resume() {
    CWynGuard::Locker lock(m_mLock);
    m_bResumed = true;
}

void CN6Host::Suspend() {
    CWynGuard::Locker lock(m_mLock);
    m_bResumed = false;
}

void CN6Host::GetVendorName(char* text, long size) { CopyText(text, size, "VELTOR"); }
void CN6Host::GetPluginName(char* text, long size) { CopyText(text, size, "N6 Vx"); }
long CN6Host::GetVersion() { return kVersion; }

long CN6Host::GetMasterOutputNum() { return m_iOutputNum; }
