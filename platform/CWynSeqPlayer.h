// Plays the first track of a Standard MIDI File, advanced by the owner one
// engine block at a time; sends channel messages due to its listener. No
// clock and no thread of its own. Not safe against overlapping calls: the
// owner serialises loading with advancing.
#pragma once

#include <cstdint>

#include "platform/CWynSeqPlayerListener.h"

class CWynSeqPlayer {
public:
    static constexpr int32_t sm_iMaxSeqDataLen = 0x10000000;

    CWynSeqPlayer();
    virtual ~CWynSeqPlayer();

    CWynSeqPlayer(const CWynSeqPlayer&) = delete;
    CWynSeqPlayer& operator=(const CWynSeqPlayer&) = delete;

    bool LoadSmfFromFile(const char* path);
    // True for a format-0 file with a ticks-per-quarter division whose first
    // track holds whole events up to its end: one the player plays as
    // written. Checked before a load replaces what is playing.
    static bool IsPlayableSmfFile(const char* path);
    bool Unload();
    void Start();
    void Stop();
    void AddTimeBySamples(long n);
    void AddTimeByTicks(long k);
    void SetSampleRate(float hz);
    void SetTempo(float bpm);
    float GetTempo(int mode);
    void SetTempoMode(long mode);
    long GetTempoMode() const { return m_iTempoMode; }
    void UpdateTempoBase(float bpm);
    void SetListener(CWynSeqPlayerListener* listener) { m_pListener = listener; }

    bool IsPlaying() const { return m_bPlaying; }
    bool IsLoaded() const { return m_pData != nullptr; }
    // Track-name text at the start of the track, or none.
    const char* GetTitle() const { return m_pTitle; }
    int32_t GetDivision() const { return m_iDivision; }
    int32_t GetMicrosecondsPerQuarter() const { return m_iMicrosecPerQuarter; }
    int32_t GetRemainder() const { return m_iRemainder; }

    bool m_bLoop;  // set by the owner directly

private:
    void Rewind();
    bool ReadVarLen(int64_t* value);
    void DecodeEvent();
    void Send(const unsigned char* bytes, long length);

    bool m_bPlaying;
    float m_fSampleRate;
    int32_t m_iDivision;
    float m_fFixedTempo;
    float m_fFileTempo;
    int32_t m_iTempoMode;
    unsigned char* m_pData;
    int32_t m_iReadPos;
    int32_t m_iTrackLength;
    bool m_bOwnsData;
    unsigned char m_uRunningStatus;
    int32_t m_iMicrosecPerQuarter;
    int64_t m_iTickCountdown;
    int32_t m_iRemainder;
    CWynSeqPlayerListener* m_pListener;
    char* m_pTitle;
};
