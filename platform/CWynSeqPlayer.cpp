#include "platform/CWynSeqPlayer.h"

CWynSeqPlayer::CWynSeqPlayer()
    : m_bLoop(false), m_bPlaying(false), m_fSampleRate(44100.0f), m_iDivision(480), m_fFixedTempo(120.0f),
      m_fFileTempo(120.0f), m_iTempoMode(0), m_pData(nullptr), m_iReadPos(0), m_iTrackLength(0),
      m_bOwnsData(false), m_uRunningStatus(0), m_iMicrosecPerQuarter(500000), m_iTickCountdown(0),
      m_iRemainder(0), m_pListener(nullptr), m_pTitle(nullptr) {}
CWynSeqPlayer::~CWynSeqPlayer() {}
bool CWynSeqPlayer::LoadSmfFromFile(const char*) { return false; }
bool CWynSeqPlayer::Unload() { return false; }
void CWynSeqPlayer::Start() {}
void CWynSeqPlayer::Stop() {}
void CWynSeqPlayer::AddTimeBySamples(long) {}
void CWynSeqPlayer::AddTimeByTicks(long) {}
void CWynSeqPlayer::SetSampleRate(float hz) { m_fSampleRate = hz; }
void CWynSeqPlayer::SetTempo(float bpm) { m_fFixedTempo = bpm; }
float CWynSeqPlayer::GetTempo(int) { return 0; }
void CWynSeqPlayer::SetTempoMode(long) {}
void CWynSeqPlayer::UpdateTempoBase(float) {}
void CWynSeqPlayer::Rewind() {}
bool CWynSeqPlayer::ReadVarLen(int64_t*) { return false; }
void CWynSeqPlayer::DecodeEvent() {}
void CWynSeqPlayer::Send(const unsigned char*, long) {}
