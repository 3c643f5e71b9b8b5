// Drag lists between instances: what is encoded decodes to the same
// entries, and malformed or oversized payloads add nothing.
#include <string>

#include <gtest/gtest.h>

#include "toolkit/CWynDragFlavor.h"
#include "toolkit/WynDragPayload.h"

namespace {

bool Decode(const std::string& bytes, CWynDragFlavor* list) {
    return WynDecodeDragPayload(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), list);
}

std::string U32(uint32_t v) {
    std::string s;
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    return s;
}

TEST(DragPayload, EntriesGoAndComeBack) {
    CWynDragFlavor out;
    out.Create(8, 8);
    out.AddData(0x4E365020, "program", 7, 0);
    out.AddData(0x46494C45, "/tmp/x", 6, 0);
    out.AddData(0x4E364320, "", 0, 3);
    const std::string bytes = WynEncodeDragPayload(out);
    CWynDragFlavor in;
    in.Create(8, 8);
    ASSERT_TRUE(Decode(bytes, &in));
    ASSERT_EQ(in.GetNumData(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(in.GetType(i), out.GetType(i));
        EXPECT_EQ(in.GetItem(i), out.GetItem(i));
        EXPECT_EQ(in.GetSize(i), out.GetSize(i));
    }
    EXPECT_EQ(WynEncodeDragPayload(in), bytes);
}

TEST(DragPayload, MalformedPayloadsAddNothing) {
    const std::string one = "N6DG" + U32(1) + U32(0x41414141) + U32(0) + U32(3) + "abc";
    struct Case {
        std::string bytes;
        bool ok;
    } cases[] = {
        {one, true},
        {one.substr(0, one.size() - 1), false},                          // cut short
        {one + "x", false},                                                // trailing bytes
        {"XXDG" + one.substr(4), false},                                   // wrong magic
        {"N6DG" + U32(2) + one.substr(8), false},                          // one entry missing
        {"N6DG" + U32(1) + U32(1) + U32(0) + U32(0xFFFFFFF0) + "abc", false},  // size past the end
        {"N6DG" + U32(1) + U32(1) + U32(0x80000000) + U32(0), false},        // item out of range
        {"N6DG" + U32(5000) , false},                                      // more than the list takes
        {"N6D", false},
        {"N6DG" + U32(0), true},                                           // an empty list is well formed
    };
    for (const Case& c : cases) {
        CWynDragFlavor list;
        list.Create(8, 8);
        EXPECT_EQ(Decode(c.bytes, &list), c.ok) << c.bytes.size();
        if (!c.ok) {
            EXPECT_EQ(list.GetNumData(), 0);
        }
    }
    std::string big(kWynDragPayloadMaxBytes + 1, '\0');
    big.replace(0, 8, "N6DG" + U32(0));
    CWynDragFlavor list;
    EXPECT_FALSE(Decode(big, &list));
}

}  // namespace
