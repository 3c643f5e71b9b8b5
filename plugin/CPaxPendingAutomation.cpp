/*
 * Note fills one list with at most one entry per parameter; Collect swaps it into the outbox,
 * which Send empties.
 */
#include "plugin/CPaxPendingAutomation.h"

#include <cstddef>

CPaxPendingAutomation::CPaxPendingAutomation(int32_t params)
    : m_aiSlot(static_cast<std::size_t>(params > 0 ? params : 0), -1) {
    // Room for one entry per parameter, so push_back in Note never reallocates.
    m_aNoted.reserve(m_aiSlot.size());
    m_aOutbox.reserve(m_aiSlot.size());
}

void CPaxPendingAutomation::Note(int32_t index, float value) {
    if (index < 0 || static_cast<std::size_t>(index) >= m_aiSlot.size()) return;
    int32_t& slot = m_aiSlot[static_cast<std::size_t>(index)];
    if (slot >= 0) {
        m_aNoted[static_cast<std::size_t>(slot)].value = value;
        return;
    }
    slot = static_cast<int32_t>(m_aNoted.size());
    m_aNoted.push_back({index, value});
}

void CPaxPendingAutomation::Collect() {
    // Must precede the clear: a stale slot would make Note write past the emptied list.
    for (const Entry& e : m_aNoted) m_aiSlot[static_cast<std::size_t>(e.index)] = -1;
    // Both hold room for every parameter: swapping them allocates nothing.
    m_aOutbox.swap(m_aNoted);
    m_aNoted.clear();
}
