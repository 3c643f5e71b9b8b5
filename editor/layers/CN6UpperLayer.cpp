/*
 * Runs the strip across the top of the editor: mode switches, menu buttons, browser switch, name
 * and instrument boxes and the master volume bar. User actions arrive through the OnWynCtrl
 * callbacks, which sort them by control group and row and pass them to handlers that call the
 * model. Changes come back the other way: the OnN6Host notifications only set bits in a shared
 * mask, and OnPreIdle applies them to the controls. OnRefresh repaints the whole strip from the
 * model. The controls exist only between CreateControls and DestroyControls.
 */
#include "editor/layers/CN6UpperLayer.h"

#include <cstring>

#include "editor/controls/CN6CtrlGhost.h"
#include "editor/controls/CPaxCtrlValueBar.h"
#include "editor/layers/CN6LayerManager.h"
#include "editor/layers/N6UpperLayerGeometry.h"
#include "model/edit/tagN6BrowserStatus.h"
#include "plugin/CN6Host.h"
#include "plugin/CN6ResourceManager.h"
#include "toolkit/CWynBmp.h"
#include "toolkit/CWynCtrlCharEditText.h"
#include "toolkit/CWynCtrlSwitch.h"
#include "toolkit/CWynMouse.h"
#include "toolkit/CWynOffscreenContext.h"

namespace {

namespace G = N6UpperLayerGeometry;

// Top bit of a switch's value; the mode and browser handlers ignore values without it. It makes
// the int negative, hence their casts to uint32_t before the test.
constexpr uint32_t kPressed = 0x80000000u;
constexpr int kCursorArrow = 0, kCursorHand = 10;

CWynBmp* Bitmap(long row) {
    CN6ResourceManager* resources = CN6ResourceManager::GetInstance();
    return resources ? resources->GetBmp(row) : nullptr;
}

// The first `count` bytes of a model name, without its NUL, into a box's
// text (the boxes show a fixed number of columns).
void NameText(const char* name, char* out, std::size_t size) {
    // The loop stops at size - 1 to leave room for the NUL: a 32-byte box text takes at most 31
    // characters. A null name gives an empty text.
    std::size_t n = 0;
    if (name)
        while (n + 1 < size && name[n]) {
            out[n] = name[n];
            ++n;
        }
    out[n] = 0;
}

}  // namespace

CN6UpperLayer::CN6UpperLayer()
    : m_apModeSwitch(nullptr),
      m_apDataSwitch(nullptr),
      m_apCommonSwitch(nullptr),
      m_apGhost(nullptr),
      m_apEditText(nullptr),
      m_apValueBar(nullptr),
      m_uRecorded(0),
      m_iRecordedVolume(0),
      m_iRecordedKeyFocus(0) {}

CN6UpperLayer::~CN6UpperLayer() = default;

// ---- Layer -------------------------------------------------------------------

void CN6UpperLayer::GetDefaultRect(tagWynRect* rect) {
    if (!rect) return;
    CWynBmp* back = Bitmap(G::kBackground);
    *rect = {0, 0, back ? back->GetWidth() : 0, back ? back->GetHeight() : 0};
}

bool CN6UpperLayer::OnCreate() {
    // CreateControls reports failure by throwing 0, so a failed group ends the layer's creation
    // with an exception.
    if (!CreateControls()) throw 0;
    return true;
}

bool CN6UpperLayer::OnDestroy() {
    DestroyControls();
    return true;
}

// The mode whose sound the strip describes. Global mode has none of its own, so the mode it was
// entered from stands in: Global opened from Combination still shows the combination's name and
// instrument. Code that cares about Global itself must ask the model's GetMode.
int CN6UpperLayer::GetShownMode() const {
    CN6Host* model = m_pModel;
    if (!model) return 0;
    const int mode = model->GetMode();
    return mode == CN6Host::kModeGlobal ? model->GetOldMode() : mode;
}

