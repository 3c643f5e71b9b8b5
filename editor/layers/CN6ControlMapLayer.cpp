/*
 * Keeps groups of small displays that show controller numbers beside parameters, and carries
 * changes to them from notification handlers to the idle step. Handlers store a packed word per
 * parameter or raise a refresh flag; PreIdle then takes a snapshot of the model's track and
 * visible groups, writes the recorded texts into the displays and passes the refresh on.
 * IdleControls afterwards gives time to the displays of the current page and mode. The atomics are
 * the meeting point between threads, while the display lists belong to the editor's side. OnCreate
 * must run before the displays are used, and OnDestroy takes them down before their background.
 */
#include "editor/layers/CN6ControlMapLayer.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "editor/controls/CN6CtrlCCDisplay.h"
#include "editor/layers/CN6LayerManager.h"
#include "plugin/CN6Host.h"
#include "plugin/CN6ResourceManager.h"
#include "toolkit/CWynOffscreenContext.h"

namespace C = N6ControlMapGeometry;

namespace {
constexpr int kModeProg = 2, kModeGlobal = 3;
constexpr int kPageMain = 1;
// The recorded bit keeps a stored word non-zero even for "no controller" without blinking, so 0
// can mean that nothing is waiting.
constexpr int32_t kRecorded = 1 << 8, kBlink = 1 << 7;

// Packs four characters into one control id, first character highest: "abcd" becomes 0x61626364.
// The array reference of five admits only four-character literals with their terminator, and the
// unsigned char casts stop a negative char from spreading its sign over the upper bytes.
int Kind(const char (&code)[5]) {
    return static_cast<int>((static_cast<uint32_t>(static_cast<unsigned char>(code[0])) << 24) |
                            (static_cast<uint32_t>(static_cast<unsigned char>(code[1])) << 16) |
                            (static_cast<uint32_t>(static_cast<unsigned char>(code[2])) << 8) |
                            static_cast<uint32_t>(static_cast<unsigned char>(code[3])));
}
}  // namespace

CN6ControlMapLayer::CN6ControlMapLayer()
    : m_iPageOnView(0), m_pBackContext(nullptr), m_uShownGroups(0), m_iCurrentTrack(0) {
    // Before C++20 a default-constructed atomic has no defined value, so each one is set
    // explicitly.
    for (auto& r : m_aiRecorded) r.store(0);
}

// Covers a layer that goes without OnDestroy; after OnDestroy the pointer is null and the delete
// does nothing.
CN6ControlMapLayer::~CN6ControlMapLayer() { delete m_pBackContext; }

void CN6ControlMapLayer::GetDefaultRect(tagWynRect* rect) {
    if (rect) *rect = {C::kLeft, C::kTop, C::kRight, C::kBottom};
}

bool CN6ControlMapLayer::OnCreate() {
    tagWynRect r{};
    GetDefaultRect(&r);
    const int w = r.right - r.left, h = r.bottom - r.top;
    // Must exist and be filled before CreateControls, because each display is given this context's
    // bitmap as its background.
    m_pBackContext = new CWynOffscreenContext(w, h);
    m_pBackContext->ClearRect(0, 0, w, h);
    m_pBackContext->SetBrushColor(GetBackColorLayer());
    m_pBackContext->FillRect(0, 0, w, h);
    if (m_pModel) m_iPageOnView = m_pModel->GetPage();
    UpdateShownGroups();
    return CreateControls();
}

bool CN6ControlMapLayer::OnDestroy() {
    // No page has this number, so the Main page's displays get no more idle time.
    m_iPageOnView = -1;
    // The displays go first: they were given the bitmap of the context deleted next.
    DestroyControls();
    delete m_pBackContext;
    m_pBackContext = nullptr;
    return true;
}

// ---- Groups.

