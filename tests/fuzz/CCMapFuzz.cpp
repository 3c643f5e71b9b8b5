// Controller-map files: the reader takes exactly 288 bytes; shorter inputs
// are padded with zeros as a short read would leave them, longer ones cut.
#include <cstring>

#include "tests/fuzz/FuzzModel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    uint8_t image[288] = {};
    std::memcpy(image, data, size < sizeof(image) ? size : sizeof(image));
    CN6Host& m = n6fuzz::Model();
    if (m.LoadCCMapFromMemory(image, false)) {
        // Every bound controller reaches the MIDI path.
        for (uint8_t cc = 0; cc < 128; ++cc) m.MidiInFromOwner(0xB0, cc, 64, 0);
        n6fuzz::PlayOneBlock(m);
    }
    return 0;
}
