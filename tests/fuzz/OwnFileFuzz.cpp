// The instrument's own files: the first byte chooses the kind (all data,
// combination, multi, program) and check-only (bit 2), the rest is the file.
#include "tests/fuzz/FuzzModel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    CN6Host& m = n6fuzz::Model();
    const auto kind = static_cast<CN6Host::N6FileKind>(data[0] & 3);
    if (m.LoadN6FromMemory(kind, data + 1, static_cast<long>(size - 1), data[0] & 4)) n6fuzz::PlayOneBlock(m);
    return 0;
}