bool CN6UpperLayer::CreateControls() {
    if (!CreateSwitchesEx(&m_apModeSwitch, sm_amModeSwitchParam, sm_alModeSwitchBmp, kModeCount, kKindMode,
                          G::kBackground))
        throw 0;
    if (!CreateSwitchesEx(&m_apDataSwitch, sm_amDataSwitchParam, sm_alDataSwitchBmp, kDataCount, kKindData,
                          G::kBackground))
        throw 0;
    if (!CreateSwitchesEx(&m_apCommonSwitch, sm_amCommonSwitchParam, sm_alCommonSwitchBmp, kCommonCount,
                          kKindCommon, G::kBackground))
        throw 0;
    if (!CreateGhosts(&m_apGhost, sm_amGhostParam, kGhostCount, kKindGhost)) throw 0;

    // The name box's range follows the mode shown when it is made.
    tagWynCtrlCharEditTextParamEx texts[kTextCount];
    // The static table is copied so that the name box's maximum can be set for this instance
    // without changing the shared parameters.
    std::memcpy(texts, sm_amEditTextParam, sizeof texts);
    texts[kTextName].maxValue = GetShownMode() == CN6Host::kModeCombi ? kCombiNumberMax : kProgNumberMax;
    if (!CreateEditTextsEx(&m_apEditText, texts, sm_alEditTextFont, sm_alEditTextFont, kTextCount, kKindText,
                           G::kBackground))
        throw 0;
    // The instrument box only shows.
    m_apEditText[kTextInstrument].SetFocusOnClick(false);
    m_apEditText[kTextInstrument].m_bEditOnDoubleClick = false;

    // A bar left from an earlier creation would be leaked by the new below, so it counts as an
    // error.
    if (m_apValueBar) throw 0;
    tagPaxCtrlValueBarParamEx bar = sm_mValueBarParam;
    bar.back = Bitmap(G::kVolumeBar.bitmap);
    bar.bar = Bitmap(G::kVolumeMeter.bitmap);
    bar.font = Bitmap(G::kVolumeFont);
    m_apValueBar = new CPaxCtrlValueBar();
    if (!m_apValueBar->CreateEx(&bar, kKindValue, 0)) {
        // The bar is not yet among the layer's controls here, so it is deleted directly, and the
        // pointer is cleared so that DestroyControls will not touch it.
        delete m_apValueBar;
        m_apValueBar = nullptr;
        throw 0;
    }
    AddControl(m_apValueBar, false);
    m_apValueBar->SetFocusOnClick(true);
    m_apValueBar->SetMouseCursorIdInMouseDown(kCursorHand);
    m_apValueBar->Show(false);
    m_apValueBar->SetListener(this);

    // Menus that cannot be made stay missing.
    CreateUpperMenus();
    return true;
}

void CN6UpperLayer::DestroyControls() {
    DestroySwitches(&m_apModeSwitch, kModeCount);
    DestroySwitches(&m_apDataSwitch, kDataCount);
    DestroySwitches(&m_apCommonSwitch, kCommonCount);
    DestroyGhosts(&m_apGhost, kGhostCount);
    DestroyEditTexts(&m_apEditText, kTextCount);
    if (m_apValueBar) {
        // The bar leaves the layer's control list before it is destroyed, so the layer never holds
        // a pointer to a deleted control.
        RemoveControl(m_apValueBar, true);
        m_apValueBar->Destroy();
        delete m_apValueBar;
        m_apValueBar = nullptr;
    }
    DestroyUpperMenus();
}

void CN6UpperLayer::OnPreIdle() {
    // Applied before the refresh flag is looked at, so recorded changes reach the controls ahead
    // of any repaint this step requests.
    ApplyRecorded();
    if (IsRefreshNeededSelf()) {
        NeedRefreshSelf(false);
        SetRefreshPending(true);
    }
}