bool CN6ControlMapLayer::GetLearnParam(Group g, long row, tagN6CtrlLearnParam* out) const {
    // The group is not range-checked, so g must be below kGroupCount. The two null pointers in the
    // record are the font and the background, which CreateLearns fills in.
    const C::tagGroup& group = C::kGroups[g];
    if (row < 0 || row >= group.count || !out) return false;
    const C::tagRow& r = group.rows[row];
    *out = {r.x, r.y, C::kDisplayWidth, C::kDisplayHeight, nullptr, nullptr, r.x, r.y, 0, 0,
            C::kDisplayChars, group.textX, group.textY, C::kFrame, C::kNormalFill, C::kBlinkFill};
    // A row with a negative position is copied but reported as unusable, which gives it an empty
    // slot in the display list.
    return r.x >= 0 && r.y >= 0;
}

// Finds the row whose key is the parameter; with duplicate keys the first row wins. The -1 for
// "not in this group" can go straight into GetDisplay, which answers null for it.
long CN6ControlMapLayer::GetConvertIndex(Group g, long parameter) {
    const C::tagGroup& group = C::kGroups[g];
    for (int i = 0; i < group.count; ++i)
        if (group.rows[i].key == parameter) return i;
    return -1;
}

// index is a parameter key or a plain row number, as byParameter says. A key that isn't found
// becomes row -1 and fails the same range test as a bad row.
long CN6ControlMapLayer::GetLearnIndex(Group g, long index, bool byParameter) const {
    const long row = byParameter ? GetConvertIndex(g, index) : index;
    return row >= 0 && row < C::kGroups[g].count ? C::kGroups[g].rows[row].param : -1;
}

CN6CtrlCCDisplay* CN6ControlMapLayer::GetDisplay(Group g, long row) const {
    return row >= 0 && row < static_cast<long>(m_aLearns[g].size()) ? m_aLearns[g][static_cast<size_t>(row)] : nullptr;
}

// Adds one slot per table row, null where the row is unused, the font is missing or the display
// can't be created. A failure costs that one display and is not reported: the result is true
// either way.
bool CN6ControlMapLayer::CreateLearns(Group g) {
    m_aLearns[g].clear();
    CWynBmp* font = CN6ResourceManager::GetInstance() ? CN6ResourceManager::GetInstance()->GetBmp(C::kFontBitmap) : nullptr;
    for (long row = 0; row < GetNumLearns(g); ++row) {
        tagN6CtrlLearnParam rec{};
        CN6CtrlCCDisplay* display = nullptr;
        if (GetLearnParam(g, row, &rec) && font) {
            rec.font = font;
            rec.back = m_pBackContext ? m_pBackContext->GetBitmap() : nullptr;
            display = new (std::nothrow) CN6CtrlCCDisplay();
            if (display && display->Create(&rec, Kind(C::kGroups[g].code), static_cast<int>(row))) {
                AddControl(display, false);
                display->SetMouseCursorIdInMouseDown(10);
                display->Show(false);
                display->SetListener(this);
            } else {
                // Also reached when the allocation itself failed; deleting null is harmless.
                delete display;
                display = nullptr;
            }
        }
        m_aLearns[g].push_back(display);
    }
    return true;
}

void CN6ControlMapLayer::DestroyLearns(Group g) {
    while (!m_aLearns[g].empty()) {
        CN6CtrlCCDisplay* display = m_aLearns[g].back();
        // Taken out of the list before it is deleted, so no lookup can return a dead display.
        m_aLearns[g].pop_back();
        if (!display) continue;
        RemoveControl(display, true);
        display->Destroy();
        delete display;
    }
}

bool CN6ControlMapLayer::CreateControls() {
    for (int g = 0; g < C::kGroupCount; ++g)
        if (m_aLearns[g].empty() || !m_aLearns[g][0]) CreateLearns(static_cast<Group>(g));
    return true;
}

