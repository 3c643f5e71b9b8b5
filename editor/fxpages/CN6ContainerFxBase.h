// The base of every effect type page: the lower part of the master-effect
// page (3) and the insert-effect page (9), showing one effect of one pair
// for its whole life (mode, page, track and effect number are fixed when
// the layer creates it; the layer makes a new page when any of them or the
// effect's type changes).
//
// The page is its family's table (N6FxTypePageGeometry) plus this class:
// the base knobs of the single effects or the delay combinations (kind
// "cokn"), the family's own knobs ("knob") and waveform switches ("swit").
// Notifications of another effect, track or pair are ignored; those from
// another thread only mark the page, which reads the model at its next tick.
// A refresh takes the current track and effect numbers again.
#pragma once

#include <cstdint>

#include "editor/fxpages/N6FxTypePageGeometry.h"
#include "editor/pages/CN6ContainerBase.h"

class CN6CtrlKnob;
class CWynCtrlSwitch;
class CWynOffscreenContext;

class CN6ContainerFxBase : public CN6ContainerBase {
public:
    enum : int { kPageMasterFx = 3, kPageInsertFx = 9 };
    static constexpr int kKindBaseKnob = N6Kind("cokn"), kKindKnob = N6Kind("knob"), kKindSwitch = N6Kind("swit");

    explicit CN6ContainerFxBase(N6FxTypePageGeometry::Family family);
    ~CN6ContainerFxBase() override;

    // Places the page for the model's current mode and page and creates it.
    bool Create(CWynWindowLayer* layer, CPaxHost* host);

    int GetOffsetX() override { return N6FxTypePageGeometry::kOffsetX; }
    int GetOffsetY() override { return N6FxTypePageGeometry::kOffsetY; }
    int GetWidth() override { return N6FxTypePageGeometry::kWidth; }
    int GetHeight() override { return N6FxTypePageGeometry::kHeight; }
    void IdleControls(unsigned long ms) override;

    // The shown pair's effect types.
    long GetMFxType();
    long GetIFxType();
    long GetShownType() { return m_iPage == kPageMasterFx ? GetMFxType() : GetIFxType(); }
    bool IsShownEffectOn();

    // Resets to the model's defaults; each answers true.
    bool ResetMFxRoutingParameterToDefault(long id);
    bool ResetIFxRoutingParameterToDefault(long track, long id);
    bool ResetMFxParameterToDefault(long p);
    bool ResetIFxParameterToDefault(long track, long p);

    // What the page shows: effect 1 or 2 of the master pair or of the track's
    // insert pair.
    int32_t GetCachedMode() const { return m_iMode; }
    int32_t GetCachedPage() const { return m_iPage; }
    int32_t GetCachedTrack() const { return m_iTrack; }
    int32_t GetEffectNumber() const { return m_iPage == kPageMasterFx ? m_iMFxNum : m_iIFxNum; }
    N6FxTypePageGeometry::Family GetFamily() const { return m_eFamily; }

    // The controls, for the tests and the layer: base knobs, own knobs, switches.
    CN6CtrlKnob* GetBaseKnob(int i) const;
    CN6CtrlKnob* GetKnob(int i) const;
    CWynCtrlSwitch* GetSwitch(int i) const;
    int GetBaseKnobCount() const { return m_iBaseCount; }
    int GetKnobCount() const { return m_rPage.knobCount; }
    const N6FxTypePageGeometry::tagKnob& GetBaseKnobRow(int i) const { return m_pBaseRows[i]; }
    const N6FxTypePageGeometry::tagKnob& GetKnobRow(int i) const { return m_rPage.knobs[i]; }

    // Value texts and typed entry, shared by every knob of the family.
    static void FormatValue(N6FxTypePageGeometry::Shown shown, long value, char* text, int size);
    // The value typed text gives, or -1 when it changes nothing.
    static long ConvertTyped(N6FxTypePageGeometry::Typed typed, const char* text);

