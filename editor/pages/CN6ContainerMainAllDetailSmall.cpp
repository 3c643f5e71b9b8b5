/*
 * Runs a compact table row in which a number switch selects the track and eight bars edit its
 * parameters. Reports from the switch are handled here, while those from the bars go on to the
 * base class after a check for a leftward drag. The row index serves as track number, as offset of
 * the number's bitmap and as vertical position. A refresh builds the row in the offscreen picture
 * and copies it to the window last.
 */
#include "editor/pages/CN6ContainerMainAllDetailSmall.h"

#include "editor/controls/CPaxCtrlValueBar.h"
#include "editor/pages/N6MainTabGeometry.h"
#include "plugin/CN6Host.h"
#include "toolkit/CWynCtrlSwitch.h"
#include "toolkit/CWynWindowLayer.h"

namespace G = N6MainTabGeometry;

namespace {
constexpr int kSwit = N6Kind("swit");
}  // namespace

// With -1 as the last bar, the leftward test in OnWynCtrlIntValueChanged cannot succeed on the
// first report, as -1 - k is never 1.
CN6ContainerMainAllDetailSmall::CN6ContainerMainAllDetailSmall() : m_pSwitch(nullptr), m_iLastBar(-1) {}

CN6ContainerMainAllDetailSmall::~CN6ContainerMainAllDetailSmall() {
    if (GetHost()) Destroy();
}

int CN6ContainerMainAllDetailSmall::GetOffsetX() { return G::kSmallRow.x; }
int CN6ContainerMainAllDetailSmall::GetOffsetY() { return G::kSmallRow.y; }
int CN6ContainerMainAllDetailSmall::GetWidth() { return G::kSmallRow.width; }
int CN6ContainerMainAllDetailSmall::GetHeight() { return G::kSmallRow.height; }

bool CN6ContainerMainAllDetailSmall::Create(CWynWindowLayer* layer, CPaxHost* host, long row) {
    // Rows stand for tracks 0 to 7. Any other number is refused before it can reach the bitmap
    // lookup in CreateControls.
    if (row < 0 || row > 7) return false;
    const int left = GetOffsetX(), top = GetOffsetY() + G::kSmallPitch * static_cast<int>(row);
    const tagWynRect rect{left, top, left + GetWidth(), top + GetHeight()};
    return CN6ContainerBase::Create(layer, host, &rect, Bitmap(G::kSmallRow.background), row);
}

void CN6ContainerMainAllDetailSmall::CreateControls() {
    const G::tagPlace& p = G::kSmallNumber;
    const tagWynCtrlSwitchParamEx row{p.x, p.y, 0, 0, nullptr, nullptr, p.x, p.y, 2, 1, 0};
    // The eight number pictures must have consecutive bitmap numbers: row 3 uses p.bitmap + 3.
    const int bmp[1] = {p.bitmap + static_cast<int>(m_iStripIndex)};
    CreateSwitchesEx(&m_pSwitch, &row, bmp, 1, kSwit, G::kSmallRow.background);
    CreateValueBars(false);
    CreateCCMenus();
    // Indexes the bars directly, so it has to stay after CreateValueBars.
    for (int k = 0; k < kColumnCount; ++k) m_pValueBars[k].SetFocusMergin(2);
}

void CN6ContainerMainAllDetailSmall::DestroyControls() {
    DestroySwitches(&m_pSwitch, 1);
    // The base knows nothing of the switch, so this override frees it and then leaves the bars and
    // menus to the base.
    CN6ContainerMainAllDetailBase::DestroyControls();
}

void CN6ContainerMainAllDetailSmall::MenuPoint(int k, long* x, long* y) const {
    *x = G::kMenuX + G::kSmallBarX + G::kSmallBarPitch * k;
    *y = G::kSmallMenuY + G::kSmallBarY + G::kSmallPitch * m_iStripIndex;
}

void CN6ContainerMainAllDetailSmall::UpdateSwitchTrackNum(long track, bool update) {
    CN6Host* model = GetModel();
    if (m_pSwitch && model) m_pSwitch->SetIntValue(model->GetCurTrackNum() == track ? 1 : 0, update);
}

void CN6ContainerMainAllDetailSmall::SwitchIntProcTrackNum(CWynControl*, long track) {
    CN6Host* model = GetModel();
    // A click on the current track's own number changes nothing. The reported value plays no part;
    // the row alone decides which track is chosen.
    if (model && model->GetCurTrackNum() != track) model->SetCurTrackNum(track);
}

void CN6ContainerMainAllDetailSmall::OnRefresh() {
    if (!m_pSwitch || !m_pValueBars || !m_pLayer) return;
    // Rows overlap by two pixels: only the last row draws its bottom edge.
    CopyBackground(m_iStripIndex == 7 ? 0 : 2);
    UpdateSwitchTrackNum(m_iStripIndex, true);
    UpdateValues(false);
    m_pSwitch->Update(true, false);
    // Comes before the bars are drawn, so that locked columns appear with their veil at the first
    // drawing.
    DisableControlsForVxEdition(false);
    for (int k = 0; k < kColumnCount; ++k) m_pValueBars[k].Update(true, false);
    m_pLayer->CopyToWindow(&m_rRect, false);
}

void CN6ContainerMainAllDetailSmall::IdleControls(unsigned long ms) {
    if (m_pSwitch) m_pSwitch->Idle(static_cast<int>(ms));
    if (m_pValueBars)
        for (int k = 0; k < kColumnCount; ++k) m_pValueBars[k].Idle(static_cast<int>(ms));
}

void CN6ContainerMainAllDetailSmall::OnWynCtrlIntValueChanged(CWynControl* c, int value) {
    // The switch is tested first because ColumnOf knows just the bars and would return -1 for it,
    // dropping the click.
    if (c && c == m_pSwitch) {
        SwitchIntProcTrackNum(c, m_iStripIndex);
        return;
    }
    const int k = ColumnOf(c);
    if (k < 0) return;
    // A drag moving left across the bars leaves the previous bar's picture
    // behind; the whole row is drawn again.
    if (m_iLastBar - k == 1) RequestRefresh();
    // Stored after the test above, which needs the previous column. Going from bar 4 to bar 3
    // gives 1 and asks for a refresh; going from 3 to 4 gives -1 and does not.
    m_iLastBar = k;
    CN6ContainerMainAllDetailBase::OnWynCtrlIntValueChanged(c, value);
}

bool CN6ContainerMainAllDetailSmall::OnWynCtrlMouseMove(CWynControl* c, int, int, int) {
    // The switch and the bars share this one entry, in place of the base's entry for each column.
    static const tagN6CtrlInfo kHand{-1, 0, 0, 0, 0, 1, 0};
    SetCursorForInfo(c && (c == m_pSwitch || ColumnOf(c) >= 0) ? &kHand : nullptr);
    return false;
}
