/*
 * Shows and edits the main sound settings of the current part: oscillator mode, sounds, filter,
 * envelopes, levels and two insert effects. Gestures write to the model, and the display follows
 * from its notifications: a small change travels as a bit through Changed and updates one control,
 * while a new layout or front oscillator asks for a full OnRefresh. In Double mode the graphs draw
 * the front oscillator as their own curve and the other as a shadow, so a hit on the shadow is
 * turned into the other oscillator. The covers a refresh painted are remembered, so idle drawing
 * stays off them.
 */
#include "editor/pages/CN6ContainerEasy.h"

#include <cstdio>

#include "editor/controls/N6KnobDials.h"
#include "editor/layers/CN6LayerManager.h"
#include "editor/pages/N6EasyPageGeometry.h"
#include "plugin/CN6Host.h"
#include "toolkit/CWynBmp.h"
#include "toolkit/CWynEditTextEngine.h"
#include "toolkit/CWynMouse.h"
#include "toolkit/CWynOffscreenContext.h"
#include "toolkit/CWynPopupMenu.h"
#include "toolkit/CWynWindowLayer.h"

namespace G = N6EasyPageGeometry;

namespace {

// These values go to the Create calls as control ids and come back from GetId, where the gesture
// handlers switch on them; the sub id then tells which control of the group it is. Two groups must
// not share a value: as case labels, equal ones would not even compile.
constexpr int kKnob = N6Kind("knob");
constexpr int kSwit = N6Kind("swit");
constexpr int kEdte = N6Kind("edte");
constexpr int kGhos = N6Kind("ghos");
constexpr int kVaba = N6Kind("vaba");
constexpr int kEnve = N6Kind("enve");
constexpr int kFigr = N6Kind("figr");

// The top bit of a switch's reported value marks a press. OnWynCtrlIntValueChanged tests for it
// and starts no action for a switch value that comes without it.
constexpr int kPressed = static_cast<int>(0x80000000u);
// The mode values equal the indices of the first three switches: UpdateSwitches lights switch i
// when i equals the mode, and a press on switch i writes i as the new mode. Renumbering one side
// alone would break both.
constexpr long kSingle = 0, kDouble = 1, kDrums = 2;
constexpr long kGlobalToolTipOnOff = 17;
constexpr uint32_t kDisabledKnobVeil = 0x7F2D2D2D, kDisabledBarVeil = 0x9F2D2D2D;
constexpr uint32_t kReleaseZone = 0x55A5ACB3;

// Program parameters.
constexpr long kOscMode = 0, kVdf1Cutoff = 77, kVdf1ResoSw = 78, kVdf1Reso = 79, kVdf1EgInt = 82,
               kVdf2Cutoff = 102, kVdf2ResoSw = 103, kVdf2Reso = 104, kVdf2EgInt = 107, kVda1Level = 127,
               kVda2Level = 148;
// The first of the eight VDF EG parameters (attack time, attack level,
// decay time, break point, slope time, sustain level, release time,
// release level) and of the seven VDA ones (no release level), per osc.
constexpr long kVdfEg[2] = {86, 111};
// Time and level alternate from the base on: point k has its time at base + 2k and its level at
// base + 2k + 1. For the VDA EG of the second oscillator the slope, k = 2, gives 154 + 4 = 158 for
// the time and 159 for the sustain level. The release, k = 3, has its time at 160 and nothing
// after it, which is why the VDA code leaves out the level when k is 3.
constexpr long kVdaEg[2] = {133, 154};

// The graphs' points that carry a pair: attack, decay, slope, release.
constexpr int kEgPoint[4] = {1, 2, 3, 5};
// Each curve has six points, so a graph numbers its own curve 0 to 5 and the shadow 6 to 11. Hit 8
// is thus shadow point 2, the decay of the oscillator that is not in front. The value has to
// follow the point count set in EnvelopeRow.
constexpr int kShadowBase = 6;

// Insert-effect routing ids.
constexpr long kFxType[2] = {0, 1}, kFxBalance[2] = {2, 4}, kFxOn[2] = {9, 10};

// The covers an oscillator mode lays over the controls it has no use for.
template <class F>
void ForEachCover(long mode, F&& f) {
    // Double mode gets no cover at all, Drums gets three and Single five. DrawDisabledCover paints
    // from this list and IsCovered tests against it, so a cover added here is both drawn and
    // respected by the idle drawing.
    if (mode != kDouble) {
        f(G::kCoverLinkEdit);
        f(G::kCoverSelect);
    }
    // Drums skips these two because there the second multisound field and the second level bar are
    // hidden altogether and the drum kit's own picture takes the oscillator area.
    if (mode == kSingle) {
        f(G::kCoverMultisound2);
        f(G::kCoverLevel);
    }
    if (mode != kDouble) f(G::kCoverEgInt2);
}

// The row starts zeroed, so a member not set below is 0. Cover and meter bitmaps are not part of
// it: OnCreate passes them in arrays beside the rows, matched by index.
tagPaxCtrlKnobParamEx KnobRow(int i) {
    const G::tagKnob& k = G::kKnobs[i];
    tagPaxCtrlKnobParamEx r{};
    r.x = k.x;
    r.y = k.y;
    r.minValue = 0;
    r.maxValue = k.maxValue;
    r.origin = 0;
    // Every big knob draws its ring alike, over whichever big meter.
    N6KnobDials::SetDial(r, N6KnobDials::kBigUnsigned);
    r.arcMargin = 0.0523599f;
    r.unlitColor = 0xFF141414;
    r.unused16 = 0xFFFFFFFF;
    r.textX = k.textX;
    r.textY = G::kKnobTextY;
    r.charCount = k.chars;
    r.dragRate = 1.0f;
    r.fineDragRate = 0.1f;
    r.keyStep = 1;
    return r;
}

tagN6CtrlEnvelopeGraphParam EnvelopeRow(int graph) {
    const G::tagArea& a = graph == 0 ? G::kVdfGraph : G::kVdaGraph;
    const bool vda = graph == 1;
    tagN6CtrlEnvelopeGraphParam r{};
    r.x = r.backX = a.x;
    r.y = r.backY = a.y;
    r.width = a.width;
    r.height = a.height;
    // The six points are the start, attack, decay, slope, the end of the sustain, and release.
    // Four of them can be edited; kEgPoint lists which.
    r.points = r.shadowPoints = 6;
    r.pointSize = r.shadowPointSize = 9;
    r.minValue = 0;
    // A VDF level runs from -99 to 99 and is shifted by 99, which needs a scale of 0 to 198; the
    // VDF times, 0 to 99, are doubled to fill the same scale. VDA levels and times are both 0 to
    // 99 and are used as they are. UpdateEnvelopePoints and OnEnvelopeDrag convert by the same
    // rule.
    r.maxValue = vda ? 99 : 198;
    r.unused14 = 1.0f;
    r.dragResolution = 10.0f;
    r.fineTimeStep = vda ? 1 : 0;
    r.showShadowPoints = 1;
    r.showShadowLines = 0;
    r.unused19 = 1;
    r.startFixedA = 1;
    r.startFixedB = 0;
    // Point 4 marks the end of the sustain. It has no parameter of its own: UpdateEnvelopePoints
    // places it at the sustain level and the full time, so it must not be dragged.
    r.fixedPoint = 4;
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
    r.ownLabel = {0, 0, nullptr, 2, vda ? -8 : 0, 1};
    r.shadowLabel = {0, 0, nullptr, 2, 0, 1};
    return r;
}

tagN6CtrlFilterGraphParam FilterRow() {
    const G::tagArea& a = G::kFilterGraph;
    tagN6CtrlFilterGraphParam r{};
    r.x = r.backX = a.x;
    r.y = r.backY = a.y;
    r.width = a.width;
    r.height = a.height;
    // With one point for each curve, a hit is 0 for the front oscillator's point and 1 for the
    // shadow's. That lets the callers find the oscillator by an exclusive or of the front number
    // and the hit.
    r.points = r.shadowPoints = 1;
    r.pointSize = r.shadowPointSize = 7;
    r.minValue = 0;
    // Both axes share this scale: the cutoff is doubled and the resonance shifted by 99, as
    // UpdateFilterPoint does.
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
    r.ownLabel = {0, 0, nullptr, 0, -7, 1};
    r.shadowLabel = {0, 0, nullptr, 0, -7, 1};
    return r;
}

// Menu texts: the type menu and its eight sub-menus.
struct tagMenuItem {
    const char* text;
    // A separator still takes up an item index. That is why Reverb is item 2 and Delay / Reverb is
    // item 17, and why kSubItem and the type conversions count the two separators in.
    uint8_t separator;
};
// clang-format off
const tagMenuItem kFxMainMenu[24] = {
    {"No Effect", 0}, {"", 1}, {"Reverb", 0}, {"Early Reflection", 0}, {"Delay", 0}, {"Chorus", 0},
    {"Flanger", 0}, {"Phaser", 0}, {"Tremolo", 0}, {"Compressor", 0}, {"Equalizer", 0}, {"Over Drive", 0},
    {"Distortion", 0}, {"Exciter", 0}, {"Symphonic Ensemble", 0}, {"Rotary Speaker", 0}, {"", 1},
    {"Delay / Reverb", 0}, {"Delay / Early Reflection", 0}, {"Delay / Delay", 0}, {"Delay / Chorus", 0},
    {"Delay / Flanger", 0}, {"Delay / Phaser", 0}, {"Delay / Tremolo", 0},
};
// In each sub-menu list the texts stand in the order of the type numbers, because a type is the
// sub-menu's first type plus the item's position. The closing null ends every loop that counts or
// inserts the items, so it has to stay last.
const char* const kFxReverbMenu[] = {"Hall", "Ensemble Hall", "Concert Hall", "Room", "Large Room", "Live Stage", nullptr};
const char* const kFxEarlyRefMenu[] = {"Early Reflection 1", "Early Reflection 2", "Early Reflection 3", nullptr};
const char* const kFxDelayMenu[] = {"Stereo Delay", "Cross Delay", nullptr};
const char* const kFxChorusMenu[] = {"Stereo Chorus 1", "Stereo Chorus 2", nullptr};
const char* const kFxFlangerMenu[] = {"Stereo Flanger", "Cross Flanger", nullptr};
const char* const kFxPhaserMenu[] = {"Phaser 1", "Phaser 2", nullptr};
const char* const kFxTremoloMenu[] = {"Stereo Tremolo 1", "Stereo Tremolo 2", nullptr};
const char* const kFxDelayReverbMenu[] = {"Delay / Hall", "Delay / Room", nullptr};
// Entry 0 is null so that the index equals the menu id, with the type menu itself as 0. Loops over
// the sub-menus therefore start at 1; reading a list through entry 0 would follow a null pointer.
const char* const* const kFxSubMenus[9] = {
    nullptr, kFxReverbMenu, kFxEarlyRefMenu, kFxDelayMenu, kFxChorusMenu, kFxFlangerMenu, kFxPhaserMenu,
    kFxTremoloMenu, kFxDelayReverbMenu,
};
// Sub-menu k's first type and the type-menu item that opens it.
constexpr int kSubFirstType[9] = {0, 1, 7, 10, 12, 14, 16, 18, 26};
// Both arrays are indexed by sub-menu number, and their entry 0 is a filler. Sub-menu 8, for
// instance, starts at type 26 and opens from item 17, Delay / Reverb.
constexpr int kSubItem[9] = {0, 2, 3, 4, 5, 6, 7, 8, 17};
// clang-format on

// The sub-menu a type lives in (0 for the type menu itself).
int SubMenuOfType(long t) {
    // The length of each list is counted up to its null and gives the range of types it covers.
    // Type 15 falls into sub-menu 5, which starts at 14 and has two items. Type 21 lies in none of
    // the ranges and gives 0, as does type 0.
    for (int k = 8; k >= 1; --k) {
        int n = 0;
        while (kFxSubMenus[k][n]) ++n;
        if (t >= kSubFirstType[k] && t < kSubFirstType[k] + n) return k;
    }
    return 0;
}

}  // namespace

