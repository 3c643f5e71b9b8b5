// The Midi tab on the real model: filters toggle through the model, the
// zone bars set their pair of limits, the channel menu offers 1-16 and
// writes 0-15, detune and transpose follow drags and typing, Command-click
// resets, changes show on their own row only; note-in learning of a limit
// is armed by a double click, taken from a note the audio thread decodes at
// the next tick and called off when the bar loses the key focus or the row
// goes; needles follow the notes held on the track.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "editor/controls/CN6CtrlGhost.h"
#include "editor/controls/CN6CtrlSwitch.h"
#include "editor/controls/CN6CtrlZoneBar.h"
#include "editor/controls/CPaxCtrlValueBar.h"
#include "editor/pages/CN6ContainerMidi.h"
#include "editor/pages/CN6ContainerMidiParamName.h"
#include "editor/pages/N6MidiPageGeometry.h"
#include "tests/editor/pages/PageHarness.h"
#include "toolkit/CWynCtrlCharEditText.h"
#include "toolkit/CWynCtrlSwitch.h"

namespace {

namespace G = N6MidiPageGeometry;
using pagetest::ShownMenus;

// Ids in the model's track parameter table. The channel behind kMidiCh is zero-based: 15 there
// reads "16" on the page.
constexpr long kKeyTop = 7, kKeyBottom = 8, kVelTop = 9, kVelBottom = 10, kMidiCh = 11, kTranspose = 16,
               kDetune = 17;

// Builds eight rows, row r showing track r, and the strip of names above one shared model. The
// tests press at points computed from the page geometry, then read the result from the model, from
// the control, or from both.
class MidiPageTest : public pagetest::PageHarness {
protected:
    bool OnRightLayer() const override { return true; }
    // Sets up the model before any row exists, so the rows are created on initialised parts. It
    // must stay void, because ASSERT_TRUE returns from the function it stands in.
    void MakeTab(int mode = 1) {
        model->SetMode(mode, true);
        model->SetBlockSize(32);
        for (int t = 0; t < 8; ++t) {
            model->InitializePart(t);
            // Track t listens on channel t, so a status byte picks one row: 0x93 is a note-on for
            // row 3 alone. The note tests rely on this pairing.
            model->SetTrackParameter(t, kMidiCh, t, t, nullptr);
        }
        for (int r = 0; r < 8; ++r) {
            auto row = std::make_unique<CN6ContainerMidi>();
            ASSERT_TRUE(row->Create(&m_layer, model.get(), r));
            // Ownership goes to the harness with the move; rows[r] keeps a plain pointer for the
            // tests to use.
            rows[r] = Adopt(std::move(row));
        }
        auto n = std::make_unique<CN6ContainerMidiParamName>();
        ASSERT_TRUE(n->Create(&m_layer, model.get()));
        names = Adopt(std::move(n));
        // Ticking and then emptying the notes lets a test start with the work of the setup already
        // behind it.
        Tick();
        notes.Take();
    }
    long Param(long t, long id) { return model->GetTrackParameter(t, id, 0, nullptr); }
    // The value travels in the fourth argument and the third stays 0. The channel is set by direct
    // calls instead, which pass the value in both places.
    void SetParam(long t, long id, long v) { model->SetTrackParameter(t, id, 0, v, nullptr); }
    // A message through the model's MIDI input and one audio block, on the
    // audio thread.
    void Play(int status, int d1, int d2) {
        // The lambda captures by reference, so it has to finish before Play returns. The block of
        // 32 samples equals the size given to SetBlockSize in MakeTab.
        OnOtherThread([&] {
            model->MidiInProc(static_cast<uint8_t>(status), static_cast<uint8_t>(d1), static_cast<uint8_t>(d2), 0);
            modeltest::Outputs out(32);
            model->VstProcessReplacing(nullptr, out.ptr, 32);
        });
    }
    static int X(int x) { return G::kLeft + x; }
    // Rows are stacked at a fixed pitch: row 3 begins three times kHeight below kTop, and y counts
    // from that row's own top.
    static int Y(int r, int y) { return G::kTop + G::kHeight * r + y; }
    // The points of a zone bar: the meter at offset off, the two readouts.
    static int ZoneMeterX(int bar, int off) { return X(G::kZones[bar].x + G::kZoneMeterX + off); }
    static int ZoneMeterY(int r, int bar) { return Y(r, G::kZones[bar].y + G::kZoneMeterY + 2); }
    // The 6 added here, like the 4 in ZoneTextY, moves the point off the corner and into the
    // readout.
    static int ZoneTextX(int bar, bool upper) {
        return X(G::kZones[bar].x + (upper ? G::kZoneUpperX : G::kZoneLowerX) + 6);
    }
    static int ZoneTextY(int r, int bar) { return Y(r, G::kZones[bar].y + G::kZoneTextY + 4); }

