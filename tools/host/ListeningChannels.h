// The MIDI channels the instrument's tracks listen on, read from the bank
// chunk it hands the host: the mode it plays in, and the channel of each
// track of that mode that is switched on. A render whose notes all fall on
// other channels is silent, and the host says why.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/host/SmfReader.h"

namespace n6host {

class ListeningChannels {
public:
    // The README section a silent render points to.
    static constexpr const char* kReadmeSection = "Playing a MIDI file on several channels";

    // False when the chunk is not a bank chunk of the instrument.
    static bool FromBankChunk(const std::vector<uint8_t>& chunk, ListeningChannels* out);
    // The channels (bit c for channel c + 1) on which the sequence plays notes.
    static uint16_t NoteChannels(const SmfSequence& seq);
    // Why a render of notes on `fileChannels` is silent, when no track
    // listens on any of them; else empty.
    std::string ExplainSilence(uint16_t fileChannels) const;

    std::string mode;       // "Combination", "Multi" or "Program"
    int globalChannel = 1;  // 1..16
    uint16_t channels = 0;  // bit c: a track listens on channel c + 1
};

}  // namespace n6host
