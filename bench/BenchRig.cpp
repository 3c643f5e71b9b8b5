/*
 * Plays the instrument without a host. A block asked of the converter makes it call the listener,
 * which passes the request on to the model; the sound comes back the same way into four buffers
 * the rig owns. The constructor sets up that chain before a block can run, and HeldProgram and
 * PlayingTimbre fill in the data for steady notes.
 */
#include "bench/BenchRig.h"

#include <cstdlib>
#include <cstring>

#include "engine/tg/CN6TG.h"
#include "plugin/CFsConvListener.h"
#include "plugin/CPaxHostOwner.h"

namespace n6bench {

struct BenchRig::Owner final : CPaxHostOwner {
    void PaxHostOwnerSetParameterAutomated(long, float, long) override {}
    void PaxHostOwnerBeginEdit(long) override {}
    void PaxHostOwnerEndEdit(long) override {}
    float GetTempo() override { return 120.0f; }
    void EnableOutputChannel(long, bool) override {}
    bool IsHostStandalone() override { return false; }
    bool IsHostAUWrapper() override { return false; }
    bool IsHostRTASWrapper() override { return false; }
};

// The converter pulls engine blocks from the model, as the plug-in object
// does.
struct BenchRig::Listener final : CFsConvListener {
    CN6Host* model = nullptr;
    void OnFsConvProcessReplacing(float** in, float** out, long frames) override {
        model->VstProcessReplacing(in, out, frames);
    }
    void OnFsConvProcess(float** in, float** out, long frames) override { model->VstProcess(in, out, frames); }
    void OnFsConvSetBlockSize(long frames) override { model->SetBlockSize(frames); }
    void OnFsConvMidiEvent(unsigned long message, long time) override {
        // The bytes lie from the top down: 0x903C6400 is sent as 0x90, 0x3C, 0x64, and the lowest
        // byte is ignored.
        model->MidiInProc(uint8_t(message >> 24), uint8_t(message >> 16), uint8_t(message >> 8), time);
    }
};

BenchRig::BenchRig(float hostRate, long hostBlock)
    : m_rate(hostRate), m_block(hostBlock), m_out(4, std::vector<float>(size_t(hostBlock))) {
    // Taken once: m_out is never resized, so the pointers stay good.
    for (int c = 0; c < 4; ++c) m_ptr[c] = m_out[size_t(c)].data();
    setenv("N6VX_RESOURCES", N6VX_BENCH_BUNDLE "/Contents/Resources", 1);
    m_owner = std::make_unique<Owner>();
    m_model = std::make_unique<CN6Host>(m_owner.get());
    if (!m_model->IsReady() || !CN6TG::IsPcmDataLoaded()) return;
    m_listener = std::make_unique<Listener>();
    m_listener->model = m_model.get();
    m_conv = std::make_unique<CFsConverter>(m_listener.get());
    m_conv->Reset();
    // The model runs at the engine's own rate and block size; the host's go to the converter
    // alone, which bridges the two.
    m_model->SetSampleRate(float(CFsConverter::kEngineRate));
    m_model->SetBlockSize(CFsConverter::kEngineBlock);
    m_conv->SetNumProcessedChannels(4);
    m_conv->setSampleRate(hostRate);
    m_conv->setBlockSize(hostBlock);
    m_model->Resume();
    m_ready = true;
}

BenchRig::~BenchRig() {
    // The converter goes before the listener it calls, the model before its
    // owner.
    m_conv.reset();
    m_listener.reset();
    m_model.reset();
    // Comes last, so that the variable is still set while the model is torn down.
    unsetenv("N6VX_RESOURCES");
}

void BenchRig::Process() { m_conv->processReplacing(nullptr, m_ptr, m_block); }

void BenchRig::ProcessObserved() {
    Process();
    benchmark::DoNotOptimize(m_out[0][0]);
    benchmark::ClobberMemory();
}

void BenchRig::ReportCounters(benchmark::State& state) {
    // Counted at this moment, so the notes must still sound when this is called.
    state.counters["voices"] = m_model->GetTG().GetActiveVoiceCount();
    // 1000 blocks of 512 frames at 44100 Hz are 11.6 s of audio, which the counter then divides by
    // the time taken.
    state.counters["realtime"] = RealtimeCounter(double(state.iterations()) * double(m_block) / double(m_rate));
}

// Whatever is not set here stays 0. Attack, break point and sustain are all 99, so that the level
// does not fall while a key is held.
void HeldProgram(PROG& p, int multisound, int cutoff) {
    std::memset(p.b, 0, sizeof p.b);
    SetProgOscMode(p, 0);
    SetProgOsc1MsNumber(p, uint8_t(multisound));
    SetProgVdfCutoff(p, 0, uint8_t(cutoff));
    SetProgVdfKbdTrackCenter(p, 0, 60);
    SetProgVdaOscLevel(p, 0, 99);
    SetProgVdaKbdTrackCenter(p, 0, 60);
    SetProgVdaEgAttackLevel(p, 0, 99);
    SetProgVdaEgBreakPoint(p, 0, 99);
    SetProgVdaEgSustainLevel(p, 0, 99);
    SetProgVdaEgReleaseTime(p, 0, 30);
}

void PlayingTimbre(TIMBRE& t, int channel) {
    SetTimbreOff(t, false);
    SetTimbreMidiCh(t, uint8_t(channel));
    SetTimbreLevel(t, 99);
    SetTimbreKeyWindowTop(t, 127);
    SetTimbreKeyWindowBottom(t, 0);
    SetTimbreVelWindowTop(t, 127);
    // Starts at 1, as a MIDI note-on with velocity 0 means note-off.
    SetTimbreVelWindowBottom(t, 1);
}

}  // namespace n6bench