    // Not owned. An entry is null until MakeTab fills it, and has to be set to null again once its
    // row is dropped.
    CN6ContainerMidi* rows[8] = {};
    CN6ContainerMidiParamName* names = nullptr;
};

TEST_F(MidiPageTest, FilterPressesToggleThroughTheModelAndTwoRestore) {
    MakeTab();
    const int r = 4;
    for (int i = 0; i < CN6ContainerMidi::kSwitchCount; ++i) {
        const long id = G::kFilterParam[i];
        const long before = Param(r, id), neighbour = Param(r + 1, id);
        CN6CtrlSwitch* s = rows[r]->GetSwitch(i);
        // With a filter value of 0 the switch reads 1. The first press makes that 1 and 0, the
        // second brings back 0 and 1.
        EXPECT_EQ(s->GetIntValue(), before ^ 1) << "the switch shows the filter inverted";
        Click(s->GetXPos() + 5, s->GetYPos() + 5);
        EXPECT_EQ(Param(r, id), before ^ 1) << i;
        EXPECT_EQ(s->GetIntValue(), before) << i;
        EXPECT_EQ(Param(r + 1, id), neighbour) << "another track";
        Click(s->GetXPos() + 5, s->GetYPos() + 5);
        EXPECT_EQ(Param(r, id), before) << "two presses restore " << i;
    }
}

TEST_F(MidiPageTest, ZoneBarsSetTheirPairOfLimits) {
    MakeTab();
    const int r = 2;
    // Lower comes before upper here, while the key and velocity ids run top before bottom, so take
    // care when adding a case.
    struct Case {
        int bar;
        long lower, upper;
    } cases[] = {{CN6ContainerMidi::kZoneKey, kKeyBottom, kKeyTop}, {CN6ContainerMidi::kZoneVelocity, kVelBottom, kVelTop}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bar);
        CN6CtrlZoneBar* z = rows[r]->GetZoneBar(c.bar);
        // Model -> bar.
        SetParam(r, c.upper, 100);
        SetParam(r, c.lower, 20);
        // No tick is needed in between: a change made on the editor's own thread reaches the bar
        // within the setter call.
        EXPECT_EQ(z->GetZoneMax(), 100);
        EXPECT_EQ(z->GetZoneMin(), 20);
        SetParam(r + 1, c.upper, 90);
        EXPECT_EQ(z->GetZoneMax(), 100) << "another track's change";
        // A press near the lower end of the meter moves the lower limit.
        Click(ZoneMeterX(c.bar, 0), ZoneMeterY(r, c.bar));
        // Compared with the bar's own minimum, not a literal 0, because the two ranges start
        // differently: fully opened, the key zone begins at 0 and the velocity zone at 1.
        EXPECT_EQ(Param(r, c.lower), z->GetMinIntValue());
        EXPECT_EQ(Param(r, c.upper), 100);
        Click(ZoneMeterX(c.bar, 103), ZoneMeterY(r, c.bar));
        // A bound is enough here, as the pixel only has to fall near the top of the scale; the
        // next check then ties the bar to the exact value stored.
        EXPECT_GT(Param(r, c.upper), 120) << "the upper end of the meter";
        EXPECT_EQ(z->GetZoneMax(), Param(r, c.upper));
        // Typed entry of the upper limit.
        DoubleClick(ZoneTextX(c.bar, true), ZoneTextY(r, c.bar));
        // Key limits are typed as note names, with "C 4" meaning note 60; velocity limits are
        // typed as plain numbers.
        Type(c.bar == CN6ContainerMidi::kZoneKey ? "C 4" : "64");
        EXPECT_EQ(Param(r, c.upper), c.bar == CN6ContainerMidi::kZoneKey ? 60 : 64);
        // A double click on the bar itself opens the whole range.
        DoubleClick(ZoneMeterX(c.bar, 50), ZoneMeterY(r, c.bar));
        EXPECT_EQ(Param(r, c.lower), c.bar == CN6ContainerMidi::kZoneKey ? 0 : 1);
        EXPECT_EQ(Param(r, c.upper), 127);
        // Command-click resets both limits.
        SetParam(r, c.upper, 90);
        SetParam(r, c.lower, 30);
        // Initialising the parameters and reading them back yields the defaults without writing
        // them into the test. Both limits are then moved away again, so that the Command-click has
        // something to undo.
        model->SetTrackInitializeParameter(r, c.upper, nullptr);
        model->SetTrackInitializeParameter(r, c.lower, nullptr);
        const long defUpper = Param(r, c.upper), defLower = Param(r, c.lower);
        SetParam(r, c.upper, 90);
        SetParam(r, c.lower, 30);
        CommandClick(ZoneMeterX(c.bar, 50), ZoneMeterY(r, c.bar));
        EXPECT_EQ(Param(r, c.upper), defUpper);
        EXPECT_EQ(Param(r, c.lower), defLower);
        Tick();
    }
}

