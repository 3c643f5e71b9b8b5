/*
 * Turns stored requests into changes of the editor's layers. Setters and model notifications
 * record what is wanted, in atomics where another thread may write; OnIdle then compares that with
 * what exists and works in a fixed order: refreshes, mode, page, right layer, overlays, with the
 * layers' own idle steps after these checks. New layers pass through CreateLayer and leave through
 * DestroyLayer, which keep window membership and listener registration paired. Tool-tip text is
 * formatted as soon as a setter runs, while its stacking, position and visibility wait for
 * CheckToolTipLayer. OnIdle does nothing until OnInitialize has found a CN6Host and a window.
 */
#include "editor/layers/CN6LayerManager.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include "editor/layers/CN6AboutLayer.h"
#include "editor/layers/CN6BrowseLayer.h"
#include "editor/layers/CN6LayerBrowserCombi.h"
#include "editor/layers/CN6LayerBrowserDrumKit.h"
#include "editor/layers/CN6LayerBrowserDrumSound.h"
#include "editor/layers/CN6LayerBrowserMultiSoundOsc1.h"
#include "editor/layers/CN6LayerBrowserMultiSoundOsc2.h"
#include "editor/layers/CN6LayerBrowserProg.h"
#include "editor/layers/CN6LayerBrowserWriteCombi.h"
#include "editor/layers/CN6LayerBrowserWriteDrumKit.h"
#include "editor/layers/CN6LayerBrowserWriteProg.h"
#include "editor/layers/CN6CardLayer.h"
#include "editor/layers/CN6ControlMapLayer.h"
#include "editor/layers/CN6GlobalLayer.h"
#include "editor/layers/CN6LayerBase.h"
#include "editor/layers/CN6LayerControlMapAllView.h"
#include "editor/layers/CN6LayerControlMapPiece.h"
#include "editor/layers/CN6LeftLayer.h"
#include "editor/layers/CN6LowerLayer.h"
#include "editor/layers/CN6RightLayer.h"
#include "editor/layers/CN6ToolTipLayer.h"
#include "editor/layers/CN6UpperLayer.h"
#include "plugin/CN6Host.h"
#include "toolkit/CWynMouse.h"
#include "toolkit/CWynWindow.h"

namespace {
constexpr long kResonance1 = 79;
constexpr long kResonance2 = 104;

// Parameters whose value is printed without a sign on a tip's second line; in SetParamToolTip that
// line can also read OFF.
bool IsResonance(long parameter) { return parameter == kResonance1 || parameter == kResonance2; }
}  // namespace

// Trailing spaces belong to the layout, since formats such as "%s%02ld" add none. Order matters
// too: SetParamToolTip takes row for its first line and row + 1 for its second, so row 9 gives
// CUTOFF above RESONANCE.
const char CN6LayerManager::sm_asToolTipParamName[kToolTipRows][32] = {
    "START LEVEL ",   "ATTACK TIME  ",  "ATTACK LEVEL ", "DECAY TIME  ",   "BREAK POINT ",
    "SLOPE   TIME  ", "SUSTAIN LEVEL ", "RELEASE TIME  ", "RELEASE LEVEL ", "CUTOFF    ",
    "RESONANCE ",     "TRACK IFX:OFF",  "MASTER VOLUME",  "OSC LEVEL 1",   "OSC LEVEL 2",
    "ORG",            "CHG",
};

// In the type, kind, pending and learn index fields -1 stands for none, so a requested type of -1
// equals a current one of -1 and causes no work.
CN6LayerManager::CN6LayerManager()
    : m_bLearnArmed(false),
      m_bLearnAssign(false),
      m_iLearnIndex(-1),
      m_iLearnState(0),
      m_bKeepFocus(false),
      m_pUpperLayer(nullptr),
      m_pLowerLayer(nullptr),
      m_pLeftLayer(nullptr),
      m_pRightLayer(nullptr),
      m_pAboutLayer(nullptr),
      m_pCardLayer(nullptr),
      m_pControlMapLayer(nullptr),
      m_pToolTipLayer(nullptr),
      m_pBrowserLayer(nullptr),
      m_pN6Model(nullptr),
      m_bAboutRequested(false),
      m_bCardRequested(false),
      m_bAboutFailed(false),
      m_bCardFailed(false),
      m_bToolTipShown(false),
      m_bToolTipMovePending(false),
      m_bInPointerEvent(false),
      m_bToolTipKept(false),
      m_bToolTipFromPointer(false),
      m_pToolTipHolder(nullptr),
      m_iCurControlMapType(-1),
      m_iReqControlMapType(-1),
      m_iCurBrowserType(-1),
      m_iReqBrowserType(-1),
      m_iToolTipX(0),
      m_iToolTipY(0),
      m_iToolTipParamA(-1),
      m_iToolTipParamB(-1),
      m_iToolTipValueA(-1),
      m_iToolTipValueB(-1),
      m_asToolTipLine{},
      m_iToolTipLines(0),
      m_iToolTipColumns(0),
      m_iPendingMode(-1),
      m_iPreviousMode(-1),
      m_iPendingPage(-1),
      m_iReqRightKind(-1),
      m_iCurRightKind(-1),
      m_bRefreshAllRequested(false),
      m_bRefreshLimitRequested(false) {}

