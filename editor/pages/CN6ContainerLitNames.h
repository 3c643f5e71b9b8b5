// A strip of parameter names over a tab's rows: a name lights while the
// mouse is over its column (the model passes the lighting to every page).
// The lit state lives only in the name switches. The Main and Midi tabs'
// strips give it their table of names.
#pragma once

#include <atomic>
#include <cstdint>

#include "editor/pages/CN6ContainerBase.h"

class CN6ContainerLitNames : public CN6ContainerBase {
public:
    struct tagStrip {
        int16_t x, y, width, height;
        int16_t background;
        int16_t count;
        const int16_t (*places)[3];  // x, y, bitmap of each name
    };

    explicit CN6ContainerLitNames(const tagStrip& strip);
    ~CN6ContainerLitNames() override;

    bool Create(CWynWindowLayer* layer, CPaxHost* host);

    int GetOffsetX() override { return m_mStrip.x; }
    int GetOffsetY() override { return m_mStrip.y; }
    int GetWidth() override { return m_mStrip.width; }
    int GetHeight() override { return m_mStrip.height; }

    bool OnCreate() override;
    void OnDestroy() override;
    void OnRefresh() override;
    void IdleControls(unsigned long ms) override;

    bool OnWynCtrlMouseLButtonDown(CWynControl* control, int x, int y, int mods) override;
    void OnN6HostLightingParamNameChanged(int32_t index, int32_t on) override;

    CWynCtrlSwitch* GetSwitch(int i) const;

protected:
    void ApplyRecordedChanges(uint32_t bits) override;

private:
    void Light(int index, bool on);

    const tagStrip m_mStrip;
    CWynCtrlSwitch* m_pSwitches;
    std::atomic<uint32_t> m_uLit;  // bit k: name k lit (kept for other threads)
};
