/*
 * Wraps a recursive critical section with a record of its owner, depth and timing, so that scoped
 * helpers can let the lock go in mid-hold and take it back. Owner, times and the per-thread list
 * of held guards change at the outermost Lock and the matching last Unlock, through NoteTaken and
 * NoteLettingGo. UiHold links itself into a per-thread chain that StepOut consults before
 * releasing, while Released works from the list of held guards.
 */
#include "platform/CWynGuard.h"

#include <time.h>

#include "platform/CWynCriticalSection.h"
#include "platform/CWynHostGate.h"

namespace {

// The guards the calling thread holds, in the order it took them. A thread
// holds one model's guard, seldom two; more are held but not released by
// Released.
constexpr int kHeldMax = 8;
thread_local CWynGuard* t_apHeld[kHeldMax];
thread_local int t_iHeld = 0;
// The calling thread's innermost UI hold, and its pins.
thread_local CWynGuard::UiHold* t_pUi = nullptr;
thread_local int t_iPins = 0;
int64_t NowNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

}  // namespace

std::atomic<CWynGuard::HoldObserver> CWynGuard::sm_pObserver{nullptr};

// The audio thread takes the model's guard; hosts run it at real-time
// priority, and a host thread holding the guard inherits that priority.
CWynGuard::CWynGuard()
    : m_pCriticalSection(new CWynCriticalSection(true)), m_pOwner(nullptr), m_iDepth(0), m_iHoldStartNs(0),
      m_iWaitedNs(0), m_iTakenByUiNs(0) {}

CWynGuard::~CWynGuard() { delete m_pCriticalSection; }

const void* CWynGuard::ThreadToken() {
    // Each thread has its own copy of this byte, so its address tells live threads apart.
    static thread_local char token;
    return &token;
}

bool CWynGuard::Lock() {
    // Zero means no observer was installed when the lock was asked for, which saves the clock
    // reads in NoteTaken.
    const int64_t asked = sm_pObserver.load(std::memory_order_relaxed) ? NowNs() : 0;
    m_pCriticalSection->Lock();
    if (m_iDepth++ == 0) NoteTaken(asked);
    return true;
}

void CWynGuard::Unlock() {
    // Kept in a local because another thread may change m_iDepth once the section is free. The
    // notes are written before that point, and Leave comes after it since it may run waiting host
    // calls.
    const bool last = m_iDepth == 1;
    if (last) NoteLettingGo();
    --m_iDepth;
    m_pCriticalSection->Unlock();
    if (last) CWynHostGate::Leave();
}

void CWynGuard::NoteTaken(int64_t askedNs) {
    CWynHostGate::Enter();
    m_pOwner.store(ThreadToken(), std::memory_order_relaxed);
    if (t_iHeld < kHeldMax) t_apHeld[t_iHeld++] = this;
    m_iHoldStartNs = askedNs != 0 ? NowNs() : 0;
    m_iWaitedNs = askedNs != 0 ? m_iHoldStartNs - askedNs : 0;
    m_iTakenByUiNs = t_pUi ? NowNs() : 0;
    m_iSectionsAtTake = CWynCriticalSection::HeldByCallingThread();
}

void CWynGuard::NoteLettingGo() {
    // The observer is loaded again, as it may have been removed since the hold began.
    if (m_iHoldStartNs != 0)
        if (HoldObserver observer = sm_pObserver.load(std::memory_order_relaxed))
            observer(this, m_iWaitedNs, NowNs() - m_iHoldStartNs);
    for (int i = t_iHeld; i-- > 0;)
        if (t_apHeld[i] == this) {
            // Closing the gap keeps the order of taking, which Released relies on.
            for (int j = i + 1; j < t_iHeld; ++j) t_apHeld[j - 1] = t_apHeld[j];
            --t_iHeld;
            break;
        }
    m_pOwner.store(nullptr, std::memory_order_relaxed);
}

void CWynGuard::SetHoldObserver(HoldObserver observer) { sm_pObserver.store(observer); }

CWynGuard::Locker::Locker(CWynGuard* guard) : m_pGuard(guard), m_bLocked(false) {
    if (m_pGuard) m_bLocked = m_pGuard->Lock();
}

CWynGuard::Locker::~Locker() {
    if (m_bLocked) m_pGuard->Unlock();
}

CWynGuard::Released::Released() : m_apGuard{}, m_aiDepth{}, m_iCount(0) {
    for (int i = 0; i < t_iHeld && m_iCount < kMax; ++i) {
        m_apGuard[m_iCount] = t_apHeld[i];
        m_aiDepth[m_iCount] = t_apHeld[i]->m_iDepth;
        ++m_iCount;
    }
    // A second loop, because the last Unlock of a guard removes it from t_apHeld, which the first
    // loop walks.
    for (int i = 0; i < m_iCount; ++i)
        for (int d = 0; d < m_aiDepth[i]; ++d) m_apGuard[i]->Unlock();
}

CWynGuard::Released::~Released() {
    for (int i = 0; i < m_iCount; ++i)
        for (int d = 0; d < m_aiDepth[i]; ++d) m_apGuard[i]->Lock();
}

CWynGuard::UiHold::UiHold(CWynGuard* guard) : m_pGuard(guard), m_pOuter(t_pUi), m_bOutermost(false) {
    if (!m_pGuard) return;
    // Asked before Lock, after which the answer would be true in any case.
    m_bOutermost = !m_pGuard->IsHeldByCurrentThread();
    // Set before Lock, since NoteTaken looks at t_pUi to decide whether to record the time.
    t_pUi = this;
    m_pGuard->Lock();
}

CWynGuard::UiHold::~UiHold() {
    if (!m_pGuard) return;
    t_pUi = m_pOuter;
    m_pGuard->Unlock();
}

CWynGuard::StepOut::StepOut(Work work) : m_pGuard(nullptr) {
    const UiHold* hold = t_pUi;
    if (work == Work::kNone || !hold || !hold->m_bOutermost || t_iPins > 0) return;
    CWynGuard* guard = hold->m_pGuard;
    // At depth 1 a single Unlock frees the guard. A StepOut nested in another finds the guard not
    // held and does nothing.
    if (!guard->IsHeldByCurrentThread() || guard->m_iDepth != 1) return;
    if (CWynCriticalSection::HeldByCallingThread() > guard->m_iSectionsAtTake) return;
    if (work == Work::kShort && NowNs() - guard->m_iTakenByUiNs < kSliceNs) return;
    guard->Unlock();
    m_pGuard = guard;
}

CWynGuard::StepOut::~StepOut() {
    // The UI hold is still in t_pUi, so NoteTaken starts a new slice for kShort work.
    if (m_pGuard) m_pGuard->Lock();
}

CWynGuard::Pin::Pin() { ++t_iPins; }

CWynGuard::Pin::~Pin() { --t_iPins; }

int CWynGuard::HeldByCallingThread() { return t_iHeld; }

bool CWynGuard::IsHeldByUi() const {
    for (const UiHold* hold = t_pUi; hold; hold = hold->m_pOuter)
        if (hold->m_pGuard == this) return IsHeldByCurrentThread();
    return false;
}
