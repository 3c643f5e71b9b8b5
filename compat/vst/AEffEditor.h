// Base of a plug-in's editor as the VST 2 host sees it: opened on a parent
// window (on Linux an X11 window id), idled, closed, asked for its size.
#pragma once

#include "compat/vst/VstAbi.h"

class AudioEffect;

class AEffEditor {
public:
    explicit AEffEditor(AudioEffect* effect = nullptr);
    virtual ~AEffEditor();

    AEffEditor(const AEffEditor&) = delete;
    AEffEditor& operator=(const AEffEditor&) = delete;

    virtual AudioEffect* getEffect() { return effect; }
    // Points *rect at a rectangle the editor owns; false when it has none.
    virtual bool getRect(vst::ERect** rect);
    virtual bool open(void* ptr);
    virtual void close();
    virtual bool isOpen() { return opened; }
    virtual void idle() {}
    virtual void draw(vst::ERect* rect) { (void)rect; }
    // The host no longer shows the editor for now (it keeps it open).
    virtual void sleep() {}
    // The host's choice of knob gesture (0 circular, 1 relative circular,
    // 2 linear); true when the editor follows it.
    virtual bool setKnobMode(int mode) {
        (void)mode;
        return false;
    }

protected:
    AudioEffect* effect;
    void* systemWindow;
    bool opened;
};
