#include "toolkit/CWynDragFlavor.h"

#include <cstring>

#include "platform/CWynGuard.h"
#include "platform/CWynUiLock.h"
#include "toolkit/CWynModalLoop.h"
#include "toolkit/CWynMouse.h"
#include "toolkit/CWynOffscreenContext.h"
#include "toolkit/CWynWindow.h"
#include "toolkit/WynDragTracker.h"

namespace {
CWynDragFlavor::Tracker g_tracker = nullptr;
}  // namespace

CWynDragFlavor::CWynDragFlavor() = default;

CWynDragFlavor::~CWynDragFlavor() { Destroy(); }

bool CWynDragFlavor::Create(int imageWidth, int imageHeight) {
    if (m_bCreated) return false;
    m_aEntries.clear();
    m_iAttribute = 0;
    m_pImage = std::make_unique<CWynOffscreenContext>(imageWidth, imageHeight);
    m_bCreated = true;
    return true;
}

void CWynDragFlavor::Destroy() {
    if (!m_bCreated) return;
    m_aEntries.clear();
    m_pImage.reset();
    m_bCreated = false;
}

bool CWynDragFlavor::AddData(uint32_t type, const void* data, size_t size, int index) {
    if ((!data && size) || size > kMaxEntryBytes || m_aEntries.size() >= kMaxEntries) return false;
    const uint32_t item = index < 0 ? static_cast<uint32_t>(m_aEntries.size()) : static_cast<uint32_t>(index);
    m_aEntries.push_back({type, item, std::string(static_cast<const char*>(data), size)});
    return true;
}

bool CWynDragFlavor::AddFile(const char* path, int index) {
    return path && AddData(kTypeFile, path, std::strlen(path), index);
}

uint32_t CWynDragFlavor::GetType(int i) const { return IsIndexValid(i) ? m_aEntries[i].type : 0; }
size_t CWynDragFlavor::GetSize(int i) const { return IsIndexValid(i) ? m_aEntries[i].bytes.size() : 0; }
uint32_t CWynDragFlavor::GetItem(int i) const { return IsIndexValid(i) ? m_aEntries[i].item : 0; }

bool CWynDragFlavor::GetData(int i, void* out, size_t size) const {
    if (!IsIndexValid(i) || !out || size > m_aEntries[i].bytes.size()) return false;
    std::memcpy(out, m_aEntries[i].bytes.data(), size);
    return true;
}

int CWynDragFlavor::EffectOfActions(uint32_t actions) {
    if (actions & kActionCopy) return kEffectCopy;
    if (actions & kActionMove) return kEffectMove;
    if (actions & kActionAlias) return kEffectAlias;
    return kEffectNone;
}

int CWynDragFlavor::TrackDrag(int x, int y) {
    if ((m_iAttribute & 1) || !m_bCreated || m_aEntries.empty()) return kEffectNone;
    CWynUiLock lock;
    Tracker tracker = g_tracker ? g_tracker : WynTrackDragInProcess;
    int effect = 0;
    {
        CWynMouse* mouse = CWynMouse::GetInstance();
        CWynWindow* window = mouse ? mouse->GetWindow() : nullptr;
        // The drag's own grab takes the release of the press it began with:
        // that press ends in its window now, or the control pressed would
        // keep the capture and take the next press there for a second one.
        if (window && mouse->GetCaptureWindow() == window) window->MacEndPress();
        // The drag lasts as long as the hand holds the button: the model's
        // lock is let go meanwhile, and each window the drag passes takes
        // it again for its own handlers; the UI lock is let go while the
        // drag waits for events.
        CWynModalLoop loop(window);
        CWynGuard::Released modal;
        effect = EffectOfActions(tracker(this, x, y));
    }
    if (CWynMouse* mouse = CWynMouse::GetInstance()) mouse->SetCursorByIndex(0);
    return effect;
}

CWynDragFlavor::Tracker CWynDragFlavor::SetTracker(Tracker tracker) {
    Tracker previous = g_tracker;
    g_tracker = tracker;
    return previous;
}
