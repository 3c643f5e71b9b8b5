/*
 * Turns the bytes of a MIDI file into an SmfSequence and converts between ticks, microseconds and
 * quarter notes. Parse checks the header and runs one TrackParser per MTrk chunk, all appending to
 * shared lists of raw events and tempos. Those lists are then sorted, the tempo map is built, and
 * last the events get their times from it, because a tempo in one track also governs notes in the
 * others. The result reaches the caller only at the very end, so a failed parse leaves the output
 * sequence untouched.
 */
#include "tools/host/SmfReader.h"

#include "tools/host/FileUtil.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace n6host {
namespace {

// An event before it has a time: its tick is known while the track is read, its microseconds only
// once the tempos of all tracks are. `size` includes the status byte; a two-byte message leaves
// the last byte 0.
struct RawEvent {
    uint64_t tick;
    uint8_t bytes[3];
    uint8_t size;
};

struct RawTempo {
    uint64_t tick;
    uint32_t microsPerQuarter;
};

std::string Hex(unsigned value) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%02X", value);
    return buf;
}

uint32_t Be32(const uint8_t* p) {
    // The casts come before the shifts because a uint8_t promotes to int, where a top byte of 0x80
    // or more would be shifted into the sign bit.
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

uint16_t Be16(const uint8_t* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }

// Expects a channel status, 0x80 to 0xEF; Run handles or refuses the others first. The mask drops
// the channel, so 0xC5 counts as 0xC0 and takes one data byte.
int DataBytesOf(uint8_t status) {
    switch (status & 0xF0) {
        case 0xC0:
        case 0xD0: return 1;
        default: return 2;
    }
}

// One track chunk's bytes, [pos, end) of the file.
class TrackParser {
public:
    // `number`: the track as a user counts them, from 1.
    TrackParser(const uint8_t* data, size_t begin, size_t end, int number)
        : data_(data), pos_(begin), end_(end), number_(number) {}

    // Appends to the lists shared by all tracks, so after a failure they may hold part of this
    // one. pos_ never passes end_, which keeps the unsigned `end_ - pos_` in the checks below from
    // wrapping.
    bool Run(std::vector<RawEvent>* events, std::vector<RawTempo>* tempos, SmfSequence* seq,
             bool* haveTimeSig, uint64_t* endTick, std::string* error) {
        uint64_t tick = 0;
        uint8_t running = 0;
        while (pos_ < end_) {
            uint32_t delta = 0;
            if (!ReadVarLen(&delta, "event time", error)) return false;
            tick += delta;
            if (pos_ >= end_) return Fail("truncated event", error);
            const uint8_t b = data_[pos_];
            if (b == 0xFF) {
                ++pos_;
                running = 0;  // a meta event cancels running status
                if (pos_ >= end_) return Fail("truncated meta event", error);
                const uint8_t type = data_[pos_++];
                uint32_t len = 0;
                if (!ReadVarLen(&len, "meta event length", error)) return false;
                // Compared with the bytes left rather than as pos_ + len, so a huge length cannot
                // overflow the sum.
                if (len > end_ - pos_) return Fail("meta event runs past the end of the track", error);
                const uint8_t* body = data_ + pos_;
                pos_ += len;
                if (type == 0x2F) {
                    *endTick = tick;
                    // Bytes after the end-of-track event are ignored; Parse finds the next chunk
                    // by the declared length, not by where this stopped.
                    return true;
                }
                if (type == 0x51 && len >= 3) {
                    const uint32_t mpq = (uint32_t(body[0]) << 16) | (uint32_t(body[1]) << 8) | body[2];
                    // A tempo of 0 is dropped because TempoAtMicros and QuartersAtMicros divide by
                    // it.
                    if (mpq > 0) tempos->push_back({tick, mpq});
                } else if (type == 0x58 && len >= 2 && body[1] <= 6 && body[0] > 0) {
                    // The sequence keeps a single time signature: the first one read, unless a
                    // later one stands at tick 0. The denominator is stored as a power of two, so
                    // the bytes 6, 3 give 6/8.
                    if (!*haveTimeSig || tick == 0) {
                        seq->timeSigNumerator = body[0];
                        seq->timeSigDenominator = 1 << body[1];
                        *haveTimeSig = true;
                    }
                }
                continue;
            }
            if (b == 0xF0 || b == 0xF7) {
                ++pos_;
                running = 0;  // so does a system exclusive message
                uint32_t len = 0;
                if (!ReadVarLen(&len, "system exclusive length", error)) return false;
                if (len > end_ - pos_) return Fail("system exclusive message runs past the end of the track", error);
                pos_ += len;
                continue;
            }
            if (b > 0xF0) return Fail("unexpected status byte " + Hex(b), error);
            uint8_t status;
            if (b & 0x80) {
                status = b;
                running = b;
                ++pos_;
            } else {
                // Running status: a message may leave out its status byte and reuse the last one.
                // The data byte is not consumed here, so the loop below reads it as the first of
                // the message.
                if (running == 0) return Fail("data byte " + Hex(b) + " without a status byte", error);
                status = running;
            }
            const int n = DataBytesOf(status);
            if (end_ - pos_ < static_cast<size_t>(n)) return Fail("truncated channel message", error);
            RawEvent ev{tick, {status, 0, 0}, static_cast<uint8_t>(n + 1)};
            for (int i = 0; i < n; ++i) {
                const uint8_t d = data_[pos_++];
                if (d & 0x80) return Fail("status byte " + Hex(d) + " where a data byte belongs", error);
                ev.bytes[1 + i] = d;
            }
            events->push_back(ev);
        }
        *endTick = tick;  // no end-of-track event: the chunk's end closes it
        return true;
    }

private:
    // Seven bits per byte, high bit set on all but the last: 0x81 0x48 gives (1 << 7) | 0x48 =
    // 200. A fourth byte that still has the high bit set is an error, so a value stays within 28
    // bits.
    bool ReadVarLen(uint32_t* value, const char* what, std::string* error) {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            if (pos_ >= end_) return Fail(std::string("truncated ") + what, error);
            const uint8_t b = data_[pos_++];
            v = (v << 7) | (b & 0x7F);
            if (!(b & 0x80)) {
                *value = v;
                return true;
            }
        }
        return Fail(std::string("invalid variable-length ") + what, error);
    }

    // Returns false so that callers can fail in one statement. pos_ is an offset into the whole
    // file, not into the track.
    bool Fail(const std::string& what, std::string* error) const {
        if (error) *error = "track " + std::to_string(number_) + ": " + what + " at byte " + std::to_string(pos_);
        return false;
    }

    const uint8_t* data_;
    size_t pos_;
    size_t end_;
    int number_;
};

}  // namespace

