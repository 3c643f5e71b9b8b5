// The editor's layer manager: owns every layer of the editor window, decides
// which optional layers exist, keeps their stacking order, builds the tool
// tip's texts and applies requests at the next idle tick.
//
// Requests (from the model on any thread, from layers and pages on the
// editor's thread) only record; Idle compares what is requested with what
// exists in a fixed order and makes at most one structural change per layer
// and tick, the new layer before the old one goes.
//
// Layers whose classes live in their own files are created by the small
// Create...Layer functions of the manager; a layer class that does not exist
// yet creates nothing.
#pragma once

#include <atomic>
#include <cstdint>

#include "editor/layers/CN6LayerBase.h"
#include "plugin/CPaxLayerManager.h"

class CN6Host;
class CN6LayerBase;
class CN6LeftLayer;
class CN6RightLayer;
struct tagWynRect;

class CN6LayerManager : public CPaxLayerManager {
public:
    static constexpr int kModeGlobal = 3;
    static constexpr int kRightKindRight = 0;
    static constexpr int kRightKindGlobal = 10;
    static constexpr int kToolTipLineSize = 33;  // 32 characters and the NUL

    // Rows of the tool tip's name table.
    static constexpr int kToolTipRows = 17;
    static const char sm_asToolTipParamName[kToolTipRows][32];

    CN6LayerManager();
    ~CN6LayerManager() override;

    CN6Host* GetN6Model() const { return m_pN6Model; }

    // Requests of the model (any thread): they only record.
    void RefreshLimit() override;
    void ShowBrowserLayer(long type) override;
    void ShowControlMapLayer(long type) override;
    void HideControlMapLayer() override;
    void SetAboutLayerRequested(bool on) override { m_bAboutRequested.store(on); }
    void SetCardLayerRequested(bool on) override { m_bCardRequested.store(on); }
    bool IsAboutLayerRequested() const { return m_bAboutRequested.load(); }
    bool IsCardLayerRequested() const { return m_bCardRequested.load(); }

    // Requests of layers and pages (editor thread).
    void RefreshControlMapLayer();
    void SetToolTipPosition(long x, long y);
    void SetParamToolTip2(long track, long paramA, long paramB, long modeA, long modeB,
                          long rowA, long rowB);
    void SetParamToolTip(long track, long paramA, long paramB, long row, long mode, bool, bool,
                         long resonanceState);
    void SetParamToolTipNormal(long row, long value);
    // Null lines hide the tip; the tool-tip layer reads the lines at its
    // refresh (GetToolTipLine, GetToolTipLineCount, GetToolTipColumns) and
    // the next idle tick places and shows it.
    void SetToolTip(const char* line1, const char* line2);
    bool IsToolTipShown() const { return m_bToolTipShown; }
    const char* GetToolTipLine(int line) const;
    // Around each pointer event of the editor window: a tip lives only
    // while the gesture that shows it goes on. One the event did not show
    // again goes, unless the mouse capture that carried it still holds (a
    // drag of what the tip describes); capture is the holder after the
    // event, null for none.
    void BeginPointerEvent();
    void EndPointerEvent(const void* capture);
    int GetToolTipLineCount() const { return m_iToolTipLines; }
    int GetToolTipColumns() const { return m_iToolTipColumns; }
    void GetToolTipPosition(long* x, long* y) const;
    // The upper layer's browser switch (pages' Write items; the manager when
    // a browser request is applied).
    void SetBrowserSwitch(long on);
    // Moves the browser layer, if any, to the top of the window's stack.
    void SetBrowserLayerOrderTop(bool redraw);
    // The open browser, if any, takes over the status the model keeps for
    // its type, or is turned at once (memory-card layer).
    void SetBrowserStatus();
    void SetBrowserType(long type);
    void SetBrowserMode(long mode);
    void SetBrowserCardIndex(long card);
    void SetBrowserGroupIndex(long group);
    void SetBrowserDataType(long type);
    // Data type of the open browser, -1 when none is open.
    long GetBrowserDataType() const;
    // Moves the controller-map layer, if any, to the top unless a browser
    // is open.
    void SetControlMapLayerOrderTop(bool redraw);

    // Layers, null while they do not exist.
    CN6LayerBase* GetUpperLayer() const { return m_pUpperLayer; }
    CN6LayerBase* GetLowerLayer() const { return m_pLowerLayer; }
    CN6LeftLayer* GetLeftLayer() const { return m_pLeftLayer; }
    // The right layer, or the Global layer in Global mode.
    CN6RightLayer* GetRightLayer() const { return m_pRightLayer; }
    CN6LayerBase* GetAboutLayer() const { return m_pAboutLayer; }
    CN6LayerBase* GetCardLayer() const { return m_pCardLayer; }
    CN6LayerBase* GetControlMapLayer() const { return m_pControlMapLayer; }
    CN6LayerBase* GetToolTipLayer() const { return m_pToolTipLayer; }
    CN6LayerBase* GetBrowserLayer() const { return m_pBrowserLayer; }
    int GetCurrentRightLayerKind() const { return m_iCurRightKind; }
    int GetCurrentBrowserType() const { return m_iCurBrowserType; }
    int GetRequestedBrowserType() const { return m_iReqBrowserType.load(); }
    int GetCurrentControlMapType() const { return m_iCurControlMapType; }
    int GetRequestedControlMapType() const { return m_iReqControlMapType.load(); }