// Called from a destructor, OnUninitialize resolves to this class's version, even when a derived
// manager overrides it.
CN6LayerManager::~CN6LayerManager() {
    // Normally uninitialised by the editor already.
    if (m_pModel) OnUninitialize();
}

// Creation.

CN6LayerBase* CN6LayerManager::CreateLayer(CN6LayerBase* layer) {
    // A failed nothrow new arrives here as null, so the factories need no check of their own.
    if (!layer) return nullptr;
    // From here on the layer belongs to this function: each failing path deletes it, and the
    // caller must go by the returned pointer, not the one it passed in.
    if (!m_pN6Model || !m_pWindow) {
        delete layer;
        return nullptr;
    }
    layer->SetModel(m_pN6Model);
    layer->SetLayerManager(this);
    tagWynRect r{};
    // The rectangle holds edges but Create takes a size: left 10 and right 110 become a width of
    // 100.
    layer->GetDefaultRect(&r);
    bool created = false;
    try {
        created = layer->Create(r.left, r.top, r.right - r.left, r.bottom - r.top, m_pWindow);
    } catch (...) {
        // The creation exception of the factories, or memory running out.
        created = false;
    }
    // The listener is registered last, so notifications reach a layer that is already created and
    // in the window. If registration fails, control falls through to the same cleanup as a failed
    // Create.
    if (created) {
        m_pWindow->AddLayer(layer, false);
        if (m_pModel->AddListener(layer)) {
            layer->SetRefreshPending(true);
            return layer;
        }
    }
    std::fprintf(stderr, "N6 Vx: a panel of the editor could not be created.\n");
    m_pWindow->RemoveLayer(layer, false);
    // Destroy may throw on a half-created layer; swallowing that lets the delete below still run.
    try {
        layer->Destroy();
    } catch (...) {
    }
    delete layer;
    return nullptr;
}

// The pointer comes by value, so a caller that keeps it in a slot must clear or overwrite that
// slot itself.
void CN6LayerManager::DestroyLayer(CN6LayerBase* layer, bool redraw) {
    if (!layer) return;
    tagWynRect r{};
    // Read now, because the rectangle is needed for the redraw after the layer has been deleted.
    layer->GetRect(&r);
    // After this no notification walk is inside the layer any more.
    if (m_pModel) m_pModel->RemoveListener(layer);
    // No redraw here: the area is drawn at the end, when the dying layer is out of the stack.
    if (m_pWindow) m_pWindow->RemoveLayer(layer, false);
    layer->Destroy();
    delete layer;
    if (redraw && m_pWindow) m_pWindow->DrawLayers(&r, false);
}

// A kind whose class is not built yet creates nothing and succeeds, so the
// editor opens with the layers that exist.

bool CN6LayerManager::CreateUpperLayer() { return CreateLayer(&m_pUpperLayer, new (std::nothrow) CN6UpperLayer()); }

bool CN6LayerManager::CreateLowerLayer() {
    return CreateLayer(&m_pLowerLayer, new (std::nothrow) CN6LowerLayer());
}

bool CN6LayerManager::CreateLeftLayer() {
    return CreateLayer(&m_pLeftLayer, new (std::nothrow) CN6LeftLayer());
}

bool CN6LayerManager::CreateToolTipLayer() {
    return CreateLayer(&m_pToolTipLayer, new (std::nothrow) CN6ToolTipLayer());
}

bool CN6LayerManager::CreateAboutLayer() {
    return CreateLayer(&m_pAboutLayer, new (std::nothrow) CN6AboutLayer());
}

bool CN6LayerManager::CreateCardLayer() {
    return CreateLayer(&m_pCardLayer, new (std::nothrow) CN6CardLayer());
}