// clang-format off
const tagN6CtrlInfo CN6ContainerEasy::sm_amKnobInfo[kKnobCount] = {
    {kVdf1EgInt, 0, 0, 0, 0, 1, 0}, {kVdf2EgInt, 0, 0, 0, 0, 1, 0}, {2, 0, 0, 0, 0, 1, 0}, {4, 0, 0, 0, 0, 1, 0},
};
// A param of -1 means that a command click has no program parameter to reset. The entries 9 and 10
// are the routing ids of kFxOn and not program parameters, so the click handler has to deal with
// the two effect switches before it looks at this column.
const tagN6CtrlInfo CN6ContainerEasy::sm_amSwitchInfo[kSwitchCount] = {
    {kOscMode, 0, 0, 0, 0, 1, 0}, {kOscMode, 0, 0, 0, 0, 1, 0}, {kOscMode, 0, 0, 0, 0, 1, 0},
    {-1, 0, 0, 0, 0, 1, 0}, {-1, 0, 0, 0, 0, 1, 0}, {-1, 0, 0, 0, 0, 1, 0},
    {9, 0, 0, 0, 0, 1, 0}, {10, 0, 0, 0, 0, 1, 0},
    {-1, 0, 0, 0, 0, 1, 0}, {-1, 0, 0, 0, 0, 1, 0}, {-1, 0, 0, 0, 0, 1, 0}, {-1, 0, 0, 0, 0, 1, 0},
    {-1, 0, 0, 0, 0, 1, 0}, {-1, 0, 0, 0, 0, 1, 0}, {-1, 0, 0, 0, 0, 1, 0},
    {-1, 0, 0, 0, 0, 1, 0}, {-1, 0, 0, 0, 0, 1, 0}, {-1, 0, 0, 0, 0, 1, 0}, {-1, 0, 0, 0, 0, 1, 0},
    {-1, 0, 0, 0, 0, 1, 0}, {-1, 0, 0, 0, 0, 1, 0},
    {kVdf1ResoSw, 0, 0, 0, 0, 1, 0}, {kVdf2ResoSw, 0, 0, 0, 0, 1, 0},
    {-1, 0, 0, 0, 0, 1, 0}, {-1, 0, 0, 0, 0, 1, 0}, {-1, 0, 0, 0, 0, 1, 0}, {-1, 0, 0, 0, 0, 1, 0},
    {-1, 0, 0, 0, 0, 1, 0}, {-1, 0, 0, 0, 0, 1, 0}, {-1, 0, 0, 0, 0, 1, 0}, {-1, 0, 0, 0, 0, 1, 0},
};
const tagN6CtrlInfo CN6ContainerEasy::sm_amEditTextInfo[kFieldCount] = {
    {0, 0, 0, 0, 0, 1, 0}, {1, 0, 0, 0, 0, 1, 0}, {-1, 0, 0, 0, 0, 1, 0}, {-1, 0, 0, 0, 0, 1, 0},
    {-1, 0, 0, 0, 0, 1, 0},
};
const tagN6CtrlInfo CN6ContainerEasy::sm_amGhostInfo[kGhostCount] = {{0, 0, 0, 0, 0, 1, 0}, {1, 0, 0, 0, 0, 1, 0}};
// The tip positions of the level bars are relative to the page: ShowLevelToolTip adds the page's
// corner to them. The graph tables below are passed on as they stand, so positions cannot be moved
// from one kind of table to the other.
const tagN6CtrlInfo CN6ContainerEasy::sm_amValueBarInfo[kBarCount] = {
    {kVda1Level, 380, 93, 0, 0, 1, 0}, {kVda2Level, 481, 93, 0, 0, 1, 0},
};
// Rows come in pairs, first and second oscillator, for one parameter after the other: 16 rows for
// the VDF EG and then 14 for the VDA EG. ShowEgToolTip computes the row from that layout. For the
// VDA slope time of the second oscillator it is 16 + 8 + 1 = 25, which holds 158, and the matching
// level stands two rows further on, at 27, with 159.
const tagN6CtrlInfo CN6ContainerEasy::sm_amEnvelopeInfo[30] = {
    {86, 574, 81, 1, 0, 1, 0}, {111, 574, 81, 1, 0, 1, 0}, {87, 574, 81, 1, 0, 1, 0}, {112, 574, 81, 1, 0, 1, 0},
    {88, 574, 81, 1, 0, 1, 0}, {113, 574, 81, 1, 0, 1, 0}, {89, 574, 81, 1, 0, 1, 0}, {114, 574, 81, 1, 0, 1, 0},
    {90, 574, 81, 1, 0, 1, 0}, {115, 574, 81, 1, 0, 1, 0}, {91, 574, 81, 1, 0, 1, 0}, {116, 574, 81, 1, 0, 1, 0},
    {92, 574, 81, 1, 0, 1, 0}, {117, 574, 81, 1, 0, 1, 0}, {93, 574, 81, 1, 0, 1, 0}, {118, 574, 81, 1, 0, 1, 0},
    {133, 574, 218, 1, 0, 1, 0}, {154, 574, 218, 1, 0, 1, 0}, {134, 574, 218, 1, 0, 1, 0},
    {155, 574, 218, 1, 0, 1, 0}, {135, 574, 218, 1, 0, 1, 0}, {156, 574, 218, 1, 0, 1, 0},
    {136, 574, 218, 1, 0, 1, 0}, {157, 574, 218, 1, 0, 1, 0}, {137, 574, 218, 1, 0, 1, 0},
    {158, 574, 218, 1, 0, 1, 0}, {138, 574, 218, 1, 0, 1, 0}, {159, 574, 218, 1, 0, 1, 0},
    {139, 574, 228, 1, 0, 1, 0}, {160, 574, 228, 1, 0, 1, 0},
};
// The first two rows are the cutoffs and the last two the resonances, so oscillator osc finds its
// pair at osc and 2 + osc.
const tagN6CtrlInfo CN6ContainerEasy::sm_amFilterGraphInfo[4] = {
    {kVdf1Cutoff, 374, 163, 1, 0, 1, 0}, {kVdf2Cutoff, 374, 163, 1, 0, 1, 0},
    {kVdf1Reso, 374, 163, 1, 0, 1, 0}, {kVdf2Reso, 374, 163, 1, 0, 1, 0},
};

// The index is the effect type, 0 to 34, and the texts are padded with blanks to sixteen
// characters. Type 34, Compressor, comes last here although the menu lists it between Tremolo and
// Equalizer; the stepping and menu code treat that number as a special case.
const char CN6ContainerEasy::sm_acFxNameText[35][20] = {
    "No Effect       ", "Hall            ", "Ensemble Hall   ", "Concert Hall    ", "Room            ",
    "Large Room      ", "Live Stage      ", "Early Ref 1     ", "Early Ref 2     ", "Early Ref 3     ",
    "Stereo Delay    ", "Cross Delay     ", "Stereo Chorus 1 ", "Stereo Chorus 2 ", "Stereo Flanger  ",
    "Cross Flanger   ", "Phaser 1        ", "Phaser 2        ", "Stereo Tremolo 1", "Stereo Tremolo 2",
    "Equalizer       ", "Over Drive      ", "Distortion      ", "Exciter         ", "Ensemble        ",
    "Rotary Speaker  ", "Delay/Hall      ", "Delay/Room      ", "Delay/Early Ref ", "Delay/Delay     ",
    "Delay/Chorus    ", "Delay/Flanger   ", "Delay/Phaser    ", "Delay/Tremolo   ", "Compressor      ",
};
// clang-format on

CN6ContainerEasy::CN6ContainerEasy()
    : m_pKnobs(nullptr), m_pSwitches(nullptr), m_pEditTexts(nullptr), m_pGhosts(nullptr), m_pValueBars(nullptr),
      m_pEnvelopes(nullptr), m_pFilterGraph(nullptr), m_apMenus{}, m_aiRepeat{}, m_bShowingActivePoint(false),
      m_iCoveredMode(kDouble), m_bVeiled(false) {}

// The page is taken down here and not left to the base destructor, because once this destructor
// has ended a virtual call no longer reaches the methods of this class. The host test skips a page
// that has none.
CN6ContainerEasy::~CN6ContainerEasy() {
    if (GetHost()) Destroy();
}

int CN6ContainerEasy::GetOffsetX() { return G::kLeft; }
int CN6ContainerEasy::GetOffsetY() { return G::kTop; }
int CN6ContainerEasy::GetWidth() { return G::kWidth; }
int CN6ContainerEasy::GetHeight() { return G::kHeight; }

bool CN6ContainerEasy::Create(CWynWindowLayer* layer, CPaxHost* host) {
    const int left = GetOffsetX(), top = GetOffsetY();
    const tagWynRect rect{left, top, left + GetWidth(), top + GetHeight()};
    return CN6ContainerBase::Create(layer, host, &rect, Bitmap(G::kBackground), -1);
}

