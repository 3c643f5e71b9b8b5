// The six audition phrases: short loops of our own in Standard MIDI File
// form 0 (one track, 480 ticks a quarter), written for the player that
// plays the first track only, skips the first delta time and starts again
// at the end of the track. Each phrase opens with its title and tempo at
// tick 0, plays its first note at tick 0, closes every note before the
// end, and ends exactly on a bar line, so that the loop has neither gap nor
// stuck note.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "plugin/CN6ResourceManager.h"
#include "tools/gen/GenStep.h"

namespace {

constexpr uint32_t kQuarter = 480;
constexpr uint32_t kBar = 4 * kQuarter;

struct Note {
    uint32_t start, length;
    uint8_t key, velocity;
};

struct Phrase {
    std::vector<Note> notes;
    uint32_t bars = 0;
    uint8_t channel = 0;
};

void PutBE(std::vector<unsigned char>& out, uint32_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

void PutVarLen(std::vector<unsigned char>& out, uint32_t value) {
    unsigned char buf[5];
    int n = 0;
    buf[n++] = value & 0x7F;
    while ((value >>= 7) != 0) buf[n++] = static_cast<unsigned char>(0x80 | (value & 0x7F));
    while (n > 0) out.push_back(buf[--n]);
}

std::vector<unsigned char> WritePhrase(const Phrase& phrase, const std::string& title) {
    struct Event {
        uint32_t tick;
        bool on;
        uint8_t key, velocity;
    };
    std::vector<Event> events;
    const uint32_t end = phrase.bars * kBar;
    for (const Note& n : phrase.notes) {
        if (n.start >= end || n.length == 0) continue;
        events.push_back({n.start, true, n.key, n.velocity});
        events.push_back({std::min(n.start + n.length, end), false, n.key, 0});
    }
    // At one tick the note-offs go first, so that a repeated key sounds
    // again.
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        return a.tick != b.tick ? a.tick < b.tick : (!a.on && b.on);
    });

    std::vector<unsigned char> track;
    PutVarLen(track, 0);
    track.push_back(0xFF);
    track.push_back(0x03);  // title
    PutVarLen(track, static_cast<uint32_t>(title.size()));
    track.insert(track.end(), title.begin(), title.end());
    PutVarLen(track, 0);
    track.push_back(0xFF);
    track.push_back(0x51);  // 120 beats a minute, for other players
    track.push_back(0x03);
    PutBE(track, 500000, 3);
    uint32_t now = 0;
    for (const Event& e : events) {
        PutVarLen(track, e.tick - now);
        now = e.tick;
        track.push_back(static_cast<unsigned char>((e.on ? 0x90 : 0x80) | phrase.channel));
        track.push_back(e.key);
        track.push_back(e.on ? e.velocity : 64);
    }
    PutVarLen(track, end - now);
    track.push_back(0xFF);
    track.push_back(0x2F);  // end of track, on the bar line
    track.push_back(0x00);

    std::vector<unsigned char> file;
    const char* header = "MThd";
    file.insert(file.end(), header, header + 4);
    PutBE(file, 6, 4);
    PutBE(file, 0, 2);  // format 0
    PutBE(file, 1, 2);  // one track
    PutBE(file, kQuarter, 2);
    const char* chunk = "MTrk";
    file.insert(file.end(), chunk, chunk + 4);
    PutBE(file, static_cast<uint32_t>(track.size()), 4);
    file.insert(file.end(), track.begin(), track.end());
    return file;
}

// Chords of the loops, root position from the given bass.
struct Chord {
    uint8_t keys[4];
};
// A minor, F major, C major, G major (with sevenths where they colour).
constexpr Chord kProgression[4] = {{{57, 60, 64, 67}}, {{53, 57, 60, 64}}, {{48, 55, 60, 64}}, {{55, 59, 62, 65}}};

void Add(Phrase& p, uint32_t start, uint32_t length, uint8_t key, uint8_t velocity) {
    p.notes.push_back({start, length, key, velocity});
}

// A held chord each bar under a motif of eighths and quarters.
Phrase IntroLoop() {
    Phrase p;
    p.bars = 4;
    static const int8_t kMotif[4][8] = {
        {76, 74, 72, 74, 76, -1, 76, 77}, {77, 76, 74, 72, 69, -1, 72, 74},
        {76, 74, 72, 71, 72, -1, 67, 72}, {74, 72, 71, 69, 71, -1, -1, -1}};
    for (uint32_t bar = 0; bar < 4; ++bar) {
        const uint32_t at = bar * kBar;
        for (int k = 1; k < 4; ++k) Add(p, at, kBar - 60, kProgression[bar].keys[k], 70);
        Add(p, at, kBar - 60, static_cast<uint8_t>(kProgression[bar].keys[0] - 12), 80);
        for (int e = 0; e < 8; ++e) {
            if (kMotif[bar][e] < 0) continue;
            const bool held = e + 1 < 8 && kMotif[bar][e + 1] < 0;
            Add(p, at + e * kQuarter / 2, held ? kQuarter - 30 : kQuarter / 2 - 30, static_cast<uint8_t>(kMotif[bar][e]),
                static_cast<uint8_t>(e % 2 ? 84 : 100));
        }
    }
    return p;
}

