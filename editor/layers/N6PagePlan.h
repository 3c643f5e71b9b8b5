// Which pages the right layer shows for a page id, in order, from the
// model's state at that moment: the mode, the current track's oscillator
// mode and performance table, and the effect type of the shown effect.
// One plan row is one page object: its class and its strip index.
#pragma once

#include <cstdint>
#include <vector>

enum class N6PageKind : uint8_t {
    kMainLink, kMainTrackDetail, kMainAllDetailSmall, kMainParamName, kMainAllDetail,
    kMidi, kMidiParamName,
    kEasy,
    // The pitch MG page stands elsewhere beside the drum pages: a page of its
    // own kind there, so a change to or from drums builds it anew.
    kOscBasic, kMgPitch, kMgPitchDrums, kOscDrums, kDrumKitEdit, kOsc1, kOsc2, kOsc2Ex,
    kVdf1, kVdf2, kMgVdf,
    kVda1, kVda2, kMgVda,
    kAfterTouch, kController,
    // Routing pages.
    kFxSendParamName, kFxSend, kFxRoutingMFxMulti, kFxRoutingMFxCombi, kFxRoutingIFxMultisound,
    kFxRoutingIFxDrums,
    // Effect type pages.
    kFxNoEffect, kFxReverb, kFxEarlyRef, kFxDelay, kFxChorus, kFxFlanger, kFxPhaseShifter,
    kFxTremolo, kFxEqualizer, kFxOverdrive, kFxDistortion, kFxExciter, kFxEnsemble, kFxRotarySp,
    kFxDelayReverb, kFxDelayEarlyRef, kFxDelayDelay, kFxDelayChorus, kFxDelayFlanger,
    kFxDelayPhaser, kFxDelayTremolo, kFxGateComp,
};

// What decides the pages of one page id.
struct tagN6PageKey {
    int32_t mode;        // 0 Combination, 1 Multi, 2 Program
    int32_t page;        // 0..10
    int32_t oscMode;     // the current track's: 0 single, 1 double, 2 drums
    int32_t fxType;      // the shown effect's type (pages 3 and 9)
    int32_t perfTable;   // the current track's performance table (page 1)
};

struct tagN6PageSlot {
    N6PageKind kind;
    int32_t index;  // strip 0..7, -1 for single pages
    bool operator==(const tagN6PageSlot&) const = default;
};

// The plan of the key's page.
std::vector<tagN6PageSlot> N6PlanPages(const tagN6PageKey& key);
// The effect type page of types 0..34; false above.
bool N6FxTypePageKind(int32_t type, N6PageKind* kind);
