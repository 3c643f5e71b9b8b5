// The process's key service for windows of the toolkit's own: forwards key
// events to its holder. Reference counted like the mouse service.
#pragma once

class CWynKeyListener;

class CWynKey {
public:
    static bool Initialize();
    static bool Uninitialize();
    static CWynKey* GetInstance();

    virtual ~CWynKey() = default;

    CWynKeyListener* GetFocus() const { return m_pHolder; }
    void SetFocus(CWynKeyListener* l) { m_pHolder = l; }
    // Does nothing: holders release themselves.
    void ReleaseFocus() {}

    virtual bool OnKeyDown(int a, int b);
    virtual bool OnKeyUp(int a, int b);
    virtual bool OnKeyChar(int a, int b);
    virtual void OnKeyLostFocus();

private:
    CWynKey() : m_pHolder(nullptr) {}
    CWynKeyListener* m_pHolder;
};
