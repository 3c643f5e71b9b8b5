// Real-time priority for the calling thread while the object lives, as hosts
// run their audio threads; On() tells whether the system allowed it.
#pragma once

#include <pthread.h>
#include <sched.h>

namespace n6bench {

class RealtimePriority {
public:
    RealtimePriority() {
        pthread_getschedparam(pthread_self(), &m_policy, &m_param);
        sched_param rt{};
        rt.sched_priority = 20;
        m_on = pthread_setschedparam(pthread_self(), SCHED_FIFO, &rt) == 0;
    }
    ~RealtimePriority() {
        if (m_on) pthread_setschedparam(pthread_self(), m_policy, &m_param);
    }
    RealtimePriority(const RealtimePriority&) = delete;
    RealtimePriority& operator=(const RealtimePriority&) = delete;
    bool On() const { return m_on; }

private:
    int m_policy = SCHED_OTHER;
    sched_param m_param{};
    bool m_on = false;
};

}  // namespace n6bench
