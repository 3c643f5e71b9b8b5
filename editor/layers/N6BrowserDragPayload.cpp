/*
 * Packs one catalogue item into a flat byte block for a drag and unpacks a received block into a
 * checked record. RecordSize gates both directions: a type it answers with 0 is neither packed nor
 * accepted. Decode tests length, type, card and index in that order, and only then lets the
 * clipboard readers parse the body.
 */
#include "editor/layers/N6BrowserDragPayload.h"

#include <cstring>

#include "model/data/CN6BankCatalogue.h"
#include "model/data/N6ClipboardPayload.h"

namespace N6BrowserDragPayload {

namespace {

// Shifting an unsigned copy fixes the byte order whatever the host's: 258 is stored as 0, 0, 1, 2.
void PutBE(uint8_t* p, int32_t v) {
    const uint32_t u = static_cast<uint32_t>(v);
    p[0] = static_cast<uint8_t>(u >> 24);
    p[1] = static_cast<uint8_t>(u >> 16);
    p[2] = static_cast<uint8_t>(u >> 8);
    p[3] = static_cast<uint8_t>(u);
}

int32_t GetBE(const uint8_t* p) {
    return static_cast<int32_t>((uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3]);
}

// An unlisted type counts 0 items, so Decode refuses every index for it; a new type needs a case
// here, in RecordSize and in Decode.
long CountOf(int32_t dataType, int32_t card) {
    switch (dataType) {
    case 0: return CN6BankCatalogue::GetNumCombisInBank(card);
    case 1: return CN6BankCatalogue::GetNumProgsInBank(card);
    case 4: return CN6BankCatalogue::GetNumDrumKitsInBank(card);
    default: return 0;
    }
}

}  // namespace

size_t RecordSize(int32_t dataType) {
    switch (dataType) {
    case 0: return sizeof(COMBI);
    case 1: return sizeof(PROG);
    case 4: return sizeof(DRUMKIT);
    default: return 0;
    }
}

std::vector<uint8_t> Encode(const uint8_t* id, int32_t dataType, int32_t card, int32_t index, const void* record) {
    const size_t size = RecordSize(dataType);
    if (!size || !id || !record) return {};
    // Card and index are packed unchecked; a bad one is refused only on decoding.
    std::vector<uint8_t> out(kHeaderSize + size, 0);
    std::memcpy(out.data(), id, kIdSize);
    PutBE(&out[16], dataType);
    PutBE(&out[20], card);
    PutBE(&out[24], index);
    PutBE(&out[28], 0);
    std::memcpy(out.data() + kHeaderSize, record, size);
    return out;
}

bool Decode(const uint8_t* bytes, size_t size, int32_t dataType, tagDecoded* out) {
    const size_t recordSize = RecordSize(dataType);
    // The exact length match comes first, so the fixed-offset reads below stay inside the buffer.
    if (!bytes || !out || !recordSize || size != kHeaderSize + recordSize) return false;
    if (GetBE(bytes + 16) != dataType) return false;
    const int32_t card = GetBE(bytes + 20), index = GetBE(bytes + 24);
    // The card's range is tested before CountOf uses it.
    if (card < 0 || card >= 37 || index < 0 || index >= CountOf(dataType, card)) return false;
    std::vector<uint8_t> record(recordSize);
    const uint8_t* body = bytes + kHeaderSize;
    bool ok = false;
    switch (dataType) {
    case 0: ok = N6ClipboardPayload::ReadCombi(body, recordSize, *reinterpret_cast<COMBI*>(record.data())); break;
    case 1: ok = N6ClipboardPayload::ReadProg(body, recordSize, *reinterpret_cast<PROG*>(record.data())); break;
    case 4: ok = N6ClipboardPayload::ReadDrumKit(body, recordSize, *reinterpret_cast<DRUMKIT*>(record.data())); break;
    default: break;
    }
    if (!ok) return false;
    // Nothing is written to the result before this point, after the last check.
    std::memcpy(out->id, bytes, kIdSize);
    out->dataType = dataType;
    out->card = card;
    out->index = index;
    out->record = std::move(record);
    return true;
}

}  // namespace N6BrowserDragPayload