// Every group throws when it cannot be made: the base then takes down what
// exists, so a failed page leaves no control and no listener behind.
bool CN6ContainerEasy::OnCreate() {
    tagPaxCtrlKnobParamEx knobs[kKnobCount];
    int covers[kKnobCount], meters[kKnobCount];
    for (int i = 0; i < kKnobCount; ++i) {
        knobs[i] = KnobRow(i);
        covers[i] = G::kKnobs[i].cover;
        meters[i] = G::kKnobMeter;
    }
    CreateKnobsEx(&m_pKnobs, knobs, covers, meters, nullptr, kKnobCount, kKnob);
    for (int i = 1; i < kKnobCount; ++i) m_pKnobs[i].SetDisabledVeilColor(kDisabledKnobVeil);
    // The filter admits the digits, a blank and the letters of WET and DRY in both cases, since
    // these two knobs accept the words as well as numbers. ConvertKeyInputDryWet makes a value of
    // the text afterwards.
    for (int i = 2; i < kKnobCount; ++i)
        if (CWynEditTextEngine* e = m_pKnobs[i].GetEngine()) e->SetInputFilter("0123456789wetWETdryDRY ");

    tagWynCtrlSwitchParamEx switches[kSwitchCount];
    int switchBmp[kSwitchCount];
    for (int i = 0; i < kSwitchCount; ++i) {
        const G::tagSwitch& s = G::kSwitches[i];
        switches[i] = {s.x, s.y, 0, 0, nullptr, nullptr, s.backX, s.backY, s.states,
                       static_cast<uint8_t>(s.oneFramePerState), static_cast<uint8_t>(s.disabledFrame)};
        switchBmp[i] = s.bitmap;
    }
    CreateN6SwitchesEx(&m_pSwitches, switches, switchBmp, kSwitchCount, kSwit, G::kBackground);

    tagN6CtrlGhostParam ghosts[kGhostCount];
    for (int i = 0; i < kGhostCount; ++i)
        ghosts[i] = {G::kGhosts[i].x, G::kGhosts[i].y, G::kGhosts[i].width, G::kGhosts[i].height};
    CreateGhosts(&m_pGhosts, ghosts, kGhostCount, kGhos);

    tagWynCtrlCharEditTextParamEx fields[kFieldCount];
    int fonts[kFieldCount];
    for (int i = 0; i < kFieldCount; ++i) {
        const G::tagField& f = G::kFields[i];
        tagWynCtrlCharEditTextParamEx& r = fields[i];
        r = {};
        r.x = r.backX = f.x;
        r.y = r.backY = f.y;
        r.charWidth = 6;
        r.charHeight = f.font == 293 ? 9 : 11;
        r.lines = 1;
        r.columns = f.columns;
        r.maxValue = f.maxValue;
        r.selectionColour = 0x7F7F7FFF;
        r.cursorColour = 0x7F7F7FFF;
        r.dragStep = 1.0f;
        r.fineDragStep = 0.1f;
        r.unused2 = 1;
        fonts[i] = f.font;
    }
    CreateEditTextsEx(&m_pEditTexts, fields, fonts, fonts, kFieldCount, kEdte, G::kBackground);
    // The two effect fields take no focus from a click: their type is picked from the menu that a
    // click on a ghost opens, or stepped with the arrow switches.
    for (int i = 0; i < 2; ++i) m_pEditTexts[i].SetFocusOnClick(false);
    for (int i = 0; i < 4; ++i) m_pEditTexts[i].m_bEditOnDoubleClick = false;
    // Of the five fields, the drum kit's name is the one that can be typed over; the text arrives
    // in OnWynCtrlPtrValueChanged and goes to SetDrumKitName.
    m_pEditTexts[4].m_bEditOnDoubleClick = true;

    tagPaxCtrlValueBarParamEx bars[kBarCount];
    const int barCover[kBarCount] = {G::kBarCover, G::kBarCover}, barMeter[kBarCount] = {G::kBarMeter, G::kBarMeter};
    for (int i = 0; i < kBarCount; ++i) {
        tagPaxCtrlValueBarParamEx& r = bars[i];
        r = {};
        r.x = G::kBars[i].x;
        r.y = G::kBars[i].y;
        r.width = G::kBars[i].width;
        r.height = G::kBars[i].height;
        r.barX = 2;
        r.barY = 3;
        // The offsets 19 and 15 leave a gap of two pixels between bar and digits. In a control 100
        // wide the bar is 81 wide and runs from 2 to 83, and the digits start at 85. Changing barX
        // or one of the offsets moves that gap.
        r.barWidth = G::kBars[i].width - 19;
        r.barHeight = 6;
        r.displayX = G::kBars[i].width - 15;
        r.displayY = 2;
        r.digits = 2;
        r.minValue = 0;
        r.maxValue = 99;
        r.displayScale = 1.0f;
        r.dragResolution = 10.0f;
        r.fineDisplayRate = 1.0f;
    }
    CreateValueBarsEx(&m_pValueBars, bars, barCover, barMeter, kBarCount, kVaba);
    for (int i = 0; i < kBarCount; ++i) {
        m_pValueBars[i].SetDisabledAlpha(0.35f);
        m_pValueBars[i].SetDisabledVeilColor(kDisabledBarVeil);
    }

    tagN6CtrlEnvelopeGraphParam envelopes[kEnvelopeCount] = {EnvelopeRow(0), EnvelopeRow(1)};
    const int egSelect[kEnvelopeCount] = {G::kLabel1White, G::kLabel1White};
    const int egUnselect[kEnvelopeCount] = {G::kLabel2Blue, G::kLabel2Blue};
    CreateEnvelopes(&m_pEnvelopes, envelopes, kEnvelopeCount, kEnve, G::kBackground, egSelect, egUnselect);
    for (int g = 0; g < kEnvelopeCount; ++g) {
        // Point 0 is set here once, as UpdateEnvelopePoints writes points 1 to 5. It stands at
        // time 0 and at level zero, which is 99 on the shifted VDF scale and 0 on the VDA one.
        // Both curves need it, because either oscillator can be in front.
        const tagEnvelopeValue start{0, g == 0 ? 99 : 0, 0};
        m_pEnvelopes[g].SetEnvelopeValue(0, &start, false);
        m_pEnvelopes[g].SetShadowEnvelopeValue(0, &start, false);
    }
    // The release of the VDA EG has a time but no level parameter, so its point moves in time
    // alone.
    m_pEnvelopes[1].m_iTimeOnlyPoint = 5;
    m_pEnvelopes[1].m_uTimeOnlyZoneColor = kReleaseZone;

    const tagN6CtrlFilterGraphParam filter = FilterRow();
    const int fSelect[1] = {G::kLabel1White}, fUnselect[1] = {G::kLabel1Blue};
    CreateFilterGraphs(&m_pFilterGraph, &filter, 1, kFigr, G::kBackground, fSelect, fUnselect);

    // Index and id are the same number, and CreateMenuItems chooses its texts by that id.
    for (int id = 0; id < kMenuCount; ++id) CreateMenus(&m_apMenus[id], id, id);
    // This is a second pass because the type menu is the first one made: its sub-menus have to
    // exist before they can be hung on its items.
    for (int k = 1; k <= 8; ++k) m_apMenus[0]->SetSubMenu(kSubItem[k], m_apMenus[k]);

    // The listener is registered after all the controls exist, so no notification can find the
    // page half built. Its result is the page's result, and a refusal counts as a failed creation.
    return m_pHost->AddListener(static_cast<CN6HostListener*>(this));
}

void CN6ContainerEasy::OnDestroy() {
    // Listening ends before the first control goes, or a notification could still arrive and touch
    // a control that has been destroyed.
    if (m_pHost) m_pHost->RemoveListener(static_cast<CN6HostListener*>(this));
    DestroyKnobs(&m_pKnobs, kKnobCount);
    DestroyN6Switches(&m_pSwitches, kSwitchCount);
    DestroyGhosts(&m_pGhosts, kGhostCount);
    DestroyEditTexts(&m_pEditTexts, kFieldCount);
    DestroyValueBars(&m_pValueBars, kBarCount);
    DestroyEnvelopes(&m_pEnvelopes, kEnvelopeCount);
    DestroyFilterGraphs(&m_pFilterGraph, 1);
    // The type menu holds the others as sub-menus: it goes first.
    for (int id = 0; id < kMenuCount; ++id) DestroyMenus(&m_apMenus[id]);
}

void CN6ContainerEasy::CreateMenuItems(CWynPopupMenu* menu, long id) {
    if (!menu) return;
    if (id == 0) {
        for (int n = 0; n < 24; ++n)
            menu->InsertItem(n, n + 1, kFxMainMenu[n].text,
                             kFxMainMenu[n].separator ? static_cast<unsigned>(CWynPopupMenu::kFlagSeparator) : 0u);
    } else if (id >= 1 && id <= 8) {
        // The ids are built so that no two menus share one: the type menu uses 1 to 24, and "Cross
        // Delay", the second item of menu 3, gets 768 + 1 + 1 = 770. The answer to a popup is not
        // decoded from these ids but from menu and position, in FxTypeOfMenuAnswer.
        for (int i = 0; kFxSubMenus[id][i]; ++i)
            menu->InsertItem(i, static_cast<int>(256 * id + i + 1), kFxSubMenus[id][i], 0);
    }
    menu->EnableAllItems(true);
}

// ---- Helpers.

long CN6ContainerEasy::Track() {
    CN6Host* model = GetModel();
    return model ? model->GetCurTrackNum() : 0;
}

long CN6ContainerEasy::OscMode(long track) {
    CN6Host* model = GetModel();
    return model ? model->GetProgramParameter(track, kOscMode, 0, nullptr) : 0;
}

// The result is 0 for the first oscillator and 1 for the second, and each graph has its own
// choice. Callers use it as an index and flip it with an exclusive or, so it has to stay within
// these two values.
long CN6ContainerEasy::EgFront(int graph, long track) {
    CN6Host* model = GetModel();
    if (!model) return 0;
    return graph == kGraphVdf ? model->GetCurEasyEditVdfEgNum(track) : model->GetCurEasyEditVdaEgNum(track);
}

bool CN6ContainerEasy::ToolTipsOn() {
    CN6Host* model = GetModel();
    return model && model->GetGlobalParameter(kGlobalToolTipOnOff, 0, nullptr) != 0;
}

// Positions are relative to the page. A missing context or bitmap leaves the picture as it is,
// without an error.
void CN6ContainerEasy::CopyPart(int bitmap, int x, int y) {
    CWynOffscreenContext* ctx = m_pLayer ? m_pLayer->GetOffscreen() : nullptr;
    CWynBmp* bmp = Bitmap(bitmap);
    if (ctx && bmp) ctx->CopyBmp(m_rRect.left + x, m_rRect.top + y, bmp->GetWidth(), bmp->GetHeight(), bmp, 0, 0);
}

// ---- Refresh.

template <class F>
void CN6ContainerEasy::ForEachDrawnControl(F&& f) {
    // The groups are used here without a test. Callers check m_pKnobs alone, which is enough
    // because OnCreate either makes every group or fails as a whole. Ghosts are left out, so
    // whoever needs them too has to add them, as UpdateEnableDisable does.
    for (int i = 0; i < kKnobCount; ++i) f(m_pKnobs[i]);
    for (int i = 0; i < kSwitchCount; ++i) f(m_pSwitches[i]);
    for (int i = 0; i < kFieldCount; ++i) f(m_pEditTexts[i]);
    for (int i = 0; i < kBarCount; ++i) f(m_pValueBars[i]);
    for (int i = 0; i < kEnvelopeCount; ++i) f(m_pEnvelopes[i]);
    f(*m_pFilterGraph);
}

void CN6ContainerEasy::UpdateEnableDisable(long track, bool redraw) {
    CN6Host* model = GetModel();
    if (!model || !m_pKnobs) return;
    // Zero from IsClearable is taken as an empty part, as in OnRefresh. This sets all controls
    // alike, so it has to run before UpdateModeRules and DisableControlsForVxEdition, which then
    // make their exceptions; run later, it would undo them.
    const bool on = model->IsClearable(track) != 0;
    const auto apply = [&](CWynControl& c) {
        if (on)
            c.Enable(redraw);
        else
            c.Disable(redraw);
    };
    ForEachDrawnControl(apply);
    for (int i = 0; i < kGhostCount; ++i) apply(m_pGhosts[i]);
}

// The order is the point of this method. States and values are set without a redraw, the
// background goes down, then the controls are drawn one group after another, and the covers and
// the veil come last. Each layer is painted over the one before it, so a step moved forward would
// be hidden by a later one.
void CN6ContainerEasy::OnRefresh() {
    CN6Host* model = GetModel();
    if (!model || !m_pLayer || !m_pKnobs) return;
    const long track = Track(), m = OscMode(track);
    UpdateEnableDisable(track, false);
    CWynOffscreenContext* ctx = m_pLayer->GetOffscreen();
    if (ctx && m_pBackground)
        ctx->CopyBmp(m_rRect.left, m_rRect.top, GetWidth(), GetHeight(), m_pBackground, 0, 0);
    CopyPart(m == kDrums ? G::kOscAreaDrums : G::kOscArea.bitmap, G::kOscArea.x, G::kOscArea.y);

    UpdateKnobs(false);
    UpdateSwitches(false);
    UpdateEditTexts(false);
    UpdateValueBars(false);
    UpdateEnvelopes(false);
    UpdateFilterGraph(false);
    // The mode rules come after the values because in Single and Drums they replace what
    // UpdateSwitches has just set: the link switch and the second oscillator's selection switches
    // get the value 2.
    UpdateModeRules(m, false);
    DrawLink(m);

    const bool empty = model->IsClearable(track) == 0;
    // An empty part has nothing to edit, so a control still holding the focus gives it up, unless
    // the layer manager asks for the focus to be kept.
    if (empty) {
        CN6LayerManager* manager = GetLayerManager();
        if (!(manager && manager->m_bKeepFocus)) m_pLayer->ReleaseFocus();
    }

    // The filter graph is drawn ahead of the other controls because the next call lays the
    // resonance covers, which have to end up above it.
    m_pFilterGraph->Update(true, false);
    DisableControlsForVxEdition(false);
    for (int i = 0; i < kKnobCount; ++i) m_pKnobs[i].Update(true, false);
    // The fields that are hidden in the mode go first and the visible ones last. Hiding puts a
    // field's background back, so outside Drums the kit field, 4, is drawn before the multisounds,
    // 2 and 3, and cannot wipe their names; in Drums the kit field is the last of all.
    static const int kDrumsOrder[kFieldCount] = {0, 1, 2, 3, 4}, kOscOrder[kFieldCount] = {0, 1, 4, 2, 3};
    for (int i : m == kDrums ? kDrumsOrder : kOscOrder) m_pEditTexts[i].Update(true, false);
    for (int i = 0; i < kBarCount; ++i) m_pValueBars[i].Update(true, false);
    for (int i = 0; i < kEnvelopeCount; ++i) m_pEnvelopes[i].Update(true, false);
    for (int i = 0; i < kSwitchCount; ++i) m_pSwitches[i].Update(true, false);
    // A field hidden just now has put its own background back: the drum
    // kit's area goes over the second oscillator's display again.
    if (m == kDrums) CopyPart(G::kOscAreaDrums, G::kOscArea.x, G::kOscArea.y);
    DrawDisabledCover(m);
    // These two remember what was actually painted. The model's mode may change before the next
    // refresh, and IsCovered has to test against the covers on the screen, not against those of
    // the new mode.
    m_iCoveredMode = m;
    m_bVeiled = empty;
    if (empty) ClearContainer(m_rRect.left, m_rRect.top, GetWidth(), GetHeight());
}

