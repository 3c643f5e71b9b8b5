/*
 * Drives one plug-in instance through the host in blocks of 250 frames and measures the sound it
 * gives back. MIDI messages are queued and reach the instance with the first block of the next
 * run, which appends the rendered sound to the left and right vectors. The calls that play notes
 * return a frame index into those vectors, where the measures start, so an index is void once the
 * kept output is cleared. Loading must succeed before anything is played. The measures turn
 * seconds into frames with kRate, whatever rate the player runs at.
 */
#include "tests/e2e/NotePlayer.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "model/data/CN6AllDataCodec.h"
#include "model/data/COMBI.h"
#include "model/data/tagN6AllData.h"
#include "tests/support/TestEnv.h"

namespace n6test {

namespace {
constexpr double kPi = 3.14159265358979323846;
}  // namespace

bool NotePlayer::LoadInMode(int mode, std::string* error) {
    if (!m_host.Load(m_plugin, error)) return false;
    m_host.SetSampleRate(m_rate);
    m_host.SetBlockSize(kBlock);
    const vst::AEffect* e = m_host.Effect();
    m_out.assign(static_cast<size_t>(e->numOutputs), std::vector<float>(kBlock));
    m_solo.assign(CombiOfs::TrackCount, -1);
    // Solo parameters are found by name, "TRACK1 SOLO" for timbre 0 and so on. A timbre with no
    // match keeps -1, which Solo passes over.
    for (int t = 0; t < CombiOfs::TrackCount; ++t)
        for (int i = 0; i < e->numParams; ++i)
            if (m_host.ParamName(i) == "TRACK" + std::to_string(t + 1) + " SOLO") m_solo[static_cast<size_t>(t)] = i;
    if (mode != 0 && !SetMode(m_host, static_cast<uint32_t>(mode), error)) return false;
    vst::VstTimeInfo& ti = m_host.TimeInfo();
    ti.sampleRate = m_rate;
    ti.tempo = m_tempo;
    ti.timeSigNumerator = ti.timeSigDenominator = 4;
    ti.flags = vst::kVstTransportPlaying | vst::kVstPpqPosValid | vst::kVstTempoValid | vst::kVstTimeSigValid;
    m_host.MainsChanged(true);
    m_host.StartProcess();
    return true;
}

bool SetMode(n6host::VstHost& host, uint32_t mode, std::string* error) {
    std::vector<uint8_t> chunk;
    std::vector<uint8_t> image(AllDataOfs::Size);
    if (!host.GetChunk(false, &chunk) || !CN6AllDataCodec::Decompress(chunk.data(), chunk.size(), image.data())) {
        *error = "the instance's chunk cannot be read";
        return false;
    }
    uint8_t* b = image.data();
    const uint32_t mask = N6RecordBytes::U32LE(b, AllDataOfs::ModeMask);
    N6PutMasked(b, AllDataOfs::ModeMask, AllDataOfs::ModeMask + 4, mask, mode);
    if (!CN6AllDataCodec::Compress(image.data(), image.size(), &chunk) || !host.SetChunk(false, chunk)) {
        *error = "the instance takes no chunk in mode " + std::to_string(mode);
        return false;
    }
    return true;
}

// Only successes enter the map: a failed call returns an empty path, and the next call for that
// mode tries again with a new instance.
std::string ModeChunkFile(uint32_t mode, std::string* error) {
    static std::map<uint32_t, std::string> made;
    if (made.count(mode)) return made[mode];
    n6host::VstHost host;
    std::vector<uint8_t> chunk;
    bool ok = host.Load(PluginPath(), error) && SetMode(host, mode, error);
    if (ok && !host.GetChunk(false, &chunk)) {
        *error = "the instance gives no chunk in mode " + std::to_string(mode);
        ok = false;
    }
    if (host.IsLoaded()) host.Unload();
    if (!ok) return "";
    const std::string path = MakeTempDir("mode") + "/mode.chunk";
    WriteFile(path, std::string(chunk.begin(), chunk.end()));
    return made[mode] = path;
}

NotePlayer::~NotePlayer() {
    if (!m_host.IsLoaded()) return;
    m_host.StopProcess();
    m_host.MainsChanged(false);
    m_host.Unload();
}

void NotePlayer::Select(int program) {
    m_host.SetProgram(program);
    // At kRate this rounds up to 7 blocks, 56 ms. Clearing afterwards makes earlier note-on frames
    // void.
    Run(0.05);
    Clear();
}

void NotePlayer::Restart() {
    m_host.StopProcess();
    m_host.MainsChanged(false);
    m_host.MainsChanged(true);
    m_host.StartProcess();
}

void NotePlayer::Solo(int timbre, bool on) {
    const int index = m_solo[static_cast<size_t>(timbre)];
    if (index >= 0) m_host.Effect()->setParameter(m_host.Effect(), index, on ? 1.0f : 0.0f);
}

size_t NotePlayer::Play(int key, int velocity, int bend, double hold) {
    // The bend is moved up by 8192 to an unsigned 14-bit value and split into 7-bit halves, low
    // one first: 4096 becomes 12288, sent as 0 and 96. The centre is 0 and 64.
    if (bend != 0) Send(0xE0, (bend + 8192) & 127, (bend + 8192) >> 7);
    Send(0x90, key, velocity);
    // Taken before Run because the queued note-on goes out with the first block, whose frames
    // start at this index.
    const size_t on = left.size();
    Run(hold);
    Send(0x80, key, 0);
    Send(0xB0, 120, 0);  // all sound off
    if (bend != 0) Send(0xE0, 0, 64);
    Run(0.024);
    return on;
}

size_t NotePlayer::Chord(const std::vector<int>& keys, int velocity, double hold, double after) {
    for (int k : keys) Send(0x90, k, velocity);
    const size_t on = left.size();
    Run(hold);
    for (int k : keys) Send(0x80, k, 0);
    Run(after);
    Send(0xB0, 120, 0);
    Run(0.024);
    return on;
}

void NotePlayer::SetTempo(double bpm) {
    m_tempo = bpm;
    m_host.TimeInfo().tempo = bpm;
}

void NotePlayer::Send(int status, int d1, int d2) {
    m_pending.push_back({static_cast<uint8_t>(status), static_cast<uint8_t>(d1), static_cast<uint8_t>(d2)});
}

void NotePlayer::Clear() {
    left.clear();
    right.clear();
}

void NotePlayer::Run(double seconds) {
    // Rounds up to whole blocks. The small subtraction keeps rounding error from adding a block to
    // an exact count: 0.024 s at kRate is 3 blocks, not 4.
    const size_t blocks = static_cast<size_t>(std::ceil(seconds * m_rate / kBlock - 1e-9));
    std::vector<float*> outs;
    for (auto& o : m_out) outs.push_back(o.data());
    for (size_t b = 0; b < blocks; ++b) {
        if (!m_pending.empty()) {
            std::vector<vst::VstMidiEvent> midi(m_pending.size());
            // The event list is a header followed by one pointer per event, hence the raw byte
            // buffer. The events sit in a vector sized beforehand, so the pointers to them hold
            // until ProcessEvents returns.
            std::vector<uint8_t> list(sizeof(vst::VstEvents) + m_pending.size() * sizeof(void*));
            auto* events = reinterpret_cast<vst::VstEvents*>(list.data());
            events->numEvents = static_cast<int32_t>(m_pending.size());
            for (size_t i = 0; i < m_pending.size(); ++i) {
                vst::VstMidiEvent& m = midi[i];
                m.type = vst::kVstMidiType;
                m.byteSize = sizeof m;
                for (int j = 0; j < 3; ++j) m.midiData[j] = static_cast<char>(m_pending[i][static_cast<size_t>(j)]);
                vst::EventSlots(events)[i] = reinterpret_cast<vst::VstEvent*>(&m);
            }
            m_host.ProcessEvents(events);
            m_pending.clear();
        }
        vst::VstTimeInfo& ti = m_host.TimeInfo();
        ti.samplePos = static_cast<double>(m_frames);
        ti.ppqPos = static_cast<double>(m_frames) / m_rate * m_tempo / 60.0;
        for (auto& o : m_out) std::fill(o.begin(), o.end(), 0.0f);
        m_host.Process(nullptr, outs.data(), kBlock);
        const size_t at = left.size();
        left.resize(at + kBlock);
        right.resize(at + kBlock);
        float* l = left.data() + at;
        float* r = right.data() + at;
        // With four outputs, 0 and 2 add up into left, 1 and 3 into right. A last output without a
        // partner is left out.
        for (size_t o = 0; o + 1 < m_out.size(); o += 2) {
            const float* a = m_out[o].data();
            const float* b = m_out[o + 1].data();
            for (int i = 0; i < kBlock; ++i) l[i] += a[i], r[i] += b[i];
        }
        m_frames += kBlock;
    }
}

size_t Frame(double seconds) { return static_cast<size_t>(seconds * NotePlayer::kRate); }

double KeyHz(double key) { return 440.0 * std::pow(2.0, (key - 69.0) / 12.0); }

double Energy(const NotePlayer& p, size_t a, size_t b) {
    double e = 0.0;
    for (size_t i = a; i < std::min(b, p.left.size()); ++i)
        e += double(p.left[i]) * p.left[i] + double(p.right[i]) * p.right[i];
    return e;
}

double LevelDb(const NotePlayer& p, size_t on, double from, double to) {
    // Both ends are clamped to the kept output, and an empty stretch gives -300 dB instead of a
    // division by zero. The channels' powers are added, so a full-scale sine in both reads 0.5 +
    // 0.5, or 0 dB.
    const size_t a = std::min(p.left.size(), on + Frame(from)), b = std::min(p.left.size(), on + Frame(to));
    return 10.0 * std::log10(std::max(Energy(p, a, b) / double(std::max<size_t>(b - a, 1)), 1e-30));
}

double LoudestDb(const NotePlayer& p, size_t on, double hold) {
    double best = -300.0;
    // Windows of 50 ms start every 25 ms and must fit in the hold; the 1e-9 admits one that ends
    // exactly there. A shorter hold gives -300.
    for (double t = 0.0; t + 0.05 <= hold + 1e-9; t += 0.025) best = std::max(best, LevelDb(p, on, t, t + 0.05));
    return best;
}

double PeakOf(const NotePlayer& p, size_t on, double seconds) {
    double peak = 0.0;
    for (size_t i = on; i < std::min(p.left.size(), on + Frame(seconds)); ++i)
        peak = std::max({peak, std::fabs(double(p.left[i])), std::fabs(double(p.right[i]))});
    return peak;
}

std::vector<double> Mono(const NotePlayer& p, size_t a, size_t b) {
    std::vector<double> m;
    for (size_t i = a; i < std::min(b, p.left.size()); ++i) m.push_back(double(p.left[i]) + p.right[i]);
    return m;
}

void Hann(std::vector<double>& x) {
    const size_t n = x.size();
    for (size_t i = 0; i < n; ++i) x[i] *= 0.5 - 0.5 * std::cos(2.0 * kPi * double(i) / double(n));
}

double PowerAt(const std::vector<double>& x, double hz) {
    // The recurrence takes any fractional hz, as PeakHz's fine steps need. The result grows with
    // the length of x, so values compare only within one stretch.
    const double c = 2.0 * std::cos(2.0 * kPi * hz / NotePlayer::kRate);
    double s1 = 0.0, s2 = 0.0;
    for (double v : x) {
        const double s0 = v + c * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    return s1 * s1 + s2 * s2 - c * s1 * s2;
}

double PeakHz(const NotePlayer& p, size_t on, double nearHz) {
    // Forty periods within limits: 200 Hz gives 0.2 s, 440 Hz is raised to 0.12 s, and anything
    // below about 133 Hz stops at 0.3 s.
    const double length = std::clamp(40.0 / nearHz, 0.12, 0.3);
    std::vector<double> x = Mono(p, on + Frame(0.03), on + Frame(0.03 + length));
    Hann(x);
    double bestCents = 0.0, best = -1.0;
    auto consider = [&](double cents) {
        const double m = PowerAt(x, nearHz * std::pow(2.0, cents / 1200.0));
        if (m > best) best = m, bestCents = cents;
    };
    for (double c = -400.0; c <= 400.0; c += 20.0) consider(c);
    // Halves the step from 10 cents down to 0.3125. The centre is copied first because consider
    // may move bestCents between the two tries.
    for (double span = 10.0; span >= 0.25; span /= 2.0) {
        const double centre = bestCents;
        consider(centre - span);
        consider(centre + span);
    }
    return nearHz * std::pow(2.0, bestCents / 1200.0);
}

}  // namespace n6test
