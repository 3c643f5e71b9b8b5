// Base of the effect algorithms: binding to a slot's work memory, parameter
// conversion, time-stamped parameter events, and the work-memory layout that
// all 35 algorithms of a slot share.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

// The common block of a slot's work memory: settings shared by every
// algorithm of the slot. 36 words.
struct tagZ6idDspCommon {
    float fSampleRate;         // 31250.0
    int32_t iBlockSize;        // 256
    float fBalanceL;           // effect parameter 3, 0..1
    float fBalanceR;           // effect parameter 4, 0..1
    float afInputGain[2];
    int32_t iSwitchMask;       // 0 off, all bits set on
    int32_t aiReserved0[5];
    float afHalf[4];           // 0.5
    int32_t aiReserved1[8];
    float fDriedOutLevel;      // cleared by Reset
    int32_t aiReserved2[3];    // cleared by Reset
    float afSmooth[4];         // 0.995
    int32_t aiReserved3[4];
};
static_assert(sizeof(tagZ6idDspCommon) == 36 * 4);

// One effect slot's work memory. Only plain data lives here: pointers into
// the delay area are kept by the algorithm objects.
struct alignas(16) tagZ6idDspRam {
    static constexpr size_t kConstRows = 21;
    static constexpr size_t kPerTypeBytes = 400;
    static constexpr size_t kDelayBytes = 262144;

    uint32_t aauConst[kConstRows][4];  // constant rows, four equal lanes each
    tagZ6idDspCommon common;
    alignas(16) uint8_t abPerType[kPerTypeBytes];
    alignas(16) uint8_t abDelay[kDelayBytes];
};
static_assert(sizeof(tagZ6idDspRam) == 263024);
static_assert(offsetof(tagZ6idDspRam, abPerType) % 16 == 0);
static_assert(offsetof(tagZ6idDspRam, abDelay) % 16 == 0);

// Rows of the constant block.
enum : int {
    kN6fxConstZero = 0, kN6fxConstOne, kN6fxConstMinusOne, kN6fxConstHalf, kN6fxConstMinusHalf,
    kN6fxConstTwo, kN6fxConstMinusTwo, kN6fxConstQuarter, kN6fxConstFour, kN6fxConstEight,
    kN6fxConstAbsMask, kN6fxConstSignMask, kN6fxConstDenormal, kN6fxConst2p31, kN6fxConst2m31,
    kN6fxConstClip, kN6fxConstMinusClip, kN6fxConstPoleScale, kN6fxConstFeedbackMax,
    kN6fxConstMinusOne2, kN6fxConst2m9
};

// Below this a recirculating value is dropped: rounding in the denormal guard
// would otherwise keep tiny limit cycles (around 1e-7) alive forever, and a
// decayed tail must end in exact silence.
inline constexpr float kN6fxTailFloor = 2.384185791015625e-07f;  // 2^-22, about -132 dB

// A parameter change to be applied at a sample of the current block.
struct tagN6fxEvent {
    enum : int32_t { kWord = 0, kVector = 1 };
    int32_t iTime;
    int32_t iKind;
    void* pTarget;
    uint32_t uValue;
    alignas(16) uint8_t abVector[16];
};

class CN6fxDsp;

// One algorithm's block as its processor hands it over: the arguments of
// CN6fxDsp::processReplacing.
struct tagN6fxJob {
    CN6fxDsp* dsp;
    float** in;
    float** out;
    long frames;
    int channel;
};

class CN6fxDsp {
public:
    typedef void (CN6fxDsp::*tagProcessProc)(float** in, float** out, long frames, int channel);
    // Runs several blocks of one family at once (each job's dsp answers
    // this routine from LaneProc).
    typedef void (*tagLaneProc)(const tagN6fxJob* jobs, int count);

    // ram: the slot's work memory, or null to own a fresh one. Throws
    // std::bad_alloc when memory cannot be had.
    CN6fxDsp(void* ram, long events);
    CN6fxDsp(const CN6fxDsp&) = delete;
    CN6fxDsp& operator=(const CN6fxDsp&) = delete;

    virtual ~CN6fxDsp();
    virtual void processReplacing(float** in, float** out, long frames, int channel);
    virtual float RegulateParameter(int index, int value);
    virtual int QuantizeParameter(int index, float value);
    virtual void DryOutEffect();
    virtual bool IsTimeToChangeEffect();
    virtual bool IsChanging();
    virtual bool IsDriedOut();
    virtual float SetParameter(int index, float value, int sampleOffset);
    virtual float GetParameter(int index);
    virtual float GetParameterDefault(int index);
    virtual void SetSampleRate(float rate);
    virtual void SetBlockSize(long size);
    virtual void Reset();
    virtual void OnFxChanged();
    virtual void ClearAllEvents();
    virtual void SetRam(tagZ6idDspRam* ram);
    virtual void PowBugCheck();
    // The family's routine for running several blocks side by side, or null
    // where each block runs on its own.
    virtual tagLaneProc LaneProc() const;

    // Independent blocks (no two on one work memory or buffer), each given
    // exactly the result its own processReplacing would give; blocks of a
    // family with a lane routine run together.
    static void ProcessJobs(const tagN6fxJob* jobs, int count);

