/*
 * Translates between named preference values and the packed bytes of the global settings record.
 * One table row ties a key name to a storage kind, a byte offset, a bit number and a range, and
 * the two functions below interpret that row, so a new setting of a known kind needs no code, just
 * a row and a higher count. Reading returns what the record holds as it stands; writing first
 * brings the value into the row's range. Neither function keeps state or touches the preferences
 * store itself: the caller walks the table and passes the record in.
 */
#include "model/params/N6GlobalPrefKeys.h"
#include "model/params/tagN6ParamDesc.h"

// The rows are 16 general keys, 144 user scale keys (rows 4 to 15 with 12 notes each) and 2 effect
// keys, 162 together. The count in the header must change with the table: too many rows do not
// compile, but too few leave zeroed rows at the end with a null name. The bit column matters for
// kN6PrefBit rows alone and is 0 elsewhere. In a user scale row the two indexes in the name must
// equal the arguments of Scale, or the key would reach another note's byte.
const tagN6PrefKey kN6GlobalPrefKeys[kN6GlobalPrefKeyCount] = {
    {"PitchBendRange", kN6PrefS8, GlobalOfs::PitchBendRange, 0, -12, 12},
    {"FilterAfterTouch", kN6PrefBit, GlobalOfs::Filter, GlobalOfs::FilterAfterTouchBit, 0, 1},
    {"FilterProgram", kN6PrefBit, GlobalOfs::Filter, GlobalOfs::FilterProgramBit, 0, 1},
    {"FilterControl", kN6PrefBit, GlobalOfs::Filter, GlobalOfs::FilterControlBit, 0, 1},
    {"PitchBendValid", kN6PrefBit, GlobalOfs::Filter, GlobalOfs::PitchBendValidBit, 0, 1},
    {"GlobalCh", kN6PrefU8, GlobalOfs::GlobalCh, 0, 0, 15},
    {"MaxVoices", kN6PrefVoices, GlobalOfs::MaxVoices, 0, 8, 32},
    {"MasterTune", kN6PrefU16, GlobalOfs::MasterTune, 0, 42000, 46000},
    {"KeyTranspose", kN6PrefS8, GlobalOfs::KeyTranspose, 0, -24, 24},
    {"ScaleType", kN6PrefU8, GlobalOfs::ScaleType, 0, 0, 15},
    {"RootKey", kN6PrefU8, GlobalOfs::RootKey, 0, 0, 11},
    {"OutputGain", kN6PrefU8, GlobalOfs::OutputGain, 0, 0, 4},
    {"OutputNum", kN6PrefU8, GlobalOfs::OutputNum, 0, 0, 1},
    {"AutomationOnOff", kN6PrefU8, GlobalOfs::AutomationOnOff, 0, 0, 1},
    {"KeyFocusOnOff", kN6PrefU8, GlobalOfs::KeyFocusOnOff, 0, 0, 1},
    {"ToolTipOnOff", kN6PrefU8, GlobalOfs::ToolTipOnOff, 0, 0, 1},
    {"UserScale[4][0]", kN6PrefS8, GlobalOfs::Scale(4, 0), 0, -99, 99},
    {"UserScale[4][1]", kN6PrefS8, GlobalOfs::Scale(4, 1), 0, -99, 99},
    {"UserScale[4][2]", kN6PrefS8, GlobalOfs::Scale(4, 2), 0, -99, 99},
    {"UserScale[4][3]", kN6PrefS8, GlobalOfs::Scale(4, 3), 0, -99, 99},
    {"UserScale[4][4]", kN6PrefS8, GlobalOfs::Scale(4, 4), 0, -99, 99},
    {"UserScale[4][5]", kN6PrefS8, GlobalOfs::Scale(4, 5), 0, -99, 99},
    {"UserScale[4][6]", kN6PrefS8, GlobalOfs::Scale(4, 6), 0, -99, 99},
    {"UserScale[4][7]", kN6PrefS8, GlobalOfs::Scale(4, 7), 0, -99, 99},
    {"UserScale[4][8]", kN6PrefS8, GlobalOfs::Scale(4, 8), 0, -99, 99},
    {"UserScale[4][9]", kN6PrefS8, GlobalOfs::Scale(4, 9), 0, -99, 99},
    {"UserScale[4][10]", kN6PrefS8, GlobalOfs::Scale(4, 10), 0, -99, 99},
    {"UserScale[4][11]", kN6PrefS8, GlobalOfs::Scale(4, 11), 0, -99, 99},
    {"UserScale[5][0]", kN6PrefS8, GlobalOfs::Scale(5, 0), 0, -99, 99},
    {"UserScale[5][1]", kN6PrefS8, GlobalOfs::Scale(5, 1), 0, -99, 99},
    {"UserScale[5][2]", kN6PrefS8, GlobalOfs::Scale(5, 2), 0, -99, 99},
    {"UserScale[5][3]", kN6PrefS8, GlobalOfs::Scale(5, 3), 0, -99, 99},
    {"UserScale[5][4]", kN6PrefS8, GlobalOfs::Scale(5, 4), 0, -99, 99},
    {"UserScale[5][5]", kN6PrefS8, GlobalOfs::Scale(5, 5), 0, -99, 99},
    {"UserScale[5][6]", kN6PrefS8, GlobalOfs::Scale(5, 6), 0, -99, 99},
    {"UserScale[5][7]", kN6PrefS8, GlobalOfs::Scale(5, 7), 0, -99, 99},
    {"UserScale[5][8]", kN6PrefS8, GlobalOfs::Scale(5, 8), 0, -99, 99},
    {"UserScale[5][9]", kN6PrefS8, GlobalOfs::Scale(5, 9), 0, -99, 99},
    {"UserScale[5][10]", kN6PrefS8, GlobalOfs::Scale(5, 10), 0, -99, 99},
    {"UserScale[5][11]", kN6PrefS8, GlobalOfs::Scale(5, 11), 0, -99, 99},
    {"UserScale[6][0]", kN6PrefS8, GlobalOfs::Scale(6, 0), 0, -99, 99},
    {"UserScale[6][1]", kN6PrefS8, GlobalOfs::Scale(6, 1), 0, -99, 99},
    {"UserScale[6][2]", kN6PrefS8, GlobalOfs::Scale(6, 2), 0, -99, 99},
    {"UserScale[6][3]", kN6PrefS8, GlobalOfs::Scale(6, 3), 0, -99, 99},
    {"UserScale[6][4]", kN6PrefS8, GlobalOfs::Scale(6, 4), 0, -99, 99},
    {"UserScale[6][5]", kN6PrefS8, GlobalOfs::Scale(6, 5), 0, -99, 99},
    {"UserScale[6][6]", kN6PrefS8, GlobalOfs::Scale(6, 6), 0, -99, 99},
    {"UserScale[6][7]", kN6PrefS8, GlobalOfs::Scale(6, 7), 0, -99, 99},
    {"UserScale[6][8]", kN6PrefS8, GlobalOfs::Scale(6, 8), 0, -99, 99},
    {"UserScale[6][9]", kN6PrefS8, GlobalOfs::Scale(6, 9), 0, -99, 99},
    {"UserScale[6][10]", kN6PrefS8, GlobalOfs::Scale(6, 10), 0, -99, 99},
    {"UserScale[6][11]", kN6PrefS8, GlobalOfs::Scale(6, 11), 0, -99, 99},
    {"UserScale[7][0]", kN6PrefS8, GlobalOfs::Scale(7, 0), 0, -99, 99},
    {"UserScale[7][1]", kN6PrefS8, GlobalOfs::Scale(7, 1), 0, -99, 99},
    {"UserScale[7][2]", kN6PrefS8, GlobalOfs::Scale(7, 2), 0, -99, 99},
    {"UserScale[7][3]", kN6PrefS8, GlobalOfs::Scale(7, 3), 0, -99, 99},
    {"UserScale[7][4]", kN6PrefS8, GlobalOfs::Scale(7, 4), 0, -99, 99},
    {"UserScale[7][5]", kN6PrefS8, GlobalOfs::Scale(7, 5), 0, -99, 99},
    {"UserScale[7][6]", kN6PrefS8, GlobalOfs::Scale(7, 6), 0, -99, 99},
    {"UserScale[7][7]", kN6PrefS8, GlobalOfs::Scale(7, 7), 0, -99, 99},
    {"UserScale[7][8]", kN6PrefS8, GlobalOfs::Scale(7, 8), 0, -99, 99},
    {"UserScale[7][9]", kN6PrefS8, GlobalOfs::Scale(7, 9), 0, -99, 99},
    {"UserScale[7][10]", kN6PrefS8, GlobalOfs::Scale(7, 10), 0, -99, 99},
    {"UserScale[7][11]", kN6PrefS8, GlobalOfs::Scale(7, 11), 0, -99, 99},
    {"UserScale[8][0]", kN6PrefS8, GlobalOfs::Scale(8, 0), 0, -99, 99},
    {"UserScale[8][1]", kN6PrefS8, GlobalOfs::Scale(8, 1), 0, -99, 99},
    {"UserScale[8][2]", kN6PrefS8, GlobalOfs::Scale(8, 2), 0, -99, 99},
    {"UserScale[8][3]", kN6PrefS8, GlobalOfs::Scale(8, 3), 0, -99, 99},
    {"UserScale[8][4]", kN6PrefS8, GlobalOfs::Scale(8, 4), 0, -99, 99},
    {"UserScale[8][5]", kN6PrefS8, GlobalOfs::Scale(8, 5), 0, -99, 99},
    {"UserScale[8][6]", kN6PrefS8, GlobalOfs::Scale(8, 6), 0, -99, 99},
    {"UserScale[8][7]", kN6PrefS8, GlobalOfs::Scale(8, 7), 0, -99, 99},
    {"UserScale[8][8]", kN6PrefS8, GlobalOfs::Scale(8, 8), 0, -99, 99},
    {"UserScale[8][9]", kN6PrefS8, GlobalOfs::Scale(8, 9), 0, -99, 99},
    {"UserScale[8][10]", kN6PrefS8, GlobalOfs::Scale(8, 10), 0, -99, 99},
    {"UserScale[8][11]", kN6PrefS8, GlobalOfs::Scale(8, 11), 0, -99, 99},
    {"UserScale[9][0]", kN6PrefS8, GlobalOfs::Scale(9, 0), 0, -99, 99},
    {"UserScale[9][1]", kN6PrefS8, GlobalOfs::Scale(9, 1), 0, -99, 99},
    {"UserScale[9][2]", kN6PrefS8, GlobalOfs::Scale(9, 2), 0, -99, 99},
    {"UserScale[9][3]", kN6PrefS8, GlobalOfs::Scale(9, 3), 0, -99, 99},
    {"UserScale[9][4]", kN6PrefS8, GlobalOfs::Scale(9, 4), 0, -99, 99},
    {"UserScale[9][5]", kN6PrefS8, GlobalOfs::Scale(9, 5), 0, -99, 99},
    {"UserScale[9][6]", kN6PrefS8, GlobalOfs::Scale(9, 6), 0, -99, 99},
    {"UserScale[9][7]", kN6PrefS8, GlobalOfs::Scale(9, 7), 0, -99, 99},
    {"UserScale[9][8]", kN6PrefS8, GlobalOfs::Scale(9, 8), 0, -99, 99},
    {"UserScale[9][9]", kN6PrefS8, GlobalOfs::Scale(9, 9), 0, -99, 99},
    {"UserScale[9][10]", kN6PrefS8, GlobalOfs::Scale(9, 10), 0, -99, 99},
    {"UserScale[9][11]", kN6PrefS8, GlobalOfs::Scale(9, 11), 0, -99, 99},
    {"UserScale[10][0]", kN6PrefS8, GlobalOfs::Scale(10, 0), 0, -99, 99},
    {"UserScale[10][1]", kN6PrefS8, GlobalOfs::Scale(10, 1), 0, -99, 99},
    {"UserScale[10][2]", kN6PrefS8, GlobalOfs::Scale(10, 2), 0, -99, 99},
    {"UserScale[10][3]", kN6PrefS8, GlobalOfs::Scale(10, 3), 0, -99, 99},
    {"UserScale[10][4]", kN6PrefS8, GlobalOfs::Scale(10, 4), 0, -99, 99},
    {"UserScale[10][5]", kN6PrefS8, GlobalOfs::Scale(10, 5), 0, -99, 99},
    {"UserScale[10][6]", kN6PrefS8, GlobalOfs::Scale(10, 6), 0, -99, 99},
    {"UserScale[10][7]", kN6PrefS8, GlobalOfs::Scale(10, 7), 0, -99, 99},
    {"UserScale[10][8]", kN6PrefS8, GlobalOfs::Scale(10, 8), 0, -99, 99},
    {"UserScale[10][9]", kN6PrefS8, GlobalOfs::Scale(10, 9), 0, -99, 99},
    {"UserScale[10][10]", kN6PrefS8, GlobalOfs::Scale(10, 10), 0, -99, 99},
    {"UserScale[10][11]", kN6PrefS8, GlobalOfs::Scale(10, 11), 0, -99, 99},
    {"UserScale[11][0]", kN6PrefS8, GlobalOfs::Scale(11, 0), 0, -99, 99},
    {"UserScale[11][1]", kN6PrefS8, GlobalOfs::Scale(11, 1), 0, -99, 99},
    {"UserScale[11][2]", kN6PrefS8, GlobalOfs::Scale(11, 2), 0, -99, 99},
    {"UserScale[11][3]", kN6PrefS8, GlobalOfs::Scale(11, 3), 0, -99, 99},
    {"UserScale[11][4]", kN6PrefS8, GlobalOfs::Scale(11, 4), 0, -99, 99},
    {"UserScale[11][5]", kN6PrefS8, GlobalOfs::Scale(11, 5), 0, -99, 99},
    {"UserScale[11][6]", kN6PrefS8, GlobalOfs::Scale(11, 6), 0, -99, 99},
    {"UserScale[11][7]", kN6PrefS8, GlobalOfs::Scale(11, 7), 0, -99, 99},
    {"UserScale[11][8]", kN6PrefS8, GlobalOfs::Scale(11, 8), 0, -99, 99},
    {"UserScale[11][9]", kN6PrefS8, GlobalOfs::Scale(11, 9), 0, -99, 99},
    {"UserScale[11][10]", kN6PrefS8, GlobalOfs::Scale(11, 10), 0, -99, 99},
    {"UserScale[11][11]", kN6PrefS8, GlobalOfs::Scale(11, 11), 0, -99, 99},
    {"UserScale[12][0]", kN6PrefS8, GlobalOfs::Scale(12, 0), 0, -99, 99},
    {"UserScale[12][1]", kN6PrefS8, GlobalOfs::Scale(12, 1), 0, -99, 99},
    {"UserScale[12][2]", kN6PrefS8, GlobalOfs::Scale(12, 2), 0, -99, 99},
    {"UserScale[12][3]", kN6PrefS8, GlobalOfs::Scale(12, 3), 0, -99, 99},
    {"UserScale[12][4]", kN6PrefS8, GlobalOfs::Scale(12, 4), 0, -99, 99},
    {"UserScale[12][5]", kN6PrefS8, GlobalOfs::Scale(12, 5), 0, -99, 99},
    {"UserScale[12][6]", kN6PrefS8, GlobalOfs::Scale(12, 6), 0, -99, 99},
    {"UserScale[12][7]", kN6PrefS8, GlobalOfs::Scale(12, 7), 0, -99, 99},
    {"UserScale[12][8]", kN6PrefS8, GlobalOfs::Scale(12, 8), 0, -99, 99},
    {"UserScale[12][9]", kN6PrefS8, GlobalOfs::Scale(12, 9), 0, -99, 99},
    {"UserScale[12][10]", kN6PrefS8, GlobalOfs::Scale(12, 10), 0, -99, 99},
    {"UserScale[12][11]", kN6PrefS8, GlobalOfs::Scale(12, 11), 0, -99, 99},
    {"UserScale[13][0]", kN6PrefS8, GlobalOfs::Scale(13, 0), 0, -99, 99},
    {"UserScale[13][1]", kN6PrefS8, GlobalOfs::Scale(13, 1), 0, -99, 99},
    {"UserScale[13][2]", kN6PrefS8, GlobalOfs::Scale(13, 2), 0, -99, 99},
    {"UserScale[13][3]", kN6PrefS8, GlobalOfs::Scale(13, 3), 0, -99, 99},
    {"UserScale[13][4]", kN6PrefS8, GlobalOfs::Scale(13, 4), 0, -99, 99},
    {"UserScale[13][5]", kN6PrefS8, GlobalOfs::Scale(13, 5), 0, -99, 99},
    {"UserScale[13][6]", kN6PrefS8, GlobalOfs::Scale(13, 6), 0, -99, 99},
    {"UserScale[13][7]", kN6PrefS8, GlobalOfs::Scale(13, 7), 0, -99, 99},
    {"UserScale[13][8]", kN6PrefS8, GlobalOfs::Scale(13, 8), 0, -99, 99},
    {"UserScale[13][9]", kN6PrefS8, GlobalOfs::Scale(13, 9), 0, -99, 99},
    {"UserScale[13][10]", kN6PrefS8, GlobalOfs::Scale(13, 10), 0, -99, 99},
    {"UserScale[13][11]", kN6PrefS8, GlobalOfs::Scale(13, 11), 0, -99, 99},
    {"UserScale[14][0]", kN6PrefS8, GlobalOfs::Scale(14, 0), 0, -99, 99},
    {"UserScale[14][1]", kN6PrefS8, GlobalOfs::Scale(14, 1), 0, -99, 99},
    {"UserScale[14][2]", kN6PrefS8, GlobalOfs::Scale(14, 2), 0, -99, 99},
    {"UserScale[14][3]", kN6PrefS8, GlobalOfs::Scale(14, 3), 0, -99, 99},
    {"UserScale[14][4]", kN6PrefS8, GlobalOfs::Scale(14, 4), 0, -99, 99},
    {"UserScale[14][5]", kN6PrefS8, GlobalOfs::Scale(14, 5), 0, -99, 99},
    {"UserScale[14][6]", kN6PrefS8, GlobalOfs::Scale(14, 6), 0, -99, 99},
    {"UserScale[14][7]", kN6PrefS8, GlobalOfs::Scale(14, 7), 0, -99, 99},
    {"UserScale[14][8]", kN6PrefS8, GlobalOfs::Scale(14, 8), 0, -99, 99},
    {"UserScale[14][9]", kN6PrefS8, GlobalOfs::Scale(14, 9), 0, -99, 99},
    {"UserScale[14][10]", kN6PrefS8, GlobalOfs::Scale(14, 10), 0, -99, 99},
    {"UserScale[14][11]", kN6PrefS8, GlobalOfs::Scale(14, 11), 0, -99, 99},
    {"UserScale[15][0]", kN6PrefS8, GlobalOfs::Scale(15, 0), 0, -99, 99},
    {"UserScale[15][1]", kN6PrefS8, GlobalOfs::Scale(15, 1), 0, -99, 99},
    {"UserScale[15][2]", kN6PrefS8, GlobalOfs::Scale(15, 2), 0, -99, 99},
    {"UserScale[15][3]", kN6PrefS8, GlobalOfs::Scale(15, 3), 0, -99, 99},
    {"UserScale[15][4]", kN6PrefS8, GlobalOfs::Scale(15, 4), 0, -99, 99},
    {"UserScale[15][5]", kN6PrefS8, GlobalOfs::Scale(15, 5), 0, -99, 99},
    {"UserScale[15][6]", kN6PrefS8, GlobalOfs::Scale(15, 6), 0, -99, 99},
    {"UserScale[15][7]", kN6PrefS8, GlobalOfs::Scale(15, 7), 0, -99, 99},
    {"UserScale[15][8]", kN6PrefS8, GlobalOfs::Scale(15, 8), 0, -99, 99},
    {"UserScale[15][9]", kN6PrefS8, GlobalOfs::Scale(15, 9), 0, -99, 99},
    {"UserScale[15][10]", kN6PrefS8, GlobalOfs::Scale(15, 10), 0, -99, 99},
    {"UserScale[15][11]", kN6PrefS8, GlobalOfs::Scale(15, 11), 0, -99, 99},
    {"InsertFxDisable", kN6PrefU8, GlobalOfs::InsertFxOnOff, 0, 0, 1},
    {"MasterFxDisable", kN6PrefU8, GlobalOfs::MasterFxOnOff, 0, 0, 1},
};

