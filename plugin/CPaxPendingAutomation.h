// Automation the model reports while a thread other than the editor's holds
// the model's lock: in the audio block, a controller mapped to a host
// parameter. The host must not be called under that lock (see the lock
// order in CN6Host.h), so the value is noted there and the host is told once
// the block has let go of the lock. The newest value of a parameter wins.
// Nothing here allocates after construction.
#pragma once

#include <cstdint>
#include <vector>

class CPaxPendingAutomation {
public:
    explicit CPaxPendingAutomation(int32_t params);

    CPaxPendingAutomation(const CPaxPendingAutomation&) = delete;
    CPaxPendingAutomation& operator=(const CPaxPendingAutomation&) = delete;

    // Under the model's lock.
    void Note(int32_t index, float value);
    // Under the model's lock, on the thread that then calls Send: takes what
    // was noted (what an earlier Collect left unsent is dropped).
    void Collect();
    // Outside the lock: fn(index, value) for each value collected, in the
    // order the parameters were first noted.
    template <class Fn>
    void Send(Fn&& fn) {
        for (const Entry& e : m_aOutbox) fn(e.index, e.value);
        m_aOutbox.clear();
    }

private:
    struct Entry {
        int32_t index;
        float value;
    };
    std::vector<Entry> m_aNoted;
    std::vector<Entry> m_aOutbox;
    // Where a parameter's entry is in m_aNoted, -1 when it has none.
    std::vector<int32_t> m_aiSlot;
};
