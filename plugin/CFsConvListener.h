// Callbacks of the sample-rate converter into its owner (the plug-in object).
// Every member has an empty default body, so an owner overrides only what it
// needs.
#pragma once

namespace vst { struct VstEvents; }

class CFsConvListener {
public:
    // Renders an engine block, adding into the outputs (never called by the
    // converter itself; kept for owners that forward the host's process()).
    virtual void OnFsConvProcess(float** inputs, float** outputs, long frames)
    {
        (void)inputs; (void)outputs; (void)frames;
    }
    // Renders one engine block of `frames` (always 32) samples at 31,250 Hz
    // into the converter's channel histories.
    virtual void OnFsConvProcessReplacing(float** inputs, float** outputs, long frames)
    {
        (void)inputs; (void)outputs; (void)frames;
    }
    virtual bool OnFsConvProcessEvents(vst::VstEvents* events)
    {
        (void)events;
        return false;
    }
    // The engine's rate (always 31,250) after a host rate change.
    virtual void OnFsConvSetSampleRate(float rate) { (void)rate; }
    // The engine's block size (always 32) after a host block size change.
    virtual void OnFsConvSetBlockSize(long frames) { (void)frames; }
    // One MIDI message: status << 24 | data1 << 16 | data2 << 8. Delivered
    // just before the engine block in which it falls (time 0), or with its
    // own time when a full queue is flushed.
    virtual void OnFsConvMidiEvent(unsigned long message, long time)
    {
        (void)message; (void)time;
    }
    virtual void OnFsConvBeginProcess() {}
    virtual void OnFsConvEndProcess() {}
    // The latency the converter adds, in host frames.
    virtual void OnFsConvInitialDelayChanged(long frames) { (void)frames; }

protected:
    // Owners are never deleted through this interface.
    ~CFsConvListener() = default;
};