// An unknown type returns false and leaves the slot untouched; a failed allocation leaves browser
// null, which CreateLayer reports as a failure.
bool CN6LayerManager::CreateBrowserLayer(long type) {
    CN6BrowseLayer* browser = nullptr;
    switch (type) {
    case 0: browser = new (std::nothrow) CN6LayerBrowserCombi(); break;
    case 1: browser = new (std::nothrow) CN6LayerBrowserProg(); break;
    case 2: browser = new (std::nothrow) CN6LayerBrowserMultiSoundOsc1(); break;
    case 3: browser = new (std::nothrow) CN6LayerBrowserMultiSoundOsc2(); break;
    case 4: browser = new (std::nothrow) CN6LayerBrowserDrumSound(); break;
    case 5: browser = new (std::nothrow) CN6LayerBrowserDrumKit(); break;
    case 6: browser = new (std::nothrow) CN6LayerBrowserWriteCombi(); break;
    case 7: browser = new (std::nothrow) CN6LayerBrowserWriteProg(); break;
    case 8: browser = new (std::nothrow) CN6LayerBrowserWriteDrumKit(); break;
    default: return false;
    }
    return CreateLayer(&m_pBrowserLayer, browser);
}

namespace {
// Gives null both for an empty slot and for a layer of another class, so the setters below then do
// nothing.
CN6BrowseLayer* Browser(CN6LayerBase* layer) { return dynamic_cast<CN6BrowseLayer*>(layer); }
}  // namespace

void CN6LayerManager::SetBrowserStatus() {
    if (CN6BrowseLayer* b = Browser(m_pBrowserLayer)) b->SetStatus();
}

// Changes the record of what is open, not the layer. The requested type has to be set to the same
// value, or the next CheckBrowserLayer sees a difference and replaces the browser.
void CN6LayerManager::SetBrowserType(long type) {
    if (m_pBrowserLayer) m_iCurBrowserType = static_cast<int32_t>(type);
}

void CN6LayerManager::SetBrowserMode(long mode) {
    if (CN6BrowseLayer* b = Browser(m_pBrowserLayer)) b->SetBrowseMode(static_cast<int32_t>(mode), true);
}

void CN6LayerManager::SetBrowserCardIndex(long card) {
    if (CN6BrowseLayer* b = Browser(m_pBrowserLayer)) b->SetDisplayCardIndex(card, true);
}

void CN6LayerManager::SetBrowserGroupIndex(long group) {
    if (CN6BrowseLayer* b = Browser(m_pBrowserLayer)) b->SetGroup(static_cast<int32_t>(group));
}

void CN6LayerManager::SetBrowserDataType(long type) {
    if (CN6BrowseLayer* b = Browser(m_pBrowserLayer)) b->SetDataType(static_cast<int32_t>(type), true);
}

long CN6LayerManager::GetBrowserDataType() const {
    const CN6BrowseLayer* b = dynamic_cast<const CN6BrowseLayer*>(m_pBrowserLayer);
    return b ? b->GetDataType() : -1;
}

// Types other than 0 and 1 create nothing and still report success, with the slot unchanged.
bool CN6LayerManager::CreateControlMapLayer(long type) {
    if (type == 0) return CreateLayer(&m_pControlMapLayer, new (std::nothrow) CN6LayerControlMapAllView());
    if (type == 1) return CreateLayer(&m_pControlMapLayer, new (std::nothrow) CN6LayerControlMapPiece());
    return true;
}

// The downcast holds because CreateLayer returns either the pointer it was given or null. The
// layer stays unshown so that CheckRightLayer can set its page first.
CN6RightLayer* CN6LayerManager::NewRightLayer(int kind) {
    CN6RightLayer* layer = kind == kRightKindGlobal ? new (std::nothrow) CN6GlobalLayer()
                                                    : new (std::nothrow) CN6RightLayer();
    return static_cast<CN6RightLayer*>(CreateLayer(layer));
}

void CN6LayerManager::SetBrowserSwitch(long on) {
    if (m_pUpperLayer) static_cast<CN6UpperLayer*>(m_pUpperLayer)->SetBrowserSwitch(on, true);
}

// Life.

bool CN6LayerManager::OnInitialize() {
    // Null when the model is of another class, which makes the initialisation fail.
    m_pN6Model = dynamic_cast<CN6Host*>(m_pModel);
    if (!m_pN6Model || !m_pWindow) return false;
    // Stops at the first layer that fails; OnUninitialize then removes those already made, as
    // empty slots are skipped by DestroyLayer.
    if (!CreateUpperLayer() || !CreateLowerLayer() || !CreateLeftLayer() || !CreateToolTipLayer()) {
        OnUninitialize();
        return false;
    }
    // The overlay is optional, so a failure does not stop the editor. Request and current type
    // both take the model's value, which keeps the first tick from replacing what was just made.
    const int32_t controlMap = static_cast<int32_t>(m_pN6Model->GetControlMapLayerType());
    m_iReqControlMapType.store(controlMap);
    if (controlMap != -1) CreateControlMapLayer(controlMap);
    m_iCurControlMapType = controlMap;
    // Seeding the pending mode and page makes the first tick run CheckMode and CheckPage as if
    // both had changed; that is also what brings the right layer into being.
    m_iPendingMode.store(m_pN6Model->GetMode());
    m_iPendingPage.store(ModelPage());
    return true;
}

