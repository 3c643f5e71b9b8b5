// Builds Standard MIDI File bytes for the tests that feed songs to a host.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace smftest {

inline void PutVarLen(std::string& out, uint32_t v) {
    uint8_t tmp[5];
    int n = 0;
    tmp[n++] = v & 0x7F;
    while (v >>= 7) tmp[n++] = static_cast<uint8_t>((v & 0x7F) | 0x80);
    while (n > 0) out.push_back(static_cast<char>(tmp[--n]));
}

inline void Put32(std::string& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<char>((v >> s) & 0xFF));
}

inline void Put16(std::string& out, uint16_t v) {
    out.push_back(static_cast<char>(v >> 8));
    out.push_back(static_cast<char>(v & 0xFF));
}

// One channel message with its delta: two data bytes, or one when d2 < 0.
inline std::string Msg(uint32_t delta, int status, int d1, int d2 = -1) {
    std::string s;
    PutVarLen(s, delta);
    s += static_cast<char>(status);
    s += static_cast<char>(d1);
    if (d2 >= 0) s += static_cast<char>(d2);
    return s;
}

// One track's event bytes, written with explicit deltas.
class Track {
public:
    Track& Raw(uint32_t delta, std::initializer_list<int> bytes) {
        PutVarLen(body_, delta);
        for (int b : bytes) body_.push_back(static_cast<char>(b));
        return *this;
    }
    Track& Tempo(uint32_t delta, uint32_t microsPerQuarter) {
        return Raw(delta, {0xFF, 0x51, 0x03, int(microsPerQuarter >> 16), int((microsPerQuarter >> 8) & 0xFF),
                           int(microsPerQuarter & 0xFF)});
    }
    Track& End(uint32_t delta = 0) { return Raw(delta, {0xFF, 0x2F, 0x00}); }
    // Event bytes already delta-timed by the caller.
    Track& Bytes(const std::string& events) {
        body_ += events;
        return *this;
    }
    const std::string& Body() const { return body_; }

private:
    std::string body_;
};

inline std::string File(int format, uint16_t division, const std::vector<Track>& tracks) {
    std::string out = "MThd";
    Put32(out, 6);
    Put16(out, static_cast<uint16_t>(format));
    Put16(out, static_cast<uint16_t>(tracks.size()));
    Put16(out, division);
    for (const Track& t : tracks) {
        out += "MTrk";
        Put32(out, static_cast<uint32_t>(t.Body().size()));
        out += t.Body();
    }
    return out;
}

}  // namespace smftest
