// The block voice renderer against the portable one-sample renderer (the
// reference): a dense 32-voice chord straight through the tone generator, and
// the demo piece through the whole model. The block renderer keeps the
// reference's arithmetic and its order (no fused multiply-add, voices added
// in voice order), so the comparison is exact, bit for bit, in every variant
// this processor runs.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <xmmintrin.h>

#include "engine/tg/CN6TGVoiceRenderer.h"
#include "tests/engine/tg/TgFixture.h"
#include "tests/plugin/ModelTestSupport.h"
#include "tools/host/SmfReader.h"

namespace {

using tgtest::TgTest;
using Outputs = std::vector<std::vector<float>>;

// The levels to check: every block variant this processor runs.
std::vector<int> Levels() {
    std::vector<int> levels;
    if (!CN6TGVoiceRenderer::Available()) return levels;
    for (int l = 0; l <= int(CN6TGVoiceRenderer::BestLevel()); ++l) levels.push_back(l);
    return levels;
}

// The same bits, or both NaN (the payload of a NaN may depend on operand order).
bool SameFloat(float a, float b) {
    return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b) || (std::isnan(a) && std::isnan(b));
}

// First differing sample, as "output o sample i: a vs b", or "".
std::string FirstDifference(const Outputs& a, const Outputs& b) {
    if (a.size() != b.size()) return "output counts differ";
    for (size_t o = 0; o < a.size(); ++o) {
        if (a[o].size() != b[o].size()) return "lengths differ";
        for (size_t i = 0; i < a[o].size(); ++i)
            if (!SameFloat(a[o][i], b[o][i]))
                return "output " + std::to_string(o) + " sample " + std::to_string(i) + ": " +
                       std::to_string(a[o][i]) + " vs " + std::to_string(b[o][i]);
    }
    return "";
}

class TgVoiceRendererTest : public TgTest {
protected:
    // A dense chord: 32 voices over eight timbres with pans, filters, pitch
    // and filter MGs, looped and one-shot samples; notes end and restart so
    // that starts, releases and control ticks fall inside blocks.
    Outputs PlayChord(CN6TG& g, const std::vector<long>& blocks) {
        Outputs out(CN6TG::kOutputs);
        std::vector<float*> ptrs(CN6TG::kOutputs);
        std::vector<std::vector<float>> buf(CN6TG::kOutputs, std::vector<float>(512));
        long done = 0;
        size_t b = 0;
        int step = 0;
        std::vector<std::pair<int, int>> held;  // channel, key
        while (done < 3 * 31250) {
            if (done >= step * 4000L) {
                for (const auto& [ch, key] : held) g.MidiEvents(uint8_t(0x80 | ch), uint8_t(key), 0, 0);
                held.clear();
                if (step % 4 != 3)
                    for (int t = 0; t < 8; ++t)
                        for (int n = 0; n < 4; ++n) {
                            const int key = 36 + 7 * t + 3 * n + step % 3;
                            g.MidiEvents(uint8_t(0x90 | t), uint8_t(key), uint8_t(60 + 8 * n), 0);
                            held.emplace_back(t, key);
                        }
                ++step;
            }
            const long n = blocks[b++ % blocks.size()];
            for (int c = 0; c < CN6TG::kOutputs; ++c) ptrs[c] = (c % 5 == 4) ? nullptr : buf[c].data();
            g.ProcessReplacing(nullptr, ptrs.data(), n);
            for (int c = 0; c < CN6TG::kOutputs; ++c)
                if (ptrs[c]) out[c].insert(out[c].end(), buf[c].begin(), buf[c].begin() + n);
            done += n;
        }
        return out;
    }

    void SetUpChord() {
        SetGlobalMaxVoices(global, 32);
        const int sounds[8] = {tgtest::kSine, tgtest::kXylophone, 16, 30, 60, tgtest::kOrchHit, 5, 72};
        for (int t = 0; t < 8; ++t) {
            TIMBRE& tb = Timbre(t);
            SetTimbreOff(tb, false);
            SetTimbreMidiCh(tb, uint8_t(t));
            SetTimbrePan(tb, uint8_t(10 * t + 5));
            PROG& p = Prog(t);
            tgtest::SetPlainProgram(p, sounds[t]);
            SetProgVdfCutoff(p, 0, uint8_t(40 + 7 * t));
            SetProgVdfEgIntensity(p, 0, uint8_t(20 + 8 * t));
            p.b[ProgOfs::Mg(0)] = 0x24;  // sine pitch MG on the oscillator
            SetProgMgFrequency(p, 0, uint8_t(20 + 9 * t));
            SetProgMgIntensity(p, 0, uint8_t(5 * t));
            p.b[ProgOfs::Mg(1)] = 0x21;  // triangle filter MG
            SetProgMgFrequency(p, 1, uint8_t(50 + t));
            SetProgMgIntensity(p, 1, uint8_t(40));
        }
        tg->UpdateVoiceNum();
    }
};

