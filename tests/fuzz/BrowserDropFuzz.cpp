// Browser drops from other instances and processes: any bytes are either
// refused or give a payload whose fields are in range and whose record is
// one whole record with its name terminated.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "editor/layers/N6BrowserDragPayload.h"
#include "model/data/CN6BankCatalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    for (int32_t type : {0, 1, 4}) {
        N6BrowserDragPayload::tagDecoded out{};
        out.card = -7;
        if (!N6BrowserDragPayload::Decode(data, size, type, &out)) {
            if (out.card != -7 || !out.record.empty()) __builtin_trap();
            continue;
        }
        const long count = type == 0   ? CN6BankCatalogue::GetNumCombisInBank(out.card)
                           : type == 1 ? CN6BankCatalogue::GetNumProgsInBank(out.card)
                                       : CN6BankCatalogue::GetNumDrumKitsInBank(out.card);
        if (out.dataType != type || out.card < 0 || out.card > 36 || out.index < 0 || out.index >= count) __builtin_trap();
        if (out.record.size() != N6BrowserDragPayload::RecordSize(type)) __builtin_trap();
        if (!std::memchr(out.record.data(), 0, 13)) __builtin_trap();
        if (std::memcmp(out.id, data, 16) != 0) __builtin_trap();
    }
    return 0;
}
