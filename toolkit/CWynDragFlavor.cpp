#include "toolkit/CWynDragFlavor.h"

#include <cstring>

bool CWynDragFlavor::Create(int, int) {
    m_aEntries.clear();
    m_iAttribute = 0;
    return true;
}

bool CWynDragFlavor::AddData(uint32_t type, const void* data, size_t size, uint32_t item) {
    if ((!data && size) || size > kMaxEntryBytes || m_aEntries.size() >= kMaxEntries) return false;
    m_aEntries.push_back({type, item, std::string(static_cast<const char*>(data), size)});
    return true;
}

bool CWynDragFlavor::AddFile(const char* path, uint32_t item) {
    return path && AddData(kTypeFile, path, std::strlen(path), item);
}

uint32_t CWynDragFlavor::GetType(int i) const { return Valid(i) ? m_aEntries[i].type : 0; }
size_t CWynDragFlavor::GetSize(int i) const { return Valid(i) ? m_aEntries[i].bytes.size() : 0; }
uint32_t CWynDragFlavor::GetItem(int i) const { return Valid(i) ? m_aEntries[i].item : 0; }

bool CWynDragFlavor::GetData(int i, void* out, size_t size) const {
    if (!Valid(i) || !out || size > m_aEntries[i].bytes.size()) return false;
    std::memcpy(out, m_aEntries[i].bytes.data(), size);
    return true;
}
