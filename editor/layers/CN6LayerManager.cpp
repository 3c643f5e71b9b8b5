#include "editor/layers/CN6LayerManager.h"

#include "plugin/CN6Host.h"
#include "plugin/CN6ResourceManager.h"
#include "plugin/CPaxHost.h"
#include "plugin/N6BitmapGeometry.h"
#include "toolkit/CWynOffscreenContext.h"
#include "toolkit/CWynWindow.h"
#include "toolkit/CWynWindowLayer.h"

namespace {
// Background bitmap rows.
enum : long { kBackUpper = 0, kBackLower = 1, kBackLeft = 2, kBackRight = 3, kBackGlobal = 4 };
constexpr int kModeGlobal = 3;
}  // namespace

CN6LayerManager::CN6LayerManager()
    : m_bShowAboutRequest(0), m_bShowCardRequest(0), m_iIdleCount(0), m_iModeChanges(0),
      m_iPageChanges(0), m_bRebuildRequest(false) {}

CN6LayerManager::~CN6LayerManager() { OnUninitialize(); }

bool CN6LayerManager::OnInitialize() {
    PlaceBackgrounds();
    return true;
}

void CN6LayerManager::OnUninitialize() {
    // The window forgets each layer before the layer goes.
    for (auto& layer : m_aLayers) {
        if (m_pWindow) m_pWindow->RemoveLayer(layer.get(), false);
        layer->Destroy();
    }
    m_aLayers.clear();
}

namespace {

// What the layers will hold, shown until they exist: the keyboard at rest
// and the wheels at their rest positions on the lower strip, the first page
// on the right.
struct Inlay {
    long background;
    long bitmap;
    int x, y, frame;
};
const Inlay kInlays[] = {
    {kBackLower, 140, kN6KeyboardX, kN6KeyboardY, 0},
    {kBackLower, 141, 39, 4, kN6WheelFrames / 2},
    {kBackLower, 141, 68, 4, 0},
    {kBackRight, 16, 9, 31, 0},
};

}  // namespace

bool CN6LayerManager::AddBackground(long bitmap, int x, int y) {
    CN6ResourceManager* resources = CN6ResourceManager::GetInstance();
    CWynBmp* bmp = resources ? resources->GetBmp(bitmap) : nullptr;
    if (!bmp || bmp->IsEmpty() || !m_pWindow) return false;
    auto layer = std::make_unique<CWynWindowLayer>();
    if (!layer->Create(x, y, bmp->GetWidth(), bmp->GetHeight(), m_pWindow)) return false;
    layer->GetOffscreen()->CopyBmp(0, 0, bmp->GetWidth(), bmp->GetHeight(), bmp, 0, 0);
    for (const Inlay& inlay : kInlays) {
        if (inlay.background != bitmap) continue;
        tagN6BitmapGeometry g{};
        CWynBmp* part = resources->GetBmp(inlay.bitmap);
        if (!part || !N6GetBitmapGeometry(CN6ResourceManager::sm_asBmpName[inlay.bitmap], &g)) continue;
        layer->GetOffscreen()->CopyBmp(inlay.x, inlay.y, g.width, g.frameHeight, part, 0,
                                       inlay.frame * g.frameHeight);
    }
    layer->Show(false);
    m_aLayers.push_back(std::move(layer));
    return true;
}

void CN6LayerManager::PlaceBackgrounds() {
    OnUninitialize();
    CN6ResourceManager* resources = CN6ResourceManager::GetInstance();
    if (!resources || !m_pWindow) return;
    auto height = [&](long i) { return resources->GetBmp(i) ? resources->GetBmp(i)->GetHeight() : 0; };
    auto width = [&](long i) { return resources->GetBmp(i) ? resources->GetBmp(i)->GetWidth() : 0; };
    const int upper = height(kBackUpper);
    AddBackground(kBackUpper, 0, 0);
    if (m_pModel && m_pModel->GetMode() == kModeGlobal) {
        AddBackground(kBackGlobal, 0, upper);
    } else {
        AddBackground(kBackLeft, 0, upper);
        AddBackground(kBackRight, width(kBackLeft), upper);
    }
    AddBackground(kBackLower, 0, upper + height(kBackLeft));
}

void CN6LayerManager::OnIdle(long) {
    ++m_iIdleCount;
    // Structural changes happen at idle ticks only.
    if (m_bRebuildRequest.exchange(false)) {
        PlaceBackgrounds();
        if (m_pWindow) m_pWindow->DrawLayers(false);
    }
    if (m_iShownControlMap != m_iRequestedControlMap) {
        if (m_iRequestedControlMap == -1 && m_iShownControlMap != -1) {
            if (auto* model = dynamic_cast<CN6Host*>(m_pModel)) model->SetLearn(model->GetCurTrackNum(), 0, -1, 0);
        }
        m_iShownControlMap = m_iRequestedControlMap;
    }
}

void CN6LayerManager::OnRefresh() {}

void CN6LayerManager::OnPostSetMode(int newMode, int oldMode) {
    ++m_iModeChanges;
    if ((newMode == kModeGlobal) != (oldMode == kModeGlobal)) m_bRebuildRequest = true;
}

void CN6LayerManager::OnPostSetPage(int, int) { ++m_iPageChanges; }
