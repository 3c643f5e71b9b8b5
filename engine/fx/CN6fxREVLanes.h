// Several reverb blocks at once. The reverb's work per sample is a few short
// recursions (the two shelving stages, the comb dampers) around much work
// that recurs nothing within a block: every delay is longer than a block, so
// the allpasses, the comb taps, the early reflections and the mix can run on
// a vector of samples. The recursions run with the reverbs side by side in
// the lanes of one vector, so that their latency is paid once for all.
//
// Every lane computes each value with the scalar routine's operations in its
// order (no fused multiply-adds: the effect sources are compiled with
// -ffp-contract=off), so the output and the state it leaves are bit for bit
// those of CN6fxREVDsp::processReplacingCPP.
#pragma once

#include "engine/fx/CN6fxREVDsp.h"

// One reverb's block: its per-type block and delay memories, its two
// channels, and the wet balance (0 while switched off).
struct tagN6fxRevLane {
    tagN6fxRevRam* block;
    const tagN6fxRevRings* rings;
    float* pd;  // 16,384 floats
    float* ap;  // four lanes of 4,096
    float* cm;  // four lanes of 8,192
    float* inL;
    float* inR;
    float* outL;
    float* outR;
    float balance;
};

class CN6fxREVLanes {
public:
    CN6fxREVLanes() = delete;

    static constexpr int kMaxLanes = 8;
    static constexpr long kMaxFrames = 32;

    // The instruction sets the block runs with: the x86-64 baseline, and
    // wider vectors where the processor has them.
    enum Level : int { kBaseline = 0, kAvx2 = 1, kAvx512 = 2 };

    // A block of `frames` of this reverb can run here where both hold: the
    // allpass and comb delays (only a type change sets them) read behind all
    // that the longest block writes; the block is whole groups of four
    // frames, and its pre-delay taps read behind it or its own newest entries.
    static bool DelaysFit(const tagN6fxRevRam& r, const tagN6fxRevRings& g);
    static bool BlockFits(const tagN6fxRevRam& r, long frames);

    // `count` reverbs (1..kMaxLanes) that each fit, over `frames` frames.
    // Inputs below 2^-31 become 0 in the input buffers, as the scalar routine
    // leaves them.
    static void Run(const tagN6fxRevLane* lanes, int count, long frames);

    // The widest set this processor runs; tests may cap it (-1: no cap).
    static Level BestLevel();
    static Level CurrentLevel();
    static void CapLevel(int level);
};
