// Controller assignments of the tracks: MIDI learn state and the controller
// map of the global record. A track parameter has at most one controller;
// only controllers 0-95 are ever bound here. The audio thread completes a
// learn while the editor assigns from its menu, so both go under the
// model's lock, and the learn's three fields change together.
#include "plugin/CN6Host.h"

namespace {
constexpr int kTargets = 28;
constexpr int kAssignable = GlobalOfs::CCMapAssignable;
}  // namespace

void CN6Host::SetLearn(long, long state, long target, long shown) {
    CWynGuard::Locker lock(m_mLock);
    m_iLearnShown = static_cast<int32_t>(shown);
    m_iLearnState = static_cast<int32_t>(state);
    m_iLearnTarget = static_cast<int32_t>(target);
}

void CN6Host::SetTrackParamCC(long target, long controller) {
    if (target < 0 || target >= kTargets) return;
    CWynGuard::Locker lock(m_mLock);
    tagN6GlobalParam& g = *m_pGlobal;
    const bool assignable = controller >= 0 && controller < kAssignable;
    const int cc = static_cast<int>(controller);
    // The controller leaves whatever it drove before.
    if (assignable && GlobalCCMapEnabled(g, cc) == 1) {
        const int8_t old = static_cast<int8_t>(GlobalCCMapTarget(g, cc));
        if (old < kTargets) {
            SetGlobalCCMapTarget(g, cc, GlobalOfs::CCMapNone);
            if (old != -1) PostSetTrackParamCC(1, old, -1);
        }
    }
    // The parameter leaves every controller that drove it.
    for (int k = 0; k < kAssignable; ++k) {
        if (GlobalCCMapTarget(g, k) != target || GlobalCCMapEnabled(g, k) != 1) continue;
        SetGlobalCCMapTarget(g, k, GlobalOfs::CCMapNone);
        SetGlobalCCMapEnabled(g, k, 0);
        PostSetTrackParamCC(0, static_cast<int32_t>(target), -1);
    }
    if (assignable) {
        SetGlobalCCMapTarget(g, cc, static_cast<uint8_t>(target));
        SetGlobalCCMapEnabled(g, cc, 1);
        PostSetTrackParamCC(1, static_cast<int32_t>(target), cc);
    }
}

long CN6Host::GetTrackParamCC(long target) const {
    if (target < 0 || target >= kTargets) return -1;
    // Locking changes no state of the model.
    CWynGuard::Locker lock(const_cast<CWynGuard&>(m_mLock));
    const tagN6GlobalParam& g = *m_pGlobal;
    for (int k = 0; k < kAssignable; ++k)
        if (GlobalCCMapTarget(g, k) == target && GlobalCCMapEnabled(g, k) == 1) return k;
    return -1;
}
