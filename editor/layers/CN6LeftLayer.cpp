#include "editor/layers/CN6LeftLayer.h"

#include "plugin/CN6ResourceManager.h"
#include "toolkit/CWynBmp.h"
#include "toolkit/CWynOffscreenContext.h"

namespace {
enum : long { kBackUpper = 0, kBackLeft = 2 };
}  // namespace

CN6LeftLayer::CN6LeftLayer() = default;
CN6LeftLayer::~CN6LeftLayer() = default;

void CN6LeftLayer::GetDefaultRect(tagWynRect* rect) {
    CN6ResourceManager* r = CN6ResourceManager::GetInstance();
    CWynBmp* upper = r ? r->GetBmp(kBackUpper) : nullptr;
    CWynBmp* back = r ? r->GetBmp(kBackLeft) : nullptr;
    const int top = upper ? upper->GetHeight() : 0;
    if (rect)
        WynSetRect(rect, 0, top, back ? back->GetWidth() : 0, top + (back ? back->GetHeight() : 0));
}

void CN6LeftLayer::OnRefresh() {
    CN6ResourceManager* r = CN6ResourceManager::GetInstance();
    CWynBmp* b = r ? r->GetBmp(kBackLeft) : nullptr;
    if (!b || b->IsEmpty() || !GetOffscreen()) return;
    GetOffscreen()->CopyBmp(0, 0, b->GetWidth(), b->GetHeight(), b, 0, 0);
}

void CN6LeftLayer::SetMode(int, int) {}

void CN6LeftLayer::SetPage(long) {}
