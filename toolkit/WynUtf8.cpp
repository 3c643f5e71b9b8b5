/*
 * Reads UTF-8 one character at a time and encodes single code points. ValidLength decides whether
 * a well-formed sequence starts at a byte, and WynUtf8At decodes it or reports a single stray
 * byte. Inside the text each step is thus at least one byte, which is what lets the loops here
 * end. Counting, cutting and validating walk forward with WynUtf8At, while WynUtf8Before tries
 * ValidLength at earlier positions to step back.
 */
#include "toolkit/WynUtf8.h"

#include <cstring>

namespace {

// The length of the valid sequence at text[at], 0 when none starts there.
size_t ValidLength(std::string_view text, size_t at) {
    const auto c = static_cast<unsigned char>(text[at]);
    if (c < 0x80) return 1;
    size_t n = 0;
    unsigned lo = 0x80, hi = 0xBF;  // the second byte's range (no overlong or surrogate forms)
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        if (c == 0xE0) lo = 0xA0;
        if (c == 0xED) hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        if (c == 0xF0) lo = 0x90;
        // F4 90 would start U+110000, past the last code point.
        if (c == 0xF4) hi = 0x8F;
    } else {
        // Continuation bytes, C0, C1 and F5 upwards cannot start a character.
        return 0;
    }
    // A sequence cut off by the end of the text is not valid, so its bytes come out as strays.
    // Needs at to lie inside the text.
    if (text.size() - at < n) return 0;
    const auto second = static_cast<unsigned char>(text[at + 1]);
    if (second < lo || second > hi) return 0;
    for (size_t k = 2; k < n; ++k)
        if ((static_cast<unsigned char>(text[at + k]) & 0xC0) != 0x80) return 0;
    return n;
}

}  // namespace

tagWynUtf8Char WynUtf8At(std::string_view text, size_t at) {
    // The length is 0 only here, so a loop has to test its position before it steps.
    if (at >= text.size()) return {0, 0};
    const size_t n = ValidLength(text, at);
    if (n == 0) return {kWynUtf8Stray, 1};
    const auto first = static_cast<unsigned char>(text[at]);
    if (n == 1) return {first, 1};
    // The mask keeps the first byte's payload bits, 0x1F for two bytes. C3 A9 gives 3, then 3 * 64
    // + 0x29 = 0xE9.
    char32_t code = first & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) code = (code << 6) | (static_cast<unsigned char>(text[at + k]) & 0x3F);
    return {code, n};
}

size_t WynUtf8Before(std::string_view text, size_t at) {
    if (at == 0) return 0;
    if (at > text.size()) at = text.size();
    // A sequence of up to four bytes that ends exactly at `at`, else the
    // byte before it stands alone.
    for (size_t k = 2; k <= 4 && k <= at; ++k)
        if (ValidLength(text, at - k) == k) return at - k;
    // Reached for ASCII as well as for a stray byte; both are one byte long.
    return at - 1;
}

size_t WynUtf8Columns(std::string_view text, size_t at) {
    size_t columns = 0;
    // An offset inside a character counts that character whole: offset 1 in a two-byte letter
    // gives 1 column.
    for (size_t p = 0; p < at && p < text.size(); p += WynUtf8At(text, p).length) ++columns;
    return columns;
}

size_t WynUtf8OffsetOf(std::string_view text, size_t column) {
    size_t p = 0;
    // A column past the end gives the size of the text.
    for (; column > 0 && p < text.size(); --column) p += WynUtf8At(text, p).length;
    return p;
}

std::string_view WynUtf8Head(std::string_view text, size_t count) {
    return text.substr(0, WynUtf8OffsetOf(text, count));
}

std::string_view WynUtf8Cut(std::string_view text, size_t bytes) {
    if (text.size() <= bytes) return text;
    size_t p = 0;
    while (p < text.size()) {
        const size_t next = p + WynUtf8At(text, p).length;
        // A character that would cross the limit is left out whole: a one-byte and a two-byte
        // letter cut at 2 bytes leave only the first.
        if (next > bytes) break;
        p = next;
    }
    return text.substr(0, p);
}

// Reads no further than bytes + 3, so a long text is not scanned to its end. Looking past the
// limit lets a character that straddles it be recognised and dropped, where a cut at the limit
// would leave its first bytes behind as strays.
std::string_view WynUtf8Cut(const char* text, size_t bytes) {
    // A character that starts before the limit ends at most three bytes past it.
    return WynUtf8Cut(std::string_view(text, strnlen(text, bytes + 3)), bytes);
}

bool WynUtf8IsValid(std::string_view text) {
    for (size_t p = 0; p < text.size();) {
        const tagWynUtf8Char c = WynUtf8At(text, p);
        if (c.code == kWynUtf8Stray) return false;
        p += c.length;
    }
    return true;
}

// Code 0 gives a string of one zero byte, while surrogates and codes above 0x10FFFF give an empty
// one. 0xE9 becomes C0 | 3 = C3, then 80 | 29 = A9.
std::string WynUtf8Encode(char32_t code) {
    std::string out;
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        if (code >= 0xD800 && code <= 0xDFFF) return out;
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code <= 0x10FFFF) {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    return out;
}

bool WynUtf8IsPrintable(char32_t code) {
    // 0x7F to 0x9F are control characters too; the no-break space 0xA0 counts as printable.
    if (code < 0x20 || (code >= 0x7F && code < 0xA0)) return false;
    return code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
}
