// The block voice renderer: the per-lane arithmetic of the tone generator's
// portable one-sample renderer (CN6TG::TG_IP92, kept as the reference),
// reorganised to run a whole stretch of engine samples at a time with each
// voice's state (position, fraction, ramps, filter stages) held in vectors,
// across 4, 8 or 16 voices side by side; the interpolation runs a chunk of
// samples ahead of the filters, and the outputs are added a chunk at a time.
// The variant is chosen once from the processor's features: SSE2 (the
// build's baseline), AVX2 or AVX-512. Every floating-point operation, and the
// order in which voices add into an output, is that of the reference, so the
// samples are the same bit for bit.
#pragma once

#include "engine/tg/CN6TG.h"

class CN6TGVoiceRenderer {
public:
    enum Level { kSse2 = 0, kAvx2 = 1, kAvx512 = 2 };

    // False where the block renderer is not built (compilers without GCC's
    // vector extensions, other processors): the portable renderer then serves.
    static bool Available();
    // The widest variant this processor runs (decided once).
    static Level BestLevel();
    // Lanes side by side in a variant.
    static int Lanes(Level level);
    static const char* Name(Level level);

    // Renders `frames` samples of every active lane of
    // blocks[0..count). Each lane adds its output into dest[c][0..frames),
    // where c is the index of the lane's outL/outR accumulator in `acc`
    // (kOutputs floats). dest rows must hold the starting values (zero for
    // a fresh sum); voices add in the order of the reference. A level above
    // BestLevel() runs as BestLevel(); AVX-512 runs as AVX2 when no more than
    // two blocks sound.
    static void Render(Level level, CN6TG::VOICE_PARAM* const* blocks, int count, float* const* dest,
                       const float* acc, int frames);
};
