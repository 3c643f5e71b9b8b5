// tagN6GlobalParam: the global settings record, 495 bytes, one per model:
// MIDI filters and channel, voice count, master tune, transpose, scale and
// the sixteen scale rows, output settings, editor switches, the controller
// map and the effect bypasses. Its 16-bit words are high byte first here; the
// all-data image stores them low byte first (SwapGlobalWordOrder).
#pragma once

#include "model/data/N6RecordBytes.h"

struct tagN6GlobalParam {
    uint8_t b[495];
};
static_assert(sizeof(tagN6GlobalParam) == 495 && alignof(tagN6GlobalParam) == 1);

namespace GlobalOfs {
inline constexpr std::size_t PitchBendRange = 0;  // s8 -12..12
inline constexpr std::size_t Filter = 1;          // MIDI filter bits below
inline constexpr std::size_t GlobalCh = 2;        // 0..15
inline constexpr std::size_t MaxVoices = 3;       // u16 BE: 8, 16 or 32
inline constexpr std::size_t MasterTune = 5;      // u16 BE: 42000..46000, 44000 = no change
inline constexpr std::size_t KeyTranspose = 7;    // s8 -24..24
inline constexpr std::size_t ScaleType = 8;       // 0 equal, 1 random, 2 major, 3 minor, 4-15 user
inline constexpr std::size_t RootKey = 9;         // 0..11
inline constexpr std::size_t OutputGain = 10;     // 0 x0.25 .. 2 x1 .. 4 x4
inline constexpr std::size_t OutputNum = 11;      // 0 one stereo pair, 1 two
inline constexpr std::size_t AutomationOnOff = 12;
inline constexpr std::size_t KeyFocusOnOff = 13;
inline constexpr std::size_t ToolTipOnOff = 14;
inline constexpr std::size_t Scales = 15;         // 16 rows of 12 s8, row s at 15 + 12 s
inline constexpr int ScaleCount = 16;
inline constexpr int ScaleSize = 12;
inline constexpr std::size_t CCMap = 207;         // 128 entries of 2 bytes at 207 + 2 c
inline constexpr int CCMapCount = 128;
inline constexpr int CCMapAssignable = 96;        // controllers 0..95 can be assigned
inline constexpr uint8_t CCMapNone = 0xFF;
inline constexpr std::size_t InsertFxOnOff = 463;  // 1 = insert effects bypassed
inline constexpr std::size_t MasterFxOnOff = 464;  // 1 = master effects bypassed
inline constexpr std::size_t Carried = 465;        // 30 bytes kept as stored
inline constexpr std::size_t CarriedSize = 30;
inline constexpr std::size_t Size = 495;

inline constexpr unsigned FilterAfterTouchBit = 0;
inline constexpr unsigned FilterProgramBit = 1;
inline constexpr unsigned FilterControlBit = 2;
inline constexpr unsigned PitchBendValidBit = 3;

constexpr std::size_t Scale(int row, int pitchClass)
{
    return Scales + static_cast<std::size_t>(ScaleSize * row + pitchClass);
}
constexpr std::size_t CCMapTarget(int cc) { return CCMap + 2 * static_cast<std::size_t>(cc); }
constexpr std::size_t CCMapEnabled(int cc) { return CCMapTarget(cc) + 1; }
}  // namespace GlobalOfs

N6REC_S8(GlobalPitchBendRange, tagN6GlobalParam, GlobalOfs::PitchBendRange)
N6REC_BIT(GlobalFilterAfterTouch, tagN6GlobalParam, GlobalOfs::Filter, GlobalOfs::FilterAfterTouchBit)
N6REC_BIT(GlobalFilterProgram, tagN6GlobalParam, GlobalOfs::Filter, GlobalOfs::FilterProgramBit)
N6REC_BIT(GlobalFilterControl, tagN6GlobalParam, GlobalOfs::Filter, GlobalOfs::FilterControlBit)
N6REC_BIT(GlobalPitchBendValid, tagN6GlobalParam, GlobalOfs::Filter, GlobalOfs::PitchBendValidBit)
N6REC_U8(GlobalGlobalCh, tagN6GlobalParam, GlobalOfs::GlobalCh)
N6REC_S8(GlobalKeyTranspose, tagN6GlobalParam, GlobalOfs::KeyTranspose)
N6REC_U8(GlobalScaleType, tagN6GlobalParam, GlobalOfs::ScaleType)
N6REC_U8(GlobalRootKey, tagN6GlobalParam, GlobalOfs::RootKey)
N6REC_U8(GlobalOutputGain, tagN6GlobalParam, GlobalOfs::OutputGain)
N6REC_U8(GlobalOutputNum, tagN6GlobalParam, GlobalOfs::OutputNum)
N6REC_U8(GlobalAutomationOnOff, tagN6GlobalParam, GlobalOfs::AutomationOnOff)
N6REC_U8(GlobalKeyFocusOnOff, tagN6GlobalParam, GlobalOfs::KeyFocusOnOff)
N6REC_U8(GlobalToolTipOnOff, tagN6GlobalParam, GlobalOfs::ToolTipOnOff)
N6REC_U8(GlobalInsertFxOnOff, tagN6GlobalParam, GlobalOfs::InsertFxOnOff)
N6REC_U8(GlobalMasterFxOnOff, tagN6GlobalParam, GlobalOfs::MasterFxOnOff)

