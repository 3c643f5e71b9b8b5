/*
 * Shows one modulation generator of the current track and turns gestures into program parameter
 * writes. Handlers add an offset to the generator's first parameter number and send the result to
 * the model; change notifications come back through OnParam, which shows the one parameter or asks
 * for a full refresh when tempo sync changes. OnRefresh paints in layers, from the background
 * through the controls to the disabling overlays. OnCreate must have built the controls before
 * anything is shown, and the show methods return early while the arrays are null.
 */
#include "editor/pages/CN6ContainerMgBase.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "editor/controls/CN6CtrlGhost.h"
#include "editor/controls/CPaxCtrlKnob.h"
#include "editor/controls/N6KnobDials.h"
#include "editor/pages/N6FilterAmpGeometry.h"
#include "plugin/CN6Host.h"
#include "toolkit/CWynBmp.h"
#include "toolkit/CWynCtrlCharEditText.h"
#include "toolkit/CWynCtrlSwitch.h"
#include "toolkit/CWynEditTextEngine.h"
#include "toolkit/CWynOffscreenContext.h"
#include "toolkit/CWynPopupMenu.h"
#include "toolkit/CWynWindowLayer.h"

namespace G = N6FilterAmpGeometry;
namespace M = N6FilterAmpGeometry::Mg;

namespace {

constexpr int kKnob = N6Kind("knob");
constexpr int kSwit = N6Kind("swit");
constexpr int kGhos = N6Kind("ghos");
constexpr int kEdte = N6Kind("edte");

// Bit 31 of a switch's reported value marks a press; the value handler ignores switch reports
// without it.
constexpr int kPressed = static_cast<int>(0x80000000u);
// An absolute program parameter number, unlike the offsets below, so it is read without ParamId.
// The code tells apart 0, 1 and 2, where 2 means drums.
constexpr long kParamOscMode = 0;
// Offsets for ParamId, which also serve as bit numbers in the recorded changes and match the
// literals 1 to 8 in N6_MG. Loops run from kWave to kIntensity, so the numbers must stay
// contiguous.
constexpr int kWave = 1, kOscSelect = 2, kKeySync = 3, kTempoSync = 4, kBaseNote = 5, kFrequency = 6,
              kDelay = 7, kIntensity = 8;
// The times knob counts base-note lengths per cycle: 16 - value.
constexpr long kTimesBase = 16;

// Builds a knob from its table row. The range starts at 0, and two characters suffice because
// ShowParam prints two digits. The arc margin is 3 degrees in radians.
tagPaxCtrlKnobParamEx KnobRow(const M::tagMgKnob& k) {
    tagPaxCtrlKnobParamEx r{};
    r.x = k.x;
    r.y = k.y;
    r.minValue = 0;
    r.maxValue = k.maxValue;
    // Every big knob draws its ring alike, over whichever big meter.
    N6KnobDials::SetDial(r, N6KnobDials::kBigUnsigned);
    r.arcMargin = 0.0523599f;
    r.unlitColor = 0xFF444444;
    r.unused16 = 0xFFFFFFFF;
    r.textX = 12;
    r.textY = 13;
    r.charCount = 2;
    r.dragRate = k.dragRate;
    r.fineDragRate = 0.1f;
    r.keyStep = 1;
    return r;
}

}  // namespace

// clang-format off
const char CN6ContainerMgBase::sm_asBaseNoteMenuItem[kBaseNoteCount][8] = {
    "1/1  ", "1/2  ", "1/2T ", "1/4  ", "1/4T ", "1/8  ", "1/8T ", "1/16 ", "1/16T", "1/32 ",
};
// Code 5 of the text font is one cell reading 16.
const char CN6ContainerMgBase::sm_asBaseNoteText[kBaseNoteCount][8] = {
    " 1/1", " 1/2", "1/2T", " 1/4", "1/4T", " 1/8", "1/8T", "1/16", {'1', '/', 5, 'T', 0}, "1/32",
};
// clang-format on

CN6ContainerMgBase::CN6ContainerMgBase(Generator generator)
    : m_eGenerator(generator), m_pKnobs(nullptr), m_pSwitches(nullptr), m_pGhosts(nullptr), m_pEditTexts(nullptr),
      m_pMenu(nullptr), m_mInfo{}, m_bDrums(false) {}

