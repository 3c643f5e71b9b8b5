/*
 * Lays out the whole sample set from two tables, one row for each multisound and one for each
 * drum. The constructor walks the multisounds and then the drums, works out key ranges, pitches
 * and positions, and writes the big-endian records as it goes. Get builds this layout once and
 * hands out the same read-only object afterwards. MakeCheck and CheckFile make and test the
 * checksum record behind the sample data, and Scramble XORs a buffer with a key stream. Positions
 * are running totals, so a changed length or split count moves everything laid out after it.
 */
#include "engine/tg/CN6SampleSetLayout.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <type_traits>

#include <zlib.h>

namespace {

using L = CN6SampleSetLayout;

// One multisound of the set. loop 0 makes a one-shot of `length` samples;
// otherwise `length` samples of attack come before a loop of `loop` samples.
struct MultisoundDef {
    const char* name;
    L::Family family;
    uint8_t variant;
    uint8_t splits;
    uint8_t firstTop;  // top key of the lowest split
    uint16_t loop;
    uint16_t length;
    // Sets the top bit of the split record's key byte and leaves the sample's cycles and
    // frequencies at zero.
    bool fixedPitch;
};

// The row number is the multisound's number and its place among the records, so inserting or
// reordering rows renumbers the sounds.
const MultisoundDef kSoundDefs[L::kMultisounds] = {
    {"Grand Piano", L::kPiano, 0, 8, 35, 2048, 6144, false},
    {"E.Piano 1", L::kEPiano, 3, 6, 40, 2048, 4096, false},
    {"Soft Piano", L::kPiano, 2, 6, 38, 2048, 5120, false},
    {"Honky Piano", L::kPiano, 3, 6, 38, 2048, 5120, false},
    {"Tine EP", L::kEPiano, 0, 6, 40, 2048, 4096, false},
    {"Reed EP", L::kEPiano, 1, 6, 40, 2048, 4096, false},
    {"Digital EP", L::kEPiano, 2, 5, 43, 2048, 3072, false},
    {"Clavi", L::kPluck, 3, 5, 43, 2048, 2048, false},
    {"Harpsichord", L::kPluck, 4, 5, 43, 2048, 3072, false},
    {"Jazz Organ", L::kOrgan, 0, 6, 40, 2048, 256, false},
    {"Rock Organ", L::kOrgan, 1, 6, 40, 2048, 256, false},
    {"Pipe Organ", L::kOrgan, 2, 6, 40, 2048, 1024, false},
    {"Full Organ", L::kOrgan, 3, 6, 40, 2048, 512, false},
    {"Reed Organ", L::kReed, 2, 4, 47, 2048, 1024, false},
    {"Accordion", L::kReed, 3, 4, 47, 4096, 1024, false},
    {"Harmonica", L::kReed, 4, 4, 55, 2048, 1024, false},
    {"Strings", L::kStrings, 0, 6, 40, 4096, 2048, false},
    {"Slow Strings", L::kStrings, 1, 5, 43, 4096, 3072, false},
    {"Violin", L::kStrings, 2, 5, 59, 2048, 2048, false},
    {"Cello", L::kStrings, 3, 4, 43, 2048, 2048, false},
    {"Pizzicato", L::kPluck, 1, 8, 42, 2048, 4096, false},
    {"Contrabass", L::kBass, 3, 3, 35, 2048, 2048, false},
    {"Trumpet", L::kBrass, 0, 5, 59, 2048, 2048, false},
    {"Trombone", L::kBrass, 1, 4, 47, 2048, 2048, false},
    {"French Horn", L::kBrass, 2, 4, 47, 2048, 2048, false},
    {"Brass Sect", L::kBrass, 3, 5, 47, 2048, 2048, false},
    {"Tuba", L::kBrass, 4, 3, 35, 2048, 2048, false},
    {"Synth Brass", L::kSynthSaw, 1, 5, 43, 2048, 1024, false},
    {"Flute", L::kFlute, 0, 4, 59, 2048, 2048, false},
    {"Pan Flute", L::kFlute, 1, 4, 59, 2048, 3072, false},
    {"Recorder", L::kFlute, 2, 3, 64, 2048, 1024, false},
    {"Clarinet", L::kReed, 0, 4, 55, 2048, 1024, false},
    {"Oboe", L::kReed, 1, 4, 59, 2048, 1024, false},
    {"Bassoon", L::kReed, 5, 3, 40, 2048, 1024, false},
    {"Alto Sax", L::kReed, 6, 4, 55, 2048, 1536, false},
    {"Tenor Sax", L::kReed, 7, 4, 50, 2048, 1536, false},
    {"Choir Aah", L::kVoice, 0, 5, 47, 4096, 2048, false},
    {"Choir Ooh", L::kVoice, 1, 5, 47, 4096, 2048, false},
    {"Voice Doo", L::kVoice, 2, 4, 50, 2048, 2048, false},
    {"Synth Voice", L::kVoice, 3, 4, 47, 4096, 1024, false},
    {"Nylon Guitar", L::kPluck, 0, 5, 47, 2048, 4096, false},
    {"Steel Guitar", L::kPluck, 2, 5, 47, 2048, 4096, false},
    {"Clean Guitar", L::kPluck, 5, 5, 47, 2048, 4096, false},
    {"Muted Guitar", L::kPluck, 6, 8, 42, 0, 6144, false},
    {"Harp", L::kPluck, 7, 5, 43, 2048, 4096, false},
    {"Koto", L::kPluck, 8, 4, 50, 2048, 4096, false},
    {"Sitar", L::kPluck, 9, 4, 47, 4096, 4096, false},
    {"Marimba", L::kMallet, 0, 8, 45, 2048, 3072, false},
    {"Vibraphone", L::kMallet, 1, 4, 55, 2048, 3072, false},
    {"Xylophone", L::kMallet, 2, 6, 62, 0, 6144, false},
    {"Kalimba", L::kMallet, 3, 6, 52, 2048, 3072, false},
    {"Steel Drum", L::kMallet, 4, 3, 59, 2048, 3072, false},
    {"Glocken", L::kBell, 0, 3, 79, 2048, 2048, false},
    {"Tubular Bell", L::kBell, 1, 3, 59, 4096, 4096, false},
    {"Celesta", L::kBell, 2, 3, 71, 2048, 2048, false},
    {"Music Box", L::kBell, 3, 3, 76, 2048, 2048, false},
    {"Crystal", L::kBell, 4, 3, 71, 4096, 2048, false},
    {"Temple Bell", L::kBell, 5, 2, 59, 4096, 4096, false},
    {"Finger Bass", L::kBass, 0, 4, 35, 2048, 3072, false},
    {"Pick Bass", L::kBass, 1, 4, 35, 2048, 3072, false},
    {"Slap Bass", L::kBass, 2, 4, 35, 2048, 3072, false},
    {"Fretless", L::kBass, 4, 4, 35, 2048, 2048, false},
    {"Synth Bass 1", L::kBass, 5, 4, 35, 2048, 512, false},
    {"Synth Bass 2", L::kBass, 6, 4, 35, 2048, 512, false},
    {"Saw Wave", L::kSynthSaw, 0, 8, 30, 2048, 0, false},
    {"Square Wave", L::kSynthSquare, 0, 7, 33, 2048, 0, false},
    {"Pulse 25%", L::kSynthPulse, 0, 7, 33, 2048, 0, false},
    {"Pulse 10%", L::kSynthPulse, 1, 7, 33, 2048, 0, false},
    {"Sync Lead", L::kSynthSaw, 2, 6, 40, 2048, 0, false},
    {"Hollow Wave", L::kSynthSquare, 1, 6, 40, 2048, 0, false},
    {"Digi Wave", L::kSynthPulse, 2, 5, 43, 2048, 0, false},
    {"Reso Saw", L::kSynthSaw, 3, 5, 43, 2048, 0, false},
    {"Warm Pad", L::kPad, 0, 4, 47, 4096, 2048, false},
    {"Glass Pad", L::kPad, 1, 4, 47, 4096, 2048, false},
    {"Air Pad", L::kPad, 2, 4, 47, 4096, 2048, false},
    {"Sweep Pad", L::kPad, 3, 4, 47, 4096, 2048, false},
    {"Dark Pad", L::kPad, 4, 4, 47, 4096, 2048, false},
    {"Bell Pad", L::kPad, 5, 4, 47, 4096, 2048, false},
    {"Str Ensemble", L::kPad, 6, 4, 47, 4096, 2048, false},
    {"Poly Synth", L::kSynthSaw, 4, 5, 43, 2048, 512, false},
    {"White Noise", L::kNoise, 0, 1, 127, 8192, 0, true},
    {"Pink Noise", L::kNoise, 1, 1, 127, 8192, 0, true},
    {"Wind Noise", L::kNoise, 2, 1, 127, 8192, 0, true},
    {"Breath Noise", L::kNoise, 3, 1, 127, 8192, 0, true},
    {"Scratch", L::kNoise, 4, 1, 127, 0, 6144, true},
    {"Metal Noise", L::kNoise, 5, 1, 127, 8192, 0, true},
    {"Sine", L::kSine, 0, 2, 96, 3125, 0, false},
    {"Triangle", L::kCycle, 0, 3, 60, 2048, 0, false},
    {"Saw Cycle", L::kCycle, 1, 6, 36, 2048, 0, false},
    {"Square Cycle", L::kCycle, 2, 5, 40, 2048, 0, false},
    {"Pulse Cycle", L::kCycle, 3, 5, 40, 2048, 0, false},
    {"Organ Cycle", L::kCycle, 4, 4, 48, 2048, 0, false},
    {"Formant A", L::kCycle, 5, 4, 48, 2048, 0, false},
    {"Formant O", L::kCycle, 6, 4, 48, 2048, 0, false},
    {"Bright Cycle", L::kCycle, 7, 5, 40, 2048, 0, false},
    {"Soft Cycle", L::kCycle, 8, 3, 60, 2048, 0, false},
    {"Fifth Sine", L::kCycle, 9, 3, 60, 2048, 0, false},
    {"Bass Cycle", L::kCycle, 10, 3, 36, 2048, 0, false},
    {"Digi Cycle", L::kCycle, 11, 4, 48, 2048, 0, false},
    {"Orch Hit", L::kBrass, 5, 5, 52, 0, 9000, false},
};

struct DrumDef {
    const char* name;
    uint8_t variant;  // the generator's drum recipe
    uint16_t length;  // samples
};

// Row order gives the drum's number and record; the variant is stored separately, so it need not
// equal the row number.
const DrumDef kDrumDefs[L::kDrumSamples] = {
    {"Kick 1", 0, 9000},        {"Kick 2", 1, 9000},        {"Kick Tight", 2, 5000},
    {"Kick Deep", 3, 14000},    {"Snare 1", 4, 8000},       {"Snare 2", 5, 8000},
    {"Snare Tight", 6, 5000},   {"Snare Brush", 7, 9000},   {"Side Stick", 8, 2500},
    {"Rim Shot", 9, 4000},      {"Hat Closed", 10, 2500},   {"Hat Pedal", 11, 3000},
    {"Hat Open", 12, 14000},    {"Hat Half", 13, 7000},     {"Tom Low", 14, 12000},
    {"Tom Mid", 15, 10000},     {"Tom High", 16, 9000},     {"Tom Floor", 17, 14000},
    {"Crash 1", 18, 40000},     {"Crash 2", 19, 36000},     {"Ride", 20, 36000},
    {"Ride Bell", 21, 24000},   {"China", 22, 32000},       {"Splash", 23, 18000},
    {"Clap", 24, 8000},         {"Clap Room", 25, 14000},   {"Cowbell", 26, 6000},
    {"Clave", 27, 3000},        {"Tambourine", 28, 9000},   {"Shaker", 29, 5000},
    {"Conga Hi", 30, 7000},     {"Conga Lo", 31, 9000},     {"Bongo Hi", 32, 5000},
    {"Bongo Lo", 33, 6000},     {"Timbale", 34, 10000},     {"Agogo", 35, 8000},
    {"Woodblock", 36, 3000},    {"Triangle Hit", 37, 24000}, {"Cabasa", 38, 4000},
    {"Guiro", 39, 8000},        {"Finger Snap", 40, 3000},  {"Zap", 41, 5000},
    {"Synth Kick", 42, 10000},  {"Synth Snare", 43, 7000},
};

// Fills exactly 12 bytes with no terminator: a shorter name is padded with spaces, a longer one
// cut.
void PutName(uint8_t* p, const char* name) {
    std::memset(p, ' ', 12);
    std::memcpy(p, name, std::min<size_t>(std::strlen(name), 12));
}

// Negative values come out in two's complement: -3 is stored as FF FD.
void PutBe16(uint8_t* p, int v) {
    p[0] = uint8_t((v >> 8) & 0xFF);
    p[1] = uint8_t(v & 0xFF);
}

void PutBe32(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v >> 24);
    p[1] = uint8_t(v >> 16);
    p[2] = uint8_t(v >> 8);
    p[3] = uint8_t(v);
}

