/*
 * Hands the lit-names base a table of places and bitmaps; which name lights is decided by the
 * index a row sends to the model on mouse movement.
 */
#include "editor/pages/CN6ContainerMidiParamName.h"

#include "editor/pages/N6MidiPageGeometry.h"

namespace G = N6MidiPageGeometry;

namespace {
// Each entry is x, y, bitmap. The order must match the indexes chosen in
// CN6ContainerMidi::OnWynCtrlMouseMove.
const int16_t kPlaces[G::kNameCount][3] = {
    {G::kNames[0].x, G::kNames[0].y, G::kNames[0].bitmap}, {G::kNames[1].x, G::kNames[1].y, G::kNames[1].bitmap},
    {G::kNames[2].x, G::kNames[2].y, G::kNames[2].bitmap}, {G::kNames[3].x, G::kNames[3].y, G::kNames[3].bitmap},
    {G::kNames[4].x, G::kNames[4].y, G::kNames[4].bitmap}, {G::kNames[5].x, G::kNames[5].y, G::kNames[5].bitmap},
};
}  // namespace

CN6ContainerMidiParamName::CN6ContainerMidiParamName()
    : CN6ContainerLitNames({G::kNamesLeft, G::kNamesTop, G::kNamesWidth, G::kNamesHeight, G::kNamesBackground,
                            G::kNameCount, kPlaces}) {}
