// A 16-byte digest built on the MD5 rounds, with big-endian words and its
// own default starting state: not the standard MD5 of the input. Serves as
// an identifier only.
#pragma once

// start: an optional 16-byte starting state. The result is left unwritten
// when no working memory can be had.
void WynMd5Calc(const unsigned char* data, unsigned long length, unsigned char* result,
                const unsigned char* start);
void WynMd5CalcFromCString(const char* text, unsigned char* result, const unsigned char* start);
