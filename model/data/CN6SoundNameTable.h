// The built-in name tables of the raw sounds: multisounds and drum sounds,
// rows of 25 bytes (name, zero bytes, a 16-bit category mask low byte first
// at bytes 13-14). Row r of a bank's entry n is the bank's offset + n.
// Bank 0 names the sounds of the sample data in their order; the other banks
// name sounds of optional cards the sample data does not carry.
#pragma once

#include <cstdint>

class CN6SoundNameTable {
public:
    CN6SoundNameTable() = delete;

    static constexpr int kRowSize = 25;
    static constexpr int kMultiSoundRows = 390;
    static constexpr int kDrumSoundRows = 610;
    static constexpr int kMultiSoundNameSize = 10;
    static constexpr int kDrumSoundNameSize = 12;
    static constexpr int kMaskOffset = 13;

    // The bits of a category mask (the browser's category switches).
    enum Category : uint16_t {
        kPiano = 1u << 0, kKeys = 1u << 1, kOrgan = 1u << 2, kBell = 1u << 3,
        kStr = 1u << 4, kWind = 1u << 5, kBrass = 1u << 6, kVox = 1u << 7,
        kPluck = 1u << 8, kBass = 1u << 9, kLead = 1u << 10, kPoly = 1u << 11,
        kPad = 1u << 12, kMotion = 1u << 13, kSfx = 1u << 14, kDrum = 1u << 15,
    };

    // Multisounds: bytes 0-9 name (blank-padded), 13-14 category mask.
    static const uint8_t (&m_amMultiSound)[kMultiSoundRows][kRowSize];
    // Drum sounds: bytes 0-11 name (blank-padded), 13-14 category mask. The
    // first row of every bank is "No Assign   " with mask 0.
    static const uint8_t (&m_amDrumSound)[kDrumSoundRows][kRowSize];

    static uint16_t RowMask(const uint8_t* row) { return static_cast<uint16_t>(row[13] | (row[14] << 8)); }
};