    // Modulation speeds 0..216 in Hz.
    static const char sm_acHz[217][8];
    static const char sm_acHighFreqHz[3][8];
    static const char sm_acLowFreqHz[3][8];

    // The listener.
    void OnN6HostMFxRoutingParameterChanged(int32_t id, int32_t sub, int32_t value, void*) override;
    void OnN6HostIFxRoutingParameterChanged(int32_t track, int32_t id, int32_t sub, int32_t value, int32_t,
                                            void*) override;
    void OnN6HostMFxParameterChanged(int32_t fx, int32_t p, int32_t sub, int32_t value, void*) override;
    void OnN6HostIFxParameterChanged(int32_t track, int32_t fx, int32_t p, int32_t sub, int32_t value,
                                     void*) override;

    // Another effect or track made current: shown at the next tick (the
    // layer replaces the page when the new effect's type needs another).
    void OnN6HostCurMFxNumChanged(int32_t) override { RequestRefresh(); }
    void OnN6HostCurIFxNumChanged(int32_t) override { RequestRefresh(); }
    void OnN6HostCurTrackNumChanged(int32_t, int32_t, int32_t) override { RequestRefresh(); }

    // The controls' reports.
    void OnWynCtrlIntValueChanged(CWynControl* control, int value) override;
    void OnWynCtrlPtrValueChanged(CWynControl* control, void* text) override;
    bool OnWynCtrlMouseLButtonDown(CWynControl* control, int x, int y, int mods) override;
    bool OnWynCtrlMouseLButtonDoubleClick(CWynControl* control, int x, int y, int mods) override;
    bool OnWynCtrlMouseMove(CWynControl* control, int x, int y, int mods) override;

protected:
    bool OnCreate() override;
    void OnDestroy() override;
    void OnRefresh() override;
    void ApplyRecordedChanges(uint32_t bits) override;
    // Draws the greyed diagram of a switched-off effect.
    virtual void DrawRoutingGraphByFxOff(CWynOffscreenContext* context);

private:
    enum : uint32_t { kRecordedValues = 1u, kRecordedSwitch = 2u };

    void CacheState();
    // Effect-parameter and balance access of the shown effect.
    long ReadParam(long p);
    void WriteParam(long p, long value);
    void WriteParamString(long p, const char* text);
    long BalanceId(int8_t role) const;  // routing id of a balance role
    long ReadBalance(int8_t role);
    void WriteBalance(int8_t role, long value);
    bool IsMine(bool master, int32_t track, int32_t fx) const;

    // One knob row and its control.
    long ReadRow(const N6FxTypePageGeometry::tagKnob& row);
    void ShowKnob(CN6CtrlKnob& knob, const N6FxTypePageGeometry::tagKnob& row, long value, bool redraw);
    void UpdateAll(bool redraw);
    void UpdateSwitches(long value, bool redraw);
    void OnParam(long p, long value);
    void OnBalance(int8_t role, long value);
    // The row of a control of this page, or null.
    const N6FxTypePageGeometry::tagKnob* RowOf(CWynControl* control) const;
    // Which of the two range knobs is in use; -1 when the page has none.
    int RangeKnobInUse() const { return m_iRangeKnob; }
    bool IsKnobUsed(int i) const;
    void UpdateRange(int type);

    const N6FxTypePageGeometry::Family m_eFamily;
    const N6FxTypePageGeometry::tagPage& m_rPage;
    const N6FxTypePageGeometry::tagKnob* m_pBaseRows;
    int m_iBaseCount;
    int32_t m_iMode, m_iPage, m_iTrack, m_iMFxNum, m_iIFxNum;
    int m_iRangeKnob;
    CN6CtrlKnob* m_pBaseKnobs;
    CN6CtrlKnob* m_pKnobs;
    CWynCtrlSwitch* m_pSwitches;
};
