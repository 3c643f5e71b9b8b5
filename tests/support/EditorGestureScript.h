// A seeded stream of gestures on the editor's window, in window coordinates:
// clicks, double clicks, right clicks, knob drags, the wheel and keys
// anywhere, and now and then a mode switch, a page tab or the browser's
// switch. The thread stress test plays it with XTest on a real X server, the
// editor benchmark injects it into a headless window; the same seed gives
// the same gestures.
#pragma once

#include <cstdint>
#include <random>

#include "editor/layers/N6LayerLayout.h"
#include "editor/layers/N6UpperLayerGeometry.h"

namespace n6test {

enum class EditorGestureKind { kClick, kDoubleClick, kRightClick, kDrag, kWheel, kKey, kMode, kTab, kBrowse };

// A key as both backends name it: the X11 key symbol, and the character and
// virtual key number of the toolkit's host events.
struct EditorGestureKey {
    uint32_t keysym;
    int charCode;
    int virtualKey;
};

struct EditorGesture {
    EditorGestureKind kind;
    int x, y;     // where it begins
    int dx, dy;   // a drag's travel
    int steps;    // a drag's moves
    int wheel;    // wheel steps, positive up
    EditorGestureKey key;
};

class EditorGestureScript {
public:
    EditorGestureScript(uint32_t seed, int width, int height) : m_random(seed), m_iWidth(width), m_iHeight(height) {}

    EditorGesture Next() {
        // Weights of the kinds, in the order of EditorGestureKind.
        static constexpr int kWeights[] = {30, 8, 6, 18, 8, 8, 4, 10, 4};
        int total = 0;
        for (int w : kWeights) total += w;
        int pick = Below(total);
        int kind = 0;
        while (pick >= kWeights[kind]) pick -= kWeights[kind++];
        EditorGesture g{static_cast<EditorGestureKind>(kind), Below(m_iWidth), Below(m_iHeight), 0, 0, 0, 0, {}};
        switch (g.kind) {
            case EditorGestureKind::kDrag:
                g.dx = Below(21) - 10;
                g.dy = Below(121) - 60;
                g.steps = 2 + Below(6);
                break;
            case EditorGestureKind::kWheel:
                g.wheel = Below(2) ? 1 + Below(3) : -1 - Below(3);
                break;
            case EditorGestureKind::kKey:
                g.key = kKeys[Below(static_cast<int>(sizeof kKeys / sizeof kKeys[0]))];
                break;
            case EditorGestureKind::kMode: {
                const tagN6UpperPlace& s = N6UpperLayerGeometry::kModeSwitch[Below(N6UpperLayerGeometry::kModeCount)];
                g.x = s.x + 20, g.y = s.y + 8;
                break;
            }
            case EditorGestureKind::kBrowse: {
                const tagN6UpperPlace& s = N6UpperLayerGeometry::kCommonSwitch[0];
                g.x = s.x + 20, g.y = s.y + 8;
                break;
            }
            case EditorGestureKind::kTab: {
                // The left layer lies under the upper strip at the window's
                // left edge, the right layer beside it.
                const int which = Below(n6layout::kLeftTabCount + n6layout::kRightTabCount);
                const n6layout::Slot s = which < n6layout::kLeftTabCount
                                             ? n6layout::kLeftTabs[which]
                                             : n6layout::kRightTabs[which - n6layout::kLeftTabCount];
                g.x = s.x + 30 + (which < n6layout::kLeftTabCount ? 0 : kRightLayerX);
                g.y = s.y + 8 + kUpperHeight;
                break;
            }
            default:
                break;
        }
        return g;
    }

    // A number in [0, n).
    int Below(int n) { return static_cast<int>(m_random() % static_cast<uint32_t>(n)); }

    static constexpr int kUpperHeight = 70;
    static constexpr int kRightLayerX = 303;

private:
    static constexpr EditorGestureKey kKeys[] = {
        {0xff52, 0, 126},   {0xff54, 0, 125},   {0xff51, 0, 123},    {0xff53, 0, 124}, {0xff0d, 13, 36},
        {0xff1b, 27, 53},   {0xff08, 8, 51},    {0xff09, 9, 48},     {'1', '1', 18},   {'5', '5', 23},
        {'0', '0', 29},     {' ', ' ', 49},     {'-', '-', 27},
    };

    std::mt19937 m_random;
    int m_iWidth, m_iHeight;
};

}  // namespace n6test
