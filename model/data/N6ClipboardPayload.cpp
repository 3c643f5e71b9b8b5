#include "model/data/N6ClipboardPayload.h"

#include <cstring>

#include "model/data/N6LoadedData.h"

namespace N6ClipboardPayload {

namespace {

// Exactly one record whose name field holds a NUL; the bytes go to a copy
// first so that a refusal leaves `out` alone.
template <typename Record>
bool Take(const void* bytes, std::size_t size, Record& work) {
    if (!bytes || size != sizeof(Record)) return false;
    std::memcpy(work.b, bytes, sizeof(Record));
    if (!std::memchr(work.b, 0, 13)) return false;
    return true;
}

}  // namespace

bool ReadCombi(const void* bytes, std::size_t size, COMBI& out) {
    COMBI work;
    if (!Take(bytes, size, work)) return false;
    N6LoadedData::ClampCombi(work);
    out = work;
    return true;
}

bool ReadProg(const void* bytes, std::size_t size, PROG& out) {
    PROG work;
    if (!Take(bytes, size, work)) return false;
    N6LoadedData::ClampProg(work);
    out = work;
    return true;
}

bool ReadDrumKit(const void* bytes, std::size_t size, DRUMKIT& out) {
    DRUMKIT work;
    if (!Take(bytes, size, work)) return false;
    N6LoadedData::ClampDrumKit(work);
    out = work;
    return true;
}

}  // namespace N6ClipboardPayload
