#include "plugin/N6BitmapGeometry.h"

#include <cstring>

#include "plugin/N6PixelFont.h"

namespace {

using K = N6BitmapKind;

// A rule: a whole name, or a name prefix (ending in '*'), and its geometry.
// The first matching row decides, so whole names come before prefixes.
struct Rule {
    const char* pattern;
    tagN6BitmapGeometry geometry;
};

// clang-format off
const Rule kRules[] = {
    // The window's backgrounds.
    {"LayerBackUpperForVx", {K::kPanel, kN6WindowWidth, kN6UpperHeight, 1}},
    {"LayerBackLower", {K::kPanel, kN6WindowWidth, kN6LowerHeight, 1}},
    {"LayerBackLeft", {K::kPanel, kN6LeftWidth, kN6MiddleHeight, 1}},
    {"LayerBackRight", {K::kPanel, kN6RightWidth, kN6MiddleHeight, 1}},
    {"LayerBackGlobal", {K::kPanel, kN6WindowWidth, kN6MiddleHeight, 1}},
    {"LayerBackN6Card", {K::kPanel, kN6CardWidth, kN6CardHeight, 1}},
    {"LayerBackJ4FD_1", {K::kPanel, kN6CardWidth, kN6CardHeight, 1}},
    {"LayerBackAboutForVx", {K::kPanel, kN6AboutWidth, kN6AboutHeight, 1}},
    // Pages and their parts.
    // The track strips (one strip) and the Program-mode strip.
    {"ContainerBackTrackProgForVx", {K::kPanel, 271, 290, 1}},
    {"ContainerBackTrack*", {K::kPanel, 279, 34, 1}},
    // The Main and Midi tabs: link column, knob page, rows and name strips.
    {"ContainerBackPerfLink", {K::kPanel, 36, 277, 1}},
    {"ContainerBackPerfLinkTable", {K::kPanel, 36, 277, 1}},
    {"ContainerBackPerfKnobForVx", {K::kPanel, 430, 181, 1}},
    {"ContainerBackPerfValueBarText", {K::kPanel, 428, 34, 1}},
    {"ContainerBackPerfValueBar", {K::kPanel, 404, 13, 1}},
    {"ContainerBackPerfParamName", {K::kPanel, 427, 10, 1}},
    {"ContainerBackMidiParamName", {K::kPanel, 471, 9, 1}},
    {"ContainerBackMidi", {K::kPanel, 471, 34, 1}},
    {"ContainerBackPerf*", {K::kPanel, 472, 120, 1}},
    {"ContainerBackMidi*", {K::kPanel, 472, 120, 1}},
    {"ContainerBack*", {K::kPanel, 472, 290, 1}},
    // The upper strip's track frame (two ends) and mode names.
    {"PartsBackFocusUpperLeft", {K::kPanel, 285, 45, 1}},
    {"PartsBackFocusUpperRight", {K::kPanel, 9, 45, 1}},
    {"PartsBackFocusTrack*", {K::kPanel, 5, 32, 1}},
    {"PartsBackUnfocusTrack*", {K::kPanel, 5, 32, 1}},
    {"PartsBackTrackDrumsProg", {K::kPanel, 37, 54, 1}},
    {"PartsBackTrackDrums*", {K::kPanel, 56, 32, 1}},
    {"PartsBackFocus*", {K::kPanel, 12, 12, 1}},
    {"PartsBackUnfocus*", {K::kPanel, 12, 12, 1}},
    {"PartsBackEgNo*", {K::kPanel, 9, 9, 1}},
    {"PartsBackMode*", {K::kPanel, 105, 11, 1}},
    {"PartsBack*", {K::kPanel, 120, 40, 1}},
    // The lower layer's keyboard and wheels.
    {"ControllerKeyboard", {K::kKeyboard, kN6KeyboardWidth, kN6KeyboardHeight, 8}},
    {"ControllerWheel", {K::kWheel, kN6WheelWidth, kN6WheelHeight, kN6WheelFrames}},
    // Knobs: the cover sets the control's size; the meter is the lit dial.
    {"KnobCoverSmallPanTrack", {K::kKnobCover, 54, 29, 1}},
    {"KnobCoverSmall*", {K::kKnobCover, 25, 25, 1}},
    {"KnobMeterSmall*", {K::kKnobMeter, 25, 25, 1}},
    {"KnobCoverBig*", {K::kKnobCover, 35, 35, 1}},
    {"KnobMeterBig*", {K::kKnobMeter, 35, 35, 1}},
    {"KnobDrakGrey", {K::kKnobCover, 35, 35, 1}},
    {"KnobGrey", {K::kKnobCover, 35, 35, 1}},
    // Switches: frames per state, plus a disabled frame where one is used.
    {"SwitchSquare", {K::kSwitch, 12, 12, 2}},
    {"SwitchPreviewMidiFile", {K::kSwitch, 33, 15, 16}},
    {"SwitchPreview", {K::kSwitch, 40, 15, 2}},
    {"SwitchModeRed", {K::kSwitch, 48, 20, 2}},
    {"SwitchModeBlue", {K::kSwitch, 48, 20, 3}},
    {"SwitchMenu*", {K::kSwitch, 33, 15, 3}},
    {"SwitchTab1*", {K::kSwitch, 90, 18, 3}},
    {"SwitchTab2*", {K::kSwitch, 90, 18, 3}},
    {"SwitchTab3*", {K::kSwitch, 90, 18, 3}},
    {"SwitchTab9*", {K::kSwitch, 62, 18, 3}},
    {"SwitchTab*", {K::kSwitch, 62, 18, 2}},
    // The track number is the track's MIDI light: 5 fade frames, disabled.
    {"SwitchTrackNum*", {K::kActivityLight, 12, 14, 6}},
    {"SwitchTrackSmallNum*", {K::kSwitch, 16, 12, 2}},
    {"SwitchPerfTable", {K::kSwitch, 36, 14, 2}},
    {"SwitchAllOn", {K::kSwitch, 14, 9, 2}},
    {"SwitchAllOff", {K::kSwitch, 14, 9, 2}},
    {"SwitchLinkPart", {K::kSwitch, 16, 9, 2}},
    {"SwitchMidiFilter*", {K::kSwitch, 18, 20, 2}},
    {"SwitchLightMain*", {K::kSwitch, 46, 8, 2}},
    {"SwitchLightMidi*", {K::kSwitch, 54, 9, 2}},
    {"SwitchTrackUtilPullDown", {K::kSwitch, 16, 11, 2}},
    {"SwitchTrackUtil*", {K::kSwitch, 24, 11, 3}},
    {"SwitchOutputNum", {K::kSwitch, 30, 10, 9}},
    {"SwitchLight*", {K::kSwitch, 70, 12, 2}},
    {"SwitchEgSelect*", {K::kSwitch, 28, 13, 2}},
    {"SwitchMgWaveForm*", {K::kSwitch, 24, 16, 2}},
    {"SwitchArrow*", {K::kSwitch, 13, 11, 2}},
    {"SwitchSelectFxTall*", {K::kSwitch, 40, 30, 2}},
    {"Switch*", {K::kSwitch, 40, 16, 2}},
    {"SlideSwitchPlusZeroMinus", {K::kSlideSwitch, 14, 30, 3}},
    {"ButtonSaveSetting", {K::kButton, 84, 18, 4}},
    // Bitmap fonts.
    {"TextW4H9", {K::kFontFixed, 4, 9, 128}},
    {"TextW6H9", {K::kFontFixed, 6, 9, 128}},
    {"TextW6H11", {K::kFontFixed, 6, 11, 128}},
    {"TextW11H17", {K::kFontFixed, 11, 17, 128}},
    {"TextCC", {K::kFontCC, 5, 8, 11}},
    {"TextG9", {K::kFontProportional, kN6ListFontCellWidth, kN6ListFontCellHeight, 128}},
    {"BrowserTextSmallDigit", {K::kFontDigits, 6, 9, 14}},
    // Value and zone bars.
    {"ValueBarCoverMasterVolume", {K::kValueBarCover, 56, 11, 1}},
    {"ValueBarMeterMasterVolume", {K::kValueBarMeter, 50, 5, 1}},
    {"ValueBarCoverLevel", {K::kValueBarCover, 56, 25, 1}},
    {"ValueBarCover", {K::kValueBarCover, 57, 24, 1}},
    {"ValueBarCoverNoText", {K::kValueBarCover, 49, 10, 1}},
    {"ValueBarCoverMainParam", {K::kValueBarCover, 53, 24, 1}},
    {"ValueBarCover*", {K::kValueBarCover, 84, 13, 1}},
    {"ValueBarMeterSigned", {K::kValueBarMeter, 51, 6, 1}},
    {"ValueBarMeterSignedNoText", {K::kValueBarMeter, 43, 6, 1}},
    {"ValueBarMeterSignedMainParam", {K::kValueBarMeter, 47, 6, 1}},
    {"ValueBarMeterLong*", {K::kValueBarMeter, 78, 7, 1}},
    {"ValueBarMeter*", {K::kValueBarMeter, 54, 7, 1}},
    {"ZoneBarCover", {K::kZoneBarCover, 110, 26, 1}},
    {"ZoneBarMeter", {K::kZoneBarMeter, 104, 6, 1}},
    // The browser.
    {"BrowserBitmapCardDetailForVx", {K::kCardDetail, 80, 12, 26}},
    {"BrowserBitmapCard_*", {K::kCard, 69, 74, 1}},
    {"BrowserBitmap*", {K::kTitle, 130, 15, 1}},
    {"BrowserButton*Solo", {K::kButton, 46, 18, 4}},
    {"BrowserButton*", {K::kButton, 46, 18, 2}},
    {"BrowserScrollBarArrow*", {K::kScrollArrows, 11, 11, 4}},
    {"BrowserSwitchDKInst_NoUse", {K::kSwitch, 63, 15, 2}},
    {"BrowserSwitch*Card_*", {K::kSwitch, 47, 15, 3}},
    {"BrowserSwitch*Inst_*", {K::kSwitch, 63, 15, 3}},
    {"BrowserSwitch*Char_*", {K::kSwitch, 63, 15, 3}},
    {"BrowserSwitch*User_*", {K::kSwitch, 47, 15, 3}},
    {"BrowserSwitchCBInstAllClear", {K::kSwitch, 63, 15, 2}},
    {"BrowserSwitch*", {K::kSwitch, 63, 15, 2}},
};
// clang-format on

// Glob with '*' matching any run of characters.
bool Matches(const char* pattern, const char* name) {
    if (*pattern == '\0') return *name == '\0';
    if (*pattern == '*') {
        for (const char* p = name;; ++p) {
            if (Matches(pattern + 1, p)) return true;
            if (*p == '\0') return false;
        }
    }
    return *pattern == *name && Matches(pattern + 1, name + 1);
}

}  // namespace

bool N6GetBitmapGeometry(const char* name, tagN6BitmapGeometry* out) {
    if (!name) return false;
    for (const Rule& rule : kRules) {
        if (!Matches(rule.pattern, name)) continue;
        if (out) *out = rule.geometry;
        return true;
    }
    return false;
}

void N6ListFontMetrics(unsigned char c, int32_t* drawnWidth, int32_t* advance) {
    int left = 0, width = 0;
    N6PixelGlyphInk(c, &left, &width);
    if (drawnWidth) *drawnWidth = width;
    if (advance) *advance = c == ' ' ? 3 : (width > 0 ? width + 1 : 0);
}