TEST_F(TgVoiceRendererTest, DenseChordIsBitExactInEveryVariant) {
    if (Levels().empty()) GTEST_SKIP() << "no block renderer in this build";
    SetUpChord();
    // Host-like block sizes: engine blocks, odd sizes and long ones.
    const std::vector<long> blocks = {32, 32, 7, 100, 1, 512, 33};
    CN6TG& reference = *tg;
    reference.SetRenderer(-1);
    ASSERT_EQ(reference.GetRenderer(), -1);
    const Outputs expected = PlayChord(reference, blocks);
    double peak = 0;
    for (const auto& o : expected) peak = std::max(peak, tgtest::Peak(o));
    EXPECT_GT(peak, 0.05) << "the chord sounds";
    for (int level : Levels()) {
        SCOPED_TRACE(CN6TGVoiceRenderer::Name(CN6TGVoiceRenderer::Level(level)));
        CN6TG g;
        g.SetSampleRate(31250.0f);
        g.SetDataPtr(&sound, &global);
        g.UpdateVoiceNum();
        g.SetRenderer(level);
        ASSERT_EQ(g.GetRenderer(), level);
        EXPECT_EQ(FirstDifference(PlayChord(g, blocks), expected), "");
        EXPECT_EQ(g.GetActiveVoiceCount(), reference.GetActiveVoiceCount());
        // A fresh reference for the next variant.
        reference.SetSampleRate(31250.0f);
        reference.SetDataPtr(&sound, &global);
        reference.UpdateVoiceNum();
        for (int c = 0; c < 16; ++c) reference.ResetMIDIEvents(c);
        ASSERT_EQ(FirstDifference(PlayChord(reference, blocks), expected), "") << "the reference repeats itself";
    }
}

// Hand-made voice blocks straight through both renderers, with ramps whose
// value, step or target sit on the edges where a settled ramp could change
// bits (signed zeros, denormals, infinities, NaN), looped and one-shot lanes
// that wrap within the run, silent lanes in sounding blocks, and several
// lanes per output. Outputs and the blocks' state afterwards are compared.
struct EdgeRamp {
    const char* name;
    float value, step, target;
};

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
const EdgeRamp kEdgeRamps[] = {
    {"settled", 0.5f, 0.01f, 0.5f},       {"-0", -0.0f, 0.0f, -0.0f},
    {"-0, step -0", -0.0f, -0.0f, -0.0f}, {"+0 falling", 0.0f, -0.01f, 0.0f},
    {"+0 rising", 0.0f, 0.01f, 0.0f},     {"+0 toward -0", 0.0f, 0.0f, -0.0f},
    {"denormal", 1e-40f, 0.0f, 1e-40f},   {"NaN step", 0.5f, kNaN, 0.5f},
    {"NaN value", kNaN, 0.01f, kNaN},     {"infinity", kInf, -kInf, kInf},
    {"-infinity", -kInf, kInf, -kInf},    {"moving", 0.0f, 0.001f, 1.0f},
    {"past target", 1.0f, 0.1f, 0.5f},
};