// Destroy must run while this class's overrides are still in force; in the base destructor,
// virtual calls would no longer reach OnDestroy here.
CN6ContainerMgBase::~CN6ContainerMgBase() {
    if (GetHost()) Destroy();
}

int CN6ContainerMgBase::GetOffsetX() { return M::kLeft + (m_bDrums ? M::kDrumsShift : 0); }
int CN6ContainerMgBase::GetOffsetY() { return M::kTop; }
int CN6ContainerMgBase::GetWidth() { return M::kWidth; }
int CN6ContainerMgBase::GetHeight() { return M::kHeight; }

long CN6ContainerMgBase::ParamId(int k) const { return M::kFirstParam[m_eGenerator] + k; }

// Reads parameter k of this generator on the given track. Without a model it answers 0, which
// callers cannot tell from a stored 0.
long CN6ContainerMgBase::Param(long track, int k) {
    CN6Host* model = GetModel();
    return model ? model->GetProgramParameter(track, ParamId(k), 0, nullptr) : 0;
}

bool CN6ContainerMgBase::Create(CWynWindowLayer* layer, CPaxHost* host) {
    auto* model = static_cast<CN6Host*>(host);
    // The pitch MG steps aside for the drum kit pages; the layer builds the
    // page anew when the program turns to or from drums.
    m_bDrums = m_eGenerator == kPitch && model &&
               model->GetProgramParameter(model->GetCurTrackNum(), kParamOscMode, 0, nullptr) == 2;
    // The offset depends on m_bDrums, so this must come after the assignment above. The rectangle
    // then stays as computed until the page is created again.
    const int left = GetOffsetX(), top = GetOffsetY();
    const tagWynRect rect{left, top, left + GetWidth(), top + GetHeight()};
    return CN6ContainerBase::Create(layer, host, &rect, Bitmap(G::kBmpMgBack), -1);
}

bool CN6ContainerMgBase::OnCreate() {
    tagPaxCtrlKnobParamEx knobs[kKnobCount];
    int covers[kKnobCount], meters[kKnobCount];
    for (int i = 0; i < kKnobCount; ++i) {
        knobs[i] = KnobRow(M::kKnobs[i]);
        covers[i] = G::kBmpCoverUnsigned;
        meters[i] = G::kBmpMeterUnsigned;
    }
    tagWynCtrlSwitchParamEx switches[kSwitchCount];
    int switchBmp[kSwitchCount];
    for (int i = 0; i < kSwitchCount; ++i) {
        const M::tagMgSwitch& s = M::kSwitches[i];
        switches[i] = {s.x, s.y, 0, 0, nullptr, nullptr, s.x, s.y, 2, 1, 0};
        switchBmp[i] = s.bitmap;
    }
    const tagN6CtrlGhostParam ghost{M::kGhostX, M::kGhostY, M::kGhostW, M::kGhostH};
    tagWynCtrlCharEditTextParamEx text{};
    text.x = text.backX = M::kBaseNoteText.x;
    text.y = text.backY = M::kBaseNoteText.y;
    text.charWidth = 6;
    text.charHeight = 9;
    text.lines = 1;
    text.columns = M::kBaseNoteColumns;
    text.minValue = 0;
    // The value is an index into sm_asBaseNoteText, so the highest is 9 for ten notes.
    text.maxValue = kBaseNoteCount - 1;
    text.selectionColour = 0x7F7F7FFF;
    text.cursorColour = 0x7F7F7FFF;
    static const int kFont[1] = {G::kBmpFont};

    CreateKnobsEx(&m_pKnobs, knobs, covers, meters, nullptr, kKnobCount, kKnob);
    CreateSwitchesEx(&m_pSwitches, switches, switchBmp, kSwitchCount, kSwit, G::kBmpMgBack);
    m_pSwitches[kSwitchSelect2].SetDisabledAlpha(0.35f);
    CreateGhosts(&m_pGhosts, &ghost, 1, kGhos);
    CreateEditTextsEx(&m_pEditTexts, &text, kFont, kFont, 1, kEdte, G::kBmpMgBack);
    CreateMenus(&m_pMenu, 0, 0);
    // Listening starts last, when the controls that a notification may touch exist. The result of
    // AddListener decides whether creation succeeds.
    return m_pHost->AddListener(static_cast<CN6HostListener*>(this));
}

