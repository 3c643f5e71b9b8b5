// The Main tab on the real model: the performance rows and the knob page
// turn gestures into the right track parameter of the right track, show the
// model's changes on their own track only, reset with Command-click, report
// host edit gestures for every linked track, offer the controller menu with
// learning; the link column keeps and draws the links and switches tables.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/controls/CN6CtrlSwitch.h"
#include "editor/controls/CPaxCtrlKnob.h"
#include "editor/controls/CPaxCtrlValueBar.h"
#include "editor/pages/CN6ContainerMainAllDetail.h"
#include "editor/pages/CN6ContainerMainAllDetailSmall.h"
#include "editor/pages/CN6ContainerMainLink.h"
#include "editor/pages/CN6ContainerMainParamName.h"
#include "editor/pages/CN6ContainerMainTrackDetail.h"
#include "editor/pages/N6MainTabGeometry.h"
#include "tests/editor/pages/PageHarness.h"
#include "toolkit/CWynCtrlSwitch.h"

namespace {

namespace G = N6MainTabGeometry;
using pagetest::ShownMenus;

constexpr int kModeCombi = 0, kModeMulti = 1;

// MakeTab builds one of two sets of pages beside the link column: the knob page with eight compact
// rows for table 0, otherwise the name strip with eight full rows. A test may use only the
// pointers of the table it asked for, since a first call leaves the others null. The pages
// themselves are handed to Adopt, so these pointers do not own them and must not be used after
// Drop.
class MainTabTest : public pagetest::PageHarness {
protected:
    bool OnRightLayer() const override { return true; }
    // The Main tab of a mode in one table, as the right layer builds it,
    // with no track linked.
    void MakeTab(int mode, int table) {
        // The model is brought to its final mode, links and table before a page exists, so Create
        // meets that state. All-on goes off before the loop that zeroes the single links, because
        // switching it off can bring saved links back, as the all-on test below shows.
        model->SetMode(mode, true);
        for (int t = 0; t < 8; ++t) model->InitializePart(t);
        model->SetCurPerformanceLinkAllOn(0);
        for (int t = 0; t < 8; ++t) model->SetCurPerformanceLink(t, 0);
        model->SetCurPerformanceTable(0, table);
        auto l = std::make_unique<CN6ContainerMainLink>();
        ASSERT_TRUE(l->Create(&m_layer, model.get()));
        link = Adopt(std::move(l));
        if (table == 0) {
            auto k = std::make_unique<CN6ContainerMainTrackDetail>();
            ASSERT_TRUE(k->Create(&m_layer, model.get()));
            knobs = Adopt(std::move(k));
            for (int r = 0; r < 8; ++r) {
                auto row = std::make_unique<CN6ContainerMainAllDetailSmall>();
                ASSERT_TRUE(row->Create(&m_layer, model.get(), r));
                small[r] = Adopt(std::move(row));
            }
        } else {
            auto n = std::make_unique<CN6ContainerMainParamName>();
            ASSERT_TRUE(n->Create(&m_layer, model.get()));
            names = Adopt(std::move(n));
            for (int r = 0; r < 8; ++r) {
                auto row = std::make_unique<CN6ContainerMainAllDetail>();
                ASSERT_TRUE(row->Create(&m_layer, model.get(), r));
                full[r] = Adopt(std::move(row));
            }
        }
        // The tick lets waiting changes land first, and then both logs are emptied, so that what a
        // test takes from them later comes from its own gestures.
        Tick();
        notes.Take();
        owner.Take();
    }
    // Needed when one test calls MakeTab twice with different tables: the second call sets only
    // the pointers of its own table, so the old ones have to be nulled here. The null checks skip
    // the set that was not built.
    void DropTab() {
        // The list type is spelled out because the three pointers have different types, and a
        // plain braced list of them would not compile in a range-for.
        for (CN6ContainerBase* p : std::initializer_list<CN6ContainerBase*>{link, knobs, names})
            if (p) Drop(p);
        link = nullptr, knobs = nullptr, names = nullptr;
        for (int r = 0; r < 8; ++r) {
            if (full[r]) Drop(full[r]);
            if (small[r]) Drop(small[r]);
            full[r] = nullptr, small[r] = nullptr;
        }
    }
    long Param(long t, long id) { return model->GetTrackParameter(t, id, 0, nullptr); }
    // On the test's own thread the change reaches the bars and knobs before this returns, so tests
    // read them straight afterwards. From another thread it waits for the next Tick.
    void SetParam(long t, long id, long v) { model->SetTrackParameter(t, id, 0, v, nullptr); }

