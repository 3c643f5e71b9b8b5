// The payload of a browser drag: the 16-byte identifier of the browser that
// started it, the item's data type, card, index and a reserved word (32-bit
// big-endian each), then the item's whole record. A payload that arrives is
// outside input (another instance, another process): it is taken only when
// every field is in range, it is exactly one record long and the record's
// name is terminated; the record is then bounded like loaded data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace N6BrowserDragPayload {

inline constexpr size_t kIdSize = 16;
inline constexpr size_t kHeaderSize = 32;

struct tagDecoded {
    uint8_t id[kIdSize];
    int32_t dataType;
    int32_t card;
    int32_t index;
    std::vector<uint8_t> record;  // the checked and bounded record
};

// Record size of a data type that can be dragged (0 combination, 1 program,
// 4 drum kit); 0 for the others.
size_t RecordSize(int32_t dataType);
// Header then record.
std::vector<uint8_t> Encode(const uint8_t* id, int32_t dataType, int32_t card, int32_t index, const void* record);
// False (and *out untouched) unless the payload is whole and of dataType,
// its card is one of the 37 and its index below that card's count.
bool Decode(const uint8_t* bytes, size_t size, int32_t dataType, tagDecoded* out);

}  // namespace N6BrowserDragPayload
