// Headless stand-in for the toolkit's window: it can be created inside a
// parent window id, ticked, drawn into nothing and destroyed, and calls the
// same hooks as the real window (OnCreate, OnIdle, OnUpdate, OnPostUpdate,
// OnDestroy). It holds no layers and shows nothing; the windowing toolkit
// replaces it.
#pragma once

#include "platform/WynSystem.h"

class CWynDrawContext;

class CWynWindow {
public:
    CWynWindow();
    virtual ~CWynWindow();

    CWynWindow(const CWynWindow&) = delete;
    CWynWindow& operator=(const CWynWindow&) = delete;

    // Creates the window in the parent with the given client size; false
    // (and no window) when OnCreate refuses.
    bool CreateWindow(void* parent, int width, int height);
    // Runs OnDestroy and forgets the window; nothing when there is none.
    void DestroyWindow();
    bool IsWindowCreated() const { return m_bCreated; }
    void* GetParentWindow() const { return m_pParent; }

    // One idle tick: OnIdle when the window exists.
    void Tick();

    // Method 1 keeps a list of update rectangles.
    void SetUpdateMethod(long method) { m_iUpdateMethod = method; }
    long GetUpdateMethod() const { return m_iUpdateMethod; }
    void RemoveAllLayers(bool redraw);
    void FlushUpdateRect();
    void GetClientRect(tagWynRect* rect) const;

    virtual bool OnCreate();
    virtual void OnDestroy();
    virtual void OnIdle();
    virtual void OnUpdate(CWynDrawContext* context, tagWynRect* rect);
    virtual void OnPostUpdate(CWynDrawContext* context, tagWynRect* rect);

    // Counters for tests of the headless window.
    int GetTickCount() const { return m_iTicks; }
    int GetFlushCount() const { return m_iFlushes; }

private:
    void* m_pParent;
    bool m_bCreated;
    long m_iUpdateMethod;
    tagWynRect m_rClient;
    int m_iTicks;
    int m_iFlushes;
};
