// One effect processor: two effect slots in one of three routings, fed with
// two stereo input pairs and writing two stereo output pairs per engine block.
// Each slot holds a ready-made algorithm of every type, all sharing the slot's
// work memory, and switches between them with a short muted change-over.
#pragma once

#include "engine/fx/CN6fxDsp.h"
#include "engine/fx/CN6fxTypeTable.h"

#include <atomic>
#include <mutex>

class CN6fx {
public:
    static constexpr int kSlotCount = 2;
    static constexpr int kTypeCount = CN6fxTypeTable::kTypeCount;
    static constexpr int kProcParamCount = 12;
    static constexpr int kFxParamCount = 32;
    static constexpr int kMaxFrames = 32;
    static constexpr int kSleepBlocks = 500;
    static constexpr int kMaxBatch = 16;

    typedef void (CN6fx::*tagRoutingProc)(float** in, float** out, long frames, int processing);

    // Throws std::bad_alloc when a slot's work memory or an algorithm cannot
    // be allocated; nothing is leaked.
    CN6fx();
    CN6fx(const CN6fx&) = delete;
    CN6fx& operator=(const CN6fx&) = delete;

    virtual ~CN6fx();
    virtual bool getEffectName(char* name);
    virtual bool getVendorString(char* text);
    virtual bool getProductString(char* text);
    virtual int getVendorVersion();
    virtual int getPlugCategory();
    virtual void setParameter(long index, float value);
    virtual float getParameter(long index);
    virtual void SetParameter(int unit, int index, int value, int sampleOffset);
    virtual int GetParameter(int unit, int index);
    virtual void Reset();
    virtual void SetMasterLevel(float level, int sampleOffset);
    virtual float GetMasterLevel();
    virtual int GetFxDefaultParameter(int type, int index);
    // One engine block of up to 32 frames (longer calls run as several).
    virtual void processReplacing(float** in, float** out, long frames, int processing);
    virtual bool IsFxBusActivated(int pair);

    // Both slots' work memory brought in (on the host's thread, before audio
    // starts): an effect set up later, on whatever thread, then waits for
    // no page of it. A slot is otherwise brought in when a type other than
    // the pass-through is first asked of it.
    void PrepareWorkMemory();

    // The next block of several processors (in[p], out[p] and processing[p]
    // as processReplacing takes them), each given exactly what its own
    // processReplacing would give: their effect blocks run together between
    // the processors' stages, so that a family that runs side by side in
    // vector lanes does so across processors. No two may share a buffer.
    static void ProcessBatch(CN6fx* const* fx, float** const* in, float** const* out, const int* processing,
                             int count, long frames);

    // State for the model and for tests.
    int GetActiveRouting() const { return m_iActiveRouting; }
    int GetRequestedRouting() const { return m_iRequestedRouting; }
    int GetCurrentFxType(int slot) const;
    int GetRequestedFxType(int slot) const { return m_aiRequestedType[slot & 1]; }
    int GetSilenceCount(int slot) const { return m_aiSilence[slot & 1]; }
    float GetInputLevel(int k) const { return m_ram.aInput[k & 3].fCurrent; }
    float GetMixGain(int k) const { return m_ram.aMix[k & 3].fCurrent; }
    CN6fxDsp* GetFxInstance(int slot, int type) const { return m_aapInstance[slot & 1][type]; }
    // Blocks passed with processing off and silent input, whose result was
    // known without per-sample work.
    long GetQuietBlocks() const { return m_lQuietBlocks; }
    // Blocks passed with processing off and the levels at rest, whose dry
    // path ran in one pass.
    long GetRestBlocks() const { return m_lRestBlocks; }
    // Whether the last block was one of those quiet ones: every output it
    // wrote holds +0 (pair 2 too, except in parallel routing, where the
    // caller keeps that pair).
    bool LastBlockQuiet() const { return m_bLastQuiet; }

    static const tagN6fxParamSetting sm_aParamSettings[kProcParamCount];

private:
    // One smoothed level: current value, smoothing coefficient and the stored
    // target (1 - coefficient) x target + 0.01.
    struct tagLevel {
        float fCurrent;
        float fCoef;
        float fStored;
    };
    struct tagRoutingRam {
        tagLevel aInput[4];
        tagLevel aMix[4];   // mix channel 0 left/right, mix channel 1 left/right
        tagLevel master;
        float fDenormal;
        alignas(16) float aafWork[4][kMaxFrames];
        float* apChannel[4];
    };

    // The slot's work memory present, once; outside the lock, so that no
    // block waits for it.
    void TouchSlot(int slot);
    // Before a processor parameter is set: a type request for a slot brings
    // its work memory in.
    void PrepareFor(long index, float value);

