// System-exclusive dumps: classified, never imported; the state stays.
#include "tests/fuzz/FuzzModel.h"

// Traps unless CheckSyxSize and GetN6SyxType agree on a type from -1 to 9 and ImportSyx then
// returns nonzero for the same bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CN6Host& m = n6fuzz::Model();
    const long type = m.CheckSyxSize(data, static_cast<long>(size));
    if (type < -1 || type > 9) __builtin_trap();
    if (m.GetN6SyxType(data, static_cast<long>(size)) != type) __builtin_trap();
    if (!m.ImportSyx(data, static_cast<long>(size), type)) __builtin_trap();
    return 0;
}