// Equal temperament around key 69 at 440 Hz; key 60 gives about 261.63 Hz.
double KeyFrequency(int key) { return 440.0 * std::pow(2.0, (key - 69) / 12.0); }

// Our own scrambler constants: a 31-bit seed and feedback mask.
constexpr uint32_t kScrambleSeed = 0x2B6E3D19u;
constexpr uint32_t kScrambleMask = 0x5A31C6E7u;
constexpr char kCheckTag[CN6SampleSetLayout::kCheckTagSize + 1] = "N6VXCRC1";

}  // namespace

// With no destructor to run at exit, the static object in Get stays usable while other statics are
// being destroyed.
static_assert(std::is_trivially_destructible_v<CN6SampleSetLayout>);

const CN6SampleSetLayout& CN6SampleSetLayout::Get() {
    static const CN6SampleSetLayout layout;
    return layout;
}

namespace {

// One step of the register: shift left by one, feeding the mask back when
// bit 30 was set. The step is linear in the register's bits, so a run of
// steps, and the key bytes it gives, is the XOR of what each byte of the
// starting register alone would give: tables by byte do sixteen steps at once.
constexpr uint32_t kScrambleFeedback = (kScrambleMask << 1) | 1u;

// The subtraction turns bit 30 into a mask of all ones or all zeros, so there is no branch. Bit 31
// of the feedback is set and cancels the bit that the shift moves up, so the register is back
// within 31 bits after each step.
inline uint32_t ScrambleStep(uint32_t r) { return (r << 1) ^ (kScrambleFeedback & (0u - ((r >> 30) & 1u))); }

struct ScrambleTables {
    static constexpr int kRun = 16;           // key bytes per lookup
    uint64_t key[2][4][256];                  // key bytes 0-7 and 8-15 of a run, little-endian
    uint32_t next[4][256];                    // the register after the run
    ScrambleTables() {
        for (int b = 0; b < 4; ++b)
            for (uint32_t v = 0; v < 256; ++v) {
                // Only byte b of the register is non-zero here; by linearity the four bytes'
                // results can be combined later by XOR.
                uint32_t r = v << (8 * b);
                uint64_t words[2] = {0, 0};
                for (int i = 0; i < kRun; ++i) {
                    // The register steps before its byte is taken, the same order as the byte loop
                    // in Scramble; the two must agree or the tables give another key stream.
                    r = ScrambleStep(r);
                    // Key byte i lands in byte i % 8 of word i / 8, so byte 9 fills bits 8 to 15
                    // of the second word. On a little-endian machine that matches the byte order
                    // in memory.
                    words[i / 8] |= uint64_t((r >> 8) & 0xFF) << (8 * (i % 8));
                }
                key[0][b][v] = words[0];
                key[1][b][v] = words[1];
                next[b][v] = r;
            }
    }
    template <class Table>
    static auto Sum(const Table& t, uint32_t r) {
        return t[0][r & 0xFF] ^ t[1][(r >> 8) & 0xFF] ^ t[2][(r >> 16) & 0xFF] ^ t[3][r >> 24];
    }
    // One run over 16 bytes at p from register r; the register after it.
    uint32_t Run(uint8_t* p, uint32_t r) const {
        uint64_t words[2];
        // Copying through memcpy lets p have any alignment.
        std::memcpy(words, p, sizeof words);
        words[0] ^= Sum(key[0], r);
        words[1] ^= Sum(key[1], r);
        std::memcpy(p, words, sizeof words);
        return Sum(next, r);
    }
    // The register `runs` runs after r, without the bytes: the run is a
    // linear map, raised to the power by squaring (a 32 x 32 bit matrix).
    uint32_t Skip(uint32_t r, size_t runs) const {
        uint32_t power[32];
        // Column j is the register that one run leaves when only bit j was set at the start;
        // together the columns are the matrix of one run.
        for (int j = 0; j < 32; ++j) power[j] = Sum(next, 1u << j);
        // Multiplies the matrix by v: the XOR of the columns whose bits are set in v.
        auto apply = [](const uint32_t* m, uint32_t v) {
            uint32_t out = 0;
            for (int j = 0; j < 32; ++j)
                if ((v >> j) & 1u) out ^= m[j];
            return out;
        };
        // Takes the bits of `runs` from the lowest up while power stands for 1, 2, 4 and so on
        // runs. For 5 runs it applies the one-run matrix, skips the two-run one and applies the
        // four-run one. With 0 runs r comes back unchanged.
        for (; runs; runs >>= 1) {
            if (runs & 1) r = apply(power, r);
            // Each new column needs all the old ones, so the square is built aside and copied back
            // afterwards.
            uint32_t squared[32];
            for (int j = 0; j < 32; ++j) squared[j] = apply(power, power[j]);
            std::memcpy(power, squared, sizeof power);
        }
        return r;
    }
};

}  // namespace