void CN6ContainerMgBase::OnDestroy() {
    // Unsubscribe before the controls go, so that no notification arrives for a page half torn
    // down.
    if (m_pHost) m_pHost->RemoveListener(static_cast<CN6HostListener*>(this));
    DestroyKnobs(&m_pKnobs, kKnobCount);
    DestroySwitches(&m_pSwitches, kSwitchCount);
    DestroyGhosts(&m_pGhosts, 1);
    DestroyEditTexts(&m_pEditTexts, 1);
    DestroyMenus(&m_pMenu);
}

void CN6ContainerMgBase::CreateMenuItems(CWynPopupMenu* menu, long id) {
    if (id != 0 || !menu) return;
    // Items are inserted in parameter order, so position i stands for base note value i; the popup
    // relies on this when it checks the current value and stores the choice.
    for (int i = 0; i < kBaseNoteCount; ++i) menu->InsertItem(i, i + 1, sm_asBaseNoteMenuItem[i], 0);
}

// Finds the parameter behind a control from its kind and sub id, or null for an unknown kind or an
// index out of range. The result points into m_mInfo and is overwritten by the next successful
// call, so use it at once.
const tagN6CtrlInfo* CN6ContainerMgBase::InfoOf(const CWynControl* c) {
    if (!c) return nullptr;
    const int i = c->GetSubId();
    int k = -1;
    switch (c->GetId()) {
        case kKnob:
            if (i < 0 || i >= kKnobCount) return nullptr;
            k = M::kKnobs[i].k;
            break;
        case kSwit:
            if (i < 0 || i >= kSwitchCount) return nullptr;
            k = M::kSwitches[i].k;
            break;
        case kGhos:
        // The ghost lies over the base note text, so both stand for the same parameter.
        case kEdte: k = M::kBaseNoteParam; break;
        default: return nullptr;
    }
    m_mInfo = {static_cast<int32_t>(ParamId(k)), 0, 0, 0, 0, 1, 0};
    return &m_mInfo;
}

// ---- Showing the model.

void CN6ContainerMgBase::ShowParam(int k, bool update) {
    // Reads parameter k afresh from the model and puts it on its control. With update false the
    // control is set without a redraw, as OnRefresh needs before it paints.
    CN6Host* model = GetModel();
    if (!model || !m_pKnobs || !m_pSwitches || !m_pEditTexts) return;
    const long track = model->GetCurTrackNum();
    const long v = Param(track, k);
    char text[24];
    switch (k) {
        case kFrequency: {
            // One frequency parameter feeds two knobs, and tempo sync picks which of them receives
            // it.
            const bool times = Param(track, kTempoSync) != 0;
            CPaxCtrlKnob& knob = m_pKnobs[times ? kKnobTimes : kKnobFrequency];
            // The times knob keeps the raw value but prints its complement: value 0 reads 16,
            // value 12 reads 04 and value 15 reads 01.
            std::snprintf(text, sizeof text, "%02ld", times ? kTimesBase - v : v);
            knob.SetIntValue(static_cast<int>(v), update);
            knob.SetPtrValue(text, update);
            break;
        }
        case kDelay:
        case kIntensity: {
            CPaxCtrlKnob& knob = m_pKnobs[k == kDelay ? kKnobDelay : kKnobIntensity];
            std::snprintf(text, sizeof text, "%02ld", v);
            knob.SetIntValue(static_cast<int>(v), update);
            knob.SetPtrValue(text, update);
            break;
        }
        case kOscSelect:
            // The selection is a two-bit mask, bit 0 for the first target and bit 1 for the
            // second. Value 3 lights both switches, value 2 just the second.
            m_pSwitches[kSwitchSelect1].SetIntValue(static_cast<int>(v & 1), update);
            m_pSwitches[kSwitchSelect2].SetIntValue(static_cast<int>((v >> 1) & 1), update);
            break;
        case kWave:
            // Six wave switches act as a radio group: the one whose index equals the value is lit
            // and the rest go dark. Value 3 lights switch 5, since the waves start at 2.
            for (int i = 0; i < 6; ++i) m_pSwitches[kSwitchWave0 + i].SetIntValue(v == i ? 1 : 0, update);
            break;
        case kTempoSync: m_pSwitches[kSwitchTempoSync].SetIntValue(v ? 1 : 0, update); break;
        case kKeySync: m_pSwitches[kSwitchKeySync].SetIntValue(v ? 1 : 0, update); break;
        case kBaseNote:
            // A value outside the note table leaves the old text standing, which keeps the array
            // lookup in range.
            if (v < 0 || v >= kBaseNoteCount) break;
            m_pEditTexts[0].SetIntValue(static_cast<int>(v), update);
            m_pEditTexts[0].SetPtrValue(sm_asBaseNoteText[v], update);
            break;
        default: break;
    }
}

