/*
 * Packs the all-data image into a smaller chunk and unpacks it again. Compress deflates the body
 * into the shared work buffer, builds the chunk in a local vector and swaps it into the caller's
 * only once everything has worked. Decompress inflates straight into the caller's image and copies
 * the header last. Both hold CodecLock throughout the zlib work and rewrite the header's size and
 * compressed flag to match the new form.
 */
#include "model/data/CN6AllDataCodec.h"

#include <cstring>
#include <memory>
#include <mutex>
#include <new>

#include <zlib.h>

#include "model/data/tagN6AllData.h"

namespace {

std::mutex& CodecLock() {
    static std::mutex lock;
    return lock;
}

// The work buffer: deflate writes the whole stream here in one call.
std::unique_ptr<uint8_t[]>& WorkBuffer() {
    // Only touch this with CodecLock held: one buffer serves all callers, and a second compression
    // would overwrite the first one's stream.
    static std::unique_ptr<uint8_t[]> buffer;
    return buffer;
}

}  // namespace

std::size_t CN6AllDataCodec::MaxChunkSize() {
    return DataHeaderOfs::HeaderSize + compressBound(static_cast<uLong>(AllDataOfs::BodySize));
}

bool CN6AllDataCodec::Compress(const uint8_t* image, std::size_t size, std::vector<uint8_t>* out) {
    if (!image || !out || size != AllDataOfs::Size) return false;
    std::lock_guard<std::mutex> guard(CodecLock());
    // compressBound covers the worst case, so a single deflate call with Z_FINISH can complete
    // without a loop to drain output.
    const std::size_t room = MaxChunkSize() - DataHeaderOfs::HeaderSize;
    std::unique_ptr<uint8_t[]>& work = WorkBuffer();
    if (!work) work.reset(new (std::nothrow) uint8_t[room]);
    if (!work) return false;

    z_stream z{};
    if (deflateInit(&z, Z_DEFAULT_COMPRESSION) != Z_OK) return false;
    z.next_in = const_cast<Bytef*>(image + DataHeaderOfs::HeaderSize);
    z.avail_in = static_cast<uInt>(AllDataOfs::BodySize);
    z.next_out = work.get();
    z.avail_out = static_cast<uInt>(room);
    const int rc = deflate(&z, Z_FINISH);
    // Counted in zlib's uInt, the type of the room it was given.
    const uInt produced = static_cast<uInt>(room) - z.avail_out;
    // Runs before rc is tested, so zlib's internal state is released on failure too.
    deflateEnd(&z);
    if (rc != Z_STREAM_END) return false;

    std::vector<uint8_t> chunk;
    try {
        chunk.resize(DataHeaderOfs::HeaderSize + produced);
    } catch (const std::bad_alloc&) {
        return false;
    }
    std::memcpy(chunk.data(), image, DataHeaderOfs::HeaderSize);
    std::memcpy(chunk.data() + DataHeaderOfs::HeaderSize, work.get(), produced);
    tagN6DataHeader& h = *reinterpret_cast<tagN6DataHeader*>(chunk.data());
    SetDataHeaderSize(h, static_cast<uint32_t>(chunk.size() - 8));
    SetDataHeaderFlags(h, DataHeaderFlags(h) | kN6DataFlagCompressed);
    out->swap(chunk);
    return true;
}

bool CN6AllDataCodec::Decompress(const uint8_t* chunk, std::size_t size, uint8_t* image) {
    if (!chunk || !image || size < DataHeaderOfs::HeaderSize || size > MaxChunkSize()) return false;
    std::lock_guard<std::mutex> guard(CodecLock());
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return false;
    z.next_in = const_cast<Bytef*>(chunk + DataHeaderOfs::HeaderSize);
    z.avail_in = static_cast<uInt>(size - DataHeaderOfs::HeaderSize);
    z.next_out = image + DataHeaderOfs::HeaderSize;
    // The room is exactly the body, so inflate cannot write past the end of the image whatever the
    // stream holds.
    z.avail_out = static_cast<uInt>(AllDataOfs::BodySize);
    int rc = inflate(&z, Z_FINISH);
    // A stream that would inflate past the image leaves output room at 0
    // without ending: refused, as is one that ends early or leaves input.
    const bool whole = rc == Z_STREAM_END && z.avail_out == 0 && z.avail_in == 0;
    inflateEnd(&z);
    if (!whole) return false;
    std::memcpy(image, chunk, DataHeaderOfs::HeaderSize);
    tagN6DataHeader& h = *reinterpret_cast<tagN6DataHeader*>(image);
    // The size counts what follows the first 8 bytes: 3,507,068 - 8 = 3,507,060.
    SetDataHeaderSize(h, static_cast<uint32_t>(AllDataOfs::Size - 8));
    SetDataHeaderFlags(h, DataHeaderFlags(h) & ~kN6DataFlagCompressed);
    return true;
}
