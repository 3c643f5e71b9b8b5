#include "toolkit/CWynWindow.h"

CWynWindow::CWynWindow()
    : m_pParent(nullptr), m_bCreated(false), m_iUpdateMethod(0), m_rClient{0, 0, 0, 0},
      m_iTicks(0), m_iFlushes(0) {}

CWynWindow::~CWynWindow() = default;

bool CWynWindow::CreateWindow(void* parent, int width, int height) {
    if (m_bCreated) DestroyWindow();
    m_pParent = parent;
    WynSetRect(&m_rClient, 0, 0, width > 0 ? width : 0, height > 0 ? height : 0);
    m_bCreated = true;
    if (OnCreate()) return true;
    m_bCreated = false;
    m_pParent = nullptr;
    return false;
}

void CWynWindow::DestroyWindow() {
    if (!m_bCreated) return;
    OnDestroy();
    m_bCreated = false;
    m_pParent = nullptr;
}

void CWynWindow::Tick() {
    if (!m_bCreated) return;
    ++m_iTicks;
    OnIdle();
}

void CWynWindow::RemoveAllLayers(bool) {}

void CWynWindow::FlushUpdateRect() { ++m_iFlushes; }

void CWynWindow::GetClientRect(tagWynRect* rect) const {
    if (rect) *rect = m_rClient;
}

bool CWynWindow::OnCreate() { return true; }
void CWynWindow::OnDestroy() {}
void CWynWindow::OnIdle() {}
void CWynWindow::OnUpdate(CWynDrawContext*, tagWynRect*) {}
void CWynWindow::OnPostUpdate(CWynDrawContext*, tagWynRect*) {}
