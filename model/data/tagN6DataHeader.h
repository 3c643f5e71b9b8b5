// tagN6DataHeader: the 32-byte header in front of every block of instrument
// data that leaves the model (own files, chunks, controller maps). All its
// fields are big-endian.
#pragma once

#include "model/data/N6RecordBytes.h"

struct tagN6DataHeader {
    uint8_t b[32];
};
static_assert(sizeof(tagN6DataHeader) == 32 && alignof(tagN6DataHeader) == 1);

namespace DataHeaderOfs {
inline constexpr std::size_t Magic = 0;     // four ASCII characters
inline constexpr std::size_t Size = 4;      // total bytes of the block minus 8
inline constexpr std::size_t Version = 8;
inline constexpr std::size_t Flags = 12;    // bit 0: the body is one zlib stream
inline constexpr std::size_t FxId = 16;     // plug-in identifier "QVRT"
inline constexpr std::size_t Version2 = 20;
inline constexpr std::size_t Reserved = 24;  // 8 zero bytes
inline constexpr std::size_t HeaderSize = 32;
}  // namespace DataHeaderOfs

inline constexpr uint32_t kN6DataVersion = 0x01000400;
inline constexpr uint32_t kN6DataFlagCompressed = 1;

// Four characters as the 32-bit value stored high byte first.
constexpr uint32_t N6FourCC(const char (&s)[5])
{
    return (uint32_t{static_cast<uint8_t>(s[0])} << 24) | (uint32_t{static_cast<uint8_t>(s[1])} << 16) |
           (uint32_t{static_cast<uint8_t>(s[2])} << 8) | uint32_t{static_cast<uint8_t>(s[3])};
}
inline constexpr uint32_t kN6FxId = N6FourCC("QVRT");

// The kinds of block and their fixed total sizes (header included).
struct N6DataKind {
    uint32_t magic;
    uint32_t totalBytes;
};
inline constexpr N6DataKind kN6AllDataKind{N6FourCC("n6a "), 3507068};
inline constexpr N6DataKind kN6CombiDataKind{N6FourCC("n6c "), 15877};
inline constexpr N6DataKind kN6MultiDataKind{N6FourCC("n6m "), 15850};
inline constexpr N6DataKind kN6ProgDataKind{N6FourCC("n6p "), 2030};
inline constexpr N6DataKind kN6CCMapDataKind{N6FourCC("cmap"), 288};
inline constexpr N6DataKind kN6FxpDataKind{N6FourCC("fxp "), 34106};

constexpr uint32_t DataHeaderMagic(const tagN6DataHeader& h) { return N6RecordBytes::U32BE(h.b, DataHeaderOfs::Magic); }
constexpr uint32_t DataHeaderSize(const tagN6DataHeader& h) { return N6RecordBytes::U32BE(h.b, DataHeaderOfs::Size); }
constexpr uint32_t DataHeaderVersion(const tagN6DataHeader& h) { return N6RecordBytes::U32BE(h.b, DataHeaderOfs::Version); }
constexpr uint32_t DataHeaderFlags(const tagN6DataHeader& h) { return N6RecordBytes::U32BE(h.b, DataHeaderOfs::Flags); }
constexpr uint32_t DataHeaderFxId(const tagN6DataHeader& h) { return N6RecordBytes::U32BE(h.b, DataHeaderOfs::FxId); }
constexpr uint32_t DataHeaderVersion2(const tagN6DataHeader& h) { return N6RecordBytes::U32BE(h.b, DataHeaderOfs::Version2); }
constexpr void SetDataHeaderFlags(tagN6DataHeader& h, uint32_t f) { N6RecordBytes::SetU32BE(h.b, DataHeaderOfs::Flags, f); }
constexpr void SetDataHeaderSize(tagN6DataHeader& h, uint32_t s) { N6RecordBytes::SetU32BE(h.b, DataHeaderOfs::Size, s); }

// A header as the writers produce it: the kind's magic and size, the version
// twice, the given flags and identifier, reserved bytes zero.
constexpr tagN6DataHeader MakeDataHeader(const N6DataKind& kind, uint32_t fxId = kN6FxId,
                                         uint32_t version = kN6DataVersion, uint32_t flags = 0)
{
    tagN6DataHeader h{};
    N6RecordBytes::SetU32BE(h.b, DataHeaderOfs::Magic, kind.magic);
    N6RecordBytes::SetU32BE(h.b, DataHeaderOfs::Size, kind.totalBytes - 8);
    N6RecordBytes::SetU32BE(h.b, DataHeaderOfs::Version, version);
    N6RecordBytes::SetU32BE(h.b, DataHeaderOfs::Flags, flags);
    N6RecordBytes::SetU32BE(h.b, DataHeaderOfs::FxId, fxId);
    N6RecordBytes::SetU32BE(h.b, DataHeaderOfs::Version2, version);
    return h;
}

// What every reader checks before it changes anything: the magic, the size
// field and the plug-in identifier. The version and flags are not checked.
constexpr bool IsDataHeaderOf(const tagN6DataHeader& h, const N6DataKind& kind, uint32_t fxId = kN6FxId)
{
    return DataHeaderMagic(h) == kind.magic && DataHeaderSize(h) == kind.totalBytes - 8 &&
           DataHeaderFxId(h) == fxId;
}