void CN6LayerManager::OnUninitialize() {
    // A learn ends with the editor that shows it.
    if (m_pN6Model && m_iLearnIndex.load() != -1) {
        m_pN6Model->SetLearn(m_pN6Model->GetCurTrackNum(), -1, -1, 0);
        m_iLearnIndex.store(-1);
        m_iLearnState.store(0);
    }
    DestroyLayer(m_pRightLayer, false);
    m_pRightLayer = nullptr;
    DestroyLayer(m_pLeftLayer, false);
    m_pLeftLayer = nullptr;
    // The loop needs the slots' addresses to clear them. The left and right slots have other
    // pointer types and are therefore handled separately above.
    for (CN6LayerBase** slot : {&m_pLowerLayer, &m_pUpperLayer, &m_pAboutLayer, &m_pCardLayer,
                                &m_pControlMapLayer, &m_pToolTipLayer}) {
        DestroyLayer(*slot, false);
        *slot = nullptr;
    }
    // Without this reset, CheckRightLayer would take the right layer for existing after a new
    // initialisation and not build it.
    m_iCurRightKind = -1;
    m_iCurControlMapType = -1;
    if (m_pBrowserLayer) {
        // A browser closed with the editor ends its audition.
        if (m_pN6Model && m_pN6Model->GetShownBrowserType() != -1) m_pN6Model->RestoreParameters(-1);
        DestroyLayer(m_pBrowserLayer, false);
        m_pBrowserLayer = nullptr;
    }
    m_iCurBrowserType = -1;
}

// Requests.

void CN6LayerManager::OnRefresh() { m_bRefreshAllRequested.store(true); }

void CN6LayerManager::RefreshLimit() { m_bRefreshLimitRequested.store(true); }

// The old mode is stored first, so a tick that picks up the new mode finds a matching old one. Of
// several changes between ticks the last counts: 0 to 2, then 2 to 3, is applied as mode 3 with
// previous mode 2.
void CN6LayerManager::OnPostSetMode(int newMode, int oldMode) {
    m_iPreviousMode.store(oldMode);
    m_iPendingMode.store(newMode);
}

void CN6LayerManager::OnPostSetPage(int newPage, int) { m_iPendingPage.store(newPage); }

// A type of -1 closes the browser at the next tick.
void CN6LayerManager::ShowBrowserLayer(long type) { m_iReqBrowserType.store(static_cast<int32_t>(type)); }

void CN6LayerManager::ShowControlMapLayer(long type) {
    m_iReqControlMapType.store(static_cast<int32_t>(type));
}

void CN6LayerManager::HideControlMapLayer() {
    m_iReqControlMapType.store(-1);
    // A learn still set ends its capture now: the overlay that finishes a
    // learn asks for this before it clears the index, and the next tick
    // may come after the user has started another learn. Only the model's
    // capture record changes, under its (recursive) lock.
    if (m_pN6Model && m_iLearnIndex.load() != -1) m_pN6Model->SetLearn(m_pN6Model->GetCurTrackNum(), 0, -1, 0);
}

void CN6LayerManager::RefreshControlMapLayer() {
    if (m_pControlMapLayer) m_pControlMapLayer->SetRefreshPending(true);
}

void CN6LayerManager::SetBrowserLayerOrderTop(bool redraw) {
    if (m_pBrowserLayer && m_pWindow) m_pWindow->OrderLayer(m_pBrowserLayer, 0, redraw);
}

void CN6LayerManager::SetControlMapLayerOrderTop(bool redraw) {
    if (m_pControlMapLayer && !m_pBrowserLayer && m_pWindow)
        m_pWindow->OrderLayer(m_pControlMapLayer, 0, redraw);
}

// Idle.

