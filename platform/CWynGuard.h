// The model's lock: a recursive critical section with a scoped locker.
#pragma once

class CWynCriticalSection;

class CWynGuard {
public:
    CWynGuard();
    virtual ~CWynGuard();

    CWynGuard(const CWynGuard&) = delete;
    CWynGuard& operator=(const CWynGuard&) = delete;

    bool Lock();  // always true
    void Unlock();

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

private:
    CWynCriticalSection* m_pCriticalSection;
};
