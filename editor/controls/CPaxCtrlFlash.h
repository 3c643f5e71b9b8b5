// A light that jumps to a brightness and fades back frame by frame (the
// track strips' MIDI activity light). SetIntValue(v) starts a countdown of
// v frame times; each idle tick shows frame countdown / frame time. A
// disabled light shows the extra last frame of its strip.
#pragma once

#include <cstdint>
#include <vector>

#include "toolkit/CWynControl.h"

class CWynBmp;

struct tagPaxCtrlFlashParam {
    int32_t x, y;
    int32_t width;   // 0: the frame strip's width
    int32_t height;  // 0: the strip's height / (frame count + 1)
    CWynBmp* frames;  // required: frame count + 1 frames, 0 the darkest, the last disabled
    int32_t backX, backY;
    CWynBmp* back;  // required
    int32_t frameCount;   // above 0
    int32_t secondCount;  // kept, not read
    int32_t frameTime;    // ms per frame, above 0
    // frameCount entries (null: none), kept, not read.
    const int32_t* frameTable;
};

class CPaxCtrlFlash : public CWynControl {
public:
    CPaxCtrlFlash();
    ~CPaxCtrlFlash() override;

    bool Create(const tagPaxCtrlFlashParam* rec, int id, int subId);
    using CWynControl::Create;
    void Destroy() override;
    // Starts the fade from frame v - 1; the stored value does not change.
    int SetIntValue(int v, bool redraw) override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnIdle(int ms) override;
    void Draw(CWynDrawContext* ctx) override;

    int GetShownFrame() const { return m_iShownFrame; }
    int GetCountdown() const { return m_iCountdown; }
    int GetFrameCount() const { return m_iFrameCount; }
    const std::vector<int32_t>& GetFrameTable() const { return m_aiFrameTable; }

private:
    CWynBmp* m_pFrames;
    int32_t m_iBackX;
    int32_t m_iBackY;
    CWynBmp* m_pBack;
    int32_t m_iFrameCount;
    int32_t m_iSecondCount;
    int32_t m_iFrameTime;
    std::vector<int32_t> m_aiFrameTable;
    int32_t m_iCountdown;
    int32_t m_iShownFrame;
};
