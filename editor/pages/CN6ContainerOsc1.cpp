/*
 * Adds a multisound name and a browser switch to the controls an oscillator page gets from its
 * base. The same code serves both oscillators, with Osc() choosing which one is read, loaded or
 * accepted in a notification. Gestures arrive in PageIntValue and go to the model, while names and
 * the browser state come back through the notifications. CreateControls must run before either
 * control can show anything.
 */
#include "editor/pages/CN6ContainerOsc1.h"

#include "plugin/CN6Host.h"

namespace G = N6OscPageGeometry;

namespace {

constexpr int kSwit = N6Kind("swit");
constexpr int kEdte = N6Kind("edte");
// Cast to int so that it can be masked against the signed value a switch reports.
constexpr int kPressed = static_cast<int>(CWynCtrlSwitch::kPressed);

}  // namespace

// Neither control is tied to a parameter number, hence -1 in both tables.
const tagN6CtrlInfo CN6ContainerOsc1::sm_amSwitchInfo[1] = {{-1, 0, 0, 0, 0, 1, 0}};
const tagN6CtrlInfo CN6ContainerOsc1::sm_amEditTextInfo[1] = {{-1, 0, 0, 0, 0, 1, 0}};

CN6ContainerOsc1::CN6ContainerOsc1() : m_pSwitches(nullptr), m_pEditTexts(nullptr) {}

CN6ContainerOsc1::~CN6ContainerOsc1() {
    if (GetHost()) Destroy();
}

// The base's knobs, switches and envelope are built first, then the page's own controls;
// DestroyControls has to release both groups.
bool CN6ContainerOsc1::CreateControls() {
    CreateBaseKnobs();
    CreateBaseSwitches();
    CreateBaseEnvelope();
    CreateSwitch();
    CreateEditText();
    return true;
}

void CN6ContainerOsc1::DestroyControls() {
    DestroyBaseKnobs();
    DestroyBaseSwitches();
    DestroyBaseEnvelope();
    DestroySwitch();
    DestroyEditText();
}

void CN6ContainerOsc1::CreateSwitch() {
    const G::tagPlace& p = G::kMultisoundBrowser;
    const tagWynCtrlSwitchParamEx row{p.x, p.y, 0, 0, nullptr, nullptr, p.x, p.y, 2, 1, 0};
    const int bitmap[1] = {p.bitmap};
    CreateSwitchesEx(&m_pSwitches, &row, bitmap, 1, kSwit, Page().background);
}

void CN6ContainerOsc1::DestroySwitch() { DestroySwitches(&m_pSwitches, 1); }

void CN6ContainerOsc1::CreateEditText() {
    tagWynCtrlCharEditTextParamEx row{};
    row.x = row.backX = G::kMultisoundName.x;
    row.y = row.backY = G::kMultisoundName.y;
    row.charWidth = G::kNameCharWidth;
    row.charHeight = G::kNameCharHeight;
    row.lines = 1;
    row.columns = G::kMultisoundColumns;
    // The range runs from 0, which the empty initialiser leaves as the minimum, to kMultisoundMax;
    // the value is a multisound index.
    row.maxValue = G::kMultisoundMax;
    row.selectionColour = 0xFF2C4A56;
    row.cursorColour = 0xFFE8A33C;
    row.dragStep = 0.25f;
    row.fineDragStep = 0.05f;
    const int font[1] = {G::kNameFont};
    CreateEditTextsEx(&m_pEditTexts, &row, font, font, 1, kEdte, Page().background);
    // A multisound is chosen, not named.
    m_pEditTexts[0].m_bEditOnDoubleClick = false;
}

void CN6ContainerOsc1::DestroyEditText() { DestroyEditTexts(&m_pEditTexts, 1); }

// Refreshes the base's envelope selection only. The browser switch gets its state from
// OnN6HostBrowserLayerTypeChanged.
void CN6ContainerOsc1::UpdateSwitch(long track, bool update) { UpdateBaseSwitchEnvelopeSelect(track, Osc(), update); }

void CN6ContainerOsc1::UpdateEditText(long track, bool update) { UpdateEditTextMultisound(track, update); }

