// What the host hears of the editor's edits, through the real plug-in and
// editor (the harness): a gesture that changes the saved state asks the
// host once, at the next tick, to re-read it, and one that changes nothing
// asks nothing; changes the audio thread makes are not the editor's to
// report; and whatever the mode switches did, the bank chunk survives a
// trip through a new instance byte for byte.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "editor/controls/CPaxCtrlKnob.h"
#include "editor/layers/CN6GlobalLayer.h"
#include "editor/layers/CN6LayerManager.h"
#include "editor/layers/N6UpperLayerGeometry.h"
#include "model/data/CN6AllDataCodec.h"
#include "model/data/tagN6AllData.h"
#include "plugin/CN6Host.h"
#include "plugin/N6BitmapGeometry.h"
#include "plugin/N6KeyboardLayout.h"
#include "plugin/N6VstEntry.h"
#include "tests/editor/layers/EditorHarness.h"
#include "tests/plugin/SpineTestHost.h"
#include "toolkit/CWynControl.h"

namespace {

namespace G = N6UpperLayerGeometry;

constexpr long kAutomationSwitch = 15;

std::vector<uint8_t> Chunk(vst::AEffect* effect) {
    void* data = nullptr;
    const intptr_t size = effect->dispatcher(effect, vst::effGetChunk, 0, 0, &data, 0.0f);
    if (size <= 0 || !data) return {};
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    return std::vector<uint8_t>(bytes, bytes + size);
}

void ClickModeSwitch(edtest::EditorHarness& h, int mode) {
    h.Click(G::kModeSwitch[mode].x + 24, G::kModeSwitch[mode].y + 10);
}

// The centre of a control of a layer, in window coordinates.
void Centre(CWynWindowLayer* layer, CWynControl* c, int* x, int* y) {
    tagWynRect lr{}, cr{};
    layer->GetRect(&lr);
    c->GetRect(&cr);
    *x = lr.left + (cr.left + cr.right) / 2;
    *y = lr.top + (cr.top + cr.bottom) / 2;
}

// The first offset where two chunks' whole-instrument images differ; -1 for
// none.
long FirstDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    std::vector<uint8_t> ia(AllDataOfs::Size), ib(AllDataOfs::Size);
    if (!CN6AllDataCodec::Decompress(a.data(), a.size(), ia.data()) ||
        !CN6AllDataCodec::Decompress(b.data(), b.size(), ib.data()))
        return 0;
    for (size_t i = 0; i < ia.size(); ++i)
        if (ia[i] != ib[i]) return static_cast<long>(i);
    return -1;
}

int UpdateDisplays() { return spinetest::Script().updateDisplayCalls; }

struct Gesture {
    const char* name;
    std::function<void(edtest::EditorHarness&)> act;
    bool changes;
    bool volumeOnly = false;  // the only automation is the volume's own
};

TEST(HostReportEditor, AGestureThatChangesTheSavedStateIsReportedOnceAtTheNextTick) {
    edtest::EditorHarness h;
    ASSERT_TRUE(h.Open(0));
    h.Tick(3);
    EXPECT_EQ(UpdateDisplays(), 0) << "opening the editor changes nothing";
    if (h.Model()->GetGlobalParameter(kAutomationSwitch, 0, nullptr) != 1)
        h.Model()->SetGlobalParameter(kAutomationSwitch, 0, 1, nullptr);
    const int keyX = kN6KeyboardX + N6KeyboardKeyLeft(60 - kN6KeyboardLowestNote) + 6;
    const int keyY = kN6UpperHeight + kN6MiddleHeight + kN6KeyboardY + kN6KeyboardHeight - 8;
    const int volumeY = G::kVolumeBar.y + 5;
    auto globalKnob = [](edtest::EditorHarness& hh, int dy) {
        auto* global = dynamic_cast<CN6GlobalLayer*>(hh.Manager()->GetRightLayer());
        ASSERT_NE(global, nullptr);
        int x = 0, y = 0;
        Centre(global, global->GetKnob(0), &x, &y);
        hh.Move(x, y);
        hh.Drag(x, y, x, y - dy, 4);
    };
    // In order: each starts where the one before left the editor.
    const Gesture gestures[] = {
        {"hover over the volume", [&](edtest::EditorHarness& hh) { hh.Move(G::kVolumeBar.x + 20, volumeY); }, false},
        {"the lit mode switch", [](edtest::EditorHarness& hh) { ClickModeSwitch(hh, 0); }, false},
        {"a key played", [&](edtest::EditorHarness& hh) { hh.Click(keyX, keyY); }, false},
        {"the volume dragged",
         [&](edtest::EditorHarness& hh) { hh.Drag(G::kVolumeBar.x + 8, volumeY, G::kVolumeBar.x + 40, volumeY, 4); },
         true, true},
        {"the Program switch", [](edtest::EditorHarness& hh) { ClickModeSwitch(hh, 2); }, true},
        {"the Global switch", [](edtest::EditorHarness& hh) { ClickModeSwitch(hh, 3); }, true},
        {"a knob pressed and let go", [&](edtest::EditorHarness& hh) { globalKnob(hh, 0); }, false},
        {"a knob turned", [&](edtest::EditorHarness& hh) { globalKnob(hh, 12); }, true},
    };
    for (const Gesture& g : gestures) {
        SCOPED_TRACE(g.name);
        h.Tick(3);
        const std::vector<uint8_t> before = Chunk(h.Effect());
        spinetest::Script().updateDisplayCalls = 0;
        spinetest::Script().automatedIndex.clear();
        g.act(h);
        EXPECT_EQ(UpdateDisplays(), 0) << "the gesture's own idle calls ran no tick";
        h.Tick();
        EXPECT_EQ(UpdateDisplays(), g.changes ? 1 : 0);
        h.Tick(3);
        EXPECT_EQ(UpdateDisplays(), g.changes ? 1 : 0) << "once, however many ticks follow";
        EXPECT_EQ(Chunk(h.Effect()) != before, g.changes) << "the report follows the chunk";
        if (g.volumeOnly) {
            EXPECT_FALSE(h.AutomatedIndices().empty());
            for (int32_t index : h.AutomatedIndices()) EXPECT_EQ(index, 0) << "nothing sent twice or beside it";
        }
    }
    EXPECT_EQ(h.BeginEdits(), std::vector<int32_t>{0});
}

