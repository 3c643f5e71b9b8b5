// The preference keys of the global settings, in the order they are written
// and read, each with the field it mirrors and the range a value read from
// the preferences is brought into (preferences are outside input).
#pragma once

#include <cstddef>
#include <cstdint>

#include "model/data/tagN6GlobalParam.h"

enum N6PrefField : uint8_t {
    kN6PrefS8,      // signed byte
    kN6PrefU8,      // unsigned byte
    kN6PrefBit,     // one bit of a byte
    kN6PrefU16,     // 16-bit, high byte first
    kN6PrefVoices,  // the voice count: 8, 16 or 32
};

struct tagN6PrefKey {
    const char* name;
    uint8_t field;  // N6PrefField
    uint16_t offset;
    uint8_t bit;
    int32_t min;
    int32_t max;
};

inline constexpr int kN6GlobalPrefKeyCount = 162;
extern const tagN6PrefKey kN6GlobalPrefKeys[kN6GlobalPrefKeyCount];

// The field's value as written to the preferences (signed fields
// sign-extended, the 16-bit fields unsigned).
long N6PrefReadField(const tagN6GlobalParam& g, const tagN6PrefKey& key);
// Stores a value read from the preferences, brought into the key's range
// (a voice count to 8, 16 or 32, the largest not above it).
void N6PrefWriteField(tagN6GlobalParam& g, const tagN6PrefKey& key, long value);