void CN6ContainerEasy::UpdateKnobs(bool redraw) {
    for (int i = 0; i < kKnobCount; ++i) UpdateKnob(i, redraw);
}

// Knobs 0 and 1 are program parameters and are handled here; 2 and 3 are effect balances and go to
// UpdateKnobDryWet. An index out of range is ignored.
void CN6ContainerEasy::UpdateKnob(int i, bool redraw) {
    CN6Host* model = GetModel();
    if (!model || !m_pKnobs || i < 0 || i >= kKnobCount) return;
    if (i >= 2) {
        UpdateKnobDryWet(i, redraw);
        return;
    }
    const long track = Track(), id = i == 0 ? kVdf1EgInt : kVdf2EgInt;
    const long v = model->GetProgramParameter(track, id, 0, nullptr);
    char text[16];
    // At least two digits are shown, so 5 reads "05". The double-click handler uses the same
    // format for the text it puts into the edit field, and the two should stay alike.
    std::snprintf(text, sizeof text, "%02ld", v);
    m_pKnobs[i].SetIntValue(static_cast<int>(v), redraw);
    m_pKnobs[i].SetModValue(static_cast<int>(model->GetProgramParameter(track, id, 1, nullptr)), redraw);
    m_pKnobs[i].SetPtrValue(text, redraw);
}

// The ends of the range are shown as words: 0 or less is DRY and 100 or more is WET. What lies
// between gets three digits, so 7 reads "007".
void CN6ContainerEasy::SetDryWetText(int knob, long v, bool redraw) {
    char text[16];
    if (v <= 0)
        std::snprintf(text, sizeof text, "DRY");
    else if (v >= 100)
        std::snprintf(text, sizeof text, "WET");
    else
        std::snprintf(text, sizeof text, "%03ld", v);
    m_pKnobs[knob].SetPtrValue(text, redraw);
}

void CN6ContainerEasy::UpdateKnobDryWet(int knob, bool redraw) {
    CN6Host* model = GetModel();
    if (!model || !m_pKnobs) return;
    // The knob number minus 2 is the effect, so this must be called with knob 2 or 3 alone;
    // UpdateKnob sees to that.
    const long track = Track(), id = kFxBalance[knob - 2];
    const long v = model->GetIFxRoutingParameter(track, id, 0, nullptr);
    m_pKnobs[knob].SetIntValue(static_cast<int>(v), redraw);
    m_pKnobs[knob].SetModValue(static_cast<int>(model->GetIFxRoutingParameter(track, id, 1, nullptr)), redraw);
    SetDryWetText(knob, v, redraw);
}

void CN6ContainerEasy::UpdatePointSwitches(int g, bool redraw) {
    CN6Host* model = GetModel();
    if (!model || !m_pSwitches) return;
    const long track = Track();
    const long front = EgFront(g, track);
    // The selection is kept separately for each EG and each oscillator, four in all, and the one
    // of the front oscillator is shown. A value outside 0 to 3 lights no switch and clears the
    // graph's active point with -1.
    long k;
    if (g == 0)
        k = front == 0 ? model->GetCurVdf1EgPointSelect(track) : model->GetCurVdf2EgPointSelect(track);
    else
        k = front == 0 ? model->GetCurVda1EgPointSelect(track) : model->GetCurVda2EgPointSelect(track);
    const int first = g == 0 ? kSwitchVdfPoint : kSwitchVdaPoint;
    for (int j = 0; j < 4; ++j) m_pSwitches[first + j].SetIntValue(j == k ? 1 : 0, redraw);
    // The graph reports a moved active point as a lost capture; that is no
    // end of a drag, so the linked edit's margins stay.
    m_bShowingActivePoint = true;
    if (m_pEnvelopes) m_pEnvelopes[g].SetActivePoint(k >= 0 && k < 4 ? kEgPoint[k] : -1, false);
    m_bShowingActivePoint = false;
}

void CN6ContainerEasy::UpdateFxSwitch(int e, bool redraw) {
    CN6Host* model = GetModel();
    if (!model || !m_pSwitches) return;
    m_pSwitches[kSwitchFx1On + e].SetIntValue(
        static_cast<int>(model->GetIFxRoutingParameter(Track(), kFxOn[e], 0, nullptr)), redraw);
}

void CN6ContainerEasy::UpdateBrowserSwitches(bool redraw) {
    CN6Host* model = GetModel();
    if (!model || !m_pSwitches) return;
    const int b = model->GetShownBrowserType();
    m_pSwitches[kSwitchBrowser1].SetIntValue(b == 2 ? 1 : 0, redraw);
    m_pSwitches[kSwitchBrowser2].SetIntValue(b == 3 ? 1 : 0, redraw);
    m_pSwitches[kSwitchKitBrowser].SetIntValue(b == 5 ? 1 : 0, redraw);
}

void CN6ContainerEasy::UpdateSwitches(bool redraw) {
    CN6Host* model = GetModel();
    if (!model || !m_pSwitches) return;
    const long track = Track(), m = OscMode(track);
    for (int i = 0; i < 3; ++i) m_pSwitches[i].SetIntValue(i == m ? 1 : 0, redraw);
    UpdateBrowserSwitches(redraw);
    for (int e = 0; e < 2; ++e) UpdateFxSwitch(e, redraw);
    m_pSwitches[kSwitchLink].SetIntValue(static_cast<int>(model->GetCurEasyEditLink(track)), redraw);
    const long fronts[3] = {model->GetCurEasyEditVdfCutoffResonanceNum(track), model->GetCurEasyEditVdfEgNum(track),
                            model->GetCurEasyEditVdaEgNum(track)};
    for (int s = 0; s < 3; ++s) {
        // The six selection switches must follow each other as pairs in the order of the fronts
        // array: filter, VDF EG, VDA EG. For s = 2 the pair starts at kSwitchVdf1 + 4.
        const int first = kSwitchVdf1 + 2 * s;
        m_pSwitches[first].SetIntValue(fronts[s] == 0 ? 1 : 0, redraw);
        m_pSwitches[first + 1].SetIntValue(fronts[s] == 1 ? 1 : 0, redraw);
    }
    for (int o = 0; o < 2; ++o)
        m_pSwitches[kSwitchReso1 + o].SetIntValue(
            static_cast<int>(model->GetProgramParameter(track, o == 0 ? kVdf1ResoSw : kVdf2ResoSw, 0, nullptr)),
            redraw);
    for (int g = 0; g < kEnvelopeCount; ++g) UpdatePointSwitches(g, redraw);
}

void CN6ContainerEasy::UpdateEditTexts(bool redraw) {
    for (int i = 0; i < kFieldCount; ++i) UpdateEditText(i, redraw);
}

// Fields 0 and 1 the two effect types, 2 and 3 the multisounds, 4 the kit.
void CN6ContainerEasy::UpdateEditText(int i, bool redraw) {
    CN6Host* model = GetModel();
    if (!model || !m_pEditTexts || i < 0 || i >= kFieldCount) return;
    const long track = Track();
    CWynCtrlCharEditText& field = m_pEditTexts[i];
    if (i < 2) {
        long t = model->GetIFxRoutingParameter(track, kFxType[i], 0, nullptr);
        field.SetIntValue(static_cast<int>(t), redraw);
        // An unknown type is shown with the text of type 0, "No Effect", so that the table is not
        // read out of bounds. The field's int value was set before and keeps the number the model
        // gave; the repeat of the held arrows reads its type from there.
        if (t < 0 || t > 34) t = 0;
        field.SetPtrValue(sm_acFxNameText[t], redraw);
        return;
    }
    // The buffer is cleared first, so the field gets an empty text if the model writes no name.
    char text[64] = {};
    if (i == 4) {
        field.SetIntValue(static_cast<int>(model->GetDrumKitOffset(track)), redraw);
        model->GetDrumKitName(track, text);
    } else {
        field.SetIntValue(
            static_cast<int>(i == 2 ? model->GetMultiSoundOsc1Offset(track) : model->GetMultiSoundOsc2Offset(track)),
            redraw);
        model->GetWaveName(track, i - 2, text);
    }
    field.SetPtrValue(text, redraw);
}

void CN6ContainerEasy::UpdateValueBars(bool redraw) {
    for (int i = 0; i < kBarCount; ++i) UpdateValueBar(i, redraw);
}

void CN6ContainerEasy::UpdateValueBar(int i, bool redraw) {
    CN6Host* model = GetModel();
    if (!model || !m_pValueBars || i < 0 || i >= kBarCount) return;
    m_pValueBars[i].SetIntValue(
        static_cast<int>(model->GetProgramParameter(Track(), i == 0 ? kVda1Level : kVda2Level, 0, nullptr)), redraw);
}

// The envelope graphs whole: what the mode and the front selections decide
// (the labels, and the shadow drawn in Double mode only), then every point.
void CN6ContainerEasy::UpdateEnvelopes(bool redraw) {
    CN6Host* model = GetModel();
    if (!model || !m_pEnvelopes) return;
    const long track = Track();
    const bool dbl = OscMode(track) == kDouble;
    for (int g = 0; g < kEnvelopeCount; ++g) {
        CN6CtrlEnvelopeGraph& graph = m_pEnvelopes[g];
        const long front = EgFront(g, track);
        // The white label names the oscillator in front and the blue one the shadow: with the
        // second in front, the graph gets a white 2 and a blue 1. Outside Double mode there is one
        // curve to tell, so both labels are dropped.
        graph.m_pOwnNumberBmp = dbl ? Bitmap(front == 0 ? G::kLabel1White : G::kLabel2White) : nullptr;
        graph.m_pShadowNumberBmp = dbl ? Bitmap(front == 0 ? G::kLabel2Blue : G::kLabel1Blue) : nullptr;
        graph.m_bShowShadowLines = dbl;
        graph.m_bShowShadowPoints = dbl;
        for (int osc = 0; osc < 2; ++osc) UpdateEnvelopePoints(g, osc, redraw);
    }
}

// The filter graph whole, as the envelope graphs.
void CN6ContainerEasy::UpdateFilterGraph(bool redraw) {
    CN6Host* model = GetModel();
    if (!model || !m_pFilterGraph) return;
    const long track = Track();
    const bool dbl = OscMode(track) == kDouble;
    const long front = model->GetCurEasyEditVdfCutoffResonanceNum(track);
    CN6CtrlFilterGraph& graph = *m_pFilterGraph;
    graph.m_pOwnLabelBmp = dbl ? Bitmap(front == 0 ? G::kLabel1White : G::kLabel2White) : nullptr;
    graph.m_pShadowLabelBmp = dbl ? Bitmap(front == 0 ? G::kLabel2Blue : G::kLabel1Blue) : nullptr;
    graph.m_bShowShadowPoints = dbl;
    for (int osc = 0; osc < 2; ++osc) UpdateFilterPoint(osc, redraw);
}

