// The framework's editor object over a model and a layer manager: it creates
// the layer manager when the toolkit window exists, hands it to the model,
// drives it from the idle ticks and destroys it with the window.
//
// The window works under the model's lock in UI holds (CWynGuard): each
// input event and each tick, with drawing stepped outside; the layers are
// built and torn down the same way.
#pragma once

#include <new>

#include "compat/vst/AudioEffect.h"
#include "platform/CWynGuard.h"
#include "platform/CWynUiLock.h"
#include "toolkit/CWynVstEditor.h"

template <class TModel, class TLayerManager>
class CPaxVstEditor : public CWynVstEditor {
public:
    explicit CPaxVstEditor(AudioEffect* e)
        : CWynVstEditor(e), m_pModel(nullptr), m_pLayerManager(nullptr) {}
    ~CPaxVstEditor() override {
        // Normally closed by the derived editor already.
        close();
    }

    // Stores the model, becomes the effect's editor and takes the default
    // window size as its rectangle.
    virtual bool Initialize(TModel* model) {
        m_pModel = model;
        SetModelGuard(model ? model->GetGuard() : nullptr);
        if (effect) effect->setEditor(this);
        long width = 0, height = 0;
        GetDefaultWindowSize(&width, &height);
        SetEditorRect(0, 0, static_cast<int>(width), static_cast<int>(height));
        return true;
    }
    virtual void Uninitialize() {}
    virtual void GetDefaultWindowSize(long* width, long* height) {
        if (width) *width = 0;
        if (height) *height = 0;
    }
    void OnDestroy() override {
        if (m_pModel) m_pModel->GetEditReport().NoteOutsideChange();
        if (m_pModel) m_pModel->SetLayerManager(nullptr);
        if (m_pLayerManager) {
            CWynGuard::UiHold hold(m_pModel ? m_pModel->GetGuard() : nullptr);
            m_pLayerManager->Uninitialize();
            delete m_pLayerManager;
            m_pLayerManager = nullptr;
        }
        CWynWindow::OnDestroy();
    }

    bool OnCreate() override {
        if (!CWynVstEditor::OnCreate()) return false;
        if (!m_pModel) return false;
        // What building the layers sets is not the editor's edit.
        m_pModel->GetEditReport().NoteOutsideChange();
        m_pLayerManager = new (std::nothrow) TLayerManager();
        if (!m_pLayerManager) return false;
        bool initialized = false;
        {
            // Layers read the model while they build; the host may be
            // applying a chunk on another thread meanwhile.
            CWynGuard::UiHold hold(m_pModel->GetGuard());
            initialized = m_pLayerManager->Initialize(m_pModel, this);
        }
        if (!initialized) {
            // The window is not created, so no OnDestroy will come for it.
            delete m_pLayerManager;
            m_pLayerManager = nullptr;
            return false;
        }
        m_pModel->SetLayerManager(m_pLayerManager);
        return true;
    }
    // Each host idle call is one turn of the edit report: what it changed
    // in the saved state reaches the host when it has ended, outside the
    // model's lock and the UI lock.
    void idle() override {
        if (!m_pModel) {
            CWynVstEditor::idle();
            return;
        }
        CPaxEditReport& report = m_pModel->GetEditReport();
        const int passes = GetIdlePassCount();
        const uint64_t input = GetInputEventCount();
        report.Begin(*m_pModel);
        CWynVstEditor::idle();
        report.End(*m_pModel, GetIdlePassCount() != passes, GetInputEventCount() != input);
    }
    // Runs in the tick's UI hold (CWynWindow::Tick): the model's changes
    // recorded since the last tick are applied, the layers rebuilt and
    // redrawn, their drawing stepping outside the lock.
    void OnIdle() override {
        if (m_pModel) m_pModel->UpdateGUI();
        if (m_pLayerManager) m_pLayerManager->Idle();
        FlushUpdateRect();
    }
    TModel* GetModel() const { return m_pModel; }
    TLayerManager* GetLayerManager() const { return m_pLayerManager; }

protected:
    TModel* m_pModel;
    TLayerManager* m_pLayerManager;
};
