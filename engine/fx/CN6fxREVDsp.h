// Reverb family (types 1-6): mono sum, low and high shelving stages, a
// pre-delay line, two diffusing allpasses, four damped combs, eight comb taps
// through two more allpasses, and three early taps of the pre-delay line.
#pragma once

#include "engine/fx/CN6fxTypeDsp.h"

// The per-type block of the reverb in the slot's work memory (80 words). The
// delay-memory pointers are kept by the object, not here. The delay memory
// holds the pre-delay line, then the allpass memory and the comb memory, each
// with its four lanes one after another, so that a tap reads one stretch of
// one lane.
struct tagN6fxRevRam {
    float g[4];          // allpass coefficients, lanes 0..3
    float e[4];          // early gains as set by p4 (e1 unread)
    float tg[8];         // comb tap gains
    int32_t dA[4];       // allpass delays
    int32_t dC[4];       // comb delays
    int32_t j[8];        // comb tap delays: j0..j3 left, j4..j7 right
    int32_t aiMaskPD[4];
    int32_t aiMaskAP[4];
    int32_t aiMaskCM[4];
    float zL, pL, zH, pH, sL, sH;  // shelving stages
    int32_t aiEqReserved[2];
    float da[4];         // damping (high-damp table)
    float db[4];         // -0.966796875 x (0.998046875 - da)
    float f[4];          // comb feedback (-reverb-time table)
    int32_t P[4];        // pre-delay read offsets: feed, early taps 1..3
    float x1, u1;        // equaliser memories
    float fFeedGain;
    uint32_t w;          // write position, decreasing
    int32_t aiReserved[8];
};
static_assert(sizeof(tagN6fxRevRam) == 80 * 4);
static_assert(sizeof(tagN6fxRevRam) <= tagZ6idDspRam::kPerTypeBytes);

// How the allpass and comb lanes hold their entries: each in a ring of the
// power-of-two length its longest delay needs (at most the lane's length),
// entered at a phase of its own. Position w of a lane is entry
// (w + phase) & mask, so a value is read back d samples after it was
// written exactly as in the full lane. A write then lands on lines the
// longest tap read a moment before, instead of lines untouched since
// thousands of samples, and the lanes' writes of one sample (and those of
// reverbs running side by side) fall on different cache sets.
struct tagN6fxRevRings {
    uint32_t mask[8];   // allpass lanes 0..3, then comb lanes 0..3
    uint32_t phase[8];
};

class CN6fxREVDsp : public CN6fxTypeDsp {
public:
    static constexpr int kRTEntries = 98;
    static constexpr int kHDEntries = 100;
    static constexpr uint32_t kMaskPD = 16383;
    static constexpr uint32_t kMaskAP = 4095;
    static constexpr uint32_t kMaskCM = 8191;
    static constexpr int kEqFreqIndex = 17;

    // The seven constants of a leaf and its tables.
    struct tagLeaf {
        int type;
        const tagN6fxRevRam* pInitRam;
        const float (*pRTTable)[kRTEntries];
        const float (*pHDTable)[kHDEntries];
        float afOffset[4];     // pre-delay offsets: reverb feed, early taps 1..3
        float afEarlyGain[3];  // taps 1..3
    };

    CN6fxREVDsp(void* ram, long events, const tagLeaf& leaf);
    ~CN6fxREVDsp() override;

    void Reset() override;
    void OnFxChanged() override;
    tagLaneProc LaneProc() const override;

    // The rings a per-type block's delays take: a function of the delays
    // alone, so that every routine agrees on them.
    static tagN6fxRevRings Rings(const tagN6fxRevRam& r);

    // The scalar reference routine.
    void processReplacingCPP(float** in, float** out, long frames, int channel);
    // The same block through CN6fxREVLanes where it fits, else the scalar
    // routine: the same output and state.
    void processReplacingLanes(float** in, float** out, long frames, int channel);

protected:
    void ApplyTypeParameter(int p, int q, int sampleOffset) override;
    void BindMemory() override;

private:
    static void RunLanes(const tagN6fxJob* jobs, int count);
    // Whether this block can run in lanes: no parameter waiting inside it,
    // and a shape the lanes take.
    bool LaneReady(long frames) const;
    // The rings and whether the lanes take the delays, found again on
    // binding and when the type becomes active (only then do delays change).
    void FindRings();

    tagN6fxRevRam* m_pBlock = nullptr;
    bool m_bDelaysFit = false;  // the per-type block's delays suit the lanes
    tagN6fxRevRings m_rings{};
    float m_afOffset[4] = {};
    float m_afEarlyGain[3] = {};
    const float (*m_pRTTable)[kRTEntries] = nullptr;
    const float (*m_pHDTable)[kHDEntries] = nullptr;
    float* m_pPD = nullptr;          // 16,384 floats
    float* m_pAP = nullptr;          // four lanes of 4,096 entries, one after another
    float* m_pCM = nullptr;          // four lanes of 8,192 entries
};
