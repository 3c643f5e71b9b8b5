// The small translucent box that shows a parameter's name and value near
// the pointer. The layer manager writes its lines, places it, raises it to
// show it and sends it to the bottom to hide it; the layer keeps the lines
// and draws the box, at most once per idle tick however often they change.
#pragma once

#include <cstdint>

#include "editor/layers/CN6LayerBase.h"
#include "toolkit/WynBmpFont.h"

class CN6ToolTipLayer : public CN6LayerBase {
public:
    enum : int32_t { kNumLines = 5, kLineSize = 32, kMaxColumns = 32, kMaxShownLines = 2 };
    enum : long { kFontBmp = 293 };

    CN6ToolTipLayer();
    ~CN6ToolTipLayer() override;

    // The line's buffer takes the first 32 bytes of text, zero-filled after
    // a shorter one; lines outside 0..4 are ignored.
    void SetText(long line, const char* text, bool redraw);
    // At most 32 columns and 2 lines.
    void SetNumColumns(long n, bool redraw);
    void SetNumLines(long n, bool redraw);
    virtual void SetDirty(bool dirty) { m_bDirty = dirty; }

    // The box's size for the longest of the given texts (the columns when
    // all are null), margins included.
    long CalcWidth(const char* a, const char* b, const char* c) const;
    long CalcHeight() const;

    void GetDefaultRect(tagWynRect* rect) override;
    bool OnCreate() override;
    void OnPreIdle() override;
    void OnRefresh() override;

    const char* GetLine(int line) const { return line >= 0 && line < kNumLines ? m_aasLine[line] : nullptr; }
    int32_t GetNumColumns() const { return m_iColumns; }
    int32_t GetNumLines() const { return m_iLines; }
    bool IsDirty() const { return m_bDirty; }
    const tagWynCharTextParam& GetTextParam() const { return m_mTextParam; }

private:
    tagWynCharTextParam m_mTextParam;
    char m_aasLine[kNumLines][kLineSize];
    int32_t m_iLeftMargin;
    int32_t m_iTopMargin;
    int32_t m_iRightMargin;
    int32_t m_iBottomMargin;
    int32_t m_iColumns;
    int32_t m_iLines;
    bool m_bDirty;
};