void CN6ContainerMgBase::UpdateEnableDisable(long track, bool update) {
    CN6Host* model = GetModel();
    if (!model || !m_pKnobs || !m_pSwitches || !m_pGhosts || !m_pEditTexts) return;
    // The whole page follows this answer for the track. The base note's ghost and text need tempo
    // sync as well, since the note has no use without it.
    const bool on = model->IsClearable(track) != 0;
    const bool tempo = Param(track, kTempoSync) != 0;
    const auto apply = [&](CWynControl& c, bool enable) {
        if (enable)
            c.Enable(update);
        else
            c.Disable(update);
    };
    for (int i = 0; i < kKnobCount; ++i) apply(m_pKnobs[i], on);
    for (int i = 0; i < kSwitchCount; ++i) apply(m_pSwitches[i], on);
    apply(m_pGhosts[0], on && tempo);
    apply(m_pEditTexts[0], on && tempo);
    const long mode = model->GetProgramParameter(track, kParamOscMode, 0, nullptr);
    // Runs after the loop above, which has just enabled this switch along with the rest. Modes 0
    // and 2 offer no second target, so it is turned off again.
    if (on && (mode == 0 || mode == 2)) m_pSwitches[kSwitchSelect2].Disable(update);
}

void CN6ContainerMgBase::DrawAt(int bitmap, int x, int y) {
    CWynBmp* bmp = Bitmap(bitmap);
    CWynOffscreenContext* ctx = m_pLayer ? m_pLayer->GetOffscreen() : nullptr;
    if (bmp && ctx) ctx->CopyBmp(m_rRect.left + x, m_rRect.top + y, bmp->GetWidth(), bmp->GetHeight(), bmp, 0, 0);
}

void CN6ContainerMgBase::OnRefresh() {
    CN6Host* model = GetModel();
    // Tests everything the painting below uses, so a refresh before creation or after destruction
    // draws nothing.
    if (!model || !m_pKnobs || !m_pSwitches || !m_pEditTexts || !m_pBackground) return;
    const long track = model->GetCurTrackNum();
    const long mode = model->GetProgramParameter(track, kParamOscMode, 0, nullptr);
    const bool tempo = Param(track, kTempoSync) != 0;
    DrawAt(G::kBmpMgBack, 0, 0);
    // The pitch page hides the second select switch for drums. The VDF and VDA pages instead get
    // their own tab and a pair of select plates.
    if (m_eGenerator == kPitch) {
        if (mode == 2) {
            DrawAt(G::kBmpMgDrums, M::kDrums.x, M::kDrums.y);
            m_pSwitches[kSwitchSelect2].Hide(false);
        } else {
            m_pSwitches[kSwitchSelect2].Show(false);
        }
    } else {
        const bool vdf = m_eGenerator == kVdf;
        DrawAt(vdf ? G::kBmpTabVdfMg : G::kBmpTabVdaMg, M::kTab.x, M::kTab.y);
        const G::tagPlace* plate = M::kSelectPlate[m_eGenerator];
        DrawAt(vdf ? G::kBmpMgVdf1 : G::kBmpMgVda1, plate[0].x, plate[0].y);
        DrawAt(vdf ? G::kBmpMgVdf2 : G::kBmpMgVda2, plate[1].x, plate[1].y);
    }
    if (tempo) DrawAt(G::kBmpMgTimes, M::kTimes.x, M::kTimes.y);
    // Exactly one of the frequency and times knobs is visible. The swap comes before the drawing
    // loops, which skip hidden controls.
    m_pKnobs[tempo ? kKnobTimes : kKnobFrequency].Show(false);
    m_pKnobs[tempo ? kKnobFrequency : kKnobTimes].Hide(false);
    // Enabling and values are both settled without redrawing, so the loops below paint controls in
    // their final state.
    UpdateEnableDisable(track, false);
    for (int k = kWave; k <= kIntensity; ++k) ShowParam(k, false);
    for (int i = 0; i < kKnobCount; ++i)
        if (m_pKnobs[i].IsShown()) m_pKnobs[i].Update(true, false);
    for (int i = 0; i < kSwitchCount; ++i)
        if (m_pSwitches[i].IsShown()) m_pSwitches[i].Update(true, false);
    m_pEditTexts[0].Update(true, false);
    // The pitch page needs the overlay in mode 0 alone, because in drum mode the second switch is
    // already hidden. The other two pages need it in any mode but 1. It is drawn after the
    // switches so that it covers them.
    const bool secondOff = m_eGenerator == kPitch ? mode == 0 : mode != 1;
    if (secondOff) {
        const int overlay = m_eGenerator == kPitch ? G::kBmpDisableOsc2
                            : m_eGenerator == kVdf ? G::kBmpDisableVdf2
                                                   : G::kBmpDisableVda2;
        DrawAt(overlay, M::kSecondDisabled[m_eGenerator].x, M::kSecondDisabled[m_eGenerator].y);
    }
    if (!tempo) DrawAt(G::kBmpDisableBaseNote, M::kDisableBaseNote.x, M::kDisableBaseNote.y);
    // Comes last because it works on the whole page rectangle, including the controls and overlays
    // just drawn.
    if (!model->IsClearable(track))
        ClearContainer(m_rRect.left, m_rRect.top, m_rRect.right - m_rRect.left, m_rRect.bottom - m_rRect.top);
}

