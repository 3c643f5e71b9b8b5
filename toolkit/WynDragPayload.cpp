/*
 * Flattens a drag list into one byte string and reads such a string back. Decoding goes over the
 * bytes twice: entries are first checked and noted as offsets, and the list is touched only once
 * the whole payload has passed.
 */
#include "toolkit/WynDragPayload.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "toolkit/CWynDragFlavor.h"

namespace {

void Put(std::string* out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out->push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

bool Get(const unsigned char* data, size_t size, size_t* at, uint32_t* v) {
    // Needs *at <= size, or the unsigned subtraction would wrap.
    if (size - *at < 4) return false;
    *v = 0;
    for (int i = 0; i < 4; ++i) *v |= static_cast<uint32_t>(data[*at + i]) << (8 * i);
    *at += 4;
    return true;
}

}  // namespace

// A list with one entry of 3 bytes gives 4 + 4 + 12 + 3 = 23 bytes.
std::string WynEncodeDragPayload(const CWynDragFlavor& list) {
    std::string out = "N6DG";
    Put(&out, static_cast<uint32_t>(list.GetNumData()));
    for (int i = 0; i < list.GetNumData(); ++i) {
        const size_t n = list.GetSize(i);
        Put(&out, list.GetType(i));
        Put(&out, list.GetItem(i));
        Put(&out, static_cast<uint32_t>(n));
        const size_t at = out.size();
        out.resize(at + n);
        if (n) list.GetData(i, &out[at], n);
    }
    return out;
}

bool WynDecodeDragPayload(const unsigned char* data, size_t size, CWynDragFlavor* list) {
    if (!data || !list || size < 8 || size > kWynDragPayloadMaxBytes || std::memcmp(data, "N6DG", 4) != 0)
        return false;
    size_t at = 4;
    uint32_t count = 0;
    Get(data, size, &at, &count);
    if (count > CWynDragFlavor::kMaxEntries ||
        count + static_cast<size_t>(list->GetNumData()) > CWynDragFlavor::kMaxEntries)
        return false;
    struct Entry {
        uint32_t type, item;
        size_t offset, size;
    };
    std::vector<Entry> entries;
    for (uint32_t i = 0; i < count; ++i) {
        Entry e{};
        uint32_t n = 0;
        if (!Get(data, size, &at, &e.type) || !Get(data, size, &at, &e.item) || !Get(data, size, &at, &n))
            return false;
        // Comparing n with what is left, not at + n with size, cannot overflow, and it keeps at <=
        // size for the next Get. The item limit is there because AddData gets it as an int.
        if (n > size - at || n > CWynDragFlavor::kMaxEntryBytes || e.item > 0x7FFFFFFF) return false;
        e.offset = at;
        e.size = n;
        at += n;
        entries.push_back(e);
    }
    if (at != size) return false;  // nothing may trail the entries
    for (const Entry& e : entries)
        list->AddData(e.type, data + e.offset, e.size, static_cast<int>(e.item));
    return true;
}