    void CreateFxInstances();
    void DestroyFxInstances();
    void setParameterUnlocked(long index, float value);
    void setFxParameter(long slot, long index, float value, int sampleOffset);
    void ChangeFxType(int slot);
    void ChangeRoutingSelect();
    void SetInputLevel(int slot, float level);
    void MuteInputLevel();
    bool InputLevelsMuted() const;
    bool FxInputsMuted(int slot) const;
    bool BothFxInputsMuted() const;
    void MuteMixLevel();
    void UpdateMixLevel(int channel, int sampleOffset);
    void AddEventFloat(long time, void* target, float value);
    void DecodeEvent(long time);
    void ClearAllEvents();
    void processReplacingParallelCPP(float** in, float** out, long frames, int processing);
    void processReplacingSeriesMasterCPP(float** in, float** out, long frames, int processing);
    void processReplacingSeriesInsertCPP(float** in, float** out, long frames, int processing);

    // A block runs in stages around the effect blocks of its slots: the input
    // stage and the first slot's (or, in parallel routing, both slots')
    // blocks; the mix and the second slot's block in the series routings;
    // the outputs. Each stage returns the effect blocks to run before the
    // next (at most two).
    struct tagStagedBlock {
        float** in;
        float** out;
        long frames;
        int processing;
        int routine;  // index of the routing routine
    };
    int RoutineIndex() const;
    void ProcessBlock(float** in, float** out, long frames, int processing);
    int FirstStage(float** in, float** out, long frames, int processing, int routine, tagN6fxJob* jobs);
    int SecondStage(tagN6fxJob* jobs);
    void LastStage();
    void RunStages(float** in, float** out, long frames, int processing, int routine);
    // Events cleared, a requested type or routing change completed, the bus
    // activity noted.
    void FinishBlock();
    void CompleteChanges();
    // Since the reset nothing has sounded through: pending changes done at
    // once, the levels settled.
    void TakeUpChanges();
    // The requested routing and both slots' requested types taken up at once.
    void CompleteRoutingChange();
    // Each slot whose type change is due takes up its requested type.
    void CompleteTypeChanges();
    void NoteBusActivity();
    // Before a block: while nothing has sounded since the reset, what was
    // asked for is taken up, and the first block with an input other than +0
    // ends that. Then, processing off, the block done without the routines
    // where its result is known (QuietBypass) or its levels are at rest
    // (SettledBypass): true when it is done.
    bool BeginBlock(float** in, float** out, long frames, int processing);
    // Processing off with the levels at rest: the dry path without the
    // routines' per-sample stepping.
    bool SettledBypass(float** in, float** out, long frames, bool atRest);
    // No event due and every level at the fixed point of its step.
    bool LevelsAtRest();
    void InputStage(float** in, long frames, int buffers);
    // Whether the slot's algorithm runs this block (its raw input wakes it);
    // then, with its output, its silence count.
    bool SlotAwake(int slot, const float* rawL, const float* rawR, long frames);
    void SlotDone(int slot, float** dst, long frames, int channel);
    void SetTarget(tagLevel& level, float target);
    static void Step(tagLevel& level);
    static bool IsSettled(const tagLevel& level);
    // The level put at the value its smoothing settles at for its target.
    static void Settle(tagLevel& level);
    bool MixSettled() const;
    void StepMix();
    static bool HasSignal(const float* a, long frames);
    // Whether all four inputs hold +0 only.
    static bool InputsZero(float* const* in, long frames);
    bool QuietBypass(float** in, float** out, long frames, bool atRest);

    static const tagRoutingProc sm_apRoutingProc[3];
    static const tagRoutingRam sm_InitRoutingRam;

    tagRoutingProc m_apRoutingProc[3];
    float m_afShadow[kProcParamCount] = {};
    int m_iActiveRouting = 0;
    int m_iRequestedRouting = 0;
    int m_aiRequestedType[kSlotCount] = {};
    int m_aiMixValue[2] = {};
    CN6fxDsp* m_apCurrent[kSlotCount] = {};
    CN6fxDsp* m_aapInstance[kSlotCount][kTypeCount] = {};
    tagZ6idDspRam* m_apRam[kSlotCount] = {};
    int m_aiSilence[kSlotCount] = {};
    int m_iPairBActive = 0;
    float m_aafCache[kSlotCount][kFxParamCount] = {};
    float m_fMasterLevel = 0.0f;
    tagN6fxEvent* m_pEvents = nullptr;
    int m_iEventRead = 0;
    int m_iEventCount = 0;
    int m_iEventCapacity = 0;
    long m_lQuietBlocks = 0;
    long m_lRestBlocks = 0;
    tagStagedBlock m_block{};
    bool m_bAtRest = false;  // the levels were found at rest, and nothing has moved them since
    bool m_bLastQuiet = false;
    bool m_bUntouched = false;  // reset, and no input sample other than +0 since
    std::atomic<bool> m_abBusActive[2] = {};
    std::atomic<bool> m_abRamTouched[kSlotCount] = {};
    tagRoutingRam m_ram;
    // Parameter calls come from other threads than the audio block; the lock
    // keeps a multi-word request (a type or routing change) from being seen
    // half done. Held only for short, non-blocking sections.
    std::mutex m_lock;
};