void CN6ControlMapLayer::DestroyControls() {
    for (int g = 0; g < C::kGroupCount; ++g)
        if (!m_aLearns[g].empty() && m_aLearns[g][0]) DestroyLearns(static_cast<Group>(g));
}

// Does nothing when the group has no display for the index, so callers may offer a parameter to
// groups that lack it.
void CN6ControlMapLayer::SetLearnIndex(Group g, long index, const char* text, long blink, bool byParameter,
                                       bool redraw) {
    if (CN6CtrlCCDisplay* d = GetDisplay(g, byParameter ? GetConvertIndex(g, index) : index)) {
        d->SetIntValue(static_cast<int>(blink), redraw);
        d->SetPtrValue(text, redraw);
    }
}

void CN6ControlMapLayer::UpdateLearns(Group g, bool force, bool flush) {
    for (CN6CtrlCCDisplay* d : m_aLearns[g])
        if (d) d->Update(force, flush);
}

void CN6ControlMapLayer::UpdateLearnIndex(Group g, long parameter, bool force, bool flush) {
    if (CN6CtrlCCDisplay* d = GetDisplay(g, GetConvertIndex(g, parameter))) d->Update(force, flush);
}

void CN6ControlMapLayer::ShowLearns(Group g, bool redraw) {
    for (CN6CtrlCCDisplay* d : m_aLearns[g])
        if (d) d->Show(redraw);
}

void CN6ControlMapLayer::HideLearns(Group g, bool redraw) {
    for (CN6CtrlCCDisplay* d : m_aLearns[g])
        if (d) d->Hide(redraw);
}

void CN6ControlMapLayer::ShowLearnIndex(Group g, long parameter, bool redraw) {
    if (CN6CtrlCCDisplay* d = GetDisplay(g, GetConvertIndex(g, parameter))) d->Show(redraw);
}

void CN6ControlMapLayer::HideLearnIndex(Group g, long parameter, bool redraw) {
    if (CN6CtrlCCDisplay* d = GetDisplay(g, GetConvertIndex(g, parameter))) d->Hide(redraw);
}

// Of the two track groups only the one belonging to the current mode is hidden; without a model
// that is kTrack.
void CN6ControlMapLayer::HideAllLearns(bool redraw) {
    HideLearns(m_pModel && m_pModel->GetMode() == kModeProg ? C::kTrackEx : C::kTrack, redraw);
    for (Group g : {C::kMain, C::kMainTable, C::kMidi, C::kOsc, C::kVdf, C::kVda, C::kMFx, C::kIFx}) HideLearns(g, redraw);
}

// Fills the column behind the parameter's row: row 3 starts three pitches right of kMainColumnX. A
// parameter outside the first eight rows paints nothing, yet flush still copies the layer to the
// window.
void CN6ControlMapLayer::DrawMainIndex(CWynOffscreenContext* ctx, long parameter, bool flush) {
    if (!ctx) return;
    ctx->SetBrushColor(GetBackColorPerfLearn());
    const long r = GetConvertIndex(C::kMain, parameter);
    if (r >= 0 && r < 8)
        ctx->FillRect(C::kMainColumnX + C::kMainColumnPitch * static_cast<int>(r), C::kMainColumnY, C::kMainColumnWidth,
                      C::kMainColumnHeight);
    if (flush) CopyToWindow(false);
}

// Same scheme as DrawMainIndex, with the table layout's own rows and measures.
void CN6ControlMapLayer::DrawMainTableIndex(CWynOffscreenContext* ctx, long parameter, bool flush) {
    if (!ctx) return;
    ctx->SetBrushColor(GetBackColorPerfLearn());
    const long r = GetConvertIndex(C::kMainTable, parameter);
    if (r >= 0 && r < 8)
        ctx->FillRect(C::kTableColumnX + C::kTableColumnPitch * static_cast<int>(r), C::kTableColumnY,
                      C::kTableColumnWidth, C::kTableColumnHeight);
    if (flush) CopyToWindow(false);
}