TEST_F(MidiPageTest, TheChannelMenuOffersOneToSixteenAndWritesZeroToFifteen) {
    MakeTab();
    const int r = 3;
    int ox = 0, oy = 0;
    // Menus are recorded in screen coordinates; subtracting the host's origin gives positions
    // within the window.
    m_host->GetScreenOrigin(&ox, &oy);
    ShownMenus().clear();
    // The 15 picks the last entry, captioned "16", and 15 is also the value stored.
    ClickMenu(X(G::kChannelArea.x + 4), Y(r, G::kChannelArea.y + 4), {15});
    ASSERT_EQ(ShownMenus().size(), 1u);
    // This refers into the shared list, so read it before the next menu opens or the list is
    // cleared.
    const pagetest::ShownMenu& m = ShownMenus()[0];
    ASSERT_EQ(m.captions.size(), 16u);
    EXPECT_EQ(m.captions[0].substr(0, 1), "1");
    EXPECT_EQ(m.captions[15], "16");
    // The ticks are those of the moment the menu opened, when row 3 was still on channel 3 from
    // MakeTab, although the model holds 15 by now.
    EXPECT_TRUE(m.checked[3]) << "the current channel is ticked";
    // Window coordinates: the right layer lies past the left one and below the upper one.
    EXPECT_EQ(m.x - ox, G::kChannelArea.x + kN6LeftWidth);
    EXPECT_EQ(m.y - oy, G::kChannelArea.y + G::kTop + G::kHeight * r + kN6UpperHeight);
    EXPECT_EQ(Param(r, kMidiCh), 15);
    EXPECT_EQ(std::string(static_cast<const char*>(rows[r]->GetChannelText()->GetPtrValue())).substr(0, 2), "16");
    EXPECT_EQ(Param(r - 1, kMidiCh), 2);
    // Nothing chosen: nothing changes; Command-click resets.
    ClickMenu(X(G::kChannelArea.x + 4), Y(r, G::kChannelArea.y + 4), {});
    EXPECT_EQ(Param(r, kMidiCh), 15);
    model->SetTrackInitializeParameter(r, kMidiCh, nullptr);
    const long def = Param(r, kMidiCh);
    model->SetTrackParameter(r, kMidiCh, 9, 9, nullptr);
    ShownMenus().clear();
    CommandClick(X(G::kChannelArea.x + 4), Y(r, G::kChannelArea.y + 4));
    // The modifier has to be handled before the menu: a reset must not open one.
    EXPECT_TRUE(ShownMenus().empty());
    EXPECT_EQ(Param(r, kMidiCh), def);
}

TEST_F(MidiPageTest, DetuneAndTransposeFollowDragsTypingAndTheModel) {
    MakeTab();
    const int r = 6;
    struct Case {
        int bar;
        // The range is the distance from 0 to either end, so detune runs down to -50 and transpose
        // down to -24.
        long id, range;
    } cases[] = {{CN6ContainerMidi::kBarDetune, kDetune, 50}, {CN6ContainerMidi::kBarTranspose, kTranspose, 24}};
    for (const Case& c : cases) {
        CPaxCtrlValueBar* b = rows[r]->GetValueBar(c.bar);
        SetParam(r, c.id, -5);
        EXPECT_EQ(b->GetIntValue(), -5);
        SetParam(r - 1, c.id, 3);
        EXPECT_EQ(b->GetIntValue(), -5) << "another track";
        // A press at the left edge of the lit part gives the lowest value, well away from the -5
        // set before.
        Click(X(G::kBars[c.bar].x + G::kBarLitX), Y(r, G::kBars[c.bar].y + G::kBarLitY + 2));
        EXPECT_EQ(Param(r, c.id), -c.range);
        DoubleClick(X(G::kBars[c.bar].x + G::kBarTextX + 6), Y(r, G::kBars[c.bar].y + G::kBarTextY + 4));
        // A leading plus sign is accepted, and 12 lies inside both ranges, so one text serves both
        // bars.
        Type("+12");
        EXPECT_EQ(Param(r, c.id), 12);
        // Ten pixels from the left edge is not the centre, so a result of 0 comes from the reset
        // and not from the position.
        CommandClick(X(G::kBars[c.bar].x + G::kBarLitX + 10), Y(r, G::kBars[c.bar].y + G::kBarLitY + 2));
        EXPECT_EQ(Param(r, c.id), 0);
        Tick();
    }
}

