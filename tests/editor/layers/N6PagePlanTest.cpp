// The right layer's page table: which pages a page id shows for the
// model's mode, oscillator mode, performance table and effect type.
#include "editor/layers/N6PagePlan.h"

#include <string>

#include <gtest/gtest.h>

namespace {

using K = N6PageKind;

// The plan written as kinds; strips show as "kind*8" when all eight follow.
std::string Describe(const std::vector<tagN6PageSlot>& plan) {
    // A slot with an index below 0 is written as its kind's number alone. An index of 0 opens a
    // run, counted while the kind stays the same and the indexes go on 1, 2, 3, so eight strips of
    // a kind numbered 5 read "5*8".
    std::string out;
    for (size_t i = 0; i < plan.size(); ++i) {
        if (!out.empty()) out += " ";
        out += std::to_string(static_cast<int>(plan[i].kind));
        if (plan[i].index >= 0) {
            size_t n = 0;
            while (i + n < plan.size() && plan[i + n].kind == plan[i].kind && plan[i + n].index == static_cast<int>(n)) ++n;
            out += '*';
            out += std::to_string(n);
            // The loop's own ++i steps off the run's last slot: eight strips from i = 2 leave i at
            // 9, and the next pass starts at 10.
            i += n - 1;
        }
    }
    return out;
}

// Builds the expected plan from short rows and writes it with Describe, so both sides of a
// comparison have the same form. A strip count of 0 means one slot with index -1, and 8 means
// eight slots, 0 to 7; the Midi case's two rows make nine slots.
std::string Of(std::initializer_list<std::pair<K, int>> rows) {
    std::vector<tagN6PageSlot> plan;
    for (auto [kind, strips] : rows) {
        if (strips == 0)
            plan.push_back({kind, -1});
        else
            for (int i = 0; i < strips; ++i) plan.push_back({kind, i});
    }
    return Describe(plan);
}

struct Case {
    const char* what;
    // In order: mode, page id, oscillator mode, effect type, performance table. {2, 9, 2, 27, 0}
    // is Program mode, page 9, drums, effect type 27, table 0.
    tagN6PageKey key;
    std::string expected;
};

TEST(N6PagePlanTest, EachPageIdShowsItsPagesInOrder) {
    // An empty string expects no pages at all. Effect type 35 has no page of its own, so InsertFx
    // with it shows the routing page alone; oscillator mode 7 still gets the first two Osc pages.
    const Case cases[] = {
        {"none", {0, 0, 0, 0, 0}, ""},
        {"Global", {0, 10, 0, 0, 0}, ""},
        {"Main, table 0", {0, 1, 0, 0, 0}, Of({{K::kMainLink, 0}, {K::kMainTrackDetail, 0}, {K::kMainAllDetailSmall, 8}})},
        {"Main, table 1", {1, 1, 0, 0, 1}, Of({{K::kMainLink, 0}, {K::kMainParamName, 0}, {K::kMainAllDetail, 8}})},
        {"Main, other table", {0, 1, 0, 0, 5}, Of({{K::kMainLink, 0}})},
        {"Main in Program mode", {2, 1, 0, 0, 0}, ""},
        {"Midi", {0, 2, 0, 0, 0}, Of({{K::kMidi, 8}, {K::kMidiParamName, 0}})},
        {"MasterFx, Multi", {1, 3, 0, 1, 0},
         Of({{K::kFxSendParamName, 0}, {K::kFxSend, 8}, {K::kFxRoutingMFxMulti, 0}, {K::kFxReverb, 0}})},
        {"MasterFx, Combination", {0, 3, 0, 0, 0}, Of({{K::kFxRoutingMFxCombi, 0}, {K::kFxNoEffect, 0}})},
        {"MasterFx, Program", {2, 3, 0, 34, 0}, Of({{K::kFxGateComp, 0}})},
        {"InsertFx, drums", {2, 9, 2, 27, 0}, Of({{K::kFxRoutingIFxDrums, 0}, {K::kFxDelayReverb, 0}})},
        {"InsertFx, single", {2, 9, 0, 35, 0}, Of({{K::kFxRoutingIFxMultisound, 0}})},
        {"Easy", {2, 4, 0, 0, 0}, Of({{K::kEasy, 0}})},
        {"Osc, single", {2, 5, 0, 0, 0},
         Of({{K::kOscBasic, 0}, {K::kMgPitch, 0}, {K::kOsc1, 0}, {K::kOsc2, 0}, {K::kOsc2Ex, 0}})},
        {"Osc, double", {2, 5, 1, 0, 0},
         Of({{K::kOscBasic, 0}, {K::kMgPitch, 0}, {K::kOsc1, 0}, {K::kOsc2, 0}, {K::kOsc2Ex, 0}})},
        {"Osc, drums", {2, 5, 2, 0, 0},
         Of({{K::kOscBasic, 0}, {K::kMgPitchDrums, 0}, {K::kOscDrums, 0}, {K::kDrumKitEdit, 0}})},
        {"Osc, unknown mode", {2, 5, 7, 0, 0}, Of({{K::kOscBasic, 0}, {K::kMgPitch, 0}})},
        {"Vdf", {0, 6, 0, 0, 0}, Of({{K::kVdf1, 0}, {K::kVdf2, 0}, {K::kMgVdf, 0}})},
        {"Vda", {0, 7, 0, 0, 0}, Of({{K::kVda1, 0}, {K::kVda2, 0}, {K::kMgVda, 0}})},
        {"Control", {0, 8, 0, 0, 0}, Of({{K::kAfterTouch, 0}, {K::kController, 0}})},
        {"page 11", {0, 11, 0, 0, 0}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Describe(N6PlanPages(c.key)), c.expected) << c.what;
}

TEST(N6PagePlanTest, EffectTypesMapToTheirGroupPages) {
    // Neighbouring types pin where a group ends: 6 is still kFxReverb and 7 already kFxEarlyRef, 9
    // is still kFxEarlyRef and 10 already kFxDelay.
    const std::pair<int, K> cases[] = {
        {0, K::kFxNoEffect},       {1, K::kFxReverb},         {6, K::kFxReverb},       {7, K::kFxEarlyRef},
        {9, K::kFxEarlyRef},       {10, K::kFxDelay},         {11, K::kFxDelay},       {12, K::kFxChorus},
        {14, K::kFxFlanger},       {16, K::kFxPhaseShifter},  {18, K::kFxTremolo},     {19, K::kFxTremolo},
        {20, K::kFxEqualizer},     {21, K::kFxOverdrive},     {22, K::kFxDistortion},  {23, K::kFxExciter},
        {24, K::kFxEnsemble},      {25, K::kFxRotarySp},      {26, K::kFxDelayReverb}, {27, K::kFxDelayReverb},
        {28, K::kFxDelayEarlyRef}, {29, K::kFxDelayDelay},    {30, K::kFxDelayChorus}, {31, K::kFxDelayFlanger},
        {32, K::kFxDelayPhaser},   {33, K::kFxDelayTremolo},  {34, K::kFxGateComp},
    };
    for (auto [type, kind] : cases) {
        // Starts as a kind no row expects, so a call that returns true without setting it fails
        // the comparison.
        K got = K::kEasy;
        ASSERT_TRUE(N6FxTypePageKind(type, &got)) << type;
        EXPECT_EQ(got, kind) << type;
    }
    K got = K::kEasy;
    // 34 is the last type with a page; the types just outside the range, 35 and -1, must return
    // false.
    EXPECT_FALSE(N6FxTypePageKind(35, &got));
    EXPECT_FALSE(N6FxTypePageKind(-1, &got));
}

}  // namespace