void CN6ContainerMgBase::IdleControls(unsigned long ms) {
    const int step = static_cast<int>(ms);
    if (m_pKnobs)
        for (int i = 0; i < kKnobCount; ++i) m_pKnobs[i].Idle(step);
    if (m_pSwitches)
        for (int i = 0; i < kSwitchCount; ++i) m_pSwitches[i].Idle(step);
    CN6Host* model = GetModel();
    // The base note text idles only while the track's controls are enabled, the same test that
    // UpdateEnableDisable applies.
    if (m_pEditTexts && model && model->IsClearable(model->GetCurTrackNum())) m_pEditTexts[0].Idle(step);
}

// ---- Notifications: the current track only; other threads only record.

void CN6ContainerMgBase::OnParam(Generator g, int k, int32_t track) {
    CN6Host* model = GetModel();
    // A page receives the notifications of all three generators and of any track, so those that
    // are not its own are dropped here.
    if (g != m_eGenerator || !model || track != model->GetCurTrackNum()) return;
    if (k == kTempoSync) {
        // Knobs swap and the base note wakes or sleeps: the whole page.
        RequestRefresh();
        return;
    }
    // If the change may be shown now, it is; otherwise bit k stays recorded for
    // ApplyRecordedChanges. Delay, for example, is bit 7.
    if (ApplyNowOrRecord(1u << k)) ShowParam(k, true);
}

void CN6ContainerMgBase::OnN6HostProgParamOscModeChanged(int32_t track, int32_t newMode, int32_t oldMode) {
    // To or from drums the layer builds the page anew.
    CN6Host* model = GetModel();
    if (m_eGenerator != kPitch || !model || track != model->GetCurTrackNum()) return;
    // Switching between modes 0 and 1 changes whether the second oscillator is offered, which
    // affects a switch and an overlay, hence a full refresh.
    if ((newMode == 0 && oldMode == 1) || (newMode == 1 && oldMode == 0)) RequestRefresh();
}

// Shows the parameters whose bits were recorded by OnParam. Values are read from the model now, so
// several changes to one parameter end in a single update with the latest value.
void CN6ContainerMgBase::ApplyRecordedChanges(uint32_t bits) {
    for (int k = kWave; k <= kIntensity; ++k)
        if (bits & (1u << k)) ShowParam(k, true);
}

// ---- Gestures.

void CN6ContainerMgBase::OnWynCtrlIntValueChanged(CWynControl* c, int value) {
    CN6Host* model = GetModel();
    if (!model || !c) return;
    const long track = model->GetCurTrackNum();
    const int i = c->GetSubId();
    if (c->GetId() == kKnob) {
        // A report equal to the value the knob already holds is not written to the model.
        if (i >= 0 && i < kKnobCount && value != c->GetIntValue())
            model->SetProgramParameter(track, ParamId(M::kKnobs[i].k), 0, value, nullptr, true);
        return;
    }
    if (c->GetId() != kSwit || !(value & kPressed) || i < 0 || i >= kSwitchCount) return;
    const long select = Param(track, kOscSelect);
    switch (i) {
        // XOR flips one target and keeps the other: selection 1 with the second switch pressed
        // becomes 3, and pressed again returns to 1.
        case kSwitchSelect1: model->SetProgramParameter(track, ParamId(kOscSelect), select ^ 1, 0, nullptr, true); break;
        case kSwitchSelect2: model->SetProgramParameter(track, ParamId(kOscSelect), select ^ 2, 0, nullptr, true); break;
        // The model toggles the two sync switches whatever it is given.
        case kSwitchTempoSync: model->SetProgramParameter(track, ParamId(kTempoSync), 0, 0, nullptr, true); break;
        case kSwitchKeySync: model->SetProgramParameter(track, ParamId(kKeySync), 0, 0, nullptr, true); break;
        // What remains are the wave switches 2 to 7, so switch 5 stores wave 3.
        default: model->SetProgramParameter(track, ParamId(kWave), i - kSwitchWave0, 0, nullptr, true); break;
    }
}

