// Envelope graph records as the pages fill them in, and a listener that
// writes the graph's reports as words.
#pragma once

#include <string>

#include "editor/controls/CN6CtrlEnvelopeGraph.h"
#include "tests/toolkit/ControlTestSupport.h"

namespace envelopetest {

enum class Kind { kVdf, kVda, kPitch, kEasyVdf, kEasyVda };

// The filter and amplifier pages' graph (fixed start level, fixed break
// point 4), the pitch page's (free start, fixed point 3), and the easy
// page's larger ones with the other oscillator's envelope behind.
inline tagN6CtrlEnvelopeGraphParam Record(Kind kind, int x, int y, CWynBmp* back = nullptr) {
    tagN6CtrlEnvelopeGraphParam r = CN6CtrlEnvelopeGraph::sm_mInitParam;
    const bool easy = kind == Kind::kEasyVdf || kind == Kind::kEasyVda;
    const bool vda = kind == Kind::kVda || kind == Kind::kEasyVda;
    r.x = x;
    r.y = y;
    r.width = easy ? 190 : 170;
    r.height = easy ? 95 : 57;
    r.back = back;
    r.backX = x;
    r.backY = y;
    r.points = r.shadowPoints = kind == Kind::kPitch ? 5 : 6;
    r.pointSize = r.shadowPointSize = 9;
    r.minValue = 0;
    r.maxValue = vda ? 99 : 198;
    r.unused14 = 1.0f;
    r.dragResolution = 10.0f;
    r.fineTimeStep = vda ? 1 : 0;
    r.showShadowPoints = r.showShadowLines = easy ? 1 : 0;
    r.startFixedA = r.startFixedB = kind == Kind::kPitch ? 0 : 1;
    r.fixedPoint = kind == Kind::kPitch ? 3 : 4;
    r.secondFixedPoint = -1;
    r.lineColor = 0xFFE5E5E5;
    r.currentFill = 0xFFE5E5E5;
    r.currentFrame = 0xFF141414;
    r.pointFill = 0xFF999999;
    r.pointFrame = 0xFF141414;
    r.shadowLineColor = 0xFF657481;
    r.unused30 = 0xFFE5E5E5;
    r.unused31 = 0xFF141414;
    r.shadowPointFill = 0xFF657481;
    r.shadowPointFrame = 0xFF3B444B;
    r.ownLabel = r.shadowLabel = {0, 0, nullptr, 0, 0, 0};
    return r;
}

// Stores points {level, time} 0..count-1 of the own envelope (or the shadow's).
inline void SetPoints(CN6CtrlEnvelopeGraph& g, std::initializer_list<std::pair<int, int>> points,
                      bool shadow = false) {
    int i = 0;
    for (const auto& [level, time] : points) {
        const tagEnvelopeValue v{i, level, time};
        if (shadow)
            g.SetShadowEnvelopeValue(i, &v, true);
        else
            g.SetEnvelopeValue(i, &v, true);
        ++i;
    }
}

// The graph's reports: "pt index level time", "begin", "end", "lost".
class EnvelopeRecorder : public controltest::Recorder {
public:
    void OnWynCtrlPtrValueChanged(CWynControl*, void* p) override {
        const auto* v = static_cast<const tagEnvelopeValue*>(p);
        Note("pt " + std::to_string(v->index) + " " + std::to_string(v->level) + " " +
             std::to_string(v->time));
    }
    bool OnWynCtrlMouseLostCapture(CWynControl*) override {
        Note("lost");
        return false;
    }
    bool OnWynCtrlMouseMove(CWynControl*, int x, int y, int) override {
        if (m_bLogMoves) Note("move " + std::to_string(x) + "," + std::to_string(y));
        return false;
    }
    bool m_bLogMoves = false;
};

}  // namespace envelopetest
