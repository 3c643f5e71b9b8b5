/*
 * Hands CN6ContainerLitNames a fixed layout: the strip's rectangle, its background and a table
 * placing one name bitmap per column. The class adds nothing else.
 */
#include "editor/pages/CN6ContainerMainParamName.h"

#include "editor/pages/N6MainTabGeometry.h"

namespace G = N6MainTabGeometry;

namespace {
// Entries are x, y, bitmap. The eight rows are written out, so a larger G::kColumns would leave
// zeroed rows and a smaller one would not compile.
const int16_t kPlaces[G::kColumns][3] = {
    {G::kNameSwitches[0].x, G::kNameSwitches[0].y, G::kNameSwitches[0].bitmap},
    {G::kNameSwitches[1].x, G::kNameSwitches[1].y, G::kNameSwitches[1].bitmap},
    {G::kNameSwitches[2].x, G::kNameSwitches[2].y, G::kNameSwitches[2].bitmap},
    {G::kNameSwitches[3].x, G::kNameSwitches[3].y, G::kNameSwitches[3].bitmap},
    {G::kNameSwitches[4].x, G::kNameSwitches[4].y, G::kNameSwitches[4].bitmap},
    {G::kNameSwitches[5].x, G::kNameSwitches[5].y, G::kNameSwitches[5].bitmap},
    {G::kNameSwitches[6].x, G::kNameSwitches[6].y, G::kNameSwitches[6].bitmap},
    {G::kNameSwitches[7].x, G::kNameSwitches[7].y, G::kNameSwitches[7].bitmap},
};
}  // namespace

CN6ContainerMainParamName::CN6ContainerMainParamName()
    : CN6ContainerLitNames({G::kParamNames.x, G::kParamNames.y, G::kParamNames.width, G::kParamNames.height,
                            G::kParamNames.background, G::kColumns, kPlaces}) {}
