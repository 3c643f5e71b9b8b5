// Durations of the tempo-synchronised MGs: note length, tempo and the
// model's rate turned into the phase step the tone generator advances a
// synchronised MG by.
#include <cmath>

#include "plugin/CN6Host.h"
#include "plugin/CPaxHostOwner.h"

// MIDI clocks (24 a quarter note) per base note: whole, half, half triplet,
// quarter, quarter triplet, eighth, eighth triplet, sixteenth, sixteenth
// triplet, thirty-second.
const int32_t CN6Host::sm_aiMidiClocksPerNote[10] = {96, 48, 32, 24, 16, 12, 8, 6, 4, 3};

float CN6Host::CalcMgPhaseCoef(long baseNote, long syncFrequency, float tempo, float rate) {
    // Bytes from a file may hold anything: an unknown base note takes the
    // nearest table entry, and the sync frequency stays below 16 so that the
    // cycle never has zero length.
    if (baseNote < 0) baseNote = 0;
    if (baseNote > 9) baseNote = 9;
    if (syncFrequency < 0) syncFrequency = 0;
    if (syncFrequency > 15) syncFrequency = 15;
    if (!(tempo > 0.0f) || !std::isfinite(tempo)) tempo = 120.0f;
    if (!(rate > 0.0f) || !std::isfinite(rate)) rate = kEngineRate;
    // Single precision, in this order, so that the figures are the same on
    // every build.
    float a = static_cast<float>(sm_aiMidiClocksPerNote[baseNote]) / 24.0f;
    a = a * rate;
    a = (60.0f / tempo) * a;
    a = static_cast<float>(16 - syncFrequency) * a;
    return 65536.0f / a;
}

float CN6Host::OwnerTempo() {
    float tempo = m_pHostOwner ? m_pHostOwner->GetTempo() : 120.0f;
    if (!std::isfinite(tempo) || !(tempo > 0.0f)) return 120.0f;
    if (tempo < 20.0f) tempo = 20.0f;
    if (tempo > 400.0f) tempo = 400.0f;
    return tempo;
}

void CN6Host::UpdateMgDuration(int mg, long timbre, float tempo, long fromSoundingBuffer) {
    if (!std::isfinite(tempo) || !(tempo > 0.0f)) return;  // no tempo to follow
    static constexpr long kBaseNoteId[3] = {25, 34, 43};
    long n = 0, b = 0;
    if (fromSoundingBuffer) {
        if (timbre < 0) timbre = 0;
        if (timbre > 8) timbre = 8;
        const PROG& p = CombiExProg(m_sounding, static_cast<int>(timbre));
        n = p.b[ProgOfs::MgField(mg, ProgMgOfs::SyncFrequency)];
        b = p.b[ProgOfs::MgField(mg, ProgMgOfs::BaseNote)];
    } else {
        if (timbre < 0) timbre = 0;
        if (timbre > 7) timbre = 7;
        const int mode = GetEffectiveMode();
        const PROG* p = mode >= kModeCombi && mode <= kModeProg ? GetTgProgDataPtr(timbre) : nullptr;
        n = p ? p->b[ProgOfs::MgField(mg, ProgMgOfs::SyncFrequency)] : 0;
        b = GetProgramParameter(timbre, kBaseNoteId[mg], 0, nullptr);
    }
    const float coef = CalcMgPhaseCoef(b, n, tempo, GetSampleRate());
    // The tone generator reads the coefficients in the audio block.
    CWynGuard::Locker lock(m_mLock);
    switch (mg) {
    case 0: m_tg.SetPitchMgPhaseCoef(timbre, coef); break;
    case 1: m_tg.SetCutoffMgPhaseCoef(timbre, coef); break;
    default: m_tg.SetVdaMgPhaseCoef(timbre, coef); break;
    }
}

void CN6Host::UpdatePitchMgDuration(long timbre, float tempo, long fromSoundingBuffer) {
    UpdateMgDuration(0, timbre, tempo, fromSoundingBuffer);
}
void CN6Host::UpdateCutoffMgDuration(long timbre, float tempo, long fromSoundingBuffer) {
    UpdateMgDuration(1, timbre, tempo, fromSoundingBuffer);
}
void CN6Host::UpdateVdaMgDuration(long timbre, float tempo, long fromSoundingBuffer) {
    UpdateMgDuration(2, timbre, tempo, fromSoundingBuffer);
}

void CN6Host::UpdateAllMgDurations() {
    for (long t = 0; t < 8; ++t) {
        const float tempo = OwnerTempo();
        UpdatePitchMgDuration(t, tempo, 0);
        UpdateCutoffMgDuration(t, tempo, 0);
        UpdateVdaMgDuration(t, tempo, 0);
    }
}
