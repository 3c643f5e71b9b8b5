/*
 * Puts two rows of clickable ghost controls over a memory-card picture and turns a press on one
 * into a preset browser opened at that card. The bitmaps are loaded in the constructor and
 * released in the destructor, while the ghosts come and go through CreateControls and
 * DestroyControls. A press arrives as a value change from a ghost, whose sub-id is its table row,
 * and OpenCard passes that row to the layer manager or the model. Whatever the ghosts leave goes
 * to the mouse handlers at the end, which measure the overlay by the heights of its bitmaps.
 */
#include "editor/layers/CN6CardLayer.h"

#include <new>

#include "editor/layers/CN6BrowseLayer.h"
#include "editor/layers/CN6LayerManager.h"
#include "model/edit/tagN6BrowserStatus.h"
#include "plugin/CN6Host.h"
#include "plugin/CN6ResourceManager.h"
#include "toolkit/CWynBmp.h"
#include "toolkit/CWynMouse.h"
#include "toolkit/CWynOffscreenContext.h"

namespace {

constexpr int kCursorArrow = 0;
constexpr int kCursorPress = 10;
constexpr int kModeCombi = 0;
constexpr int kModeGlobal = 3;
constexpr long kBrowseModeCard = 1;
// Clicks this far under the overlay still belong to it.
constexpr int32_t kBelowMargin = 8;

CWynBmp* Bitmap(long index) {
    CN6ResourceManager* resources = CN6ResourceManager::GetInstance();
    return resources ? resources->GetBmp(index) : nullptr;
}

// A table row with a negative coordinate is a slot not in use.
bool Valid(const tagN6CtrlGhostParam& row) { return row.x >= 0 && row.y >= 0; }

// An unused row is still copied to out although the result is false; a row outside the table
// leaves out untouched. out may be null when only the answer matters.
bool CopyRow(const tagN6CtrlGhostParam* rows, long row, tagN6CtrlGhostParam* out) {
    if (row < 0 || row >= kN6CardGhosts) return false;
    if (out) *out = rows[row];
    return Valid(rows[row]);
}

}  // namespace

CN6CardLayer::CN6CardLayer() {
    if (CN6ResourceManager* resources = CN6ResourceManager::GetInstance()) resources->LoadCardBmps();
}

CN6CardLayer::~CN6CardLayer() {
    // Inside a destructor the virtual call resolves to this class's version. After an earlier
    // OnDestroy both lists are empty and it does nothing.
    DestroyControls();
    if (CN6ResourceManager* resources = CN6ResourceManager::GetInstance()) resources->UnloadCardBmps();
}

// A bitmap that can't be had counts as height 0, so the result shrinks instead of failing. With
// heights of 100 and 300 the bottom is 400.
int32_t CN6CardLayer::MiddleBottom() const {
    CWynBmp* upper = Bitmap(kUpperBmp);
    CWynBmp* left = Bitmap(kLeftBmp);
    return (upper ? upper->GetHeight() : 0) + (left ? left->GetHeight() : 0);
}

void CN6CardLayer::GetDefaultRect(tagWynRect* rect) {
    if (!rect) return;
    CWynBmp* upper = Bitmap(kUpperBmp);
    WynSetRect(rect, 0, 0, upper ? upper->GetWidth() : 0, MiddleBottom());
}

// Creation reports failure by throwing, not by returning false.
bool CN6CardLayer::OnCreate() { return CreateControls(); }

bool CN6CardLayer::OnDestroy() { return DestroyControls(); }

