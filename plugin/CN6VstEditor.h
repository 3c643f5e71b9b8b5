// The instrument's editor object: the framework editor over the model and
// the layer manager, sized from the editor bitmaps.
#pragma once

#include "editor/layers/CN6LayerManager.h"
#include "plugin/CN6Host.h"
#include "plugin/CPaxVstEditor.h"

class CN6VstEditor : public CPaxVstEditor<CN6Host, CN6LayerManager> {
public:
    explicit CN6VstEditor(AudioEffect* effect);
    ~CN6VstEditor() override;

    // Width of editor bitmap 0; height of bitmaps 0, 1 and 2 together.
    void GetDefaultWindowSize(long* width, long* height) override;
    bool OnCreate() override;
    void OnDestroy() override;
    // In the RTAS wrapper only the host's idle calls drive the editor.
    bool open(void* systemWindow) override;
    uint32_t GetHostReplacements() const override { return m_pModel ? m_pModel->GetHostReplacements() : 0; }

protected:
    // Pointer events tell the layer manager where a tool tip's gesture ends.
    void MacDispatchEvent(WynHostEvent event) override;
};
