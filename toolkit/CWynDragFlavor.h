// The data of one drag: a list of typed entries, each tagged with the item
// of the drag it belongs to (entries of one item are alternative flavours
// of it), and a drag image. Entries are copied in, bounded by
// kMaxEntryBytes each and kMaxEntries in all, because received drags come
// from outside. As a source, TrackDrag runs the drag and answers how the
// drop ended.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CWynOffscreenContext;

class CWynDragFlavor {
public:
    enum : uint32_t { kTypeFile = 0x46494C45 };  // 'FILE': a path, no terminator
    static constexpr size_t kMaxEntryBytes = 16u * 1024 * 1024;
    static constexpr size_t kMaxEntries = 4096;
    // Drop actions a target may allow, and the effects TrackDrag answers.
    enum : uint32_t { kActionCopy = 1, kActionMove = 2, kActionAlias = 4 };
    enum : int { kEffectNone = 0, kEffectMove = 1, kEffectCopy = 2, kEffectAlias = 3 };

    CWynDragFlavor();
    ~CWynDragFlavor();

    CWynDragFlavor(const CWynDragFlavor&) = delete;
    CWynDragFlavor& operator=(const CWynDragFlavor&) = delete;

    // False when already created; clears the entries and makes a
    // transparent drag image of that size.
    bool Create(int imageWidth, int imageHeight);
    void Destroy();
    bool IsCreated() const { return m_bCreated; }
    // 1: filled from a drag the system delivered.
    void SetAttribute(int attribute) { m_iAttribute = attribute; }
    int GetAttribute() const { return m_iAttribute; }

    // index -1: the current number of entries (a new item per entry). False
    // (nothing added) past the limits or for missing data.
    bool AddData(uint32_t type, const void* data, size_t size, int index = -1);
    // A file of the drag, as a 'FILE' entry holding its path.
    bool AddFile(const char* path, int index = -1);
    void ClearData() { m_aEntries.clear(); }

    int GetNumData() const { return static_cast<int>(m_aEntries.size()); }
    int GetCount() const { return GetNumData(); }
    bool IsIndexValid(int i) const { return i >= 0 && i < GetNumData(); }
    // Type, size and item of entry i; 0 for an index out of range.
    uint32_t GetType(int i) const;
    size_t GetSize(int i) const;
    uint32_t GetItem(int i) const;
    // Copies size bytes of entry i into out; false (nothing copied) for an
    // invalid index or a size larger than the entry.
    bool GetData(int i, void* out, size_t size) const;

    // The drag image, to draw into before TrackDrag; none before Create.
    CWynOffscreenContext* GetOffscreen() const { return m_pImage.get(); }

    // Runs the drag from the pointer with the image at (x, y) from it; 0 at
    // once for a received list, one not created or one without entries.
    int TrackDrag(int x, int y);

    // What the drop's allowed actions mean: copy wins, then move, then alias.
    static int EffectOfActions(uint32_t actions);

    // What runs a drag: gets the list and the image offset, answers the
    // drop's actions (0 when nobody took it).
    using Tracker = uint32_t (*)(CWynDragFlavor* list, int x, int y);
    // Replaces the tracker; returns the previous one. Null restores the
    // default, which delivers to the toolkit's windows of this process.
    static Tracker SetTracker(Tracker tracker);

private:
    struct Entry {
        uint32_t type;
        uint32_t item;
        std::string bytes;
    };

    bool m_bCreated = false;
    int m_iAttribute = 0;
    std::unique_ptr<CWynOffscreenContext> m_pImage;
    std::vector<Entry> m_aEntries;
};
