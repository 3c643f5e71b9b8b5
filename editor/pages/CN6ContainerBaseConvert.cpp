// Typed text of the pages' fields turned into parameter values: note names,
// pan positions, dry/wet words, reverb times, EQ corner choices and
// modulation speeds. Text that is no valid entry gives -1.
#include <cctype>
#include <cstdlib>

#include "editor/pages/CN6ContainerBase.h"

namespace {

// A plain range test takes a negative char as it is, where std::isdigit would need a cast to
// unsigned char first.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

long Clamp(long v, long lo, long hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Semitones above C for a note letter of either case. The -1 for anything else, the terminator
// included, is what ends the letter loop in ConvertKeyInputKey.
int Semitone(char c) {
    switch (std::toupper(static_cast<unsigned char>(c))) {
        case 'C': return 0;
        case 'D': return 2;
        case 'E': return 4;
        case 'F': return 5;
        case 'G': return 7;
        case 'A': return 9;
        case 'B': return 11;
        default: return -1;
    }
}

// The digits of the first four characters (blanks and others skipped), read
// as one decimal number.
long FourDigits(const char* text) {
    long n = 0;
    // Null text leaves 0, and shorter text stops at its terminator: "500 Hz" reads as 500.
    for (int i = 0; i < 4 && text && text[i]; ++i)
        if (IsDigit(text[i])) n = n * 10 + (text[i] - '0');
    return n;
}

}  // namespace

long CN6ContainerBase::ConvertKeyInputKey(long min, long max, const char* text) {
    if (!text || !*text || *text == '-' || *text == '#') return -1;
    // A plain number is taken as the note itself and only limited to the range.
    if (IsDigit(*text)) return Clamp(std::atol(text), min, max);
    const char* p = text;
    int semitone = -1;
    // In a run of note letters the last one counts.
    for (; Semitone(*p) >= 0; ++p) semitone = Semitone(*p);
    if (semitone < 0) return -1;
    // Sharps add up without wrapping at the octave: "B#3" is 12 + 4 * 12 = 60, the same note as "C
    // 4".
    for (; *p == '#'; ++p) ++semitone;
    while (*p == ' ') ++p;
    long octave = 0;
    if (*p == '\x01')
        octave = -1;
    else
        octave = std::atol(p);
    // Octave -1 starts at note 0, hence the + 1: "C#4" gives 1 + 5 * 12 = 61. A name without an
    // octave reads as octave 0, so "C" gives 12 before the limits.
    return Clamp(semitone + (octave + 1) * 12, min, max);
}

long CN6ContainerBase::ConvertKeyInputPan(long left, long right, long centre, const char* text) {
    if (!text) return -1;
    const char first = text[0];
    long value = 0;
    if (IsDigit(first)) {
        value = std::atol(text);
    } else {
        const char c0 = text[0];
        // Each character is read only if the one before it was not the terminator, so short text
        // is never overrun.
        const char c1 = c0 ? text[1] : '\0';
        const char c2 = c1 ? text[2] : '\0';
        const auto letter = [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); };
        if (c0 && c0 == c1 && (c2 == c0 || c2 == '\0')) {
            // The same letter repeated: each one sets the value.
            for (int i = 0; i < 3 && text[i]; ++i) {
                const char c = letter(text[i]);
                if (c == 'C') value = centre;
                else if (c == 'L') value = left;
                else if (c == 'R') value = right;
            }
        } else {
            bool pendingL = false, pendingR = false;
            int i = 0;
            if (c0 != c1 && c0 != c2) {
                const char c = letter(c0);
                if (c == 'C') value = centre;
                else if (c == 'L') pendingL = true;
                else if (c == 'R') pendingR = true;
                i = 1;
            }
            for (; i < 3; ++i) {
                const bool pending = pendingL || pendingR;
                if (!text[i] && !pending) break;
                if (!pending) continue;
                if (IsDigit(text[i])) {
                    // The whole number is read from here: with centre 64, "L20" gives 64 - 20 =
                    // 44. Clearing the pending side below keeps the second digit from being read
                    // again.
                    const long n = std::atol(text + i);
                    value = pendingL ? centre - n : centre + n;
                } else {
                    // Anything else, the end of the text included, is the limit.
                    value = pendingL ? left : right;
                }
                pendingL = pendingR = false;
                if (!text[i]) break;
            }
        }
    }
    const char f = static_cast<char>(std::toupper(static_cast<unsigned char>(first)));
    // An out-of-range value goes to the side the first letter names. "RR5" matches no form and
    // keeps 0, so with left above 0 it ends at right.
    if (value < left) return f == 'R' ? right : left;
    if (value > right) return f == 'L' ? left : right;
    return value;
}

long CN6ContainerBase::ConvertKeyInputDryWet(long dry, long wet, long, const char* text) {
    if (!text) return -1;
    // A number is returned without limits; dry and wet only answer the words.
    if (IsDigit(*text)) return std::atol(text);
    char word[4] = {};
    // Three characters are required and later ones are ignored, so "wetter" counts as wet.
    for (int i = 0; i < 3; ++i) {
        if (!text[i]) return -1;
        word[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[i])));
    }
    if (word[0] == 'W' && word[1] == 'E' && word[2] == 'T') return wet;
    if (word[0] == 'D' && word[1] == 'R' && word[2] == 'Y') return dry;
    return -1;
}

long CN6ContainerBase::ConvertKeyInputReverbTime(const char* text) {
    if (!text) return -1;
    const float x = static_cast<float>(std::atof(text));
    // Tenths, rounded to the nearest: "1.26" becomes 12.6 + 0.5, cut to 13.
    return static_cast<long>(10.0f * x + 0.5f);
}

long CN6ContainerBase::ConvertKeyInputEqFcLow(const char* text) {
    const long n = FourDigits(text);
    // Each threshold belongs to the upper choice: 374 gives 0, 375 gives 1, 750 gives 2.
    return n < 375 ? 0 : (n < 750 ? 1 : 2);
}

long CN6ContainerBase::ConvertKeyInputEqFcHigh(const char* text) {
    const long n = FourDigits(text);
    return n < 1500 ? 0 : (n < 3000 ? 1 : 2);
}

// Inverts a scale of three step sizes by counting steps down to the start of the band: 0.03 up to
// index 99, 0.1 up to 199, then 1.0. From 30.5 on there is no index.
long CN6ContainerBase::ConvertKeyInputModSpeed(const char* text) {
    if (!text) return -1;
    float v = static_cast<float>(std::atof(text));
    if (v < 0.05f) return 0;
    long n = 0;
    if (v < 3.05f) {
        // A started step counts whole: 1.0 takes 32 steps. The limit of 99 holds entries just
        // under 3.05 inside this band.
        while (v > 0.05f && n < 99) {
            v -= 0.03f;
            ++n;
        }
        return n;
    }
    if (v < 13.5f) {
        n = 99;
        // 5.0 takes 20 steps from 99 and gives 119; entries between about 13.05 and 13.5 stop at
        // 199.
        while (v > 3.05f && n < 199) {
            v -= 0.1f;
            ++n;
        }
        return n;
    }
    if (v < 30.5f) {
        n = 199;
        // No limit is needed, as v is below 30.5: 20 gives 206, and 17 steps at most end at 216.
        while (v > 13.5f) {
            v -= 1.0f;
            ++n;
        }
        return n;
    }
    return -1;
}