// The key stream starts from the same seed on each call, so a second call over the same bytes
// restores them. A buffer has to be passed whole: split over several calls, each piece would start
// the stream again.
void CN6SampleSetLayout::Scramble(uint8_t* data, size_t size) {
    uint32_t r = kScrambleSeed;
    size_t i = 0;
    // The table words assume little-endian memory; other machines do all the work in the byte loop
    // at the end, with the same result.
    if constexpr (std::endian::native == std::endian::little) {
        static const ScrambleTables tables;
        constexpr size_t kRun = ScrambleTables::kRun;
        // Each run waits for the register the one before it leaves: four
        // stretches, their registers found by skipping ahead, run side by
        // side keep the processor busy.
        constexpr int kLanes = 4;
        // Rounded down to whole runs of 16 bytes. For 100,000 bytes a stretch is 24,992; four of
        // them cover 99,968 and the remaining 32 bytes are two single runs.
        const size_t stretch = size / kLanes / kRun * kRun;
        if (stretch >= 4096) {
            uint32_t lane[kLanes];
            // Lane k starts with the register that a sequential pass would have on reaching its
            // stretch; lane 0 skips nothing and keeps the seed.
            for (int k = 0; k < kLanes; ++k) lane[k] = tables.Skip(r, k * (stretch / kRun));
            for (; i < stretch; i += kRun)
                for (int k = 0; k < kLanes; ++k) lane[k] = tables.Run(data + k * stretch + i, lane[k]);
            // The last lane ends where a sequential pass over all four stretches would, so its
            // register continues the stream for the bytes behind them.
            r = lane[kLanes - 1];
            i = kLanes * stretch;
        }
        // Written as a sum because size - kRun would wrap around for buffers shorter than one run.
        for (; i + kRun <= size; i += kRun) r = tables.Run(data + i, r);
    }
    // Finishes the last bytes that do not fill a run, carrying on from the same register.
    for (; i < size; ++i) {
        r = ScrambleStep(r);
        data[i] ^= uint8_t((r >> 8) & 0xFF);
    }
}