    // Removes the layer's listener, takes it out of the window, destroys and
    // deletes it; with redraw its rectangle is queued for redrawing.
    void DestroyLayer(CN6LayerBase* layer, bool redraw);

    // Learn state, written by the pages and the controller-map overlays
    // (their notification handlers too, hence atomic).
    std::atomic<bool> m_bLearnArmed;
    std::atomic<bool> m_bLearnAssign;
    std::atomic<int32_t> m_iLearnIndex;
    std::atomic<int32_t> m_iLearnState;
    // Set by the upper layer's name box while it loads by number; the pages
    // release the key focus at their refresh only while it is clear.
    bool m_bKeepFocus;

protected:
    bool OnInitialize() override;
    void OnUninitialize() override;
    void OnIdle(long elapsedMs) override;
    void OnRefresh() override;
    void OnPostSetMode(int newMode, int oldMode) override;
    void OnPostSetPage(int newPage, int oldPage) override;

    // Gives a new layer its model and manager, creates it at its default
    // rectangle in the window, registers its listener and raises its
    // refresh. Null (the layer deleted, nothing left registered) when it
    // fails, a creation exception included. The layer is not shown yet.
    CN6LayerBase* CreateLayer(CN6LayerBase* layer);
    // CreateLayer, then shows the layer and stores it in *slot; false (the
    // slot unchanged) on failure. One line per layer kind:
    //     return CreateLayer(&m_pUpperLayer, new (std::nothrow) CN6UpperLayer());
    template <class TSlot, class TLayer>
    bool CreateLayer(TSlot** slot, TLayer* layer) {
        CN6LayerBase* created = CreateLayer(static_cast<CN6LayerBase*>(layer));
        if (!created) return false;
        layer->Show(false);
        *slot = layer;
        return true;
    }

    // One function per layer kind (tests put their own layers in).
    virtual bool CreateUpperLayer();
    virtual bool CreateLowerLayer();
    virtual bool CreateLeftLayer();
    virtual bool CreateToolTipLayer();
    virtual bool CreateAboutLayer();
    virtual bool CreateCardLayer();
    virtual bool CreateBrowserLayer(long type);
    virtual bool CreateControlMapLayer(long type);
    // Kind 0 the right layer, 10 the Global layer, created (not shown);
    // null on failure.
    virtual CN6RightLayer* NewRightLayer(int kind);

    void CheckRequestedRefresh();
    void CheckMode();
    void CheckPage();
    void CheckRightLayer();
    void CheckAboutLayer();
    void CheckCardLayer();
    void CheckControlMapLayer();
    void CheckBrowserLayer();
    // The overlay in *slot gives way to one of the requested type (none
    // below 0), made through create; *current follows the request.
    void ReplaceOverlay(CN6LayerBase** slot, int32_t* current, int32_t requested,
                        bool (CN6LayerManager::*create)(long));
    void CheckToolTipLayer();
    void IdleLayer(CN6LayerBase* layer, unsigned long ms);

    CN6LayerBase* m_pUpperLayer;
    CN6LayerBase* m_pLowerLayer;
    CN6LeftLayer* m_pLeftLayer;
    CN6RightLayer* m_pRightLayer;
    CN6LayerBase* m_pAboutLayer;
    CN6LayerBase* m_pCardLayer;
    CN6LayerBase* m_pControlMapLayer;
    CN6LayerBase* m_pToolTipLayer;
    CN6LayerBase* m_pBrowserLayer;

private:
    // A signed tool-tip line: "%s+%02ld" or "%s-%02ld".
    static void FormatSigned(char* out, long row, long value);
    static void FormatPlain(char* out, const char* format, long row, long value);
    long ProgramParameter(long track, long parameter) const;
    // A tip was (re)asserted by its gesture.
    void KeepToolTip();
    // A tip shown by the pointer goes when the pointer has left the window
    // (no event tells that) and no drag goes on.
    void CheckPointerLeftToolTip();
    // The model's page, read under its lock.
    int ModelPage() const;

    CN6Host* m_pN6Model;

    std::atomic<bool> m_bAboutRequested;
    std::atomic<bool> m_bCardRequested;
    // The about or card overlay of the present request could not be made.
    bool m_bAboutFailed;
    bool m_bCardFailed;
    bool m_bToolTipShown;
    bool m_bToolTipMovePending;
    bool m_bInPointerEvent;
    bool m_bToolTipKept;
    bool m_bToolTipFromPointer;
    const void* m_pToolTipHolder;

    int32_t m_iCurControlMapType;
    std::atomic<int32_t> m_iReqControlMapType;
    int32_t m_iCurBrowserType;
    std::atomic<int32_t> m_iReqBrowserType;

    int32_t m_iToolTipX;
    int32_t m_iToolTipY;
    int32_t m_iToolTipParamA;
    int32_t m_iToolTipParamB;
    int32_t m_iToolTipValueA;
    int32_t m_iToolTipValueB;
    char m_asToolTipLine[2][kToolTipLineSize];
    int m_iToolTipLines;
    int m_iToolTipColumns;

    std::atomic<int32_t> m_iPendingMode;
    std::atomic<int32_t> m_iPreviousMode;
    std::atomic<int32_t> m_iPendingPage;
    int32_t m_iReqRightKind;
    int32_t m_iCurRightKind;

    std::atomic<bool> m_bRefreshAllRequested;
    std::atomic<bool> m_bRefreshLimitRequested;
};
