// Reads a Standard MIDI File (format 0 or 1) into one time-ordered list of
// channel messages with their times, following every tempo change. Every
// read is bounded by the file's own length: a truncated or malformed file
// gives an error text and no sequence.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace n6host {

struct SmfEvent {
    uint64_t tick = 0;
    double micros = 0.0;      // time from the start of the file
    uint8_t bytes[3] = {0, 0, 0};
    uint8_t size = 0;         // 1..3

    // A note-on that starts a note (velocity 0 is a note-off).
    bool IsNoteOn() const { return size == 3 && (bytes[0] & 0xF0) == 0x90 && bytes[2] != 0; }
};

struct SmfTempo {
    uint64_t tick = 0;
    double micros = 0.0;      // time at which this tempo starts
    uint32_t microsPerQuarter = 500000;
};

struct SmfSequence {
    int format = 0;
    int trackCount = 0;
    int division = 480;       // ticks per quarter note (time-code files: ticks per second)
    bool timeCode = false;    // division is frames x ticks per frame, not per quarter
    double timeCodeTicksPerSecond = 0.0;
    std::vector<SmfEvent> events;   // channel messages, all tracks merged, in time order
    std::vector<SmfTempo> tempos;   // first entry at tick 0
    int timeSigNumerator = 4;
    int timeSigDenominator = 4;
    uint64_t endTick = 0;     // the latest end of any track
    double endMicros = 0.0;

    // Tempo in beats per minute and position in quarter notes at a time.
    double TempoAtMicros(double micros) const;
    double QuartersAtMicros(double micros) const;
    double MicrosAtTick(uint64_t tick) const;
};

class SmfReader {
public:
    // Largest file accepted; real files are far smaller.
    static constexpr size_t kMaxFileBytes = 64u << 20;

    static bool ReadFile(const std::string& path, SmfSequence* out, std::string* error);
    static bool Parse(const uint8_t* data, size_t size, SmfSequence* out, std::string* error);
};

}  // namespace n6host