// One oscillator's points of an envelope graph, in its curve when it is in
// front, else in the shadow.
void CN6ContainerEasy::UpdateEnvelopePoints(int g, int osc, bool redraw) {
    CN6Host* model = GetModel();
    if (!model || !m_pEnvelopes) return;
    const long track = Track();
    const auto param = [&](long id) { return static_cast<int>(model->GetProgramParameter(track, id, 0, nullptr)); };
    CN6CtrlEnvelopeGraph& graph = m_pEnvelopes[g];
    const long front = EgFront(g, track);
    const bool own = osc == front;
    const auto put = [&](int point, int level, int time) {
        const tagEnvelopeValue v{point, level, time};
        if (own)
            graph.SetEnvelopeValue(point, &v, redraw);
        else
            graph.SetShadowEnvelopeValue(point, &v, redraw);
    };
    if (g == 0) {
        // Levels are shifted by 99 and times doubled: a level of -20 with a time of 40 becomes the
        // point 79, 80. The parameter for the time comes before the one for the level, while put
        // takes the level first.
        const long b = kVdfEg[osc];
        put(1, param(b + 1) + 99, param(b + 0) * 2);
        put(2, param(b + 3) + 99, param(b + 2) * 2);
        put(3, param(b + 5) + 99, param(b + 4) * 2);
        // The end of the sustain repeats the level of point 3 at the right edge of the scale,
        // which draws the flat part. The VDA branch does the same with 99.
        put(4, param(b + 5) + 99, 198);
        put(5, param(b + 7) + 99, param(b + 6) * 2);
    } else {
        const long b = kVdaEg[osc];
        put(1, param(b + 1), param(b + 0));
        put(2, param(b + 3), param(b + 2));
        put(3, param(b + 5), param(b + 4));
        put(4, param(b + 5), 99);
        // The VDA release ends at level 0 by definition, as there is no parameter for it.
        put(5, 0, param(b + 6));
    }
    if (redraw) graph.SetDirty(true);
}

// One oscillator's filter point, with its curve's resonance switch.
void CN6ContainerEasy::UpdateFilterPoint(int osc, bool redraw) {
    CN6Host* model = GetModel();
    if (!model || !m_pFilterGraph) return;
    const long track = Track();
    CN6CtrlFilterGraph& graph = *m_pFilterGraph;
    const long cutoff = model->GetProgramParameter(track, osc == 0 ? kVdf1Cutoff : kVdf2Cutoff, 0, nullptr);
    const long reso = model->GetProgramParameter(track, osc == 0 ? kVdf1Reso : kVdf2Reso, 0, nullptr);
    const long sw = model->GetProgramParameter(track, osc == 0 ? kVdf1ResoSw : kVdf2ResoSw, 0, nullptr);
    // The resonance is shifted by 99 and the cutoff doubled, so a resonance of 30 and a cutoff of
    // 50 give 129 and 100. OnFilterDrag takes the same steps backwards.
    const CN6CtrlFilterGraph::tagFilterValue v{0, static_cast<int32_t>(reso + 99), static_cast<int32_t>(cutoff * 2)};
    if (osc == model->GetCurEasyEditVdfCutoffResonanceNum(track)) {
        // The graph gets 0 for a resonance switch that is on and -1 for any other state;
        // ShowFilterToolTip hands the same pair of values to its tip.
        graph.m_iOwnResonanceState = sw == 1 ? 0 : -1;
        graph.SetFilterValue(0, &v, redraw);
    } else {
        graph.m_iShadowResonanceState = sw == 1 ? 0 : -1;
        graph.SetShadowFilterValue(0, &v, redraw);
    }
    if (redraw) graph.SetDirty(true);
}

// What the oscillator mode shows, enables and hides.
void CN6ContainerEasy::UpdateModeRules(long m, bool r) {
    // Double enables everything that belongs to the second oscillator, Single mostly disables it,
    // and Drums hides the sound browsers, multisound fields and second level bar in favour of the
    // kit. Each rule sets both directions, show and hide or enable and disable, because the
    // controls are kept from one mode to the next and would otherwise stay in the state of the
    // last one.
    const bool dbl = m == kDouble, drums = m == kDrums;
    CN6CtrlSwitch* s = m_pSwitches;
    if (dbl) m_pKnobs[1].Enable(r); else m_pKnobs[1].Disable(r);
    if (drums) s[kSwitchBrowser1].Hide(r); else s[kSwitchBrowser1].Show(r);
    if (drums) {
        s[kSwitchBrowser2].Hide(r);
    } else {
        s[kSwitchBrowser2].Show(r);
        s[kSwitchBrowser2].SetDisabledAlpha(dbl ? 1.0f : 0.2f);
        if (dbl) s[kSwitchBrowser2].Enable(r); else s[kSwitchBrowser2].Disable(r);
    }
    if (drums) s[kSwitchKitBrowser].Show(r); else s[kSwitchKitBrowser].Hide(r);
    if (dbl) {
        s[kSwitchLink].SetDisabledAlpha(1.0f);
        s[kSwitchLink].Enable(r);
        s[kSwitchEdit1].Show(r);
        s[kSwitchEdit2].Show(r);
        for (int i : {kSwitchVdf2, kSwitchVdfEg2, kSwitchVdaEg2}) s[i].Enable(r);
    } else {
        // The value 2 is neither off, 0, nor on, 1: it is a third state for a switch that means
        // nothing in this mode. The next UpdateSwitches writes the real value again when the mode
        // returns to Double.
        s[kSwitchLink].SetIntValue(2, r);
        s[kSwitchLink].SetDisabledAlpha(0.15f);
        s[kSwitchLink].Disable(r);
        s[kSwitchEdit1].Hide(r);
        s[kSwitchEdit2].Hide(r);
        for (int i : {kSwitchVdf2, kSwitchVdfEg2, kSwitchVdaEg2}) {
            s[i].SetIntValue(2, r);
            s[i].Disable(r);
        }
    }
    s[kSwitchReso1].SetDisabledAlpha(0.3f);
    s[kSwitchReso1].Disable(r);
    if (!dbl) s[kSwitchReso2].SetDisabledAlpha(0.3f);
    s[kSwitchReso2].Disable(r);

    CWynCtrlCharEditText* f = m_pEditTexts;
    if (drums) f[2].Hide(r); else f[2].Show(r);
    if (drums) {
        f[3].Hide(r);
    } else {
        f[3].Show(r);
        CN6Host* model = GetModel();
        const bool focus = model && model->GetGlobalParameter(16, 0, nullptr) != 0;
        // The second multisound field takes the focus on a click if the mode is Double and global
        // parameter 16 is on; in Single it is also disabled.
        f[3].SetFocusOnClick(dbl && focus);
        if (dbl) f[3].Enable(r); else f[3].Disable(r);
    }
    if (drums) f[4].Show(r); else f[4].Hide(r);
    if (drums) {
        m_pValueBars[1].Hide(r);
    } else {
        m_pValueBars[1].Show(r);
        if (dbl) m_pValueBars[1].Enable(r); else m_pValueBars[1].Disable(r);
    }
}

void CN6ContainerEasy::DrawLink(long m) {
    CN6Host* model = GetModel();
    // The marks are painted in Double mode with the link switched on. They are part of the picture
    // and not controls, so OnN6HostCurEasyEditLinkChanged has to ask for a full refresh to add or
    // remove them.
    if (!model || m != kDouble || !model->GetCurEasyEditLink(Track())) return;
    for (const G::tagPlace& p : G::kLinkMarks) CopyPart(p.bitmap, p.x, p.y);
}

void CN6ContainerEasy::DrawDisabledCover(long m) {
    ForEachCover(m, [&](const G::tagPlace& p) { CopyPart(p.bitmap, p.x, p.y); });
}

// Whether the page's last refresh laid a cover or the empty part's veil over
// any of the control: such a control is not drawn until the next refresh.
bool CN6ContainerEasy::IsCovered(const CWynControl& c) const {
    // The veil lies over the whole page, so no rectangle needs testing. Otherwise the control's
    // focus rectangle is compared with each cover of the remembered mode; edges that merely touch
    // do not count, so a control ending at 50 is free of a cover starting at 50. A cover without a
    // bitmap is passed over, as CopyPart paints nothing for it.
    if (m_bVeiled) return true;
    tagWynRect r{};
    c.GetFocusRect(&r);
    bool covered = false;
    ForEachCover(m_iCoveredMode, [&](const G::tagPlace& p) {
        const CWynBmp* bmp = Bitmap(p.bitmap);
        if (!bmp) return;
        const int x = m_rRect.left + p.x, y = m_rRect.top + p.y;
        covered = covered || (r.left < x + bmp->GetWidth() && x < r.right && r.top < y + bmp->GetHeight() &&
                              y < r.bottom);
    });
    return covered;
}

// This edition has no resonance, and its insert effects are edited here only
// in Program mode on a part that holds a program.
void CN6ContainerEasy::DisableControlsForVxEdition(bool r) {
    CN6Host* model = GetModel();
    if (!model || !m_pSwitches) return;
    // These covers are laid whatever the oscillator mode, and the two switches below are disabled
    // with them.
    for (const G::tagPlace* p : {&G::kCoverReso, &G::kCoverReso1Switch, &G::kCoverReso2Switch})
        CopyPart(p->bitmap, p->x, p->y);
    for (int i : {kSwitchReso1, kSwitchReso2}) {
        m_pSwitches[i].SetDisabledAlpha(0.3f);
        m_pSwitches[i].Disable(r);
    }
    const bool program = model->GetEffectiveMode() == CN6Host::kModeProg;
    // The test looks at part 0 and not at the current track. Both conditions must hold before the
    // effect controls are enabled; outside Program mode they are also covered or dimmed below.
    const bool on = program && model->IsClearable(0) != 0;
    if (!program) {
        CopyPart(G::kCoverDryWet.bitmap, G::kCoverDryWet.x, G::kCoverDryWet.y);
        for (const G::tagPlace& p : G::kCoverArrows) CopyPart(p.bitmap, p.x, p.y);
        for (int k = 2; k < 4; ++k) {
            m_pKnobs[k].SetDisabledVeilColor(kDisabledKnobVeil);
            m_pKnobs[k].SetDisabledAlpha(0.15f);
        }
        // This loop, and the one further down, run over the effect switches as a range, so the
        // enumerators from kSwitchFx1On to kSwitchFx2Down must stay together without a foreign
        // switch among them.
        for (int i = kSwitchFx1On; i <= kSwitchFx2Down; ++i) m_pSwitches[i].SetDisabledAlpha(0.3f);
    }
    // This overrides what UpdateEnableDisable decided for the same controls from the current
    // track, so it has to run after it.
    const auto apply = [&](CWynControl& c) {
        if (on)
            c.Enable(r);
        else
            c.Disable(r);
    };
    for (int k = 2; k < 4; ++k) apply(m_pKnobs[k]);
    for (int i = kSwitchFx1On; i <= kSwitchFx2Down; ++i) apply(m_pSwitches[i]);
    for (int i = 0; i < 2; ++i) {
        apply(m_pEditTexts[i]);
        apply(m_pGhosts[i]);
    }
}

void CN6ContainerEasy::IdleControls(unsigned long ms) {
    if (!m_pKnobs) return;
    const int step = static_cast<int>(ms);
    // A value set under a cover or the veil waits for the refresh that
    // uncovers its control.
    ForEachDrawnControl([&](CWynControl& c) {
        // Clearing the flag drops the drawing but not the value. Without it Idle could paint the
        // control on top of its cover, and the cover would not come back before the next refresh.
        if (c.IsDirty() && IsCovered(c)) c.SetDirty(false);
        c.Idle(step);
    });
    // The repeat is counted before the reset is checked, and each call here is one tick for it.
    // The speed of a held arrow therefore depends on how often the page is idled, not on the
    // milliseconds passed in.
    CheckSwitchFxTypeIncDec();
    CheckSwitchMouseDownReset();
}

// ---- Notifications.

void CN6ContainerEasy::Changed(int32_t track, uint32_t bits) {
    // A change on another track is dropped here and not recorded, as the page reads everything
    // anew when it is refreshed. If ApplyNowOrRecord answers false, no control is touched in this
    // call.
    if (track != Track() || !ApplyNowOrRecord(bits)) return;
    ApplyRecordedChanges(bits);
}

