// tagN6AllData: the whole instrument state as one block of 3,507,068 bytes
// behind the data header (user banks, the three mode records with their
// selections, pages and per-track records, the global record, the master
// volume and the modes), and the program chunk image of 34,106 bytes that
// carries only the middle part, the "mode block". Both share that block's
// layout; the offsets below are from the start of each image.
//
// The mode, the previous mode and the three pages are stored masked: a
// 32-bit mask word (low byte first) followed by value XOR mask (low byte
// first). Readers use the mask they find, so any mask value works.
#pragma once

#include "model/data/COMBI.h"
#include "model/data/DRUMKIT.h"
#include "model/data/MULTI.h"
#include "model/data/PROG_MODE.h"
#include "model/data/tagN6CurParam.h"
#include "model/data/tagN6DataHeader.h"
#include "model/data/tagN6GlobalParam.h"
#include "model/data/tagN6MainParam.h"
#include "model/data/tagN6ProgOrgParam.h"

// The mode block: the three mode records, the selections each followed by
// a mask word and the masked page, then the part records and the
// original-value records (Combination 0-7, Multi 0-7, Program).
namespace ModeBlockOfs {
inline constexpr std::size_t CombiRecord = 0;
inline constexpr std::size_t MultiRecord = CombiRecord + sizeof(COMBI);
inline constexpr std::size_t ProgModeRecord = MultiRecord + sizeof(MULTI);
inline constexpr std::size_t CombiSel = ProgModeRecord + sizeof(PROG_MODE);
inline constexpr std::size_t CombiPageMask = CombiSel + sizeof(tagN6CurCombiParam);
inline constexpr std::size_t MultiSel = CombiPageMask + 8;
inline constexpr std::size_t MultiPageMask = MultiSel + sizeof(tagN6CurMultiParam);
inline constexpr std::size_t ProgSel = MultiPageMask + 8;
inline constexpr std::size_t ProgPageMask = ProgSel + sizeof(tagN6CurProgModeParam);
inline constexpr std::size_t Parts = ProgPageMask + 8;  // 8 + 8 + 1 part records
inline constexpr std::size_t Orgs = Parts + 17 * sizeof(tagN6MainParam);  // 8 + 8 + 1 org records
inline constexpr std::size_t Size = Orgs + 17 * sizeof(tagN6ProgOrgParam);
}  // namespace ModeBlockOfs
static_assert(ModeBlockOfs::CombiSel == 32179 && ModeBlockOfs::Parts == 32410 && ModeBlockOfs::Size == 33515);

namespace AllDataOfs {
inline constexpr std::size_t UserCombis = 32;     // banks 22-25 x 50
inline constexpr std::size_t UserProgs = 3031632;  // banks 22-25 x 50
inline constexpr std::size_t UserDrumKits = 3405432;  // banks 22-23 x 20
inline constexpr std::size_t ModeBlock = 3472992;
inline constexpr std::size_t Global = ModeBlock + ModeBlockOfs::Size;  // words low byte first
inline constexpr std::size_t OldMode = 3507002;   // the mode before version 0x60101
inline constexpr std::size_t MasterVolume = 3507003;
inline constexpr std::size_t OldPrevMode = 3507004;
inline constexpr std::size_t ModeMask = 3507005;  // mask, masked mode, masked previous mode
inline constexpr std::size_t Tail = 3507017;      // 51 zero bytes
inline constexpr std::size_t Size = 3507068;
inline constexpr std::size_t BodySize = Size - DataHeaderOfs::HeaderSize;
}  // namespace AllDataOfs
static_assert(AllDataOfs::UserProgs == AllDataOfs::UserCombis + 200 * sizeof(COMBI));
static_assert(AllDataOfs::UserDrumKits == AllDataOfs::UserProgs + 200 * sizeof(PROG));
static_assert(AllDataOfs::ModeBlock == AllDataOfs::UserDrumKits + 40 * sizeof(DRUMKIT));
static_assert(AllDataOfs::Global == 3506507 && AllDataOfs::OldMode == AllDataOfs::Global + sizeof(tagN6GlobalParam));
static_assert(AllDataOfs::Size == kN6AllDataKind.totalBytes);

namespace FxpDataOfs {
inline constexpr std::size_t ModeBlock = 32;
inline constexpr std::size_t Reserved = ModeBlock + ModeBlockOfs::Size;  // 495 zero bytes
inline constexpr std::size_t Tail = Reserved + sizeof(tagN6GlobalParam);  // 64 zero bytes
inline constexpr std::size_t Size = 34106;
}  // namespace FxpDataOfs
static_assert(FxpDataOfs::Reserved == 33547 && FxpDataOfs::Tail + 64 == FxpDataOfs::Size);
static_assert(FxpDataOfs::Size == kN6FxpDataKind.totalBytes);

// Image versions that changed the layout: below the first the modes are
// plain bytes, below the second (kN6PageWordVersion) the pages are the
// selections' old page bytes.
inline constexpr uint32_t kN6MaskedModeVersion = 0x00060101;

// The mask the model writes. Any value serves; a fixed one keeps saved
// files the same from run to run.
inline constexpr uint32_t kN6ImageMask = 0x5A3C96E1;

inline void N6PutMasked(uint8_t* b, std::size_t maskOfs, std::size_t valueOfs, uint32_t mask, uint32_t value)
{
    N6RecordBytes::SetU32LE(b, maskOfs, mask);
    N6RecordBytes::SetU32LE(b, valueOfs, value ^ mask);
}
inline uint32_t N6GetMasked(const uint8_t* b, std::size_t maskOfs, std::size_t valueOfs)
{
    return N6RecordBytes::U32LE(b, valueOfs) ^ N6RecordBytes::U32LE(b, maskOfs);
}
