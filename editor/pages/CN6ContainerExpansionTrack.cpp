/*
 * Runs a single mixer strip whose controls all act on track 0. OnCreate builds knobs, switches,
 * ghosts, the name field and the menus from the geometry tables, then registers as a host
 * listener. OnRefresh lays out and paints the whole strip from the model, while a notification
 * updates just its own control, or leaves a bit for ApplyRecordedChanges when it may not draw at
 * once. In the other direction the control callbacks send drags, clicks and typed text to the
 * model. The mouse handlers open the output, utility and CC menus, and the edit callbacks bracket
 * knob, mute and solo gestures for the host.
 */
#include "editor/pages/CN6ContainerExpansionTrack.h"

#include <cstdio>

#include "editor/controls/N6KnobDials.h"
#include "editor/pages/CN6ContainerTrack.h"
#include "editor/pages/CN6StripGestures.h"
#include "editor/pages/N6ExpansionStripGeometry.h"
#include "plugin/CN6Host.h"
#include "toolkit/CWynBmp.h"
#include "toolkit/CWynCtrlCharEditText.h"
#include "toolkit/CWynEditTextEngine.h"
#include "toolkit/CWynOffscreenContext.h"
#include "toolkit/CWynPopupMenu.h"
#include "toolkit/CWynWindowLayer.h"

namespace G = N6ExpansionStripGeometry;

namespace {

// Each control group is created with one of these as its id. The callbacks switch on GetId() to
// find the group and use GetSubId() as the index within it.
constexpr int kKnob = N6Kind("knob");
constexpr int kSwit = N6Kind("swit");
constexpr int kGhos = N6Kind("ghos");
constexpr int kEdit = N6Kind("edit");

constexpr long kTrack = 0;
// Track parameter ids as GetTrackParameter takes them. They also fill the param field of the
// switch and ghost tables below, so a changed id carries through to both.
constexpr long kParamPan = 1, kParamAB = 2, kParamCD = 3, kParamMute = 4, kParamSolo = 5, kParamIfx = 6;
constexpr int kModeProg = 2;
constexpr int kPressed = CN6StripGestures::kPressed;
// ShowUtilityMenu passes these to EnableItem and RunUtility switches on them. They follow the
// order of the shared text table; 3, 6 and 9 have no name here and end in RunUtility's default
// case.
constexpr int kUtilLoad = 0, kUtilWrite = 1, kUtilSearch = 2, kUtilCopy = 4, kUtilPaste = 5, kUtilClear = 7,
              kUtilInitialize = 8, kUtilApply = 10, kUtilCount = 11;
// Character codes of the sign glyphs in the knob font, written with %c; they are not the ASCII
// signs, so the text SetKnob builds is readable only in that font.
constexpr char kGlyphPlus = 2, kGlyphMinus = 4;

// The automation index of knob i: level 1, pan 2, the offsets 6-13.
long HostIndexOfKnob(int i) {
    // Two ranges of parameter ids are packed into one run of host indexes. Pan, id 1, gives 1 + 1
    // = 2; id 18 gives 18 - 13 = 5 and so index 6; id 25 gives index 13. BeginEdit and EndEdit
    // both rely on this mapping.
    const long param = G::kKnobs[i].param;
    const long k = param <= kParamPan ? param : param - 13;
    return 1 + k;
}

// Turns one geometry row into the parameters of a knob. Knobs 0 and 1, level and pan, are the big
// ones; the rest are the small offset knobs.
tagPaxCtrlKnobParamEx KnobRow(int i) {
    const G::tagKnob& k = G::kKnobs[i];
    const bool big = i < 2;
    tagPaxCtrlKnobParamEx r{};
    r.x = k.x;
    r.y = k.y;
    r.minValue = k.minValue;
    r.maxValue = k.maxValue;
    // The arc starts from the neutral value: 50 is the middle of pan, while level and the signed
    // offsets start from 0.
    r.origin = i == 1 ? 50 : 0;
    // Level and pan reach half a pixel further than the offsets.
    namespace D = N6KnobDials;
    // The offsets share one dial. For the two big knobs the meter named in the row decides between
    // the signed and the unsigned wide dial, so changing a meter in the geometry table also
    // changes the dial.
    D::SetDial(r, !big ? D::kBigSigned : k.meter == D::kBigWideSigned.meter ? D::kBigWideSigned : D::kBigWideUnsigned);
    r.arcMargin = big ? 0.0872665f : 0.0523599f;
    r.unlitColor = big ? 0xFF444444 : 0xFF181818;
    r.unused16 = 0xFFFFFFFF;
    r.textX = k.textX;
    r.textY = G::kKnobTextY;
    r.charCount = k.chars;
    r.dragRate = 1.0f;
    r.fineDragRate = 0.1f;
    r.keyStep = 1;
    return r;
}

}  // namespace

