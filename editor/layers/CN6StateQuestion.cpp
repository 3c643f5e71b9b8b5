/*
 * Keeps one yes/no question and runs its callback on "yes". Ask records the model's replacement
 * count and opens the box through Show; Heard takes the answer, and Idle withdraws the question
 * once that count has moved or reopens it after the host hid the window. The state decides whether
 * an answer still counts.
 */
#include "editor/layers/CN6StateQuestion.h"

#include <utility>

#include "plugin/CN6Host.h"
#include "toolkit/CWynWindow.h"
#include "toolkit/WynMessageBox.h"

namespace {
constexpr long kYes = 1;
}  // namespace

CN6StateQuestion::~CN6StateQuestion() { Abandon(); }

void CN6StateQuestion::Ask(CN6Host* model, CWynWindow* window, const char* text, const char* caption, long type,
                           long icon, std::function<void()> onYes) {
    // Runs before the null check, so asking with a null model still drops the earlier question.
    Abandon();
    if (!model) return;
    m_pModel = model;
    m_pWindow = window;
    m_sText = text ? text : "";
    m_sCaption = caption ? caption : "";
    m_iType = type;
    m_iIcon = icon;
    m_fOnYes = std::move(onYes);
    m_uAskedAt = model->GetHostReplacements();
    Show();
}

void CN6StateQuestion::Show() {
    m_eState = State::kUp;
    WynMessageBoxForWindow(
        m_sText.c_str(), m_sCaption.c_str(), m_pWindow, m_iType, m_iIcon, [this](long answer) { Heard(answer); },
        this);
}

bool CN6StateQuestion::Replaced() const { return m_pModel && m_pModel->GetHostReplacements() != m_uAskedAt; }

void CN6StateQuestion::Heard(long answer) {
    if (m_eState != State::kUp) return;
    if (answer == kWynAlertWithdrawn && !Replaced()) {
        // The host hid the window, and the question with it.
        m_eState = State::kHidden;
        return;
    }
    m_eState = State::kNone;
    // State and callback are cleared before onYes runs, so onYes may call Ask itself without its
    // new question being wiped here.
    std::function<void()> onYes = std::move(m_fOnYes);
    m_fOnYes = nullptr;
    // Read under the hold the answer runs in: a replacement counted now
    // came before this answer reached the model.
    if (answer == kYes && !Replaced() && onYes) onYes();
}

void CN6StateQuestion::Idle() {
    if (m_eState == State::kNone) return;
    if (Replaced()) {
        // Heard answers kWynAlertWithdrawn and does nothing.
        if (m_eState == State::kUp) WynAlertWithdrawAllOf(this);
        // A hidden question has no box to withdraw; clearing the state is what keeps it from being
        // shown again.
        m_eState = State::kNone;
        m_fOnYes = nullptr;
        return;
    }
    if (m_eState == State::kHidden && m_pWindow && !m_pWindow->IsHiddenByHost()) Show();
}

void CN6StateQuestion::Abandon() {
    WynAlertAbandonAllOf(this);
    m_eState = State::kNone;
    m_fOnYes = nullptr;
}
