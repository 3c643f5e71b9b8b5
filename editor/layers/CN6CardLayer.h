// The memory-card overlay over the upper and middle parts of the editor:
// a click on a card or a card's name opens the preset browser at that card
// (or turns an open combination or program browser to it) and closes the
// overlay; a click elsewhere only closes it. It holds its two pictures only
// while it exists.
#pragma once

#include <vector>

#include "editor/controls/CN6CtrlGhost.h"
#include "editor/layers/CN6LayerBase.h"
#include "editor/layers/N6OverlayLayerGeometry.h"

class CN6CardLayer : public CN6LayerBase {
public:
    enum : int { kCardGhostId = 0x676E3663 /* 'gn6c' */, kCardNameGhostId = 0x6774636E /* 'gtcn' */ };
    enum : long { kUpperBmp = 0, kLeftBmp = 2 };

    static constexpr const tagN6CtrlGhostParam (&sm_amGhostN6CardParam)[kN6CardGhosts] = kN6CardGhostRows;
    static constexpr const tagN6CtrlGhostParam (&sm_amGhostN6CardNameParam)[kN6CardGhosts] =
        kN6CardNameGhostRows;

    CN6CardLayer();
    ~CN6CardLayer() override;

    void GetDefaultRect(tagWynRect* rect) override;
    bool OnCreate() override;
    bool OnDestroy() override;
    void OnRefresh() override;

    virtual bool CreateControls();
    virtual bool DestroyControls();

    long GetNumGhostN6Cards() const { return kN6CardGhosts; }
    long GetNumGhostN6CardNames() const { return kN6CardGhosts; }
    // Copies the row; false for a row outside the table or one not in use.
    bool GetGhostN6CardParam(long row, tagN6CtrlGhostParam* param) const;
    bool GetGhostN6CardNameParam(long row, tagN6CtrlGhostParam* param) const;
    CN6CtrlGhost* GetCardGhost(long row) const;
    CN6CtrlGhost* GetCardNameGhost(long row) const;

    void OnN6HostAboutCardTypeChanged(int32_t type) override;
    bool OnWynCtrlMouseMove(CWynControl* control, int x, int y, int mods) override;
    void OnWynCtrlIntValueChanged(CWynControl* control, int value) override;

    bool OnWynMouseLButtonDown(CWynMouse* mouse, int x, int y, int mods) override;
    bool OnWynMouseLButtonDoubleClick(CWynMouse* mouse, int x, int y, int mods) override;
    bool OnWynMouseRButtonDown(CWynMouse* mouse, int x, int y, int mods) override;
    bool OnWynMouseRButtonDoubleClick(CWynMouse* mouse, int x, int y, int mods) override;
    bool OnWynMouseMove(CWynMouse* mouse, int x, int y, int mods) override;

private:
    void CreateGhostList(std::vector<CN6CtrlGhost*>* list, const tagN6CtrlGhostParam* rows, int id);
    // Opens (or turns) the browser at the card and closes the overlay.
    void OpenCard(long card);
    int32_t MiddleBottom() const;

    std::vector<CN6CtrlGhost*> m_apCardGhost;
    std::vector<CN6CtrlGhost*> m_apCardNameGhost;
};