// clang-format off
const tagN6CtrlInfo CN6ContainerExpansionTrack::sm_amKnobInfo[kKnobCount] = {
    {0, 0, 0, 0, 0, 1, 0}, {1, 0, 0, 0, 0, 1, 0}, {18, 0, 0, 0, 1, 1, 0}, {20, 0, 0, 1, 1, 1, 0},
    {19, 0, 0, 1, 1, 1, 0}, {21, 0, 0, 0, 1, 1, 0}, {22, 0, 0, 0, 1, 1, 0}, {23, 0, 0, 0, 1, 1, 0},
    {24, 0, 0, 0, 1, 1, 0}, {25, 0, 0, 0, 1, 1, 0},
};
// Rows follow the switch index: solo, mute, Ifx, utility, AB, CD. The utility switch has -1
// because it stands for no parameter, and a command-click on it therefore resets nothing.
const tagN6CtrlInfo CN6ContainerExpansionTrack::sm_amSwitchInfo[kSwitchCount] = {
    {kParamSolo, 0, 0, 0, 0, 1, 0}, {kParamMute, 0, 0, 0, 0, 1, 0}, {kParamIfx, 0, 0, 0, 0, 1, 0},
    {-1, 0, 0, 0, 0, 1, 0}, {kParamAB, 0, 0, 0, 0, 1, 0}, {kParamCD, 0, 0, 0, 0, 1, 0},
};
// The ghosts carry the same parameters as the AB and CD switches, so a command-click on a ghost
// resets that output bus.
const tagN6CtrlInfo CN6ContainerExpansionTrack::sm_amGhostInfo[kGhostCount] = {
    {kParamAB, 0, 0, 0, 0, 1, 0}, {kParamCD, 0, 0, 0, 0, 1, 0},
};
const tagN6CtrlInfo CN6ContainerExpansionTrack::sm_amEditTextInfo[1] = {{-1, 0, 0, 0, 0, 1, 0}};
// clang-format on

CN6ContainerExpansionTrack::CN6ContainerExpansionTrack()
    : m_pKnobs(nullptr), m_pSwitches(nullptr), m_pGhosts(nullptr), m_pEditTexts(nullptr),
      m_pOutputMenu(nullptr), m_pUtilityMenu(nullptr), m_pCCListMenu(nullptr), m_pLearnMenu(nullptr) {}

// Destroy runs here and not from the base destructor, because virtual calls made after this
// destructor has finished would no longer reach this class's overrides.
CN6ContainerExpansionTrack::~CN6ContainerExpansionTrack() {
    if (GetHost()) Destroy();
}

int CN6ContainerExpansionTrack::GetOffsetX() { return G::kLeft; }
int CN6ContainerExpansionTrack::GetOffsetY() { return G::kTop; }
int CN6ContainerExpansionTrack::GetWidth() { return G::kWidth; }
int CN6ContainerExpansionTrack::GetHeight() { return G::kHeight; }

// The rect holds corners, so the right and bottom edges are offset plus size.
bool CN6ContainerExpansionTrack::Create(CWynWindowLayer* layer, CPaxHost* host) {
    const int left = GetOffsetX(), top = GetOffsetY();
    const tagWynRect rect{left, top, left + GetWidth(), top + GetHeight()};
    return CN6ContainerBase::Create(layer, host, &rect, Bitmap(G::kBackground), -1);
}

// Collects the parameters of each group in local arrays, creates the controls from them, then the
// menus, and registers with the host last.
bool CN6ContainerExpansionTrack::OnCreate() {
    tagPaxCtrlKnobParamEx knobs[kKnobCount];
    int covers[kKnobCount], meters[kKnobCount];
    for (int i = 0; i < kKnobCount; ++i) {
        knobs[i] = KnobRow(i);
        covers[i] = G::kKnobs[i].cover;
        meters[i] = G::kKnobs[i].meter;
    }
    tagWynCtrlSwitchParamEx switches[kSwitchCount];
    int switchBmp[kSwitchCount];
    for (int i = 0; i < kSwitchCount; ++i) {
        const G::tagPlace& p = G::kSwitches[i];
        switches[i] = {p.x, p.y, 0, 0, nullptr, nullptr, p.x, p.y, G::kSwitchStates[i], 1, G::kSwitchDisabledFrame[i]};
        switchBmp[i] = p.bitmap;
    }
    tagN6CtrlGhostParam ghosts[kGhostCount];
    for (int i = 0; i < kGhostCount; ++i) ghosts[i] = {G::kGhosts[i].x, G::kGhosts[i].y, G::kGhosts[i].width, G::kGhosts[i].height};
    tagWynCtrlCharEditTextParamEx name{};
    name.x = name.backX = G::kName.x;
    name.y = name.backY = G::kName.y;
    name.charWidth = 6;
    name.charHeight = 11;
    name.lines = 1;
    name.columns = G::kNameColumns;
    name.maxValue = G::kNameMax;
    name.selectionColour = 0xFF2C4A56;
    name.cursorColour = 0xFFE8A33C;
    name.dragStep = 0.25f;
    name.fineDragStep = 0.05f;
    static const int kNameFont[1] = {G::kName.bitmap};

    CreateKnobsEx(&m_pKnobs, knobs, covers, meters, nullptr, kKnobCount, kKnob);
    // Pan is typed the way SetKnob shows it, with a letter for the side, so its editor also
    // accepts C, L and R in either case. The other knobs keep their default filter.
    if (CWynEditTextEngine* e = m_pKnobs[1].GetEngine()) e->SetInputFilter("0123456789CLRclr ");
    CreateGhosts(&m_pGhosts, ghosts, kGhostCount, kGhos);
    CreateSwitchesEx(&m_pSwitches, switches, switchBmp, kSwitchCount, kSwit, G::kBackground);
    CreateEditTextsEx(&m_pEditTexts, &name, kNameFont, kNameFont, 1, kEdit, G::kBackground);
    // The CC list must exist before CreateCCLearnMenus, which takes it as the submenu of the learn
    // menu.
    CreateCCListMenus(&m_pCCListMenu);
    CreateMenus(&m_pOutputMenu, kOutputMenuItems, 0);
    CreateMenus(&m_pUtilityMenu, kUtilityMenuItems, 0);
    CreateCCLearnMenus(&m_pLearnMenu, m_pCCListMenu);
    // Registering comes last so that no notification arrives while controls are still being made.
    // Its result is the result of OnCreate, so a refused registration counts as a failed creation.
    return m_pHost->AddListener(static_cast<CN6HostListener*>(this));
}

