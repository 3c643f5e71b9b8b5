// Drag lists from other instances and processes: any bytes either add
// nothing or add entries within the list's caps that encode back to the
// same bytes.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "toolkit/CWynDragFlavor.h"
#include "toolkit/WynDragPayload.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CWynDragFlavor list;
    list.Create(1, 1);
    if (WynDecodeDragPayload(data, size, &list)) {
        const std::string again = WynEncodeDragPayload(list);
        if (again.size() != size || std::memcmp(again.data(), data, size) != 0) __builtin_trap();
    } else if (list.GetNumData() != 0) {
        __builtin_trap();
    }
    return 0;
}
