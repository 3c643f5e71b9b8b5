// Compression of the all-data image for bank chunks and bank files: the
// body behind the 32-byte header becomes one zlib stream; the header is
// copied with flags bit 0 set and its size field set to the chunk's size
// minus 8. One process-wide lock serialises every compression and
// decompression, which share one work buffer made on first use and kept for
// the life of the process.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class CN6AllDataCodec {
public:
    CN6AllDataCodec() = delete;

    // The largest bank chunk the compressor can produce: the header and a
    // stream of the worst case for the image's body.
    static std::size_t MaxChunkSize();

    // Compresses a whole 3,507,068-byte image into out (resized to the
    // chunk). False, out unchanged, when zlib fails or memory runs out.
    static bool Compress(const uint8_t* image, std::size_t size, std::vector<uint8_t>* out);

    // Inflates a bank chunk into image (3,507,068 bytes, provided by the
    // caller). The chunk must be at least a header, hold one complete zlib
    // stream and nothing after it, and inflate to exactly the image's body.
    // False otherwise; image's contents are then undefined.
    static bool Decompress(const uint8_t* chunk, std::size_t size, uint8_t* image);
};