// The listener goes first, so that no notification can reach a control that is being destroyed.
void CN6ContainerExpansionTrack::OnDestroy() {
    if (m_pHost) m_pHost->RemoveListener(static_cast<CN6HostListener*>(this));
    DestroyKnobs(&m_pKnobs, kKnobCount);
    DestroyGhosts(&m_pGhosts, kGhostCount);
    DestroySwitches(&m_pSwitches, kSwitchCount);
    DestroyEditTexts(&m_pEditTexts, 1);
    // The learn menu holds the list as its submenu: it goes first.
    DestroyMenus(&m_pLearnMenu);
    DestroyMenus(&m_pOutputMenu);
    DestroyMenus(&m_pUtilityMenu);
    DestroyMenus(&m_pCCListMenu);
}

// Fills a menu according to the id given to CreateMenus in OnCreate. The texts are shared with
// CN6ContainerTrack, so a change in the order or length of its tables must be matched by the kUtil
// constants and the loop bounds here.
void CN6ContainerExpansionTrack::CreateMenuItems(CWynPopupMenu* menu, long id) {
    if (id == kOutputMenuItems) {
        for (int i = 0; i < 9; ++i) menu->InsertItem(i, i, CN6ContainerTrack::sm_asStereoOutputMenuItemText[i], 0);
    } else if (id == kUtilityMenuItems) {
        // The second number is one higher than the row here, so row 0 gets 1 and row 10 gets 11,
        // unlike the output menu, where both numbers are the same.
        for (int i = 0; i < kUtilCount; ++i)
            menu->InsertItem(i, i + 1, CN6ContainerTrack::sm_asTrackUtilityMenuItemText[i],
                             CN6ContainerTrack::sm_aiTrackUtilityMenuItemFlag[i]
                                 ? static_cast<unsigned>(CWynPopupMenu::kFlagSeparator)
                                 : 0u);
    }
}

// Finds the table row behind a control, or null for a foreign id or an index out of range. Callers
// must handle both null and a row whose param is -1.
const tagN6CtrlInfo* CN6ContainerExpansionTrack::InfoOf(const CWynControl* c) const {
    const int i = c->GetSubId();
    switch (c->GetId()) {
        case kKnob: return i >= 0 && i < kKnobCount ? &sm_amKnobInfo[i] : nullptr;
        case kSwit: return i >= 0 && i < kSwitchCount ? &sm_amSwitchInfo[i] : nullptr;
        case kGhos: return i >= 0 && i < kGhostCount ? &sm_amGhostInfo[i] : nullptr;
        case kEdit: return i == 0 ? &sm_amEditTextInfo[0] : nullptr;
        default: return nullptr;
    }
}

// ---- Showing the model.

void CN6ContainerExpansionTrack::SetKnob(int i, long v, bool redraw) {
    // Notifications and refreshes both end here, so the value, the modulation value and the text
    // of a knob stay in step.
    if (!m_pKnobs) return;
    CPaxCtrlKnob& k = m_pKnobs[i];
    char text[24];
    // Level is padded to two digits: 5 shows as "05", 127 as "127".
    if (i == 0) {
        std::snprintf(text, sizeof text, "%02ld", v);
    } else if (i == 1) {
        // Pan is shown as a distance from the centre at 50: 20 becomes "L30", 50 becomes "C00" and
        // 64 becomes "R14".
        if (v < 50)
            std::snprintf(text, sizeof text, "L%02ld", 50 - v);
        else if (v == 50)
            std::snprintf(text, sizeof text, "C%02ld", 0L);
        else
            std::snprintf(text, sizeof text, "R%02ld", v - 50);
    } else {
        // The knob font's sign glyphs, then the magnitude.
        std::snprintf(text, sizeof text, "%c%02ld", v < 0 ? kGlyphMinus : kGlyphPlus, v < 0 ? -v : v);
    }
    k.SetIntValue(static_cast<int>(v), redraw);
    // The offset knobs also take the value as their modulation value; level and pan leave theirs
    // untouched.
    if (i >= 2) k.SetModValue(static_cast<int>(v), redraw);
    // The text lives in a local buffer, so the pointer is valid only during this call.
    k.SetPtrValue(text, redraw);
}