// Sixteenths up and down each chord.
Phrase Arpeggio() {
    Phrase p;
    p.bars = 4;
    static const int kShape[16] = {0, 1, 2, 3, 4, 3, 2, 1, 0, 1, 2, 3, 4, 5, 4, 2};
    for (uint32_t bar = 0; bar < 4; ++bar) {
        const Chord& c = kProgression[bar];
        uint8_t tones[6] = {c.keys[0], c.keys[1], c.keys[2], c.keys[3], static_cast<uint8_t>(c.keys[0] + 12),
                            static_cast<uint8_t>(c.keys[1] + 12)};
        for (int s = 0; s < 16; ++s)
            Add(p, bar * kBar + s * kQuarter / 4, kQuarter / 4 - 15, static_cast<uint8_t>(tones[kShape[s]] + 12),
                static_cast<uint8_t>(s % 4 == 0 ? 104 : 80));
    }
    return p;
}

// A walking bass in quarters and chord stabs off the beat.
Phrase BassAndChord() {
    Phrase p;
    p.bars = 4;
    for (uint32_t bar = 0; bar < 4; ++bar) {
        const Chord& c = kProgression[bar];
        const uint8_t root = static_cast<uint8_t>(c.keys[0] - 24);
        const uint8_t line[4] = {root, static_cast<uint8_t>(root + 7), static_cast<uint8_t>(root + 12),
                                 static_cast<uint8_t>(root + 7)};
        for (int q = 0; q < 4; ++q) {
            const uint32_t at = bar * kBar + q * kQuarter;
            Add(p, at, kQuarter - 40, line[q], static_cast<uint8_t>(q == 0 ? 110 : 92));
            for (int k = 1; k < 4; ++k) Add(p, at + kQuarter / 2, kQuarter / 4, c.keys[k], 76);
        }
    }
    return p;
}

// A tune doubled an octave below.
Phrase Octave() {
    Phrase p;
    p.bars = 4;
    struct Step {
        int8_t key;
        uint8_t eighths;
    };
    static const Step kTune[] = {{69, 2}, {72, 1}, {74, 1}, {76, 3}, {74, 1}, {72, 2}, {71, 2}, {69, 2}, {67, 2},
                                 {69, 3}, {72, 1}, {71, 2}, {67, 2}, {69, 4}, {-1, 4}};
    uint32_t at = 0;
    for (const Step& s : kTune) {
        const uint32_t len = s.eighths * kQuarter / 2;
        if (s.key >= 0) {
            Add(p, at, len - 40, static_cast<uint8_t>(s.key), 96);
            Add(p, at, len - 40, static_cast<uint8_t>(s.key - 12), 88);
        }
        at += len;
    }
    return p;
}

// Whole-bar chords for pads and strings.
Phrase SlowChord() {
    Phrase p;
    p.bars = 4;
    for (uint32_t bar = 0; bar < 4; ++bar) {
        for (int k = 0; k < 4; ++k) Add(p, bar * kBar, kBar - 20, kProgression[bar].keys[k], 72);
        Add(p, bar * kBar, kBar - 20, static_cast<uint8_t>(kProgression[bar].keys[0] - 12), 72);
    }
    return p;
}

// A two-bar beat on the drum channel with a fill through the toms.
Phrase DrumAssignCheck() {
    Phrase p;
    p.bars = 2;
    p.channel = 9;
    constexpr uint8_t kKick = 36, kSnare = 38, kHat = 42, kOpenHat = 46, kCrash = 49, kHighTom = 50, kMidTom = 47,
                      kLowTom = 45;
    constexpr uint32_t kHit = 60;
    Add(p, 0, kHit, kCrash, 110);
    for (uint32_t bar = 0; bar < 2; ++bar) {
        const uint32_t at = bar * kBar;
        for (int e = 0; e < 8; ++e) {
            if (bar == 1 && e >= 6) break;  // the fill takes the last beat
            Add(p, at + e * kQuarter / 2, kHit, e == 7 ? kOpenHat : kHat, static_cast<uint8_t>(e % 2 ? 70 : 96));
        }
        Add(p, at, kHit, kKick, 112);
        Add(p, at + 2 * kQuarter, kHit, kKick, 104);
        Add(p, at + 5 * kQuarter / 2, kHit, kKick, 90);
        Add(p, at + kQuarter, kHit, kSnare, 108);
        Add(p, at + 3 * kQuarter, kHit, kSnare, 108);
    }
    const uint8_t fill[4] = {kHighTom, kHighTom, kMidTom, kLowTom};
    for (int s = 0; s < 4; ++s) Add(p, kBar + 3 * kQuarter + s * kQuarter / 4, kHit, fill[s], 100);
    return p;
}

// "1.IntroLoop.mid" -> "IntroLoop".
std::string TitleOf(const std::string& fileName) {
    std::string title = fileName;
    const size_t dot = title.find('.');
    if (dot != std::string::npos) title.erase(0, dot + 1);
    const size_t ext = title.rfind(".mid");
    if (ext != std::string::npos) title.erase(ext);
    return title;
}

bool GeneratePhrases(const std::string& dir) {
    Phrase (*const kPhrases[])() = {IntroLoop, Arpeggio, BassAndChord, Octave, SlowChord, DrumAssignCheck};
    for (const CN6ResourceManager::tagMacResourceInfo& row : CN6ResourceManager::sm_amMacResourceInfo) {
        if (std::memcmp(row.type, "MIDI", 4) != 0) continue;
        const long n = row.id - 500;
        if (n < 0 || n >= static_cast<long>(std::size(kPhrases))) return false;
        const std::string name(row.fileName, strnlen(row.fileName, sizeof row.fileName));
        const std::vector<unsigned char> data = WritePhrase(kPhrases[n](), TitleOf(name));
        if (!n6gen::WriteResourceFile(dir, name, data.data(), data.size())) return false;
    }
    return true;
}

}  // namespace

N6GEN_STEP("phrases", GeneratePhrases);
