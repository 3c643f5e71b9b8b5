// What the single-line text editor reports to its owner. Every default
// does nothing.
#pragma once

class CWynEditTextEngine;

class CWynEditTextEngineListener {
public:
    virtual ~CWynEditTextEngineListener() = default;

    virtual void OnWynEditTextEngineBufferIsModified(CWynEditTextEngine*) {}
    virtual void OnWynEditTextEngineCursorPositionIsChanged(CWynEditTextEngine*, int) {}
    virtual void OnWynEditTextEngineSelectionIsChanged(CWynEditTextEngine*, int, int) {}
    virtual void OnWynEditTextEngineNeedRedrawn(CWynEditTextEngine*) {}
    virtual void OnWynEditTextEngineReturn(CWynEditTextEngine*) {}
    virtual void OnWynEditTextEngineEsc(CWynEditTextEngine*) {}
    // Declared for owners; the engine does not send it.
    virtual void OnWynEditTextEngineKeyDown(CWynEditTextEngine*, int, int) {}
};
