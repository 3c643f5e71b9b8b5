/*
 * Shows and sets the oscillator mode, the assign mode and hold of the current track with six
 * switches. A click is sent through a table of member functions to the one for its parameter,
 * which writes to the model; the model's notifications then light the switches. Modes and assign
 * are groups where one parameter lights one switch of several, while hold stands alone. A mode
 * change also closes an open browser, at once or, when it can't be applied there, through a
 * recorded bit replayed later in ApplyRecordedChanges.
 */
#include "editor/pages/CN6OscBasicContainer.h"

#include "editor/pages/N6OscPageGeometry.h"
#include "plugin/CN6Host.h"
#include "toolkit/CWynBmp.h"
#include "toolkit/CWynOffscreenContext.h"
#include "toolkit/CWynWindowLayer.h"

namespace G = N6OscPageGeometry;

namespace {

constexpr int kSwit = N6Kind("swit");
constexpr int kPressed = static_cast<int>(CWynCtrlSwitch::kPressed);
constexpr long kParamOscMode = 0, kParamAssign = 1, kParamHold = 2;
// The first assign switch; the one after it stands for assign value 0.
constexpr int kSwitchMono = 3;

}  // namespace

// Several switches share a parameter: rows 0 to 2 the mode, rows 3 and 4 assign, and row 5 hold.
const tagN6CtrlInfo CN6OscBasicContainer::sm_amSwitchInfo[kSwitchCount] = {
    {0, 0, 0, 0, 0, 1, 0}, {0, 0, 0, 0, 0, 1, 0}, {0, 0, 0, 0, 0, 1, 0},
    {1, 0, 0, 0, 0, 1, 0}, {1, 0, 0, 0, 0, 1, 0}, {2, 0, 0, 0, 0, 1, 0},
};

// Must stay in step with the parameter rows above, because a click picks its function here and a
// Command-click picks its parameter there.
const CN6OscBasicContainer::SwitchProc CN6OscBasicContainer::sm_apSwitchProc[kSwitchCount] = {
    &CN6OscBasicContainer::SwitchIntProcOscMode, &CN6OscBasicContainer::SwitchIntProcOscMode,
    &CN6OscBasicContainer::SwitchIntProcOscMode, &CN6OscBasicContainer::SwitchIntProcAssign,
    &CN6OscBasicContainer::SwitchIntProcAssign,  &CN6OscBasicContainer::SwitchIntProcHold,
};

CN6OscBasicContainer::CN6OscBasicContainer() : m_pSwitches(nullptr) {}

CN6OscBasicContainer::~CN6OscBasicContainer() {
    // Done here and not left to the base destructor, from which virtual calls would no longer
    // reach this class.
    if (GetHost()) Destroy();
}

int CN6OscBasicContainer::GetOffsetX() { return G::kBasicPage.left; }
int CN6OscBasicContainer::GetOffsetY() { return G::kBasicPage.top; }
int CN6OscBasicContainer::GetWidth() { return G::kBasicPage.width; }
int CN6OscBasicContainer::GetHeight() { return G::kBasicPage.height; }

bool CN6OscBasicContainer::Create(CWynWindowLayer* layer, CPaxHost* host) {
    const int left = GetOffsetX(), top = GetOffsetY();
    const tagWynRect rect{left, top, left + GetWidth(), top + GetHeight()};
    return CN6ContainerBase::Create(layer, host, &rect, Bitmap(G::kBasicPage.background), -1);
}

bool CN6OscBasicContainer::OnCreate() {
    // The switches come before the listener is added, so a notification finds them in place.
    CreateSwitches();
    return m_pHost->AddListener(static_cast<CN6HostListener*>(this));
}

void CN6OscBasicContainer::OnDestroy() {
    if (m_pHost) m_pHost->RemoveListener(static_cast<CN6HostListener*>(this));
    DestroySwitches();
}

