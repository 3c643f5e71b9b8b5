// Audition phrases and the block tempo: the phrase player plays a phrase of
// the bundle on the current track; the host's tempo drives the phrase and
// the tempo-synchronised MGs.
#include <cmath>

#include "platform/CWynSeqPlayer.h"
#include "plugin/CN6Host.h"
#include "plugin/CN6ResourceManager.h"

namespace {
constexpr long kFirstPhraseId = 500;
constexpr int kPathSize = 1024;
// Beyond any music: a host that reports more is reporting nonsense.
constexpr float kAbsurdTempo = 10000.0f;
}  // namespace

void CN6Host::ChangePreview(long n, bool notify) {
    m_iPreviewPhrase = static_cast<int32_t>(n);
    char path[kPathSize];
    // A phrase that is missing or not a file the player can play leaves the
    // one loaded before.
    if (CN6ResourceManager::MacGetResourceFilePath("MIDI", kFirstPhraseId + n, path, kPathSize) &&
        CWynSeqPlayer::IsPlayableSmfFile(path)) {
        CWynGuard::Locker lock(m_mLock);
        m_pPlayer->LoadSmfFromFile(path);
    }
    for (int note = 0; note < 128; ++note) MidiInFromGUI(0x90, static_cast<uint8_t>(note), 0, 0);
    if (m_iPreviewOn == 1) PlayPreview();
    if (notify) PostChangePreview(n);
}

void CN6Host::SetCurPreviewOnOff(long on) {
    on = on < 0 ? 0 : on > 1 ? 1 : on;
    m_iPreviewOn = static_cast<int32_t>(on);
    if (on)
        PlayPreview();
    else
        StopPreview();
    PostSetCurPreviewOnOff(on);
    PostChangePreview(m_iPreviewPhrase);
}

void CN6Host::PlayPreview() {
    MidiInFromGUI(0xB0, 1, 0, 0);
    CWynGuard::Locker lock(m_mLock);
    m_pPlayer->Start();
    m_pPlayer->SetTempo(m_fPhraseTempo);
}

void CN6Host::StopPreview() {
    {
        CWynGuard::Locker lock(m_mLock);
        m_pPlayer->Stop();
    }
    for (int note = 0; note < 128; ++note) MidiInFromGUI(0x90, static_cast<uint8_t>(note), 0, 0);
    MidiInFromGUI(0xB0, 1, 0, 0);
}

void CN6Host::SetTempo(float tempo) {
    if (!std::isfinite(tempo) || !(tempo > 0.0f) || tempo > kAbsurdTempo) return;
    if (tempo < 20.0f) tempo = 20.0f;
    if (tempo > 400.0f) tempo = 400.0f;
    if (tempo != m_fTempo) {
        m_fTempo = tempo;
        // With a browser shown the audition timbre plays too, from the
        // sounding buffer.
        const bool browser = m_iShownBrowser >= 0;
        const long timbres = browser ? 9 : 8;
        for (long t = 0; t < timbres; ++t) {
            UpdatePitchMgDuration(t, tempo, browser ? 1 : 0);
            UpdateCutoffMgDuration(t, tempo, browser ? 1 : 0);
            UpdateVdaMgDuration(t, tempo, browser ? 1 : 0);
        }
    }
    // The player falls back to 120 beats a minute at its start and at every
    // loop restart, so the tempo goes to it in every block, not only when
    // it changes.
    m_fPhraseTempo = tempo;
    m_pPlayer->SetTempo(tempo);
}