// out must hold three bytes. Zero padding guarantees the two digits that are copied: 7 gives "07",
// while -1 gives "--".
void CN6ControlMapLayer::FormatCC(long cc, char* out) {
    if (cc >= 0 && cc <= 128) {
        // The display keeps two characters.
        char digits[8];
        std::snprintf(digits, sizeof digits, "%02d", static_cast<int>(cc));
        std::memcpy(out, digits, 2);
        out[2] = '\0';
    } else
        std::memcpy(out, "--", 3);
}

// ---- Learn state (the layer manager's fields).

bool CN6ControlMapLayer::IsLearnArmed() const { return m_pLayerManager && m_pLayerManager->m_bLearnArmed.load(); }
long CN6ControlMapLayer::LearnIndex() const { return m_pLayerManager ? m_pLayerManager->m_iLearnIndex.load() : -1; }
bool CN6ControlMapLayer::IsLearnAssign() const { return m_pLayerManager && m_pLayerManager->m_bLearnAssign.load(); }

// The state is stored before the index, so a thread that sees the new index also finds this state
// or a later one.
void CN6ControlMapLayer::SetLearnFields(long index, int state) {
    if (!m_pLayerManager) return;
    m_pLayerManager->m_iLearnState.store(state);
    m_pLayerManager->m_iLearnIndex.store(static_cast<int32_t>(index));
}

void CN6ControlMapLayer::DropLearn() {
    // Without a running learn, or without a layer manager, the model is left alone. The fields are
    // cleared before the model is told, so a nested call would stop here.
    if (LearnIndex() == -1) return;
    SetLearnFields(-1, 0);
    // The model stops waiting too: a learn nobody shows any more would
    // take the next controller silently.
    if (m_pModel) m_pModel->SetLearn(m_pModel->GetCurTrackNum(), -1, -1, 0);
}

// Any non-zero table selects the table layout; without a model it is the plain one.
CN6ControlMapLayer::Group CN6ControlMapLayer::MainGroup() const {
    return m_pModel && m_pModel->GetCurPerformanceTable(m_pModel->GetCurTrackNum()) != 0 ? C::kMainTable : C::kMain;
}

// ---- Notifications and the mode and page steps: flags only.

void CN6ControlMapLayer::OnN6HostMFxRoutingParameterChanged(int32_t id, int32_t, int32_t, void*) {
    if (id == 0 || id == 1) NeedRefreshSelf(true);
}

void CN6ControlMapLayer::OnN6HostIFxRoutingParameterChanged(int32_t, int32_t id, int32_t, int32_t, int32_t, void*) {
    if (id == 0 || id == 1) NeedRefreshSelf(true);
}

void CN6ControlMapLayer::OnN6HostCurPerformanceTableChanged(int32_t, int32_t) {
    // The table decides which Main group is in use, so a learn begun on the other layout is ended.
    DropLearn();
    NeedRefreshSelf(true);
}

// Both arguments are ignored; the page is read from the model instead, so the model should already
// hold the new one.
void CN6ControlMapLayer::SetMode(int, int) {
    DropLearn();
    NeedRefreshSelf(true);
    if (m_pModel) m_iPageOnView = m_pModel->GetPage();
}

void CN6ControlMapLayer::SetPage(int page) {
    // In Program mode the strip shows on whatever page is open, so a learn there survives a page
    // change.
    if (!m_pModel || m_pModel->GetMode() != kModeProg) DropLearn();
    NeedRefreshSelf(true);
    m_iPageOnView = page;
}

// Controller, blink and the recorded mark share one atomic word, so a reader can't mix two
// records. A later record replaces one not yet applied. Controller 74 blinking is stored as 0x100
// + 0x80 + 75 = 0x1CB, and -1 for none leaves the low bits 0.
void CN6ControlMapLayer::RecordDisplay(long parameter, long cc, bool blink) {
    if (parameter < 0 || parameter >= kParams) return;
    m_aiRecorded[parameter].store(kRecorded | (blink ? kBlink : 0) | static_cast<int32_t>((cc + 1) & 0x7F));
}

