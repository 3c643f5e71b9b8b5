// The original values of a track and the program bytes they sound in. A
// track's performance offsets (part record) act on these program values: the
// original-value record keeps what the program was given, the PROG holds the
// sounding value, original + offset clamped to the field's range.
#pragma once

#include <cstdint>

#include "model/data/PROG.h"
#include "model/data/tagN6MainParam.h"
#include "model/data/tagN6ProgOrgParam.h"

struct N6OrgValueRow {
    uint8_t orgByte;     // byte of tagN6ProgOrgParam
    uint16_t progByte;   // byte of PROG
    uint8_t mainByte;    // byte of tagN6MainParam holding the offset
    int8_t sign;         // +1, or -1 where the offset is subtracted (oscillator 2 level)
    uint8_t max;         // upper clamp of the sounding value
    bool resonance;      // bits 0-6 only; bit 7 of the PROG byte is kept
};

inline constexpr int kN6OrgValueCount = 24;
extern const N6OrgValueRow kN6OrgValueMap[kN6OrgValueCount];

// The sounding byte of one row, given the original byte, the current PROG
// byte (for the kept resonance switch) and the offset.
uint8_t N6SoundingValue(const N6OrgValueRow& row, uint8_t org, uint8_t progByte, int offset);

// Fills bytes 0-23 of the original-value record from the program; bytes
// 24-39 are not touched.
void N6CaptureOrgValues(tagN6ProgOrgParam& org, const PROG& prog);

// Writes every sounding value of the program from the original values and
// the part record's offsets.
void N6ApplyPerformanceOffsets(PROG& prog, const tagN6ProgOrgParam& org, const tagN6MainParam& part);
