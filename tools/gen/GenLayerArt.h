// The panels of the left, right and Global layers, drawn around the
// controls their layers place (editor/layers/N6LayerLayout.h).
#pragma once

class CWynBmp;

namespace n6art {

void LeftLayerPanel(CWynBmp& bmp);
void RightLayerPanel(CWynBmp& bmp);
void GlobalLayerPanel(CWynBmp& bmp);

}  // namespace n6art
