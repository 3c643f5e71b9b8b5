// What the generator's sample data holds, for the steps that voice the
// presets by the kind of their sounds.
#pragma once

namespace n6gen {

// Whether some split of multisound `ms` loops; whether some split plays one
// pitch on every key (the noises). False for a number outside 0..99.
bool MultisoundLoops(int ms);
bool MultisoundIsFixedPitch(int ms);

}  // namespace n6gen
