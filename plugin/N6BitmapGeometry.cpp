/*
 * Answers two questions about the plug-in window's artwork: what kind and size a named bitmap has,
 * and how wide a character of the pixel list font is. The bitmap side is a constant table of name
 * patterns. A lookup walks it from the top, tests each pattern with a small recursive glob matcher
 * and copies out the geometry of the first row that fits. The font side takes a glyph's ink width
 * from the pixel font and derives the step to the next character. Nothing here keeps state between
 * calls, so lookups can come in any order.
 */
#include "plugin/N6BitmapGeometry.h"

#include <cstring>

#include "plugin/N6PixelFont.h"

namespace {

using K = N6BitmapKind;

// A rule: a whole name, or a name prefix (ending in '*'), and its geometry.
// The first matching row decides, so whole names come before prefixes.
struct Rule {
    // A star may also stand inside the pattern, and more than one is allowed:
    // "SwitchEgSelect*Easy" fixes both ends of the name and "BrowserSwitch*Card_*" has two free
    // runs. A pattern without a star fits exactly one name. New rows belong above any broader
    // pattern that would also fit their names, or they are never reached.
    const char* pattern;
    // The rows fill this in the order kind, width, height, frame count, with sizes in pixels. A
    // still picture has a count of 1, while "SwitchTrackNum*" is 12 by 14 with 6 frames.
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
    // The filter, amplifier and MG pages and their parts.
    {"ContainerBackVdf", {K::kPanel, 180, 271, 1}},
    {"ContainerBackVda", {K::kPanel, 180, 271, 1}},
    {"ContainerBackMg", {K::kPanel, 103, 271, 1}},
    // The Osc page, the drum-kit edit page and the Control tab.
    {"ContainerBackOscBasic", {K::kPanel, 180, 65, 1}},
    {"ContainerBackOsc2Ex", {K::kPanel, 180, 66, 1}},
    {"ContainerBackOsc*", {K::kPanel, 180, 205, 1}},
    {"ContainerBackDrumKitEdit", {K::kPanel, 180, 271, 1}},
    {"ContainerBackAfterTouch", {K::kPanel, 167, 271, 1}},
    {"ContainerBackController", {K::kPanel, 299, 271, 1}},
    // The effect type pages (366 x 117) and their diagrams (120 x 92).
    {"ContainerBackFxNoEffect", {K::kPanel, 366, 117, 1}},
    {"ContainerBackFxReverb", {K::kPanel, 366, 117, 1}},
    {"ContainerBackFxEarlyRef", {K::kPanel, 366, 117, 1}},
    {"ContainerBackFxDelay*", {K::kPanel, 366, 117, 1}},
    {"ContainerBackFxChorus", {K::kPanel, 366, 117, 1}},
    {"ContainerBackFxFlanger", {K::kPanel, 366, 117, 1}},
    {"ContainerBackFxPhaser", {K::kPanel, 366, 117, 1}},
    {"ContainerBackFxTremolo", {K::kPanel, 366, 117, 1}},
    {"ContainerBackFxEq", {K::kPanel, 366, 117, 1}},
    {"ContainerBackFxOverDrive", {K::kPanel, 366, 117, 1}},
    {"ContainerBackFxDistortion", {K::kPanel, 366, 117, 1}},
    {"ContainerBackFxExciter", {K::kPanel, 366, 117, 1}},
    {"ContainerBackFxEnsemble", {K::kPanel, 366, 117, 1}},
    {"ContainerBackFxRotarySp", {K::kPanel, 366, 117, 1}},
    {"ContainerBackFxGateComp", {K::kPanel, 366, 117, 1}},
    // The effect routing pages and the send rows of the MasterFx page.
    {"ContainerBackFxRouting*", {K::kPanel, 372, 151, 1}},  // the second arrows stand past the page
    {"ContainerBackFxSendParamName", {K::kPanel, 95, 6, 1}},
    {"ContainerBackFxSend*", {K::kPanel, 96, 34, 1}},
    // The dry/wet knobs reach two rows below the Easy page: their underlay too.
    {"ContainerBackEasy", {K::kPanel, 469, 273, 1}},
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
    {"PartsBackCtnBackTabVdf2", {K::kPanel, 90, 14, 1}},
    {"PartsBackCtnBackTabVda2", {K::kPanel, 90, 14, 1}},
    {"PartsBackCtnBackTabVdfMg", {K::kPanel, 70, 14, 1}},
    {"PartsBackCtnBackTabVdaMg", {K::kPanel, 70, 14, 1}},
    {"PartsBackCtnBackVdf2Eg", {K::kPanel, 40, 11, 1}},
    {"PartsBackCtnBackVda2Eg", {K::kPanel, 40, 11, 1}},
    {"PartsBackCtnBackMgDrums", {K::kPanel, 92, 34, 1}},
    {"PartsBackCtnBackMgVd*", {K::kPanel, 34, 12, 1}},
    {"PartsBackCtnBackTimes", {K::kPanel, 30, 9, 1}},
    {"PartsBackDisableOsc2", {K::kPanel, 34, 12, 1}},
    {"PartsBackDisableVdf2", {K::kPanel, 34, 12, 1}},
    {"PartsBackDisableVda2", {K::kPanel, 34, 12, 1}},
    {"PartsBackDisableBaseNote", {K::kPanel, 42, 32, 1}},
    {"PartsBackDisableReso2", {K::kPanel, 50, 10, 1}},
    // The Easy page's oscillator area, link marks and covers.
    {"PartsBackEasyMultisound", {K::kPanel, 200, 56, 1}},
    {"PartsBackEasyDrums", {K::kPanel, 200, 56, 1}},
    {"PartsBackEasyLcdMultisound", {K::kPanel, 64, 19, 1}},
    {"PartsBackEasyLcdDrums", {K::kPanel, 78, 19, 1}},
    {"PartsBackLink", {K::kPanel, 9, 12, 1}},
    {"PartsBackDisableLinkEdit", {K::kPanel, 50, 30, 1}},
    {"PartsBackDisableSelect", {K::kPanel, 50, 42, 1}},
    {"PartsBackDisableMultisound2", {K::kPanel, 82, 28, 1}},
    {"PartsBackDisableLevel", {K::kPanel, 82, 22, 1}},
    {"PartsBackDisableEgInt2", {K::kPanel, 40, 46, 1}},
    {"PartsBackDisableReso1", {K::kPanel, 58, 12, 1}},
    {"PartsBackDisable1", {K::kPanel, 38, 12, 1}},
    {"PartsBackDisable2", {K::kPanel, 34, 12, 1}},
    {"PartsBackDisable1DryWet2", {K::kPanel, 66, 43, 1}},
    {"PartsBackDisableUnderCursor", {K::kPanel, 8, 8, 1}},
    {"PartsBackMode*", {K::kPanel, 105, 11, 1}},
    {"PartsBackDisablePitchBend", {K::kPanel, 41, 11, 1}},
    {"PartsBackFxDelay*", {K::kPanel, 120, 92, 1}},
    {"PartsBackFxFlanger*", {K::kPanel, 120, 92, 1}},
    {"PartsBackFxChorusGrey", {K::kPanel, 120, 92, 1}},
    {"PartsBackFxDistortionGrey", {K::kPanel, 120, 92, 1}},
    {"PartsBackFxEarlyRefGrey", {K::kPanel, 120, 92, 1}},
    {"PartsBackFxEnsembleGrey", {K::kPanel, 120, 92, 1}},
    {"PartsBackFxEqGrey", {K::kPanel, 120, 92, 1}},
    {"PartsBackFxExciterGrey", {K::kPanel, 120, 92, 1}},
    {"PartsBackFxGateCompGrey", {K::kPanel, 120, 92, 1}},
    {"PartsBackFxOverDriveGrey", {K::kPanel, 120, 92, 1}},
    {"PartsBackFxPhaserGrey", {K::kPanel, 120, 92, 1}},
    {"PartsBackFxReverbGrey", {K::kPanel, 120, 92, 1}},
    {"PartsBackFxRotarySpGrey", {K::kPanel, 120, 92, 1}},
    {"PartsBackFxTremoloGrey", {K::kPanel, 120, 92, 1}},
    {"PartsBackCtnBackEffectType", {K::kPanel, 116, 8, 1}},
    {"PartsBack*", {K::kPanel, 120, 40, 1}},
    // The lower layer's keyboard and wheels.
    {"ControllerKeyboard", {K::kKeyboard, kN6KeyboardWidth, kN6KeyboardHeight, 8}},
    {"ControllerWheel", {K::kWheel, kN6WheelWidth, kN6WheelHeight, kN6WheelFrames}},
    // Knobs: the cover sets the control's size; the meter is the lit dial.
    {"KnobCoverSmallPanTrack", {K::kKnobCover, 54, 29, 1}},
    {"KnobCoverSmallPanRouting*", {K::kKnobCover, 54, 28, 1}},
    {"KnobCoverSmallLevel", {K::kKnobCover, 54, 28, 1}},
    {"KnobCoverSmall", {K::kKnobCover, 45, 31, 1}},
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
    {"SwitchLightSend*", {K::kSwitch, 36, 9, 2}},
    {"SwitchLight*", {K::kSwitch, 70, 12, 2}},
    {"SwitchEgSelect*Easy", {K::kSwitch, 30, 11, 2}},
    {"SwitchEgSelect*", {K::kSwitch, 28, 9, 2}},
    {"SwitchMgWaveForm*", {K::kSwitch, 24, 16, 2}},
    {"SwitchArrow*", {K::kSwitch, 13, 7, 2}},
    {"SwitchOscMode*", {K::kSwitch, 48, 10, 2}},
    {"SwitchAssign*", {K::kSwitch, 40, 10, 2}},
    {"SwitchOctave*", {K::kSwitch, 26, 10, 2}},
    {"SwitchSelectFxTall*", {K::kSwitch, 44, 30, 4}},
    {"SwitchSelectFxNormal*", {K::kSwitch, 44, 18, 4}},
    {"SwitchSelectFx*", {K::kSwitch, 46, 12, 2}},
    {"SwitchOnOff*", {K::kSwitch, 26, 10, 2}},
    {"SwitchRouting*", {K::kSwitch, 62, 11, 2}},
    // The Easy page's switches.
    {"SwitchOscMode*Grey", {K::kSwitch, 52, 11, 2}},
    {"SwitchBrowser", {K::kSwitch, 22, 10, 2}},
    {"SwitchFx*OnOff", {K::kSwitch, 12, 12, 2}},
    {"SwitchLink", {K::kSwitch, 40, 14, 2}},
    {"SwitchSelectEdit1", {K::kSwitch, 48, 11, 2}},
    {"SwitchSelectEdit2", {K::kSwitch, 48, 11, 2}},
    {"SwitchSelectEditVdf1", {K::kSwitch, 26, 12, 2}},
    {"SwitchSelectEditVdf2", {K::kSwitch, 26, 12, 3}},
    {"SwitchSelectEditVd*Eg1", {K::kSwitch, 38, 12, 2}},
    {"SwitchSelectEditVd*Eg2", {K::kSwitch, 38, 12, 3}},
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
    {"ValueBarCoverOscLevel", {K::kValueBarCover, 77, 12, 1}},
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
    {"BrowserBitmap*InfoCard", {K::kTitle, 26, 9, 1}},
    {"BrowserBitmap*InfoNo", {K::kTitle, 15, 9, 1}},
    {"BrowserBitmap*", {K::kTitle, 130, 15, 1}},
    {"BrowserButton*Solo", {K::kButton, 46, 14, 4}},
    {"BrowserButton*Close", {K::kButton, 15, 15, 2}},
    {"BrowserButton*", {K::kButton, 46, 14, 2}},
    {"BrowserScrollBarArrow*", {K::kScrollArrows, 11, 11, 4}},
    {"BrowserSwitchDKInst_NoUse", {K::kSwitch, 63, 15, 2}},
    // The sound browsers' card switches sit 31-32 pixels apart.
    {"BrowserSwitchMSCard_*", {K::kSwitch, 31, 15, 3}},
    {"BrowserSwitch*Card_*", {K::kSwitch, 47, 15, 3}},
    {"BrowserSwitch*Inst_*", {K::kSwitch, 63, 15, 3}},
    {"BrowserSwitch*Char_*", {K::kSwitch, 63, 15, 3}},
    {"BrowserSwitch*User_*", {K::kSwitch, 47, 15, 3}},
    {"BrowserSwitchCBInstAllClear", {K::kSwitch, 54, 15, 2}},
    {"BrowserSwitch*", {K::kSwitch, 63, 15, 2}},
};
// clang-format on

// Glob with '*' matching any run of characters.
bool Matches(const char* pattern, const char* name) {
    // The pattern is used up, so the match holds only if the name ends here too. This ties the
    // match to the end of the name: "SwitchSquare" does not fit "SwitchSquareBig", which falls
    // through to "Switch*" and gets 40 by 16 instead of 12 by 12.
    if (*pattern == '\0') return *name == '\0';
    // The star has to be handled before the literal comparison at the bottom, which would
    // otherwise look for a real '*' character in the name.
    if (*pattern == '*') {
        // Tries every possible length for the star's run, shortest first. The first try starts at
        // name itself, an empty run, so "PartsBackFxDelay*" also fits the bare name
        // "PartsBackFxDelay". The loop has no condition of its own; the two returns inside end it.
        for (const char* p = name;; ++p) {
            // The rest of the pattern must fit from p to the end of the name. With
            // "SwitchEgSelect*Easy" and "SwitchEgSelectAmpEasy", the star stands before "AmpEasy";
            // the tries at "AmpEasy", "mpEasy" and "pEasy" fail and the one at "Easy" succeeds. A
            // star at the end of a pattern succeeds once p reaches the terminator.
            if (Matches(pattern + 1, p)) return true;
            // Checked after the attempt, not before, so that the empty remainder gets its try; a
            // trailing star depends on that. It also stops p from stepping past the terminator.
            if (*p == '\0') return false;
        }
    }
    // One literal character, compared with case, then the rest of both strings. If the name ends
    // first, its terminator differs from the pattern character and the && stops there, so name + 1
    // is never read beyond the string.
    return *pattern == *name && Matches(pattern + 1, name + 1);
}

}  // namespace

