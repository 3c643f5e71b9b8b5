// Output-bus conversion of Combination mode: a timbre's output bus 1 or 2
// becomes a send of 99 into that master-effect bus in the sounding buffer;
// any other bus stays a direct output with both sends off. Multi and Program
// mode copy their timbres unconverted.
#pragma once

#include "model/data/COMBI.h"
#include "model/data/COMBI_EX.h"

class CN6BusConvert {
public:
    CN6BusConvert() = delete;

    // Reads the combination's TIMBRE `track` (buses) and the oscillator mode
    // of its PROG, writes bytes 5, 6 and 15-18 of the sounding TIMBRE `track`.
    // The caller has copied the TIMBRE into the sounding buffer first. Tracks
    // outside 0..7 are ignored.
    static void BusConvertToTG(const COMBI& combi, COMBI_EX& sounding, long track);

    // The same rules, read from and written to the sounding buffer itself
    // (after an audition copied a combination's timbre straight in). Must run
    // exactly once after each copy. Timbres outside 0..7 are ignored.
    static void BusConvertToTGOnPreview(COMBI_EX& sounding, long timbre);

    // The rules on plain bytes: `bus` = bytes 5 and 6 of the source, oscMode =
    // byte 13 of its program; `out` = the sounding TIMBRE.
    static void Convert(uint8_t busA, uint8_t busB, uint8_t oscMode, TIMBRE& out);
};