// Writes the tag and then the CRC-32 of the FileSize() bytes at samples, high byte first. The tag
// itself is not part of the sum.
void CN6SampleSetLayout::MakeCheck(const uint8_t* samples, uint8_t* check) const {
    std::memcpy(check, kCheckTag, kCheckTagSize);
    uLong crc = crc32(0L, Z_NULL, 0);
    // zlib counts in 32-bit lengths.
    for (size_t at = 0, size = FileSize(); at < size;) {
        // Pieces of at most 1 GiB fit zlib's length type, and passing the running value back in
        // gives the same CRC as a single pass.
        const size_t n = std::min<size_t>(size - at, 1u << 30);
        crc = crc32(crc, samples + at, static_cast<uInt>(n));
        at += n;
    }
    PutBe32(check + kCheckTagSize, static_cast<uint32_t>(crc));
}

// Returns null for a good file, else a reason worded to follow a mention of the file. The size is
// tested first because the later reads rely on it, and the checksum last because it reads all the
// sample data.
const char* CN6SampleSetLayout::CheckFile(const uint8_t* file, size_t size) const {
    if (size != DataFileSize()) return "its size is not that of this version's sample data";
    const uint8_t* check = file + FileSize();
    // Testing the tag on its own tells a file without a record from one whose contents have
    // changed.
    if (std::memcmp(check, kCheckTag, kCheckTagSize) != 0) return "it carries no check record";
    uint8_t expected[kCheckSize];
    MakeCheck(file, expected);
    if (std::memcmp(check, expected, kCheckSize) != 0) return "its contents do not match their checksum (damaged)";
    return nullptr;
}