namespace {
using N6ParamDesc::Clamp;
}  // namespace

// The range of the row is not applied here, so a record holding an out-of-range byte is reported
// as it is. The row's offset is used unchecked and must lie inside the record.
long N6PrefReadField(const tagN6GlobalParam& g, const tagN6PrefKey& key) {
    switch (key.field) {
    // The cast has to come before the widening to long: byte 0xF4 then reads as -12, where the
    // plain byte would read as 244.
    case kN6PrefS8: return static_cast<int8_t>(g.b[key.offset]);
    case kN6PrefU8: return g.b[key.offset];
    // Moves the wanted bit to the lowest place and masks off its neighbours, so the result is 0 or
    // 1 whatever the bit's position. With byte 0x0A, bit 3 reads as 1 and bit 2 as 0.
    case kN6PrefBit: return (g.b[key.offset] >> key.bit) & 1;
    case kN6PrefU16:
    // A voice count is read like a plain 16-bit value. The rounding to 8, 16 or 32 happens in
    // N6PrefWriteField, so a count stored by other means comes back unrounded.
    case kN6PrefVoices: return N6RecordBytes::U16BE(g.b, key.offset);
    // The row keeps its kind as a plain byte, not as the enumeration, so the compiler does not
    // point out a missing case. A new kind has to be added to this switch and to the one in
    // N6PrefWriteField.
    default: return 0;
    }
}

