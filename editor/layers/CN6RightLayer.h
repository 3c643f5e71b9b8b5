// The large panel right of the track strips; it owns the edit pages of the
// current page. The Global layer derives from it and takes its place in
// Global mode.
#pragma once

#include "editor/layers/CN6LayerBase.h"

class CN6RightLayer : public CN6LayerBase {
public:
    CN6RightLayer();
    ~CN6RightLayer() override;

    // Right of the left layer, below the upper one; the window position is
    // also kept in the origin.
    void GetDefaultRect(tagWynRect* rect) override;
    void OnRefresh() override;
    virtual void SetPage(long page);

protected:
    // Copies the background bitmap over the whole offscreen.
    void DrawBackground(long bitmap);
};