// Throws on the first ghost that can't be made. That ghost is deleted here, as it isn't in the
// list yet; the ones already listed are left to the caller's cleanup.
void CN6CardLayer::CreateGhostList(std::vector<CN6CtrlGhost*>* list, const tagN6CtrlGhostParam* rows,
                                   int id) {
    for (int row = 0; row < kN6CardGhosts; ++row) {
        CN6CtrlGhost* ghost = nullptr;
        if (Valid(rows[row])) {
            ghost = new (std::nothrow) CN6CtrlGhost();
            if (!ghost) throw kCreationException;
            if (!ghost->Create(&rows[row], id, row)) {
                delete ghost;
                throw kCreationException;
            }
            AddControl(ghost, false);
            ghost->SetMouseCursorIdInMouseDown(kCursorPress);
            // The argument is not a visibility flag: hiding is a separate call, Hide.
            ghost->Show(false);
            ghost->SetListener(this);
        }
        // Unused rows are stored as null so that list index, table row and sub-id stay the same
        // number.
        list->push_back(ghost);
    }
}

bool CN6CardLayer::CreateControls() {
    try {
        CreateGhostList(&m_apCardGhost, sm_amGhostN6CardParam, kCardGhostId);
        CreateGhostList(&m_apCardNameGhost, sm_amGhostN6CardNameParam, kCardNameGhostId);
    } catch (int) {
        // Nothing of a refused overlay stays on the layer.
        DestroyControls();
        // Rethrown after the cleanup, so whoever creates the layer still learns of the failure.
        throw;
    }
    return true;
}

bool CN6CardLayer::DestroyControls() {
    for (std::vector<CN6CtrlGhost*>* list : {&m_apCardGhost, &m_apCardNameGhost}) {
        while (!list->empty()) {
            CN6CtrlGhost* ghost = list->back();
            // The pointer leaves the list before the ghost is torn down, so the list never holds a
            // deleted ghost. The ghost is then taken off the layer before its memory goes.
            list->pop_back();
            if (!ghost) continue;
            RemoveControl(ghost, true);
            ghost->Destroy();
            delete ghost;
        }
    }
    return true;
}

bool CN6CardLayer::GetGhostN6CardParam(long row, tagN6CtrlGhostParam* param) const {
    return CopyRow(sm_amGhostN6CardParam, row, param);
}

bool CN6CardLayer::GetGhostN6CardNameParam(long row, tagN6CtrlGhostParam* param) const {
    return CopyRow(sm_amGhostN6CardNameParam, row, param);
}

// Null means either a row outside the list or a row without a ghost; callers must test for it.
CN6CtrlGhost* CN6CardLayer::GetCardGhost(long row) const {
    return row >= 0 && row < static_cast<long>(m_apCardGhost.size()) ? m_apCardGhost[row] : nullptr;
}

CN6CtrlGhost* CN6CardLayer::GetCardNameGhost(long row) const {
    return row >= 0 && row < static_cast<long>(m_apCardNameGhost.size()) ? m_apCardNameGhost[row] : nullptr;
}

void CN6CardLayer::OnN6HostAboutCardTypeChanged(int32_t) { SetRefreshPending(true); }

void CN6CardLayer::OnRefresh() {
    // Without a model the layer draws as for type 0.
    const long type = m_pModel ? m_pModel->GetMemoryCardType() : 0;
    CWynOffscreenContext* ctx = GetOffscreen();
    if (ctx) {
        // The picture is translucent at its edges: it must not pile up on
        // the previous drawing.
        ctx->ClearRect(0, 0, GetWidth(), GetHeight());
        CN6ResourceManager* resources = CN6ResourceManager::GetInstance();
        if (CWynBmp* picture = resources ? resources->GetCardBmp(type != 0 ? 1 : 0) : nullptr)
            ctx->CopyBmp(0, 0, picture->GetWidth(), picture->GetHeight(), picture, 0, 0);
    }
    // Only the card ghosts follow the type: they can be clicked for type 0 alone. The name ghosts
    // stay as they were created.
    for (CN6CtrlGhost* ghost : m_apCardGhost) {
        if (!ghost) continue;
        if (type == 0)
            ghost->Show(false);
        else
            ghost->Hide(false);
    }
    CopyToWindow(false);
}

bool CN6CardLayer::OnWynCtrlMouseMove(CWynControl* control, int, int, int) {
    const bool overGhost = control && (control->GetId() == kCardGhostId || control->GetId() == kCardNameGhostId);
    if (CWynMouse* mouse = CWynMouse::GetInstance()) mouse->SetCursorById(overGhost ? kCursorPress : kCursorArrow);
    return false;
}