// Reads every shown value afresh from the model. OnRefresh passes false, because it paints all the
// controls itself afterwards.
void CN6ContainerExpansionTrack::SetControlsFromModel(bool r) {
    CN6Host* model = GetModel();
    if (!model || !m_pSwitches || !m_pEditTexts) return;
    const auto param = [&](long id) { return model->GetTrackParameter(kTrack, id, 0, nullptr); };
    for (int i = 0; i < kKnobCount; ++i) SetKnob(i, param(G::kKnobs[i].param), r);
    const bool program = model->GetEffectiveMode() == kModeProg;
    CWynCtrlSwitch& solo = m_pSwitches[kSwitchSolo];
    // In Program mode there is one track, so solo is fixed: disabled and set to 2, whatever the
    // model holds. In the other modes it is usable and shows the real parameter.
    if (program) {
        solo.Disable(r);
        solo.SetIntValue(2, r);
    } else {
        solo.Enable(r);
        solo.SetIntValue(static_cast<int>(param(kParamSolo)), r);
    }
    CWynCtrlSwitch& mute = m_pSwitches[kSwitchMute];
    mute.SetIntValue(static_cast<int>(param(kParamMute)), r);
    // Mute is likewise locked in Program mode, but unlike solo it still shows the model's value.
    if (program)
        mute.Disable(r);
    else
        mute.Enable(r);
    m_pSwitches[kSwitchIfx].SetIntValue(static_cast<int>(param(kParamIfx)), r);
    m_pSwitches[kSwitchIfx].Enable(r);
    m_pSwitches[kSwitchAB].SetIntValue(static_cast<int>(param(kParamAB)), r);
    m_pSwitches[kSwitchCD].SetIntValue(static_cast<int>(param(kParamCD)), r);
    // Room for 15 characters and the terminator; clearing it first leaves an empty string if
    // nothing is written.
    char name[16] = {};
    model->GetTrackProgramName(kTrack, name);
    m_pEditTexts[0].SetPtrValue(name, r);
    // The field's integer is the program offset. OnWynCtrlIntValueChanged hands it to StepProgram
    // as the old value, so it has to be current for a step to be measured correctly.
    m_pEditTexts[0].SetIntValue(static_cast<int>(model->GetProgramOffset(kTrack)), r);
    if (model->IsClearable(kTrack))
        m_pEditTexts[0].Enable(r);
    else
        m_pEditTexts[0].Disable(r);
}

// Arranges the strip for the oscillator mode, where 2 means drums. The drum layout gives up the
// pan knob and shows a CD output beside a moved AB output. Nothing is redrawn here, as OnRefresh
// repaints the strip right after.
void CN6ContainerExpansionTrack::UpdateOscMode() {
    CN6Host* model = GetModel();
    if (!model || !m_pSwitches || !m_pGhosts || !m_pKnobs) return;
    // Control positions are relative to the layer while the geometry tables are relative to the
    // strip, so the strip's corner is added to each.
    const int ox = m_rRect.left, oy = m_rRect.top;
    const bool drums = model->GetProgramParameter(kTrack, 0, 0, nullptr) == 2;
    CWynCtrlSwitch& ab = m_pSwitches[kSwitchAB];
    CWynCtrlSwitch& cd = m_pSwitches[kSwitchCD];
    CN6CtrlGhost& abGhost = m_pGhosts[0];
    CN6CtrlGhost& cdGhost = m_pGhosts[1];
    if (drums) {
        m_pKnobs[1].Hide(false);
        ab.Move(ox + G::kDrumsAB.x, oy + G::kDrumsAB.y, false);
        abGhost.Move(ox + G::kDrumsABGhost.x, oy + G::kDrumsABGhost.y, false);
        cd.Move(ox + G::kDrumsCD.x, oy + G::kDrumsCD.y, false);
        cdGhost.Move(ox + G::kDrumsCDGhost.x, oy + G::kDrumsCDGhost.y, false);
        cd.Show(false);
        cdGhost.Show(false);
    } else {
        m_pKnobs[1].Show(false);
        // CD and its ghost are only hidden, not moved back: the drum branch sets their place again
        // before it shows them. AB is visible in both layouts and so has to return to its normal
        // place.
        cd.Hide(false);
        cdGhost.Hide(false);
        ab.Move(ox + G::kSwitches[kSwitchAB].x, oy + G::kSwitches[kSwitchAB].y, false);
        abGhost.Move(ox + G::kGhosts[0].x, oy + G::kGhosts[0].y, false);
    }
}

