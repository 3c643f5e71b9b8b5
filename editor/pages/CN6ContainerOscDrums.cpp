/*
 * Adds a drum kit name box and two browser switches to the common oscillator controls, and shifts
 * some of those controls while the program is in drums mode. The name box carries two values: the
 * kit's number and its text. Changing the number loads another kit, while typed text renames the
 * kit whose number the box holds. Model notifications set the box and the switches, and gestures
 * arrive through PageIntValue and PagePtrValue, which sort them by control kind and sub id.
 */
#include "editor/pages/CN6ContainerOscDrums.h"

#include "model/edit/tagN6BrowserStatus.h"
#include "plugin/CN6Host.h"

namespace G = N6OscPageGeometry;

namespace {

constexpr int kSwit = N6Kind("swit");
constexpr int kEdte = N6Kind("edte");
constexpr int kPressed = static_cast<int>(CWynCtrlSwitch::kPressed);
constexpr long kBrowserDrumKit = 5, kBrowserDrumKitWrite = 8;
constexpr long kOscModeDrums = 2;

}  // namespace

// Parameter -1 in these rows: neither switch edits a program parameter; they toggle browsers
// instead.
const tagN6CtrlInfo CN6ContainerOscDrums::sm_amSwitchInfo[kSwitchCount] = {
    {-1, 0, 0, 0, 0, 1, 0}, {-1, 0, 0, 0, 0, 1, 0}};
const tagN6CtrlInfo CN6ContainerOscDrums::sm_amEditTextInfo[1] = {{-1, 0, 0, 0, 0, 1, 0}};

CN6ContainerOscDrums::CN6ContainerOscDrums() : m_pSwitches(nullptr), m_pEditTexts(nullptr) {}

CN6ContainerOscDrums::~CN6ContainerOscDrums() {
    // Must happen in this destructor, while virtual calls still reach this class's overrides.
    if (GetHost()) Destroy();
}

bool CN6ContainerOscDrums::CreateControls() {
    CreateBaseKnobs();
    CreateBaseSwitches();
    CreateBaseEnvelope();
    CreateSwitches();
    CreateEditText();
    return true;
}

void CN6ContainerOscDrums::DestroyControls() {
    DestroyBaseKnobs();
    DestroyBaseSwitches();
    DestroyBaseEnvelope();
    DestroySwitches();
    DestroyEditText();
}

void CN6ContainerOscDrums::CreateSwitches() {
    const G::tagPlace& b = G::kDrumKitBrowser;
    const G::tagPlace& w = G::kDrumKitWrite;
    const tagWynCtrlSwitchParamEx rows[kSwitchCount] = {
        {b.x, b.y, 0, 0, nullptr, nullptr, b.x, b.y, 2, 1, 0},
        {w.x, w.y, 0, 0, nullptr, nullptr, w.x, w.y, 2, 1, 0},
    };
    const int bitmaps[kSwitchCount] = {b.bitmap, w.bitmap};
    CreateSwitchesEx(&m_pSwitches, rows, bitmaps, kSwitchCount, kSwit, Page().background);
}

void CN6ContainerOscDrums::DestroySwitches() { CN6ContainerBase::DestroySwitches(&m_pSwitches, kSwitchCount); }

void CN6ContainerOscDrums::CreateEditText() {
    // Zeroed first, so the fields not set below, such as minValue, are 0.
    tagWynCtrlCharEditTextParamEx row{};
    row.x = row.backX = G::kDrumKitName.x;
    row.y = row.backY = G::kDrumKitName.y;
    row.charWidth = G::kNameCharWidth;
    row.charHeight = G::kNameCharHeight;
    row.lines = 1;
    row.columns = G::kDrumKitColumns;
    row.maxValue = G::kDrumKitMax;
    row.selectionColour = 0xFF2C4A56;
    row.cursorColour = 0xFFE8A33C;
    row.dragStep = 0.25f;
    // Fine dragging steps at a fifth of the normal rate, 0.05 against 0.25.
    row.fineDragStep = 0.05f;
    const int font[1] = {G::kNameFont};
    CreateEditTextsEx(&m_pEditTexts, &row, font, font, 1, kEdte, Page().background);
}

void CN6ContainerOscDrums::DestroyEditText() { DestroyEditTexts(&m_pEditTexts, 1); }

void CN6ContainerOscDrums::UpdateSwitches(long track, bool update) { UpdateBaseSwitchEnvelopeSelect(track, 0, update); }

void CN6ContainerOscDrums::UpdateEditText(long track, bool update) { UpdateEditTextDrumKit(track, update); }

void CN6ContainerOscDrums::UpdateEditTextDrumKit(long track, bool update) {
    CN6Host* model = GetModel();
    if (!model || !m_pEditTexts) return;
    char name[32] = {};
    model->GetDrumKitName(track, name);
    // The number goes in with the name, since PagePtrValue later reads it back from the box to
    // tell which kit a typed name belongs to.
    m_pEditTexts[0].SetIntValue(static_cast<int>(model->GetDrumKitOffset(track)), update);
    m_pEditTexts[0].SetPtrValue(name, update);
}