    // The scalar routines only, one block at a time: the reference the
    // faster forms are checked against. Set from N6VX_REFERENCE_DSP=1 in the
    // environment when first asked; tests may switch it.
    static bool UsesReferenceRoutines();
    static void UseReferenceRoutines(bool on);

    // Applies the queued events due at or before `time`.
    void DecodeEvent(long time)
    {
        if (m_iEventRead < m_iEventCount) DecodeDueEvents(time);
    }
    // The first sample after `from` at which a queued event falls due, or
    // `frames` when none does within the block: the samples in between can
    // run with fixed parameters.
    long NextEventTime(long from, long frames) const
    {
        if (m_iEventRead >= m_iEventCount) return frames;
        const long t = m_pEvents[m_iEventRead].iTime;
        return t <= from ? from + 1 : (t < frames ? t : frames);
    }
    void AddEventInt(long time, void* target, long value);
    void AddEventFloat(long time, void* target, float value);
    // Writes the 32-bit word at once when `time` <= 0, otherwise queues it
    // for that sample; a full queue drops the event.
    static void QueueWord(tagN6fxEvent* events, int& count, int capacity, long time, void* target,
                          uint32_t bits);

    // A work memory: constant and common blocks set, the rest zero. Its
    // pages beyond the first are not yet present: they come in when first
    // written, or all at once through TouchDspRam (ahead of the audio
    // thread's first use).
    static tagZ6idDspRam* AllocDspRam();
    static void FreeDspRam(tagZ6idDspRam* ram);
    static void TouchDspRam(tagZ6idDspRam* ram);
    static void* AlignedAlloc(long size, long alignment);
    static void AlignedFree(void* p);
    static float IPower(float base, int exponent);
    static float Power(float base, float exponent);

    // The heap behind AlignedAlloc; replaceable so that allocation failure
    // can be exercised. A null allocator restores the own heap of zeroed
    // pages; a null release beside an allocator of one's own is free().
    static void SetHeapHooks(void* (*alloc)(size_t), void (*release)(void*));

    tagZ6idDspRam* GetRam() const { return m_pRam; }
    int GetEventCapacity() const { return m_iEventCapacity; }
    int GetPendingEventCount() const { return m_iEventCount - m_iEventRead; }

    // The denormal guard of every feedback path: x + 0.01 - 0.01 for x >= 0,
    // x - 0.01 + 0.01 otherwise (values below about 4.7e-10 become 0).
    static inline float Flush(float x)
    {
        // Same result as the two-sided form (negation is exact), without a
        // data-dependent branch: magnitude through the guard, sign restored.
        // The guard is monotonic: it gives 0 exactly for |x| <= 2^-31, so the
        // choice looks at |x| and need not wait for the sums (a feedback
        // path's next sample waits for this one's).
        const float a = std::fabs(x);
        const float r = (a + 0.01f) - 0.01f;
        return a <= kFlushBelow ? 0.0f : std::copysign(r, x);
    }
    // The denormal guard followed by the tail floor, for every value that
    // recirculates (feedback lines, recursive filter states). The guard
    // reaches the floor exactly for |x| >= kSettleFrom.
    static inline float Settle(float x)
    {
        const float a = std::fabs(x);
        const float r = (a + 0.01f) - 0.01f;
        return a < kSettleFrom ? 0.0f : std::copysign(r, x);
    }
    static constexpr float kFlushBelow = 4.656612873077393e-10f;     // 2^-31
    static constexpr float kSettleFrom = 2.379529178142547607421875e-07f;  // 0x347f8000
    static inline float Clamp(float x, float lo, float hi) { return x < lo ? lo : (x > hi ? hi : x); }
    // Zeroes a block of samples with plain vector stores: a zero the compiler
    // cannot see keeps it from making a call or a string instruction of them,
    // both slow to start for the few stores of one block.
    static inline void ZeroBlock(float* p, long frames)
    {
        typedef float V4 __attribute__((vector_size(16)));
        V4 z = {};
        __asm__("" : "+x"(z));
        long i = 0;
        for (; i + 4 <= frames; i += 4) std::memcpy(p + i, &z, sizeof z);
        for (; i < frames; ++i) std::memcpy(p + i, &z, sizeof(float));
    }
    // Inputs below 2^-31 in magnitude become 0, in the caller's buffer too.
    static inline float ZapTiny(float& x)
    {
        if (x < 4.656612873077393e-10f && x > -4.656612873077393e-10f) x = 0.0f;
        return x;
    }

    static const float sm_afPanMixTable[102];
    static const uint32_t sm_mRamConstants[tagZ6idDspRam::kConstRows][4];
    static const tagZ6idDspCommon sm_mInitRamCommon;

protected:
    void DecodeDueEvents(long time);
    tagZ6idDspCommon& Common() { return m_pRam->common; }
    float Const(int row) const;

    tagProcessProc m_pfnProcess = nullptr;
    tagZ6idDspRam* m_pRam = nullptr;
    bool m_bOwnsRam = false;
    tagZ6idDspRam* m_pOwnedRam = nullptr;  // freed at destruction even after SetRam
    bool m_bChanging = false;
    tagN6fxEvent* m_pEvents = nullptr;
    int m_iEventRead = 0;
    int m_iEventCount = 0;
    int m_iEventCapacity = 0;
};