    // Window points of a bar's lit channel at offset off, and of its text.
    static int FullBarX(int k, int off) { return G::kFullRow.x + G::kFullBarX + G::kFullBarPitch * k + G::kFullLitX + off; }
    // The 2 pixels added here, like the 6 and 4 in the text helpers, move the point from the
    // corner of the area to its inside. Rows differ only by the pitch times r, columns only by the
    // bar pitch times k.
    static int FullBarY(int r) { return G::kFullRow.y + G::kFullPitch * r + G::kFullBarY + G::kFullLitY + 2; }
    static int FullTextX(int k) { return G::kFullRow.x + G::kFullBarX + G::kFullBarPitch * k + G::kFullTextX + 6; }
    static int FullTextY(int r) { return G::kFullRow.y + G::kFullPitch * r + G::kFullBarY + G::kFullTextY + 4; }
    static int SmallBarX(int k, int off) {
        return G::kSmallRow.x + G::kSmallBarX + G::kSmallBarPitch * k + G::kSmallLitX + off;
    }
    static int SmallBarY(int r) { return G::kSmallRow.y + G::kSmallPitch * r + G::kSmallBarY + G::kSmallLitY + 2; }
    // The value a press at offset off of a channel w wide gives.
    static long ValueAt(int off, int w) { return -50 + 101L * off / w; }

