/*
 * Stands in for a system window in memory: what is drawn lands in a bitmap and what the user would
 * do is put in a queue. Install points the two window factories here, so windows made afterwards
 * enter a list of live ones, from which Latest hands a test the newest. The test then injects
 * events, which wait until PollEvents takes them, and Present copies the drawn result into the
 * bitmap for the test to read. Pointer position and system focus change at injection, before the
 * matching event is polled.
 */
#include "toolkit/CWynHeadlessWindow.h"

#include <algorithm>
#include <cstring>

namespace {

// Live windows in order of creation, not owned by the list: the constructor appends and the
// destructor removes. Being a local static, it exists from the first call on.
std::vector<CWynHeadlessWindow*>& Alive() {
    static std::vector<CWynHeadlessWindow*> windows;
    return windows;
}

CWynHostWindow* MakeHeadless(void* parent, int width, int height) {
    if (!parent || width <= 0 || height <= 0) return nullptr;
    return new CWynHeadlessWindow(parent, width, height);
}

}  // namespace

// Top-level windows of tests: the client area at (x, y) of the screen.
CWynHostWindow* MakeHeadlessTopLevel(const char* title, int x, int y, int width, int height,
                                     unsigned attributes) {
    if (width <= 0 || height <= 0) return nullptr;
    // The null parent marks a top-level window, since MakeHeadless refuses one. It counts as
    // hidden until ShowWindow(true).
    auto* w = new CWynHeadlessWindow(nullptr, width, height);
    w->SetScreenOrigin(x, y);
    w->m_sTitle = title ? title : "";
    w->m_uAttributes = attributes;
    return w;
}

CWynHeadlessWindow::CWynHeadlessWindow(void* parent, int width, int height)
    : m_pParent(parent), m_iOriginX(100), m_iOriginY(200), m_iPresents(0), m_iCursor(0),
      m_iKeyFocusRequests(0) {
    // The bitmap's size is also the window's size; no separate width or height is kept.
    m_mImage.Create(width, height);
    Alive().push_back(this);
}

CWynHeadlessWindow::~CWynHeadlessWindow() {
    auto& alive = Alive();
    // Removal keeps the order of the rest, so Latest falls back to the next newest window.
    alive.erase(std::remove(alive.begin(), alive.end(), this), alive.end());
}

void CWynHeadlessWindow::Install() {
    SetFactory(MakeHeadless);
    SetTopLevelFactory(MakeHeadlessTopLevel);
}

void CWynHeadlessWindow::Uninstall() {
    SetFactory(nullptr);
    SetTopLevelFactory(nullptr);
}

bool CWynHeadlessWindow::SetTitle(const char* title) {
    m_sTitle = title ? title : "";
    return true;
}

bool CWynHeadlessWindow::ShowWindow(bool show) {
    m_bShown = show;
    return true;
}

bool CWynHeadlessWindow::Collapse(bool collapse) {
    m_bCollapsed = collapse;
    return true;
}

void CWynHeadlessWindow::SetSizeLimits(int minW, int minH, int maxW, int maxH) {
    // Recorded for the test to read back; Resize does not apply them.
    m_aLimits[0] = minW, m_aLimits[1] = minH, m_aLimits[2] = maxW, m_aLimits[3] = maxH;
}

CWynHeadlessWindow* CWynHeadlessWindow::Latest() {
    return Alive().empty() ? nullptr : Alive().back();
}

void CWynHeadlessWindow::Present(const CWynBmp& image, int left, int top, int right, int bottom) {
    // Counted even when clipping leaves nothing to copy.
    ++m_iPresents;
    // Right and bottom are exclusive and clipped to the smaller of both bitmaps: a 300 wide image
    // in a 200 wide window is copied up to x = 199.
    const int w = std::min(image.GetWidth(), m_mImage.GetWidth());
    const int h = std::min(image.GetHeight(), m_mImage.GetHeight());
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, w);
    bottom = std::min(bottom, h);
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) m_mImage.SetPixel(x, y, image.GetPixel(x, y));
}

void CWynHeadlessWindow::PollEvents(std::vector<WynHostEvent>& out) {
    // Appended, so events already in out stay ahead; clearing the queue then keeps them from being
    // delivered twice.
    out.insert(out.end(), m_aEvents.begin(), m_aEvents.end());
    m_aEvents.clear();
}

void CWynHeadlessWindow::GetScreenOrigin(int* x, int* y) {
    if (x) *x = m_iOriginX;
    if (y) *y = m_iOriginY;
}

