// A model over a test engine: the tone generator writes known constant
// signals, the effect processors pass their inputs through, and the owner
// records what the model reports (output activity) and answers a host kind.
#pragma once

#include <cstring>
#include <vector>

#include "plugin/CN6Host.h"
#include "plugin/CPaxLayerManager.h"
#include "plugin/CPaxHostOwner.h"

namespace modeltest {

// What the model asks of an open editor, as the layer-manager interface
// receives it.
struct RecordingLayerManager : CPaxLayerManager {
    long browser = -2, controlMap = -2;
    int refreshes = 0, refreshLimits = 0, hides = 0, about = -1, card = -1;
    void ShowBrowserLayer(long type) override { browser = type; }
    void ShowControlMapLayer(long type) override { controlMap = type; }
    void HideControlMapLayer() override {
        controlMap = -1;
        ++hides;
    }
    void RefreshLimit() override { ++refreshLimits; }
    void SetAboutLayerRequested(bool on) override { about = on; }
    void SetCardLayerRequested(bool on) override { card = on; }

protected:
    void OnRefresh() override { ++refreshes; }
};

struct TestOwner : CPaxHostOwner {
    bool standalone = false, au = false, rtas = false;
    float tempo = 120.0f;
    bool enabled[4] = {false, false, false, false};
    int enableCalls = 0;

    void PaxHostOwnerSetParameterAutomated(long, float, long) override {}
    void PaxHostOwnerBeginEdit(long) override {}
    void PaxHostOwnerEndEdit(long) override {}
    float GetTempo() override { return tempo; }
    void EnableOutputChannel(long channel, bool on) override {
        ++enableCalls;
        if (channel >= 0 && channel < 4) enabled[channel] = on;
    }
    bool IsHostStandalone() override { return standalone; }
    bool IsHostAUWrapper() override { return au; }
    bool IsHostRTASWrapper() override { return rtas; }
};

class TestModel : public CN6Host {
public:
    explicit TestModel(CPaxHostOwner* owner) : CN6Host(owner) {}

    // signal[t][c]: the constant the engine writes on channel c (pair A
    // left/right, pair B left/right) of timbre t.
    float signal[kTimbres][4] = {};
    uint32_t status = 0;
    bool ifxBus[kTimbres][2] = {};
    bool mfxBus[2] = {};
    int ifxCalls[kTimbres] = {};
    int ifxOn[kTimbres] = {};
    int mfxOn = -1;
    int resumes = 0, suspends = 0;
    std::vector<int> soundOffs;

protected:
    uint32_t TgProcessReplacing(float** outputs, long n) override {
        for (int t = 0; t < kTimbres; ++t)
            for (int c = 0; c < 4; ++c)
                if (outputs[4 * t + c])
                    for (long i = 0; i < n; ++i) outputs[4 * t + c][i] = signal[t][c];
        return status;
    }
    void TgResume() override { ++resumes; }
    void TgSuspend() override { ++suspends; }
    void TgTimbreSoundOff(int timbre) override { soundOffs.push_back(timbre); }
    uint32_t InsertFxProcessAll(const int* timbres, int count, float** const* in, float** const* out, long n,
                                const int* on) override {
        uint32_t buses = 0;
        for (int k = 0; k < count; ++k) {
            const int t = timbres[k];
            ++ifxCalls[t];
            ifxOn[t] = on[k];
            for (int c = 0; c < 4; ++c) std::memcpy(out[k][c], in[k][c], sizeof(float) * static_cast<size_t>(n));
            for (int bus = 0; bus < 2; ++bus)
                if (ifxBus[t][bus]) buses |= 1u << (2 * t + bus);
        }
        return buses;
    }
    uint32_t MasterFxProcess(float** in, float** out, long n, int on) override {
        mfxOn = on;
        for (int c = 0; c < 4; ++c) std::memcpy(out[c], in[c], sizeof(float) * static_cast<size_t>(n));
        return (mfxBus[0] ? kMasterBusA : 0u) | (mfxBus[1] ? kMasterBusB : 0u);
    }
};

// Four output channels of one engine block.
struct Outputs {
    explicit Outputs(long n) : frames(n), data(4, std::vector<float>(static_cast<size_t>(n), 0.0f)) {
        for (int c = 0; c < 4; ++c) ptr[c] = data[c].data();
    }
    float at(int c, long i) const { return data[c][static_cast<size_t>(i)]; }
    long frames;
    std::vector<std::vector<float>> data;
    float* ptr[4];
};

}  // namespace modeltest