TEST(HostReportEditor, ADragOverSeveralTicksIsReportedAtMostOncePerTick) {
    edtest::EditorHarness h;
    ASSERT_TRUE(h.Open(0));
    h.Tick(3);
    const int y = G::kVolumeBar.y + 5;
    spinetest::Script().updateDisplayCalls = 0;
    // A tick between the steps: four ticks, each with a change.
    h.Drag(G::kVolumeBar.x + 8, y, G::kVolumeBar.x + 48, y, 4, 0, true);
    h.Tick();
    EXPECT_GE(UpdateDisplays(), 2);
    EXPECT_LE(UpdateDisplays(), 5);
}

// A mode switch changes what the host parameters stand for: the host hears
// their new values as automation while the automation switch is on, and
// only that the state changed while it is off.
TEST(HostReportEditor, TheAutomationSwitchDecidesWhetherChangedHostParametersAreSent) {
    edtest::EditorHarness h;
    ASSERT_TRUE(h.Open(0));
    h.Tick(3);
    for (int on : {0, 1}) {
        SCOPED_TRACE(on ? "automation on" : "automation off");
        h.Model()->SetGlobalParameter(kAutomationSwitch, 0, on, nullptr);
        h.Tick(2);
        spinetest::Script().updateDisplayCalls = 0;
        spinetest::Script().automatedIndex.clear();
        std::vector<float> before;
        for (int32_t i = 0; i < h.Effect()->numParams; ++i) before.push_back(h.Effect()->getParameter(h.Effect(), i));
        ClickModeSwitch(h, on ? 0 : 1);
        h.Tick();
        EXPECT_EQ(UpdateDisplays(), 1);
        std::vector<int32_t> changed;
        for (int32_t i = 0; i < h.Effect()->numParams; ++i)
            if (h.Effect()->getParameter(h.Effect(), i) != before[static_cast<size_t>(i)]) changed.push_back(i);
        ASSERT_FALSE(changed.empty());
        EXPECT_EQ(h.AutomatedIndices(), on ? changed : std::vector<int32_t>{});
    }
}

TEST(HostReportEditor, ChangesFromTheAudioThreadAreNotTheEditorsToReport) {
    edtest::EditorHarness h;
    ASSERT_TRUE(h.Open(0));
    h.Tick(3);
    const std::vector<uint8_t> before = Chunk(h.Effect());
    spinetest::Script().updateDisplayCalls = 0;
    // A program change arrives with the host's MIDI and loads on the audio
    // thread while the editor ticks.
    std::thread audio([&] {
        h.Model()->MidiInFromOwner(0xC0, 7, 0, 0);
        h.ProcessBlock();
    });
    for (int i = 0; i < 5; ++i) h.Tick();
    audio.join();
    h.Tick(3);
    EXPECT_NE(Chunk(h.Effect()), before) << "the program change loaded";
    EXPECT_EQ(UpdateDisplays(), 0);
}

