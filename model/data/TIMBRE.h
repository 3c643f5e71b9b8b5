// TIMBRE: one timbre of a combination, one track of the Multi record or the
// single track of Program mode, 19 bytes: the program it plays, level,
// transpose, detune, output buses, pan, key and velocity windows, receive
// switches, MIDI channel and off bit, insert switch and the two sends.
#pragma once

#include <cstdio>

#include "model/data/N6RecordBytes.h"

struct TIMBRE {
    uint8_t b[19];
};
static_assert(sizeof(TIMBRE) == 19 && alignof(TIMBRE) == 1);

namespace TimbreOfs {
inline constexpr std::size_t ProgBank = 0;        // 0 preset bank, 22-25 user banks
inline constexpr std::size_t ProgNumber = 1;
inline constexpr std::size_t Level = 2;           // 0..99
inline constexpr std::size_t Transpose = 3;       // s8 -24..24
inline constexpr std::size_t Detune = 4;          // s8 -50..50
inline constexpr std::size_t ABOutBus = 5;        // 0..8
inline constexpr std::size_t CDOutBus = 6;        // 0..8
inline constexpr std::size_t Pan = 7;             // 0..100 (50 centre); setters accept 101
inline constexpr std::size_t KeyWindowTop = 8;
inline constexpr std::size_t KeyWindowBottom = 9;
inline constexpr std::size_t VelWindowTop = 10;   // 1..127
inline constexpr std::size_t VelWindowBottom = 11;
inline constexpr std::size_t Receive = 12;        // receive switches, see bits below
inline constexpr std::size_t MidiCh = 13;         // bits 0-3 channel, bit 4 timbre off
inline constexpr std::size_t IfxSwitch = 14;      // 0..1
inline constexpr std::size_t Send1 = 15;          // 0..99
inline constexpr std::size_t Send2 = 16;
inline constexpr std::size_t Send1Bus = 17;       // 0 bus 1, 1 bus 2
inline constexpr std::size_t Send2Bus = 18;
inline constexpr std::size_t Size = 19;

inline constexpr unsigned ProgramChangeBit = 0;
inline constexpr unsigned DamperPedalBit = 1;
inline constexpr unsigned AfterTouchBit = 2;
inline constexpr unsigned ControlChangeBit = 3;
inline constexpr unsigned OffBit = 4;
}  // namespace TimbreOfs

N6REC_U8(TimbreProgBank, TIMBRE, TimbreOfs::ProgBank)
N6REC_U8(TimbreProgNumber, TIMBRE, TimbreOfs::ProgNumber)
N6REC_U8(TimbreLevel, TIMBRE, TimbreOfs::Level)
N6REC_S8(TimbreTranspose, TIMBRE, TimbreOfs::Transpose)
N6REC_S8(TimbreDetune, TIMBRE, TimbreOfs::Detune)
N6REC_U8(TimbreABOutBus, TIMBRE, TimbreOfs::ABOutBus)
N6REC_U8(TimbreCDOutBus, TIMBRE, TimbreOfs::CDOutBus)
N6REC_U8(TimbrePan, TIMBRE, TimbreOfs::Pan)
N6REC_U8(TimbreKeyWindowTop, TIMBRE, TimbreOfs::KeyWindowTop)
N6REC_U8(TimbreKeyWindowBottom, TIMBRE, TimbreOfs::KeyWindowBottom)
N6REC_U8(TimbreVelWindowTop, TIMBRE, TimbreOfs::VelWindowTop)
N6REC_U8(TimbreVelWindowBottom, TIMBRE, TimbreOfs::VelWindowBottom)
N6REC_BIT(TimbreProgramChange, TIMBRE, TimbreOfs::Receive, TimbreOfs::ProgramChangeBit)
N6REC_BIT(TimbreDamperPedal, TIMBRE, TimbreOfs::Receive, TimbreOfs::DamperPedalBit)
N6REC_BIT(TimbreAfterTouch, TIMBRE, TimbreOfs::Receive, TimbreOfs::AfterTouchBit)
N6REC_BIT(TimbreControlChange, TIMBRE, TimbreOfs::Receive, TimbreOfs::ControlChangeBit)
N6REC_U8(TimbreIfxSwitch, TIMBRE, TimbreOfs::IfxSwitch)
N6REC_U8(TimbreSend1, TIMBRE, TimbreOfs::Send1)
N6REC_U8(TimbreSend2, TIMBRE, TimbreOfs::Send2)
N6REC_U8(TimbreSend1Bus, TIMBRE, TimbreOfs::Send1Bus)
N6REC_U8(TimbreSend2Bus, TIMBRE, TimbreOfs::Send2Bus)

// MIDI channel 0..15 in bits 0-3; the setter keeps the off bit.
constexpr uint8_t TimbreMidiCh(const TIMBRE& t) { return N6RecordBytes::Bits(t.b, TimbreOfs::MidiCh, 0, 4); }
constexpr void SetTimbreMidiCh(TIMBRE& t, uint8_t ch) { N6RecordBytes::SetBits(t.b, TimbreOfs::MidiCh, 0, 4, ch); }
// Bit 4 set: the timbre neither sounds nor can be cleared.
N6REC_BIT(TimbreOff, TIMBRE, TimbreOfs::MidiCh, TimbreOfs::OffBit)

// Pan as shown: "CNT" at 50, "L<n>" left of it with n = 50 - pan, "R<n>"
// right of it with n = pan - 50, cut to the given size; a null buffer is left alone.
inline void TimbrePanText(uint8_t pan, char* out, std::size_t size)
{
    if (!out || size == 0)
        return;
    if (pan == 50)
        std::snprintf(out, size, "CNT");
    else if (pan < 50)
        std::snprintf(out, size, "L%d", 50 - pan);
    else
        std::snprintf(out, size, "R%d", pan - 50);
}
