/*
 * Shows and changes which tracks are linked and which performance table the current track uses.
 * Clicks go to the model, and the switches are then set by its notifications or by a refresh, so
 * the model stays the source of their state. A table change from another thread is recorded as a
 * bit, while link changes ask for a full refresh because the line joining the linked tracks has to
 * be drawn again. OnRefresh puts the background down first, then that line, then the switches.
 */
#include "editor/pages/CN6ContainerMainLink.h"

#include "editor/controls/CN6CtrlSwitch.h"
#include "editor/pages/N6MainTabGeometry.h"
#include "plugin/CN6Host.h"
#include "toolkit/CWynBmp.h"
#include "toolkit/CWynOffscreenContext.h"
#include "toolkit/CWynWindowLayer.h"

namespace G = N6MainTabGeometry;

namespace {
constexpr int kSwit = N6Kind("swit");
// The top bit of a reported value, which marks a press. The constant goes through unsigned because
// 0x80000000 does not fit a positive int.
constexpr int kPressed = static_cast<int>(0x80000000u);
constexpr uint32_t kChangedTable = 1u << 0;
}  // namespace

// clang-format off
const tagN6CtrlInfo CN6ContainerMainLink::sm_amSwitchInfo[kSwitchCount] = {
    {-1, 0, 0, 0, 1, 1, 0}, {-1, 0, 0, 0, 1, 1, 0}, {-1, 0, 0, 0, 1, 1, 0}, {-1, 0, 0, 0, 1, 1, 0},
    {-1, 0, 0, 0, 1, 1, 0}, {-1, 0, 0, 0, 1, 1, 0}, {-1, 0, 0, 0, 1, 1, 0}, {-1, 0, 0, 0, 1, 1, 0},
    {-1, 0, 0, 0, 1, 1, 0}, {-1, 0, 0, 0, 1, 1, 0}, {-1, 0, 0, 0, 1, 1, 0},
};
// clang-format on

CN6ContainerMainLink::CN6ContainerMainLink() : m_pSwitches(nullptr) {}

CN6ContainerMainLink::~CN6ContainerMainLink() {
    if (GetHost()) Destroy();
}

int CN6ContainerMainLink::GetOffsetX() { return G::kLink.x; }
int CN6ContainerMainLink::GetOffsetY() { return G::kLink.y; }
int CN6ContainerMainLink::GetWidth() { return G::kLink.width; }
int CN6ContainerMainLink::GetHeight() { return G::kLink.height; }

bool CN6ContainerMainLink::Create(CWynWindowLayer* layer, CPaxHost* host) {
    const int left = GetOffsetX(), top = GetOffsetY();
    const tagWynRect rect{left, top, left + GetWidth(), top + GetHeight()};
    // The page belongs to no single row, hence -1 where the row pages pass their index.
    return CN6ContainerBase::Create(layer, host, &rect, Bitmap(G::kLink.background), -1);
}

bool CN6ContainerMainLink::OnCreate() {
    tagWynCtrlSwitchParamEx rows[kSwitchCount];
    int bmp[kSwitchCount];
    for (int i = 0; i < kSwitchCount; ++i) {
        const G::tagPlace& p = G::kLinkSwitches[i];
        rows[i] = {p.x, p.y, 0, 0, nullptr, nullptr, p.x, p.y, 2, 1, 0};
        bmp[i] = p.bitmap;
    }
    // The switches are made before the page registers as a listener, and OnDestroy unregisters
    // before it destroys them, so a notification does not meet half-made controls.
    CreateN6SwitchesEx(&m_pSwitches, rows, bmp, kSwitchCount, kSwit, G::kLink.background);
    return m_pHost->AddListener(static_cast<CN6HostListener*>(this));
}

void CN6ContainerMainLink::OnDestroy() {
    if (m_pHost) m_pHost->RemoveListener(static_cast<CN6HostListener*>(this));
    DestroyN6Switches(&m_pSwitches, kSwitchCount);
}

CN6CtrlSwitch* CN6ContainerMainLink::GetSwitch(int i) const {
    return m_pSwitches && i >= 0 && i < kSwitchCount ? &m_pSwitches[i] : nullptr;
}