void CN6OscBasicContainer::CreateSwitches() {
    tagWynCtrlSwitchParamEx rows[kSwitchCount];
    int bitmaps[kSwitchCount];
    for (int i = 0; i < kSwitchCount; ++i) {
        const G::tagPlace& p = G::kBasicSwitches[i];
        // Two states for each switch, with the background taken from the spot where the switch
        // stands.
        rows[i] = {p.x, p.y, 0, 0, nullptr, nullptr, p.x, p.y, 2, 1, 0};
        bitmaps[i] = p.bitmap;
    }
    CreateSwitchesEx(&m_pSwitches, rows, bitmaps, kSwitchCount, kSwit, G::kBasicPage.background);
}

// The base is named because this class's own function of the same name hides it.
void CN6OscBasicContainer::DestroySwitches() { CN6ContainerBase::DestroySwitches(&m_pSwitches, kSwitchCount); }

void CN6OscBasicContainer::UpdateSwitchOscMode(long track, bool update) {
    // Uses the model and the switches unchecked; UpdateSwitches and Accepts make sure of both
    // beforehand, and the two functions below rely on the same. Mode 1 lights the second switch
    // and turns the other two off.
    const long mode = GetModel()->GetProgramParameter(track, kParamOscMode, 0, nullptr);
    for (int m = 0; m < 3; ++m) m_pSwitches[m].SetIntValue(mode == m ? 1 : 0, update);
}

void CN6OscBasicContainer::UpdateSwitchAssign(long track, bool update) {
    const long mono = GetModel()->GetProgramParameter(track, kParamAssign, 0, nullptr);
    // Two exact tests, so a value other than 0 or 1 lights neither switch.
    m_pSwitches[kSwitchMono].SetIntValue(mono == 1 ? 1 : 0, update);
    m_pSwitches[kSwitchMono + 1].SetIntValue(mono == 0 ? 1 : 0, update);
}

void CN6OscBasicContainer::UpdateSwitchHold(long track, bool update) {
    m_pSwitches[5].SetIntValue(GetModel()->GetProgramParameter(track, kParamHold, 0, nullptr) ? 1 : 0, update);
}

void CN6OscBasicContainer::UpdateSwitches(long track, bool update) {
    if (!GetModel() || !m_pSwitches) return;
    UpdateSwitchOscMode(track, update);
    UpdateSwitchAssign(track, update);
    UpdateSwitchHold(track, update);
}

void CN6OscBasicContainer::UpdateEnableDisable(long track, bool update) {
    const bool on = GetModel() && GetModel()->IsClearable(track) != 0;
    if (m_pSwitches)
        for (int i = 0; i < kSwitchCount; ++i) on ? m_pSwitches[i].Enable(update) : m_pSwitches[i].Disable(update);
}

void CN6OscBasicContainer::OnRefresh() {
    CN6Host* model = GetModel();
    if (!model || !m_pLayer || !m_pSwitches) return;
    const long track = model->GetCurTrackNum();
    CWynOffscreenContext* ctx = m_pLayer->GetOffscreen();
    if (ctx && m_pBackground) ctx->CopyBmp(m_rRect.left, m_rRect.top, GetWidth(), GetHeight(), m_pBackground, 0, 0);
    UpdateSwitches(track, false);
    UpdateEnableDisable(track, false);
    for (int i = 0; i < kSwitchCount; ++i) m_pSwitches[i].Update(true, false);
    // Last, so that it covers switches that are already drawn.
    if (!model->IsClearable(track)) ClearContainer(m_rRect.left, m_rRect.top, GetWidth(), GetHeight());
}

void CN6OscBasicContainer::IdleControls(unsigned long ms) {
    if (m_pSwitches)
        for (int i = 0; i < kSwitchCount; ++i) m_pSwitches[i].Idle(static_cast<int>(ms));
}

bool CN6OscBasicContainer::Accepts(int32_t track) {
    CN6Host* model = GetModel();
    // A message for another track fails before ApplyNowOrRefresh is asked and so causes no
    // refresh.
    return model && m_pSwitches && track == model->GetCurTrackNum() && ApplyNowOrRefresh();
}