void CN6ControlMapLayer::ApplyRecordedDisplays() {
    for (long p = 0; p < kParams; ++p) {
        // Reading and clearing are one step: a record that arrives just afterwards stays for the
        // next idle step instead of being wiped.
        const int32_t v = m_aiRecorded[p].exchange(0);
        if (!(v & kRecorded)) continue;
        char text[3];
        // Undoes the + 1 of RecordDisplay: 75 becomes 74 again, and 0 becomes -1, which prints as
        // "--".
        FormatCC((v & 0x7F) - 1, text);
        // Written to all three groups whether they show or not, so a hidden layout has the right
        // text when it appears. Groups without the parameter skip it.
        for (Group g : {C::kMain, C::kMainTable, C::kTrackEx}) SetLearnIndex(g, p, text, (v & kBlink) ? 1 : 0, true, true);
    }
}

// ---- Idle.

uint32_t CN6ControlMapLayer::ComputeShownGroups() const {
    if (!m_pModel) return 0;
    const int mode = m_pModel->GetMode();
    uint32_t shown = 0;
    // Global mode shows no group, whatever the page.
    if (mode == kModeGlobal) return 0;
    // The two conditions exclude each other on the mode, so at most one bit is set: the Main
    // layout outside Program mode, or the strip within it.
    if (m_pModel->GetPage() == kPageMain && mode != kModeProg) shown |= 1u << MainGroup();
    if (mode == kModeProg) shown |= 1u << C::kTrackEx;
    return shown;
}

bool CN6ControlMapLayer::IsShownParameter(long parameter, Group* group) const {
    // One load serves the whole search, so all groups are judged by the same snapshot. Nothing is
    // read from the model here, which lets notification handlers call it from another thread.
    const uint32_t shown = m_uShownGroups.load();
    for (Group g : {C::kMain, C::kMainTable, C::kTrackEx})
        if ((shown >> g) & 1u && GetConvertIndex(g, parameter) >= 0) {
            if (group) *group = g;
            return true;
        }
    return false;
}

// The snapshots are renewed first and the recorded texts set next, so a refresh passed on below
// finds the displays up to date.
void CN6ControlMapLayer::PreIdle() {
    if (m_pModel) m_iCurrentTrack.store(static_cast<int32_t>(m_pModel->GetCurTrackNum()));
    UpdateShownGroups();
    ApplyRecordedDisplays();
    if (IsRefreshNeededSelf()) {
        // Cleared before the refresh is passed on: a notification arriving from here on raises the
        // flag again and is served at the next step.
        NeedRefreshSelf(false);
        SetRefreshPending(true);
    }
}

void CN6ControlMapLayer::IdleControls(long ms) {
    if (!m_pModel || m_pModel->GetMode() == kModeGlobal) return;
    // With layer type 1 only the display of the parameter being learnt gets idle time; otherwise
    // the whole group does.
    const bool piece = m_pModel->GetControlMapLayerType() == 1;
    const auto idle = [&](Group g) {
        if (piece) {
            if (CN6CtrlCCDisplay* d = GetDisplay(g, GetConvertIndex(g, LearnIndex()))) d->OnIdle(static_cast<int>(ms));
            // Leaves only the lambda; the second group below still gets its turn.
            return;
        }
        for (CN6CtrlCCDisplay* d : m_aLearns[g])
            if (d) d->OnIdle(static_cast<int>(ms));
    };
    // Tests the page kept by SetMode and SetPage, not the model's. In Program mode on the Main
    // page both groups are served.
    if (m_iPageOnView == kPageMain) idle(MainGroup());
    if (m_pModel->GetMode() == kModeProg) idle(C::kTrackEx);
}
