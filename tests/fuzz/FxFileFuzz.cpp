// Bank and program files: the first byte chooses the form (bit 0 program,
// bit 1 check only, bit 2 keep the globals), the rest is the file.
#include "tests/fuzz/FuzzModel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    CN6Host& m = n6fuzz::Model();
    const uint8_t form = data[0];
    if (m.LoadChunkFromMemory(data + 1, static_cast<long>(size - 1), form & 1, form & 2, form & 4))
        n6fuzz::PlayOneBlock(m);
    return 0;
}
