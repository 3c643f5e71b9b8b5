// The strip under the panels: an 88-key keyboard and the pitch-bend and
// modulation wheels. Playing them sends MIDI into the model on the current
// track's channel; what the model reports back (notes, bend, modulation,
// also from outside) moves the same controls.
//
// Those reports arrive on the audio thread: the handlers only record them
// in atomics, and the next idle tick sets the controls and draws them. A key
// held with the mouse shows pressed from the press on, whatever the model
// reports of its note and however late the audio block comes.
#pragma once

#include <atomic>
#include <cstdint>

#include "editor/layers/CN6LayerBase.h"
#include "toolkit/CWynCtrlKeyboard.h"
#include "toolkit/CWynCtrlWheel.h"

class CN6LowerLayer : public CN6LayerBase {
public:
    enum : int { kWheelId = 0x7768656C /* 'whel' */, kKeyboardId = 0x6B626420 /* 'kbd ' */ };
    enum : int { kWheelPitchBend = 0, kWheelModulation = 1, kNumWheels = 2 };
    enum : long { kBackBmp = 1, kKeyboardBmp = 140, kWheelBmp = 141 };

    static const tagWynCtrlWheelParam sm_amWheelParam[kNumWheels];
    static const tagWynCtrlKeyboardParam sm_mKeyboardParam;

    CN6LowerLayer();
    ~CN6LowerLayer() override;

    void GetDefaultRect(tagWynRect* rect) override;
    bool OnWynCtrlMouseMove(CWynControl* control, int x, int y, int mods) override;
    void OnWynCtrlIntValueChanged(CWynControl* control, int value) override;

    // Audio thread: record only.
    void OnN6HostNoteOn(uint8_t note, uint8_t velocity) override;
    void OnN6HostNoteOff(uint8_t note, uint8_t velocity) override;
    void OnN6HostControlModulationWheel(uint8_t controller, uint8_t value) override;
    void OnN6HostPitchBend(uint8_t lsb, uint8_t msb) override;

    bool OnCreate() override;
    bool OnDestroy() override;
    void OnIdle(unsigned long elapsedMs) override;
    void OnRefresh() override;

    CWynCtrlWheel* GetWheel(int index) const;
    CWynCtrlKeyboard* GetKeyboard() const { return m_pKeyboard; }

protected:
    bool CreateControls();
    void DestroyControls();
    bool CreateWheels();
    void DestroyWheels();
    bool CreateKeyboard();
    void DestroyKeyboard();
    // Applies what the model reported since the last tick, then lets each
    // control draw what changed.
    void IdleControls(long elapsedMs);

    void KeyboardProcKeyboard(CWynControl* control, long value);
    void WheelProcPitchBend(CWynControl* control, long value);
    void WheelProcModulation(CWynControl* control, long value);

private:
    using ControlProc = void (CN6LowerLayer::*)(CWynControl*, long);
    static const ControlProc sm_apWheelProc[kNumWheels];
    static const ControlProc sm_apKeyboardProc[1];

    void SendMidi(uint8_t status, uint8_t data1, uint8_t data2);
    void ApplyReportedNotes();
    // Shows the note pressed while it is held with the mouse or sounding
    // by the model's report.
    void ShowNote(uint32_t note);

    CWynCtrlWheel* m_pWheels;
    CWynCtrlKeyboard* m_pKeyboard;

    // Reported by the model, waiting for the idle tick: per note whether
    // it sounds and whether that changed; the wheels' values, -1 for none.
    std::atomic<uint64_t> m_auNoteDown[2];
    std::atomic<uint64_t> m_auNoteChanged[2];
    std::atomic<int32_t> m_aiReportedWheel[kNumWheels];
    // Notes held with the mouse (editor thread only).
    uint64_t m_auHeld[2];
};
