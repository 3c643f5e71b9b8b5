/*
 * Plays the first track of a Standard MIDI File from memory, handing its channel messages to a
 * listener. It has no clock of its own: after a load and Start, the caller feeds in samples, which
 * AddTimeBySamples turns into ticks and AddTimeByTicks spends on the waits between events. The
 * read position and running status are shared by loading, Rewind and DecodeEvent, so they are
 * reset between those uses. IsPlayableSmfFile checks a file more strictly than loading does and
 * leaves the player's state alone.
 */
#include "platform/CWynSeqPlayer.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <sys/stat.h>

#include "platform/CWynFile.h"

namespace {

constexpr int32_t kDefaultMicrosecPerQuarter = 500000;

// 60,000,000 / bpm truncated toward zero; a tempo that gives no usable
// period (0, negative, not a number) is refused.
bool TempoToMicrosec(float bpm, int32_t* out) {
    // Written as a negation so that a NaN, which fails every comparison, is refused too.
    if (!(bpm > 0.0f)) return false;
    // For example, 120 bpm gives 500000 microseconds per quarter note.
    float us = 60000000.0f / bpm;
    if (!(us >= 1.0f)) return false;
    // The largest float below 2^31; converting anything greater to int32_t would be undefined.
    if (us > 2147483520.0f) us = 2147483520.0f;
    *out = static_cast<int32_t>(us);
    return true;
}

uint32_t BE32(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

// A variable-length number of at most four bytes inside [pos, end).
bool SkipVarLen(const unsigned char* d, size_t end, size_t* pos, uint32_t* value) {
    // Seven bits per byte, highest first, with the top bit set on all but the last: 0x83 0x60
    // gives 3 * 128 + 96 = 480.
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
        if (*pos >= end) return false;
        const unsigned char b = d[(*pos)++];
        v = (v << 7) | (b & 0x7Fu);
        if (!(b & 0x80)) {
            *value = v;
            return true;
        }
    }
    // A fourth byte that still announces another makes the number malformed.
    return false;
}

// Every event of the track lies wholly inside it.
bool TrackIsWhole(const unsigned char* d, size_t length) {
    size_t pos = 0;
    unsigned char running = 0;
    while (pos < length) {
        uint32_t delta = 0, count = 0;
        // A delta time with no event after it counts as a cut-off track.
        if (!SkipVarLen(d, length, &pos, &delta) || pos >= length) return false;
        const unsigned char s = d[pos];
        if (s == 0xFF) {
            if (pos + 2 > length) return false;
            pos += 2;
            // Compared with the bytes left instead of adding to pos first; pos never exceeds
            // length here, so the subtraction cannot wrap.
            if (!SkipVarLen(d, length, &pos, &count) || count > length - pos) return false;
            pos += count;
        } else if (s == 0xF0 || s == 0xF7) {
            ++pos;
            if (!SkipVarLen(d, length, &pos, &count) || count > length - pos) return false;
            pos += count;
        } else {
            unsigned char status = s;
            if (s < 0x80) {
                // A data byte in the status position repeats the last channel status. pos stays on
                // it, so it is counted among the data bytes below: after 90 3C 40, the event 3E 40
                // is a whole one.
                if (!running) return false;
                status = running;
            } else {
                // Other system bytes make the track unplayable here, whereas DecodeEvent passes
                // over them.
                if (s >= 0xF0) return false;
                running = s;
                ++pos;
            }
            // Program change (0xC0) and channel pressure (0xD0) carry one data byte, the other
            // channel messages two.
            const size_t data = ((status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0) ? 1 : 2;
            if (data > length - pos) return false;
            pos += data;
        }
    }
    return true;
}

// The header and the first chunk's header of a Standard MIDI File.
constexpr size_t kHeadSize = 22;

// Opens a regular file (never waiting on a FIFO) and reads its head; the
// first chunk's length is refused when above the player's limit or longer
// than the file, before anything is allocated for it.
FILE* OpenFirstTrack(const char* path, unsigned char* head, uint32_t* length) {
    if (!path) return nullptr;
    FILE* f = CWynFile::OpenRegularForReading(path);
    if (!f) return nullptr;
    struct stat st {};
    // The head is the 14-byte file header plus the 8-byte chunk header, whose last four bytes,
    // from offset 18, are the track's length.
    if (fstat(fileno(f), &st) == 0 && std::fread(head, 1, kHeadSize, f) == kHeadSize) {
        *length = BE32(head + 18);
        if (*length <= static_cast<uint32_t>(CWynSeqPlayer::sm_iMaxSeqDataLen) &&
            static_cast<unsigned long long>(st.st_size) >= kHeadSize + *length)
            return f;
    }
    std::fclose(f);
    return nullptr;
}

// The chunk's bytes that follow the head, in a block of their own (at least
// one byte); none when the read falls short.
unsigned char* ReadTrack(FILE* f, uint32_t length) {
    // An empty track still gets a block, so a null result means failure and a non-null m_pData
    // means loaded.
    auto* data = static_cast<unsigned char*>(std::malloc(length ? length : 1));
    if (data && length && std::fread(data, 1, length, f) != length) {
        std::free(data);
        return nullptr;
    }
    return data;
}

}  // namespace

CWynSeqPlayer::CWynSeqPlayer()
    : m_bLoop(false), m_bPlaying(false), m_fSampleRate(44100.0f), m_iDivision(480), m_fFixedTempo(120.0f),
      m_fFileTempo(120.0f), m_iTempoMode(0), m_pData(nullptr), m_iReadPos(0), m_iTrackLength(0),
      m_bOwnsData(false), m_uRunningStatus(0), m_iMicrosecPerQuarter(kDefaultMicrosecPerQuarter),
      m_iTickCountdown(0), m_iRemainder(0), m_pListener(nullptr), m_pTitle(nullptr) {
    UpdateTempoBase(GetTempo(-1));
}

CWynSeqPlayer::~CWynSeqPlayer() { Unload(); }

bool CWynSeqPlayer::LoadSmfFromFile(const char* path) {
    // Comes first, so a load that fails leaves the player empty instead of holding the former
    // track.
    Unload();
    unsigned char head[kHeadSize];
    uint32_t length = 0;
    FILE* f = OpenFirstTrack(path, head, &length);
    if (!f) return false;
    unsigned char* data = ReadTrack(f, length);
    std::fclose(f);
    if (!data) return false;
    // Ticks per quarter note, high byte first: 0x01 0xE0 is 480.
    m_iDivision = (int32_t(head[12]) << 8) | int32_t(head[13]);
    m_iTrackLength = static_cast<int32_t>(length);
    m_pData = data;
    m_bOwnsData = true;

    // Title: the track-name meta event among the meta events at the start.
    m_iReadPos = 0;
    // Stops at the first event that is not a meta event, or at the first name found. A malformed
    // start only costs the title; the load still succeeds.
    while (m_iReadPos < m_iTrackLength) {
        int64_t delta, len;
        if (!ReadVarLen(&delta) || m_iReadPos >= m_iTrackLength || m_pData[m_iReadPos] != 0xFF) break;
        if (++m_iReadPos >= m_iTrackLength) break;
        unsigned char type = m_pData[m_iReadPos++];
        if (!ReadVarLen(&len)) break;
        int64_t avail = m_iTrackLength - m_iReadPos;
        // A length running past the track is cut to what is there, which keeps both the copy and
        // the read position inside the data.
        if (len > avail) len = avail;
        if (type == 3) {
            m_pTitle = static_cast<char*>(std::malloc(static_cast<size_t>(len) + 1));
            if (m_pTitle) {
                std::memcpy(m_pTitle, m_pData + m_iReadPos, static_cast<size_t>(len));
                m_pTitle[len] = '\0';
            }
            break;
        }
        m_iReadPos += static_cast<int32_t>(len);
    }
    m_iReadPos = 0;
    m_uRunningStatus = 0;
    return true;
}

bool CWynSeqPlayer::IsPlayableSmfFile(const char* path) {
    unsigned char head[kHeadSize];
    uint32_t length = 0;
    FILE* f = OpenFirstTrack(path, head, &length);
    if (!f) return false;
    const unsigned format = (unsigned(head[8]) << 8) | head[9];
    const unsigned tracks = (unsigned(head[10]) << 8) | head[11];
    const unsigned division = (unsigned(head[12]) << 8) | head[13];
    // A division with its top bit set counts SMPTE frames instead of ticks per quarter note, which
    // the tick arithmetic here does not cover.
    bool ok = std::memcmp(head, "MThd", 4) == 0 && BE32(head + 4) == 6 && format == 0 && tracks >= 1 &&
              division != 0 && !(division & 0x8000u) && std::memcmp(head + 14, "MTrk", 4) == 0;
    if (ok) {
        unsigned char* data = ReadTrack(f, length);
        ok = data && TrackIsWhole(data, length);
        std::free(data);
    }
    std::fclose(f);
    return ok;
}

bool CWynSeqPlayer::Unload() {
    if (!m_pData) return false;
    // Silences the listener and ends playback before the data goes; AddTimeByTicks then returns if
    // a listener unloads the track from its callback.
    Stop();
    if (m_bOwnsData) std::free(m_pData);
    m_pData = nullptr;
    m_bOwnsData = false;
    m_iTrackLength = 0;
    m_iReadPos = 0;
    std::free(m_pTitle);
    m_pTitle = nullptr;
    return true;
}

void CWynSeqPlayer::Rewind() {
    m_iReadPos = 0;
    m_uRunningStatus = 0;
    int64_t first;
    ReadVarLen(&first);  // the first event is not waited for
    m_iTickCountdown = 0;
    m_iRemainder = 0;
    m_iMicrosecPerQuarter = kDefaultMicrosecPerQuarter;
}

void CWynSeqPlayer::Start() {
    if (!m_pData) return;
    Rewind();
    m_bPlaying = true;
}

void CWynSeqPlayer::Stop() {
    // Cleared before the messages go out, so a listener that looks already finds the player
    // stopped.
    m_bPlaying = false;
    for (unsigned char ch = 0; ch < 16; ++ch) {
        // Controller 0x78, all sound off, on each of the 16 channels, so no note is left hanging.
        // It is sent even when nothing was playing.
        const unsigned char allSoundOff[3] = {static_cast<unsigned char>(0xB0 | ch), 0x78, 0x00};
        Send(allSoundOff, 3);
    }
}

void CWynSeqPlayer::AddTimeBySamples(long n) {
    // 2147 * 1000000 still fits in 32 bits and 2148 * 1000000 does not. A larger block is ignored
    // whole, so callers must split it.
    if (!m_bPlaying || n <= 0 || n > 2147) return;
    // Same arithmetic as 32-bit integers and floats for every valid input;
    // the products are widened so that odd rates cannot overflow.
    float usf = static_cast<float>(static_cast<int32_t>(n * 1000000)) / m_fSampleRate;
    if (!(usf >= 0.0f) || usf > 2147483520.0f) return;
    int64_t us = static_cast<int64_t>(usf);
    // Microseconds times division, with the part short of a tick carried over. At 44100 Hz,
    // division 480 and 500000 per quarter, 441 samples are 10000 us: 4800000 gives 9 ticks and
    // leaves 300000, so the next such call gives 10.
    int64_t t = static_cast<int64_t>(m_iRemainder) + us * m_iDivision;
    int64_t ticks = t / m_iMicrosecPerQuarter;
    m_iRemainder = static_cast<int32_t>(t - ticks * m_iMicrosecPerQuarter);
    if (ticks >= 1) AddTimeByTicks(static_cast<long>(ticks));
}

void CWynSeqPlayer::AddTimeByTicks(long k) {
    if (!m_bPlaying || !m_pData) return;
    // An event is due once the countdown falls below zero. From 0, a call with 3 ticks gives -3;
    // the event is decoded and a following delta of 10 leaves 7 to wait. Deltas of 0 keep the loop
    // going, so simultaneous events go out in one call.
    m_iTickCountdown -= k;
    while (m_iTickCountdown < 0) {
        if (m_iReadPos < m_iTrackLength) DecodeEvent();
        if (!m_bPlaying) return;  // the listener stopped us
        int64_t delta = 0;
        if (m_iReadPos >= m_iTrackLength || !ReadVarLen(&delta)) {
            if (m_bLoop) {
                Rewind();  // the ticks left over are dropped
            } else {
                Stop();
            }
            return;
        }
        m_iTickCountdown += delta;
    }
}

void CWynSeqPlayer::SetSampleRate(float hz) {
    // The rate is a divisor in AddTimeBySamples; an unusable one leaves the former rate in force.
    if (hz > 0.0f && std::isfinite(hz)) m_fSampleRate = hz;
}

void CWynSeqPlayer::SetTempo(float bpm) {
    // Remembered in either mode, but applied only while the fixed tempo is in use.
    m_fFixedTempo = bpm;
    if (m_iTempoMode == 1) UpdateTempoBase(bpm);
}

float CWynSeqPlayer::GetTempo(int mode) {
    // A negative mode asks for the tempo of the mode in force.
    if (mode < 0) mode = m_iTempoMode;
    if (mode == 1) return m_fFixedTempo;
    if (mode == 0) return m_fFileTempo;
    return 0.0f;
}

void CWynSeqPlayer::SetTempoMode(long mode) {
    if (mode != 0 && mode != 1) return;
    m_iTempoMode = static_cast<int32_t>(mode);
    // Takes effect at once, even during playback: mode 0 resumes the tempo last read from the
    // file, mode 1 the one given to SetTempo.
    UpdateTempoBase(GetTempo(-1));
}

void CWynSeqPlayer::UpdateTempoBase(float bpm) {
    int32_t us;
    // An unusable tempo leaves the old period standing. The period must stay above zero because
    // AddTimeBySamples divides by it.
    if (TempoToMicrosec(bpm, &us)) m_iMicrosecPerQuarter = us;
}

bool CWynSeqPlayer::ReadVarLen(int64_t* value) {
    int64_t v = 0;
    for (int i = 0; i < 4; ++i) {  // a count has at most four bytes
        // At the end of the track the bits read so far are still stored, so a caller that ignores
        // the result has a defined value.
        if (m_iReadPos >= m_iTrackLength) {
            *value = v;
            return false;
        }
        unsigned char b = m_pData[m_iReadPos++];
        v = (v << 7) | (b & 0x7F);
        if (!(b & 0x80)) {
            *value = v;
            return true;
        }
    }
    *value = v;
    // Unlike SkipVarLen, accepts four bytes that all have the top bit set and goes on after them.
    return true;
}

void CWynSeqPlayer::DecodeEvent() {
    const int32_t end = m_iTrackLength;
    // Relies on the caller having checked that a byte is left. The delta time before the event has
    // been consumed already.
    unsigned char s = m_pData[m_iReadPos++];
    if (s == 0xF0 || s == 0xF7) {
        int64_t len;
        ReadVarLen(&len);
        int64_t avail = end - m_iReadPos;
        // Cutting the length to the bytes left puts the position at the end of the track at worst,
        // which AddTimeByTicks takes as its end.
        m_iReadPos += static_cast<int32_t>(len > avail ? avail : len);
        return;
    }
    if (s == 0xFF) {
        if (m_iReadPos >= end) return;
        unsigned char type = m_pData[m_iReadPos++];
        int64_t len;
        ReadVarLen(&len);
        int64_t avail = end - m_iReadPos;
        if (type == 0x51 && avail >= 3) {
            // Three bytes, highest first: 07 A1 20 is 500000 microseconds per quarter, or 120 bpm.
            int32_t us = (int32_t(m_pData[m_iReadPos]) << 16) | (int32_t(m_pData[m_iReadPos + 1]) << 8) |
                         int32_t(m_pData[m_iReadPos + 2]);
            if (us > 0) {  // a zero period would stop time altogether
                // Noted even under a fixed tempo, so that a later switch to mode 0 finds it.
                m_fFileTempo = 60000000.0f / static_cast<float>(us);
                if (m_iTempoMode == 0) m_iMicrosecPerQuarter = us;
            }
            m_iReadPos += 3;
            return;
        }
        m_iReadPos += static_cast<int32_t>(len > avail ? avail : len);
        return;
    }
    unsigned char msg[3];
    unsigned char status;
    if (s < 0x80) {
        if (m_uRunningStatus == 0) return;  // a data byte without a status: skipped
        status = m_uRunningStatus;
        // With running status the byte just read is already the first data byte.
        msg[1] = s;
    } else {
        if (s >= 0xF0) return;  // system messages other than those above carry nothing to send
        status = s;
        if (m_iReadPos >= end) return;
        msg[1] = m_pData[m_iReadPos++];
        m_uRunningStatus = s;
    }
    msg[0] = status;
    long length = 2;
    unsigned char kind = status & 0xF0;
    // The same two kinds as in TrackIsWhole go out as two-byte messages.
    if (kind != 0xC0 && kind != 0xD0) {
        if (m_iReadPos >= end) return;  // cut off by the end of the track
        msg[2] = m_pData[m_iReadPos++];
        length = 3;
    }
    Send(msg, length);
}

void CWynSeqPlayer::Send(const unsigned char* bytes, long length) {
    // Without a listener the messages are dropped, while position and tempo advance as usual.
    if (m_pListener) m_pListener->OnWynSeqPlayerMidiEvent(bytes, length, 0);
}