void CN6ContainerMainLink::UpdateSwitches(bool redraw) {
    CN6Host* model = GetModel();
    if (!model || !m_pSwitches) return;
    const long track = model->GetCurTrackNum();
    // The table number is shown as the switch's value directly, while the others are reduced to 0
    // or 1.
    m_pSwitches[kSwitchTable].SetIntValue(static_cast<int>(model->GetCurPerformanceTable(track)), redraw);
    m_pSwitches[kSwitchAllOn].SetIntValue(model->GetCurPerformanceLinkAllOn() ? 1 : 0, redraw);
    m_pSwitches[kSwitchAllOff].SetIntValue(model->GetCurPerformanceLinkAllOff() ? 1 : 0, redraw);
    for (int t = 0; t < 8; ++t)
        m_pSwitches[kSwitchLink + t].SetIntValue(model->GetCurPerformanceLink(t) ? 1 : 0, redraw);
}

// Finds the lowest and highest linked track. Links on tracks 1, 4 and 5 give 1 and 5; a link on
// track 3 alone, or none at all, gives -1 for both, and DrawLinkLine then draws nothing.
void CN6ContainerMainLink::LinkBracket(const long links[8], int* first, int* last) {
    *first = *last = -1;
    for (int t = 0; t < 8; ++t) {
        if (!links[t]) continue;
        if (*first < 0) *first = t;
        *last = t;
    }
    // A single linked track has nothing to join.
    if (*first == *last) *first = *last = -1;
}

void CN6ContainerMainLink::DrawLinkLine() {
    CN6Host* model = GetModel();
    CWynOffscreenContext* ctx = m_pLayer ? m_pLayer->GetOffscreen() : nullptr;
    if (!model || !ctx) return;
    long links[8];
    // The links are read once into an array, so that the bracket and the ticks are worked out from
    // the same state.
    for (int t = 0; t < 8; ++t) links[t] = model->GetCurPerformanceLink(t);
    int first = -1, last = -1;
    LinkBracket(links, &first, &last);
    if (first < 0) return;
    const int x = m_rRect.left, y = m_rRect.top;
    ctx->SetBrushColor(G::kLinkColour);
    for (int t = 0; t < 8; ++t)
        if (links[t]) ctx->FillRect(x + G::kLinkTickX, y + G::kLinkPitch * t + G::kLinkTickY, G::kLinkTickWidth, 1);
    // The spine runs from the first tick to the last. For tracks 1 to 5 it is four pitches high,
    // and the extra pixel takes in the line of the last tick.
    ctx->FillRect(x + G::kLinkSpineX, y + G::kLinkPitch * first + G::kLinkTickY, 1,
                  G::kLinkPitch * (last - first) + 1);
}

void CN6ContainerMainLink::OnRefresh() {
    CN6Host* model = GetModel();
    if (!model || !m_pLayer || !m_pSwitches) return;
    const long table = model->GetCurPerformanceTable(model->GetCurTrackNum());
    // The picture depends on the current track's table, so it is chosen anew at each refresh
    // instead of being kept from Create.
    m_pBackground = Bitmap(table == 0 ? G::kLinkBackgroundTable0 : G::kLink.background);
    if (CWynOffscreenContext* ctx = m_pLayer->GetOffscreen(); ctx && m_pBackground)
        ctx->CopyBmp(m_rRect.left, m_rRect.top, m_pBackground->GetWidth(), m_pBackground->GetHeight(),
                     m_pBackground, 0, 0);
    // Sets the values without drawing, as the loop below draws every switch. It draws them after
    // the link line, so they end up on top where the two meet.
    UpdateSwitches(false);
    DrawLinkLine();
    for (int i = 0; i < kSwitchCount; ++i) m_pSwitches[i].Update(true, false);
    m_pLayer->CopyToWindow(&m_rRect, false);
}

void CN6ContainerMainLink::IdleControls(unsigned long ms) {
    if (!m_pSwitches) return;
    for (int i = 0; i < kSwitchCount; ++i) m_pSwitches[i].Idle(static_cast<int>(ms));
}

