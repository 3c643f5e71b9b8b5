#include "editor/controls/CN6EnvelopeGlyphTable.h"

const char* const CN6EnvelopeGlyphTable::sm_aszRows[kGlyphCount][kHeight] = {
    {"###", "#..", "###", "..#", "###"},  // S: start, sustain
    {"###", "#.#", "###", "#.#", "#.#"},  // A: attack
    {"##.", "#.#", "#.#", "#.#", "##."},  // D: decay
    {"###", "#.#", "##.", "#.#", "#.#"},  // R: release
};

namespace {
using G = CN6EnvelopeGlyphTable::Glyph;
// Points 0..5 by how many start flags are set: none (a free start: start,
// attack, decay, break point, release), one, both (a fixed start level:
// attack, decay, sustain, break point, release).
constexpr G kByStartFlags[3][6] = {
    {G::kStart, G::kAttack, G::kDecay, G::kNone, G::kRelease, G::kRelease},
    {G::kNone, G::kAttack, G::kDecay, G::kNone, G::kNone, G::kRelease},
    {G::kNone, G::kAttack, G::kDecay, G::kStart, G::kNone, G::kRelease},
};
constexpr G kByIndex[6] = {G::kStart, G::kAttack, G::kDecay, G::kStart, G::kRelease, G::kRelease};
}  // namespace

CN6EnvelopeGlyphTable::Glyph CN6EnvelopeGlyphTable::RowGlyph(int i, bool startFixedA,
                                                              bool startFixedB) {
    if (i < 0 || i >= 6) return kNone;
    return kByStartFlags[(startFixedA ? 1 : 0) + (startFixedB ? 1 : 0)][i];
}

CN6EnvelopeGlyphTable::Glyph CN6EnvelopeGlyphTable::CurrentGlyph(int i) {
    return i >= 0 && i < 6 ? kByIndex[i] : kNone;
}