// Without time code this needs at least one tempo and a division above 0. Parse relies on it while
// still filling `tempos`.
double SmfSequence::MicrosAtTick(uint64_t tick) const {
    if (timeCode) return static_cast<double>(tick) * 1e6 / timeCodeTicksPerSecond;
    // Last tempo starting at or before the tick.
    auto it = std::upper_bound(tempos.begin(), tempos.end(), tick,
                               [](uint64_t t, const SmfTempo& tp) { return t < tp.tick; });
    const SmfTempo& tp = it == tempos.begin() ? tempos.front() : *(it - 1);
    // At 480 ticks per quarter, with 500000 microseconds changing to 250000 at tick 480, tick 960
    // lies at 500000 + 480 * 250000 / 480 = 750000.
    return tp.micros + static_cast<double>(tick - tp.tick) * tp.microsPerQuarter / division;
}

// The last tempo starting at or before the time, or null for an empty list.
static const SmfTempo* TempoSegmentAt(const std::vector<SmfTempo>& tempos, double micros) {
    if (tempos.empty()) return nullptr;
    auto it = std::upper_bound(tempos.begin(), tempos.end(), micros,
                               [](double us, const SmfTempo& tp) { return us < tp.micros; });
    return it == tempos.begin() ? &tempos.front() : &*(it - 1);
}

double SmfSequence::TempoAtMicros(double micros) const {
    const SmfTempo* tp = timeCode ? nullptr : TempoSegmentAt(tempos, micros);
    return tp ? 60e6 / tp->microsPerQuarter : 120.0;
}

double SmfSequence::QuartersAtMicros(double micros) const {
    const SmfTempo* tp = timeCode ? nullptr : TempoSegmentAt(tempos, micros);
    // Without a tempo map the position runs at 120 beats per minute, two quarters a second,
    // matching what TempoAtMicros returns.
    if (!tp) return micros / 1e6 * 2.0;
    return static_cast<double>(tp->tick) / division + (micros - tp->micros) / tp->microsPerQuarter;
}

