// Voicing of the generated presets to a common level: run over the finished
// records, after every entry is made, so that the recipes of the sounds and
// their levels stay apart.
#pragma once

#include <cstddef>
#include <cstdint>

namespace n6gen {

// Whether multisound `ms` still sounds through a held chord: its samples
// loop and it fades slowly while held (a piano, a bell, an organ, a pad).
// A marimba, a kalimba, a pizzicato and the samples that never loop die away
// within a second or two: struck or plucked, whatever their category.
bool RingsOn(int ms);

// Programs whose oscillators play a multisound that does not ring on lose a
// slow attack: it would fade in a sound that has already died away. `first`
// points at the first of `count` programs (cores or full records), `stride`
// bytes apart.
void VoiceStruckAttacks(uint8_t* first, size_t stride, int count);

// How every program answers the player: velocity to level by the kind of
// sound (struck and plucked sounds also to brightness, through the filter's
// envelope), and a pitch-bend range of two semitones for every program but
// the drum programs. Same arguments as VoiceStruckAttacks.
void VoicePlayingResponse(uint8_t* first, size_t stride, int count);

// How each program's sound decays and ends, by its samples: struck and
// plucked sounds die away while held, faster at higher keys, as the
// instrument does; every release spans enough of the envelopes' ticks to
// end without a click. Same arguments as VoiceStruckAttacks.
void VoiceEndings(uint8_t* first, size_t stride, int count);

// What the modulation wheel and aftertouch do: the wheel brings in a
// vibrato on the sustained pitched sounds (strings, winds, brass, voices,
// leads, synths and pads), aftertouch adds vibrato to strings and leads and
// brightness to brass. Same arguments as VoiceStruckAttacks.
void VoiceControllers(uint8_t* first, size_t stride, int count);

// The amplitude MG intensity whose tremolo swings the level of a program
// at full level by `share` of it either way.
uint8_t TremoloIntensity(double share);

// Sets the level of each program of the first preset bank (the programs
// the instrument plays) by its trim. `first` points at the first program
// core, `stride` bytes apart.
void VoiceFirstBankProgramLevels(uint8_t* first, size_t stride, int count);

// Sets the timbre levels of each combination of the first preset bank (the
// host's 100 programs) by its trims: one for its first timbre (a split's
// lower zone), one for the others. Same arguments, for the compact headers.
void VoiceFirstBankCombiLevels(uint8_t* first, size_t stride, int count);

}  // namespace n6gen
