// The value texts of the edit pages' knobs: the sign glyphs of the knob
// fonts (2 plus, 4 minus) before two or three digits, plain digits.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace N6ValueText {

inline constexpr char kPlus = 2, kMinus = 4;

// A text buffer long enough for any of the forms.
using tagText = char[24];

// "+07" / "-07" with the font's sign glyphs; digits 2 or 3.
inline void Signed(tagText& out, long value, int digits = 2) {
    std::snprintf(out, sizeof out, "%c%0*ld", value < 0 ? kMinus : kPlus, digits, std::labs(value));
}
// "07" (digits 2) or "7" (digits 1).
inline void Unsigned(tagText& out, long value, int digits = 2) { std::snprintf(out, sizeof out, "%0*ld", digits, value); }

}  // namespace N6ValueText