void CWynHeadlessWindow::Resize(int width, int height) {
    CWynBmp grown;
    // Tried on a second bitmap first, so a size that cannot be created leaves the window as it
    // was.
    if (!grown.Create(width, height)) return;
    for (int y = 0; y < std::min(height, m_mImage.GetHeight()); ++y)
        for (int x = 0; x < std::min(width, m_mImage.GetWidth()); ++x)
            grown.SetPixel(x, y, m_mImage.GetPixel(x, y));
    m_mImage.Create(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) m_mImage.SetPixel(x, y, grown.GetPixel(x, y));
}

// Events already queued keep the screen points worked out from the former origin.
void CWynHeadlessWindow::SetScreenOrigin(int x, int y) {
    m_iOriginX = x;
    m_iOriginY = y;
}

void CWynHeadlessWindow::SetPointer(int screenX, int screenY, bool overWindow) {
    m_iPointerX = screenX;
    m_iPointerY = screenY;
    m_bPointerOver = overWindow;
}

bool CWynHeadlessWindow::QueryPointer(int* screenX, int* screenY, bool* overWindow) {
    if (screenX) *screenX = m_iPointerX;
    if (screenY) *screenY = m_iPointerY;
    if (overWindow) *overWindow = m_bPointerOver;
    return true;
}

void CWynHeadlessWindow::Inject(WynHostEvent event) {
    // With the default origin (100, 200), window point (10, 20) becomes screen point (110, 220).
    // Whatever the caller put in the screen fields is overwritten.
    event.screenX = event.windowX + m_iOriginX;
    event.screenY = event.windowY + m_iOriginY;
    switch (event.kind) {
        case WynHostEventKind::kMouseDown:
        case WynHostEventKind::kMouseUp:
        case WynHostEventKind::kMouseMove:
        case WynHostEventKind::kMouseWheel:
            SetPointer(event.screenX, event.screenY,
                       event.windowX >= 0 && event.windowY >= 0 && event.windowX < m_mImage.GetWidth() &&
                           event.windowY < m_mImage.GetHeight());
            break;
        case WynHostEventKind::kFocusIn:
        case WynHostEventKind::kFocusOut:
            m_bSystemFocus = event.kind == WynHostEventKind::kFocusIn;
            break;
        default:
            break;
    }
    m_aEvents.push_back(event);
}

namespace {
WynHostEvent MouseEvent(WynHostEventKind kind, int x, int y, int button, int modifiers) {
    WynHostEvent e;
    // Zeroed so that fields a caller does not set, such as text or wheel values, hold no
    // leftovers.
    std::memset(&e, 0, sizeof e);
    e.kind = kind;
    e.windowX = x;
    e.windowY = y;
    e.button = button;
    e.modifiers = modifiers;
    return e;
}
}  // namespace

void CWynHeadlessWindow::InjectPress(int x, int y, int button, int modifiers, int clicks) {
    WynHostEvent e = MouseEvent(WynHostEventKind::kMouseDown, x, y, button, modifiers);
    e.clickCount = clicks;
    Inject(e);
}

void CWynHeadlessWindow::InjectRelease(int x, int y, int button, int modifiers) {
    Inject(MouseEvent(WynHostEventKind::kMouseUp, x, y, button, modifiers));
}

void CWynHeadlessWindow::InjectMove(int x, int y, int button, int modifiers) {
    Inject(MouseEvent(WynHostEventKind::kMouseMove, x, y, button, modifiers));
}

void CWynHeadlessWindow::InjectWheel(int x, int y, int axis, int delta, int modifiers) {
    WynHostEvent e = MouseEvent(WynHostEventKind::kMouseWheel, x, y, 0, modifiers);
    e.wheelAxis = axis;
    e.wheelDelta = delta;
    Inject(e);
}

void CWynHeadlessWindow::InjectText(const char* utf8, int modifiers) {
    WynHostEvent e = MouseEvent(WynHostEventKind::kKeyDown, 0, 0, 0, modifiers);
    const size_t n = utf8 ? std::min(std::strlen(utf8), sizeof e.text - 1) : 0;
    std::memcpy(e.text, utf8, n);
    e.text[n] = 0;
    // The first byte, taken as signed: "A" gives 65, while "é" (bytes C3 A9) gives -61. The whole
    // character is in text.
    e.charCode = static_cast<signed char>(e.text[0]);
    e.virtualKey = -1;
    Inject(e);
    e.kind = WynHostEventKind::kKeyUp;
    // The release repeats the character code but carries no text.
    e.text[0] = 0;
    Inject(e);
}

void CWynHeadlessWindow::InjectKey(WynHostEventKind kind, int charCode, int virtualKey,
                                   int modifiers) {
    WynHostEvent e = MouseEvent(kind, 0, 0, 0, modifiers);
    e.charCode = charCode;
    e.virtualKey = virtualKey;
    Inject(e);
}
