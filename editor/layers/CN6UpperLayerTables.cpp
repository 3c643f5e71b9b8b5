// The upper strip's creation records, made from the strip's geometry table
// (the one the bitmap generator paints the background from). Bitmaps are
// null here; the layer fills them from the per-row bitmap numbers.
#include "editor/controls/CN6CtrlGhost.h"
#include "editor/controls/CPaxCtrlValueBar.h"
#include "editor/layers/CN6UpperLayer.h"
#include "editor/layers/N6UpperLayerGeometry.h"
#include "toolkit/CWynCtrlCharEditText.h"
#include "toolkit/CWynCtrlSwitch.h"

namespace {

namespace G = N6UpperLayerGeometry;

// A switch whose back picture is the strip's background under it.
constexpr tagWynCtrlSwitchParamEx Switch(const tagN6UpperPlace& p, int32_t states, bool disabledFrame) {
    return {p.x, p.y, 0, 0, nullptr, nullptr, p.x, p.y, states, 1, static_cast<uint8_t>(disabledFrame ? 1 : 0)};
}

constexpr tagWynCtrlCharEditTextParamEx Text(const tagN6UpperTextPlace& t, int32_t maximum) {
    return {t.x, t.y, 0, 0, nullptr, nullptr, t.x, t.y, 0, 0, 1, t.columns, 0, maximum, 0, nullptr,
            0x7F7F7FFF, 0, 0x7F7F7FFF, 0.5f, 0.015f, 0};
}

constexpr tagN6CtrlGhostParam Ghost(const tagN6UpperArea& a) { return {a.x, a.y, a.width, a.height}; }

}  // namespace

const tagWynCtrlSwitchParamEx CN6UpperLayer::sm_amModeSwitchParam[kModeCount] = {
    Switch(G::kModeSwitch[0], 2, false), Switch(G::kModeSwitch[1], 2, false), Switch(G::kModeSwitch[2], 2, false),
    Switch(G::kModeSwitch[3], 2, false)};
const long CN6UpperLayer::sm_alModeSwitchBmp[kModeCount] = {G::kModeSwitch[0].bitmap, G::kModeSwitch[1].bitmap,
                                                            G::kModeSwitch[2].bitmap, G::kModeSwitch[3].bitmap};

const tagWynCtrlSwitchParamEx CN6UpperLayer::sm_amDataSwitchParam[kDataCount] = {
    Switch(G::kDataSwitch[0], 3, false), Switch(G::kDataSwitch[1], 2, true), Switch(G::kDataSwitch[2], 3, false)};
const long CN6UpperLayer::sm_alDataSwitchBmp[kDataCount] = {G::kDataSwitch[0].bitmap, G::kDataSwitch[1].bitmap,
                                                            G::kDataSwitch[2].bitmap};

const tagWynCtrlSwitchParamEx CN6UpperLayer::sm_amCommonSwitchParam[kCommonCount] = {
    Switch(G::kCommonSwitch[0], 2, true)};
const long CN6UpperLayer::sm_alCommonSwitchBmp[kCommonCount] = {G::kCommonSwitch[0].bitmap};

const tagN6CtrlGhostParam CN6UpperLayer::sm_amGhostParam[kGhostCount] = {Ghost(G::kGhost[0]), Ghost(G::kGhost[1]),
                                                                         Ghost(G::kGhost[2])};

// The name box's maximum is set from the mode shown before creation.
const tagWynCtrlCharEditTextParamEx CN6UpperLayer::sm_amEditTextParam[kTextCount] = {
    Text(G::kText[0], CN6UpperLayer::kCombiNumberMax), Text(G::kText[1], 0)};
const long CN6UpperLayer::sm_alEditTextFont[kTextCount] = {G::kText[0].font, G::kText[1].font};

// A bar without a numeric display: 0 to 99 from the left.
const tagPaxCtrlValueBarParamEx CN6UpperLayer::sm_mValueBarParam = {
    G::kVolumeBar.x, G::kVolumeBar.y, 56, 11, 0, 0, nullptr,
    G::kVolumeMeter.x, G::kVolumeMeter.y, 0, 0, nullptr,
    0, 0, 0, 0, 0, 0, 0, 0, nullptr,
    0, 99, 0, 1.0f, 10.0f, 1.0f, 0};
