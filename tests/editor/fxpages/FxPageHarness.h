// The fixture of the effect type pages' tests: the page harness on a layer
// of the right layer's size and picture, with the shown effect set up in
// the model (mode, page, track, effect number and type) and the page of
// that type made the way the right layer makes it.
#pragma once

#include <memory>
#include <string>

#include "editor/controls/CN6CtrlKnob.h"
#include "editor/fxpages/CN6ContainerFxCompositeBase.h"
#include "editor/fxpages/CN6ContainerFxNoEffect.h"
#include "editor/fxpages/CN6ContainerFxSingleBase.h"
#include "plugin/CN6Host.h"
#include "tests/editor/pages/PageHarness.h"

namespace fxpagetest {

namespace G = N6FxTypePageGeometry;

// Where the shown effect lives.
struct tagShown {
    int mode;   // 0 Combination, 1 Multi, 2 Program
    int page;   // 3 master effect, 9 insert effect
    int track;  // the current track (insert effects)
    int fx;     // effect 1 (0) or 2 (1)
};

class FxPageHarness : public pagetest::PageHarness {
protected:
    bool OnRightLayer() const override { return true; }
    std::string ReferenceFolder() const override { return "tests/editor/fxpages/reference/"; }

    // Makes the effect of `at` current in the model and gives it the type.
    void Show(const tagShown& at, int type) {
        model->SetMode(at.mode, true);
        model->SetPage(at.page, true);
        if (at.mode != 2) model->SetCurTrackNum(at.track);
        if (at.page == 3) {
            model->SetCurMFxNum(at.fx);
            model->SetMFxRoutingParameter(at.fx, 0, type, nullptr);
        } else {
            const long track = model->GetCurTrackNum();
            model->SetCurIFxNum(track, at.fx);
            model->SetIFxRoutingParameter(track, at.fx, 0, type, nullptr);
        }
        m_shown = at;
    }

    // The page of the type, as the right layer makes it; null when its
    // creation failed.
    static std::unique_ptr<CN6ContainerFxBase> NewPage(int type) {
        const G::Family f = G::kFamilyOfType[type];
        if (f == G::kNoEffect) return std::make_unique<CN6ContainerFxNoEffect>();
        if (G::kPages[f].composite) return std::make_unique<CN6ContainerFxCompositeBase>(f);
        return std::make_unique<CN6ContainerFxSingleBase>(f);
    }
    CN6ContainerFxBase* MakePage(int type) {
        std::unique_ptr<CN6ContainerFxBase> page = NewPage(type);
        if (!page->Create(&m_layer, model.get())) return nullptr;
        CN6ContainerFxBase* p = Adopt(std::move(page));
        Tick();
        return p;
    }

    // The shown effect's parameter p, or a balance role.
    long Read(int param) {
        const int track = static_cast<int>(model->GetCurTrackNum());
        if (param < 0) {
            const long id = (param == G::kBalanceSecond ? 3 : 2) + 2 * m_shown.fx;
            return m_shown.page == 3 ? model->GetMFxRoutingParameter(id, 0, nullptr)
                                     : model->GetIFxRoutingParameter(track, id, 0, nullptr);
        }
        return m_shown.page == 3 ? model->GetMFxParameter(m_shown.fx, param, 0, nullptr)
                                 : model->GetIFxParameter(track, m_shown.fx, param, 0, nullptr);
    }
    void Write(int param, long value) {
        const int track = static_cast<int>(model->GetCurTrackNum());
        if (param < 0) {
            const long id = (param == G::kBalanceSecond ? 3 : 2) + 2 * m_shown.fx;
            if (m_shown.page == 3) model->SetMFxRoutingParameter(id, 0, value, nullptr);
            else model->SetIFxRoutingParameter(track, id, 0, value, nullptr);
            return;
        }
        if (m_shown.page == 3) model->SetMFxParameter(m_shown.fx, param, 0, value, nullptr);
        else model->SetIFxParameter(track, m_shown.fx, param, 0, value, nullptr);
    }
    // What the model's reset gives the parameter.
    long DefaultOf(int param) {
        const int track = static_cast<int>(model->GetCurTrackNum());
        if (param < 0) {
            const long id = (param == G::kBalanceSecond ? 3 : 2) + 2 * m_shown.fx;
            if (m_shown.page == 3) model->SetMFxRoutingInitParameter(id, 0, nullptr);
            else model->SetIFxRoutingInitParameter(track, id, 0, nullptr);
        } else if (m_shown.page == 3) {
            model->SetMFxInitParameter(m_shown.fx, param, nullptr);
        } else {
            model->SetIFxInitParameter(track, m_shown.fx, param, nullptr);
        }
        return Read(param);
    }

    // The text a knob shows and its centre in the window.
    static std::string TextOf(const G::tagKnob& row, long value) {
        char text[16];
        CN6ContainerFxBase::FormatValue(row.shown, value, text, sizeof text);
        return text;
    }
    static int CentreX(const CWynControl* c) { return c->GetXPos() + 17; }
    static int CentreY(const CWynControl* c) { return c->GetYPos() + 17; }

    // Opens a knob's text entry by a double click and types text, Return.
    void TypeInto(const CWynControl* c, const std::string& text) {
        DoubleClick(CentreX(c), CentreY(c));
        Type(text);
        Tick();
    }

    tagShown m_shown{0, 3, 0, 0};
};

}  // namespace fxpagetest