// Returns true and fills out when a row fits the name; otherwise returns false and leaves out as
// it was, so a caller must check the result before using it. Passing null for out just asks
// whether the name is known.
bool N6GetBitmapGeometry(const char* name, tagN6BitmapGeometry* out) {
    // Only null needs this check, since the matcher reads the name at once. An empty name is
    // harmless: each pattern begins with a letter, so no row fits and the result is false.
    if (!name) return false;
    // Table order is part of the result. "ValueBarCoverLevel" gets 56 by 25 from its own row; if
    // "ValueBarCover*" stood above it, the answer would be 84 by 13. The same goes for a narrow
    // prefix such as "SwitchTab1*" ahead of "SwitchTab*".
    for (const Rule& rule : kRules) {
        if (!Matches(rule.pattern, name)) continue;
        // Copies the whole geometry, so the caller can change its copy without touching the table.
        if (out) *out = rule.geometry;
        // Stops at the first fit, even if later rows fit as well: "KnobCoverSmall" is 45 by 31,
        // although "KnobCoverSmall*" with 25 by 25 would also take it.
        return true;
    }
    // Reached only by names outside the families that have a catch-all row. An unlisted
    // "PartsBack" name still succeeds with the 120 by 40 of "PartsBack*", while an unlisted
    // "LayerBack" name ends here, so a mistyped name does not always show up as a failure.
    return false;
}

// Measures one character of the list font. Either output pointer may be null when the caller wants
// only the other value.
void N6ListFontMetrics(unsigned char c, int32_t* drawnWidth, int32_t* advance) {
    // Both start at zero so that they hold defined values before the call. left only receives an
    // output of the glyph query; the results below use width alone.
    int left = 0, width = 0;
    N6PixelGlyphInk(c, &left, &width);
    // This is the ink alone, without the gap that follows it, so it differs from the advance:
    // adding up drawn widths would give too short a line.
    if (drawnWidth) *drawnWidth = width;
    // A space always advances 3 pixels, whatever its ink; tested first because a blank glyph would
    // otherwise advance 0 and words would run together. Other characters advance by their ink plus
    // one pixel of gap, so 5 pixels of ink give 6. A character without ink advances 0 and takes no
    // room in the line.
    if (advance) *advance = c == ' ' ? 3 : (width > 0 ? width + 1 : 0);
}
