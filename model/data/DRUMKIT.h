// DRUMKIT: one drum kit, 1,689 bytes: a 13-byte name, 128 key records of 13
// bytes (MIDI notes 0-127) and a 12-byte tail that begins with the browser's
// category mask, low byte first. DRUM_KEY is one key record.
#pragma once

#include "model/data/N6RecordBytes.h"

struct DRUM_KEY {
    uint8_t b[13];
};
static_assert(sizeof(DRUM_KEY) == 13 && alignof(DRUM_KEY) == 1);

struct DRUMKIT {
    uint8_t b[1689];
};
static_assert(sizeof(DRUMKIT) == 1689 && alignof(DRUMKIT) == 1);

namespace DrumKitOfs {
inline constexpr std::size_t Name = 0;           // 12 characters and a NUL
inline constexpr std::size_t NameSize = 13;
inline constexpr std::size_t Keys = 13;          // key k at 13 + 13 k
inline constexpr std::size_t KeySize = 13;
inline constexpr int KeyCount = 128;
inline constexpr std::size_t InstCategory = 1677;  // u16, low byte first
inline constexpr std::size_t Carried = 1679;       // 10 bytes kept as stored
inline constexpr std::size_t CarriedSize = 10;
inline constexpr std::size_t Size = 1689;

constexpr std::size_t Key(int key) { return Keys + KeySize * static_cast<std::size_t>(key); }
}  // namespace DrumKitOfs

namespace DrumKeyOfs {
inline constexpr std::size_t DrumSoundBank = 0;
inline constexpr std::size_t DrumSoundNumber = 1;  // u16, high byte first; 0 = no sound
inline constexpr std::size_t InstKey = 3;          // 0..127
inline constexpr std::size_t NoteFlags = 4;        // bit 0 note-off, bit 1 note-on enabled
inline constexpr std::size_t BusSelect = 5;        // 0..1
inline constexpr std::size_t InstPan = 6;          // 0..100, 50 centre
inline constexpr std::size_t InstTune = 7;         // s8 -120..120
inline constexpr std::size_t InstLevel = 8;        // s8 -99..99
inline constexpr std::size_t InstDecay = 9;        // s8
inline constexpr std::size_t InstCutoff = 10;      // s8
inline constexpr std::size_t InstResonance = 11;   // s8
inline constexpr std::size_t DrumSampleGroup = 12; // exclusive group 0..127, 0 none
inline constexpr unsigned NoteOffBit = 0;
inline constexpr unsigned NoteOnBit = 1;
}  // namespace DrumKeyOfs

// Key records. The key index is 0..127; callers keep it in range.
N6REC_U8(DrumKeyDrumSoundBank, DRUM_KEY, DrumKeyOfs::DrumSoundBank)
constexpr uint16_t DrumKeyDrumSoundNumber(const DRUM_KEY& k) { return N6RecordBytes::U16BE(k.b, DrumKeyOfs::DrumSoundNumber); }
constexpr void SetDrumKeyDrumSoundNumber(DRUM_KEY& k, uint16_t n) { N6RecordBytes::SetU16BE(k.b, DrumKeyOfs::DrumSoundNumber, n); }
N6REC_U8(DrumKeyInstKey, DRUM_KEY, DrumKeyOfs::InstKey)
N6REC_BIT(DrumKeyInstNoteOn, DRUM_KEY, DrumKeyOfs::NoteFlags, DrumKeyOfs::NoteOnBit)
N6REC_BIT(DrumKeyInstNoteOff, DRUM_KEY, DrumKeyOfs::NoteFlags, DrumKeyOfs::NoteOffBit)
N6REC_U8(DrumKeyBusSelect, DRUM_KEY, DrumKeyOfs::BusSelect)
N6REC_U8(DrumKeyInstPan, DRUM_KEY, DrumKeyOfs::InstPan)
N6REC_S8(DrumKeyInstTune, DRUM_KEY, DrumKeyOfs::InstTune)
N6REC_S8(DrumKeyInstLevel, DRUM_KEY, DrumKeyOfs::InstLevel)
N6REC_S8(DrumKeyInstDecay, DRUM_KEY, DrumKeyOfs::InstDecay)
N6REC_S8(DrumKeyInstCutoff, DRUM_KEY, DrumKeyOfs::InstCutoff)
N6REC_S8(DrumKeyInstResonance, DRUM_KEY, DrumKeyOfs::InstResonance)
N6REC_U8(DrumKeyDrumSampleGroup, DRUM_KEY, DrumKeyOfs::DrumSampleGroup)

inline DRUM_KEY& DrumKitKey(DRUMKIT& kit, int key) { return N6RecordBytes::At<DRUM_KEY>(kit.b, DrumKitOfs::Key(key)); }
inline const DRUM_KEY& DrumKitKey(const DRUMKIT& kit, int key) { return N6RecordBytes::At<DRUM_KEY>(kit.b, DrumKitOfs::Key(key)); }

constexpr uint16_t DrumKitInst(const DRUMKIT& kit) { return N6RecordBytes::U16LE(kit.b, DrumKitOfs::InstCategory); }
constexpr void SetDrumKitInst(DRUMKIT& kit, uint16_t mask) { N6RecordBytes::SetU16LE(kit.b, DrumKitOfs::InstCategory, mask); }