// Places the sample at the next free position and moves m_total past its end and the padding. The
// positions are written into s itself, so the caller can put them in its record. A looped sample
// ignores oneShotLength and a one-shot ignores the other two lengths.
void CN6SampleSetLayout::AddSample(Sample& s, uint32_t attack, uint32_t loopLength,
                                   uint32_t oneShotLength) {
    s.start = m_total;
    if (s.loop) {
        s.loopStart = s.start + attack;
        // The end is one past the last sample: 6144 of attack and a loop of 2048 put it 8192 after
        // the start.
        s.end = s.loopStart + loopLength;
    } else {
        // A one-shot has no loop, so the field simply repeats the start.
        s.loopStart = s.start;
        s.end = s.start + oneShotLength;
    }
    m_total = s.end + kPadding;
    // The checked access throws if the table is too small for the set.
    m_samples.at(m_sampleCount++) = s;
}

CN6SampleSetLayout::CN6SampleSetLayout() {
    // A short silent lead-in, so that no sample starts at position 0.
    m_total = kPadding;
    for (int ms = 0; ms < kMultisounds; ++ms) {
        const MultisoundDef& d = kSoundDefs[ms];
        uint8_t* rec = &m_ms[size_t(ms) * kMsRecordSize];
        // The record holds the number of its first split, so it has to be written before the loop
        // below advances the count.
        PutBe32(rec, uint32_t(m_splitCount));
        rec[4] = uint8_t(d.family);
        rec[5] = d.splits;
        PutName(rec + 6, d.name);
        const int n = d.splits;
        // Spreads the top keys evenly from firstTop to 127. Grand Piano has 8 splits from key 35,
        // so the span is 92 / 7 = 13.14 and the tops are 35, 48, 61, 74, 88, 101, 114 and 127.
        const double span = n > 1 ? double(127 - d.firstTop) / (n - 1) : 12.0;
        int bottom = 0;
        for (int i = 0; i < n; ++i) {
            // Tested before the split record is written, since m_splitCount is its index.
            if (m_splitCount >= kMaxSplits) throw std::logic_error("too many splits");
            const int top = n == 1 ? 127 : d.firstTop + int(std::lround(i * span));
            // The sine's lowest split is recorded at A4, the tuning's
            // reference; the tone generator plays a sample no more than three
            // octaves above its key, so its keys above are a split of their
            // own, recorded as low as that reach allows (with a full bend of
            // two semitones above its top): a sine high in its sample's band
            // would carry the interpolation's images.
            int sampleKey;
            // Grand Piano's lowest split, up to key 35, is recorded at 35 - 6 = 29, and the next,
            // keys 36 to 48, at its middle, 42. The sine's two splits end at 96 and 127 and are
            // recorded at 69 and 127 - 34 = 93.
            if (n == 1 || (d.family == kSine && i == 0))
                sampleKey = 69;
            else if (d.family == kSine)
                sampleKey = top - (36 - 2);
            else if (i == 0)
                sampleKey = std::max(0, top - int(span / 2));
            else
                sampleKey = (bottom + top + 1) / 2;
            Sample s{};
            s.family = d.family;
            s.variant = d.variant;
            s.sound = int16_t(ms);
            s.split = int16_t(i);
            s.sampleKey = uint8_t(sampleKey);
            s.bottomKey = uint8_t(bottom);
            s.topKey = uint8_t(top);
            s.loop = d.loop != 0;
            s.fixedPitch = d.fixedPitch;
            int correction = 0;
            if (!d.fixedPitch) {
                const double nominal = KeyFrequency(sampleKey);
                const double loopLen = d.loop ? d.loop : 2048.0;
                // A whole number of cycles, at least one, has to fit the loop so that the waveform
                // joins up where it repeats.
                s.cycles = uint32_t(std::max(1L, std::lround(nominal * loopLen / kRecordRate)));
                // Rounding to whole cycles shifts the pitch of a looped sample slightly, so its
                // real frequency is worked out again; a one-shot keeps the nominal one.
                s.frequency = d.loop ? s.cycles * kRecordRate / loopLen : nominal;
                // The pitch error in 1/128 semitone, 1536 to the octave, positive when the sample
                // is sharp: 1 percent sharp gives 22.
                correction = int(std::lround(1536.0 * std::log2(s.frequency / nominal)));
                // The frequency the sample reaches when played at the top key of its split,
                // doubling for each 12 keys above sampleKey.
                s.topFrequency = s.frequency * std::pow(2.0, (top - sampleKey) / 12.0);
            }
            // The length goes in both as attack and as one-shot length; s.loop decides which one
            // counts. This has to come before the record, which takes its positions from s.
            AddSample(s, d.length, d.loop, d.length);
            uint8_t* r = &m_rel[size_t(m_splitCount) * kSplitRecordSize];
            r[0] = uint8_t(top);
            // Keys need only seven bits, so bit 7 is free for the fixed-pitch mark: a noise at key
            // 69 is stored as C5 hex.
            r[3] = uint8_t(sampleKey | (d.fixedPitch ? 0x80 : 0));
            PutBe16(r + 8, correction);
            PutBe32(r + 12, s.start);
            // The position takes the low 26 bits and bit 26 marks a loop; the mask keeps a
            // position from spilling into the flag.
            PutBe32(r + 16, (s.loopStart & 0x03FFFFFFu) | (s.loop ? (1u << 26) : 0u));
            PutBe32(r + 20, s.end);
            ++m_splitCount;
            // The next split starts right above this one, so the splits cover keys 0 to 127
            // without a gap or overlap.
            bottom = top + 1;
        }
    }
    // Drums continue the same running position and sample table, so they lie behind the multisound
    // samples.
    for (int k = 0; k < kDrumSamples; ++k) {
        const DrumDef& d = kDrumDefs[k];
        Sample s{};
        s.family = kDrum;
        s.variant = d.variant;
        s.sound = int16_t(k);
        // Drums belong to no split, and -1 sets them apart from split numbers, which start at 0.
        s.split = -1;
        s.sampleKey = 60;
        s.topKey = 127;
        AddSample(s, 0, 0, d.length);
        uint8_t* r = &m_dsl[size_t(k) * kDrumRecordSize];
        PutName(r, d.name);
        PutBe32(r + 16, s.start);
        // Bit 26 stays clear, since drums are one-shots, and the position equals the start.
        PutBe32(r + 20, s.loopStart & 0x03FFFFFFu);
        PutBe32(r + 24, s.end);
    }
}
