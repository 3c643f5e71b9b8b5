// A yes/no question about the instrument's state, asked over the editor's
// window by a layer. It stays up while the host's calls go on, and "yes"
// acts at the editor's tick that hears it, in a hold of the model's lock.
//
// It is about the state it asked about: when the host's calls replace that
// state (a chunk, a program it chose) the question goes, unanswered, at the
// asker's next idle step, and a "yes" heard after the host replaced the
// state does nothing. When the host hides the window the question goes with
// it and comes back once the host shows the window again.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

class CN6Host;
class CWynWindow;

class CN6StateQuestion {
public:
    CN6StateQuestion() = default;
    ~CN6StateQuestion();

    CN6StateQuestion(const CN6StateQuestion&) = delete;
    CN6StateQuestion& operator=(const CN6StateQuestion&) = delete;

    // type and icon as WynMessageBoxForWindow takes them; a question of this
    // object still up, or waiting for its window, goes first, unanswered.
    void Ask(CN6Host* model, CWynWindow* window, const char* text, const char* caption, long type, long icon,
             std::function<void()> onYes);
    // The asker's idle step, in the tick's hold of the model's lock.
    void Idle();
    // The asker goes: the question goes unanswered, now and later.
    void Abandon();

private:
    enum class State { kNone, kUp, kHidden };

    void Show();
    void Heard(long answer);
    bool Replaced() const;

    CN6Host* m_pModel = nullptr;
    CWynWindow* m_pWindow = nullptr;
    std::string m_sText, m_sCaption;
    long m_iType = 0, m_iIcon = 0;
    std::function<void()> m_fOnYes;
    // The host's replacements counted when the user asked.
    uint32_t m_uAskedAt = 0;
    State m_eState = State::kNone;
};
