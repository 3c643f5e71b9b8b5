// The about overlay: darkens the whole editor, shows the about picture in
// the middle and three lines (installer information, name and version,
// processor optimisation) right-aligned in its text recess; any click
// closes it. It holds its picture only while it exists.
#pragma once

#include "editor/layers/CN6LayerBase.h"

class CN6AboutLayer : public CN6LayerBase {
public:
    enum : int { kNumLines = 3, kLineSize = 128 };
    enum : long { kFontBmp = 293, kUpperBmp = 0, kLowerBmp = 1, kLeftBmp = 2 };

    CN6AboutLayer();
    ~CN6AboutLayer() override;

    void GetDefaultRect(tagWynRect* rect) override;
    void OnRefresh() override;

    // The three lines as they are drawn.
    void FormatLines(char lines[kNumLines][kLineSize]) const;

    bool OnWynMouseLButtonDown(CWynMouse* mouse, int x, int y, int mods) override;
    bool OnWynMouseLButtonDoubleClick(CWynMouse* mouse, int x, int y, int mods) override;
    bool OnWynMouseRButtonDown(CWynMouse* mouse, int x, int y, int mods) override;
    bool OnWynMouseRButtonDoubleClick(CWynMouse* mouse, int x, int y, int mods) override;
    bool OnWynMouseMove(CWynMouse* mouse, int x, int y, int mods) override;
};