// Index and name are set together, since the index is what a later edit is compared with. The
// buffer starts zeroed, so it is an empty string until GetWaveName fills it.
void CN6ContainerOsc1::UpdateEditTextMultisound(long track, bool update) {
    CN6Host* model = GetModel();
    if (!model || !m_pEditTexts) return;
    char name[32] = {};
    const long index = Osc() == 0 ? model->GetMultiSoundOsc1Offset(track) : model->GetMultiSoundOsc2Offset(track);
    model->GetWaveName(track, Osc(), name);
    m_pEditTexts[0].SetIntValue(static_cast<int>(index), update);
    m_pEditTexts[0].SetPtrValue(name, update);
}

void CN6ContainerOsc1::UpdatePageControls(long track, bool update) {
    UpdateSwitch(track, update);
    UpdateEditText(track, update);
}

void CN6ContainerOsc1::EnablePageControls(bool on) {
    // Each array holds one control, so its pointer is the control itself; a null one is skipped.
    for (CWynControl* c : {static_cast<CWynControl*>(m_pSwitches), static_cast<CWynControl*>(m_pEditTexts)})
        if (c) on ? c->Enable(false) : c->Disable(false);
}

void CN6ContainerOsc1::RedrawPageControls() {
    if (m_pSwitches) m_pSwitches[0].Update(true, false);
    if (m_pEditTexts) m_pEditTexts[0].Update(true, false);
}

void CN6ContainerOsc1::IdleControls(unsigned long ms) {
    CN6OscContainer::IdleControls(ms);
    if (m_pSwitches) m_pSwitches[0].Idle(static_cast<int>(ms));
    if (m_pEditTexts) m_pEditTexts[0].Idle(static_cast<int>(ms));
}

// Accepts drops notifications for the other oscillator or an unwanted track. A null name is shown
// as empty text.
void CN6ContainerOsc1::OnName(int osc, int32_t track, int32_t index, const char* name) {
    if (!m_pEditTexts || !Accepts(osc, track)) return;
    m_pEditTexts[0].SetIntValue(index, true);
    m_pEditTexts[0].SetPtrValue(name ? name : "", true);
}

void CN6ContainerOsc1::OnN6HostOsc1MultisoundNameChanged(int32_t track, int32_t index, const char* name) {
    OnName(0, track, index, name);
}

void CN6ContainerOsc1::OnN6HostOsc2MultisoundNameChanged(int32_t track, int32_t index, const char* name) {
    OnName(1, track, index, name);
}

void CN6ContainerOsc1::OnN6HostBrowserLayerTypeChanged(int32_t track, int32_t type) {
    CN6Host* model = GetModel();
    // Only the current track counts, and the type must still be the one the model shows, so an
    // outdated notification cannot change the switch.
    if (!model || !m_pSwitches || track != model->GetCurTrackNum() || type != model->GetShownBrowserType()) return;
    if (!ApplyNowOrRefresh()) return;
    // Lit only while this page's own browser is open and allowed for the track; another browser
    // type puts it out.
    const int on = type == BrowserType() && BrowserSwitchAllowed(track) ? 1 : 0;
    if (m_pSwitches[0].GetIntValue() != on) m_pSwitches[0].SetIntValue(on, true);
}

void CN6ContainerOsc1::SwitchIntProcMultisoundBrowser(CWynControl*, int value) {
    // Reacts to the press and ignores the release, which would otherwise toggle the browser
    // straight back.
    if (value & kPressed) GetModel()->ToggleBrowserLayer(BrowserType(), nullptr);
}

void CN6ContainerOsc1::EditTextIntProcMultisound(CWynControl* c, long track, int value) {
    // The control still holds the old index here, so an unchanged value does not load the
    // multisound again.
    if (value != c->GetIntValue()) GetModel()->LoadMultiSoundFromGui(track, Osc(), value);
}

// Sorts by kind alone, which is enough because the page has one control of each.
void CN6ContainerOsc1::PageIntValue(CWynControl* c, long track, int value) {
    if (c->GetId() == kSwit) SwitchIntProcMultisoundBrowser(c, value);
    if (c->GetId() == kEdte) EditTextIntProcMultisound(c, track, value);
}