void CN6UpperLayer::OnIdle(unsigned long ms) {
    // Gives the state question its tick, which withdraws it when outdated or reopens it. This does
    // not depend on the controls, whereas the loops below test their arrays because those may not
    // exist.
    m_mQuestion.Idle();
    const int elapsed = static_cast<int>(ms);
    for (int i = 0; m_apModeSwitch && i < kModeCount; ++i) m_apModeSwitch[i].Idle(elapsed);
    for (int i = 0; m_apDataSwitch && i < kDataCount; ++i) m_apDataSwitch[i].Idle(elapsed);
    for (int i = 0; m_apCommonSwitch && i < kCommonCount; ++i) m_apCommonSwitch[i].Idle(elapsed);
    for (int i = 0; m_apEditText && i < kTextCount; ++i) m_apEditText[i].Idle(elapsed);
    if (m_apValueBar) m_apValueBar->Idle(elapsed);
}

// Sets every control's value and enabled state without drawing, then paints them over the fresh
// background and copies the result to the window once. Painting a control before the background is
// copied would lose it.
void CN6UpperLayer::OnRefresh() {
    CN6Host* model = m_pModel;
    CWynOffscreenContext* ctx = GetOffscreen();
    if (!model || !ctx || !m_apModeSwitch) return;
    const int mode = model->GetMode();
    const int shown = GetShownMode();
    const bool global = mode == CN6Host::kModeGlobal;
    const long track = model->GetCurTrackNum();

    // Background, the mode's name, and the track frame where the name box
    // shows a track's program.
    if (CWynBmp* back = Bitmap(G::kBackground)) ctx->CopyBmp(0, 0, back->GetWidth(), back->GetHeight(), back, 0, 0);
    // Uses the real mode, so Global shows its own name here while the name box keeps describing
    // the mode behind it. A negative bitmap number means the mode has no name picture.
    if (mode >= 0 && mode < G::kModeCount && G::kModeName[mode].bitmap >= 0)
        if (CWynBmp* name = Bitmap(G::kModeName[mode].bitmap))
            ctx->CopyBmp(G::kModeName[mode].x, G::kModeName[mode].y, name->GetWidth(), name->GetHeight(), name, 0, 0);
    if (shown == CN6Host::kModeMulti || shown == CN6Host::kModeProg) {
        for (const tagN6UpperPlace& end : {G::kFocusLeft, G::kFocusRight})
            if (CWynBmp* b = Bitmap(end.bitmap)) ctx->CopyBmp(end.x, end.y, b->GetWidth(), b->GetHeight(), b, 0, 0);
        // The offscreen's brush is shared by whatever draws next, so its colour is put back after
        // the rules.
        const uint32_t saved = ctx->GetBrushColor();
        ctx->SetBrushColor(G::kFocusRuleColour);
        for (int32_t x : G::kFocusRuleX) ctx->FillRect(x, G::kFocusRuleY, 1, G::kFocusRuleHeight);
        ctx->SetBrushColor(saved);
    }

    // Compared with the real mode, not the shown one: in Global only the Global switch is lit.
    for (int i = 0; i < kModeCount; ++i) m_apModeSwitch[i].SetIntValue(i == mode ? 1 : 0, false);
    // These buttons open menus and hold no state, so each repaint returns them to 0.
    for (int i = 0; i < kDataCount; ++i) m_apDataSwitch[i].SetIntValue(0, false);
    if (global)
        m_apDataSwitch[kDataWrite].Disable(false);
    else
        m_apDataSwitch[kDataWrite].Enable(false);
    // Any browser type from 0 up means a browser is open; -1 means none.
    m_apCommonSwitch[0].SetIntValue(model->GetShownBrowserType() > -1 ? 1 : 0, false);
    if (global)
        m_apCommonSwitch[0].Disable(false);
    else
        m_apCommonSwitch[0].Enable(false);

    ShowName(false);
    ShowInstrument(false);
    m_apValueBar->SetIntValue(model->GetMasterVolumeFromGui(), false);
    RefreshMenuItems();

    // A combination always counts as on; in the other modes the current track decides. Global
    // overrides both, so Global entered from Combination has partOn true and still disables the
    // instrument box and its ghost.
    const bool partOn = shown == CN6Host::kModeCombi || model->IsClearable(track) != 0;
    if (global || !partOn) {
        m_apEditText[kTextInstrument].Disable(false);
        m_apGhost[kGhostInstrument].Disable(false);
    } else {
        m_apEditText[kTextInstrument].Enable(false);
        m_apGhost[kGhostInstrument].Enable(false);
    }

    // The setters above ran without redraw, so this is where the controls are painted into the
    // offscreen.
    for (int i = 0; i < kModeCount; ++i) m_apModeSwitch[i].Update(true, false);
    for (int i = 0; i < kDataCount; ++i) m_apDataSwitch[i].Update(true, false);
    m_apCommonSwitch[0].Update(true, false);
    for (int i = 0; i < kTextCount; ++i) m_apEditText[i].Update(true, false);
    m_apValueBar->Update(true, false);
    CopyToWindow(false);
}