bool SmfReader::Parse(const uint8_t* data, size_t size, SmfSequence* out, std::string* error) {
    auto fail = [error](const std::string& what) {
        if (error) *error = what;
        return false;
    };
    if (size < 4 || std::memcmp(data, "MThd", 4) != 0) return fail("not a Standard MIDI File (no MThd header)");
    if (size < 14) {
        return fail("the MIDI file is cut short: its header needs 14 bytes, the file holds " + std::to_string(size));
    }
    const uint32_t headerLen = Be32(data + 4);
    if (headerLen < 6 || headerLen > size - 8) return fail("the MIDI file header is truncated");
    SmfSequence seq;
    seq.format = Be16(data + 8);
    const int declaredTracks = Be16(data + 10);
    const uint16_t division = Be16(data + 12);
    if (seq.format > 1) return fail("MIDI file format " + std::to_string(seq.format) + " is not supported (only 0 and 1)");
    if (declaredTracks == 0) return fail("the MIDI file has no tracks");
    if (division & 0x8000) {
        // The high byte is a negative frame rate: 0xE728 gives 25 frames of 40 ticks, so 1000
        // ticks per second. A rate of 29 stands for 29.97.
        const int fps = -static_cast<int8_t>(division >> 8);
        const int perFrame = division & 0xFF;
        if (fps <= 0 || perFrame == 0) return fail("invalid time-code division in the MIDI file");
        seq.timeCode = true;
        seq.division = perFrame;
        seq.timeCodeTicksPerSecond = (fps == 29 ? 29.97 : fps) * perFrame;
    } else {
        if (division == 0) return fail("the MIDI file's division is 0");
        seq.division = division;
    }

    std::vector<RawEvent> events;
    std::vector<RawTempo> tempos;
    bool haveTimeSig = false;
    size_t pos = 8 + static_cast<size_t>(headerLen);
    int tracks = 0;
    // Counts MTrk chunks only, so skipped chunks do not use up the declared number. pos stays at
    // or below size, which the unsigned subtractions depend on.
    while (tracks < declaredTracks) {
        if (size - pos < 8) {
            return fail("the MIDI file is truncated: " + std::to_string(declaredTracks) + " tracks declared, " +
                        std::to_string(tracks) + " found");
        }
        const uint32_t len = Be32(data + pos + 4);
        const bool isTrack = std::memcmp(data + pos, "MTrk", 4) == 0;
        if (len > size - pos - 8) {
            if (isTrack) {
                return fail("track " + std::to_string(tracks + 1) + " is truncated: it declares " + std::to_string(len) +
                            " bytes, the file holds " + std::to_string(size - pos - 8));
            }
            return fail("a chunk of the MIDI file runs past its end");
        }
        const size_t begin = pos + 8;
        pos = begin + len;
        if (!isTrack) continue;  // unknown chunks are skipped, as the format asks
        uint64_t endTick = 0;
        TrackParser parser(data, begin, begin + len, tracks + 1);
        if (!parser.Run(&events, &tempos, &seq, &haveTimeSig, &endTick, error)) return false;
        seq.endTick = std::max(seq.endTick, endTick);
        ++tracks;
    }
    seq.trackCount = tracks;

    // Equal times keep file order: earlier tracks first, then order within the track.
    std::stable_sort(events.begin(), events.end(),
                     [](const RawEvent& a, const RawEvent& b) { return a.tick < b.tick; });
    std::stable_sort(tempos.begin(), tempos.end(),
                     [](const RawTempo& a, const RawTempo& b) { return a.tick < b.tick; });
    // The tempo that holds until the file sets one. A tempo event at tick 0 overwrites this entry
    // instead of adding a second.
    seq.tempos.push_back({0, 0.0, 500000});
    for (const RawTempo& t : tempos) {
        if (t.tick == seq.tempos.back().tick) {
            seq.tempos.back().microsPerQuarter = t.microsPerQuarter;  // the later one wins
        } else {
            // The start time comes from the entries already in the list, which is why the tempos
            // must be sorted first and added in order.
            const double at = seq.MicrosAtTick(t.tick);
            seq.tempos.push_back({t.tick, at, t.microsPerQuarter});
        }
    }
    seq.events.reserve(events.size());
    for (const RawEvent& r : events) {
        SmfEvent ev;
        ev.tick = r.tick;
        ev.micros = seq.MicrosAtTick(r.tick);
        std::memcpy(ev.bytes, r.bytes, 3);
        ev.size = r.size;
        seq.events.push_back(ev);
    }
    seq.endMicros = seq.MicrosAtTick(seq.endTick);
    *out = std::move(seq);
    return true;
}

bool SmfReader::ReadFile(const std::string& path, SmfSequence* out, std::string* error) {
    std::vector<uint8_t> bytes;
    if (!FileUtil::ReadWhole(path, kMaxFileBytes, &bytes, error)) return false;
    // Parse reports without the path, so its text is collected here and prefixed; ReadWhole writes
    // straight to the caller's error.
    std::string why;
    if (!Parse(bytes.data(), bytes.size(), out, &why)) {
        if (error) *error = path + ": " + why;
        return false;
    }
    return true;
}

}  // namespace n6host