// Runs in OnRefresh before the controls are painted, so the knob appears disabled from the start.
// Repeating it on every refresh does no harm, since it sets the same state again.
void CN6ContainerExpansionTrack::DisableControlsForVxEdition() {
    // Only outputs "-", "1+2" and "3+4"; the resonance offset is not edited here.
    if (m_pOutputMenu)
        for (int i = 3; i < 9; ++i) m_pOutputMenu->EnableItem(i, false);
    if (!m_pKnobs) return;
    CPaxCtrlKnob& reso = m_pKnobs[G::kResonanceKnob];
    reso.SetDisabledVeilColor(0x7F2D2D2D);
    reso.SetDisabledAlpha(0.15f);
    // Disabling does not freeze the display: OnKnobParam still moves this knob when the track's
    // resonance changes.
    reso.Disable(false);
}

void CN6ContainerExpansionTrack::OnRefresh() {
    CN6Host* model = GetModel();
    if (!model || !m_pLayer || !m_pKnobs) return;
    // The layout comes first, then the background, which wipes whatever the previous layout left
    // behind, then the badge, and the controls on top. Painting a control before the background
    // would erase it.
    UpdateOscMode();
    CWynOffscreenContext* ctx = m_pLayer->GetOffscreen();
    if (ctx && m_pBackground)
        ctx->CopyBmp(m_rRect.left, m_rRect.top, m_pBackground->GetWidth(), m_pBackground->GetHeight(),
                     m_pBackground, 0, 0);
    // The badge belongs to the drum layout only, and is skipped if its bitmap cannot be had.
    if (ctx && model->GetProgramParameter(kTrack, 0, 0, nullptr) == 2)
        if (CWynBmp* badge = Bitmap(G::kDrumBadge.bitmap))
            ctx->CopyBmp(m_rRect.left + G::kDrumBadge.x, m_rRect.top + G::kDrumBadge.y, badge->GetWidth(),
                         badge->GetHeight(), badge, 0, 0);
    SetControlsFromModel(false);
    // Must come before the Update loop, as Disable is called without a redraw.
    DisableControlsForVxEdition();
    for (int i = 0; i < kKnobCount; ++i) m_pKnobs[i].Update(true, false);
    for (int i = 0; i < kSwitchCount; ++i) m_pSwitches[i].Update(true, false);
    m_pEditTexts[0].Update(true, false);
}

// Passes the elapsed time on to the knobs, switches and name field; each group is checked because
// idle calls may come when it does not exist.
void CN6ContainerExpansionTrack::IdleControls(unsigned long ms) {
    const int step = static_cast<int>(ms);
    if (m_pKnobs)
        for (int i = 0; i < kKnobCount; ++i) m_pKnobs[i].Idle(step);
    if (m_pSwitches)
        for (int i = 0; i < kSwitchCount; ++i) m_pSwitches[i].Idle(step);
    if (m_pEditTexts) m_pEditTexts[0].Idle(step);
}

// Carries out what notifications recorded. Only bits were kept, not values, so each value is read
// from the model now, and several changes to one parameter end in a single redraw with the latest
// value.
void CN6ContainerExpansionTrack::ApplyRecordedChanges(uint32_t bits) {
    CN6Host* model = GetModel();
    if (!model || !m_pKnobs || !m_pSwitches) return;
    const auto param = [&](long id) { return model->GetTrackParameter(kTrack, id, 0, nullptr); };
    // Bits 0 to 9 are the knob indexes, the same 1u << knob that OnKnobParam records, so knob 4 is
    // bit value 16. Other change bits must stay clear of them.
    for (int i = 0; i < kKnobCount; ++i)
        if (bits & (1u << i)) SetKnob(i, param(G::kKnobs[i].param), true);
    // Solo is set to the fixed 2 and not read back, just as in its direct notification.
    if (bits & kChangedSolo) m_pSwitches[kSwitchSolo].SetIntValue(2, true);
    if (bits & kChangedMute) m_pSwitches[kSwitchMute].SetIntValue(static_cast<int>(param(kParamMute)), true);
    if (bits & kChangedIfx) m_pSwitches[kSwitchIfx].SetIntValue(static_cast<int>(param(kParamIfx)), true);
    if (bits & kChangedAB) m_pSwitches[kSwitchAB].SetIntValue(static_cast<int>(param(kParamAB)), true);
    if (bits & kChangedCD) m_pSwitches[kSwitchCD].SetIntValue(static_cast<int>(param(kParamCD)), true);
    if ((bits & kChangedName) && m_pEditTexts) {
        char name[16] = {};
        model->GetTrackProgramName(kTrack, name);
        m_pEditTexts[0].SetPtrValue(name, true);
    }
    // Comes last because a change of layout needs a full refresh rather than one control.
    if (bits & kChangedOscMode) model->RefreshFromGui();
}

// ---- Notifications: track 0 only; other threads only record.

