#include "editor/layers/CN6GlobalLayer.h"

#include "plugin/CN6ResourceManager.h"
#include "toolkit/CWynBmp.h"

namespace {
enum : long { kBackUpper = 0, kBackGlobal = 4 };
}  // namespace

CN6GlobalLayer::CN6GlobalLayer() = default;
CN6GlobalLayer::~CN6GlobalLayer() = default;

void CN6GlobalLayer::GetDefaultRect(tagWynRect* rect) {
    CN6ResourceManager* r = CN6ResourceManager::GetInstance();
    CWynBmp* upper = r ? r->GetBmp(kBackUpper) : nullptr;
    CWynBmp* back = r ? r->GetBmp(kBackGlobal) : nullptr;
    const int top = upper ? upper->GetHeight() : 0;
    if (rect)
        WynSetRect(rect, 0, top, back ? back->GetWidth() : 0, top + (back ? back->GetHeight() : 0));
}

void CN6GlobalLayer::OnRefresh() { DrawBackground(kBackGlobal); }

void CN6GlobalLayer::SetPage(long) {}