TEST_F(MidiPageTest, NoteInLearningTakesTheNoteAtTheNextTickAndEndsWithTheFocus) {
    MakeTab();
    const int r = 1, other = 5;
    // Both rows now hear the coming note, so only the arming can tell them apart.
    model->SetTrackParameter(other, kMidiCh, 1, 1, nullptr);  // the same channel as row 1
    SetParam(r, kKeyTop, 100);
    DoubleClick(ZoneTextX(CN6ContainerMidi::kZoneKey, true), ZoneTextY(r, CN6ContainerMidi::kZoneKey));
    EXPECT_TRUE(model->IsKeyWindowTopReceivedNoteOn()) << "armed by the double click";
    EXPECT_EQ(rows[r]->GetArmedBar(), CN6ContainerMidi::kZoneKey);
    // Note-on for channel 1, key 64, velocity 90. The limit stands at 100 beforehand, so finding
    // 64 later proves that the note was taken.
    Play(0x91, 64, 90);
    CN6CtrlZoneBar* z = rows[r]->GetZoneBar(CN6ContainerMidi::kZoneKey);
    Tick();
    // The note lands in the open edit field as text, and Return then commits it like a typed
    // entry.
    EXPECT_TRUE(z->IsEditing());
    EXPECT_EQ(std::string(z->GetEngine()->GetTextPtr()), CN6ContainerBase::sm_acKey[64]);
    EXPECT_FALSE(rows[other]->GetZoneBar(CN6ContainerMidi::kZoneKey)->IsEditing()) << "only the row that asked";
    Type("");  // Return confirms
    EXPECT_EQ(Param(r, kKeyTop), 64);
    EXPECT_FALSE(model->IsKeyWindowTopReceivedNoteOn()) << "the limit is set: learning ends";

    // The velocity's lower limit, then the focus goes elsewhere.
    DoubleClick(ZoneTextX(CN6ContainerMidi::kZoneVelocity, false), ZoneTextY(r, CN6ContainerMidi::kZoneVelocity));
    EXPECT_TRUE(model->IsVelWindowBottomReceivedNoteOn());
    Play(0x91, 60, 33);
    // Velocity 33 is shown padded to three digits. The field must not change before the tick,
    // since the audio thread may not touch the controls.
    EXPECT_NE(std::string(rows[r]->GetZoneBar(CN6ContainerMidi::kZoneVelocity)->GetEngine()->GetTextPtr()), "033")
        << "not on the audio thread";
    Tick();
    EXPECT_EQ(std::string(rows[r]->GetZoneBar(CN6ContainerMidi::kZoneVelocity)->GetEngine()->GetTextPtr()), "033");
    rows[r]->GetZoneBar(CN6ContainerMidi::kZoneVelocity)->ReleaseFocus();
    EXPECT_FALSE(model->IsVelWindowBottomReceivedNoteOn()) << "losing the focus disarms";
    // -1 means that no bar of this row is armed.
    EXPECT_EQ(rows[r]->GetArmedBar(), -1);

    // A row that goes away calls off its learning.
    DoubleClick(ZoneTextX(CN6ContainerMidi::kZoneKey, false), ZoneTextY(2, CN6ContainerMidi::kZoneKey));
    EXPECT_TRUE(model->IsKeyWindowBottomReceivedNoteOn());
    // The armed flag lives in the model and would outlast the row, so taking the row down has to
    // clear it.
    Drop(rows[2]);
    rows[2] = nullptr;
    EXPECT_FALSE(model->IsKeyWindowBottomReceivedNoteOn());
}

