// The sample data as the generator synthesises it, for the steps that voice
// the presets by how their sounds come out.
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

// How loud multisound `ms` sounds at `key` at full level: the loudest 50 ms
// (RMS, dB of full scale) of the first half second of the split that serves
// the key, as a voice plays it through.
double MultisoundLoudnessDb(int ms, int key);

}  // namespace n6gen
