// Calls to the host pass this gate: one made while the calling thread holds
// a lock that a host's thread may wait for (the instance lifecycle lock, the
// UI lock, the image lock, the model's lock: the lock order in
// plugin/CN6Host.h) waits until the thread has let go of the last of them.
// A host may hold a mutex of its own around processing, or while it makes
// and closes instances, and take it in its callbacks: a call made under one
// of those locks, while that host thread waits for the lock, hangs both.
//
// Each of those locks tells the gate when the calling thread takes it
// (Enter, once the lock is taken) and lets it go (Leave, once it is let go).
#pragma once

#include <functional>

class CWynHostGate {
public:
    static void Enter();
    // The last one to go runs what waited, in the order it was given.
    static void Leave();
    // How many of those locks the calling thread holds (a test host's
    // callback checks that the plug-in calls it holding none).
    static int HeldByCallingThread();

    // Runs fn at once when the calling thread holds none, else once it lets
    // go of the last. owner is whoever fn calls, so that it can withdraw
    // what it left waiting when it goes away first.
    static void Defer(const void* owner, std::function<void()> fn);
    // Drops what owner left waiting on the calling thread.
    static void Forget(const void* owner);

    // A mutex with lock() and unlock(), taken for the scope and known to
    // the gate while held.
    template <class Mutex>
    class Locked {
    public:
        explicit Locked(Mutex& mutex) : m_rMutex(mutex) {
            m_rMutex.lock();
            Enter();
        }
        ~Locked() {
            m_rMutex.unlock();
            Leave();
        }
        Locked(const Locked&) = delete;
        Locked& operator=(const Locked&) = delete;

    private:
        Mutex& m_rMutex;
    };
};