// The bits say what has changed and not to what: each update reads the model again. Several
// changes recorded under one bit therefore end in one update with the latest value.
void CN6ContainerEasy::ApplyRecordedChanges(uint32_t bits) {
    if (!GetModel() || !m_pKnobs) return;
    for (int i = 0; i < kKnobCount; ++i)
        if (bits & (kChangedKnob << i)) UpdateKnob(i, true);
    for (int i = 0; i < kBarCount; ++i)
        if (bits & (kChangedBar << i)) UpdateValueBar(i, true);
    for (int osc = 0; osc < 2; ++osc) {
        // Each group has a base bit that is shifted by the index inside the group, here by the
        // oscillator. The ranges must not overlap, or one change would update the controls of
        // another group as well.
        for (int g = 0; g < kEnvelopeCount; ++g)
            if (bits & (kChangedPoints[g] << osc)) UpdateEnvelopePoints(g, osc, true);
        if (bits & (kChangedFilterPoint << osc)) UpdateFilterPoint(osc, true);
    }
    for (int i = 0; i < kFieldCount; ++i)
        if (bits & (kChangedField << i)) UpdateEditText(i, true);
    for (int e = 0; e < 2; ++e)
        if (bits & (kChangedFxOn << e)) UpdateFxSwitch(e, true);
    for (int g = 0; g < kEnvelopeCount; ++g)
        if (bits & (kChangedPointSwitches << g)) UpdatePointSwitches(g, true);
    if (bits & kChangedBrowser) UpdateBrowserSwitches(true);
    if ((bits & kChangedHideBrowser) && GetModel()->GetShownBrowserType() != -1) GetModel()->HideBrowserLayer();
}

// The value is worth showing if it belongs to the current track, the part is not empty, and the
// oscillator is in use: the first one in each mode, the second in Double alone.
bool CN6ContainerEasy::ShowsEffective(int32_t track, int osc) {
    CN6Host* model = GetModel();
    if (!model || track != Track() || !model->IsClearable(track)) return false;
    return osc == 0 || OscMode(track) == kDouble;
}

void CN6ContainerEasy::Filter(int32_t track, int osc) {
    if (ShowsEffective(track, osc)) Changed(track, kChangedFilterPoint << osc);
}

// eg: 0 VDF 1, 1 VDF 2, 2 VDA 1, 3 VDA 2. The levels, break point and slope
// carry no effective value and are shown whatever the part and mode.
void CN6ContainerEasy::Eg(int32_t track, int eg, bool effective) {
    // The low bit of eg is the oscillator and the next one the graph, so 3 gives oscillator 1 and
    // graph 1, the second VDA EG.
    const int osc = eg & 1;
    if (!effective || ShowsEffective(track, osc)) Changed(track, kChangedPoints[eg >> 1] << osc);
}

void CN6ContainerEasy::PointSelect(int32_t track, int graph, int osc) {
    CN6Host* model = GetModel();
    if (!model || track != Track()) return;
    const long front = EgFront(graph, track);
    // The switches show the front oscillator's selection, so a change for the one behind needs no
    // update; it is read when that oscillator comes to the front.
    if (front == osc) Changed(track, kChangedPointSwitches << graph);
}

void CN6ContainerEasy::OnN6HostProgParamVdf1EgIntensityChanged(int32_t t, int32_t, int32_t) {
    if (ShowsEffective(t, 0)) Changed(t, kChangedKnob << 0);
}
void CN6ContainerEasy::OnN6HostProgParamVdf2EgIntensityChanged(int32_t t, int32_t, int32_t) {
    if (ShowsEffective(t, 1)) Changed(t, kChangedKnob << 1);
}
void CN6ContainerEasy::OnN6HostProgParamVda1OscLevelChanged(int32_t t, int32_t, int32_t) {
    if (ShowsEffective(t, 0)) Changed(t, kChangedBar << 0);
}
void CN6ContainerEasy::OnN6HostProgParamVda2OscLevelChanged(int32_t t, int32_t, int32_t) {
    if (ShowsEffective(t, 1)) Changed(t, kChangedBar << 1);
}

void CN6ContainerEasy::OnN6HostProgParamVdf1ResonanceSwChanged(int32_t t, int32_t) {
    if (t == Track()) RequestRefresh();
}
void CN6ContainerEasy::OnN6HostProgParamVdf2ResonanceSwChanged(int32_t t, int32_t) {
    if (t == Track()) RequestRefresh();
}

void CN6ContainerEasy::OnN6HostProgParamOscModeChanged(int32_t track, int32_t newMode, int32_t oldMode) {
    // An open browser belongs to the old layout; it is closed from the
    // editor's thread only.
    CN6Host* model = GetModel();
    if (model && model->GetShownBrowserType() != -1 && ApplyNowOrRecord(kChangedHideBrowser))
        model->HideBrowserLayer();
    // This test stands after the browser has been dealt with, so a mode change reported for
    // another track also closes an open browser but does not redraw the page.
    if (track != Track() || newMode == oldMode) return;
    // Every change of layout is redrawn whole, Drums -> Double included: the
    // model resets the front selections only for a change away from Double.
    RequestRefresh();
}

void CN6ContainerEasy::OnN6HostOsc1MultisoundNameChanged(int32_t t, int32_t, const char*) {
    Changed(t, kChangedField << 2);
}
void CN6ContainerEasy::OnN6HostOsc2MultisoundNameChanged(int32_t t, int32_t, const char*) {
    Changed(t, kChangedField << 3);
}
void CN6ContainerEasy::OnN6HostDrumKitNameChanged(int32_t t, int32_t, const char*) { Changed(t, kChangedField << 4); }

void CN6ContainerEasy::OnN6HostBrowserLayerTypeChanged(int32_t track, int32_t type) {
    CN6Host* model = GetModel();
    if (!model) return;
    // News of another track is ignored unless it names the browser type that is now shown, because
    // the browser switches follow the shown type and not the track.
    if (track != Track() && type != model->GetShownBrowserType()) return;
    if (ApplyNowOrRecord(kChangedBrowser)) UpdateBrowserSwitches(true);
}

void CN6ContainerEasy::OnN6HostCurEasyEditLinkChanged(int32_t track, int32_t) {
    if (track == Track()) RequestRefresh();
}
void CN6ContainerEasy::OnN6HostCurEasyEditVdfCutoffResonanceNumChanged(int32_t track, int32_t) {
    // A new front oscillator swaps curve and shadow, their labels and the selection switches at
    // once, so the page is redrawn whole instead of by single bits. The other two selections do
    // the same.
    if (track == Track()) RequestRefresh();
}
void CN6ContainerEasy::OnN6HostCurEasyEditVdfEgNumChanged(int32_t track, int32_t) {
    if (track == Track()) RequestRefresh();
}
void CN6ContainerEasy::OnN6HostCurEasyEditVdaEgNumChanged(int32_t track, int32_t) {
    if (track == Track()) RequestRefresh();
}

void CN6ContainerEasy::OnN6HostIFxRoutingParameterChanged(int32_t track, int32_t id, int32_t, int32_t, int32_t,
                                                          void*) {
    // The dry/wet balances carry an effective value: not shown on an empty part.
    if ((id == 2 || id == 4) && !ShowsEffective(track, 0)) return;
    // The ids are compared with both effects: id 4 matches the balance of the second one and marks
    // knob 3. The partner ids 3 and 5, which are written along with the balances, match nothing
    // and cause no extra update.
    for (int e = 0; e < 2; ++e) {
        if (id == kFxType[e]) Changed(track, kChangedField << e);
        if (id == kFxBalance[e]) Changed(track, kChangedKnob << (2 + e));
        if (id == kFxOn[e]) Changed(track, kChangedFxOn << e);
    }
}

// ---- Gestures.

void CN6ContainerEasy::OnWynCtrlIntValueChanged(CWynControl* c, int value) {
    CN6Host* model = GetModel();
    if (!model || !c) return;
    const long track = Track();
    const int i = c->GetSubId();
    switch (c->GetId()) {
        case kKnob:
            // A value equal to the one the knob already has is not written, so a gesture that
            // changes nothing sends nothing to the model. The fields and level bars follow the
            // same rule.
            if (i < 0 || i >= kKnobCount || value == c->GetIntValue()) break;
            if (i < 2) {
                model->SetProgramParameter(track, sm_amKnobInfo[i].param, 0, value, nullptr, true);
            } else {
                const long id = kFxBalance[i - 2];
                // Each balance is stored under two neighbouring ids, 2 and 3 or 4 and 5, and both
                // get the same value. The typed input in OnWynCtrlPtrValueChanged writes the pair
                // too; writing one alone would let them drift apart.
                model->SetIFxRoutingParameter(track, id, 0, value, nullptr);
                model->SetIFxRoutingParameter(track, id + 1, 0, value, nullptr);
            }
            break;
        case kSwit:
            if (i >= 0 && i < kSwitchCount && (value & kPressed)) OnSwitchPress(i, track);
            break;
        case kEdte:
            if (value == c->GetIntValue()) break;
            if (i == 2 || i == 3) model->LoadMultiSoundFromGui(track, i - 2, value);
            if (i == 4) model->LoadDrumKitFromGui(track, value);
            break;
        case kVaba:
            if (i < 0 || i >= kBarCount || value == c->GetIntValue()) break;
            model->SetProgramParameter(track, sm_amValueBarInfo[i].param, 0, value, nullptr, true);
            // The tip is shown after the write, because ShowLevelToolTip reads the level back from
            // the model.
            if (ToolTipsOn()) ShowLevelToolTip(i, track);
            break;
        default: break;
    }
}

void CN6ContainerEasy::OnSwitchPress(int i, long track) {
    CN6Host* model = GetModel();
    // The state is read before anything is written. For the on/off switches (state & 1) ^ 1 is the
    // opposite of it: 0 gives 1 and 1 gives 0.
    const int state = m_pSwitches[i].GetIntValue();
    switch (i) {
        case kSwitchSingle:
        case kSwitchDouble:
        case kSwitchDrums:
            // A press on the mode that is already set writes nothing, which spares the page a
            // needless change of layout.
            if (i != OscMode(track)) model->SetProgramParameter(track, kOscMode, i, 0, nullptr, true);
            break;
        case kSwitchBrowser1: model->ToggleBrowserLayer(2, nullptr); break;
        case kSwitchBrowser2: model->ToggleBrowserLayer(3, nullptr); break;
        case kSwitchKitBrowser: model->ToggleBrowserLayer(5, nullptr); break;
        case kSwitchFx1On:
        case kSwitchFx2On:
            model->SetIFxRoutingParameter(track, kFxOn[i - kSwitchFx1On], 0, (state & 1) ^ 1, nullptr);
            break;
        case kSwitchFx1Up: StepFxType(track, 0, -1); break;
        case kSwitchFx1Down: StepFxType(track, 0, +1); break;
        case kSwitchFx2Up: StepFxType(track, 1, -1); break;
        case kSwitchFx2Down: StepFxType(track, 1, +1); break;
        case kSwitchLink: model->SetCurEasyEditLink(track, (state & 1) ^ 1); break;
        case kSwitchEdit1:
        case kSwitchEdit2: {
            // One press brings the same oscillator to the front in the filter graph and in both EG
            // graphs, where the selection switches below change one graph each.
            const long n = i - kSwitchEdit1;
            model->SetCurEasyEditVdfCutoffResonanceNum(track, n);
            model->SetCurEasyEditVdfEgNum(track, n);
            model->SetCurEasyEditVdaEgNum(track, n);
            break;
        }
        case kSwitchVdf1:
        case kSwitchVdf2: model->SetCurEasyEditVdfCutoffResonanceNum(track, i - kSwitchVdf1); break;
        case kSwitchVdfEg1:
        case kSwitchVdfEg2: model->SetCurEasyEditVdfEgNum(track, i - kSwitchVdfEg1); break;
        case kSwitchVdaEg1:
        case kSwitchVdaEg2: model->SetCurEasyEditVdaEgNum(track, i - kSwitchVdaEg1); break;
        case kSwitchReso1:
        case kSwitchReso2:
            model->SetProgramParameter(track, sm_amSwitchInfo[i].param, 0, (state & 1) ^ 1, nullptr, true);
            break;
        default:
            if (i >= kSwitchVdfPoint && i < kSwitchVdfPoint + 4) {
                const long k = i - kSwitchVdfPoint;
                // The graph's active point moves first and then the selection of the front
                // oscillator is stored. The switch number k is not the point number: k = 3, the
                // release, is point 5 of the graph.
                if (m_pEnvelopes) m_pEnvelopes[0].SetActivePoint(kEgPoint[k], true);
                if (model->GetCurEasyEditVdfEgNum(track) == 0)
                    model->SetCurVdf1EgPointSelect(track, k);
                else
                    model->SetCurVdf2EgPointSelect(track, k);
            } else if (i >= kSwitchVdaPoint && i < kSwitchVdaPoint + 4) {
                const long k = i - kSwitchVdaPoint;
                if (m_pEnvelopes) m_pEnvelopes[1].SetActivePoint(kEgPoint[k], true);
                if (model->GetCurEasyEditVdaEgNum(track) == 0)
                    model->SetCurVda1EgPointSelect(track, k);
                else
                    model->SetCurVda2EgPointSelect(track, k);
            }
            break;
    }
}