void CN6ContainerExpansionTrack::OnKnobParam(int knob, int32_t track, int32_t value) {
    // The order of the test matters: ApplyNowOrRecord records the bit when the change may not be
    // shown now, so the track is checked first to keep other tracks from leaving bits behind.
    if (track == kTrack && ApplyNowOrRecord(1u << knob)) SetKnob(knob, value, true);
}

void CN6ContainerExpansionTrack::OnN6HostTrackProgramNameChanged(int32_t track, char* name) {
    // Recording comes before the checks of the field and the name, so a change from another thread
    // is noted in any case; ApplyRecordedChanges then fetches the name itself and the pointer is
    // not kept.
    if (track != kTrack || !ApplyNowOrRecord(kChangedName) || !m_pEditTexts || !name) return;
    m_pEditTexts[0].SetPtrValue(name, true);
}
void CN6ContainerExpansionTrack::OnN6HostTrackParamLevelChanged(int32_t t, int32_t v) { OnKnobParam(0, t, v); }
void CN6ContainerExpansionTrack::OnN6HostTrackParamPanChanged(int32_t t, int32_t v) { OnKnobParam(1, t, v); }
void CN6ContainerExpansionTrack::OnN6HostTrackParamOscBalanceChanged(int32_t t, int32_t v) { OnKnobParam(2, t, v); }
// The numbers passed on are knob positions, not parameter ids. Resonance is knob 3 with id 20 and
// cutoff is knob 4 with id 19, so the two run in opposite order.
void CN6ContainerExpansionTrack::OnN6HostTrackParamResonanceChanged(int32_t t, int32_t v) { OnKnobParam(3, t, v); }
void CN6ContainerExpansionTrack::OnN6HostTrackParamVdfCutoffChanged(int32_t t, int32_t v) { OnKnobParam(4, t, v); }
void CN6ContainerExpansionTrack::OnN6HostTrackParamVdfEgIntensityChanged(int32_t t, int32_t v) {
    OnKnobParam(5, t, v);
}
void CN6ContainerExpansionTrack::OnN6HostTrackParamAttackTimeChanged(int32_t t, int32_t v) { OnKnobParam(6, t, v); }
void CN6ContainerExpansionTrack::OnN6HostTrackParamDecayTimeChanged(int32_t t, int32_t v) { OnKnobParam(7, t, v); }
void CN6ContainerExpansionTrack::OnN6HostTrackParamReleaseTimeChanged(int32_t t, int32_t v) { OnKnobParam(8, t, v); }
void CN6ContainerExpansionTrack::OnN6HostTrackParamDryEffectBalanceChanged(int32_t t, int32_t v) {
    OnKnobParam(9, t, v);
}

void CN6ContainerExpansionTrack::OnN6HostTrackParamABOutBusChanged(int32_t track, int32_t value) {
    if (track == kTrack && ApplyNowOrRecord(kChangedAB) && m_pSwitches) m_pSwitches[kSwitchAB].SetIntValue(value, true);
}
void CN6ContainerExpansionTrack::OnN6HostTrackParamCDOutBusChanged(int32_t track, int32_t value) {
    if (track == kTrack && ApplyNowOrRecord(kChangedCD) && m_pSwitches) m_pSwitches[kSwitchCD].SetIntValue(value, true);
}
void CN6ContainerExpansionTrack::OnN6HostTrackParamSoloChanged(int32_t track, int32_t) {
    // The only track of Program mode is always heard: the switch stays lit.
    if (track == kTrack && ApplyNowOrRecord(kChangedSolo) && m_pSwitches) m_pSwitches[kSwitchSolo].SetIntValue(2, true);
}
void CN6ContainerExpansionTrack::OnN6HostTrackParamMuteChanged(int32_t track, int32_t value) {
    if (track == kTrack && ApplyNowOrRecord(kChangedMute) && m_pSwitches) m_pSwitches[kSwitchMute].SetIntValue(value, true);
}
void CN6ContainerExpansionTrack::OnN6HostTrackParamIfxSwitchChanged(int32_t track, int32_t value) {
    if (track == kTrack && ApplyNowOrRecord(kChangedIfx) && m_pSwitches) m_pSwitches[kSwitchIfx].SetIntValue(value, true);
}

void CN6ContainerExpansionTrack::OnN6HostProgParamOscModeChanged(int32_t track, int32_t newMode, int32_t oldMode) {
    // Only a move into or out of drum mode changes the layout. Going from 0 to 1 is ignored, while
    // 1 to 2 or 2 to 0 asks for a full refresh.
    if (track != kTrack || newMode == oldMode || (newMode != 2 && oldMode != 2)) return;
    if (ApplyNowOrRecord(kChangedOscMode))
        if (CN6Host* model = GetModel()) model->RefreshFromGui();
}

// ---- Gestures.

