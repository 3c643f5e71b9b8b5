// What a framework model may ask of the plug-in object that owns it. The
// bodies are the answers of an owner that does not override them.
#pragma once

class CWynWindow;

class CPaxHostOwner {
public:
    virtual void PaxHostOwnerSetParameterAutomated(long index, float value, long source) = 0;
    virtual void PaxHostOwnerBeginEdit(long index) = 0;
    virtual void PaxHostOwnerEndEdit(long index) = 0;
    virtual long GetFourCharPluginId() { return 0; }
    virtual long GetFxId() { return 0; }
    virtual long GetVersion() { return 0; }
    virtual bool IsFxIdValid(long id) { (void)id; return false; }
    virtual float GetTempo() { return 120.0f; }
    virtual CWynWindow* GetEditorWindow() { return nullptr; }
    virtual void EnableOutputChannel(long channel, bool on) { (void)channel; (void)on; }
    virtual bool IsChannelEnabled(long channel) { (void)channel; return true; }
    virtual void SetNumProcessedChannels(long n) { (void)n; }
    virtual void PostSetProgramIndex(long index) { (void)index; }
    // The host learns a parameter's new value (audioMasterAutomate; the
    // value is the model's already), and that the state and the program
    // name changed (audioMasterUpdateDisplay).
    virtual void PaxHostOwnerAutomate(long index, float value) { (void)index, (void)value; }
    virtual void PaxHostOwnerUpdateDisplay() {}
    virtual bool IsHostStandalone() { return false; }
    virtual bool IsHostAUWrapper() { return false; }
    virtual bool IsHostRTASWrapper() { return false; }

protected:
    ~CPaxHostOwner() = default;
};
