// Clearing tracks, the track reset and names, and the browser state of the
// model.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "tests/plugin/ModelTestSupport.h"
#include "plugin/CParameter.h"
#include "tests/plugin/ModelFixture.h"
#include "tests/plugin/SpineTestHost.h"

using modeltest::TestModel;
using modeltest::TestOwner;

namespace {

// The second number is printed even when left out, and a name is appended with no space: S("page",
// 3) gives "page 3 0", and S("name", 1) + "Pad" gives "name 1 0Pad". Expected entries must be
// built with the same helper.
std::string S(const char* what, long a, long b = 0) { return std::string(what) + " " + std::to_string(a) + " " + std::to_string(b); }

// Turns each notification into one line of text in the order of arrival, so a test can compare
// content, order and number of notifications in a single check.
class Recorder : public CN6HostListener {
public:
    std::vector<std::string> log;
    void OnN6HostMessageReceived(int32_t m) override { log.push_back(S("page", m)); }
    void OnN6HostClearAll() override { log.push_back("clearall"); }
    void OnN6HostClearPart(int32_t t) override { log.push_back(S("clearpart", t)); }
    void OnN6HostTrackProgramNameChanged(int32_t t, char* name) override { log.push_back(S("name", t) + name); }
    void OnN6HostDrumKitNameChanged(int32_t t, int32_t k, const char* name) override { log.push_back(S("kit", t, k) + name); }
    void OnN6HostBrowserLayerTypeChanged(int32_t t, int32_t type) override { log.push_back(S("layer", t, type)); }
    void OnN6HostBrowserDataTypeChanged(int32_t t, int32_t type) override { log.push_back(S("data", t, type)); }
};

// Keeps the parameter index and value of each automation send in order; the third argument is
// dropped.
struct HostOwner : TestOwner {
    std::vector<std::pair<long, float>> automated;
    void PaxHostOwnerSetParameterAutomated(long index, float value, long) override { automated.emplace_back(index, value); }
};

class ModelEditTest : public modeltest::ListenedModelTest<Recorder, HostOwner> {
protected:
    // A live reference into the model, so a state to be compared later has to be copied by value
    // first.
    COMBI_EX& Sounding() { return *model->GetSoundingBuffer(); }
};

// The string is built with a fixed length of 12, so a NUL among those bytes does not end it, and
// the thirteenth byte of the field takes no part in the comparison.
std::string Name13(const uint8_t* b) { return std::string(reinterpret_cast<const char*>(b), 12); }

TEST_F(ModelEditTest, ClearAllByMode) {
    model->LoadCombination(0, 8);
    // Set before clearing so that the check further down can show that the mute survives.
    SetCurMute(*model->GetCurCombiParam(), 3, 1);
    model->ClearAll();
    COMBI& c = *model->GetCombiRecord();
    EXPECT_EQ(Name13(c.b), "------------");
    for (int i = 194; i < 202; ++i) EXPECT_EQ(c.b[i], 0) << i;
    EXPECT_EQ(std::memcmp(CombiMasterFx(c).b, CN6HostInitialize::sm_mInitMFxEffectParam.b, sizeof(MASTER_FX)), 0);
    EXPECT_EQ(std::memcmp(CombiExMasterFx(Sounding()).b, CN6HostInitialize::sm_mInitMFxEffectParam.b, sizeof(MASTER_FX)), 0);
    for (int t = 0; t < 8; ++t) {
        // The two copies differ after clearing: the record shows dashes, while the sounding
        // program carries the name of the tone generator's default program.
        EXPECT_EQ(Name13(CombiProg(c, t).b), "------------");
        EXPECT_EQ(Name13(CombiExProg(Sounding(), t).b), Name13(CN6HostInitialize::sm_mInitTgProgParam.b));
        EXPECT_TRUE(TimbreOff(CombiTimbre(c, t)));
        EXPECT_TRUE(TimbreOff(CombiExTimbre(Sounding(), t)));
        EXPECT_EQ(TimbreIfxSwitch(CombiTimbre(c, t)), 0);
        EXPECT_EQ(model->IsClearable(t), 0);
        EXPECT_EQ(TimbreSend1(CombiTimbre(c, t)), 99) << "the record keeps its sends";
        EXPECT_EQ(TimbreSend1(CombiExTimbre(Sounding(), t)), 99) << "bus 1 becomes send 1";
        EXPECT_EQ(TimbreSend2(CombiExTimbre(Sounding(), t)), 0);
    }
    EXPECT_EQ(CurMute(*model->GetCurCombiParam(), 3), 1) << "mute and solo stay";
    EXPECT_EQ(rec.log.back(), "clearall");

    // Multi and Program mode: no name outside the tracks changes.
    model->SetMode(CN6Host::kModeMulti, true);
    model->ClearAll();
    EXPECT_EQ(std::memcmp(MultiMasterFx(*model->GetMultiRecord()).b, CN6HostInitialize::sm_mInitMFxEffectParam.b, sizeof(MASTER_FX)), 0);
    model->SetMode(CN6Host::kModeProg, true);
    // Copied by value, because ClearAll works on the same buffer and a reference would compare it
    // with itself. In Program mode the master effects must stay as they were.
    const MASTER_FX before = CombiExMasterFx(Sounding());
    model->ClearAll();
    EXPECT_EQ(Name13(ProgModeProg(*model->GetProgModeRecord()).b), "------------");
    EXPECT_EQ(std::memcmp(before.b, CombiExMasterFx(Sounding()).b, sizeof(MASTER_FX)), 0);
    // Global entered from Program mode clears Program mode's data.
    model->LoadProgram(0, 0, 3, false);
    // Shows that the load made the track clearable, so the 0 at the end can only come from the
    // clear made in Global mode.
    EXPECT_EQ(model->IsClearable(0), 1);
    model->SetMode(CN6Host::kModeGlobal, true);
    model->ClearAll();
    EXPECT_EQ(model->IsClearable(0), 0);
}

TEST_F(ModelEditTest, ClearPartNotifiesOnlyWhenAsked) {
    model->LoadCombination(0, 8);
    // A second model with the same combination and, at first, no recorder. Clearing the same track
    // with the flag on in one and off in the other must leave identical bytes, so the flag decides
    // only the notification.
    auto twin = std::make_unique<TestModel>(&owner);
    twin->LoadCombination(0, 8);
    rec.log.clear();
    model->ClearPart(2, false);
    EXPECT_TRUE(rec.log.empty());
    twin->ClearPart(2, true);
    EXPECT_EQ(std::memcmp(model->GetCombiRecord()->b, twin->GetCombiRecord()->b, sizeof(COMBI)), 0);
    EXPECT_EQ(std::memcmp(Sounding().b, twin->GetSoundingBuffer()->b, sizeof(COMBI_EX)), 0);
    // Attached only now, so the log holds nothing but the next clear: first the page, then the
    // track.
    twin->AddListener(&rec);
    twin->ClearPart(3, true);
    EXPECT_EQ(rec.log, (std::vector<std::string>{S("page", twin->GetPage()), S("clearpart", 3)}));
    twin->RemoveAllListeners();
    EXPECT_EQ(model->IsClearable(2), 0);
    model->LoadProgram(2, 0, 1, false);
    EXPECT_EQ(model->IsClearable(2), 1);
}

TEST_F(ModelEditTest, NamesAreThirteenBytesAndShownAsTwelve) {
    model->SetTrackProgramName(1, "ABCDEFGHIJKLM");  // 13 characters: no NUL in the field
    // A reference into the record, so the later comparisons see each new name without fetching the
    // program again.
    const PROG& p = CombiProg(*model->GetCombiRecord(), 1);
    EXPECT_EQ(std::memcmp(p.b, "ABCDEFGHIJKLM", 13), 0);
    EXPECT_EQ(rec.log.back(), S("name", 1) + "ABCDEFGHIJKLM");
    // Room for the twelve characters shown and the terminator; the thirteenth character of the
    // stored name is cut off.
    char shown[13];
    model->GetTrackProgramName(1, shown);
    EXPECT_STREQ(shown, "ABCDEFGHIJKL");
    model->SetTrackProgramName(1, "Pad");
    // A shorter name must also overwrite the rest of the field: three letters and ten NULs, with
    // nothing left of the previous name.
    EXPECT_EQ(std::memcmp(p.b, "Pad\0\0\0\0\0\0\0\0\0\0", 13), 0);
    // Written straight into the record, past the setter. On reading, this byte and the NULs after
    // the name all become spaces, so "Pad" is shown as P, a space, d and nine more spaces.
    CombiProg(*model->GetCombiRecord(), 1).b[1] = 0xE9;
    model->GetTrackProgramName(1, shown);
    EXPECT_STREQ(shown, "P d         ");
    // Null must be accepted both as a name and as a destination; nothing is checked beyond the
    // calls returning.
    model->SetTrackProgramName(1, nullptr);
    model->GetTrackProgramName(1, nullptr);

    model->SetDrumKitName(2, "Kit", 7);
    EXPECT_EQ(std::memcmp(ProgDrumKit(CombiProg(*model->GetCombiRecord(), 2)).b, "Kit\0", 4), 0);
    EXPECT_EQ(rec.log.back(), S("kit", 2, 7) + "Kit");
    EXPECT_NE(std::memcmp(ProgDrumKit(CombiExProg(Sounding(), 2)).b, "Kit\0", 4), 0) << "the sounding copy keeps its name";
}

TEST_F(ModelEditTest, TrackResetToDefault) {
    struct Case {
        int mode;
        long id, want;
    };
    // Multi mode has defaults of its own: parameter 11, the MIDI channel, goes back to 3 on track
    // 3, and parameters 2 and 3, the output buses, go to 4, where Combination mode gives 1 for
    // parameter 2.
    const Case cases[] = {{CN6Host::kModeMulti, 11, 3}, {CN6Host::kModeMulti, 2, 4}, {CN6Host::kModeMulti, 3, 4},
                          {CN6Host::kModeCombi, 11, CN6Host::sm_amTrackParamDesc[11].def},
                          {CN6Host::kModeCombi, 2, 1},  {CN6Host::kModeCombi, 0, 80}, {CN6Host::kModeCombi, 1, 50}};
    for (const Case& c : cases) {
        model->SetMode(c.mode, true);
        // Moves the value away first; 7 is none of the literal defaults above, so a reset that did
        // nothing would fail there.
        model->SetTrackParameter(3, c.id, 7, 7, nullptr);
        model->SetTrackInitializeParameter(3, c.id, nullptr);
        EXPECT_EQ(model->GetTrackParameter(3, c.id, 0, nullptr), c.want) << c.mode << " " << c.id;
    }
    // A performance offset goes back to 0 through the host, on every linked track.
    model->SetMode(CN6Host::kModeCombi, true);
    SetGlobalAutomationOnOff(*model->GetGlobalParam(), 1);
    // With tracks 1 and 3 linked, a reset on track 3 must reach track 1 as well.
    model->SetCurPerformanceLink(1, 1);
    model->SetCurPerformanceLink(3, 1);
    owner.automated.clear();
    model->SetTrackInitializeParameter(3, 19, nullptr);
    const float zero = CParameter::RegulateFromInt(0, 101, -50);
    // First the reset's own sends (the other linked track, then the track),
    // then the setter's with the same value.
    ASSERT_GE(owner.automated.size(), 2u);
    // The host index is 15 per track plus 7, so track 1 gives 22 and track 3 gives 52.
    EXPECT_EQ(owner.automated[0], (std::pair<long, float>{1 * 15 + 7, zero}));
    EXPECT_EQ(owner.automated[1], (std::pair<long, float>{3 * 15 + 7, zero}));
    // The number of sends from the setter is left open; only their value is fixed.
    for (const auto& a : owner.automated) EXPECT_EQ(a.second, zero);
    EXPECT_EQ(model->GetTrackParameter(3, 19, 0, nullptr), 0);
    EXPECT_EQ(model->GetTrackParameter(1, 19, 0, nullptr), 0);
}

TEST_F(ModelEditTest, BrowserStatusMergesByMask) {
    tagN6BrowserStatus s{};
    // Bits 0 to 3 and 6: five bits for the five fields expected to be saved.
    s.mask = 0x4F;
    s.instFlags = 0x12;
    s.characterFlags = 0x34;
    s.dataType = 1;
    s.browseMode = 2;
    s.item = 77;  // not in the mask
    s.displayedCard = 23;
    model->SaveBrowserStatus(6, &s);
    const tagN6BrowserStatus* saved = model->GetBrowserStatus(6);
    EXPECT_EQ(saved->mask, 0x4Fu);
    EXPECT_EQ(saved->instFlags, 0x12u);
    EXPECT_EQ(saved->characterFlags, 0x34u);
    EXPECT_EQ(saved->dataType, 1);
    EXPECT_EQ(saved->browseMode, 2);
    EXPECT_EQ(saved->item, 0);
    EXPECT_EQ(saved->displayedCard, 23);
    // Copied by value, so that later saves cannot change the reference state. Neither a save to
    // another type, nor a null status, nor one with an empty mask may alter the status of type 6.
    const tagN6BrowserStatus copy = *saved;
    model->SaveBrowserStatus(9, &s);
    model->SaveBrowserStatus(2, nullptr);
    s.mask = 0;
    s.displayedCard = 5;
    model->SaveBrowserStatus(6, &s);
    EXPECT_EQ(std::memcmp(&copy, model->GetBrowserStatus(6), sizeof copy), 0);
    EXPECT_TRUE(rec.log.empty());
}

TEST_F(ModelEditTest, ShowingASoundBrowserBuildsItsStatus) {
    // Loaded for the second oscillator, whose browser is type 3, so the status built on showing it
    // must point at card 0, item 17.
    model->LoadMultiSound(0, 1, 0, 17);
    rec.log.clear();
    model->ShowBrowserLayer(3, nullptr);
    EXPECT_EQ(model->GetShownBrowserType(), 3);
    const tagN6BrowserStatus* s = model->GetBrowserStatus(3);
    // Only bits 0 to 2 and 4 to 6 are required; the others may have either value.
    EXPECT_EQ(s->mask & 0x77u, 0x77u);
    EXPECT_EQ(s->dataType, 2);
    EXPECT_EQ(s->card, 0);
    EXPECT_EQ(s->item, 17);
    EXPECT_EQ(s->displayedCard, 0);
    EXPECT_EQ(s->instFlags, CN6BankCatalogue::GetMultiSoundInst(0, 17));
    EXPECT_EQ(rec.log, (std::vector<std::string>{S("layer", 0, 3)}));

    model->HideBrowserLayer();
    rec.log.clear();
    model->ShowBrowserLayer(0, nullptr);  // the saved data type, once
    EXPECT_EQ(rec.log, (std::vector<std::string>{S("data", 0, 0), S("layer", 0, 0)}));
}

TEST_F(ModelEditTest, ToggleAndRestoreParameters) {
    model->ShowBrowserLayer(1, nullptr);
    model->ToggleBrowserLayer(1, nullptr);
    EXPECT_EQ(model->GetShownBrowserType(), -1);
    model->ToggleBrowserLayer(5, nullptr);
    EXPECT_EQ(model->GetShownBrowserType(), 5);
    // Toggling type 12 while type 5 is shown leaves no browser open, which the model reports as
    // -1.
    model->ToggleBrowserLayer(12, nullptr);
    EXPECT_EQ(model->GetShownBrowserType(), -1);

    model->ShowBrowserLayer(1, nullptr);
    model->LoadPreviewProgram(0, 0, 9);
    rec.log.clear();
    // Closes the browser and ends the running audition, with no notification to the listeners.
    model->RestoreParameters(-1);
    EXPECT_EQ(model->GetShownBrowserType(), -1);
    EXPECT_TRUE(rec.log.empty());
    EXPECT_FALSE(model->IsPreviewRunning(CN6Host::kPreviewProg));
    EXPECT_TRUE(TimbreOff(CombiExTimbre(Sounding(), 8)));
}

TEST_F(ModelEditTest, HidingInMultiModeRestoresTheControlledParameters) {
    model->SetMode(CN6Host::kModeMulti, true);
    for (int t = 0; t < 8; ++t) model->LoadProgram(t, 0, t, false);
    const COMBI_EX before = Sounding();
    model->ShowBrowserLayer(1, nullptr);
    model->LoadPreviewProgram(model->GetCurTrackNum(), 0, 50);
    // Flipping the lowest bit changes a byte whatever it held, so all 40 bytes are wrong in the
    // sounding buffer while the records stay intact. The comparison after hiding passes only if
    // each one is put right again.
    for (int t = 0; t < 8; ++t)
        for (size_t b : {TimbreOfs::Level, TimbreOfs::Pan, TimbreOfs::IfxSwitch, TimbreOfs::Send1, TimbreOfs::Send2})
            CombiExTimbre(Sounding(), t).b[b] ^= 1;  // stale, as an audition may leave them
    model->HideBrowserLayer();
    // Stops just before the audition timbre, which is checked by its off switch instead.
    EXPECT_EQ(std::memcmp(before.b, Sounding().b, CombiExOfs::Timbre(8)), 0);
    EXPECT_TRUE(TimbreOff(CombiExTimbre(Sounding(), 8)));
}

TEST_F(ModelEditTest, ShowingReachesTheLayerManager) {
    modeltest::RecordingLayerManager manager;
    model->SetLayerManager(&manager);
    model->ShowBrowserLayer(4, nullptr);
    EXPECT_EQ(manager.browser, 4);
    model->HideBrowserLayer();
    EXPECT_EQ(manager.browser, -1);
    // The flag serves one load: the first load calls the limited refresh and uses the flag up, so
    // the second gets the full one.
    model->SetRefreshFlag(true);
    model->LoadProgramFromGui(0, 3);
    EXPECT_EQ(manager.refreshLimits, 1);
    EXPECT_EQ(manager.refreshes, 0);
    model->LoadProgramFromGui(0, 4);
    EXPECT_EQ(manager.refreshLimits, 1);
    EXPECT_EQ(manager.refreshes, 1) << "a load without the flag refreshes everything";
    model->SetShowAboutLayer();
    model->SetShowCardLayer();
    EXPECT_EQ(manager.about, 1);
    EXPECT_EQ(manager.card, 1);
    model->SetHideAboutLayer();
    EXPECT_EQ(manager.about, 0);
    EXPECT_FALSE(model->GetRefreshFlag());
    // The manager is local to this test while the model belongs to the fixture, so it is detached
    // before it goes out of scope.
    model->SetLayerManager(nullptr);
}

}  // namespace