void CN6ContainerEasy::OnWynCtrlPtrValueChanged(CWynControl* c, void* value) {
    CN6Host* model = GetModel();
    if (!model || !c || !value) return;
    const long track = Track();
    const int i = c->GetSubId();
    switch (c->GetId()) {
        case kKnob: {
            const char* text = static_cast<const char*>(value);
            if (i == 0 || i == 1) {
                model->SetProgramParameterString(track, sm_amKnobInfo[i].param, 0, text, nullptr);
            } else if (i == 2 || i == 3) {
                const long v = ConvertKeyInputDryWet(0, 100, 0, text);
                // A negative result stands for text that could not be used, and the balance stays
                // as it was.
                if (v < 0) break;
                model->SetIFxRoutingParameter(track, kFxBalance[i - 2], 0, v, nullptr);
                model->SetIFxRoutingParameter(track, kFxBalance[i - 2] + 1, 0, v, nullptr);
            }
            break;
        }
        case kEdte:
            // The name goes to the model together with the kit's number, which is the field's int
            // value set in UpdateEditText.
            if (i == 4) model->SetDrumKitName(track, static_cast<const char*>(value), c->GetIntValue());
            break;
        case kEnve:
            if (i == 0 || i == 1) OnEnvelopeDrag(i, track, *static_cast<const tagEnvelopeValue*>(value));
            break;
        case kFigr: OnFilterDrag(track, *static_cast<const CN6CtrlFilterGraph::tagFilterValue*>(value)); break;
        default: break;  // typed text in a level bar changes nothing
    }
}

// A dragged point sets its pair, time first. With tool tips on it also
// becomes its EG's selected point, as the tip names it; with them off the
// selection stays the one its switches chose.
void CN6ContainerEasy::OnEnvelopeDrag(int graph, long track, const tagEnvelopeValue& v) {
    CN6Host* model = GetModel();
    int index = v.index;
    const long front = EgFront(graph, track);
    int osc = static_cast<int>(front);
    // A shadow point belongs to the other oscillator. With the first one in front, index 8 becomes
    // point 2 of the second; that is k = 1, the decay, and for the VDF EG it sets parameters 113
    // and 114.
    if (index >= kShadowBase) {
        index -= kShadowBase;
        osc ^= 1;
    }
    int k = -1;
    for (int j = 0; j < 4; ++j)
        if (kEgPoint[j] == index) k = j;
    // Points 0 and 4, the start and the end of the sustain, have no parameters and end here.
    if (k < 0) return;
    if (graph == 0) {
        const long base = kVdfEg[osc] + 2 * k;
        // These lines undo the scaling of UpdateEnvelopePoints. The division drops the remainder,
        // so positions 80 and 81 both give time 40, and level 79 gives -20.
        model->SetProgramParameter(track, base, 0, v.time / 2, nullptr, true);
        model->SetProgramParameter(track, base + 1, 0, v.level - 99, nullptr, true);
    } else {
        const long base = kVdaEg[osc] + 2 * k;
        model->SetProgramParameter(track, base, 0, v.time, nullptr, true);
        // The test keeps the VDA release from writing a level: its base + 1 would be 140 or 161,
        // which lies outside the seven parameters of the EG.
        if (k < 3) model->SetProgramParameter(track, base + 1, 0, v.level, nullptr, true);
    }
    if (!ToolTipsOn()) return;
    ShowEgToolTip(graph, track, osc, k);
    if (graph == 0)
        osc == 0 ? model->SetCurVdf1EgPointSelect(track, k) : model->SetCurVdf2EgPointSelect(track, k);
    else
        osc == 0 ? model->SetCurVda1EgPointSelect(track, k) : model->SetCurVda2EgPointSelect(track, k);
}

void CN6ContainerEasy::OnFilterDrag(long track, const CN6CtrlFilterGraph::tagFilterValue& v) {
    CN6Host* model = GetModel();
    if (v.index != 0 && v.index != 1) return;
    // Index 0 is the front oscillator and 1 the shadow, so with the second in front a drag on the
    // shadow gives 1 ^ 1 = 0, the first oscillator.
    const int osc = static_cast<int>(model->GetCurEasyEditVdfCutoffResonanceNum(track)) ^ v.index;
    model->SetProgramParameter(track, osc == 0 ? kVdf1Cutoff : kVdf2Cutoff, 0, v.cutoff / 2, nullptr, true);
    model->SetProgramParameter(track, osc == 0 ? kVdf1Reso : kVdf2Reso, 0, v.resonance - 99, nullptr, true);
    if (ToolTipsOn()) ShowFilterToolTip(track, osc);
}

bool CN6ContainerEasy::OnWynCtrlMouseLButtonDown(CWynControl* c, int x, int y, int mods) {
    CN6Host* model = GetModel();
    if (!model || !c) return false;
    const long track = Track();
    const int i = c->GetSubId();
    // With the command modifier a click resets what it hits to its default. This branch returns in
    // every case, so a command click on a ghost resets the effect type and does not open the menu
    // as a plain click does.
    if (mods & kModCommand) {
        switch (c->GetId()) {
            case kKnob:
                if (i < 2) {
                    ResetProgramParameterToDefault(track, sm_amKnobInfo[i].param);
                } else {
                    model->SetIFxRoutingInitParameter(track, kFxBalance[i - 2], 0, nullptr);
                }
                return true;
            case kSwit:
                // The effect switches come first because their table entries are routing ids; the
                // test on param that follows would take 9 and 10 for program parameters and reset
                // the wrong thing. Switches with -1 fall through without a reset.
                if (i == kSwitchFx1On || i == kSwitchFx2On)
                    model->SetIFxRoutingInitParameter(track, kFxOn[i - kSwitchFx1On], 0, nullptr);
                else if (sm_amSwitchInfo[i].param >= 0)
                    ResetProgramParameterToDefault(track, sm_amSwitchInfo[i].param);
                return true;
            case kVaba:
                ResetProgramParameterToDefault(track, sm_amValueBarInfo[i].param);
                if (ToolTipsOn()) ShowLevelToolTip(i, track);
                return true;
            case kGhos:
                model->SetIFxRoutingInitParameter(track, kFxType[i], 0, nullptr);
                return false;
            case kEnve: return ResetEnvelopePoint(i, track, x, y);
            case kFigr: return ResetFilterPoint(track, x, y);
            default: return false;
        }
    }
    if (c->GetId() == kGhos) {
        ShowFxMenu(track, i);
        return true;
    }
    return false;
}

bool CN6ContainerEasy::ResetEnvelopePoint(int graph, long track, int x, int y) {
    const tagWynPoint at{x, y};
    // The point under the mouse is looked up again here, and its index is translated as in
    // OnEnvelopeDrag. A miss or a point without parameters leaves k at -1, so nothing is reset and
    // the answer is false.
    int index = m_pEnvelopes[graph].GetPointNumberFromPosition(&at);
    const long front = EgFront(graph, track);
    int osc = static_cast<int>(front);
    if (index >= kShadowBase) {
        index -= kShadowBase;
        osc ^= 1;
    }
    int k = -1;
    for (int j = 0; j < 4; ++j)
        if (kEgPoint[j] == index) k = j;
    if (k < 0) return false;
    const long base = (graph == 0 ? kVdfEg[osc] : kVdaEg[osc]) + 2 * k;
    ResetProgramParameterToDefault(track, base);
    // The VDA release has a time alone, so the parameter after it must not be reset with it.
    if (graph == 0 || k < 3) ResetProgramParameterToDefault(track, base + 1);
    if (ToolTipsOn()) ShowEgToolTip(graph, track, osc, k);
    return true;
}

bool CN6ContainerEasy::ResetFilterPoint(long track, int x, int y) {
    CN6Host* model = GetModel();
    const tagWynPoint at{x, y};
    const int hit = m_pFilterGraph->GetPointNumberFromPosition(&at);
    if (hit != 0 && hit != 1) return false;
    // The hit is combined with the front oscillator as in OnFilterDrag; cutoff and resonance are
    // reset together because one point carries both.
    const int osc = static_cast<int>(model->GetCurEasyEditVdfCutoffResonanceNum(track)) ^ hit;
    ResetProgramParameterToDefault(track, osc == 0 ? kVdf1Cutoff : kVdf2Cutoff);
    ResetProgramParameterToDefault(track, osc == 0 ? kVdf1Reso : kVdf2Reso);
    if (ToolTipsOn()) ShowFilterToolTip(track, osc);
    return true;
}

bool CN6ContainerEasy::OnWynCtrlMouseLButtonDoubleClick(CWynControl* c, int, int, int) {
    if (!c || !m_pKnobs) return false;
    const int i = c->GetSubId();
    if (c->GetId() == kKnob && i >= 0 && i < kKnobCount) {
        // The edit field opens with the text the knob displays, so the formats here have to match
        // UpdateKnob and SetDryWetText: a balance of 100 opens as WET and one of 7 as "007".
        const long v = c->GetIntValue();
        char text[16];
        if (i < 2)
            std::snprintf(text, sizeof text, "%02ld", v);
        else if (v <= 0)
            std::snprintf(text, sizeof text, "DRY");
        else if (v >= 100)
            std::snprintf(text, sizeof text, "WET");
        else
            std::snprintf(text, sizeof text, "%03ld", v);
        m_pKnobs[i].EnterEdit(text);
    } else if (c->GetId() == kEdte && i == 4) {
        m_pEditTexts[4].EnterEdit(nullptr);
    }
    return false;
}

bool CN6ContainerEasy::OnWynCtrlMouseLostCapture(CWynControl* c) {
    // The flag is up while UpdatePointSwitches moves the active point. Without this test that move
    // would count as the end of a drag and reset the margins in the middle of a linked edit.
    if (!c || m_bShowingActivePoint) return false;
    const int kind = c->GetId();
    if (kind == kKnob || kind == kEnve || kind == kFigr)
        if (CN6Host* model = GetModel()) model->ResetProgParamMargin(Track());
    return false;
}

// ---- Cursor and tool tips.

