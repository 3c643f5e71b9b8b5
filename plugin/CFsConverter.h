// Sample-rate converter between the engine (31,250 Hz, 32-sample blocks) and
// the host (any rate, any block size). It pulls engine blocks through its
// listener, saturates them, resamples them with a windowed-sinc polyphase
// filter and re-times the host's MIDI events to engine blocks.
#pragma once

#include <cstdint>

class CFsConvListener;
namespace vst { struct VstEvents; }

// One queued MIDI event.
struct tagFSCEvent {
    int32_t time;      // engine samples relative to the next engine block
    int32_t reserved0; // 0; 1 while time still holds the host's delta frames
    uint32_t message;  // status << 24 | data1 << 16 | data2 << 8
    int32_t reserved1; // 0
};

class CFsConverter {
public:
    static constexpr int kMaxChannels = 4;
    static constexpr int kEngineRate = 31250;
    static constexpr int kEngineBlock = 32;
    static constexpr int kTaps = 24;
    static constexpr int kPhases = 17;         // 16 steps per zero crossing, plus the end point
    static constexpr int kHistoryLength = 46496; // engine samples per channel
    static constexpr int kHistoryReset = 56;   // history samples filled after a reset
    static constexpr int kEventRingSize = 1024;
    // A host event takes effect in the engine block that holds the engine
    // time of its frame plus this many engine samples. The margin covers the
    // most history ever rendered ahead of a host block, so the moment never
    // depends on how the host slices the stream.
    static constexpr int kEventLatency = kHistoryReset;
    // The filter's output at a read position shows the engine sample this
    // many samples later.
    static constexpr int kFilterLead = 11;
    // Host rates outside this range are ignored.
    static constexpr float kMinHostRate = 8000.0f;
    static constexpr float kMaxHostRate = 768000.0f;

    explicit CFsConverter(CFsConvListener* listener);
    virtual ~CFsConverter();

    CFsConverter(const CFsConverter&) = delete;
    CFsConverter& operator=(const CFsConverter&) = delete;

    // Adds the converted engine output into the outputs.
    virtual void process(float** inputs, float** outputs, long frames);
    // Replaces the outputs with the converted engine output.
    virtual void processReplacing(float** inputs, float** outputs, long frames);
    // Queues every MIDI event; each is re-timed to engine samples when the
    // block it belongs to is processed, a delta beyond that block taken as
    // its last frame. Returns 1.
    virtual int32_t processEvents(vst::VstEvents* events);
    // Ignored (previous rate kept) outside 8 kHz .. 768 kHz.
    virtual void setSampleRate(float rate);
    virtual void setBlockSize(long frames);
    virtual float getSampleRate();
    virtual long getBlockSize();

    // Read position back to 1.0, history to 56 zero samples on every channel.
    void Reset();
    void SetNumProcessedChannels(int n);
    void EnableChannel(long channel, bool on);
    bool IsChannelEnabled(long channel) const;

    void AddMidiEvent(unsigned long message, long time);
    bool GetEvent(tagFSCEvent* out);
    // Drops every queued event (the host suspended the plug-in).
    void ClearEvents();
    // Host frames from an event's frame to the earliest output frame that
    // can show its effect.
    long GetEventLatencyFrames() const;

    // Inspection (tests, diagnostics).
    float GetRatio() const;
    float GetPosition() const;        // fractional read position in engine samples
    int GetHistoryCount() const;      // history samples filled
    int GetNumProcessedChannels() const;
    int GetQueuedEventCount() const;
    float GetFilterTap(int phase, int tap) const;
    uint32_t GetProcessorFlags() const;
    // The filter's 256-bit form runs where the processor has it; switched
    // off, the baseline form runs. Where the processor has 512-bit vectors,
    // the form with output frames in lanes runs before either (for host
    // rates above the engine's), computing only channels with sound. All give
    // the same samples.
    bool UsesWideFilter() const;
    void UseWideFilter(bool on);
    bool UsesFrameLanes() const;
    void UseFrameLanes(bool on);

protected:
    virtual void processCPP(float** inputs, float** outputs, long frames);
    virtual void processReplacingCPP(float** inputs, float** outputs, long frames);

    long CalcNextSampleFrames(long frames);
    void CreateFilterTable();
    void ReArrangeWorkArea();
    // Clears the outputs of the channels that were off for the slice (bit c
    // of `on` for channel c).
    void ClearUnusedChannels(float** outputs, long frames, uint32_t on);

private:
    struct Work;

    // One host block: event timing, the listener's begin and end around the
    // conversion.
    void HostBlock(float** inputs, float** outputs, long frames, bool replacing);
    void RunSlices(float** outputs, long frames, bool replacing);
    // Converts up to `frames` frames; how many it made (fewer when a channel
    // was turned on or off within the engine blocks they need).
    long ConvertSlice(float** outputs, long frames, bool replacing);
    // How many frames from the current position the history up to `history`
    // engine samples makes, with the filter's look-ahead.
    long FramesReadyAt(int history) const;
    // The channels turned on, bit c for channel c.
    uint32_t EnabledMask() const;
    void RenderEngineBlock();
    void QueueEvent(unsigned long message, int32_t time, int32_t pending);
    void TimeHostEvents(long frames);
    void Saturate(float* samples) const;
    void RestartReadPosition();
    void SetGroupOffsets();
    void AdoptLongerBlock(long frames);
    // The stretch of history the announced block size reaches brought in,
    // on the thread that announces it rather than the audio thread.
    void PrepareHistory();
    // Whether the history is kept frame by frame as well (history4): only
    // the forms other than the one with frames in lanes read it.
    bool RowsKept() const;
    // `count` frames of history4 from `at`, from the history channel by
    // channel.
    void StoreRows(int at, int count);
    // After the form or the rate changed, the rows made again where they
    // were not kept before and are now.
    void FollowForm(bool rowsBefore);

    int m_channels;
    Work* m_work;
    uint32_t m_processorFlags;
    bool m_avx;         // the 256-bit form of the filter runs here
    bool m_frameLanes;  // and the form with frames in lanes
    CFsConvListener* m_listener;
    tagFSCEvent* m_events;
    int m_readIndex;
    int m_writeIndex;
    int m_count;
};