    CN6ContainerMainLink* link = nullptr;
    CN6ContainerMainTrackDetail* knobs = nullptr;
    CN6ContainerMainParamName* names = nullptr;
    // Both arrays are indexed by the row number given to Create, which is also the number of the
    // track the row edits.
    CN6ContainerMainAllDetailSmall* small[8] = {};
    CN6ContainerMainAllDetail* full[8] = {};
};

// Widths in pixels of the lit channel, the w of ValueAt. In a full row offset 0 gives -50, offset
// 10 gives -50 + 1010 / 47 = -29 and the last pixel, 46, gives -50 + 4646 / 47 = 48. In a compact
// row the last pixel, 42, gives 48 as well.
constexpr int kFullLit = 47, kSmallLit = 43;

// ---- The binding table: every column of every kind of page.

TEST_F(MainTabTest, FullRowsBindEveryColumnToTheirTrackOnly) {
    MakeTab(kModeMulti, 1);
    const int r = 3;
    for (int k = 0; k < 8; ++k) {
        const long id = G::kParam[k];
        SCOPED_TRACE("column " + std::to_string(k));
        // A locked column is only checked to be disabled. The gestures further down expect the
        // parameter to change, so they are skipped for it.
        if (G::kLocked[k]) {
            EXPECT_FALSE(full[r]->GetValueBar(k)->IsEnabled()) << "the edition cannot edit it";
            continue;
        }
        // Model change -> bar and text of its row only.
        SetParam(r, id, -7);
        EXPECT_EQ(full[r]->GetValueBar(k)->GetIntValue(), -7);
        char text[8];
        // The text has a sign and two digits, and zero counts as positive. Eight characters are
        // ample for the longest form, three characters and the terminator.
        full[r]->GetValueBar(k)->FormatValue(-7, text, sizeof text);
        EXPECT_STREQ(text, "-07");
        full[r]->GetValueBar(k)->FormatValue(0, text, sizeof text);
        EXPECT_STREQ(text, "+00");
        // Row 2 was not written in this step, so its bar is compared with whatever its own track
        // holds in the model and not with a fixed number.
        EXPECT_EQ(full[r - 1]->GetValueBar(k)->GetIntValue(), Param(r - 1, id)) << "another track's change";
        // Gesture -> setter with the value in the value slot.
        SetParam(r - 1, id, 11);
        // The two clicks give 48 and -29. Neither equals the 11 just set on the neighbour, so a
        // write that landed on the wrong row would show.
        Click(FullBarX(k, kFullLit - 1), FullBarY(r));
        Tick();
        EXPECT_EQ(Param(r, id), ValueAt(kFullLit - 1, kFullLit));
        EXPECT_EQ(Param(r - 1, id), 11) << "the neighbour row is untouched";
        Click(FullBarX(k, 10), FullBarY(r));
        EXPECT_EQ(Param(r, id), ValueAt(10, kFullLit));
        // Typed entry, prefilled as shown.
        DoubleClick(FullTextX(k), FullTextY(r));
        Type("-23");
        EXPECT_EQ(Param(r, id), -23);
        // Command-click resets without a drag.
        CommandClick(FullBarX(k, 5), FullBarY(r));
        EXPECT_EQ(Param(r, id), 0);
        // A bar that kept the mouse after the reset would take the next move as a drag and change
        // the value again.
        EXPECT_FALSE(full[r]->GetValueBar(k)->HasCapture());
        Tick();
    }
}

// A click spans whole pixels of a 47-pixel channel, so the last pixel is
// short of +50; a drag carries on past the channel's ends and reaches them.
TEST_F(MainTabTest, ADragReachesBothEndsOfTheRange) {
    // The offsets count from the left end of the lit channel and may lie outside it, below 0 or
    // beyond its width.
    struct Case {
        int from, to;
        long want;
    };
    for (int table : {1, 0}) {
        MakeTab(kModeMulti, table);
        const int r = 2, k = 0, lit = table ? kFullLit : kSmallLit;
        const long id = G::kParam[k];
        auto x = [&](int off) { return table ? FullBarX(k, off) : SmallBarX(k, off); };
        const int y = table ? FullBarY(r) : SmallBarY(r);
        CPaxCtrlValueBar* bar = table ? full[r]->GetValueBar(k) : small[r]->GetValueBar(k);
        // The first two drags start inside the channel and overshoot an end by several pixels. The
        // last two start on an edge pixel and barely leave: from the right edge the value still
        // has to climb from 48 to 50, while the left edge is at -50 from the press and must stay
        // there.
        const Case cases[] = {{20, lit + 6, 50}, {20, -6, -50}, {lit - 1, lit + 1, 50}, {0, -1, -50}};
        for (const Case& c : cases) {
            SCOPED_TRACE("table " + std::to_string(table) + ", drag from " + std::to_string(c.from) + " to " +
                         std::to_string(c.to));
            // Zero is neither end of the range, so a result left over from the case before cannot
            // pass for this one.
            SetParam(r, id, 0);
            Tick();
            Press(x(c.from), y);
            const int step = c.to > c.from ? 1 : -1;
            // Moves one pixel at a time in either direction and includes the target, because the
            // loop stops one step after it. From 0 to -1 the step is -1, so the body runs once,
            // for offset -1.
            for (int off = c.from + step; off != c.to + step; off += step) MoveHeld(x(off), y);
            Release(x(c.to), y);
            Tick();
            EXPECT_EQ(Param(r, id), c.want);
            EXPECT_EQ(bar->GetIntValue(), c.want);
        }
        DropTab();
    }
}

TEST_F(MainTabTest, CompactRowsAndTheKnobPageBindTheirTrack) {
    MakeTab(kModeCombi, 0);
    // The knob page follows track 2 while the compact row under test belongs to track 5. Keeping
    // them apart shows which of the two controls wrote a value.
    model->SetCurTrackNum(2);
    Tick();
    for (int k = 0; k < 8; ++k) {
        const long id = G::kParam[k];
        SCOPED_TRACE("column " + std::to_string(k));
        if (G::kLocked[k]) {
            EXPECT_FALSE(small[5]->GetValueBar(k)->IsEnabled());
            EXPECT_FALSE(knobs->GetKnob(k)->IsEnabled());
            continue;
        }
        SetParam(5, id, -7);
        EXPECT_EQ(small[5]->GetValueBar(k)->GetIntValue(), -7);
        SetParam(2, id, -7);
        EXPECT_EQ(knobs->GetKnob(k)->GetIntValue(), -7);
        // The glyph and the digits are separate strings because a \x escape takes in every
        // hexadecimal digit after it: "\x0407" would be read as one character code.
        EXPECT_EQ(std::string(knobs->GetKnob(k)->GetValueText()), std::string("\x04") + "07") << "minus glyph";
        SetParam(2, id, 4);
        EXPECT_EQ(std::string(knobs->GetKnob(k)->GetValueText()), std::string("\x02") + "04") << "plus glyph";
        SetParam(6, id, 9);
        EXPECT_EQ(knobs->GetKnob(k)->GetIntValue(), 4) << "not the current track";
        // Offset 0 gives -50. Track 4 has not been written in this test, so the 0 expected of it
        // is what InitializePart left.
        Click(SmallBarX(k, 0), SmallBarY(5));
        EXPECT_EQ(Param(5, id), -50);
        EXPECT_EQ(Param(4, id), 0);
        SetParam(2, id, 0);
        // The knob starts from 0 and a turn of 6 adds 6. Row 5 still holds the -50 of its click,
        // which shows that the turn went to track 2 alone.
        Turn(knobs->GetKnob(k), 17, 17, 6);
        EXPECT_EQ(Param(2, id), 6) << "the knob page edits the current track";
        EXPECT_EQ(Param(5, id), -50);
        CommandClick(knobs->GetKnob(k)->GetXPos() + 17, knobs->GetKnob(k)->GetYPos() + 17);
        EXPECT_EQ(Param(2, id), 0);
        Tick();
    }
}

TEST_F(MainTabTest, ChangesFromAnotherThreadWaitForTheNextTick) {
    MakeTab(kModeMulti, 1);
    // Parameter 22 is the one column 4 shows. This first value comes from the test's own thread
    // and lands at once, which gives the bar a known 3 to keep while the 30 is waiting.
    SetParam(4, 22, 3);
    OnOtherThread([&] { SetParam(4, 22, 30); });
    EXPECT_EQ(full[4]->GetValueBar(4)->GetIntValue(), 3) << "touched off the editor thread";
    Tick();
    EXPECT_EQ(full[4]->GetValueBar(4)->GetIntValue(), 30);
}

TEST_F(MainTabTest, TheTrackSwitchOfACompactRowMakesItsTrackCurrent) {
    MakeTab(kModeCombi, 0);
    // Parameter 18 is the one knob 0 shows. The 21 marks track 5, so the knob reading 21 later
    // proves that the page has moved to that track.
    SetParam(5, 18, 21);
    Click(G::kSmallRow.x + G::kSmallNumber.x + 4, G::kSmallRow.y + G::kSmallPitch * 5 + G::kSmallNumber.y + 4);
    EXPECT_EQ(model->GetCurTrackNum(), 5);
    Tick(2);
    EXPECT_EQ(knobs->GetKnob(0)->GetIntValue(), 21) << "the knob page follows the current track";
    for (int r = 0; r < 8; ++r) EXPECT_EQ(small[r]->GetTrackSwitch()->GetIntValue(), r == 5 ? 1 : 0) << r;
}

// ---- Links.

TEST_F(MainTabTest, ADragOnALinkedTrackMovesAndReportsEveryLinkedTrack) {
    MakeTab(kModeMulti, 1);
    for (int t : {1, 4, 6}) model->SetCurPerformanceLink(t, 1);
    // All tracks start equal, so the linked ones end on the same value whether a link passes on
    // the new value or the difference.
    for (int t = 0; t < 8; ++t) SetParam(t, 19, 10);
    Tick();
    owner.Take();
    // Cutoff is column 2: host parameter 1 + 15 t + 6.
    Click(FullBarX(2, kFullLit - 1), FullBarY(4));
    const long moved = ValueAt(kFullLit - 1, kFullLit);
    EXPECT_EQ(Param(4, 19), moved);
    EXPECT_EQ(Param(1, 19), moved);
    EXPECT_EQ(Param(6, 19), moved);
    EXPECT_EQ(Param(0, 19), 10) << "not linked";
    // By the formula above, track 1 gives 1 + 15 + 6 = 22, track 4 gives 67 and track 6 gives 97.
    // Each gesture is opened before the first is closed, and the order is that of the tracks,
    // although track 4 was the one clicked.
    const std::vector<std::string> want = {"begin 22", "begin 67", "begin 97", "end 22", "end 67", "end 97"};
    EXPECT_EQ(owner.Take(), want);
    // An unlinked track reports its own parameter only.
    Click(FullBarX(2, 0), FullBarY(0));
    const std::vector<std::string> alone = {"begin 7", "end 7"};
    EXPECT_EQ(owner.Take(), alone);
}

TEST_F(MainTabTest, AllOnSavesTheLinksAndASingleChangeClearsIt) {
    MakeTab(kModeCombi, 1);
    // The tick after the click lets the switches catch up with the model before a test reads them.
    // Link switches follow the track number, so 3 + t below is the switch of track t.
    auto press = [&](int i) {
        CN6CtrlSwitch* s = link->GetSwitch(i);
        Click(s->GetXPos() + 3, s->GetYPos() + 3);
        Tick();
    };
    model->SetCurPerformanceLink(2, 1);
    model->SetCurPerformanceLink(5, 1);
    Tick();
    press(CN6ContainerMainLink::kSwitchAllOn);
    EXPECT_EQ(model->GetCurPerformanceLinkAllOn(), 1);
    for (int t = 0; t < 8; ++t) EXPECT_EQ(link->GetSwitch(3 + t)->GetIntValue(), 1) << t;
    // The second press brings back just tracks 2 and 5, the links that were on before all-on was
    // pressed.
    press(CN6ContainerMainLink::kSwitchAllOn);
    EXPECT_EQ(model->GetCurPerformanceLinkAllOn(), 0);
    for (int t = 0; t < 8; ++t) EXPECT_EQ(link->GetSwitch(3 + t)->GetIntValue(), t == 2 || t == 5) << t;
    // All on again, then one link pressed: all-on goes out, the others stay.
    press(CN6ContainerMainLink::kSwitchAllOn);
    press(CN6ContainerMainLink::kSwitchLink + 0);
    EXPECT_EQ(model->GetCurPerformanceLinkAllOn(), 0);
    EXPECT_EQ(link->GetSwitch(CN6ContainerMainLink::kSwitchAllOn)->GetIntValue(), 0);
    EXPECT_EQ(model->GetCurPerformanceLink(0), 0);
    // Track 7 was not among the saved links, so a 1 here shows that pressing a single link drops
    // all-on without restoring the saved set.
    EXPECT_EQ(model->GetCurPerformanceLink(7), 1);
    // A Command-click changes nothing.
    CommandClick(link->GetSwitch(3 + 7)->GetXPos() + 3, link->GetSwitch(3 + 7)->GetYPos() + 3);
    EXPECT_EQ(model->GetCurPerformanceLink(7), 1);
}

TEST_F(MainTabTest, TheBracketJoinsTheFirstAndLastLinkedTrack) {
    // Tracks 2, 3 and 6 are linked, so the bracket runs from 2 to 6 across the gap at 4 and 5. A
    // first of -1 means that there is no bracket to draw.
    long links[8] = {0, 0, 1, 1, 0, 0, 1, 0};
    int first = 0, last = 0;
    CN6ContainerMainLink::LinkBracket(links, &first, &last);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(last, 6);
    long single[8] = {0, 0, 0, 1, 0, 0, 0, 0};
    CN6ContainerMainLink::LinkBracket(single, &first, &last);
    EXPECT_EQ(first, -1) << "one linked track has nothing to join";

    MakeTab(kModeMulti, 1);
    for (int t : {2, 3, 6}) model->SetCurPerformanceLink(t, 1);
    Tick();
    const CWynBmp* layer = m_layer.GetOffscreen()->GetBitmap();
    // Coordinates count from the corner of the link column, and the colour has to match exactly.
    // Ticks appear at linked tracks only, whereas the spine also passes the unlinked tracks
    // between the first and the last.
    const auto at = [&](int x, int y) { return layer->GetPixel(G::kLink.x + x, G::kLink.y + y) == G::kLinkColour; };
    for (int t = 0; t < 8; ++t) {
        const int y = G::kLinkPitch * t + G::kLinkTickY;
        EXPECT_EQ(at(G::kLinkTickX, y), t == 2 || t == 3 || t == 6) << "tick of " << t;
        EXPECT_EQ(at(G::kLinkSpineX, y), t >= 2 && t <= 6) << "spine at " << t;
    }
    EXPECT_FALSE(at(G::kLinkSpineX, G::kLinkPitch * 6 + G::kLinkTickY + 1)) << "the spine ends at track 6";
}

TEST_F(MainTabTest, TheTableSwitchClosesALearnOverlayButNotTheAllView) {
    for (int overlay : {1, 0}) {
        MakeTab(kModeCombi, 1);
        model->ShowControlMapLayer(overlay);
        // Puts the manager into the state that choosing Learn for parameter 22 gives, without
        // opening a menu. Both passes start from it, so the difference afterwards comes from the
        // overlay type alone: type 1 closes and clears the index, type 0 stays open and keeps 22.
        m_manager.m_iLearnIndex = 22;
        m_manager.m_iLearnState = 2;
        model->SetLearn(0, 1, 22, 1);
        CN6CtrlSwitch* s = link->GetSwitch(CN6ContainerMainLink::kSwitchTable);
        Click(s->GetXPos() + 4, s->GetYPos() + 4);
        EXPECT_EQ(model->GetCurPerformanceTable(0), 0);
        EXPECT_EQ(model->IsLearnShown(0), 0) << "learning is disarmed";
        EXPECT_EQ(model->GetControlMapLayerType(), overlay == 1 ? -1 : 0);
        EXPECT_EQ(m_manager.m_iLearnIndex.load(), overlay == 1 ? -1 : 22);
        Tick();
        EXPECT_EQ(s->GetIntValue(), 0);
        // In the second pass the overlay is still open at this point. The pages were built for
        // table 1 and the switch changed only the model, so the name strip and the full rows are
        // the ones to drop.
        model->HideControlMapLayer();
        for (auto* p : std::vector<CN6ContainerBase*>{link, names}) Drop(p);
        for (auto*& row : full) Drop(row);
    }
}

// ---- The controller menu.

TEST_F(MainTabTest, TheControllerMenuAssignsAndRemovesAndOpensBesideItsRow) {
    MakeTab(kModeMulti, 1);
    const int k = 2;  // cutoff, track parameter 19
    // Popups are placed on the screen: the window's origin, then window
    // coordinates.
    int ox = 0, oy = 0;
    m_host->GetScreenOrigin(&ox, &oy);
    for (int r = 0; r < 8; ++r) {
        // The list of shown menus grows with each popup, so it is emptied for entry 0 to be the
        // menu of this row.
        ShownMenus().clear();
        RightClick(FullBarX(k, 5), FullBarY(r), {0, 75});  // list item 75: controller 74
        ASSERT_EQ(ShownMenus().size(), 1u) << r;
        const pagetest::ShownMenu& m = ShownMenus()[0];
        EXPECT_EQ(m.x - ox, G::kMenuX + G::kFullBarX + G::kFullBarPitch * k);
        // The anchor moves with the rows themselves.
        EXPECT_EQ(m.y - oy, G::kFullMenuY + G::kFullBarY + G::kFullPitch * r) << r;
        // List item n stands for controller n - 1, so item 0 gives -1, no controller. The lookup
        // takes a parameter and no track: the assignment is the same from whichever row it was
        // made.
        EXPECT_EQ(model->GetTrackParamCC(19), 74);
    }
    ShownMenus().clear();
    RightClick(FullBarX(k, 5), FullBarY(1), {0, 0});
    ASSERT_EQ(ShownMenus().size(), 1u);
    // The ticks were recorded as the menu opened, so item 75 is still ticked although the choice
    // made in that same menu has removed the assignment.
    EXPECT_TRUE(ShownMenus()[0].subChecked[75]) << "the assigned controller is ticked";
    EXPECT_EQ(model->GetTrackParamCC(19), -1) << "\"None\" removes it";
    ShownMenus().clear();
    RightClick(FullBarX(k, 5), FullBarY(1));
    ASSERT_EQ(ShownMenus().size(), 1u);
    EXPECT_TRUE(ShownMenus()[0].subChecked[0]);
    EXPECT_EQ(ShownMenus()[0].captions[1], "Learn");
    // Resonance and effect balance offer nothing.
    ShownMenus().clear();
    RightClick(FullBarX(1, 5), FullBarY(1));
    RightClick(FullBarX(7, 5), FullBarY(1));
    EXPECT_TRUE(ShownMenus().empty());
}

TEST_F(MainTabTest, LearnFromTheMenuArmsTheOverlayAndCancelDisarmsIt) {
    MakeTab(kModeCombi, 0);
    const int k = 4;  // attack, 22
    RightClick(knobs->GetKnob(k)->GetXPos() + 17, knobs->GetKnob(k)->GetYPos() + 17, {1});
    EXPECT_EQ(model->GetControlMapLayerType(), 1) << "the learn overlay is asked for";
    EXPECT_EQ(m_manager.GetRequestedControlMapType(), 1);
    EXPECT_EQ(m_manager.m_iLearnIndex.load(), 22);
    EXPECT_EQ(m_manager.m_iLearnState.load(), 2);
    EXPECT_TRUE(m_manager.m_bLearnArmed.load());
    EXPECT_EQ(model->IsLearnShown(0), 1);
    // With the list emptied, the next two popups are entries 0 and 1. Only the menu of the
    // parameter being learned offers the cancel item, and it does so from a compact row although
    // learning began on the knob page.
    ShownMenus().clear();
    RightClick(SmallBarX(5, 5), SmallBarY(3));  // decay: another parameter
    RightClick(SmallBarX(4, 5), SmallBarY(3), {1});
    ASSERT_EQ(ShownMenus().size(), 2u);
    EXPECT_EQ(ShownMenus()[0].captions[1], "Learn");
    EXPECT_EQ(ShownMenus()[1].captions[1], "Cancel Learn Controller");
    int ox = 0, oy = 0;
    m_host->GetScreenOrigin(&ox, &oy);
    EXPECT_EQ(ShownMenus()[1].y - oy, G::kSmallMenuY + G::kSmallPitch * 3);
    EXPECT_EQ(model->GetControlMapLayerType(), -1) << "cancel closes the learn overlay";
    EXPECT_EQ(m_manager.m_iLearnIndex.load(), -1);
    EXPECT_EQ(model->IsLearnShown(0), 0);
}

TEST_F(MainTabTest, NamesLightFromTheRowsAndThePagesLeaveNoListener) {
    MakeTab(kModeMulti, 1);
    Hover(FullBarX(3, 5), FullBarY(2));
    Tick();
    for (int k = 0; k < 8; ++k) EXPECT_EQ(names->GetSwitch(k)->GetIntValue(), k == 3 ? 1 : 0) << k;
    // Light changes follow the same rule as values: from another thread the name stays lit until
    // the tick.
    OnOtherThread([&] { model->SetShowContainerLightingParamName(3, 0); });
    EXPECT_EQ(names->GetSwitch(3)->GetIntValue(), 1);
    Tick();
    EXPECT_EQ(names->GetSwitch(3)->GetIntValue(), 0);
    for (auto& page : m_pages) page->Destroy();
    EXPECT_EQ(model->GetListenerCount(), m_iBaselineListeners);
}

TEST_F(MainTabTest, Screenshots) {
    for (int table : {0, 1}) {
        MakeTab(kModeCombi, table);
        for (int t : {2, 3, 6}) model->SetCurPerformanceLink(t, 1);
        // The remainder by 101 keeps each value within -50 to 50 and spreads the bars. Track 3,
        // column 5 gets (39 + 145) % 101 - 50 = 33.
        for (int t = 0; t < 8; ++t)
            for (int k = 0; k < 8; ++k) SetParam(t, G::kParam[k], ((t * 13 + k * 29) % 101) - 50);
        model->SetCurTrackNum(3);
        Tick(2);
        Screenshot(table == 0 ? "main_tab_knobs" : "main_tab_table");
        // The pages are destroyed while the list still holds them, and the layer is emptied last,
        // so the second table starts without controls of the first.
        for (auto& page : m_pages) page->Destroy();
        m_pages.clear();
        m_layer.RemoveAllControls();
    }
}

}  // namespace