void CN6ContainerExpansionTrack::OnWynCtrlIntValueChanged(CWynControl* c, int value) {
    // During this call value is the requested new value and c->GetIntValue() still the old one.
    // Knobs and the name field pass the request to the model and do not set themselves here.
    CN6Host* model = GetModel();
    if (!model || !c) return;
    const int i = c->GetSubId();
    switch (c->GetId()) {
        case kKnob:
            if (i < 0 || i >= kKnobCount) break;
            // Level and pan only on a change; the offsets on every report.
            if (i >= 2 || value != c->GetIntValue())
                model->SetTrackParameter(kTrack, G::kKnobs[i].param, 0, value, nullptr);
            break;
        case kSwit:
            // Covers solo, mute and Ifx, which lie next to each other in the switch order. AB and
            // CD have no branch: their value is chosen in the menu that their ghosts open.
            if (i >= kSwitchSolo && i <= kSwitchIfx) {
                CN6StripGestures::ToggleOnPress(model, kTrack, sm_amSwitchInfo[i].param, value, c->GetIntValue());
            } else if (i == kSwitchUtility) {
                // The utility switch holds no parameter, so it just drops its pressed bit and
                // keeps the rest of the value.
                c->SetIntValue(value & ~kPressed, true);
            }
            break;
        case kEdit: CN6StripGestures::StepProgram(model, kTrack, value, c->GetIntValue()); break;
        default: break;
    }
}

void CN6ContainerExpansionTrack::OnWynCtrlPtrValueChanged(CWynControl* c, void* value) {
    CN6Host* model = GetModel();
    const char* text = static_cast<const char*>(value);
    if (!model || !c || !text) return;
    const int i = c->GetSubId();
    if (c->GetId() == kKnob && i >= 0 && i < kKnobCount) {
        // Pan text can carry a side letter and needs its own parsing; for the other knobs the
        // model interprets the string.
        if (i == 1) {
            CN6StripGestures::TypePan(model, kTrack, text);
        } else {
            model->SetTrackParameterString(kTrack, G::kKnobs[i].param, 0, text, nullptr);
        }
    } else if (c->GetId() == kEdit) {
        model->SetTrackProgramName(kTrack, text);
    }
}

// Returns true when the click has been dealt with here, and false to leave it to the control, as
// for an ordinary knob drag.
bool CN6ContainerExpansionTrack::OnWynCtrlMouseLButtonDown(CWynControl* c, int, int, int mods) {
    if (!c || !GetModel()) return false;
    // Tested first, so a command-click never opens a menu. It counts as handled even where there
    // is no parameter to reset, as on the utility switch or the name field.
    if (mods & kModCommand) {
        const tagN6CtrlInfo* info = InfoOf(c);
        if (info && info->param >= 0) ResetTrackParameterToDefault(kTrack, info->param);
        return true;
    }
    if (c->GetId() == kSwit && c->GetSubId() == kSwitchUtility) {
        ShowUtilityMenu();
        return true;
    }
    if (c->GetId() == kGhos) {
        ShowOutputMenu(c->GetSubId());
        return true;
    }
    return false;
}

// Opens the CC menu for a knob whose table row allows an assignment; on other controls the click
// is left unhandled.
bool CN6ContainerExpansionTrack::OnWynCtrlMouseRButtonDown(CWynControl* c, int, int, int) {
    CN6Host* model = GetModel();
    if (!c || !model || c->GetId() != kKnob) return false;
    const int i = c->GetSubId();
    if (i < 0 || i >= kKnobCount || !sm_amKnobInfo[i].ccAssignable) return false;
    const long p = sm_amKnobInfo[i].param;
    const long cc = model->GetTrackParamCC(p);
    // The list is shared by the knobs, so the check mark of the previous one is cleared first.
    // Items are shifted by one: controller 7 checks item 8, and -1 would check item 0.
    m_pCCListMenu->CheckAllItems(false);
    m_pCCListMenu->CheckItem(static_cast<int>(cc + 1), true);
    ShowCCMenu(m_pLearnMenu, G::kKnobs[i].x - 15, G::kKnobs[i].y + 90, p);
    return true;
}

bool CN6ContainerExpansionTrack::OnWynCtrlMouseMove(CWynControl* c, int, int, int) {
    CN6Host* model = GetModel();
    if (!c) return false;
    // Solo is disabled in Program mode, so it gets the cursor of a control without a parameter.
    if (c->GetId() == kSwit && c->GetSubId() == kSwitchSolo && model && model->GetEffectiveMode() == kModeProg) {
        SetCursorForInfo(nullptr);
        return false;
    }
    SetCursorForInfo(InfoOf(c));
    return false;
}

// Opens a host edit for knobs, mute and solo; the other controls report none. OnWynCtrlEndEdit
// must use exactly the same indexes, or an edit would be left open.
void CN6ContainerExpansionTrack::OnWynCtrlBeginEdit(CWynControl* c) {
    if (!c || !m_pHost) return;
    if (c->GetId() == kKnob && c->GetSubId() < kKnobCount) m_pHost->BeginEdit(HostIndexOfKnob(c->GetSubId()));
    // Mute and solo are host indexes 3 and 4, between pan at 2 and the first offset at 6.
    if (c->GetId() == kSwit && c->GetSubId() == kSwitchMute) m_pHost->BeginEdit(1 + 2);
    if (c->GetId() == kSwit && c->GetSubId() == kSwitchSolo) m_pHost->BeginEdit(1 + 3);
}