void CN6LayerManager::OnIdle(long elapsedMs) {
    if (!m_pN6Model || !m_pWindow) return;
    // CheckMode must precede CheckRightLayer, which acts on the kind it asks for. With the checks
    // ahead of the idle steps, a layer made in this tick also gets its first step in it.
    CheckRequestedRefresh();
    CheckMode();
    CheckPage();
    CheckRightLayer();
    CheckAboutLayer();
    CheckCardLayer();
    CheckControlMapLayer();
    CheckBrowserLayer();
    const unsigned long ms = static_cast<unsigned long>(elapsedMs);
    IdleLayer(m_pUpperLayer, ms);
    IdleLayer(m_pLowerLayer, ms);
    IdleLayer(m_pLeftLayer, ms);
    IdleLayer(m_pRightLayer, ms);
    IdleLayer(m_pAboutLayer, ms);
    IdleLayer(m_pCardLayer, ms);
    IdleLayer(m_pToolTipLayer, ms);
    // Runs after the tip layer's own step, so text set earlier has had its chance to be drawn
    // before the tip is placed and shown.
    CheckPointerLeftToolTip();
    CheckToolTipLayer();
    IdleLayer(m_pBrowserLayer, ms);
    IdleLayer(m_pControlMapLayer, ms);
}

void CN6LayerManager::IdleLayer(CN6LayerBase* layer, unsigned long ms) {
    if (layer) layer->IdleStep(ms);
}

void CN6LayerManager::CheckRequestedRefresh() {
    // The exchange reads and clears in one step, so a request arriving from another thread during
    // the loop survives for the next tick.
    if (m_bRefreshAllRequested.exchange(false)) {
        // The casts give the list's elements one common type.
        for (CN6LayerBase* layer :
             {m_pUpperLayer, m_pLowerLayer, static_cast<CN6LayerBase*>(m_pLeftLayer),
              static_cast<CN6LayerBase*>(m_pRightLayer), m_pAboutLayer, m_pCardLayer,
              m_pToolTipLayer, m_pBrowserLayer, m_pControlMapLayer})
            if (layer) layer->SetRefreshPending(true);
    }
    if (m_bRefreshLimitRequested.exchange(false)) {
        if (m_pLeftLayer) m_pLeftLayer->SetRefreshPending(true);
        if (m_pRightLayer) m_pRightLayer->SetRefreshPending(true);
    }
}

void CN6LayerManager::CheckMode() {
    const int32_t mode = m_iPendingMode.exchange(-1);
    if (mode < 0) return;
    const int32_t previous = m_iPreviousMode.load();
    // Kind 10 for mode 3, kind 0 for the others. Going from mode 0 to 2 asks for kind 0 again, so
    // the right layer is kept.
    m_iReqRightKind = mode == kModeGlobal ? kRightKindGlobal : kRightKindRight;
    if (m_pLeftLayer) {
        // In Global mode the left layer is hidden, not destroyed, and is not told the mode; it
        // gets SetMode when another mode returns.
        if (mode == kModeGlobal) {
            m_pLeftLayer->Hide(false);
        } else {
            m_pLeftLayer->Show(false);
            m_pLeftLayer->SetMode(mode, previous);
        }
    }
    if (m_pUpperLayer) m_pUpperLayer->NeedRefreshSelf(true);
    if (auto* map = dynamic_cast<CN6ControlMapLayer*>(m_pControlMapLayer)) map->SetMode(mode, previous);
}

void CN6LayerManager::CheckPage() {
    const int32_t page = m_iPendingPage.exchange(-1);
    if (page < 0) return;
    // If a mode change is also pending, this is still the old right layer; its successor reads the
    // page from the model in CheckRightLayer.
    if (m_pRightLayer) m_pRightLayer->SetPage(page);
    if (m_pLeftLayer && m_pN6Model->GetMode() != kModeGlobal) m_pLeftLayer->SetPage(page);
    if (auto* map = dynamic_cast<CN6ControlMapLayer*>(m_pControlMapLayer)) map->SetPage(page);
}

void CN6LayerManager::CheckRightLayer() {
    const int32_t kind = m_iReqRightKind;
    if (kind < 0 || kind == m_iCurRightKind) return;
    // Withdrawn before the attempt, so a failure is not repeated each tick but waits for the next
    // mode change.
    m_iReqRightKind = -1;
    CN6RightLayer* layer = NewRightLayer(kind);
    // A layer that cannot be made leaves the old one in place.
    if (!layer) return;
    // The new layer did not exist when CheckPage ran, so it gets its page here, before it becomes
    // visible.
    layer->SetPage(ModelPage());
    layer->Show(false);
    DestroyLayer(m_pRightLayer, false);
    m_pRightLayer = layer;
    m_iCurRightKind = kind;
}