// Notes played between the editor's turns change nothing a host saves: the
// next turn takes the state's digest as it stands instead of reading the
// state again, while a program change still makes it look.
TEST(HostReportEditor, NotesPlayedBetweenTurnsLeaveTheDigestStanding) {
    edtest::EditorHarness h;
    ASSERT_TRUE(h.Open(0));
    h.Tick(3);
    const CPaxEditReport& report = h.Model()->GetEditReport();
    const uint32_t before = report.GetOutsideChangeCount();
    for (int key = 60; key < 68; ++key) {
        h.Model()->MidiInFromOwner(0x90, static_cast<uint8_t>(key), 100, 0);
        h.ProcessBlock();
        h.Model()->MidiInFromOwner(0x80, static_cast<uint8_t>(key), 0, 0);
        h.ProcessBlock();
    }
    h.Tick(3);
    EXPECT_EQ(report.GetOutsideChangeCount(), before);
    h.Model()->MidiInFromOwner(0xC0, 9, 0, 0);
    h.ProcessBlock();
    EXPECT_NE(report.GetOutsideChangeCount(), before);
}

// What changed the state between the editor's turns is not the editor's:
// a gesture after it that changes nothing sends nothing, however the state
// moved while the editor rested.
TEST(HostReportEditor, ChangesBetweenTurnsAreNotReportedByTheNextGesture) {
    edtest::EditorHarness h;
    ASSERT_TRUE(h.Open(0));
    h.Tick(3);
    vst::AEffect* e = h.Effect();
    const std::vector<uint8_t> otherBank = [&] {
        e->setParameter(e, 1, 0.25f);
        std::vector<uint8_t> chunk = Chunk(e);
        e->setParameter(e, 1, 0.75f);
        return chunk;
    }();
    const struct {
        const char* name;
        std::function<void()> change;
    } outside[] = {
        {"the host automates a track", [&] { e->setParameter(e, 2, 0.1f); }},
        {"the host picks a program", [&] { e->dispatcher(e, vst::effSetProgram, 0, 5, nullptr, 0.0f); }},
        {"the host restores a bank",
         [&] { e->dispatcher(e, vst::effSetChunk, 0, static_cast<intptr_t>(otherBank.size()),
                             const_cast<uint8_t*>(otherBank.data()), 0.0f); }},
        {"a program change over MIDI",
         [&] {
             h.Model()->MidiInFromOwner(0xC0, 9, 0, 0);
             h.ProcessBlock();
         }},
    };
    for (const auto& o : outside) {
        SCOPED_TRACE(o.name);
        h.Tick(3);
        const std::vector<uint8_t> before = Chunk(e);
        o.change();
        EXPECT_NE(Chunk(e), before) << "the state moved";
        spinetest::Script().updateDisplayCalls = 0;
        spinetest::Script().automatedIndex.clear();
        h.Move(G::kVolumeBar.x + 20, G::kVolumeBar.y + 5);
        ClickModeSwitch(h, 0);
        h.Tick(3);
        EXPECT_EQ(UpdateDisplays(), 0);
        EXPECT_TRUE(h.AutomatedIndices().empty());
    }
}

// The chunk of every (mode, mode before) a user can reach by two clicks,
// applied to a new instance, comes back from it unchanged.
TEST(HostReportEditor, TheBankChunkSurvivesANewInstanceAfterEveryModeSwitch) {
    edtest::EditorHarness h;
    ASSERT_TRUE(h.Open(0));
    h.Tick(3);
    auto* other = static_cast<vst::AEffect*>(T3317CreateEffectInstance(&spinetest::Callback));
    ASSERT_NE(other, nullptr);
    other->dispatcher(other, vst::effOpen, 0, 0, nullptr, 0.0f);
    const char* names = "CMPG";
    for (int mode = 0; mode < 4; ++mode) {
        for (int before = 0; before < 4; ++before) {
            if (before == mode) continue;
            SCOPED_TRACE(std::string("clicked ") + names[before] + " then " + names[mode]);
            ClickModeSwitch(h, before);
            h.Tick(2);
            ClickModeSwitch(h, mode);
            h.Tick(2);
            ASSERT_EQ(h.Model()->GetMode(), mode);
            ASSERT_EQ(h.Model()->GetOldMode(), before);
            std::vector<uint8_t> chunk = Chunk(h.Effect());
            ASSERT_FALSE(chunk.empty());
            ASSERT_EQ(other->dispatcher(other, vst::effSetChunk, 0, static_cast<intptr_t>(chunk.size()), chunk.data(),
                                        0.0f),
                      1);
            EXPECT_EQ(FirstDifference(Chunk(other), chunk), -1);
        }
    }
    other->dispatcher(other, vst::effClose, 0, 0, nullptr, 0.0f);
}

}  // namespace