// The name box: number and name of what the mode shows, its range, and
// whether it may be changed (a switched-off part has no program to step).
void CN6UpperLayer::ShowName(bool redraw) {
    CN6Host* model = m_pModel;
    if (!model || !m_apEditText) return;
    CWynCtrlCharEditText& box = m_apEditText[kTextName];
    const int shown = GetShownMode();
    const long track = model->GetCurTrackNum();
    char name[32] = {}, text[32];
    if (shown == CN6Host::kModeCombi) {
        box.SetMaxIntValue(kCombiNumberMax, false);
        box.SetIntValue(static_cast<int>(model->GetCombinationOffset()), redraw);
        model->GetCurCombiName(name);
        box.Enable(redraw);
    } else {
        // Taken for every shown mode but Combination, so Multi and Program both show the current
        // track's program.
        box.SetMaxIntValue(kProgNumberMax, false);
        box.SetIntValue(static_cast<int>(model->GetProgramOffset(track)), redraw);
        model->GetTrackProgramName(track, name);
        if (model->IsClearable(track))
            box.Enable(redraw);
        else
            box.Disable(redraw);
    }
    NameText(name, text, sizeof text);
    box.SetPtrValue(text, redraw);
}

void CN6UpperLayer::ShowInstrument(bool redraw) {
    CN6Host* model = m_pModel;
    if (!model || !m_apEditText) return;
    char name[32] = {}, text[32];
    if (GetShownMode() == CN6Host::kModeCombi)
        model->GetCombiInstName(name);
    else
        model->GetProgInstName(model->GetCurTrackNum(), name);
    NameText(name, text, sizeof text);
    m_apEditText[kTextInstrument].SetPtrValue(text, redraw);
}

// Sets only the switch's look; it neither opens nor closes the browser.
void CN6UpperLayer::SetBrowserSwitch(long on, bool redraw) {
    if (m_apCommonSwitch) m_apCommonSwitch[0].SetIntValue(on ? 1 : 0, redraw);
}

// ---- Recorded notifications ----------------------------------------------------

void CN6UpperLayer::ApplyRecorded() {
    // The exchange takes and clears all bits in one step. A notification that lands after it sets
    // its bit again and is handled on the next tick, and several of one kind before it cost a
    // single update.
    const uint32_t what = m_uRecorded.exchange(0);
    if (!what || !m_apEditText) return;
    if (what & kShowName) ShowName(true);
    if (what & kShowInstrument) ShowInstrument(true);
    // Volume and key focus carry a value of their own, so the last one recorded wins; names are
    // read afresh from the model instead.
    if (what & kShowVolume) m_apValueBar->SetIntValue(m_iRecordedVolume.load(), true);
    if (what & kShowKeyFocus) SetFocusOnClickAll(m_iRecordedKeyFocus.load() != 0);
}

