// The data of one drag: a list of typed entries, each tagged with the item
// of the drag it belongs to. Entries received from outside are copied in,
// bounded by kMaxEntryBytes each and kMaxEntries in all.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CWynDragFlavor {
public:
    enum : uint32_t { kTypeFile = 0x46494C45 };  // 'FILE': a path, no terminator
    static constexpr size_t kMaxEntryBytes = 16u * 1024 * 1024;
    static constexpr size_t kMaxEntries = 4096;

    CWynDragFlavor() = default;

    bool Create(int imageWidth, int imageHeight);
    // 1: filled from a drag the system delivered.
    void SetAttribute(int attribute) { m_iAttribute = attribute; }
    int GetAttribute() const { return m_iAttribute; }

    // False (nothing added) past the limits or for missing data.
    bool AddData(uint32_t type, const void* data, size_t size, uint32_t item);
    // A file of the drag, as a 'FILE' entry holding its path.
    bool AddFile(const char* path, uint32_t item);

    int GetCount() const { return static_cast<int>(m_aEntries.size()); }
    // Type, size and item of entry i; 0 for an index out of range.
    uint32_t GetType(int i) const;
    size_t GetSize(int i) const;
    uint32_t GetItem(int i) const;
    // Copies entry i into out when size is not larger than the entry.
    bool GetData(int i, void* out, size_t size) const;

private:
    struct Entry {
        uint32_t type;
        uint32_t item;
        std::string bytes;
    };
    bool Valid(int i) const { return i >= 0 && i < GetCount(); }

    int m_iAttribute = 0;
    std::vector<Entry> m_aEntries;
};