void CN6ContainerExpansionTrack::OnWynCtrlEndEdit(CWynControl* c) {
    if (!c || !m_pHost) return;
    if (c->GetId() == kKnob && c->GetSubId() < kKnobCount) m_pHost->EndEdit(HostIndexOfKnob(c->GetSubId()));
    if (c->GetId() == kSwit && c->GetSubId() == kSwitchMute) m_pHost->EndEdit(1 + 2);
    if (c->GetId() == kSwit && c->GetSubId() == kSwitchSolo) m_pHost->EndEdit(1 + 3);
}

// ---- Menus.

void CN6ContainerExpansionTrack::ShowOutputMenu(int ghost) {
    CN6Host* model = GetModel();
    if (!model || ghost < 0 || ghost >= kGhostCount) return;
    const bool drums = model->GetProgramParameter(kTrack, 0, 0, nullptr) == 2;
    int x = G::kGhosts[ghost].x + m_rRect.left;
    // The table holds the normal place of the AB ghost, but UpdateOscMode has moved it for drums,
    // so the menu is shifted to follow it.
    if (ghost == 0 && drums) x -= 53;
    // The menu is placed in the window and not in the layer, hence the added height of the layer
    // above.
    const int y = G::kGhosts[ghost].y + m_rRect.top + m_iUpperLayerHeight;
    CN6StripGestures::ChooseOutput(model, kTrack, ghost == 0 ? kParamAB : kParamCD, m_pOutputMenu, GetWindow(), x, y);
}

void CN6ContainerExpansionTrack::ShowUtilityMenu() {
    CN6Host* model = GetModel();
    if (!model || !m_pUtilityMenu || !m_pSwitches) return;
    // Type 1 is the browser that Load opens and 7 the one Write opens, so each item is off while
    // its own browser is showing. Clear is also off during 7, and Write and Clear both need a
    // clearable part.
    const int b = model->GetShownBrowserType();
    const bool on = model->IsClearable(kTrack) != 0;
    m_pUtilityMenu->EnableItem(kUtilLoad, b != 1);
    m_pUtilityMenu->EnableItem(kUtilWrite, on && b != 7);
    m_pUtilityMenu->EnableItem(kUtilSearch, true);
    m_pUtilityMenu->EnableItem(kUtilCopy, false);
    m_pUtilityMenu->EnableItem(kUtilPaste, false);
    m_pUtilityMenu->EnableItem(kUtilClear, on && b != 7);
    m_pUtilityMenu->EnableItem(kUtilInitialize, true);
    m_pUtilityMenu->EnableItem(kUtilApply, true);
    const CWynBmp* arrow = Bitmap(G::kSwitches[kSwitchUtility].bitmap);
    const int x = G::kSwitches[kSwitchUtility].x + m_rRect.left;
    // The menu opens half the bitmap's height below the top of the switch, or level with its top
    // if the bitmap is missing.
    const int y = G::kSwitches[kSwitchUtility].y + m_rRect.top + (arrow ? arrow->GetHeight() / 2 : 0) +
                  m_iUpperLayerHeight;
    const int choice =
        CN6StripGestures::ChooseUtility(&m_pSwitches[kSwitchUtility], m_pUtilityMenu, GetWindow(), x, y, kUtilCount);
    // A negative choice means nothing was picked.
    if (choice >= 0) RunUtility(choice);
}

// Expects a model: ShowUtilityMenu has checked it before calling, and a new caller must do the
// same.
void CN6ContainerExpansionTrack::RunUtility(int item) {
    CN6Host* model = GetModel();
    switch (item) {
        case kUtilLoad: model->ShowBrowserLayer(1, nullptr); break;
        case kUtilWrite:
            CN6StripGestures::ShowBrowser(model, 7, true, kTrack);
            SetBrowserSwitch(false);
            break;
        case kUtilSearch: {
            // Has to be read before ShowBrowser, which changes the answer. SetBrowserStatus is
            // called only if a browser was already open; a negative type means none was.
            const bool shown = model->GetShownBrowserType() >= 0;
            CN6StripGestures::ShowBrowser(model, 1, true, kTrack);
            if (shown) SetBrowserStatus();
            break;
        }
        // Clear, Initialize and Apply can change many values at once, so each is followed by a
        // full refresh.
        case kUtilClear:
            model->ClearPart(kTrack, true);
            model->RefreshFromGui();
            break;
        case kUtilInitialize:
            model->InitializePart(kTrack);
            model->RefreshFromGui();
            break;
        case kUtilApply:
            model->ApplyPerformanceToProgEdit(kTrack);
            model->RefreshFromGui();
            break;
        default: break;  // Copy and Paste do nothing here
    }
}