void CN6ContainerMgBase::OnWynCtrlPtrValueChanged(CWynControl* c, void* value) {
    CN6Host* model = GetModel();
    const char* text = static_cast<const char*>(value);
    if (!model || !c || !text || c->GetId() != kKnob) return;
    const int i = c->GetSubId();
    if (i < 0 || i >= kKnobCount) return;
    const long track = model->GetCurTrackNum();
    // The other knobs pass their text on unread and leave its parsing to the model.
    if (i != kKnobTimes) {
        model->SetProgramParameterString(track, ParamId(M::kKnobs[i].k), 0, text, nullptr);
        return;
    }
    // The times knob is typed as it reads: n lengths is value 16 - n.
    while (*text == ' ') ++text;
    // Text that does not begin with a digit after the spaces is dropped and the value stays as it
    // was; a minus sign is rejected here too.
    if (!std::isdigit(static_cast<unsigned char>(*text))) return;
    long n = std::strtol(text, nullptr, 10);
    // Clamping to 1 to 16 keeps the stored value within 0 to 15. Typing 4 stores 12, 0 is taken as
    // 1 and stores 15, and 20 is taken as 16 and stores 0.
    if (n < 1) n = 1;
    if (n > kTimesBase) n = kTimesBase;
    model->SetProgramParameter(track, ParamId(kFrequency), 0, kTimesBase - n, nullptr, true);
}

bool CN6ContainerMgBase::OnWynCtrlMouseLButtonDown(CWynControl* c, int, int, int mods) {
    CN6Host* model = GetModel();
    if (!model || !c) return false;
    // Checked before the ghost, so a command click on the base note resets it to its default
    // instead of opening the menu. The press counts as handled even when the control has no
    // parameter.
    if (mods & kModCommand) {
        const tagN6CtrlInfo* info = InfoOf(c);
        if (info && info->param >= 0) ResetProgramParameterToDefault(model->GetCurTrackNum(), info->param);
        return true;
    }
    if (c->GetId() == kGhos) {
        ShowBaseNotePopup();
        return true;
    }
    return false;
}

bool CN6ContainerMgBase::OnWynCtrlMouseLButtonDoubleClick(CWynControl*, int, int, int) {
    // Knobs open typed entry with the text they show.
    return false;
}

bool CN6ContainerMgBase::OnWynCtrlMouseMove(CWynControl* c, int, int, int) {
    SetCursorForInfo(InfoOf(c));
    return false;
}

void CN6ContainerMgBase::ShowBaseNotePopup() {
    CN6Host* model = GetModel();
    if (!model || !m_pMenu) return;
    const long track = model->GetCurTrackNum();
    const long current = Param(track, kBaseNote);
    // The menu is reused between openings, so the earlier check mark must be cleared before the
    // current note is marked.
    m_pMenu->CheckAllItems(false);
    m_pMenu->CheckItem(static_cast<int>(current), true);
    // The popup wants window coordinates: the neighbouring layers' sizes, then the page's corner,
    // then the ghost's place in the page.
    const int x = m_iLeftLayerWidth + m_rRect.left + M::kGhostX;
    const int y = m_iUpperLayerHeight + m_rRect.top + M::kGhostY;
    const int choice = m_pMenu->TrackPopup(x, y, GetWindow(), static_cast<int>(current));
    // A result outside the note range or equal to the current note writes nothing, so closing the
    // menu without a new choice causes no parameter change.
    if (choice >= 0 && choice < kBaseNoteCount && choice != current)
        model->SetProgramParameter(track, ParamId(kBaseNote), choice, 0, nullptr, true);
}