// An overlay that cannot be made is tried once per request: the next try
// comes when the request has been withdrawn and made again.
void CN6LayerManager::CheckAboutLayer() {
    // Read once, so both branches below act on the same value even if another thread changes the
    // request meanwhile.
    const bool requested = m_bAboutRequested.load();
    if (!requested) m_bAboutFailed = false;
    if (requested && !m_pAboutLayer) {
        if (m_bAboutFailed) return;
        CreateAboutLayer();
        m_bAboutFailed = !m_pAboutLayer;
    } else if (!requested && m_pAboutLayer) {
        DestroyLayer(m_pAboutLayer, true);
        m_pAboutLayer = nullptr;
    }
}

void CN6LayerManager::CheckCardLayer() {
    const bool requested = m_bCardRequested.load();
    if (!requested) m_bCardFailed = false;
    if (requested && !m_pCardLayer) {
        if (m_bCardFailed) return;
        CreateCardLayer();
        m_bCardFailed = !m_pCardLayer;
        // The browser is hidden rather than destroyed, so it comes back as it was when the card
        // layer closes.
        if (m_pCardLayer && m_pBrowserLayer) m_pBrowserLayer->Hide(false);
    } else if (!requested && m_pCardLayer) {
        DestroyLayer(m_pCardLayer, true);
        m_pCardLayer = nullptr;
        if (m_pBrowserLayer) m_pBrowserLayer->Show(false);
    }
}

void CN6LayerManager::CheckControlMapLayer() {
    const int32_t requested = m_iReqControlMapType.load();
    if (requested == m_iCurControlMapType) return;
    ReplaceOverlay(&m_pControlMapLayer, &m_iCurControlMapType, requested, &CN6LayerManager::CreateControlMapLayer);
}

void CN6LayerManager::CheckBrowserLayer() {
    const int32_t requested = m_iReqBrowserType.load();
    if (requested == m_iCurBrowserType) return;
    // Types 0 and 1 turn the switch on and -1 turns it off; the types from 2 up leave it as it is.
    if (requested >= -1 && requested <= 1) SetBrowserSwitch(requested >= 0 ? 1 : 0);
    ReplaceOverlay(&m_pBrowserLayer, &m_iCurBrowserType, requested, &CN6LayerManager::CreateBrowserLayer);
}

// The old overlay goes before the new one is made. The current type takes the requested value even
// when creation fails, so a failing type is not tried each tick; it is tried again after a tick
// has applied a different request. The call through the member pointer is still virtual and
// reaches overridden factories.
void CN6LayerManager::ReplaceOverlay(CN6LayerBase** slot, int32_t* current, int32_t requested,
                                     bool (CN6LayerManager::*create)(long)) {
    if (*slot) {
        DestroyLayer(*slot, true);
        *slot = nullptr;
    }
    *current = -1;
    if (requested >= 0) {
        (this->*create)(requested);
        // The browser stays on top of whatever overlay came.
        if (m_pBrowserLayer) m_pWindow->OrderLayer(m_pBrowserLayer, 0, false);
    }
    *current = requested;
}

void CN6LayerManager::CheckToolTipLayer() {
    if (!m_pToolTipLayer) return;
    // Raised again on each tick while shown, so a layer added since cannot stay above it. A
    // pending move is consumed here alone, which lets a position set before the text wait for the
    // tip.
    if (m_bToolTipShown) {
        m_pWindow->OrderLayer(m_pToolTipLayer, 0, false);
        m_pToolTipLayer->Show(false);
        if (m_bToolTipMovePending) {
            m_bToolTipMovePending = false;
            m_pToolTipLayer->Move(m_iToolTipX, m_iToolTipY, false);
        }
    } else if (m_pWindow->GetLayerIndex(m_pToolTipLayer) != 0) {
        m_pWindow->OrderLayer(m_pToolTipLayer, 1, false);
        m_pToolTipLayer->Hide(false);
    }
}

// Tool tip.

void CN6LayerManager::KeepToolTip() {
    // Tells EndPointerEvent that the tip was renewed during the event. The second flag records
    // whether a pointer event did it: a tip shown otherwise does not vanish because the pointer is
    // outside the window.
    m_bToolTipKept = true;
    m_bToolTipFromPointer = m_bInPointerEvent;
}

void CN6LayerManager::BeginPointerEvent() {
    m_bInPointerEvent = true;
    m_bToolTipKept = false;
}

// A press that shows a tip records its capture as the holder. Later drag events with that capture
// keep the tip even if they do not renew it; the release passes null, which matches no holder, and
// the tip goes.
void CN6LayerManager::EndPointerEvent(const void* capture) {
    m_bInPointerEvent = false;
    if (m_bToolTipKept) {
        // The capture may come after the tip within the same press.
        m_pToolTipHolder = capture;
        m_bToolTipKept = false;
        return;
    }
    if (!m_bToolTipShown || (capture && capture == m_pToolTipHolder)) return;
    SetToolTip(nullptr, nullptr);
}

