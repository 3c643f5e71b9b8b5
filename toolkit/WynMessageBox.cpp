#include "toolkit/WynMessageBox.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/CWynGuard.h"
#include "toolkit/CWynModalLoop.h"
#include "toolkit/CWynWindow.h"
#include "toolkit/CWynX11Alert.h"

namespace {

constexpr long kPending = CWynX11Alert::kPending;

struct Alert {
    tagWynAlert alert;
    CWynWindow* window = nullptr;
    CWynGuard* guard = nullptr;  // the window's model guard: the answer runs in its hold
    const void* asker = nullptr;
    WynAlertAnswer answer;
    std::unique_ptr<CWynX11Alert> x11;
    long result = kPending;
    bool later = false;  // a test provider answers it with WynAnswerAlert
};

WynMessageBoxProvider g_provider = nullptr;
std::vector<std::unique_ptr<Alert>> g_alerts;

std::unique_ptr<Alert> TakeOut(const Alert* a) {
    auto it = std::find_if(g_alerts.begin(), g_alerts.end(), [a](const auto& p) { return p.get() == a; });
    if (it == g_alerts.end()) return nullptr;
    std::unique_ptr<Alert> out = std::move(*it);
    g_alerts.erase(it);
    return out;
}

// The alert goes (its window first), then its answer runs. An answer may
// ask anew or close windows: the list is not walked meanwhile.
void Deliver(const Alert* a, long result) {
    std::unique_ptr<Alert> owned = TakeOut(a);
    if (!owned) return;
    {
        // Taking the window down needs nothing of the model (a window
        // closing withdraws its alerts in a hold).
        CWynGuard::StepOut outside;
        owned->x11.reset();
    }
    if (!owned->answer) return;
    CWynGuard::UiHold hold(owned->guard);
    owned->answer(result);
}

template <class Pick>
std::vector<const Alert*> Listed(Pick&& pick) {
    std::vector<const Alert*> out;
    for (const auto& a : g_alerts)
        if (pick(*a)) out.push_back(a.get());
    return out;
}

}  // namespace

void WynMessageBoxForWindow(const char* text, const char* caption, CWynWindow* window, long type, long icon,
                            WynAlertAnswer answer, const void* asker) {
    auto a = std::make_unique<Alert>();
    a->window = window;
    a->guard = window ? window->GetModelGuard() : nullptr;
    a->asker = asker;
    a->answer = std::move(answer);
    if (!text || !caption) {
        a->result = -1;
    } else {
        a->alert = tagWynAlert{caption, text, type, icon};
        // Making the window is X11 work: outside the model's lock (a test's
        // provider stands where it is made).
        CWynGuard::Released outside;
        if (g_provider) {
            const long r = g_provider(a->alert, window);
            if (r == kWynAlertLater)
                a->later = true;
            else
                a->result = r;
        } else {
            a->x11 = CWynX11Alert::Open(a->alert, window);
            if (!a->x11) a->result = -1;
        }
    }
    g_alerts.push_back(std::move(a));
}

void WynMessageBox(const char* text, const char* caption, long type, long icon, WynAlertAnswer answer) {
    WynMessageBoxForWindow(text, caption, nullptr, type, icon, std::move(answer));
}

void WynAlertIdleAll() {
    // One whose window's menu is up on another thread waits for it.
    for (const Alert* a : Listed([](const Alert& x) { return !CWynModalLoop::IsBusyElsewhere(x.window); })) {
        if (std::none_of(g_alerts.begin(), g_alerts.end(), [a](const auto& p) { return p.get() == a; })) continue;
        long result = a->result;
        if (result == kPending && a->x11) result = a->x11->Step();
        // The host hid the window the alert belongs to: a provider's alert,
        // which has no window to hide with it, goes unanswered (ours hide,
        // WynAlertFollowOwners).
        if (result == kPending && !a->x11 && a->window && a->window->IsHiddenByHost())
            result = kWynAlertWithdrawn;
        if (result != kPending) Deliver(a, result);
    }
}

void WynAlertFollowOwners() {
    // One whose window's menu is up on another thread waits for it.
    for (const auto& a : g_alerts)
        if (a->x11 && a->window && !CWynModalLoop::IsBusyElsewhere(a->window))
            a->x11->FollowOwner(!a->window->IsHiddenByHost(), a->window);
}

bool WynAlertIsUpFor(const CWynWindow* window) {
    return window && std::any_of(g_alerts.begin(), g_alerts.end(), [window](const auto& a) { return a->window == window; });
}

void WynAlertRaiseFor(const CWynWindow* window) {
    for (const auto& a : g_alerts)
        if (window && a->window == window && a->x11) a->x11->Raise();
}

void WynAlertWithdrawAllFor(const CWynWindow* window) {
    if (!window) return;
    for (const Alert* a : Listed([window](const Alert& x) { return x.window == window; }))
        Deliver(a, kWynAlertWithdrawn);
}

void WynAlertAbandonAllOf(const void* asker) {
    if (!asker) return;
    for (const Alert* a : Listed([asker](const Alert& x) { return x.asker == asker; })) TakeOut(a);
}

void WynAlertWithdrawAllOf(const void* asker) {
    if (!asker) return;
    for (const Alert* a : Listed([asker](const Alert& x) { return x.asker == asker; })) Deliver(a, kWynAlertWithdrawn);
}

int WynAlertCount() { return static_cast<int>(g_alerts.size()); }

WynMessageBoxProvider WynSetMessageBoxProvider(WynMessageBoxProvider provider) {
    WynMessageBoxProvider previous = g_provider;
    g_provider = provider;
    return previous;
}

bool WynAnswerAlert(long button) {
    for (const auto& a : g_alerts)
        if (a->later && a->result == kPending) {
            a->result = button;
            return true;
        }
    return false;
}