void CN6CardLayer::OnWynCtrlIntValueChanged(CWynControl* control, int value) {
    if (!control || (control->GetId() != kCardGhostId && control->GetId() != kCardNameGhostId)) return;
    // The value is a set of bits. A change without the pressed bit, such as a release, must not
    // open the card.
    if (!(static_cast<uint32_t>(value) & CN6CtrlGhost::kPressed)) return;
    OpenCard(control->GetSubId());
}

void CN6CardLayer::OpenCard(long card) {
    if (!m_pModel) return;
    // The braces zero every field, and the mask names the four that are filled in below.
    tagN6BrowserStatus status{};
    status.mask = BrowserStatusMask::DataType | BrowserStatusMask::BrowseMode | BrowserStatusMask::Card |
                  BrowserStatusMask::Group;
    status.browseMode = kBrowseModeCard;
    int mode = m_pModel->GetMode();
    if (mode == kModeGlobal) {
        // The cards hold combinations and programs: the mode they play in comes back first.
        mode = m_pModel->GetOldMode();
        m_pModel->SetMode(mode, false);
    }
    // This must follow the step out of global mode, since it uses the restored mode: global
    // entered from mode 0 gives type 0, and from mode 2 gives type 1.
    const long type = mode == kModeCombi ? 0 : 1;
    status.dataType = static_cast<uint8_t>(type);
    status.card = static_cast<int32_t>(card);
    status.group = 0;
    // An open browser of the same type is turned to the card instead of a
    // second one opening. One of the other type is replaced: turning the
    // combination browser to programs under its own type would make the
    // manager rebuild it from its old status at the next tick.
    const long shown = m_pModel->GetShownBrowserType();
    CN6BrowseLayer* open = m_pLayerManager ? dynamic_cast<CN6BrowseLayer*>(m_pLayerManager->GetBrowserLayer()) : nullptr;
    // A non-null open also proves that m_pLayerManager is set, so the calls below need no test of
    // their own. Both the model's shown type and the layer's own type have to match.
    if (shown == type && open && open->GetBrowserType() == type) {
        m_pLayerManager->SetBrowserType(type);
        m_pLayerManager->SetBrowserMode(kBrowseModeCard);
        m_pLayerManager->SetBrowserDataType(type);
        m_pLayerManager->SetBrowserCardIndex(card);
        m_pLayerManager->SetBrowserGroupIndex(0);
    } else {
        m_pModel->ShowBrowserLayer(type, &status);
        if (m_pLayerManager) m_pLayerManager->Refresh();
    }
    // Comes after either branch, so the overlay closes whether a browser was turned or opened.
    m_pModel->SetHideCardLayer();
}

// The background (what no ghost takes).

bool CN6CardLayer::OnWynMouseLButtonDown(CWynMouse*, int, int y, int) {
    // With a bottom of 400, a click at y 407 closes the overlay and is taken; one at 408 is passed
    // on and closes nothing.
    if (y >= MiddleBottom() + kBelowMargin) return false;
    if (m_pModel) m_pModel->SetHideCardLayer();
    return true;
}

// Unlike the single click, this closes the overlay at any height and still reports the event as
// not handled.
bool CN6CardLayer::OnWynMouseLButtonDoubleClick(CWynMouse*, int, int, int) {
    if (m_pModel) m_pModel->SetHideCardLayer();
    return false;
}

// Right clicks are swallowed, so they neither close the overlay nor reach what lies beneath.
bool CN6CardLayer::OnWynMouseRButtonDown(CWynMouse*, int, int, int) { return true; }
bool CN6CardLayer::OnWynMouseRButtonDoubleClick(CWynMouse*, int, int, int) { return true; }
// Moves get no margin: with a bottom of 400, y 400 is kept and 401 is passed on.
bool CN6CardLayer::OnWynMouseMove(CWynMouse*, int, int y, int) { return y <= MiddleBottom(); }