void CN6LayerManager::CheckPointerLeftToolTip() {
    if (!m_bToolTipShown || !m_bToolTipFromPointer || !m_pWindow) return;
    const CWynMouse* mouse = CWynMouse::GetInstance();
    // During a capture the pointer may leave the window without ending the tip.
    if ((mouse && mouse->GetCapture()) || m_pWindow->IsMouseOnWindow()) return;
    SetToolTip(nullptr, nullptr);
}

// Counts as renewing the tip but does not show it; that takes a text through SetToolTip.
void CN6LayerManager::SetToolTipPosition(long x, long y) {
    KeepToolTip();
    m_iToolTipX = static_cast<int32_t>(x);
    m_iToolTipY = static_cast<int32_t>(y);
    m_bToolTipMovePending = true;
}

void CN6LayerManager::GetToolTipPosition(long* x, long* y) const {
    if (x) *x = m_iToolTipX;
    if (y) *y = m_iToolTipY;
}

// An index out of range gives an empty string, not null, so the result can be printed directly.
const char* CN6LayerManager::GetToolTipLine(int line) const {
    return line >= 0 && line < m_iToolTipLines ? m_asToolTipLine[line] : "";
}

// Needs a model, so call it only once OnInitialize has set m_pN6Model.
int CN6LayerManager::ModelPage() const {
    // A chunk the host sets on its own thread rewrites the pages under the
    // model's lock.
    CWynGuard::Locker lock(m_pN6Model->GetGuard());
    return m_pN6Model->GetPage();
}

long CN6LayerManager::ProgramParameter(long track, long parameter) const {
    return m_pN6Model ? m_pN6Model->GetProgramParameter(track, parameter, 0, nullptr) : 0;
}

namespace {
// Covers callers that pass row + 1: row 16 leads to 17, one past the table, and yields an empty
// name.
const char* RowText(long row) {
    return row >= 0 && row < CN6LayerManager::kToolTipRows ? CN6LayerManager::sm_asToolTipParamName[row]
                                                           : "";
}
}  // namespace

// The sign is written separately so that two digits always follow it: -5 gives "-05", 0 gives
// "+00" and row 9 with 7 gives "CUTOFF    +07".
void CN6LayerManager::FormatSigned(char* out, long row, long value) {
    std::snprintf(out, kToolTipLineSize, value < 0 ? "%s-%02ld" : "%s+%02ld", RowText(row),
                  value < 0 ? -value : value);
}

// The format must consume one string and then one long, in that order.
void CN6LayerManager::FormatPlain(char* out, const char* format, long row, long value) {
    std::snprintf(out, kToolTipLineSize, format, RowText(row), value);
}

// The modes count when just one parameter is given: mode 1 prints 7 as "07", mode 0 as "+07". With
// two, the first line is plain and the second signed, unless IsResonance holds for paramB.
void CN6LayerManager::SetParamToolTip2(long track, long paramA, long paramB, long modeA,
                                       long modeB, long rowA, long rowB) {
    char line1[kToolTipLineSize] = {};
    char line2[kToolTipLineSize] = {};
    if (paramA < 0 && paramB < 0) {
        SetToolTip(nullptr, nullptr);
        return;
    }
    KeepToolTip();
    if (paramA < 0 || paramB < 0) {
        const long param = paramA < 0 ? paramB : paramA;
        const long mode = paramA < 0 ? modeB : modeA;
        const long row = paramA < 0 ? rowB : rowA;
        const long value = ProgramParameter(track, param);
        if (mode == 1)
            FormatPlain(line1, "%s%02ld", row, value);
        else if (mode == 0)
            FormatSigned(line1, row, value);
        SetToolTip(line1, nullptr);
        return;
    }
    FormatPlain(line1, "%s %02ld", rowA, ProgramParameter(track, paramA));
    const long valueB = ProgramParameter(track, paramB);
    if (IsResonance(paramB))
        FormatPlain(line2, "%s%02ld", rowB, valueB);
    else
        FormatSigned(line2, rowB, valueB);
    SetToolTip(line1, line2);
}

