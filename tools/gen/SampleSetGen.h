// The sample data as the generator synthesises it, for the steps that voice
// the presets by the kind of their sounds.
#pragma once

#include <cstddef>
#include <vector>

namespace n6gen {

// The values of sample `index` of the layout (its order in the data file),
// as the file holds them: 16-bit values, the padding after its end included.
std::vector<double> SampleValues(size_t index);

// Whether some split of multisound `ms` loops; whether some split plays one
// pitch on every key (the noises). False for a number outside 0..99.
bool MultisoundLoops(int ms);
bool MultisoundIsFixedPitch(int ms);

}  // namespace n6gen