void CN6UpperLayer::OnN6HostCurCombiNameChanged(char*) { m_uRecorded.fetch_or(kShowName); }
void CN6UpperLayer::OnN6HostCombiNameChanged(int32_t, const char*) { m_uRecorded.fetch_or(kShowName); }
void CN6UpperLayer::OnN6HostCombiInstNameChanged(const char*) { m_uRecorded.fetch_or(kShowInstrument); }
// Program names matter outside Combination mode only; the tick reads the
// mode when it applies them.
void CN6UpperLayer::OnN6HostProgNameChanged(int32_t, int32_t, const char*) { m_uRecorded.fetch_or(kShowName); }
void CN6UpperLayer::OnN6HostProgInstNameChanged(int32_t, const char*) { m_uRecorded.fetch_or(kShowInstrument); }
void CN6UpperLayer::OnN6HostTrackProgramNameChanged(int32_t, char*) { m_uRecorded.fetch_or(kShowName); }

void CN6UpperLayer::OnN6HostMasterVolumeChanged(int32_t value) {
    // The value goes in before its bit. In the opposite order the tick could take the bit, apply
    // the old volume and leave the new one waiting for another change.
    m_iRecordedVolume.store(value);
    m_uRecorded.fetch_or(kShowVolume);
}

void CN6UpperLayer::OnN6HostGlobalParamKeyFocusOnOffChanged(int32_t on) {
    // Same order as for the volume: value first, then the bit that announces it.
    m_iRecordedKeyFocus.store(on);
    m_uRecorded.fetch_or(kShowKeyFocus);
}

void CN6UpperLayer::SetFocusOnClickAll(bool on) {
    for (int i = 0; m_apModeSwitch && i < kModeCount; ++i) m_apModeSwitch[i].SetFocusOnClick(on);
    for (int i = 0; m_apDataSwitch && i < kDataCount; ++i) m_apDataSwitch[i].SetFocusOnClick(on);
    for (int i = 0; m_apCommonSwitch && i < kCommonCount; ++i) m_apCommonSwitch[i].SetFocusOnClick(on);
    for (int i = 0; m_apGhost && i < kGhostCount; ++i) m_apGhost[i].SetFocusOnClick(on);
    // Both boxes, the instrument box too: the setting is all or nothing.
    for (int i = 0; m_apEditText && i < kTextCount; ++i) m_apEditText[i].SetFocusOnClick(on);
    if (m_apValueBar) m_apValueBar->SetFocusOnClick(on);
}

// ---- Controls --------------------------------------------------------------------

void CN6UpperLayer::OnWynCtrlIntValueChanged(CWynControl* ctrl, int value) {
    CN6Host* model = m_pModel;
    if (!ctrl || !model) return;
    const int row = ctrl->GetSubId();
    // GetId names the control's group and GetSubId its row within that group. The data buttons are
    // absent because their menus open on the press itself, in OnWynCtrlMouseLButtonDown.
    switch (ctrl->GetId()) {
    case kKindMode: OnModeSwitch(row, model->GetCurTrackNum(), value); break;
    case kKindCommon: OnBrowseSwitch(value); break;
    case kKindText:
        if (row == kTextName) OnNameNumber(model->GetCurTrackNum(), value);
        break;
    case kKindValue: OnMasterVolume(value); break;
    default: break;
    }
}

// Text typed into a box arrives here, while a number chosen in it arrives through
// OnWynCtrlIntValueChanged. Only the name box's text is taken.
void CN6UpperLayer::OnWynCtrlPtrValueChanged(CWynControl* ctrl, void* text) {
    if (ctrl && ctrl->GetId() == kKindText && ctrl->GetSubId() == kTextName && text)
        OnTypedName(static_cast<const char*>(text));
}

bool CN6UpperLayer::OnWynCtrlMouseLButtonDown(CWynControl* ctrl, int, int, int) {
    if (!ctrl || !m_pModel) return false;
    const int row = ctrl->GetSubId();
    if (ctrl->GetId() == kKindGhost) {
        // Any ghost other than the instrument one opens the logo menu.
        if (row == kGhostInstrument)
            OnInstrumentArea();
        else
            PopupLogoMenu();
    } else if (ctrl->GetId() == kKindData) {
        if (row == kDataFile) PopupFileMenu();
        // Checked here as well as in OnRefresh, which disables the button, so the write menu
        // cannot open in Global mode.
        if (row == kDataWrite && m_pModel->GetMode() != CN6Host::kModeGlobal) PopupWriteMenu();
        if (row == kDataUtility) PopupUtilityMenu();
    }
    return false;
}