void CN6ContainerEasy::ShowEgToolTip(int graph, long track, int osc, int k) {
    CN6LayerManager* manager = GetLayerManager();
    if (!manager) return;
    // Each point k takes four rows, time and level for both oscillators. For graph 0, k = 1 and
    // the second oscillator the row is 4 + 1 = 5, which holds 113, the decay time, and the level
    // two rows on is 114.
    const int row = graph * 16 + 2 * (2 * k) + osc;
    const tagN6CtrlInfo& time = sm_amEnvelopeInfo[row];
    // The VDA release has no level row: row + 2 would run past the 30 entries of the table. It is
    // therefore taken from its own two rows at the end and shown with -1 in place of a second
    // parameter.
    if (graph == 1 && k == 3) {
        const tagN6CtrlInfo& release = sm_amEnvelopeInfo[28 + osc];
        manager->SetToolTipPosition(release.tipX, release.tipY);
        manager->SetParamToolTip(track, release.param, -1, 7, 2, false, true, 0);
        return;
    }
    const tagN6CtrlInfo& level = sm_amEnvelopeInfo[row + 2];
    manager->SetToolTipPosition(time.tipX, time.tipY);
    manager->SetParamToolTip(track, time.param, level.param, 1 + 2 * k, graph == 0 ? 1 : 2, false, true, 0);
}

void CN6ContainerEasy::ShowFilterToolTip(long track, int osc) {
    CN6LayerManager* manager = GetLayerManager();
    CN6Host* model = GetModel();
    if (!manager || !model) return;
    const long sw = model->GetProgramParameter(track, osc == 0 ? kVdf1ResoSw : kVdf2ResoSw, 0, nullptr);
    const tagN6CtrlInfo& cutoff = sm_amFilterGraphInfo[osc];
    manager->SetToolTipPosition(cutoff.tipX, cutoff.tipY);
    manager->SetParamToolTip(track, cutoff.param, sm_amFilterGraphInfo[2 + osc].param, 9, 2, false, true,
                             sw == 1 ? 0 : -1);
}

void CN6ContainerEasy::ShowLevelToolTip(int bar, long track) {
    CN6LayerManager* manager = GetLayerManager();
    CN6Host* model = GetModel();
    if (!manager || !model) return;
    const tagN6CtrlInfo& info = sm_amValueBarInfo[bar];
    // The page's corner is added because the table gives the bar's tip position inside the page.
    manager->SetToolTipPosition(info.tipX + m_rRect.left, info.tipY + m_rRect.top);
    manager->SetParamToolTipNormal(13 + bar, model->GetProgramParameter(track, info.param, 0, nullptr));
}

bool CN6ContainerEasy::OnWynCtrlMouseMove(CWynControl* c, int x, int y, int) {
    CWynMouse* mouse = CWynMouse::GetInstance();
    if (!c || !mouse) return false;
    const long track = Track();
    const int kind = c->GetId(), i = c->GetSubId();
    if (kind == kEnve || kind == kFigr) {
        const tagWynPoint at{x, y};
        const int hit = kind == kEnve ? m_pEnvelopes[i].GetPointNumberFromPosition(&at)
                                      : m_pFilterGraph->GetPointNumberFromPosition(&at);
        CN6LayerManager* manager = GetLayerManager();
        // Off every point the arrow comes back and a tip that is still shown is removed, since
        // leaving a point inside the graph does not mean leaving the control.
        if (hit < 0) {
            mouse->SetCursorById(kCursorArrow);
            if (manager && manager->IsToolTipShown()) manager->SetToolTip(nullptr, nullptr);
            return false;
        }
        mouse->SetCursorById(kCursorHand);
        if (!ToolTipsOn()) return false;
        CN6Host* model = GetModel();
        if (kind == kFigr) {
            ShowFilterToolTip(track, static_cast<int>(model->GetCurEasyEditVdfCutoffResonanceNum(track)) ^ hit);
            return false;
        }
        int index = hit, osc = static_cast<int>(i == 0 ? model->GetCurEasyEditVdfEgNum(track)
                                                        : model->GetCurEasyEditVdaEgNum(track));
        if (index >= kShadowBase) {
            index -= kShadowBase;
            osc ^= 1;
        }
        // Points 0 and 4 match no k. They get the hand cursor but no tip of their own.
        for (int k = 0; k < 4; ++k)
            if (kEgPoint[k] == index) ShowEgToolTip(i, track, osc, k);
        return false;
    }
    if (kind == kVaba) {
        mouse->SetCursorById(kCursorHand);
        if (ToolTipsOn()) ShowLevelToolTip(i, track);
        return false;
    }
    // The other kinds of control show by the cursor whether they can be used: the hand if enabled,
    // the arrow if not.
    mouse->SetCursorById(c->IsEnabled() ? kCursorHand : kCursorArrow);
    return false;
}

// ---- Insert-effect types.

void CN6ContainerEasy::StepFxType(long track, int effect, int direction) {
    CN6Host* model = GetModel();
    long t = model->GetIFxRoutingParameter(track, kFxType[effect], 0, nullptr);
    // The steps end at 0 going up and at 33 going down, without wrapping. Type 34 has its place
    // between 19 and 20, as in the menu, so it is first replaced by the neighbour: up gives 20 - 1
    // = 19 and down gives 19 + 1 = 20. Because of this the arrows can leave type 34 but do not
    // land on it.
    if (direction < 0) {
        if (t == 0) return;
        if (t == 34) t = 20;
    } else {
        if (t == 33) return;
        if (t == 34) t = 19;
    }
    model->SetIFxRoutingParameter(track, effect, 0, t + direction, nullptr);
    // The press has made the first step; the counter now holds back the repeat. It is counted down
    // once per idle call and fires at 1, so a held arrow repeats for the first time after 39
    // calls.
    m_aiRepeat[0] = 40;
}

// Held arrows step faster and faster: the counters count idle calls and
// each of them, running out, hands over to the next faster one.
void CN6ContainerEasy::CheckSwitchFxTypeIncDec() {
    // The first counter steps every 23 calls after its first delay, the second about every 10, the
    // third about every 4, and with the fourth at 10 each call makes a step. The slower counters
    // keep running beside the faster ones, so the change between stages is not quite even. The
    // fastest stage is tested first and returns, which keeps a held switch from stepping twice in
    // one call.
    CN6Host* model = GetModel();
    if (!model || !m_pSwitches || !m_pEditTexts) return;
    int32_t& a = m_aiRepeat[0];
    int32_t& b = m_aiRepeat[1];
    int32_t& c = m_aiRepeat[2];
    int32_t& d = m_aiRepeat[3];
    const long track = Track();
    for (int i = kSwitchFx1Up; i <= kSwitchFx2Down; ++i) {
        if (!m_pSwitches[i].IsPressed()) continue;
        const int direction = (i == kSwitchFx1Up || i == kSwitchFx2Up) ? -1 : 1;
        const int effect = i < kSwitchFx2Up ? 0 : 1;
        // The type comes from the field and not from the model, so the next step builds on the
        // type the page has been given to show.
        long t = m_pEditTexts[effect].GetIntValue();
        if (t == 34) t = direction > 0 ? 19 : 20;
        // Going down, 32 is the last type that may step, which ends at 33; going up it is 1, which
        // ends at 0. Type 0 is not allowed in either direction: the press itself has already
        // stepped off it when the arrow goes down.
        const bool allowed = direction > 0 ? (t >= 1 && t <= 32) : (t >= 1 && t <= 35);
        const auto step = [&] { model->SetIFxRoutingParameter(track, effect, 0, t + direction, nullptr); };
        a -= 1;
        if (b > 8) b -= 1;
        if (c > 4) c -= 1;
        if (d == 10) {
            if (!allowed) return;
            step();
            return;
        }
        if (c == 4) {
            if (!allowed) return;
            step();
            // From 4 the counter goes to 8 and needs four calls to come back to 4. Each round adds
            // one to the fourth counter, and at 10 that one takes over for good.
            c += 4;
            d += 1;
            return;
        }
        if (b == 8) {
            if (!allowed) return;
            step();
            b += 10;
            c += 1;
            // At 4 the third counter would fire on the very next call. Setting it to 14 gives it a
            // lead of ten calls; the second counter gets the same lead further down, when it is
            // set to 18 in place of 8.
            if (c == 4) c = 14;
            return;
        }
        if (a == 1) {
            if (!allowed) return;
            step();
            // The counter stands at 1 here, so it goes to 24 and fires again after 23 calls.
            a += 23;
            b += 1;
            if (b == 8) b = 18;
        }
    }
}

void CN6ContainerEasy::CheckSwitchMouseDownReset() {
    if (!m_pSwitches) return;
    for (int i = kSwitchFx1Up; i <= kSwitchFx2Down; ++i)
        if (m_pSwitches[i].IsPressed()) return;
    // Once no arrow is held, all four counters go back to 0. Otherwise the next press would start
    // at the speed the last one had reached.
    m_aiRepeat[0] = m_aiRepeat[1] = m_aiRepeat[2] = m_aiRepeat[3] = 0;
}

// The result is an item of the type menu, not of a sub-menu. Types with an item of their own are
// shifted by 10, so 20 gives item 10 and 33 gives item 23. A type from a sub-menu gives the item
// that opens it: 27, Delay / Room, gives 17. Type 0 and numbers out of range give 0.
int CN6ContainerEasy::GetFxTypeCurItem(long t) {
    if (t < 0 || t > 34) return 0;
    if (t == 34) return 9;
    if (t >= 20 && t <= 25) return static_cast<int>(t - 10);
    if (t >= 28 && t <= 33) return static_cast<int>(t - 10);
    const int k = SubMenuOfType(t);
    return k ? kSubItem[k] : 0;
}

long CN6ContainerEasy::FxTypeOfMenuAnswer(int answer) {
    if (answer < 0) return -1;
    // The upper half of the answer is the menu and the lower half the item's position. Menu 4 with
    // item 1 gives 12 + 1 = 13, Stereo Chorus 2. A position past the end of the list gives -1, as
    // a negative answer does.
    const int menu = answer >> 16, item = answer & 0xFFFF;
    if (menu >= 1 && menu <= 8) {
        int n = 0;
        while (kFxSubMenus[menu][n]) ++n;
        return item < n ? kSubFirstType[menu] + item : -1;
    }
    if (menu != 0) return -1;
    if (item == 0) return 0;
    // In the type menu itself, items 10 to 15 are types 20 to 25 and items 18 to 23 are types 28
    // to 33. The separators, the items that open a sub-menu and item 9 stand for no type here and
    // end in -1.
    if (item >= 10 && item <= 15) return item + 10;
    if (item >= 18 && item <= 23) return item + 10;
    return -1;
}

void CN6ContainerEasy::CheckFxMenuItem(long t) {
    for (CWynPopupMenu* m : m_apMenus)
        if (m) m->CheckAllItems(false);
    if (t < 0 || t > 34) return;
    // The old marks are cleared in all the menus beforehand, so one type is marked at a time. A
    // type from a sub-menu gets two marks: one on the item that opens it and one on its own line.
    m_apMenus[0]->CheckItem(GetFxTypeCurItem(t), true);
    const int k = SubMenuOfType(t);
    if (k && t != 0) m_apMenus[k]->CheckItem(static_cast<int>(t - kSubFirstType[k]), true);
}

void CN6ContainerEasy::ShowFxMenu(long track, int effect) {
    CN6Host* model = GetModel();
    if (!model || !m_apMenus[0] || effect < 0 || effect > 1) return;
    const int x = m_iLeftLayerWidth + GetOffsetX() + G::kGhosts[effect].x;
    const int y = m_iUpperLayerHeight + GetOffsetY() + G::kGhosts[effect].y;
    const long t = model->GetIFxRoutingParameter(track, kFxType[effect], 0, nullptr);
    CheckFxMenuItem(t);
    m_apMenus[0]->EnableAllItems(true);
    // Item 9, Compressor, is disabled after all the items have been enabled; the other way round
    // it would be open again. If type 34 is set, the item still carries its mark.
    m_apMenus[0]->EnableItem(9, false);
    const int answer = m_apMenus[0]->TrackPopup(x, y, GetWindow(), GetFxTypeCurItem(t));
    const long type = FxTypeOfMenuAnswer(answer);
    // A negative type means that nothing usable was picked, and the effect stays as it is. The
    // effect number serves as the routing id here because kFxType is 0 and 1.
    if (type >= 0) model->SetIFxRoutingParameter(track, effect, 0, type, nullptr);
}