class VoiceBlocks {
public:
    // `blocks` blocks of four lanes; the edge ramp goes to ramp `ramp`
    // (0 cutoff, 1 reso, 2 amp, 3 left pan, 4 right pan) of lanes 0 and 5.
    VoiceBlocks(int blocks, const EdgeRamp& edge, int ramp) : m_samples(4096) {
        uint32_t seed = 12345;
        auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
        for (int16_t& v : m_samples) v = int16_t(next() >> 16);
        for (int16_t& c : m_rows) c = int16_t(int(next() >> 20) - 2048);
        for (int b = 0; b < blocks; ++b) {
            auto vp = std::make_unique<CN6TG::VOICE_PARAM>();
            for (int l = 0; l < 4; ++l) {
                const int k = 4 * b + l;
                if (k % 5 != 3) vp->active |= 1u << l;
                vp->base[l] = m_samples.data() + (k * 37) % 200;
                vp->fir[l] = reinterpret_cast<const int16_t(*)[8]>(m_rows);
                vp->endPos[l] = uint32_t(1500 + 30 * k);
                vp->pos[l] = uint32_t(vp->endPos[l] - 40 - 13 * k);  // some reach the end in the run
                vp->loopPos[l] = uint32_t(10 * k);
                vp->loop[l] = k % 3 != 0;
                vp->increment[l] = 0.37f + 0.29f * float(k);
                vp->fraction[l] = float(k % 7) / 7.0f;
                vp->feedbackGain[l] = 0.1f * float(k % 4);
                vp->feedback[l] = 0.01f * float(k);
                for (int st = 0; st < 4; ++st) vp->filter[st][l] = float((k + st) % 5) - 2.0f;
                float* values[5][3] = {{vp->cutoff, vp->cutoffStep, vp->cutoffTarget},
                                       {vp->reso, vp->resoStep, vp->resoTarget},
                                       {vp->amp, vp->ampStep, vp->ampTarget},
                                       {vp->panL, vp->panLStep, vp->panLTarget},
                                       {vp->panR, vp->panRStep, vp->panRTarget}};
                for (int r = 0; r < 5; ++r) {
                    const bool edgy = r == ramp && (k == 0 || k == 5);
                    values[r][0][l] = edgy ? edge.value : 0.5f;
                    values[r][1][l] = edgy ? edge.step : 0.01f;
                    values[r][2][l] = edgy ? edge.target : 0.5f;
                }
                vp->outL[l] = &m_acc[(2 * k) % CN6TG::kOutputs];
                vp->outR[l] = &m_acc[(2 * k + 3) % CN6TG::kOutputs];
            }
            m_blocks.push_back(std::move(vp));
            m_ptrs.push_back(m_blocks.back().get());
        }
    }

    Outputs RenderReference(CN6TG& tg, int frames) {
        Outputs out(CN6TG::kOutputs, std::vector<float>(size_t(frames)));
        for (int i = 0; i < frames; ++i) {
            for (float& a : m_acc) a = 0;
            tg.TG_IP92(int(m_ptrs.size()), m_ptrs.data());
            for (int c = 0; c < CN6TG::kOutputs; ++c) out[c][size_t(i)] = m_acc[c];
        }
        return out;
    }

    Outputs RenderBlock(int level, int frames) {
        Outputs out(CN6TG::kOutputs, std::vector<float>(size_t(frames)));
        std::vector<float*> dest;
        for (auto& o : out) dest.push_back(o.data());
        CN6TGVoiceRenderer::Render(CN6TGVoiceRenderer::Level(level), m_ptrs.data(), int(m_ptrs.size()), dest.data(),
                                   m_acc, frames);
        return out;
    }

    // The first state that differs from `other`'s, or "".
    std::string StateDifference(const VoiceBlocks& other) const {
        using VP = CN6TG::VOICE_PARAM;
        const std::pair<const char*, float (VP::*)[4]> fields[] = {
            {"cutoff", &VP::cutoff}, {"reso", &VP::reso},         {"amp", &VP::amp},          {"panL", &VP::panL},
            {"panR", &VP::panR},     {"feedback", &VP::feedback}, {"fraction", &VP::fraction}};
        for (size_t b = 0; b < m_blocks.size(); ++b) {
            const VP& x = *m_blocks[b];
            const VP& y = *other.m_blocks[b];
            for (int l = 0; l < 4; ++l) {
                const std::string at = " of block " + std::to_string(b) + " lane " + std::to_string(l);
                for (const auto& [name, field] : fields)
                    if (!SameFloat((x.*field)[l], (y.*field)[l]))
                        return name + at + ": " + std::to_string((x.*field)[l]) + " vs " +
                               std::to_string((y.*field)[l]);
                for (int st = 0; st < 4; ++st)
                    if (!SameFloat(x.filter[st][l], y.filter[st][l])) return "filter " + std::to_string(st) + at;
                if (x.pos[l] != y.pos[l]) return "pos" + at;
                if (x.stopped[l] != y.stopped[l]) return "stopped" + at;
            }
        }
        return "";
    }

private:
    std::vector<int16_t> m_samples;
    int16_t m_rows[5 * 8] = {};
    float m_acc[CN6TG::kOutputs] = {};
    std::vector<std::unique_ptr<CN6TG::VOICE_PARAM>> m_blocks;
    std::vector<CN6TG::VOICE_PARAM*> m_ptrs;
};