bool CN6UpperLayer::OnWynCtrlMouseMove(CWynControl* ctrl, int, int, int) {
    if (!ctrl || !m_pModel) return false;
    const bool global = m_pModel->GetMode() == CN6Host::kModeGlobal;
    // The hand marks what can be pressed. The arrow remains for the write button and browser
    // switch in Global mode, and for the instrument text box in every mode.
    bool hand = true;
    if (ctrl->GetId() == kKindData && ctrl->GetSubId() == kDataWrite) hand = !global;
    if (ctrl->GetId() == kKindCommon) hand = !global;
    if (ctrl->GetId() == kKindText && ctrl->GetSubId() == kTextInstrument) hand = false;
    if (CWynMouse* mouse = CWynMouse::GetInstance()) mouse->SetCursorById(hand ? kCursorHand : kCursorArrow);
    if (ctrl->GetId() == kKindValue) ShowVolumeToolTip(m_pModel->GetMasterVolume());
    return false;
}

void CN6UpperLayer::OnWynCtrlKeyLostFocus(CWynControl* ctrl) {
    // Ends the focus hold that OnNameNumber sets while numbers are being stepped.
    if (ctrl && ctrl->GetId() == kKindText && ctrl->GetSubId() == kTextName && m_pLayerManager)
        m_pLayerManager->m_bKeepFocus = false;
}

void CN6UpperLayer::OnWynCtrlBeginEdit(CWynControl* ctrl) {
    // Paired with EndEdit below: the two bracket one gesture on the volume bar, so both must test
    // the same control and pass the same number.
    if (ctrl && ctrl->GetId() == kKindValue && m_pModel) m_pModel->BeginEdit(0);
}

void CN6UpperLayer::OnWynCtrlEndEdit(CWynControl* ctrl) {
    if (ctrl && ctrl->GetId() == kKindValue && m_pModel) m_pModel->EndEdit(0);
}

// ---- Handlers ------------------------------------------------------------------------

void CN6UpperLayer::OnModeSwitch(int row, long track, int value) {
    CN6Host* model = m_pModel;
    if (!(static_cast<uint32_t>(value) & kPressed) || row < 0 || row >= kModeCount) return;
    // Read before SetMode changes it, since the last test in this method concerns the mode being
    // left.
    const int before = model->GetMode();
    // The browser, the type 1 control map and the track's learn display are closed while the old
    // mode is still set; SetMode comes after them.
    if (model->GetShownBrowserType() > -1) model->HideBrowserLayer();
    if (model->GetControlMapLayerType() == 1) model->HideControlMapLayer();
    if (model->IsLearnShown(track)) model->SetLearn(track, 0, -1, 0);
    model->SetMode(row, false);
    if (before != CN6Host::kModeGlobal) SetBrowserSwitch(0, true);
}

void CN6UpperLayer::OnBrowseSwitch(int value) {
    CN6Host* model = m_pModel;
    if (!(static_cast<uint32_t>(value) & kPressed)) return;
    const int mode = model->GetMode();
    // Browser type 0 lists combinations and type 1 programs, the same pairing OnInstrumentArea
    // uses. Global matches neither branch, so a press there does nothing.
    if (mode == CN6Host::kModeCombi)
        model->ToggleBrowserLayer(0, nullptr);
    else if (mode == CN6Host::kModeMulti || mode == CN6Host::kModeProg)
        model->ToggleBrowserLayer(1, nullptr);
}

