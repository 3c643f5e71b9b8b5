// A controller number in a small framed box (the controller-map overlays):
// count characters of '-' and digits in an 11-glyph font, and a blink that
// alternates the box's fill every 250 ms while a controller is being learnt.
#pragma once

#include <cstdint>

#include "toolkit/CWynControl.h"

class CWynBmp;

struct tagN6CtrlLearnParam {
    int32_t x, y;
    int32_t width;   // 0: character width x count
    int32_t height;  // 0: character height
    CWynBmp* font;   // required: glyph 0 '-', glyphs 1..10 the digits
    CWynBmp* back;   // optional
    int32_t backX, backY;
    int32_t charWidth;   // 0: the font's width
    int32_t charHeight;  // always the font's height / 11
    int32_t count;       // characters, at least 1
    int32_t textX, textY;
    uint32_t frameColor;
    uint32_t normalFill;
    uint32_t blinkFill;
};

class CN6CtrlCCDisplay : public CWynControl {
public:
    enum { kGlyphs = 11, kBlinkPeriod = 500, kBlinkHalf = 250 };
    static constexpr uint32_t kShadowColor = 0xFF151616;

    CN6CtrlCCDisplay();
    ~CN6CtrlCCDisplay() override;

    bool Create(const tagN6CtrlLearnParam* rec, int id, int subId);
    using CWynControl::Create;
    void Destroy() override;
    // Copies at most count characters of a NUL-terminated text.
    void SetPtrValue(const void* text, bool redraw) override;
    void* GetPtrValue() override { return m_pText; }
    // Non-zero blinks, 0 stops; the same state again changes nothing.
    int SetIntValue(int v, bool redraw) override;
    void Draw(CWynDrawContext* ctx) override;
    void Erase(CWynDrawContext* ctx) override;
    void OnIdle(int ms) override;

    // The font glyph of character i of the text, -1 for none.
    int GlyphAt(int i) const;
    bool IsBlinking() const { return m_iValue != 0; }
    uint32_t GetFillColor() const { return m_uFill; }
    int GetBlinkPhase() const { return m_iPhase; }
    const tagN6CtrlLearnParam& GetParam() const { return m_mRec; }

private:
    void Reset();

    tagN6CtrlLearnParam m_mRec;
    char* m_pText;
    uint32_t m_uFill;
    int32_t m_iPhase;
};
