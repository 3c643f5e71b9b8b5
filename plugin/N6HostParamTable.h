// The host's view of the instrument: 121 automatable parameters, the master
// volume and fifteen per track. Each track slot names the track parameter it
// carries, the steps and minimum of its 0..1 conversion, how its value is
// shown and in which modes the part setters apply it.
#pragma once

#include <cstdint>

enum N6HostParamDisplay : uint8_t {
    kN6DisplayInt,    // "%d"
    kN6DisplayPan,    // "L<n>", "CNT", "R<n>"
    kN6DisplayOnOff,  // "ON" / "OFF"
};

// Modes whose part setter applies a slot: bit 0 Combination, 1 Multi, 2 Program.
enum N6HostParamModes : uint8_t {
    kN6ModesNone = 0,
    kN6ModesCombiMulti = 3,
    kN6ModesMultiOnly = 2,
    kN6ModesProgOnly = 4,
    kN6ModesAll = 7,
};

struct tagN6HostParamSlot {
    const char* name;     // slot name, after "TRACK<n> "
    const char* shortName;  // at most 6 characters, after the track's digit
    int8_t trackId;       // track parameter id
    int16_t steps;
    int16_t min;
    N6HostParamDisplay display;
    N6HostParamModes modes;
};

namespace N6HostParamTable {
inline constexpr int kParams = 121;
inline constexpr int kSlots = 15;
inline constexpr int kNameSize = 32;

extern const tagN6HostParamSlot sm_amSlot[kSlots];
// The master volume's row: 100 steps from 0, shown as a number.
extern const tagN6HostParamSlot sm_mMasterVolume;
// Parameter names, "MASTER VOLUME" then "TRACK1 LEVEL" .. "TRACK8 SEND2".
extern const char sm_asName[kParams][kNameSize];
// Names within the host interface's 8-byte field: "MstVol", "1Level" ..
// "8Send2", distinct for every index.
inline constexpr int kShortNameSize = 8;
extern const char sm_asShortName[kParams][kShortNameSize];
}  // namespace N6HostParamTable