void CN6ContainerOscDrums::MoveControls(long track) {
    CN6Host* model = GetModel();
    if (!model || !m_pBaseKnobs || !m_pBaseSwitches) return;
    // In any other mode the common controls are left where they are, since the drums positions
    // suit only this layout.
    if (model->GetProgramParameter(track, 0, 0, nullptr) != kOscModeDrums) return;
    m_pBaseKnobs[kKnobLevel].Move(m_rRect.left + G::kDrumsLevelX, m_rRect.top + G::kBaseKnobs[0].y, false);
    // Only x changes for drums; y still comes from the common table, so the octave switches keep
    // their rows.
    for (int i = G::kFirstOctaveSwitch; i < kBaseSwitchCount; ++i)
        m_pBaseSwitches[i].Move(m_rRect.left + G::kDrumsOctaveX, m_rRect.top + G::kBaseSwitches[i].y, false);
}

void CN6ContainerOscDrums::UpdatePageControls(long track, bool update) {
    UpdateSwitches(track, update);
    UpdateEditText(track, update);
}

void CN6ContainerOscDrums::EnablePageControls(bool on) {
    if (m_pSwitches)
        for (int i = 0; i < kSwitchCount; ++i) on ? m_pSwitches[i].Enable(false) : m_pSwitches[i].Disable(false);
    if (m_pEditTexts) on ? m_pEditTexts[0].Enable(false) : m_pEditTexts[0].Disable(false);
}

void CN6ContainerOscDrums::DisableControlsForVxEdition(bool update) {
    // This edition writes no drum kits.
    if (m_pSwitches) m_pSwitches[kSwitchWrite].Hide(update);
}

void CN6ContainerOscDrums::RedrawPageControls() {
    // The write switch is left out, because redrawing it would serve nothing while this edition
    // hides it.
    if (m_pSwitches) m_pSwitches[kSwitchBrowser].Update(true, false);
    if (m_pEditTexts) m_pEditTexts[0].Update(true, false);
}

void CN6ContainerOscDrums::IdleControls(unsigned long ms) {
    CN6OscContainer::IdleControls(ms);
    if (m_pSwitches)
        for (int i = 0; i < kSwitchCount; ++i) m_pSwitches[i].Idle(static_cast<int>(ms));
    if (m_pEditTexts) m_pEditTexts[0].Idle(static_cast<int>(ms));
}

void CN6ContainerOscDrums::OnN6HostDrumKitNameChanged(int32_t track, int32_t index, const char* name) {
    if (!m_pEditTexts || !Accepts(0, track)) return;
    m_pEditTexts[0].SetIntValue(index, true);
    m_pEditTexts[0].SetPtrValue(name ? name : "", true);
}

void CN6ContainerOscDrums::OnN6HostBrowserLayerTypeChanged(int32_t track, int32_t type) {
    CN6Host* model = GetModel();
    // A notification counts only for the current track and only if its type is still the browser
    // shown, so an outdated one changes nothing.
    if (!model || !m_pSwitches || track != model->GetCurTrackNum() || type != model->GetShownBrowserType()) return;
    if (!ApplyNowOrRefresh()) return;
    // Type 5 lights the browser switch and clears the write switch, type 8 does the reverse, and
    // any other type clears both.
    m_pSwitches[kSwitchBrowser].SetIntValue(type == kBrowserDrumKit ? 1 : 0, true);
    m_pSwitches[kSwitchWrite].SetIntValue(type == kBrowserDrumKitWrite ? 1 : 0, true);
}

void CN6ContainerOscDrums::SwitchIntProcDrumKitBrowser(CWynControl*, int value) {
    // Acts on the pressed bit alone, so a value without it does not toggle the browser a second
    // time.
    if (value & kPressed) GetModel()->ToggleBrowserLayer(kBrowserDrumKit, nullptr);
}

void CN6ContainerOscDrums::SwitchIntProcDrumKitBrowserWrite(CWynControl*, int value) {
    if (!(value & kPressed)) return;
    // The write browser opens on drum kits, browsing.
    tagN6BrowserStatus status{};
    status.mask = 1 | 4 | 8;
    status.dataType = 4;
    status.browseMode = 0;
    GetModel()->ToggleBrowserLayer(kBrowserDrumKitWrite, &status);
}

void CN6ContainerOscDrums::EditTextIntProcDrumKit(CWynControl* c, long track, int value) {
    // A report that repeats the box's present number is dropped, so the same kit is not loaded
    // again.
    if (value != c->GetIntValue()) GetModel()->LoadDrumKitFromGui(track, value);
}

void CN6ContainerOscDrums::PageIntValue(CWynControl* c, long track, int value) {
    if (c->GetId() == kSwit && c->GetSubId() == kSwitchBrowser) SwitchIntProcDrumKitBrowser(c, value);
    if (c->GetId() == kSwit && c->GetSubId() == kSwitchWrite) SwitchIntProcDrumKitBrowserWrite(c, value);
    if (c->GetId() == kEdte) EditTextIntProcDrumKit(c, track, value);
}

void CN6ContainerOscDrums::PagePtrValue(CWynControl* c, long track, const char* text) {
    // Passes the number held in the box along with the text, so the rename names a definite kit
    // and not just the track.
    if (c->GetId() == kEdte && m_pEditTexts) GetModel()->SetDrumKitName(track, text, m_pEditTexts[0].GetIntValue());
}
