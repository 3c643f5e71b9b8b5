#include "editor/layers/CN6RightLayer.h"

#include "plugin/CN6ResourceManager.h"
#include "toolkit/CWynBmp.h"
#include "toolkit/CWynOffscreenContext.h"

namespace {
enum : long { kBackUpper = 0, kBackLeft = 2, kBackRight = 3 };

int BmpWidth(long i) {
    CN6ResourceManager* r = CN6ResourceManager::GetInstance();
    CWynBmp* b = r ? r->GetBmp(i) : nullptr;
    return b ? b->GetWidth() : 0;
}
int BmpHeight(long i) {
    CN6ResourceManager* r = CN6ResourceManager::GetInstance();
    CWynBmp* b = r ? r->GetBmp(i) : nullptr;
    return b ? b->GetHeight() : 0;
}
}  // namespace

CN6RightLayer::CN6RightLayer() = default;
CN6RightLayer::~CN6RightLayer() = default;

void CN6RightLayer::GetDefaultRect(tagWynRect* rect) {
    m_iOriginX = BmpWidth(kBackLeft);
    m_iOriginY = BmpHeight(kBackUpper);
    if (rect)
        WynSetRect(rect, m_iOriginX, m_iOriginY, m_iOriginX + BmpWidth(kBackRight),
                   m_iOriginY + BmpHeight(kBackRight));
}

void CN6RightLayer::OnRefresh() { DrawBackground(kBackRight); }

void CN6RightLayer::SetPage(long) {}

void CN6RightLayer::DrawBackground(long bitmap) {
    CN6ResourceManager* r = CN6ResourceManager::GetInstance();
    CWynBmp* b = r ? r->GetBmp(bitmap) : nullptr;
    if (!b || b->IsEmpty() || !GetOffscreen()) return;
    GetOffscreen()->CopyBmp(0, 0, b->GetWidth(), b->GetHeight(), b, 0, 0);
}