TEST_F(MidiPageTest, NeedlesFollowHeldNotesAndTheChannelClearsThem) {
    MakeTab();
    const int r = 3;
    CN6CtrlZoneBar* key = rows[r]->GetZoneBar(CN6ContainerMidi::kZoneKey);
    CN6CtrlZoneBar* vel = rows[r]->GetZoneBar(CN6ContainerMidi::kZoneVelocity);
    Play(0x93, 67, 80);
    EXPECT_EQ(key->GetNeedle(67), 0) << "recorded on the audio thread only";
    Tick();
    // Needles are indexed by value: the key bar by note number, the velocity bar by how hard the
    // note was struck.
    EXPECT_EQ(key->GetNeedle(67), 1);
    EXPECT_EQ(vel->GetNeedle(80), 1);
    EXPECT_EQ(rows[r + 1]->GetZoneBar(CN6ContainerMidi::kZoneKey)->GetNeedle(67), 0);
    Play(0x83, 67, 0);
    Tick();
    // After the note-off the test only asks that the needle is no longer 1; it does not insist on
    // 0.
    EXPECT_NE(key->GetNeedle(67), 1);
    Play(0x93, 70, 50);
    Tick();
    EXPECT_EQ(key->GetNeedle(70), 1);
    model->SetTrackParameter(r, kMidiCh, 9, 9, nullptr);
    // The clearing happens at once, without a tick. The note-off for key 70 would come on channel
    // 3, which this track no longer hears, so the needle would otherwise stay up.
    EXPECT_EQ(key->GetNeedle(70), 0) << "a new channel clears the needles";
    EXPECT_EQ(vel->GetNeedle(50), 0);
    // A part that is off shows none; the release still clears.
    model->SetTrackParameter(r, kMidiCh, 3, 3, nullptr);
    model->ClearPart(r, true);
    Tick();
    Play(0x93, 72, 60);
    Tick();
    // The track is back on channel 3, so the note does address it; the needle stays down because
    // the part is off.
    EXPECT_EQ(key->GetNeedle(72), 0);
}

TEST_F(MidiPageTest, NamesLightOverTheirColumnsAndThePageLeavesNoListener) {
    MakeTab();
    // A point relative to its row, and the index of the name that should light there. Names do not
    // follow the zone order: zone 1 belongs to name 1, zone 0 to name 2.
    struct Over {
        int x, y, name;
    } overs[] = {
        {G::kChannelArea.x + 3, G::kChannelArea.y + 3, 0},
        {G::kZones[1].x + 20, G::kZones[1].y + 16, 1},
        {G::kZones[0].x + 20, G::kZones[0].y + 16, 2},
        {G::kFilters[2].x + 4, G::kFilters[2].y + 4, 3},
        {G::kBars[0].x + 20, G::kBars[0].y + 16, 4},
        {G::kBars[1].x + 20, G::kBars[1].y + 16, 5},
    };
    for (const Over& o : overs) {
        // All six lights are put out first, so a light found afterwards comes from this hover and
        // not from the one before.
        for (int i = 0; i < 6; ++i) model->SetShowContainerLightingParamName(i, 0);
        Hover(X(o.x), Y(2, o.y));
        for (int i = 0; i < 6; ++i) EXPECT_EQ(names->GetSwitch(i)->GetIntValue(), i == o.name ? 1 : 0) << o.name;
        EXPECT_EQ(Cursor(), CN6ContainerBase::kCursorHand);
    }
    for (auto& page : m_pages) page->Destroy();
    // Destroy itself has to unregister each page from the model, as the page objects are still
    // held in m_pages at this point.
    EXPECT_EQ(model->GetListenerCount(), m_iBaselineListeners);
}

TEST_F(MidiPageTest, Screenshot) {
    MakeTab(0);
    for (int t = 0; t < 8; ++t) {
        // The values fan out by track yet stay in range: key top runs from 60 to 116, key bottom
        // from 24 to 52, detune from -20 to 29.
        SetParam(t, kKeyTop, 60 + 8 * t);
        SetParam(t, kKeyBottom, 24 + 4 * t);
        SetParam(t, kVelBottom, 1 + 10 * t);
        SetParam(t, kDetune, 7 * t - 20);
        SetParam(t, kTranspose, 3 * t - 12);
    }
    // Row 2 is the one that hears this. Key 67 lies within its zone of 32 to 76, and velocity 90
    // is above its lower limit of 21.
    Play(0x92, 67, 90);
    model->SetShowContainerLightingParamName(1, 1);
    Tick(2);
    Screenshot("midi_page");
}

}  // namespace
