// Where everything of an effect type page stands, relative to the page's
// origin, and how each knob shows and takes its value: read by the pages to
// build their controls and by the bitmap generator to draw the page
// backgrounds (sockets, labels, the effect's diagram) under them, so the
// picture and the controls cannot drift apart. Plain data.
#pragma once

#include <cstdint>

namespace N6FxTypePageGeometry {

// Every type page: 366 x 117, 183 below the right layer's top; on the
// master-effect page of Multi mode 98 further right (the send strips).
inline constexpr int kOffsetX = 0, kOffsetY = 183, kWidth = 366, kHeight = 117, kMultiSendShift = 98;
// The effect's diagram and its greyed and cross pictures.
inline constexpr int kDiagramX = 16, kDiagramY = 13, kDiagramWidth = 120, kDiagramHeight = 92;
// The modulation-phase mark of the second type of a modulation family.
inline constexpr int kPhaseMarkX = 53, kPhaseMarkY = 63, kPhaseMarkWidth = 1, kPhaseMarkHeight = 3;
inline constexpr uint32_t kPhaseMarkColour = 0xFF739900;
inline constexpr int kKnobSize = 35;

// How a value is shown.
enum class Shown : uint8_t {
    kDryWet,  // "DRY", "WET", else %03ld
    kN2,      // %02ld
    kN3,      // %03ld
    kS2,      // sign glyph (2 plus, 4 minus) and %02ld of the magnitude
    kRT,      // reverb time: (v + 2) / 10, %0.1f
    kHz,      // the speed table's text
    kER,      // early-reflection time: v x 10 + 100, %03ld
    kEP,      // emphatic point: v + 1, %02ld
    kAT,      // attack: v up to 10, else v x 2 - 10, %03ld
    kFH,      // equalizer high corner
    kFL,      // equalizer low corner
};

// How typed text becomes a value.
enum class Typed : uint8_t { kDryWet, kModel, kRT, kSPD, kFH, kFL, kER, kEP, kAT };

// What a knob edits: an effect parameter 0..7, or one of the pair's balances.
enum : int8_t { kBalanceFirst = -2, kBalanceSecond = -3 };

struct tagKnob {
    int16_t x, y;
    int16_t backX, backY;  // where the knob copies its background from
    int16_t minValue, maxValue;
    int8_t param;
    Shown shown;
    Typed typed;
    int16_t cover, meter, font;
    int8_t textX, textY, chars, charWidth;  // charWidth 0: the font's
    float step, fine;
    const char* label;  // printed above the knob
};

struct tagSwitch {
    int16_t x, y;
    int16_t bitmap;
};

// One page family: a background, its knobs and what it draws besides.
struct tagPage {
    const char* title;
    int16_t background;
    int16_t grey;                   // the greyed diagram of a switched-off effect
    int8_t altType;                 // the type that has...
    int16_t altGrey, cross;         // ...its own greyed picture and a cross picture (-1 none)
    int8_t phaseType;               // the type showing the modulation-phase mark (-1 none)
    const tagKnob* knobs;
    int8_t knobCount;
    const tagSwitch* switches;      // the waveform pair, or none
    int8_t switchParam;
    // Two knobs of one parameter with two ranges: types lo..hi use knob A.
    int8_t rangeKnobA, rangeKnobB, rangeTypeLo, rangeTypeHi;
    bool composite;                 // the delay combinations' base knobs, else the single effect's
};

// Covers, meters and fonts.
enum : int16_t {
    kCoverS2 = 150, kCoverU2 = 156, kCoverU2P = 157, kCoverU3 = 160, kCoverU4 = 164,
    kMeterSigned = 167, kMeterUnsigned = 168, kFont4 = 292, kFont6 = 293,
    kSine = 225, kTriangle = 226,
};

#define N6_KNOB(x, y, lo, hi, p, shown, typed, cover, step, fine, label)                                     \
    tagKnob {                                                                                               \
        x, y, x, y, lo, hi, p, Shown::shown, Typed::typed, cover, (lo) < 0 ? kMeterSigned : kMeterUnsigned, \
            (cover) == kCoverU4 ? kFont4 : kFont6, (cover) == kCoverU4 ? 9 : (cover) == kCoverU2P ? 9       \
                                                 : (cover) == kCoverS2 ? 7 : (cover) == kCoverU2 ? 12 : 8,  \
            13, (cover) == kCoverU4 ? 4 : (cover) == kCoverU2 ? 2 : 3, (cover) == kCoverU2P ? 6 : 0, step,  \
            fine, label                                                                                     \
    }

// The base knobs of a single effect: dry/wet and the two EQ gains.
inline constexpr tagKnob kSingleBase[3] = {
    N6_KNOB(310, 74, 0, 100, kBalanceFirst, kDryWet, kDryWet, kCoverU3, 1.0f, 0.1f, "DRY/WET"),
    N6_KNOB(254, 74, -12, 12, 6, kS2, kModel, kCoverS2, 0.25f, 0.1f, "EQ HIGH"),
    N6_KNOB(198, 74, -12, 12, 7, kS2, kModel, kCoverS2, 0.25f, 0.1f, "EQ LOW"),
};
// The base knobs of a delay combination: the delay's row and the common dry/wet.
inline constexpr tagKnob kCompositeBase[5] = {
    N6_KNOB(310, 21, 0, 100, kBalanceFirst, kDryWet, kDryWet, kCoverU3, 1.0f, 0.1f, "DLY D/W"),
    N6_KNOB(142, 21, 0, 500, 0, kN3, kModel, kCoverU3, 5.0f, 0.5f, "DLY TIME"),
    N6_KNOB(198, 21, -99, 99, 2, kS2, kModel, kCoverS2, 2.0f, 0.2f, "FEEDBACK"),
    N6_KNOB(254, 21, 0, 99, 3, kN2, kModel, kCoverU2, 1.0f, 0.1f, "HI DAMP"),
    N6_KNOB(310, 74, 0, 100, kBalanceSecond, kDryWet, kDryWet, kCoverU3, 1.0f, 0.1f, "DRY/WET"),
};

inline constexpr tagKnob kReverb[5] = {
    N6_KNOB(198, 21, 0, 200, 3, kN3, kModel, kCoverU3, 2.0f, 0.2f, "PRE DLY"),
    N6_KNOB(142, 21, 0, 97, 0, kRT, kRT, kCoverU2P, 1.0f, 0.1f, "REV TIME"),
    N6_KNOB(142, 21, 0, 47, 0, kRT, kRT, kCoverU2P, 0.5f, 0.1f, "REV TIME"),
    N6_KNOB(254, 21, 0, 99, 4, kN2, kModel, kCoverU2, 1.0f, 0.1f, "ER LEVEL"),
    N6_KNOB(310, 21, 0, 99, 2, kN2, kModel, kCoverU2, 1.0f, 0.1f, "HI DAMP"),
};
inline constexpr tagKnob kEarlyRef[2] = {
    N6_KNOB(198, 21, 0, 200, 1, kN3, kModel, kCoverU3, 2.0f, 0.2f, "PRE DLY"),
    N6_KNOB(142, 21, 0, 70, 0, kER, kER, kCoverU3, 0.7f, 0.1f, "ER TIME"),
};
inline constexpr tagKnob kDelay[4] = {
    N6_KNOB(142, 21, 0, 500, 0, kN3, kModel, kCoverU3, 5.0f, 0.5f, "TIME L"),
    N6_KNOB(198, 21, 0, 500, 4, kN3, kModel, kCoverU3, 5.0f, 0.5f, "TIME R"),
    N6_KNOB(254, 21, -99, 99, 2, kS2, kModel, kCoverS2, 2.0f, 0.2f, "FEEDBACK"),
    N6_KNOB(310, 21, 0, 99, 3, kN2, kModel, kCoverU2, 1.0f, 0.1f, "HI DAMP"),
};
inline constexpr tagKnob kChorus[3] = {
    N6_KNOB(254, 21, 0, 200, 4, kN3, kModel, kCoverU3, 2.0f, 0.1f, "DLY TIME"),
    N6_KNOB(198, 21, 0, 216, 1, kHz, kSPD, kCoverU4, 2.16f, 0.216f, "SPEED"),
    N6_KNOB(142, 21, 0, 99, 0, kN2, kModel, kCoverU2, 1.0f, 0.1f, "DEPTH"),
};
inline constexpr tagKnob kFlanger[4] = {
    N6_KNOB(254, 21, 0, 50, 4, kN2, kModel, kCoverU2, 0.5f, 0.1f, "DLY TIME"),
    N6_KNOB(198, 21, 0, 216, 1, kHz, kSPD, kCoverU4, 2.16f, 0.216f, "SPEED"),
    N6_KNOB(142, 21, 0, 99, 0, kN2, kModel, kCoverU2, 1.0f, 0.1f, "DEPTH"),
    N6_KNOB(142, 74, -99, 99, 3, kS2, kModel, kCoverS2, 2.0f, 0.2f, "FEEDBACK"),
};
inline constexpr tagKnob kPhaser[4] = {
    N6_KNOB(198, 21, 0, 216, 1, kHz, kSPD, kCoverU4, 2.16f, 0.216f, "SPEED"),
    N6_KNOB(142, 21, 0, 99, 0, kN2, kModel, kCoverU2, 1.0f, 0.1f, "DEPTH"),
    N6_KNOB(254, 21, 0, 99, 4, kN2, kModel, kCoverU2, 1.0f, 0.1f, "MANUAL"),
    N6_KNOB(142, 74, -99, 99, 3, kS2, kModel, kCoverS2, 2.0f, 0.2f, "FEEDBACK"),
};
inline constexpr tagKnob kTremolo[3] = {
    N6_KNOB(198, 21, 0, 216, 1, kHz, kSPD, kCoverU4, 2.16f, 0.216f, "SPEED"),
    N6_KNOB(142, 21, 0, 99, 0, kN2, kModel, kCoverU2, 1.0f, 0.1f, "DEPTH"),
    N6_KNOB(254, 21, -99, 99, 3, kS2, kModel, kCoverS2, 2.0f, 0.2f, "SHAPE"),
};
inline constexpr tagKnob kEqualizer[2] = {
    N6_KNOB(254, 21, 0, 2, 5, kFH, kFH, kCoverU4, 0.03f, 0.1f, "HIGH HZ"),
    N6_KNOB(198, 21, 0, 2, 4, kFL, kFL, kCoverU4, 0.03f, 0.1f, "LOW HZ"),
};
inline constexpr tagKnob kOverdrive[2] = {
    N6_KNOB(142, 21, 0, 100, 2, kN3, kModel, kCoverU3, 1.0f, 0.1f, "DRIVE"),
    N6_KNOB(198, 21, 0, 100, 3, kN3, kModel, kCoverU3, 1.0f, 0.1f, "LEVEL"),
};
inline constexpr tagKnob kDistortion[2] = {
    N6_KNOB(142, 21, 0, 100, 2, kN3, kModel, kCoverU3, 1.0f, 0.1f, "DIST"),
    N6_KNOB(198, 21, 0, 100, 3, kN3, kModel, kCoverU3, 1.0f, 0.1f, "LEVEL"),
};
inline constexpr tagKnob kExciter[2] = {
    N6_KNOB(142, 21, -99, 99, 0, kS2, kModel, kCoverS2, 2.0f, 0.2f, "BLEND"),
    N6_KNOB(198, 21, 0, 9, 1, kEP, kEP, kCoverU2, 0.1f, 0.1f, "EMPHASIS"),
};
inline constexpr tagKnob kEnsemble[1] = {
    N6_KNOB(142, 21, 0, 99, 0, kN2, kModel, kCoverU2, 1.0f, 0.1f, "DEPTH"),
};
inline constexpr tagKnob kRotarySp[2] = {
    N6_KNOB(142, 21, 0, 99, 0, kN2, kModel, kCoverU2, 1.0f, 0.1f, "DEPTH"),
    N6_KNOB(198, 21, -10, 10, 2, kS2, kModel, kCoverS2, 0.2f, 0.1f, "RATIO"),
};
// The attack shows three characters on the two-character cover.
inline constexpr tagKnob kGateCompAttack = [] {
    tagKnob k = N6_KNOB(142, 21, 0, 255, 2, kAT, kAT, kCoverU2, 2.5f, 0.25f, "ATTACK");
    k.textX = 8;
    k.chars = 3;
    return k;
}();
inline constexpr tagKnob kGateComp[6] = {
    N6_KNOB(198, 21, 0, 99, 1, kN2, kModel, kCoverU2, 1.0f, 0.1f, "SENS"),
    kGateCompAttack,
    N6_KNOB(142, 74, 0, 100, 3, kN3, kModel, kCoverU3, 1.0f, 0.1f, "EQ TRIM"),
    N6_KNOB(198, 74, -15, 15, 4, kS2, kModel, kCoverS2, 0.3f, 0.1f, "PRE LOW"),
    N6_KNOB(254, 74, -15, 15, 5, kS2, kModel, kCoverS2, 0.3f, 0.1f, "PRE HIGH"),
    N6_KNOB(254, 21, 0, 100, 6, kN3, kModel, kCoverU3, 1.0f, 0.1f, "OUTPUT"),
};

// The second effect of the delay combinations, in the lower row.
inline constexpr tagKnob kDelayReverb[4] = {
    N6_KNOB(142, 74, 0, 97, 4, kRT, kRT, kCoverU2P, 1.0f, 0.1f, "REV TIME"),
    N6_KNOB(142, 74, 0, 47, 4, kRT, kRT, kCoverU2P, 0.5f, 0.1f, "REV TIME"),
    N6_KNOB(198, 74, 0, 150, 7, kN3, kModel, kCoverU3, 1.5f, 0.15f, "PRE DLY"),
    N6_KNOB(254, 74, 0, 99, 6, kN2, kModel, kCoverU2, 1.0f, 0.1f, "HI DAMP"),
};
inline constexpr tagKnob kDelayEarlyRef[2] = {
    N6_KNOB(142, 74, 0, 30, 4, kER, kER, kCoverU3, 0.3f, 0.1f, "ER TIME"),
    N6_KNOB(198, 74, 0, 100, 5, kN3, kModel, kCoverU3, 1.0f, 0.1f, "PRE DLY"),
};
inline constexpr tagKnob kDelayDelay[3] = {
    N6_KNOB(142, 74, 0, 500, 4, kN3, kModel, kCoverU3, 5.0f, 0.5f, "DLY TIME"),
    N6_KNOB(198, 74, -99, 99, 6, kS2, kModel, kCoverS2, 2.0f, 0.2f, "FEEDBACK"),
    N6_KNOB(254, 74, 0, 99, 7, kN2, kModel, kCoverU2, 1.0f, 0.1f, "HI DAMP"),
};
inline constexpr tagKnob kDelayChorus[2] = {
    N6_KNOB(198, 74, 0, 216, 5, kHz, kSPD, kCoverU4, 2.16f, 0.216f, "SPEED"),
    N6_KNOB(142, 74, 0, 99, 4, kN2, kModel, kCoverU2, 1.0f, 0.1f, "DEPTH"),
};
inline constexpr tagKnob kDelayFlanger[3] = {
    N6_KNOB(198, 74, 0, 216, 5, kHz, kSPD, kCoverU4, 2.16f, 0.216f, "SPEED"),
    N6_KNOB(142, 74, 0, 99, 4, kN2, kModel, kCoverU2, 1.0f, 0.1f, "DEPTH"),
    N6_KNOB(254, 74, -99, 99, 7, kS2, kModel, kCoverS2, 2.0f, 0.2f, "FEEDBACK"),
};
inline constexpr tagKnob kDelayPhaser[3] = {
    N6_KNOB(198, 74, 0, 216, 5, kHz, kSPD, kCoverU4, 2.16f, 0.216f, "SPEED"),
    N6_KNOB(142, 74, 0, 99, 4, kN2, kModel, kCoverU2, 1.0f, 0.1f, "DEPTH"),
    N6_KNOB(254, 74, -99, 99, 6, kS2, kModel, kCoverS2, 2.0f, 0.2f, "FEEDBACK"),
};
inline constexpr tagKnob kDelayTremolo[3] = {
    N6_KNOB(198, 74, 0, 216, 5, kHz, kSPD, kCoverU4, 2.16f, 0.216f, "SPEED"),
    N6_KNOB(142, 74, 0, 99, 4, kN2, kModel, kCoverU2, 1.0f, 0.1f, "DEPTH"),
    N6_KNOB(254, 74, -99, 99, 7, kS2, kModel, kCoverS2, 2.0f, 0.2f, "SHAPE"),
};
#undef N6_KNOB

// The waveform pair: sine selects 0, triangle 1.
inline constexpr tagSwitch kWaveSingle[2] = {{308, 23, kSine}, {308, 38, kTriangle}};
inline constexpr tagSwitch kWaveDelayChorus[2] = {{254, 78, kSine}, {254, 93, kTriangle}};

// Page families in the order of the type pages' kinds: no effect, the
// fourteen single effects, the seven delay combinations and the compressor.
enum Family : uint8_t {
    kNoEffect, kFamReverb, kFamEarlyRef, kFamDelay, kFamChorus, kFamFlanger, kFamPhaser, kFamTremolo,
    kFamEqualizer, kFamOverdrive, kFamDistortion, kFamExciter, kFamEnsemble, kFamRotarySp,
    kFamDelayReverb, kFamDelayEarlyRef, kFamDelayDelay, kFamDelayChorus, kFamDelayFlanger,
    kFamDelayPhaser, kFamDelayTremolo, kFamGateComp, kFamilyCount
};

#define N6_PAGE(title, back, grey, altType, altGrey, cross, phase, knobs, sw, swp, ra, rb, lo, hi, comp) \
    tagPage { title, back, grey, altType, altGrey, cross, phase, knobs, sizeof(knobs) / sizeof(tagKnob), sw, swp, ra, rb, lo, hi, comp }
inline constexpr tagPage kPages[kFamilyCount] = {
    {"NO EFFECT", 40, -1, -1, -1, -1, -1, nullptr, 0, nullptr, -1, -1, -1, -1, -1, false},
    N6_PAGE("REVERB", 41, 137, -1, -1, -1, -1, kReverb, nullptr, -1, 1, 2, 1, 3, false),
    N6_PAGE("EARLY REFLECTIONS", 42, 127, -1, -1, -1, -1, kEarlyRef, nullptr, -1, -1, -1, -1, -1, false),
    N6_PAGE("DELAY", 43, 124, 11, 118, 117, -1, kDelay, nullptr, -1, -1, -1, -1, -1, false),
    N6_PAGE("CHORUS", 44, 115, -1, -1, -1, 13, kChorus, kWaveSingle, 2, -1, -1, -1, -1, false),
    N6_PAGE("FLANGER", 45, 133, 15, 132, 131, -1, kFlanger, kWaveSingle, 2, -1, -1, -1, -1, false),
    N6_PAGE("PHASER", 46, 136, -1, -1, -1, 17, kPhaser, kWaveSingle, 2, -1, -1, -1, -1, false),
    N6_PAGE("TREMOLO", 47, 139, -1, -1, -1, 19, kTremolo, kWaveSingle, 2, -1, -1, -1, -1, false),
    N6_PAGE("EQUALIZER", 48, 129, -1, -1, -1, -1, kEqualizer, nullptr, -1, -1, -1, -1, -1, false),
    N6_PAGE("OVERDRIVE", 49, 135, -1, -1, -1, -1, kOverdrive, nullptr, -1, -1, -1, -1, -1, false),
    N6_PAGE("DISTORTION", 50, 126, -1, -1, -1, -1, kDistortion, nullptr, -1, -1, -1, -1, -1, false),
    N6_PAGE("EXCITER", 51, 130, -1, -1, -1, -1, kExciter, nullptr, -1, -1, -1, -1, -1, false),
    N6_PAGE("ENSEMBLE", 52, 128, -1, -1, -1, -1, kEnsemble, nullptr, -1, -1, -1, -1, -1, false),
    N6_PAGE("ROTARY SPEAKER", 53, 138, -1, -1, -1, -1, kRotarySp, nullptr, -1, -1, -1, -1, -1, false),
    N6_PAGE("DELAY / REVERB", 54, 123, -1, -1, -1, -1, kDelayReverb, nullptr, -1, 0, 1, 26, 26, true),
    N6_PAGE("DELAY / EARLY REF", 55, 120, -1, -1, -1, -1, kDelayEarlyRef, nullptr, -1, -1, -1, -1, -1, true),
    N6_PAGE("DELAY / DELAY", 56, 119, -1, -1, -1, -1, kDelayDelay, nullptr, -1, -1, -1, -1, -1, true),
    N6_PAGE("DELAY / CHORUS", 57, 116, -1, -1, -1, -1, kDelayChorus, kWaveDelayChorus, 6, -1, -1, -1, -1, true),
    N6_PAGE("DELAY / FLANGER", 58, 121, -1, -1, -1, -1, kDelayFlanger, nullptr, -1, -1, -1, -1, -1, true),
    N6_PAGE("DELAY / PHASER", 59, 122, -1, -1, -1, -1, kDelayPhaser, nullptr, -1, -1, -1, -1, -1, true),
    N6_PAGE("DELAY / TREMOLO", 60, 125, -1, -1, -1, -1, kDelayTremolo, nullptr, -1, -1, -1, -1, -1, true),
    N6_PAGE("COMPRESSOR", 61, 134, -1, -1, -1, -1, kGateComp, nullptr, -1, -1, -1, -1, -1, false),
};
#undef N6_PAGE

// The family of effect types 0..34.
inline constexpr Family kFamilyOfType[35] = {
    kNoEffect, kFamReverb, kFamReverb, kFamReverb, kFamReverb, kFamReverb, kFamReverb,
    kFamEarlyRef, kFamEarlyRef, kFamEarlyRef, kFamDelay, kFamDelay, kFamChorus, kFamChorus,
    kFamFlanger, kFamFlanger, kFamPhaser, kFamPhaser, kFamTremolo, kFamTremolo, kFamEqualizer,
    kFamOverdrive, kFamDistortion, kFamExciter, kFamEnsemble, kFamRotarySp, kFamDelayReverb,
    kFamDelayReverb, kFamDelayEarlyRef, kFamDelayDelay, kFamDelayChorus, kFamDelayFlanger,
    kFamDelayPhaser, kFamDelayTremolo, kFamGateComp,
};

// Which of the single base's EQ knobs a type shows: bit 0 high, bit 1 low.
// Where parameters 6 and 7 are no EQ gains the knobs are hidden.
constexpr int EqKnobsShown(int type) {
    if (type == 16 || type == 17 || type == 25 || type == 34) return 0;
    if (type == 22) return 2;
    return 3;
}

}  // namespace N6FxTypePageGeometry
