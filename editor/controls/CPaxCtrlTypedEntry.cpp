/*
 * Routes key characters to one text engine while a flag is up: opening raises the flag and puts
 * the cursor at the text's end, leaving drops the flag and then the key focus.
 */
#include "editor/controls/CPaxCtrlTypedEntry.h"

#include "toolkit/CWynEditTextEngine.h"

CPaxCtrlTypedEntry::CPaxCtrlTypedEntry() : m_bEditing(false), m_pEngine(new CWynEditTextEngine(this, 1024)) {}

CPaxCtrlTypedEntry::~CPaxCtrlTypedEntry() { delete m_pEngine; }

void CPaxCtrlTypedEntry::EnterEdit(const char* text) { OpenEdit(text, true); }

void CPaxCtrlTypedEntry::OpenEdit(const char* text, bool selectAll) {
    if (m_bEditing) return;
    m_bEditing = true;
    if (text) m_pEngine->SetText(text);
    m_pEngine->SetCursorPosition(m_pEngine->GetLength());
    if (selectAll) m_pEngine->SetSelection(0, m_pEngine->GetLength());
    SetDirty(true);
}

void CPaxCtrlTypedEntry::LeaveEdit() {
    if (!m_bEditing) return;
    // Cleared before the focus goes, so a call back through OnKeyLostFocus returns at once.
    m_bEditing = false;
    SetFocus(-1);
    SetDirty(true);
}

bool CPaxCtrlTypedEntry::OnKeyChar(int ch) {
    if (!m_bEditing) return false;
    m_pEngine->Input(ch);
    return true;
}