void CN6UpperLayer::OnNameNumber(long track, int value) {
    CN6Host* model = m_pModel;
    // A number equal to the box's present one is dropped, so the sound is not loaded again over
    // the user's edits.
    if (!m_apEditText || value == m_apEditText[kTextName].GetIntValue()) return;
    if (GetShownMode() == CN6Host::kModeCombi) {
        if (m_pLayerManager) m_pLayerManager->m_bKeepFocus = true;
        model->SetRefreshFlag(true);
        model->LoadCombinationFromGui(value);
    } else {
        if (!model->IsClearable(track) && m_pLayerManager) m_pLayerManager->m_bKeepFocus = true;
        model->SetRefreshFlag(true);
        model->LoadProgramFromGui(track, value);
    }
}

void CN6UpperLayer::OnTypedName(const char* text) {
    CN6Host* model = m_pModel;
    // The shown mode decides what is renamed: the current combination, or otherwise the program of
    // the current track.
    if (GetShownMode() == CN6Host::kModeCombi)
        model->SetCurCombiNameString(text);
    else
        model->SetTrackProgramName(model->GetCurTrackNum(), text);
}

void CN6UpperLayer::OnInstrumentArea() {
    CN6Host* model = m_pModel;
    const bool wasShown = model->GetShownBrowserType() > -1;
    // Value-initialised, so fields not set below stay zero. The browser is then opened on the
    // instrument and character flags of the current sound, with dataType and type agreeing: 0 for
    // a combination, 1 for a program.
    tagN6BrowserStatus status{};
    status.mask = 15;
    status.browseMode = 0;
    long type = 0;
    if (GetShownMode() == CN6Host::kModeCombi) {
        status.instFlags = model->GetCombiInst(-1, 0);
        status.characterFlags = model->GetCombiCharacter(-1, 0);
        status.dataType = 0;
    } else {
        const long track = model->GetCurTrackNum();
        status.instFlags = model->GetProgInst(-1, track);
        status.characterFlags = model->GetProgCharacter(-1, track);
        status.dataType = 1;
        type = 1;
    }
    // An open browser takes the new status through the model's request.
    (void)wasShown;
    model->ShowBrowserLayer(type, &status);
}

void CN6UpperLayer::OnMasterVolume(int value) {
    CN6Host* model = m_pModel;
    // An unchanged value sends nothing to the model and leaves the tip as it is.
    if (!m_apValueBar || value == m_apValueBar->GetIntValue()) return;
    model->SetMasterVolume(static_cast<long>(value));
    // Reported as automation, the volume reaches the model only after this
    // event: the tip reads what the gesture set, not what the model holds.
    ShowVolumeToolTip(value);
}

void CN6UpperLayer::ShowVolumeToolTip(long volume) {
    CN6Host* model = m_pModel;
    // Besides a model and a layer manager, the tip needs the global tool tip setting to be on. It
    // appears at a fixed place by the volume bar, not at the pointer.
    if (!model || !m_pLayerManager || !model->GetGlobalParameter(kGlobalToolTipOnOff, 0, nullptr)) return;
    m_pLayerManager->SetToolTipPosition(G::kVolumeTipX, G::kVolumeTipY);
    m_pLayerManager->SetParamToolTipNormal(kVolumeTipRow, volume);
}

// Like the other lookups by row below, gives null for a row out of range or while the controls do
// not exist.
CWynCtrlSwitch* CN6UpperLayer::GetModeSwitch(int row) const {
    return m_apModeSwitch && row >= 0 && row < kModeCount ? &m_apModeSwitch[row] : nullptr;
}
CWynCtrlSwitch* CN6UpperLayer::GetDataSwitch(int row) const {
    return m_apDataSwitch && row >= 0 && row < kDataCount ? &m_apDataSwitch[row] : nullptr;
}
// The group's first element, and null until the controls are made.
CWynCtrlSwitch* CN6UpperLayer::GetBrowseSwitch() const { return m_apCommonSwitch; }
CN6CtrlGhost* CN6UpperLayer::GetGhost(int row) const {
    return m_apGhost && row >= 0 && row < kGhostCount ? &m_apGhost[row] : nullptr;
}
CWynCtrlCharEditText* CN6UpperLayer::GetEditText(int row) const {
    return m_apEditText && row >= 0 && row < kTextCount ? &m_apEditText[row] : nullptr;
}
