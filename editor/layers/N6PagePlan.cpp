/*
 * Works out which pages belong to a page key and in what order. N6PlanPages switches on the page
 * number and lets small helpers append rows for strips, performance tables, oscillator modes and
 * effects. No state is kept between calls, so equal keys give equal plans, and since rows compare
 * by value two plans can be matched row by row.
 */
#include "editor/layers/N6PagePlan.h"

namespace {

using K = N6PageKind;

enum : int32_t { kModeCombi = 0, kModeMulti = 1, kModeProg = 2 };
enum : int32_t { kOscDrums = 2 };

void Add(std::vector<tagN6PageSlot>& out, K kind, int32_t index = -1) { out.push_back({kind, index}); }

void AddStrips(std::vector<tagN6PageSlot>& out, K kind) {
    for (int32_t i = 0; i < 8; ++i) Add(out, kind, i);
}

// Either table gives nine rows, one single page and eight strips. Another table number adds
// nothing, which leaves the link page alone on page 1.
void AddMainTable(std::vector<tagN6PageSlot>& out, int32_t table) {
    if (table == 0) {
        Add(out, K::kMainTrackDetail);
        AddStrips(out, K::kMainAllDetailSmall);
    } else if (table == 1) {
        Add(out, K::kMainParamName);
        AddStrips(out, K::kMainAllDetail);
    }
}

// An oscillator mode outside 0 to 2 still gets the plain pitch page, but no oscillator pages.
void AddOscMode(std::vector<tagN6PageSlot>& out, int32_t oscMode) {
    Add(out, oscMode == kOscDrums ? K::kMgPitchDrums : K::kMgPitch);
    if (oscMode == kOscDrums) {
        Add(out, K::kOscDrums);
        Add(out, K::kDrumKitEdit);
    } else if (oscMode == 0 || oscMode == 1) {
        Add(out, K::kOsc1);
        Add(out, K::kOsc2);
        Add(out, K::kOsc2Ex);
    }
}

// Routing rows come first and the effect type page last. Multi on page 3 gives 1 + 8 + 1 routing
// rows and then the type page, 11 in all; Program on page 3 has no routing rows.
void AddFx(std::vector<tagN6PageSlot>& out, const tagN6PageKey& key) {
    if (key.mode == kModeMulti && key.page == 3) {
        Add(out, K::kFxSendParamName);
        AddStrips(out, K::kFxSend);
        Add(out, K::kFxRoutingMFxMulti);
    } else if (key.mode == kModeCombi && key.page == 3) {
        Add(out, K::kFxRoutingMFxCombi);
    } else if (key.page == 9) {
        Add(out, key.oscMode == kOscDrums ? K::kFxRoutingIFxDrums : K::kFxRoutingIFxMultisound);
    }
    K type;
    // type is filled only when the answer is true; an effect type out of range leaves the plan
    // without a type page.
    if (N6FxTypePageKind(key.fxType, &type)) Add(out, type);
}

}  // namespace

bool N6FxTypePageKind(int32_t type, N6PageKind* kind) {
    // Types 0..34 by their first type of each group.
    static const struct {
        int32_t first;
        K kind;
    } kGroups[] = {
        {0, K::kFxNoEffect},     {1, K::kFxReverb},         {7, K::kFxEarlyRef},
        {10, K::kFxDelay},       {12, K::kFxChorus},        {14, K::kFxFlanger},
        {16, K::kFxPhaseShifter}, {18, K::kFxTremolo},      {20, K::kFxEqualizer},
        {21, K::kFxOverdrive},   {22, K::kFxDistortion},    {23, K::kFxExciter},
        {24, K::kFxEnsemble},    {25, K::kFxRotarySp},      {26, K::kFxDelayReverb},
        {28, K::kFxDelayEarlyRef}, {29, K::kFxDelayDelay},  {30, K::kFxDelayChorus},
        {31, K::kFxDelayFlanger}, {32, K::kFxDelayPhaser},  {33, K::kFxDelayTremolo},
        {34, K::kFxGateComp},
    };
    if (type < 0 || type > 34) return false;
    // Searched from the end, because a type also passes the test of the groups before its own.
    // Type 8 fails at 10 and above and stops at 7, kFxEarlyRef. The rows must stay in ascending
    // order.
    for (int i = static_cast<int>(sizeof(kGroups) / sizeof(kGroups[0])) - 1; i >= 0; --i) {
        if (type >= kGroups[i].first) {
            *kind = kGroups[i].kind;
            return true;
        }
    }
    return false;
}

std::vector<tagN6PageSlot> N6PlanPages(const tagN6PageKey& key) {
    std::vector<tagN6PageSlot> out;
    switch (key.page) {
        case 1:
            // Program mode has no rows for page 1, so the plan is empty.
            if (key.mode == kModeProg) break;
            Add(out, K::kMainLink);
            AddMainTable(out, key.perfTable);
            break;
        case 2:
            AddStrips(out, K::kMidi);
            Add(out, K::kMidiParamName);
            break;
        case 3:
        case 9: AddFx(out, key); break;
        case 4: Add(out, K::kEasy); break;
        case 5:
            Add(out, K::kOscBasic);
            AddOscMode(out, key.oscMode);
            break;
        case 6:
            Add(out, K::kVdf1);
            Add(out, K::kVdf2);
            Add(out, K::kMgVdf);
            break;
        case 7:
            Add(out, K::kVda1);
            Add(out, K::kVda2);
            Add(out, K::kMgVda);
            break;
        case 8:
            Add(out, K::kAfterTouch);
            Add(out, K::kController);
            break;
        default: break;
    }
    return out;
}
