// The fixture of the right layer's sound pages (Osc page, drum-kit edit,
// Control tab): the page harness on a layer of the right layer's size and
// picture, pages made by the layers' own factory, controls found by kind
// and index, and program parameters read and written on the real model.
#pragma once

#include <memory>
#include <string>

#include "editor/layers/N6LayerPages.h"
#include "editor/pages/CN6ContainerBase.h"
#include "model/params/tagN6ParamDesc.h"
#include "tests/editor/pages/PageHarness.h"

namespace pagetest {

class RightPageHarness : public PageHarness {
protected:
    bool OnRightLayer() const override { return true; }

    // The page of a plan row, made and created by the layers' factory.
    template <class Page = CN6ContainerBase>
    Page* Make(N6PageKind kind) {
        N6PagePtr made = N6CreatePage({kind, -1}, &m_layer, model.get());
        if (!made) return nullptr;
        auto* base = dynamic_cast<CN6ContainerBase*>(made.release());
        Page* page = dynamic_cast<Page*>(base);
        Adopt(std::unique_ptr<CN6ContainerBase>(base));
        return page;
    }

    // The control of a page with this kind and index.
    CWynControl* Find(const CN6ContainerBase* page, const char* kind, int index) const {
        const tagWynRect& r = page->GetRect();
        const char code[5] = {kind[0], kind[1], kind[2], kind[3], 0};
        for (int i = 0; i < m_layer.GetNumControls(); ++i) {
            CWynControl* c = m_layer.GetControlByIndex(i);
            if (c && c->GetId() == N6Kind(code) && c->GetSubId() == index && c->GetXPos() >= r.left &&
                c->GetXPos() < r.right && c->GetYPos() >= r.top && c->GetYPos() < r.bottom)
                return c;
        }
        return nullptr;
    }

    long Prog(long id, long track = 0) { return model->GetProgramParameter(track, id, 0, nullptr); }
    // Both value slots: the switch-type parameters read the third argument.
    void SetProg(long id, long value, long track = 0) {
        model->SetProgramParameter(track, id, value, value, nullptr, false);
    }
    static long Default(long id) { return CN6Host::sm_amProgParamDesc[id].def; }

    // The centre of a control in window coordinates.
    static int CX(const CWynControl* c) { return c->GetXPos() + c->GetWidth() / 2; }
    static int CY(const CWynControl* c) { return c->GetYPos() + c->GetHeight() / 2; }
};

}  // namespace pagetest
