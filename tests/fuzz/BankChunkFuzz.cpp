// Bank chunks as a host hands them back: compressed or plain whole-state
// images, or anything else.
#include "tests/fuzz/FuzzModel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CN6Host& m = n6fuzz::Model();
    if (m.SetChunk(const_cast<uint8_t*>(data), static_cast<long>(size), false)) n6fuzz::PlayOneBlock(m);
    return 0;
}
