/*
 * Writes and checks the fixed-size header ahead of a plug-in state chunk; one flag picks the bank
 * or program layout in both directions.
 */
#include "model/data/N6VstFxFile.h"

#include <cstring>

#include "model/data/N6RecordBytes.h"
#include "model/data/tagN6DataHeader.h"

namespace N6VstFxFile {

namespace {
constexpr uint32_t kChunkMagic = N6FourCC("CcnK");
constexpr uint32_t kBankChunkMagic = N6FourCC("FBCh");
constexpr uint32_t kProgramChunkMagic = N6FourCC("FPCh");
}  // namespace

void WriteHeader(uint8_t* h, bool program, uint32_t fxId, uint32_t count, uint32_t chunkSize) {
    using namespace N6RecordBytes;
    const std::size_t size = HeaderSize(program);
    // Leaves the reserved bytes or program name zero, since no later line writes them.
    std::memset(h, 0, size);
    SetU32BE(h, 0, kChunkMagic);
    // A 1000-byte program chunk gives 60 + 1000 - 8 = 1052.
    SetU32BE(h, 4, static_cast<uint32_t>(size + chunkSize - 8));
    SetU32BE(h, 8, program ? kProgramChunkMagic : kBankChunkMagic);
    SetU32BE(h, 12, 1);
    SetU32BE(h, 16, fxId);
    SetU32BE(h, 20, 1);
    SetU32BE(h, 24, count);
    // Offset 156 for a bank, 56 for a program.
    SetU32BE(h, size - 4, chunkSize);
}

bool ReadHeader(const uint8_t* h, bool program, uint32_t* fxId, uint32_t* chunkSize) {
    using namespace N6RecordBytes;
    // Both checks precede the output writes, so a mismatch leaves fxId and chunkSize untouched.
    if (U32BE(h, 0) != kChunkMagic) return false;
    if (U32BE(h, 8) != (program ? kProgramChunkMagic : kBankChunkMagic)) return false;
    *fxId = U32BE(h, 16);
    *chunkSize = U32BE(h, HeaderSize(program) - 4);
    return true;
}

}  // namespace N6VstFxFile
