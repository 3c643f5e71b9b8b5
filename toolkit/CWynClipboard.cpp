/*
 * Sends reads, writes and format queries to one current store, looked up afresh on each call: the
 * one given to SetStore, else the system store, else an in-process store that keeps a single
 * flavour under a mutex. The two store pointers are atomic and never deleted here. Open and Close
 * change nothing, so callers need no order of calls.
 */
#include "toolkit/CWynClipboard.h"

#include <atomic>
#include <cstring>
#include <mutex>
#include <vector>

namespace {

// One flavour at a time, as every put replaces the whole clipboard.
class InProcessStore : public CWynClipboard::Store {
public:
    bool Empty() override {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bFull = false;
        m_bytes.clear();
        return true;
    }
    // Null data is accepted with size 0. That leaves an empty flavour, which m_bFull still reports
    // as present, so emptiness cannot be read from m_bytes alone.
    bool Put(unsigned int type, const void* data, unsigned int size) override {
        if (!data && size) return false;
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto* b = static_cast<const unsigned char*>(data);
        m_bytes.assign(b, b + size);
        m_type = type;
        m_bFull = true;
        return true;
    }
    bool Get(unsigned int type, void* buffer, unsigned int size, unsigned int* stored) override {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_bFull || m_type != type) return false;
        // A 4-byte buffer for a 10-byte flavour gets 4 bytes while *stored becomes 10; size 0 asks
        // for the length only.
        const unsigned int n = size < m_bytes.size() ? size : static_cast<unsigned int>(m_bytes.size());
        if (n) std::memcpy(buffer, m_bytes.data(), n);
        if (stored) *stored = static_cast<unsigned int>(m_bytes.size());
        return true;
    }
    bool Has(unsigned int type) override {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_bFull && m_type == type;
    }

private:
    std::mutex m_mutex;
    bool m_bFull = false;
    unsigned int m_type = 0;
    std::vector<unsigned char> m_bytes;
};

// Built on first use, so static initialisers elsewhere can already reach it.
InProcessStore& DefaultStore() {
    static InProcessStore store;
    return store;
}

std::atomic<CWynClipboard::Store*> g_pStore{nullptr};
std::atomic<CWynClipboard::Store*> g_pSystemStore{nullptr};

}  // namespace

void CWynClipboard::SetStore(Store* store) { g_pStore.store(store); }

CWynClipboard::Store* CWynClipboard::GetStore() {
    if (Store* s = g_pStore.load()) return s;
    if (Store* s = g_pSystemStore.load()) return s;
    return &DefaultStore();
}

void CWynClipboard::SetSystemStore(Store* store) { g_pSystemStore.store(store); }

CWynClipboard::Store* CWynClipboard::GetSystemStore() { return g_pSystemStore.load(); }

bool CWynClipboard::Open(void*) { return true; }

bool CWynClipboard::Close() { return true; }

bool CWynClipboard::Empty() { return GetStore()->Empty(); }

bool CWynClipboard::GetData(unsigned int type, void* buffer, unsigned int size, unsigned int* stored) {
    if (!buffer && size) return false;
    return GetStore()->Get(type, buffer, size, stored);
}

bool CWynClipboard::SetData(unsigned int type, const void* data, unsigned int size) {
    return GetStore()->Put(type, data, size);
}

bool CWynClipboard::IsFormatAvailable(unsigned int type) { return GetStore()->Has(type); }

unsigned int CWynClipboard::RegisterType(const char* name) {
    if (!name) return 0;
    unsigned int code = 0;
    bool ended = false;
    // Once the terminator is met, name is read no further: "ab" gives 0x61622020.
    for (int i = 0; i < 4; ++i) {
        if (!ended && name[i] == '\0') ended = true;
        const unsigned char c = ended ? ' ' : static_cast<unsigned char>(name[i]);
        code = (code << 8) | c;
    }
    return code;
}
