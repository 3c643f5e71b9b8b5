// The published VST 2 bank (fxb) and program (fxp) file headers in their
// opaque-chunk forms, all fields big-endian: "CcnK", byteSize (file size
// minus 8), "FBCh" or "FPCh", version, fxID, fxVersion, the program or
// parameter count, 128 reserved bytes (bank) or a 28-byte program name
// (program), then chunkSize and the chunk.
#pragma once

#include <cstddef>
#include <cstdint>

namespace N6VstFxFile {

inline constexpr std::size_t kBankHeaderSize = 160;
inline constexpr std::size_t kProgramHeaderSize = 60;

constexpr std::size_t HeaderSize(bool program) { return program ? kProgramHeaderSize : kBankHeaderSize; }

// Fills the header for a chunk of chunkSize bytes.
void WriteHeader(uint8_t* header, bool program, uint32_t fxId, uint32_t count, uint32_t chunkSize);

// Checks a header as hosts write them: the chunk form of the expected kind;
// byteSize, version, fxVersion and the count are not looked at (hosts write
// other values). On success returns true with the plug-in identifier (for
// the caller to check) and the declared chunk size.
bool ReadHeader(const uint8_t* header, bool program, uint32_t* fxId, uint32_t* chunkSize);

}  // namespace N6VstFxFile
