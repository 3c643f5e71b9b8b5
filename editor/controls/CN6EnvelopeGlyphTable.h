// The point names of the envelope graph: 3 x 5 pixel glyphs drawn centred on
// a point, and which glyph each point carries.
#pragma once

#include <cstdint>

class CN6EnvelopeGlyphTable {
public:
    CN6EnvelopeGlyphTable() = delete;

    enum Glyph : int8_t { kNone = -1, kStart = 0, kAttack, kDecay, kRelease, kGlyphCount };
    static constexpr int kWidth = 3;
    static constexpr int kHeight = 5;
    // Rows top to bottom; '#' a lit pixel, '.' an empty one.
    static const char* const sm_aszRows[kGlyphCount][kHeight];

    // The glyph of point i drawn in its row. The two start flags decide
    // between the envelope with a fixed start level (both set: 3 is the
    // sustain) and the one with a free start (both clear: 0 is the start, 4
    // the release); with one set neither gets those names.
    static Glyph RowGlyph(int i, bool startFixedA, bool startFixedB);
    // The glyph of a point drawn again as the current one: by index alone.
    static Glyph CurrentGlyph(int i);
};
