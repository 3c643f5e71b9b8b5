// The model's lock: a recursive critical section with a scoped locker.
//
// It knows which thread holds it and how deeply, which serves the user
// interface's rule: its thread reads and writes the model only under the
// lock, and holds it only for short pieces of work. The pieces:
//
// - UiHold: the user interface's hold around one input event or one idle
//   tick. While it is the thread's innermost and holds the guard alone (no
//   enclosing hold of the model's own), work that needs no model state steps
//   outside it (StepOut: drawing, copying pictures, waiting for the X
//   server), so the holds left between those steps are the model reads and
//   writes themselves. A Pin keeps the lock through a stretch that must stay
//   whole (the model telling its listeners of a change it is making).
// - Released: lets go entirely, whatever the depth, around a modal loop (a
//   menu, a message box, a drag) and takes the guard back after.
// Calls to the host wait until the thread lets go of this and every other
// lock a host's thread may wait for (CWynHostGate).
//
// Nothing read under the guard may be trusted after a step out or a release:
// another thread may have changed it meanwhile; notifications tell the user
// interface, which applies them at its next tick.
//
// A hold meter, off unless a program installs an observer, tells how long
// each outermost hold lasted.
#pragma once

#include <atomic>
#include <cstdint>

class CWynCriticalSection;

class CWynGuard {
public:
    CWynGuard();
    virtual ~CWynGuard();

    CWynGuard(const CWynGuard&) = delete;
    CWynGuard& operator=(const CWynGuard&) = delete;

    bool Lock();  // always true
    void Unlock();

    // The calling thread holds the guard.
    bool IsHeldByCurrentThread() const { return m_pOwner.load(std::memory_order_relaxed) == ThreadToken(); }
    // How often the calling thread has taken the guard without letting go
    // (0 when it does not hold it).
    int GetDepth() const { return IsHeldByCurrentThread() ? m_iDepth : 0; }

    // Takes the guard for its lifetime; releases only what it took.
    class Locker {
    public:
        explicit Locker(CWynGuard* guard);
        explicit Locker(CWynGuard& guard) : Locker(&guard) {}
        ~Locker();

        Locker(const Locker&) = delete;
        Locker& operator=(const Locker&) = delete;

        bool IsLocked() const { return m_bLocked; }

    private:
        CWynGuard* m_pGuard;
        bool m_bLocked;
    };

    // The user interface's hold (see the top of this file); a null guard
    // holds nothing.
    class UiHold {
    public:
        explicit UiHold(CWynGuard* guard);
        ~UiHold();

        UiHold(const UiHold&) = delete;
        UiHold& operator=(const UiHold&) = delete;

    private:
        friend class CWynGuard;
        CWynGuard* m_pGuard;
        UiHold* m_pOuter;
        // Whether this hold took the guard from nobody: only then may its
        // work step outside.
        bool m_bOutermost;
    };

    // How much work a step outside is for. kLong (waits, files, a control
    // drawing itself, any picture but a small one) always steps out; kShort
    // (a glyph, a short line, a control being made) steps out once the hold
    // has lasted kSliceNs, so that a run of small pieces does not hand the
    // lock back and forth for each; kNone stays.
    enum class Work { kNone, kShort, kLong };
    static constexpr int64_t kSliceNs = 100000;

    // Lets go of the innermost UI hold's guard for its lifetime, when that
    // hold is the only one on it, no Pin is active, the thread has taken no
    // other section since (its lock would then come before the guard's) and
    // the work is worth it (see Work); otherwise nothing.
    class StepOut {
    public:
        explicit StepOut(Work work = Work::kLong);
        ~StepOut();

        StepOut(const StepOut&) = delete;
        StepOut& operator=(const StepOut&) = delete;

    private:
        CWynGuard* m_pGuard;
    };

    // No step out on the calling thread for its lifetime.
    class Pin {
    public:
        Pin();
        ~Pin();

        Pin(const Pin&) = delete;
        Pin& operator=(const Pin&) = delete;
    };

    // Lets go of every guard the calling thread holds, whatever the depth,
    // for its lifetime, and takes each back to its depth afterwards, in the
    // order they were first taken.
    class Released {
    public:
        Released();
        ~Released();

        Released(const Released&) = delete;
        Released& operator=(const Released&) = delete;

        // Whether anything was let go.
        bool Any() const { return m_iCount > 0; }

    private:
        static constexpr int kMax = 4;
        CWynGuard* m_apGuard[kMax];
        int m_aiDepth[kMax];
        int m_iCount;
    };

    // The calling thread holds the guard within a UI hold of it.
    bool IsHeldByUi() const;
    // How many guards the calling thread holds (a host's callback can check
    // that the plug-in calls it holding none).
    static int HeldByCallingThread();

    // The hold meter: once an observer is installed, each outermost hold of
    // any guard reports, on the thread that held it, how long the thread
    // waited to take the guard and how long it held it, in nanoseconds.
    // Without one, taking the guard costs one relaxed load more.
    using HoldObserver = void (*)(const CWynGuard* guard, int64_t waitedNs, int64_t heldNs);
    static void SetHoldObserver(HoldObserver observer);

private:
    // A value unique to the calling thread while it lives.
    static const void* ThreadToken();
    void NoteTaken(int64_t askedNs);
    void NoteLettingGo();

    CWynCriticalSection* m_pCriticalSection;
    std::atomic<const void*> m_pOwner;
    // Written only by the holder, under the lock.
    int m_iDepth;
    int64_t m_iHoldStartNs;
    int64_t m_iWaitedNs;
    // When a UI hold's thread last took it (0 for other threads).
    int64_t m_iTakenByUiNs;
    // How many critical sections its holder held once it had taken it: more
    // held now means one taken since (a lock below this one in the lock
    // order), and a step out would take the guard back inside it.
    int m_iSectionsAtTake = 0;

    static std::atomic<HoldObserver> sm_pObserver;
};
