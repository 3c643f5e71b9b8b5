// Clipboard payloads: the first byte picks the kind (combination, program,
// drum kit), the rest is the flavour's bytes. A payload the reader takes
// goes into a user slot, and a program is then loaded from there and played.
#include "model/data/N6ClipboardPayload.h"
#include "tests/fuzz/FuzzModel.h"

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const uint8_t kind = data[0] % 3;
    const uint8_t* payload = data + 1;
    const size_t n = size - 1;
    CN6Host& m = n6fuzz::Model();
    switch (kind) {
    case 0: {
        auto c = std::make_unique<COMBI>();
        if (N6ClipboardPayload::ReadCombi(payload, n, *c)) m.SetCombiDataFromBrowser(c.get(), 22, 0);
        break;
    }
    case 1: {
        auto p = std::make_unique<PROG>();
        if (N6ClipboardPayload::ReadProg(payload, n, *p) && m.SetProgDataFromBrowser(p.get(), 22, 0)) {
            m.LoadProgram(0, 22, 0, false);
            n6fuzz::PlayOneBlock(m);
        }
        break;
    }
    default: {
        auto k = std::make_unique<DRUMKIT>();
        if (N6ClipboardPayload::ReadDrumKit(payload, n, *k)) m.SetDrumKitDataFromBrowser(k.get(), 22, 0);
        break;
    }
    }
    return 0;
}
