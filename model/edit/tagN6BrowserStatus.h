// tagN6BrowserStatus: the state of one browser panel type as the panel left
// it, kept by the model between openings of the browser (never stored in a
// file). The mask says which of the fields that follow it are valid.
#pragma once

#include <cstdint>

struct tagN6BrowserStatus {
    uint32_t mask;
    uint32_t instFlags;       // mask bit 1
    uint32_t characterFlags;  // mask bit 2
    uint8_t dataType;         // mask bit 4: 0 combination, 1 program, 2 multisound, 3 drum sound, 4 drum kit
    uint8_t browseMode;       // mask bit 8
    int32_t card;             // mask bit 16
    int32_t item;             // mask bit 32
    int32_t displayedCard;    // mask bit 64: displayed card, or the write bank of types 6-8
    int32_t group;            // mask bit 128
};
static_assert(sizeof(tagN6BrowserStatus) == 32);

namespace BrowserStatusMask {
inline constexpr uint32_t InstFlags = 1;
inline constexpr uint32_t CharacterFlags = 2;
inline constexpr uint32_t DataType = 4;
inline constexpr uint32_t BrowseMode = 8;
inline constexpr uint32_t Card = 16;
inline constexpr uint32_t Item = 32;
inline constexpr uint32_t DisplayedCard = 64;
inline constexpr uint32_t Group = 128;
}  // namespace BrowserStatusMask
