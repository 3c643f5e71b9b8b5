// The typed entry the knob, the value bar and the zone bar share: one text
// engine, opened on a double click and closed by Return (the subclass reads
// the text), Escape or the loss of the key focus.
#pragma once

#include "toolkit/CWynControl.h"
#include "toolkit/CWynEditTextEngineListener.h"

class CWynEditTextEngine;

class CPaxCtrlTypedEntry : public CWynControl, public CWynEditTextEngineListener {
public:
    ~CPaxCtrlTypedEntry() override;

    // Opens typed entry with text (null keeps the engine's), the cursor at
    // the end and all of it selected.
    virtual void EnterEdit(const char* text);
    void LeaveEdit();
    bool IsEditing() const { return m_bEditing; }
    bool IsTyping() const override { return m_bEditing; }
    CWynEditTextEngine* GetEngine() const { return m_pEngine; }

    bool OnKeyChar(int ch) override;
    void OnKeyLostFocus() override { LeaveEdit(); }

    void OnWynEditTextEngineNeedRedrawn(CWynEditTextEngine*) override { SetDirty(true); }
    void OnWynEditTextEngineEsc(CWynEditTextEngine*) override { LeaveEdit(); }

protected:
    CPaxCtrlTypedEntry();
    void OpenEdit(const char* text, bool selectAll);

    bool m_bEditing;
    CWynEditTextEngine* m_pEngine;
};
