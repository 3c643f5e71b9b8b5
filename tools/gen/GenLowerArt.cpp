#include "tools/gen/GenLowerArt.h"

#include "editor/layers/N6LowerLayerGeometry.h"
#include "toolkit/CWynBmp.h"
#include "tools/gen/GenArt.h"

namespace n6art {

namespace {

void WellAround(CWynBmp& b, const tagWynRect& r, uint32_t fill = kWell) {
    Well(b, r.left, r.top, r.right - r.left, r.bottom - r.top, fill);
}

// Ventilation slots on the bare left end of the strip.
void Grille(CWynBmp& b, int x, int y, int w, int rows) {
    for (int k = 0; k < rows; ++k) Groove(b, x, y + k * 4, w);
}

}  // namespace

void LowerStrip(CWynBmp& b) {
    const int w = b.GetWidth(), h = b.GetHeight();
    Panel(b, 0, 0, w, h, 0xFF23272E, 0xFF15171B);
    Bevel(b, 0, 0, w, h, false);

    // The key bed: the keys cover all of it but a thin dark lip.
    WellAround(b, N6LowerBedRect(), 0xFF08090B);

    for (int row = 0; row < kN6LowerWheels; ++row) {
        WellAround(b, N6LowerWellRect(row));
        const tagWynRect label = N6LowerLabelRect(row);
        TextCentred(b, label.left, label.top, label.right - label.left,
                    label.bottom - label.top, kN6LowerWheelRows[row].label, kLabel);
    }
    // The bend wheel's centre detent, marked on both sides of its recess.
    const tagWynRect bend = N6LowerWellRect(0);
    const int centre = (bend.top + bend.bottom) / 2;
    for (int i = 0; i < 2; ++i) {
        b.SetPixel(bend.left - 3 + i, centre, kAmber);
        b.SetPixel(bend.right + 1 + i, centre, kAmber);
    }

    const int leftEnd = N6LowerWellRect(0).left;
    Screw(b, leftEnd / 2, 9);
    Screw(b, leftEnd / 2, h - 10);
    Grille(b, 7, 22, leftEnd - 14, 9);
    const int rightEnd = N6LowerBedRect().right;
    Screw(b, (rightEnd + w) / 2, 9);
    Screw(b, (rightEnd + w) / 2, h - 10);
}

}  // namespace n6art
