// Voicing of the generated presets to a common level: run over the finished
// records, after every entry is made, so that the recipes of the sounds and
// their levels stay apart.
#pragma once

#include <cstddef>
#include <cstdint>

namespace n6gen {

// Programs whose oscillators play a multisound that never loops (plucked or
// struck samples) lose a slow attack: it would fade in a sound that has
// already died away. `first` points at the first of `count` programs (cores
// or full records), `stride` bytes apart.
void VoiceOneShotPrograms(uint8_t* first, size_t stride, int count);

// How every program answers the player: velocity to level by the kind of
// sound (struck and plucked sounds also to brightness, through the filter's
// envelope), and a pitch-bend range of two semitones for every program but
// the drum programs. Same arguments as VoiceOneShotPrograms.
void VoicePlayingResponse(uint8_t* first, size_t stride, int count);

// Scales the timbre levels of the combinations of the first preset bank (the
// host's 100 programs) by their level trims, so that the demo piece played
// through each of them sounds at a common level without clipping.
void ScaleFirstBankCombiLevels(uint8_t* first, size_t stride, int count);

}  // namespace n6gen
