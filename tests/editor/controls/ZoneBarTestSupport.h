// The zone bars of the MIDI page as it fills in their records, and a
// listener that hears their value pairs and, as the page does, sets each
// reported end back on the bar.
#pragma once

#include <string>

#include "editor/controls/CN6CtrlZoneBar.h"
#include "tests/toolkit/ControlTestSupport.h"

namespace zonebartest {

// Velocity (numbers, 1..127) or key (note names, 0..127) bar at (x, y).
inline tagN6CtrlZoneBarParam ZoneBarRecord(int x, int y, bool keys, CWynBmp* cover, CWynBmp* meter,
                                           CWynBmp* font) {
    tagN6CtrlZoneBarParam r{};
    r.x = x;
    r.y = y;
    r.cover = cover;
    r.meterX = 3;
    r.meterY = 15;
    r.meter = meter;
    r.lowerX = 53;
    r.lowerY = 4;
    r.upperX = 80;
    r.upperY = 4;
    r.font = font;
    r.inZoneColor = 0xFF003983;
    r.outOfZoneColor = 0xFFDB0330;
    r.minValue = keys ? 0 : 1;
    r.maxValue = 127;
    r.dragResolution = 10.0f;
    r.displayKind = keys ? 1 : 0;
    return r;
}

// Logs "lower v" / "upper v" for the ends, "double x,y" for double clicks.
class ZoneRecorder : public controltest::Recorder {
public:
    void OnWynCtrlPtrValueChanged(CWynControl* c, void* p) override {
        const auto* pair = static_cast<const tagN6ZoneBarValue*>(p);
        Note((pair->kind == 0 ? "lower " : pair->kind == 1 ? "upper " : "kind ") + std::to_string(pair->value));
        auto* bar = static_cast<CN6CtrlZoneBar*>(c);
        if (m_bSetBack) bar->SetParameter(pair->kind, pair->value, true);
    }
    bool OnWynCtrlMouseLButtonDoubleClick(CWynControl*, int x, int y, int) override {
        Note("double " + std::to_string(x) + "," + std::to_string(y));
        return true;
    }
    bool m_bSetBack = true;
};

}  // namespace zonebartest
