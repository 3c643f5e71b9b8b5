// The filter graph as the easy page creates it, and a listener that writes
// the filter values it hears as words.
#pragma once

#include <string>

#include "editor/controls/CN6CtrlFilterGraph.h"
#include "tests/toolkit/ControlTestSupport.h"

namespace filtergraphtest {

using Value = CN6CtrlFilterGraph::tagFilterValue;

// The easy page's row: value area 138 x 77 at (x, y), one own and one shadow
// handle of 7 px, both values 0..198, labels 7 px above the bottom edge.
inline tagN6CtrlFilterGraphParam EasyRecord(int x, int y, CWynBmp* back = nullptr,
                                            CWynBmp* ownLabel = nullptr,
                                            CWynBmp* shadowLabel = nullptr) {
    tagN6CtrlFilterGraphParam r{};
    r.x = x;
    r.y = y;
    r.width = 138;
    r.height = 77;
    r.back = back;
    r.backX = x;
    r.backY = y;
    r.points = 1;
    r.shadowPoints = 1;
    r.pointSize = 7;
    r.shadowPointSize = 7;
    r.minValue = 0;
    r.maxValue = 198;
    r.unused14 = 1.0f;
    r.dragResolution = 10.0f;
    r.fineStep = 0;
    r.showShadowPoints = 1;
    r.showShadowLines = 1;
    r.fixedPoint = -1;
    r.unused23 = -1;
    r.unused24 = 0xFFE5E5E5;
    r.currentFill = 0xFFE5E5E5;
    r.currentFrame = 0xFF141414;
    r.pointFill = 0xFF999999;
    r.pointFrame = 0xFF141414;
    r.shadowLineColor = 0xFF657481;
    r.shadowCurrentFill = 0xFFE5E5E5;
    r.shadowCurrentFrame = 0xFF141414;
    r.shadowPointFill = 0xFF657481;
    r.shadowPointFrame = 0xFF3B444B;
    r.ownLabel = {0, 0, ownLabel, 0, -7, 1};
    r.shadowLabel = {0, 0, shadowLabel, 0, -7, 1};
    return r;
}

// Filter values read "value index resonance cutoff".
class Recorder : public controltest::Recorder {
public:
    void OnWynCtrlPtrValueChanged(CWynControl*, void* p) override {
        const auto* v = static_cast<const Value*>(p);
        Note("value " + std::to_string(v->index) + " " + std::to_string(v->resonance) + " " +
             std::to_string(v->cutoff));
    }
    bool OnWynCtrlMouseMove(CWynControl*, int x, int y, int) override {
        if (m_bLogMoves) Note("move " + std::to_string(x) + "," + std::to_string(y));
        return false;
    }
    bool OnWynCtrlMouseLostCapture(CWynControl*) override {
        Note("lost capture");
        return false;
    }
    bool m_bLogMoves = false;
};

}  // namespace filtergraphtest