void CN6ContainerMainLink::ApplyRecordedChanges(uint32_t bits) {
    // The bit says that the table changed but not to what, so the current track's table is read
    // from the model here.
    if ((bits & kChangedTable) && m_pSwitches) {
        CN6Host* model = GetModel();
        m_pSwitches[kSwitchTable].SetIntValue(
            static_cast<int>(model->GetCurPerformanceTable(model->GetCurTrackNum())), true);
    }
}

// ---- Notifications: the table at once, the links as a whole at the next tick.

void CN6ContainerMainLink::OnN6HostCurPerformanceTableChanged(int32_t, int32_t table) {
    if (ApplyNowOrRecord(kChangedTable) && m_pSwitches) m_pSwitches[kSwitchTable].SetIntValue(table, true);
}

void CN6ContainerMainLink::OnN6HostCurPerformanceLinkChanged(int32_t track, int32_t on) {
    // The switch is set directly when the call comes on the editor thread. On another thread the
    // controls are left alone, and the refresh requested below brings them up to date.
    if (track >= 0 && track < 8 && m_pSwitches && IsEditorThread())
        m_pSwitches[kSwitchLink + track].SetIntValue(on ? 1 : 0, true);
    RequestRefresh();
}

void CN6ContainerMainLink::OnN6HostCurPerformanceLinkAllOnChanged(int32_t on) {
    // Same split as for a single link: the switch at once on the editor thread, the rest of the
    // page by the refresh.
    if (m_pSwitches && IsEditorThread()) m_pSwitches[kSwitchAllOn].SetIntValue(on ? 1 : 0, true);
    RequestRefresh();
}

void CN6ContainerMainLink::OnN6HostCurPerformanceLinkAllOffChanged(int32_t on) {
    if (m_pSwitches && IsEditorThread()) m_pSwitches[kSwitchAllOff].SetIntValue(on ? 1 : 0, true);
    RequestRefresh();
}

// ---- Gestures.

void CN6ContainerMainLink::OnWynCtrlIntValueChanged(CWynControl* c, int value) {
    CN6Host* model = GetModel();
    // Reports without the press bit are ignored, so one click does not toggle twice if its release
    // is reported too.
    if (!model || !c || c->GetId() != kSwit || !(value & kPressed)) return;
    const int i = c->GetSubId();
    // The new state is the opposite of the one shown: a lit switch asks for 0 and an unlit one for
    // 1. The low bits of the reported value are not used.
    const long now = c->GetIntValue() ? 0 : 1;
    const long track = model->GetCurTrackNum();
    if (i == kSwitchTable) {
        // A learn overlay belongs to the table it was opened on.
        if (model->GetControlMapLayerType() != 0) {
            model->HideControlMapLayer();
            tagLearnFields learn = GetLearnFields();
            learn.state = 0;
            learn.target = -1;
            SetLearnFields(learn);
        }
        // Learning on the track itself is ended with the same 0 and -1 as the overlay's fields,
        // and before the table changes.
        if (model->IsLearnShown(track)) model->SetLearn(track, 0, -1, 0);
        model->SetCurPerformanceTable(track, now);
    } else if (i == kSwitchAllOn) {
        model->SetCurPerformanceLinkAllOn(now);
    } else if (i == kSwitchAllOff) {
        model->SetCurPerformanceLinkAllOff(now);
    } else if (i >= kSwitchLink && i < kSwitchCount) {
        // Link switches are numbered on from kSwitchLink, so subtracting it gives the track: the
        // third one is track 2.
        model->SetCurPerformanceLink(i - kSwitchLink, now);
    }
}

bool CN6ContainerMainLink::OnWynCtrlMouseLButtonDown(CWynControl*, int, int, int mods) {
    // Nothing here has a default to go back to.
    return (mods & kModCommand) != 0;
}

bool CN6ContainerMainLink::OnWynCtrlMouseMove(CWynControl* c, int, int, int) {
    // The sub id is checked against the table's range before it is used as an index; for other
    // controls the cursor call gets null.
    if (c && c->GetId() == kSwit && c->GetSubId() >= 0 && c->GetSubId() < kSwitchCount)
        SetCursorForInfo(&sm_amSwitchInfo[c->GetSubId()]);
    else
        SetCursorForInfo(nullptr);
    return false;
}