void CN6OscBasicContainer::OnN6HostProgParamOscModeChanged(int32_t track, int32_t, int32_t) {
    CN6Host* model = GetModel();
    if (!model) return;
    // A browser of the old mode's sounds has nothing left to show, whatever
    // the track; off the editor's thread it closes at the next tick, with
    // the switches redrawn from the model.
    if (!ApplyNowOrRecord(kRecordedHideBrowser)) {
        // The recorded bit covers just the browser; the refresh is what brings the mode switches
        // up to date.
        RequestRefresh();
        return;
    }
    if (model->GetShownBrowserType() >= 0) model->HideBrowserLayer();
    // The track is checked here and not earlier, because the browser has to close for a mode
    // change on another track too.
    if (Accepts(track)) UpdateSwitchOscMode(track, true);
}

void CN6OscBasicContainer::ApplyRecordedChanges(uint32_t bits) {
    CN6Host* model = GetModel();
    // The browser is looked at again, since it may have been closed between the recording and this
    // call.
    if ((bits & kRecordedHideBrowser) && model && model->GetShownBrowserType() >= 0) model->HideBrowserLayer();
}

void CN6OscBasicContainer::OnN6HostProgParamAssignChanged(int32_t track, int32_t) {
    if (Accepts(track)) UpdateSwitchAssign(track, true);
}

void CN6OscBasicContainer::OnN6HostProgParamHoldChanged(int32_t track, int32_t) {
    if (Accepts(track)) UpdateSwitchHold(track, true);
}

void CN6OscBasicContainer::SwitchIntProcOscMode(CWynControl*, int index, long track, int value) {
    if (!(value & kPressed)) return;
    CN6Host* model = GetModel();
    // A press on the mode already set is dropped, so it sends no change and closes no browser. The
    // switch's index is itself the mode number.
    if (model->GetProgramParameter(track, kParamOscMode, 0, nullptr) != index)
        model->SetProgramParameter(track, kParamOscMode, index, 0, nullptr, true);
}

void CN6OscBasicContainer::SwitchIntProcAssign(CWynControl*, int index, long track, int value) {
    if (value & kPressed)
        GetModel()->SetProgramParameter(track, kParamAssign, index == kSwitchMono ? 1 : 0, 0, nullptr, true);
}

void CN6OscBasicContainer::SwitchIntProcHold(CWynControl*, int, long track, int value) {
    // The model's hold setter toggles whatever it is given.
    if (value & kPressed) GetModel()->SetProgramParameter(track, kParamHold, 0, 0, nullptr, true);
}

void CN6OscBasicContainer::OnWynCtrlIntValueChanged(CWynControl* c, int value) {
    CN6Host* model = GetModel();
    if (!model || !c || c->GetId() != kSwit) return;
    const int i = c->GetSubId();
    // Guards the table lookup that follows. The functions in the table use the model and the index
    // without testing them again.
    if (i < 0 || i >= kSwitchCount) return;
    (this->*sm_apSwitchProc[i])(c, i, model->GetCurTrackNum(), value);
}

bool CN6OscBasicContainer::OnWynCtrlMouseLButtonDown(CWynControl* c, int, int, int mods) {
    CN6Host* model = GetModel();
    if (!model || !c || c->GetId() != kSwit || !(mods & kModCommand)) return false;
    const int i = c->GetSubId();
    if (i < 0 || i >= kSwitchCount) return false;
    // A Command-click on any of the three mode switches resets the mode itself, as they share one
    // parameter; the two assign switches do the same for assign.
    return ResetProgramParameterToDefault(model->GetCurTrackNum(), sm_amSwitchInfo[i].param);
}

bool CN6OscBasicContainer::OnWynCtrlMouseMove(CWynControl* c, int, int, int) {
    const int i = c ? c->GetSubId() : -1;
    // A null control gives index -1 and a null row, so leaving the switches also reaches
    // SetCursorForInfo.
    SetCursorForInfo(c && c->GetId() == kSwit && i >= 0 && i < kSwitchCount ? &sm_amSwitchInfo[i] : nullptr);
    return false;
}
