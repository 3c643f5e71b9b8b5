// The layout of the sample data file "n6vx.dat" and the three tables that
// index it (multisounds, splits, drum samples). Built deterministically from
// the sound list below, so that the tone generator's tables and the resource
// generator that writes the file can never disagree.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

class CN6SampleSetLayout {
public:
    // How the resource generator synthesises a sound.
    enum Family : uint8_t {
        kPiano, kEPiano, kOrgan, kStrings, kBrass, kReed, kFlute, kVoice, kPluck,
        kMallet, kBell, kSynthSaw, kSynthSquare, kSynthPulse, kBass, kPad, kNoise,
        kSine, kCycle, kDrum
    };

    static constexpr int kMultisounds = 100;
    static constexpr int kMaxSplits = 468;
    static constexpr int kDrumSamples = 44;
    static constexpr int kMsRecordSize = 20;
    static constexpr int kSplitRecordSize = 24;
    static constexpr int kDrumRecordSize = 28;
    static constexpr double kRecordRate = 31250.0;  // rate at which samples play at their key
    // Samples after every end: a copy of the loop start for loops, else
    // silence (the interpolator reads eight samples ahead).
    static constexpr uint32_t kPadding = 16;
    // Shortest loop a valid split may have: longer than one step of the fastest increment.
    static constexpr uint32_t kMinLoop = 16;

    // One sample of the data file, as the generator fills it.
    struct Sample {
        Family family;
        uint8_t variant;
        int16_t sound;        // multisound 0..99 or drum sample 0..43
        int16_t split;        // split within its multisound; -1 for a drum sample
        uint8_t sampleKey;    // key of the recorded pitch (without the fixed-pitch bit)
        uint8_t bottomKey;    // keys the split serves
        uint8_t topKey;
        bool loop;
        bool fixedPitch;
        uint32_t start;       // positions in samples from the start of the data
        uint32_t loopStart;
        uint32_t end;         // loop end (loops) or first sample after a one-shot
        uint32_t cycles;      // fundamental cycles within one loop (periodic sounds)
        double frequency;     // recorded fundamental in Hz (0: unpitched)
        double topFrequency;  // fundamental when played at the split's top key
    };

    static const CN6SampleSetLayout& Get();

    const uint8_t* MultisoundTable() const { return m_ms.data(); }  // 100 x 20 bytes
    const uint8_t* SplitTable() const { return m_rel.data(); }      // 468 x 24 bytes
    const uint8_t* DrumTable() const { return m_dsl.data(); }       // 44 x 28 bytes
    int SplitCount() const { return m_splitCount; }
    std::span<const Sample> Samples() const { return {m_samples.data(), m_sampleCount}; }
    uint32_t TotalSamples() const { return m_total; }
    size_t FileSize() const { return size_t(m_total) * 2; }  // the sample bytes

    // After the samples the file ends in a check record the generator
    // writes: a tag and the CRC-32 (zlib's, high byte first) of the
    // (scrambled) sample bytes. It finds a damaged file as a digest would,
    // at a fraction of the cost every first instance pays.
    static constexpr size_t kCheckTagSize = 8;
    static constexpr size_t kCrcSize = 4;
    static constexpr size_t kCheckSize = kCheckTagSize + kCrcSize;
    size_t DataFileSize() const { return FileSize() + kCheckSize; }
    // Fills the check record for the scrambled sample bytes.
    void MakeCheck(const uint8_t* samples, uint8_t* check) const;
    // Why a whole file cannot be this layout's sample data (a short
    // sentence), or none when it is.
    const char* CheckFile(const uint8_t* file, size_t size) const;

    // Scrambles or unscrambles (the same operation) the bytes of the file.
    static void Scramble(uint8_t* data, size_t size);

private:
    CN6SampleSetLayout();
    void AddSample(Sample& s, uint32_t attack, uint32_t loopLength, uint32_t oneShotLength);

    // All in the object, nothing on the heap: with no destructor to run, the
    // tables stay whole while a process exits with its audio thread still
    // rendering from them.
    std::array<uint8_t, size_t(kMultisounds) * kMsRecordSize> m_ms{};
    std::array<uint8_t, size_t(kMaxSplits) * kSplitRecordSize> m_rel{};
    std::array<uint8_t, size_t(kDrumSamples) * kDrumRecordSize> m_dsl{};
    std::array<Sample, size_t(kMaxSplits) + kDrumSamples> m_samples{};
    size_t m_sampleCount = 0;
    int m_splitCount = 0;
    uint32_t m_total = 0;
};
