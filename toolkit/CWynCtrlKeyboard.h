// An on-screen piano keyboard. It reports note on ((key + lowest note) |
// 0x80000000) and note off for the key under the pointer, with glissando
// while dragging (the new key's note on before the old key's note off), and
// shows the notes its owner sets, whatever their source.
//
// The picture holds 8 whole keyboards stacked; the keyboard is cut into
// vertical slices, each the meeting region of up to three keys, and a slice
// shows picture (OR of the masks of its pressed keys), so pressing a key
// redraws only its one or two slices.
#pragma once

#include <cstdint>
#include <vector>

#include "toolkit/CWynControl.h"

class CWynBmp;

struct tagWynCtrlKeyboardParam {
    int32_t x;
    int32_t y;
    int32_t width;   // 0: the picture's width
    int32_t height;  // 0: the picture's height / 8
    CWynBmp* bmp;    // 8 keyboard pictures stacked; required
    int32_t unused[4];
    int32_t keys;
    int32_t slices;
    const tagWynRect* sliceTable;  // x range of each slice, control coordinates
    // Per key: first slice, second slice (-1 none), state mask (1, 2 or 4),
    // a word the control does not read.
    const int32_t (*keyTable)[4];
    const uint8_t* keyMap;  // width x height key indices, 255 none
    int32_t lowestNote;
};

class CWynCtrlKeyboard : public CWynControl {
public:
    enum : int { kNoKey = 255 };
    enum : uint32_t { kRedraw = 0x80000000u, kNoteOn = 0x80000000u };

    CWynCtrlKeyboard();
    ~CWynCtrlKeyboard() override;

    virtual bool Create(const tagWynCtrlKeyboardParam* param, int id, int subId);
    void Destroy() override;
    // Bit 31 set lights the note, clear puts it out; notes outside the keys
    // are ignored.
    int SetIntValue(int v, bool redraw) override;
    void KeyOn(int key);
    void KeyOff(int key);
    // Key index under a control point, or -1.
    int GetNoteByPosition(int x, int y) const;
    uint32_t GetSliceState(int slice) const;
    // The span the last Update copied to the window (control coordinates).
    const tagWynRect& GetDirtySpan() const { return m_rSpan; }

    void Update(bool force, bool flush) override;
    void Draw(CWynDrawContext* ctx) override;

    bool OnWynMouseLButtonDown(CWynMouse*, int x, int y, int mods) override;
    bool OnWynMouseLButtonDoubleClick(CWynMouse*, int x, int y, int mods) override;
    bool OnWynMouseLButtonUp(CWynMouse*, int x, int y, int mods) override;
    bool OnWynMouseMove(CWynMouse*, int x, int y, int mods) override;
    void OnWynMouseLostCapture(CWynMouse*) override;

private:
    int KeyAt(int x, int y) const;
    void Note(int key, bool on);
    template <typename F>
    void ForSlices(int key, F f);

    tagWynCtrlKeyboardParam m_mParam;
    int32_t m_iPressed;
    int32_t m_iPrevious;
    std::vector<uint32_t> m_aSlices;
    tagWynRect m_rSpan;
};