void CN6LayerManager::SetParamToolTip(long track, long paramA, long paramB, long row, long mode,
                                      bool, bool, long resonanceState) {
    char line1[kToolTipLineSize] = {};
    char line2[kToolTipLineSize] = {};
    if (paramA < 0 && paramB < 0) {
        SetToolTip(nullptr, nullptr);
        return;
    }
    // Comes before the early returns below: an unchanged value skips the formatting, yet the
    // gesture still keeps its tip.
    KeepToolTip();
    if (paramA < 0 || paramB < 0) {
        const long param = paramA < 0 ? paramB : paramA;
        const long value = ProgramParameter(track, param);
        if (m_bToolTipShown && m_iToolTipParamA == param && m_iToolTipValueA == value) return;
        // A lone paramB is signed unless mode is 2; a lone paramA is plain.
        if (paramA < 0 && mode != 2)
            FormatSigned(line1, row, value);
        else
            FormatPlain(line1, "%s%02ld", row, value);
        m_iToolTipParamA = static_cast<int32_t>(param);
        m_iToolTipValueA = static_cast<int32_t>(value);
        SetToolTip(line1, nullptr);
        return;
    }
    const long valueA = ProgramParameter(track, paramA);
    const long valueB = ProgramParameter(track, paramB);
    if (m_bToolTipShown && m_iToolTipParamA == paramA && m_iToolTipParamB == paramB &&
        m_iToolTipValueA == valueA && m_iToolTipValueB == valueB)
        return;
    // The format decides on an extra space: row 9 with value 64 gives "CUTOFF     64" normally and
    // one space less when the second line shows a resonance value.
    FormatPlain(line1, resonanceState != -1 && IsResonance(paramB) ? "%s%02ld" : "%s %02ld", row,
                valueA);
    // The second line has three forms. With row 9 and a resonance parameter, state -1 gives
    // "RESONANCE OFF" and other states give the number, such as "RESONANCE 12"; other parameters
    // are signed.
    if (!IsResonance(paramB))
        FormatSigned(line2, row + 1, valueB);
    else if (resonanceState == -1)
        std::snprintf(line2, kToolTipLineSize, "%sOFF", RowText(row + 1));
    else
        FormatPlain(line2, "%s%02ld", row + 1, valueB);
    // Kept for the comparison at the next call.
    m_iToolTipParamA = static_cast<int32_t>(paramA);
    m_iToolTipParamB = static_cast<int32_t>(paramB);
    m_iToolTipValueA = static_cast<int32_t>(valueA);
    m_iToolTipValueB = static_cast<int32_t>(valueB);
    SetToolTip(line1, line2);
}

// The value comes from the caller, not from the model, and has a line of its own: row 12 with 5
// shows "MASTER VOLUME" above "05".
void CN6LayerManager::SetParamToolTipNormal(long row, long value) {
    KeepToolTip();
    if (m_bToolTipShown && m_iToolTipValueB == value) return;
    char line1[kToolTipLineSize] = {};
    char line2[kToolTipLineSize] = {};
    std::snprintf(line1, kToolTipLineSize, "%s", RowText(row));
    std::snprintf(line2, kToolTipLineSize, "%02ld", value);
    m_iToolTipValueB = static_cast<int32_t>(value);
    SetToolTip(line1, line2);
}

void CN6LayerManager::SetToolTip(const char* line1, const char* line2) {
    if (!m_pToolTipLayer) return;
    // Hiding just clears the flag; the lines stay stored and the layer itself is dealt with at the
    // next tick.
    if (!line1 && !line2) {
        m_bToolTipShown = false;
        return;
    }
    KeepToolTip();
    // A lone second line moves up, so line1 is not null from here on.
    if (!line1) std::swap(line1, line2);
    // The text is copied, so callers may pass local buffers; each line is cut at 32 characters.
    std::snprintf(m_asToolTipLine[0], kToolTipLineSize, "%s", line1);
    std::snprintf(m_asToolTipLine[1], kToolTipLineSize, "%s", line2 ? line2 : "");
    m_iToolTipLines = line2 ? 2 : 1;
    // The width is that of the longer line: "MASTER VOLUME" above "05" gives 13 columns.
    m_iToolTipColumns = static_cast<int>(
        std::max(std::strlen(m_asToolTipLine[0]), line2 ? std::strlen(m_asToolTipLine[1]) : 0));
    // The tool-tip layer keeps the lines and draws them once at its next
    // idle step; another layer in its place only redraws.
    if (auto* tip = dynamic_cast<CN6ToolTipLayer*>(m_pToolTipLayer)) {
        tip->SetNumColumns(m_iToolTipColumns, false);
        tip->SetNumLines(m_iToolTipLines, false);
        // The last argument is true for the final line alone, so a two-line tip is not marked
        // complete after its first line.
        tip->SetText(0, m_asToolTipLine[0], m_iToolTipLines == 1);
        if (m_iToolTipLines == 2) tip->SetText(1, m_asToolTipLine[1], true);
    } else {
        m_pToolTipLayer->SetRefreshPending(true);
    }
    m_bToolTipShown = true;
}
