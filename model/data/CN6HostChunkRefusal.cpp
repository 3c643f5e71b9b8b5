// Telling why a host chunk was refused. A host restores a session silently;
// when the saved state does not load, the user must learn that the edits it
// held were not restored, and why.
#include <cstdio>
#include <memory>
#include <new>
#include <string>

#include "model/data/CN6AllDataCodec.h"
#include "model/data/tagN6AllData.h"
#include "model/data/tagN6DataHeader.h"
#include "plugin/CN6Host.h"

namespace {

// Takes the bytes from the highest down, so 0x41420043 gives "AB?C"; the result is four characters
// for any id.
std::string FourChars(uint32_t id) {
    std::string s;
    for (int shift = 24; shift >= 0; shift -= 8) {
        const char c = static_cast<char>((id >> shift) & 0xFF);
        // Bytes from 0x80 up also become '?': they are negative where char is signed and above 126
        // where it is not.
        s += c >= 32 && c < 127 ? c : '?';
    }
    return s;
}

}  // namespace

// The checks run from the outside in and the first that fails names the reason, so each may rely
// on those before it. The text completes the sentence printed by ReportRefusedChunk.
std::string CN6Host::DescribeChunkRefusal(const void* data, long size, bool isPreset) {
    const long header = static_cast<long>(DataHeaderOfs::HeaderSize);
    if (!data || size <= 0) return "the host gave no data";
    if (size < header)
        return "it is " + std::to_string(size) + " bytes, shorter than its " + std::to_string(header) + "-byte header";
    // Header fields may be read only from here on, after the null and length checks.
    const tagN6DataHeader& h = *static_cast<const tagN6DataHeader*>(data);
    const N6DataKind kind = isPreset ? kN6FxpDataKind : kN6AllDataKind;
    if (DataHeaderMagic(h) != kind.magic)
        return std::string("it is not a ") + (isPreset ? "program" : "bank") + " chunk of this instrument";
    if (!IsOwnFxId(DataHeaderFxId(h))) return "it was saved by another plug-in ('" + FourChars(DataHeaderFxId(h)) + "')";
    // The size field leaves out the first 8 bytes: a 1000-byte chunk must state 992, and the
    // message adds the 8 back.
    if (DataHeaderSize(h) != static_cast<uint32_t>(size - 8))
        return "it is " + std::to_string(size) + " bytes where its header promises " +
               std::to_string(static_cast<unsigned long>(DataHeaderSize(h)) + 8) + " (cut short or padded)";
    // A compressed bank has no fixed length, so this branch returns before the exact size test
    // below.
    if (!isPreset && (DataHeaderFlags(h) & kN6DataFlagCompressed)) {
        std::unique_ptr<uint8_t[]> image(new (std::nothrow) uint8_t[AllDataOfs::Size]);
        if (!image) return "there was no memory to unpack it";
        // A trial run: the unpacked image is dropped, and only success or failure counts.
        if (!CN6AllDataCodec::Decompress(static_cast<const uint8_t*>(data), static_cast<std::size_t>(size), image.get()))
            return "its compressed body is damaged";
        return "its unpacked state was refused";
    }
    if (size != static_cast<long>(kind.totalBytes))
        return "it is " + std::to_string(size) + " bytes, not the " + std::to_string(kind.totalBytes) + " of a " +
               (isPreset ? "program" : "bank") + " chunk";
    // Reached by elimination, when size and header agree with the kind.
    return "its contents were refused";
}

void CN6Host::ReportRefusedChunk(const void* data, long size, bool isPreset) {
    const std::string why = DescribeChunkRefusal(data, size, isPreset);
    std::fprintf(stderr,
                 "N6 Vx: the host's saved %s (%ld bytes) was refused: %s; the instrument keeps the state it had, "
                 "so the saved edits are not restored\n",
                 isPreset ? "program" : "state", size, why.c_str());
}
