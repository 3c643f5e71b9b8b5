// The catalogue of the 35 effect types: names, the eight parameter triples of
// every type, and the default balances.
#pragma once

#include <cstdint>

struct tagN6fxParamSetting {
    int32_t iMin;
    int32_t iMax;
    int32_t iDefault;
};

class CN6fxTypeTable {
public:
    CN6fxTypeTable() = delete;

    static constexpr int kTypeCount = 35;
    static constexpr int kParamCount = 8;  // algorithm indices 20..27

    // Rows of 20 bytes, NUL-terminated.
    static const char sm_acFxTypeName[kTypeCount][20];
    // Type 0 has no parameters: its row is unused (all zero).
    static const tagN6fxParamSetting sm_aParamSettings[kTypeCount][kParamCount];
    // Default of balance L (index 3) and balance R (index 4) in percent; 100
    // where the type leaves index 4 to the base.
    static const int32_t sm_aiDefaultBalance[kTypeCount][2];

    // The triples of a type, null for type 0 or a number outside 0..34.
    static const tagN6fxParamSetting* GetSettings(int type);

    // Conversions over one triple. A fixed triple (min == max) has a single
    // step whose normalised value is 0.0 (never a division by zero).
    static float Regulate(const tagN6fxParamSetting& s, int value);
    static int Quantize(const tagN6fxParamSetting& s, float value);
    static float RegulatedDefault(const tagN6fxParamSetting& s) { return Regulate(s, s.iDefault); }
};