constexpr uint16_t GlobalMaxVoices(const tagN6GlobalParam& g) { return N6RecordBytes::U16BE(g.b, GlobalOfs::MaxVoices); }
constexpr void SetGlobalMaxVoices(tagN6GlobalParam& g, uint16_t n) { N6RecordBytes::SetU16BE(g.b, GlobalOfs::MaxVoices, n); }
constexpr uint16_t GlobalMasterTune(const tagN6GlobalParam& g) { return N6RecordBytes::U16BE(g.b, GlobalOfs::MasterTune); }
constexpr void SetGlobalMasterTune(tagN6GlobalParam& g, uint16_t v) { N6RecordBytes::SetU16BE(g.b, GlobalOfs::MasterTune, v); }

// The voice-count menu: index 0..2 gives 8, 16, 32 (an index outside is
// clamped to that range); a stored count maps back to its index, 64, 128 and
// 256 to 3, 4 and 5.
constexpr uint16_t GlobalMaxVoicesFromIndex(long index)
{
    return index <= 0 ? 8 : index == 1 ? 16 : 32;
}
constexpr long GlobalMaxVoicesToIndex(uint16_t count)
{
    switch (count) {
    case 8: return 0;
    case 16: return 1;
    case 32: return 2;
    case 64: return 3;
    case 128: return 4;
    case 256: return 5;
    default: return 0;
    }
}

// One offset of a scale row (row 0..15, pitch class 0..11, 0 = C).
constexpr int8_t GlobalMicroTune(const tagN6GlobalParam& g, int row, int pc)
{
    return static_cast<int8_t>(g.b[GlobalOfs::Scale(row, pc)]);
}
constexpr void SetGlobalMicroTune(tagN6GlobalParam& g, int row, int pc, int8_t v)
{
    g.b[GlobalOfs::Scale(row, pc)] = static_cast<uint8_t>(v);
}

// Only the user scales (types 4..15) take micro-tune edits; rows 0-3 are
// read only.
constexpr bool GlobalScaleIsUser(int scaleType) { return scaleType >= 4 && scaleType < GlobalOfs::ScaleCount; }

// Controller map entry of controller cc (0..127): target track parameter
// 0..27 or 0xFF for none, and the assignment switch.
constexpr uint8_t GlobalCCMapTarget(const tagN6GlobalParam& g, int cc) { return g.b[GlobalOfs::CCMapTarget(cc)]; }
constexpr void SetGlobalCCMapTarget(tagN6GlobalParam& g, int cc, uint8_t id) { g.b[GlobalOfs::CCMapTarget(cc)] = id; }
constexpr uint8_t GlobalCCMapEnabled(const tagN6GlobalParam& g, int cc) { return g.b[GlobalOfs::CCMapEnabled(cc)]; }
constexpr void SetGlobalCCMapEnabled(tagN6GlobalParam& g, int cc, uint8_t on) { g.b[GlobalOfs::CCMapEnabled(cc)] = on; }

// Reverses the two bytes of the voice count and of the master tune: turns the
// model's order into the all-data image's and back.
constexpr void SwapGlobalWordOrder(tagN6GlobalParam& g)
{
    const uint8_t v = g.b[GlobalOfs::MaxVoices];
    g.b[GlobalOfs::MaxVoices] = g.b[GlobalOfs::MaxVoices + 1];
    g.b[GlobalOfs::MaxVoices + 1] = v;
    const uint8_t t = g.b[GlobalOfs::MasterTune];
    g.b[GlobalOfs::MasterTune] = g.b[GlobalOfs::MasterTune + 1];
    g.b[GlobalOfs::MasterTune + 1] = t;
}
