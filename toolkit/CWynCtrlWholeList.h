// The toolkit's list drawn whole at every change (each cell through its own
// offscreen, over a freshly painted background) with its focus marks, that
// takes the key focus when clicked. What its keys do is left to those built
// on it.
#pragma once

#include "toolkit/CWynCtrlList.h"

class CWynCtrlWholeList : public CWynCtrlList {
public:
    void Update(bool force, bool flush) override;
    void Draw(CWynDrawContext* ctx) override;
    void Erase(CWynDrawContext* ctx) override;
    // Every cell is drawn over a freshly painted background: nothing to erase.
    void EraseCell(CWynDrawContext*, int, bool) override {}

    bool OnWynMouseLButtonDown(CWynMouse* m, int x, int y, int mods) override;

protected:
    // Drawn over the rows and under the focus marks, at every drawing.
    virtual void DrawOver(CWynDrawContext*) {}

private:
    // The rectangle with the focus marks around it.
    tagWynRect FocusArea() const;
};
