// Byte access for the instrument's records. Records are byte images shared
// with files, chunks and the clipboard, so every multi-byte field is read and
// written one byte at a time in its documented order; nothing here depends on
// the host's byte order or on the width of long.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace N6RecordBytes {

constexpr uint8_t U8(const uint8_t* b, std::size_t o) { return b[o]; }
constexpr int8_t S8(const uint8_t* b, std::size_t o) { return static_cast<int8_t>(b[o]); }
constexpr void SetU8(uint8_t* b, std::size_t o, uint8_t v) { b[o] = v; }
constexpr void SetS8(uint8_t* b, std::size_t o, int8_t v) { b[o] = static_cast<uint8_t>(v); }

// High byte first.
constexpr uint16_t U16BE(const uint8_t* b, std::size_t o)
{
    return static_cast<uint16_t>((b[o] << 8) | b[o + 1]);
}
constexpr void SetU16BE(uint8_t* b, std::size_t o, uint16_t v)
{
    b[o] = static_cast<uint8_t>(v >> 8);
    b[o + 1] = static_cast<uint8_t>(v);
}

// Low byte first.
constexpr uint16_t U16LE(const uint8_t* b, std::size_t o)
{
    return static_cast<uint16_t>(b[o] | (b[o + 1] << 8));
}
constexpr void SetU16LE(uint8_t* b, std::size_t o, uint16_t v)
{
    b[o] = static_cast<uint8_t>(v);
    b[o + 1] = static_cast<uint8_t>(v >> 8);
}

constexpr uint32_t U32BE(const uint8_t* b, std::size_t o)
{
    return (uint32_t{b[o]} << 24) | (uint32_t{b[o + 1]} << 16) | (uint32_t{b[o + 2]} << 8) |
           uint32_t{b[o + 3]};
}
constexpr void SetU32BE(uint8_t* b, std::size_t o, uint32_t v)
{
    b[o] = static_cast<uint8_t>(v >> 24);
    b[o + 1] = static_cast<uint8_t>(v >> 16);
    b[o + 2] = static_cast<uint8_t>(v >> 8);
    b[o + 3] = static_cast<uint8_t>(v);
}

constexpr uint32_t U32LE(const uint8_t* b, std::size_t o)
{
    return uint32_t{b[o]} | (uint32_t{b[o + 1]} << 8) | (uint32_t{b[o + 2]} << 16) |
           (uint32_t{b[o + 3]} << 24);
}
constexpr void SetU32LE(uint8_t* b, std::size_t o, uint32_t v)
{
    b[o] = static_cast<uint8_t>(v);
    b[o + 1] = static_cast<uint8_t>(v >> 8);
    b[o + 2] = static_cast<uint8_t>(v >> 16);
    b[o + 3] = static_cast<uint8_t>(v >> 24);
}

constexpr bool Bit(const uint8_t* b, std::size_t o, unsigned bit) { return (b[o] >> bit) & 1u; }
constexpr void SetBit(uint8_t* b, std::size_t o, unsigned bit, bool on)
{
    if (on)
        b[o] = static_cast<uint8_t>(b[o] | (1u << bit));
    else
        b[o] = static_cast<uint8_t>(b[o] & ~(1u << bit));
}

// Bits [first, first + width) of a byte, as an unsigned value.
constexpr uint8_t Bits(const uint8_t* b, std::size_t o, unsigned first, unsigned width)
{
    return static_cast<uint8_t>((b[o] >> first) & ((1u << width) - 1u));
}
constexpr void SetBits(uint8_t* b, std::size_t o, unsigned first, unsigned width, unsigned v)
{
    const unsigned mask = ((1u << width) - 1u) << first;
    b[o] = static_cast<uint8_t>((b[o] & ~mask) | ((v << first) & mask));
}

constexpr void Fill(uint8_t* b, std::size_t o, std::size_t n, uint8_t v)
{
    for (std::size_t i = 0; i < n; ++i)
        b[o + i] = v;
}
constexpr void Copy(uint8_t* dst, std::size_t o, const uint8_t* src, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i)
        dst[o + i] = src[i];
}

// Record names: 12 characters padded with blanks and a terminating NUL.
// A longer text is cut at 12 characters.
constexpr void SetName12(uint8_t* b, std::size_t o, const char* text)
{
    std::size_t i = 0;
    for (; text && text[i] && i < 12; ++i)
        b[o + i] = static_cast<uint8_t>(text[i]);
    for (; i < 12; ++i)
        b[o + i] = ' ';
    b[o + 12] = 0;
}
// The name as shown: every byte below 32 or above 127 becomes a blank; out
// receives 12 characters and a NUL.
constexpr void GetName12(const uint8_t* b, std::size_t o, char* out)
{
    for (std::size_t i = 0; i < 12; ++i) {
        const uint8_t c = b[o + i];
        out[i] = (c < 32 || c > 127) ? ' ' : static_cast<char>(c);
    }
    out[12] = 0;
}

// A record nested inside a larger one (a PROG inside a COMBI, an INSERT_FX
// inside a PROG). Every record type is a lone byte array with alignment 1, so
// the view aliases the enclosing bytes exactly.
template <class R>
R& At(uint8_t* b, std::size_t o)
{
    static_assert(std::is_trivially_copyable_v<R> && alignof(R) == 1);
    return *reinterpret_cast<R*>(b + o);
}
template <class R>
const R& At(const uint8_t* b, std::size_t o)
{
    static_assert(std::is_trivially_copyable_v<R> && alignof(R) == 1);
    return *reinterpret_cast<const R*>(b + o);
}

}  // namespace N6RecordBytes

// Accessor pairs for one-byte fields: Name(rec) reads, SetName(rec, v) writes.
// Setters store what they are given; range checks belong to the callers.
#define N6REC_U8(Name, Rec, Ofs)                                                       \
    constexpr uint8_t Name(const Rec& r) { return r.b[(Ofs)]; }                        \
    constexpr void Set##Name(Rec& r, uint8_t v) { r.b[(Ofs)] = v; }
#define N6REC_S8(Name, Rec, Ofs)                                                       \
    constexpr int8_t Name(const Rec& r) { return static_cast<int8_t>(r.b[(Ofs)]); }    \
    constexpr void Set##Name(Rec& r, int8_t v) { r.b[(Ofs)] = static_cast<uint8_t>(v); }
// One bit of a flag byte, read as 0/1; the setter keeps the other bits.
#define N6REC_BIT(Name, Rec, Ofs, BitNo)                                               \
    constexpr uint8_t Name(const Rec& r) { return (r.b[(Ofs)] >> (BitNo)) & 1u; }      \
    constexpr void Set##Name(Rec& r, bool on)                                          \
    {                                                                                  \
        N6RecordBytes::SetBit(r.b, (Ofs), (BitNo), on);                                \
    }
