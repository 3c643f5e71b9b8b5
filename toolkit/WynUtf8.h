// UTF-8 text as the toolkit reads it (names of files on Linux): one
// character is either a valid sequence (no overlong form, no surrogate,
// nothing above U+10FFFF) or, where none starts, one stray byte on its own,
// so that text of any bytes can be walked, shown and edited without a
// sequence ever being split.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// What a character stands for when it is a stray byte.
inline constexpr char32_t kWynUtf8Stray = 0xFFFFFFFF;

struct tagWynUtf8Char {
    char32_t code;  // kWynUtf8Stray for a stray byte
    size_t length;  // bytes, at least 1 (0 only at or past the end)
};

// The character that starts at text[at].
tagWynUtf8Char WynUtf8At(std::string_view text, size_t at);
// Where the character that ends at text[at] starts (0 at the start).
size_t WynUtf8Before(std::string_view text, size_t at);
// How many characters text[0, at) holds, and where the character numbered
// column starts (the end when the text holds fewer).
size_t WynUtf8Columns(std::string_view text, size_t at);
size_t WynUtf8OffsetOf(std::string_view text, size_t column);
// The longest start of text that holds at most count characters.
std::string_view WynUtf8Head(std::string_view text, size_t count);
// The longest start of text of at most `bytes` bytes that ends between
// characters (a text cut to a limit in bytes keeps its last one whole).
std::string_view WynUtf8Cut(std::string_view text, size_t bytes);
// The same for a NUL-terminated text, read no further than the cut needs.
std::string_view WynUtf8Cut(const char* text, size_t bytes);
// Whether text is valid UTF-8 from end to end.
bool WynUtf8IsValid(std::string_view text);
// The sequence of a character (empty for a surrogate or a code above
// U+10FFFF).
std::string WynUtf8Encode(char32_t code);
// Characters a text may hold: no control character (C0, DEL, C1).
bool WynUtf8IsPrintable(char32_t code);
