/*
 * Computes a 16-byte digest by running the 64 MD5 steps over a padded private copy of the input.
 * WynMd5Calc builds that copy, takes four state words from the caller's start or from the default,
 * passes the 64-byte blocks in order to Block, which updates the state, and stores the final words
 * as the result. Input, start and result words are all big-endian. No state is kept between calls.
 */
#include "platform/WynMd5.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

const uint32_t kSine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};

// One row per round of 16 steps, its four amounts used in turn by i & 3.
const int kShift[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

// n must be 1 to 31, as a shift by 32 is undefined; kShift holds 4 to 23.
uint32_t Rotl(uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }

uint32_t LoadBe(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

void StoreBe(unsigned char* p, uint32_t v) {
    p[0] = static_cast<unsigned char>(v >> 24);
    p[1] = static_cast<unsigned char>(v >> 16);
    p[2] = static_cast<unsigned char>(v >> 8);
    p[3] = static_cast<unsigned char>(v);
}

void Block(uint32_t state[4], const unsigned char* block) {
    uint32_t x[16];
    for (int i = 0; i < 16; ++i) x[i] = LoadBe(block + 4 * i);
    uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    for (int i = 0; i < 64; ++i) {
        int round = i / 16;
        uint32_t f;
        // Which of the 16 words the step takes; & 15 keeps it in range. Round 1 starts at i = 16
        // with (5 * 16 + 1) & 15 = 1, then takes 6 and 11.
        int k;
        switch (round) {
            case 0: f = (b & c) | (~b & d); k = i; break;
            case 1: f = (b & d) | (c & ~d); k = (5 * i + 1) & 15; break;
            case 2: f = b ^ c ^ d; k = (3 * i + 5) & 15; break;
            default: f = c ^ (b | ~d); k = (7 * i) & 15; break;
        }
        uint32_t t = d;
        d = c;
        c = b;
        b = b + Rotl(a + f + kSine[i] + x[k], kShift[round][i & 3]);
        a = t;
    }
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}

}  // namespace

void WynMd5Calc(const unsigned char* data, unsigned long length, unsigned char* result,
                const unsigned char* start) {
    if (!result || (!data && length > 0)) return;
    unsigned long rest = length % 64;
    // Padding is at least the one 0x80 byte and leaves 8 bytes of the last block for the length. 3
    // bytes take 53, for a total of 64; 56 bytes no longer leave room, so they take 64, for a
    // total of 128.
    unsigned long pad = rest < 56 ? 56 - rest : 120 - rest;
    unsigned long total = length + pad + 8;
    if (total < length) return;  // would wrap
    unsigned char* buf = static_cast<unsigned char*>(std::malloc(total));
    if (!buf) return;
    if (length) std::memcpy(buf, data, length);
    buf[length] = 0x80;
    std::memset(buf + length + 1, 0, pad - 1);
    // The length in bits as two words, the low one first.
    StoreBe(buf + total - 8, static_cast<uint32_t>(length << 3));
    StoreBe(buf + total - 4, static_cast<uint32_t>(length >> 29));

    uint32_t state[4];
    // start is read before result is written, so both may be the same buffer.
    if (start) {
        for (int i = 0; i < 4; ++i) state[i] = LoadBe(start + 4 * i);
    } else {
        state[0] = 0x01234567;
        state[1] = 0x89ABCDEF;
        state[2] = 0xFEDCBA98;
        state[3] = 0x76543210;
    }
    for (unsigned long at = 0; at < total; at += 64) Block(state, buf + at);
    for (int i = 0; i < 4; ++i) StoreBe(result + 4 * i, state[i]);
    std::free(buf);
}

void WynMd5CalcFromCString(const char* text, unsigned char* result, const unsigned char* start) {
    if (!text) return;
    WynMd5Calc(reinterpret_cast<const unsigned char*>(text), std::strlen(text), result, start);
}