TEST(TgVoiceRendererEdges, RampEdgesWrapsAndSharedOutputsMatchTheReference) {
    if (Levels().empty()) GTEST_SKIP() << "no block renderer in this build";
    auto tg = std::make_unique<CN6TG>();
    const int frames = 45;  // a chunk and a part, with an odd tail
    // Hosts may run their audio threads with denormals flushed: both ways.
    const unsigned savedCsr = _mm_getcsr();
    for (const unsigned csr : {savedCsr, savedCsr | 0x8040u /* flush to zero, denormals are zero */}) {
        _mm_setcsr(csr);
        for (int blocks : {1, 3, 8})
            for (const EdgeRamp& edge : kEdgeRamps)
                for (int ramp = 0; ramp < 5; ++ramp)
                    for (int level : Levels()) {
                        SCOPED_TRACE(std::string(CN6TGVoiceRenderer::Name(CN6TGVoiceRenderer::Level(level))) + ", " +
                                     std::to_string(blocks) + " blocks, ramp " + std::to_string(ramp) + " " +
                                     edge.name + (csr == savedCsr ? "" : ", denormals flushed"));
                        VoiceBlocks reference(blocks, edge, ramp), block(blocks, edge, ramp);
                        const Outputs expected = reference.RenderReference(*tg, frames);
                        const std::string outputs = FirstDifference(block.RenderBlock(level, frames), expected);
                        const std::string state = block.StateDifference(reference);
                        _mm_setcsr(savedCsr);
                        ASSERT_EQ(outputs, "");
                        ASSERT_EQ(state, "");
                        _mm_setcsr(csr);
                    }
    }
    _mm_setcsr(savedCsr);
}

// The demo piece through the model (presets, effects, every timbre) at the
// engine rate, once with each renderer.
Outputs RenderDemo(int level, long* events) {
    n6host::SmfSequence seq;
    std::string error;
    EXPECT_TRUE(n6host::SmfReader::ReadFile(n6test::SourcePath() + "/examples/demo.mid", &seq, &error)) << error;
    modeltest::TestOwner owner;
    auto model = std::make_unique<CN6Host>(&owner);
    EXPECT_TRUE(model->IsReady());
    if (!model->IsReady()) return {};
    model->SetSampleRate(31250.0f);
    model->SetBlockSize(32);
    model->Resume();
    model->GetTG().SetRenderer(level);
    Outputs out(2 * CN6Host::kMaxOutputPairs);
    std::vector<std::vector<float>> buf(out.size(), std::vector<float>(32));
    std::vector<float*> ptrs(out.size());
    for (size_t c = 0; c < out.size(); ++c) ptrs[c] = buf[c].data();
    const long total = long(seq.endMicros * 0.03125) + 2 * 31250;
    size_t next = 0;
    *events = 0;
    for (long done = 0; done < total; done += 32) {
        while (next < seq.events.size() && long(seq.events[next].micros * 0.03125) < done + 32) {
            const n6host::SmfEvent& e = seq.events[next++];
            model->MidiInProc(e.bytes[0], e.bytes[1], e.bytes[2], 0);
            ++*events;
        }
        model->VstProcessReplacing(nullptr, ptrs.data(), 32);
        for (size_t c = 0; c < out.size(); ++c) out[c].insert(out[c].end(), buf[c].begin(), buf[c].end());
    }
    return out;
}

TEST(TgVoiceRendererDemo, DemoPieceIsBitExactInEveryVariant) {
    if (Levels().empty()) GTEST_SKIP() << "no block renderer in this build";
    setenv("N6VX_RESOURCES", tgtest::ResourceDir().c_str(), 1);
    CN6TG::SetPcmDataDirectory(tgtest::ResourceDir().c_str());
    long events = 0;
    const Outputs expected = RenderDemo(-1, &events);
    ASSERT_FALSE(expected.empty());
    EXPECT_GT(events, 100);
    EXPECT_GT(tgtest::Peak(expected[0]), 0.05);
    for (int level : Levels()) {
        SCOPED_TRACE(CN6TGVoiceRenderer::Name(CN6TGVoiceRenderer::Level(level)));
        EXPECT_EQ(FirstDifference(RenderDemo(level, &events), expected), "");
    }
    CN6TG::SetPcmDataDirectory(nullptr);
    unsetenv("N6VX_RESOURCES");
}

}  // namespace