// The counterpart of N6PrefReadField: what is stored here reads back as the clamped value, not
// necessarily as the value passed in. A pitch bend range of 20 is kept as 12, and -100 as -12.
void N6PrefWriteField(tagN6GlobalParam& g, const tagN6PrefKey& key, long value) {
    // Done ahead of the switch because the narrowing casts below would otherwise wrap: 300 for an
    // unsigned byte would be stored as 44, while for GlobalCh the clamp makes it 15.
    value = Clamp(value, key.min, key.max);
    switch (key.field) {
    // Signed and unsigned bytes can share the store, since the cast keeps the low eight bits. A
    // value of -12 becomes 0xF4, and the kind decides on reading whether that means -12 or 244.
    case kN6PrefS8:
    case kN6PrefU8:
        g.b[key.offset] = static_cast<uint8_t>(value);
        break;
    case kN6PrefBit:
        // Clears the one bit and then sets it if asked, leaving the rest of the byte alone. This
        // matters because four keys share the Filter byte: with 0x05 in it, writing 1 to bit 1
        // gives 0x07, and writing 0 restores 0x05.
        g.b[key.offset] = static_cast<uint8_t>((g.b[key.offset] & ~(1u << key.bit)) | (value ? 1u << key.bit : 0u));
        break;
    case kN6PrefU16:
        // The value is unsigned on both sides. The master tune range of 42000 to 46000 lies above
        // 32767, so a signed 16-bit reading would turn it negative. 44000 is 0xABE0, stored as
        // 0xAB and then 0xE0.
        N6RecordBytes::SetU16BE(g.b, key.offset, static_cast<uint16_t>(value));
        break;
    case kN6PrefVoices:
        // Rounds down to a permitted count. The clamp has already limited the value to 8 to 32, so
        // 8 to 15 give 8, 16 to 31 give 16, and 32 stays: a request for 24 is stored as 16, one
        // for 100 as 32 and one for 3 as 8.
        N6RecordBytes::SetU16BE(g.b, key.offset, value >= 32 ? 32 : value >= 16 ? 16 : 8);
        break;
    // An unknown kind leaves the record untouched, in step with the 0 that reading such a row
    // returns.
    default:
        break;
    }
}
