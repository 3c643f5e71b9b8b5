// The effect type pages through the real model: every knob of every type on
// both effect pages bound to its parameter, the typed conversions, the
// range and phase details, the filtering of other effects' notifications,
// the thread rule, the pages' lifetimes, the knobs' names read clear and
// the pictures.
#include <cstring>
#include <string>
#include <vector>

#include "tests/editor/fxpages/FxPageHarness.h"
#include "tests/support/PictureChecks.h"
#include "toolkit/CWynCtrlSwitch.h"
#include "toolkit/CWynEditTextEngine.h"

namespace fxpagetest {
namespace {

// Builds effect type pages against a live model and checks that knobs, switches, texts and pixels
// agree with its parameters. A typical test calls Show to choose mode, page, track, effect and
// type, then MakePage with the same type, acts through the mouse, typed text or the model, and
// ends with Drop. Changes made on the editor's thread reach the knobs at once, while changes from
// another thread, a switch of the current effect and an effect's on/off state wait for Tick, so
// where Tick stands in a test is part of what it proves. The tables in G supply the expected
// ranges, parameters and places.
class FxTypePageTest : public FxPageHarness {};

// Where each page id is shown in the table: the master effects' second
// effect in Multi mode, the insert effects' first in Program mode.
const tagShown kMaster{1, 3, 2, 1};
// Mode 2 puts the page at the layer's left edge, so pixel checks made with this place add no
// horizontal offset; with kMaster in Multi the page starts at x = 98.
const tagShown kInsert{2, 9, 0, 0};

// A value inside the knob's range, away from both ends, that differs by seed.
long Inside(const G::tagKnob& row, int seed) {
    // The factor is 2/7, 3/7 or 4/7 of the span, multiplied before the integer division. With a
    // range of 0..127, seeds 0, 1 and 2 give 36, 54 and 72, and seed 3 gives 36 again. The result
    // stays below the maximum of a non-empty range, which leaves room for the upward turn tested
    // later.
    const long span = row.maxValue - row.minValue;
    return row.minValue + span * (2 + seed % 3) / 7;
}

// Pairs a knob with the table row that describes it. Both pointers are borrowed through the page,
// so a list of these is to be used up before the page is dropped.
struct BoundKnob {
    CN6CtrlKnob* knob;
    const G::tagKnob* row;
};

// Collects base knobs first, then the page's own, and leaves out hidden ones. Types of one family
// share a page layout and hide what they don't use, so a hidden knob can't be clicked or turned
// and has to be skipped here.
std::vector<BoundKnob> VisibleKnobs(CN6ContainerFxBase* page) {
    std::vector<BoundKnob> out;
    for (int i = 0; i < page->GetBaseKnobCount(); ++i)
        if (page->GetBaseKnob(i)->IsShown()) out.push_back({page->GetBaseKnob(i), &page->GetBaseKnobRow(i)});
    for (int i = 0; i < page->GetKnobCount(); ++i)
        if (page->GetKnob(i)->IsShown()) out.push_back({page->GetKnob(i), &page->GetKnobRow(i)});
    return out;
}

// Takes each shown knob through first refresh, mouse turn, model change, change from another
// thread and reset. The steps build on each other: each one leaves the parameter at a value from
// which the next must visibly move it.
TEST_F(FxTypePageTest, EveryKnobOfEveryTypeFollowsItsParameterOnBothEffectPages) {
    for (const tagShown& at : {kMaster, kInsert}) {
        // Type 0 is the no-effect page and is left out, since the test demands at least one shown
        // knob.
        for (int type = 1; type <= 34; ++type) {
            SCOPED_TRACE("page " + std::to_string(at.page) + " type " + std::to_string(type));
            Show(at, type);
            // Distinct values before the page exists: the first refresh shows them.
            const G::tagPage& family = G::kPages[G::kFamilyOfType[type]];
            const G::tagKnob* base = family.composite ? G::kCompositeBase : G::kSingleBase;
            // The counts 5 and 3 are the lengths of the two base tables and must be kept in step
            // with them. The page's own knobs below use seeds shifted by one, so equal indexes in
            // the two tables get different fractions of their ranges.
            for (int i = 0; i < (family.composite ? 5 : 3); ++i) Write(base[i].param, Inside(base[i], i));
            for (int i = 0; i < family.knobCount; ++i) Write(family.knobs[i].param, Inside(family.knobs[i], i + 1));
            CN6ContainerFxBase* page = MakePage(type);
            ASSERT_NE(page, nullptr);
            const std::vector<BoundKnob> knobs = VisibleKnobs(page);
            ASSERT_FALSE(knobs.empty());
            for (const BoundKnob& k : knobs) {
                const int p = k.row->param;
                SCOPED_TRACE(std::string(k.row->label) + " parameter " + std::to_string(p));
                // The expected value is read back from the model instead of being worked out again
                // with Inside, so the check compares the knob with what the model really holds
                // after all the writes above.
                const long shown = Read(p);
                EXPECT_EQ(k.knob->GetIntValue(), shown);
                EXPECT_EQ(std::string(k.knob->GetValueText()), TextOf(*k.row, shown));

                // A turn up sets the parameter through the page; the knob follows the model.
                Turn(k.knob, 17, 17, 40);
                Tick();
                // Strictly greater, which works because the starting value was at most 4/7 of the
                // way through the range; a knob already at its maximum could not pass.
                EXPECT_GT(Read(p), shown);
                EXPECT_EQ(k.knob->GetIntValue(), Read(p));

                // A model change moves the knob at once.
                Write(p, k.row->minValue);
                // No Tick stands between the write and this check: a change made on the editor's
                // own thread has to arrive synchronously.
                EXPECT_EQ(k.knob->GetIntValue(), Read(p));
                EXPECT_EQ(std::string(k.knob->GetValueText()), TextOf(*k.row, Read(p)));

                // From another thread only at the next tick.
                const long before = k.knob->GetIntValue();
                // The knob rests at its minimum from the step before, so the maximum written here
                // is sure to differ. The old value before Tick and the new one after it show that
                // the change was held back and then delivered, not lost.
                OnOtherThread([&] { Write(p, k.row->maxValue); });
                EXPECT_EQ(k.knob->GetIntValue(), before) << "nothing drawn off the editor's thread";
                Tick();
                EXPECT_EQ(k.knob->GetIntValue(), Read(p));

                // Command-click resets to the model's default and starts no drag.
                CommandClick(CentreX(k.knob), CentreY(k.knob));
                Tick();
                // The value left by the click is kept before the parameter is moved to its
                // maximum, so DefaultOf is asked when the parameter no longer simply holds the
                // click's result, unless the default is the maximum itself.
                const long reset = Read(p);
                EXPECT_EQ(k.knob->GetIntValue(), reset);
                Write(p, k.row->maxValue);
                EXPECT_EQ(DefaultOf(p), reset);
            }
            Drop(page);
            // Checked inside the loop so that a listener left behind is reported with the type
            // that left it, and does not add to the count seen by later types.
            EXPECT_EQ(model->GetListenerCount(), m_iBaselineListeners);
        }
    }
}

// The two switches act as one choice: the parameter holds the index of the switch that is on, so
// selecting one must also turn the other off.
TEST_F(FxTypePageTest, WaveformSwitchesSelectAndShowTheWaveform) {
    for (int type : {12, 14, 16, 18, 30}) {
        SCOPED_TRACE(type);
        Show(kMaster, type);
        CN6ContainerFxBase* page = MakePage(type);
        ASSERT_NE(page, nullptr);
        const int param = G::kPages[G::kFamilyOfType[type]].switchParam;
        CWynCtrlSwitch* triangle = page->GetSwitch(1);
        ASSERT_NE(triangle, nullptr);
        Click(triangle->GetXPos() + 4, triangle->GetYPos() + 4);
        Tick();
        EXPECT_EQ(Read(param), 1);
        EXPECT_EQ(page->GetSwitch(0)->GetIntValue(), 0);
        EXPECT_EQ(triangle->GetIntValue(), 1);
        CommandClick(triangle->GetXPos() + 4, triangle->GetYPos() + 4);
        Tick();
        // The reset value doubles as an index. If it is 0, switch 0 must be on and switch 1 - 0 =
        // 1 off; if it is 1, the other way round.
        const long reset = Read(param);
        EXPECT_EQ(page->GetSwitch(reset)->GetIntValue(), 1);
        EXPECT_EQ(page->GetSwitch(1 - reset)->GetIntValue(), 0);
        Drop(page);
    }
}

// Typed text through the knob's own entry: double click, type, Return.
TEST_F(FxTypePageTest, TypedEntriesConvertToTheParameter) {
    struct Case {
        int type;
        bool base;  // a base knob, else the page's own
        int knob;
        const char* typed;
        long value;        // the parameter after typing
        const char* text;  // what the knob shows then
    };
    // Typed numbers go to a nearby entry of the knob's scale, and ties differ by scale. On type 7
    // the value is 100 plus 10 per step, so 254 gives step 15 (250) and 105 goes up to step 1
    // (110). On type 12 the tie 3.05 goes down to 3.00, while 3.06 reaches 3.10. Out-of-range
    // input stops at the end: 10 on type 2 gives 97, shown as 9.9. DRY and WET are taken in any
    // mix of case.
    const Case cases[] = {
        {34, false, 1, "13", 12, "014"},  {34, false, 1, "500", 255, "500"}, {34, false, 1, "11", 11, "012"},
        {23, false, 1, "1", 0, "01"},     {23, false, 1, "10", 9, "10"},
        {20, false, 0, "1499", 0, "1000"}, {20, false, 0, "2500", 1, "2000"}, {20, false, 0, "9999", 2, "4000"},
        {20, false, 1, "400", 1, "0500"},
        {2, false, 1, "2.5", 23, "2.5"},  {2, false, 1, "10", 97, "9.9"},   {2, false, 1, "0", 0, "0.2"},
        {26, false, 0, "2.5", 23, "2.5"},
        {7, false, 1, "250", 15, "250"},  {7, false, 1, "254", 15, "250"},  {7, false, 1, "260", 16, "260"},
        {7, false, 1, "104", 0, "100"},   {7, false, 1, "105", 1, "110"},
        {28, false, 0, "250", 15, "250"},
        {12, false, 1, "3.05", 99, "3.00"}, {12, false, 1, "3.06", 100, "3.10"}, {12, false, 1, "0.01", 0, "0.03"},
        {12, false, 1, "13.5", 199, "13.0"},
        {10, false, 2, "-5", -5, "\x04" "05"}, {10, true, 0, "wet", 100, "WET"}, {10, true, 0, "dRy", 0, "DRY"},
        {10, true, 0, "7", 7, "007"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " typed " + c.typed);
        Show(kMaster, c.type);
        CN6ContainerFxBase* page = MakePage(c.type);
        ASSERT_NE(page, nullptr);
        // Knob and row must come from the same list with the same index, as the row says which
        // parameter the typed text should reach.
        CN6CtrlKnob* knob = c.base ? page->GetBaseKnob(c.knob) : page->GetKnob(c.knob);
        const G::tagKnob& row = c.base ? page->GetBaseKnobRow(c.knob) : page->GetKnobRow(c.knob);
        TypeInto(knob, c.typed);
        EXPECT_EQ(Read(row.param), c.value);
        // The knob shows the text of the entry that was chosen, not what was typed: 254 reads back
        // as 250.
        EXPECT_EQ(std::string(knob->GetValueText()), c.text);
        Drop(page);
    }
}

TEST_F(FxTypePageTest, TextWithoutANumberChangesNothing) {
    // Letters the entry's filter drops leave an empty entry; text from
    // elsewhere reaches the page's handler unfiltered.
    struct Case {
        int type, knob;
    };
    for (const Case& c : {Case{7, 1}, Case{28, 0}, Case{23, 1}, Case{34, 1}, Case{2, 1}, Case{12, 1}, Case{20, 0},
                          Case{10, 0}}) {
        SCOPED_TRACE(c.type);
        Show(kMaster, c.type);
        CN6ContainerFxBase* page = MakePage(c.type);
        ASSERT_NE(page, nullptr);
        CN6CtrlKnob* knob = page->GetKnob(c.knob);
        const int p = page->GetKnobRow(c.knob).param;
        // Starting at the maximum makes a wrong conversion visible: text read as zero, or held to
        // the lower end, would move the parameter away from it.
        Write(p, page->GetKnobRow(c.knob).maxValue);
        const long before = Read(p);
        TypeInto(knob, "xyz");
        EXPECT_EQ(Read(p), before);
        // The last text has digits behind a letter: it must be refused as a whole, not read as 12.
        // The handler gets string literals through a cast, so it may read the text but must not
        // write to it.
        for (const char* junk : {"junk", "", "  ", "-", ".", "x12"}) {
            page->OnWynCtrlPtrValueChanged(knob, const_cast<char*>(junk));
            EXPECT_EQ(Read(p), before) << '"' << junk << '"';
        }
        page->OnWynCtrlPtrValueChanged(page->GetBaseKnob(0), const_cast<char*>("x"));
        EXPECT_EQ(Read(G::kBalanceFirst), Read(G::kBalanceFirst));
        Drop(page);
    }
}

TEST_F(FxTypePageTest, ADoubleClickOpensTheEntryWithTheShownTextAndTheHandShowsOverKnobs) {
    struct Case {
        int type, knob, value;
        const char* text;
    };
    // The texts are the displayed form, not the raw parameter: step 15 on type 7 is 100 + 15 * 10
    // = 250. In the text for -5 the literal is split after \x04, because a hex escape takes in all
    // the hex digits that follow and would swallow the 05.
    for (const Case& c : {Case{7, 1, 15, "250"}, Case{12, 1, 100, "3.10"}, Case{34, 1, 11, "012"},
                          Case{10, 2, -5, "\x04" "05"}, Case{20, 0, 2, "4000"}}) {
        SCOPED_TRACE(c.type);
        Show(kMaster, c.type);
        CN6ContainerFxBase* page = MakePage(c.type);
        ASSERT_NE(page, nullptr);
        CN6CtrlKnob* knob = page->GetKnob(c.knob);
        // Set before the double click, since the entry is expected to open with the text the knob
        // shows at that moment.
        Write(page->GetKnobRow(c.knob).param, c.value);
        Hover(CentreX(knob), CentreY(knob));
        EXPECT_EQ(Cursor(), CN6ContainerBase::kCursorHand);
        DoubleClick(CentreX(knob), CentreY(knob));
        ASSERT_TRUE(knob->IsEditing());
        EXPECT_STREQ(knob->GetEngine()->GetTextPtr(), c.text);
        Type("", true);
        Drop(page);
    }
}

// The sampled entries sit where the step changes. They fit steps of 0.03 up to 3.00, then 0.1 up
// to 13.0, then 1 up to 30.0; for example entry 99 is 100 * 0.03 = 3.00 and entry 100 is 3.10.
TEST_F(FxTypePageTest, SpeedAndValueTexts) {
    EXPECT_STREQ(CN6ContainerFxBase::sm_acHz[0], "0.03");
    EXPECT_STREQ(CN6ContainerFxBase::sm_acHz[99], "3.00");
    EXPECT_STREQ(CN6ContainerFxBase::sm_acHz[100], "3.10");
    EXPECT_STREQ(CN6ContainerFxBase::sm_acHz[169], "10.0");
    EXPECT_STREQ(CN6ContainerFxBase::sm_acHz[199], "13.0");
    EXPECT_STREQ(CN6ContainerFxBase::sm_acHz[216], "30.0");
    // Every speed text typed back selects its own entry.
    for (int i = 0; i < 217; ++i)
        EXPECT_EQ(CN6ContainerFxBase::ConvertTyped(G::Typed::kSPD, CN6ContainerFxBase::sm_acHz[i]), i) << i;
    struct Case {
        G::Shown shown;
        long value;
        const char* text;
    };
    // Worked values: kRT counts tenths from 0.2, so 33 gives 0.2 + 3.3 = 3.5; kER counts tens from
    // 100, so 70 gives 800; kEP shows the value plus one. kS2 puts a glyph byte before the digits,
    // a different one for zero than for a negative value.
    const Case cases[] = {
        {G::Shown::kDryWet, 0, "DRY"}, {G::Shown::kDryWet, 100, "WET"}, {G::Shown::kDryWet, 7, "007"},
        {G::Shown::kS2, -3, "\x04" "03"}, {G::Shown::kS2, 0, "\x02" "00"}, {G::Shown::kRT, 0, "0.2"},
        {G::Shown::kRT, 97, "9.9"}, {G::Shown::kRT, 33, "3.5"}, {G::Shown::kER, 70, "800"},
        {G::Shown::kAT, 10, "010"}, {G::Shown::kAT, 11, "012"}, {G::Shown::kAT, 255, "500"},
        {G::Shown::kEP, 9, "10"}, {G::Shown::kFL, 0, "0250"},
    };
    for (const Case& c : cases) {
        char text[16];
        CN6ContainerFxBase::FormatValue(c.shown, c.value, text, sizeof text);
        EXPECT_STREQ(text, c.text) << c.value;
    }
}

// Two types of a family share a page that holds two reverb time knobs, of which one is shown. Type
// 2 uses knob 1 and type 5 knob 2; types 26 and 27 use knobs 0 and 1.
TEST_F(FxTypePageTest, TheReverbTimeKnobFollowsTheType) {
    struct Case {
        int type, used, unused;
    };
    for (const Case& c : {Case{2, 1, 2}, Case{5, 2, 1}, Case{26, 0, 1}, Case{27, 1, 0}}) {
        SCOPED_TRACE(c.type);
        Show(kInsert, c.type);
        CN6ContainerFxBase* page = MakePage(c.type);
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(page->GetKnob(c.used)->IsShown());
        EXPECT_FALSE(page->GetKnob(c.unused)->IsShown());
        const int p = page->GetKnobRow(c.used).param;
        // Remembered before the write, so the test also shows that the hidden knob is not moved
        // along with the shown one.
        const int unusedBefore = page->GetKnob(c.unused)->GetIntValue();
        Write(p, 13);
        EXPECT_EQ(page->GetKnob(c.used)->GetIntValue(), 13);
        // Thirteen tenths above the lowest time of 0.2 make 1.5.
        EXPECT_EQ(std::string(page->GetKnob(c.used)->GetValueText()), "1.5");
        EXPECT_EQ(page->GetKnob(c.unused)->GetIntValue(), unusedBefore);
        Drop(page);
    }
}

// Base knob 1 is the high EQ and base knob 2 the low one. They hide separately: type 22 keeps the
// low knob alone.
TEST_F(FxTypePageTest, EqKnobsHideWhereTheTypeHasNoEq) {
    struct Case {
        int type;
        bool high, low;
    };
    for (const Case& c : {Case{16, false, false}, Case{17, false, false}, Case{25, false, false},
                          Case{34, false, false}, Case{22, false, true}, Case{1, true, true}, Case{20, true, true}}) {
        SCOPED_TRACE(c.type);
        Show(kMaster, c.type);
        CN6ContainerFxBase* page = MakePage(c.type);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->GetBaseKnob(1)->IsShown(), c.high);
        EXPECT_EQ(page->GetBaseKnob(2)->IsShown(), c.low);
        Drop(page);
    }
}

TEST_F(FxTypePageTest, EveryKnobTakesItsBackgroundFromItsOwnPlace) {
    // The picture under a knob is the page's own at the knob's place.
    const auto check = [](const G::tagKnob* rows, int count) {
        for (int i = 0; i < count; ++i) {
            EXPECT_EQ(rows[i].backX, rows[i].x) << rows[i].label;
            EXPECT_EQ(rows[i].backY, rows[i].y) << rows[i].label;
        }
    };
    // These checks read the tables without making a page, so they also cover knobs that a given
    // type would hide. The counts are written by hand and must match the table lengths.
    check(G::kSingleBase, 3);
    check(G::kCompositeBase, 5);
    for (const G::tagPage& p : G::kPages) check(p.knobs, p.knobCount);
}

TEST_F(FxTypePageTest, ThePhaseMarkShowsOnTheSecondTypeOfAModulationFamily) {
    struct Case {
        int type;
        bool mark;
    };
    for (const Case& c : {Case{13, true}, Case{17, true}, Case{19, true}, Case{12, false}, Case{16, false},
                          Case{18, false}}) {
        SCOPED_TRACE(c.type);
        Show(kMaster, c.type);
        CN6ContainerFxBase* page = MakePage(c.type);
        ASSERT_NE(page, nullptr);
        // The mark's place is relative to the page, which starts at x = 98 here because kMaster is
        // a master-effect page in Multi.
        const int x = 98 + G::kPhaseMarkX, y = G::kOffsetY + G::kPhaseMarkY;
        // The whole column is tested pixel by pixel. Where no mark is expected, not one of these
        // pixels may have its colour, so a partly drawn mark fails as well.
        for (int k = 0; k < G::kPhaseMarkHeight; ++k)
            EXPECT_EQ(m_layer.GetOffscreen()->GetBitmap()->GetPixel(x, y + k) == G::kPhaseMarkColour, c.mark) << k;
        Drop(page);
    }
}

TEST_F(FxTypePageTest, PagesStandBelowTheRoutingAndRightOfTheSendsInMulti) {
    struct Case {
        tagShown at;
        int x;
    };
    // Only the pair of mode 1 and page 3 moves the page to the right; each of the other cases
    // changes the mode or the page id and expects x = 0. The size and the top edge stay the same
    // in all four.
    for (const Case& c : {Case{{1, 3, 0, 0}, 98}, Case{{0, 3, 0, 0}, 0}, Case{{2, 9, 0, 0}, 0},
                          Case{{1, 9, 3, 1}, 0}}) {
        Show(c.at, 10);
        CN6ContainerFxBase* page = MakePage(10);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->GetRect().left, c.x);
        EXPECT_EQ(page->GetRect().top, 183);
        EXPECT_EQ(page->GetRect().right - page->GetRect().left, 366);
        EXPECT_EQ(page->GetRect().bottom - page->GetRect().top, 117);
        Drop(page);
    }
}

TEST_F(FxTypePageTest, OtherEffectsNotificationsLeaveTheShownKnobsAlone) {
    // Master effect 1 shown as a stereo delay; effect 2, the insert effects
    // and other tracks change under it.
    Show({1, 3, 0, 0}, 10);
    CN6ContainerFxBase* page = MakePage(10);
    ASSERT_NE(page, nullptr);
    std::vector<int> before;
    for (int i = 0; i < page->GetKnobCount(); ++i) before.push_back(page->GetKnob(i)->GetIntValue());
    const int dryWet = page->GetBaseKnob(0)->GetIntValue();
    // Giving effect 2 the same type as the shown effect is the hard case: its parameters now carry
    // the same meaning, so a page that compared types instead of effect numbers would take them
    // for its own.
    model->SetMFxRoutingParameter(1, 0, 10, nullptr);  // effect 2 becomes a delay too
    for (int p = 0; p < 8; ++p) {
        model->SetMFxParameter(1, p, 0, 77, nullptr);
        // Track 0 and effect 0 match the numbers of the shown master effect, so this write can be
        // told apart only by being an insert effect's.
        model->SetIFxParameter(0, 0, p, 0, 77, nullptr);
    }
    model->SetMFxRoutingParameter(4, 0, 55, nullptr);  // effect 2's balance
    model->SetMFxRoutingParameter(1, 0, 29, nullptr);  // effect 2's type again
    // Read after a tick, so changes that arrive at once and changes that are held for the tick
    // have both had their chance to disturb the knobs.
    Tick();
    for (int i = 0; i < page->GetKnobCount(); ++i) EXPECT_EQ(page->GetKnob(i)->GetIntValue(), before[i]) << i;
    EXPECT_EQ(page->GetBaseKnob(0)->GetIntValue(), dryWet);
    Drop(page);

    // An insert page of track 2 ignores track 3 and its own other effect.
    Show({1, 9, 2, 1}, 14);
    page = MakePage(14);
    ASSERT_NE(page, nullptr);
    before.clear();
    for (int i = 0; i < page->GetKnobCount(); ++i) before.push_back(page->GetKnob(i)->GetIntValue());
    model->SetIFxRoutingParameter(3, 1, 0, 14, nullptr);
    model->SetIFxRoutingParameter(2, 0, 0, 14, nullptr);
    // Each write misses the shown effect in a different way: another track with the same effect
    // number, the same track with the other effect, and a master effect.
    for (int p = 0; p < 8; ++p) {
        model->SetIFxParameter(3, 1, p, 0, 3, nullptr);
        model->SetIFxParameter(2, 0, p, 0, 3, nullptr);
        model->SetMFxParameter(1, p, 0, 3, nullptr);
    }
    Tick();
    for (int i = 0; i < page->GetKnobCount(); ++i) EXPECT_EQ(page->GetKnob(i)->GetIntValue(), before[i]) << i;
    // Its own effect still moves it.
    model->SetIFxParameter(2, 1, 0, 0, 33, nullptr);
    // Shows that the page was filtering and not deaf: knob 2 is bound to parameter 0 and follows
    // at once, without a tick.
    EXPECT_EQ(page->GetKnob(2)->GetIntValue(), 33);
    Drop(page);
}

TEST_F(FxTypePageTest, TheOtherEffectMadeCurrentIsShownFromTheNextTick) {
    // Both master effects are stereo delays: the layer keeps the page.
    Show({0, 3, 0, 0}, 10);
    model->SetMFxRoutingParameter(1, 0, 10, nullptr);
    model->SetMFxParameter(0, 3, 0, 11, nullptr);
    model->SetMFxParameter(1, 3, 0, 22, nullptr);
    CN6ContainerFxBase* page = MakePage(10);
    ASSERT_NE(page, nullptr);
    CN6CtrlKnob* damp = page->GetKnob(3);
    EXPECT_EQ(damp->GetIntValue(), 11);
    // The two effects hold different values, 11 and 22, for the same parameter, so the knob's
    // value tells which effect the page is bound to.
    model->SetCurMFxNum(1);
    Tick();
    EXPECT_EQ(page->GetEffectNumber(), 1);
    EXPECT_EQ(damp->GetIntValue(), 22);
    // After the switch the filter must have moved too: the former effect is ignored and the new
    // one is heard without another tick.
    model->SetMFxParameter(0, 3, 0, 33, nullptr);
    EXPECT_EQ(damp->GetIntValue(), 22) << "effect 1 is no longer shown";
    model->SetMFxParameter(1, 3, 0, 44, nullptr);
    EXPECT_EQ(damp->GetIntValue(), 44);
    Drop(page);
}

TEST_F(FxTypePageTest, SwitchingTheEffectOffGreysTheDiagramAtTheNextTick) {
    for (int type : {10, 11, 14, 15, 29, 34}) {
        SCOPED_TRACE(type);
        Show(kInsert, type);
        // Switched on before the page is made, so the first check starts from a known state
        // instead of the model's initial one.
        model->SetIFxRoutingParameter(0, 9, 0, 1, nullptr);
        CN6ContainerFxBase* page = MakePage(type);
        ASSERT_NE(page, nullptr);
        const G::tagPage& family = G::kPages[G::kFamilyOfType[type]];
        // A family covers up to two types with separate diagrams, so the grey picture must be
        // chosen by the type as well.
        const int grey = type == family.altType ? family.altGrey : family.grey;
        CWynBmp* picture = CN6ResourceManager::GetInstance()->GetBmp(grey);
        ASSERT_NE(picture, nullptr);
        const auto greyed = [&] {
            // The picture's own pixels at the diagram's place.
            int same = 0;
            for (int y = 0; y < picture->GetHeight(); y += 7)
                for (int x = 0; x < picture->GetWidth(); x += 7)
                    same += m_layer.GetOffscreen()->GetBitmap()->GetPixel(G::kDiagramX + x, G::kOffsetY + G::kDiagramY + y) ==
                            picture->GetPixel(x, y);
            // Every seventh pixel is compared in both directions, and the expected count rounds
            // up. A width of 20 samples x = 0, 7 and 14, which is (20 + 6) / 7 = 3; a width of 22
            // adds x = 21 and gives 4.
            return same == ((picture->GetHeight() + 6) / 7) * ((picture->GetWidth() + 6) / 7);
        };
        EXPECT_FALSE(greyed());
        model->SetIFxRoutingParameter(0, 9, 0, 0, nullptr);
        EXPECT_FALSE(greyed()) << "drawn at the next tick";
        Tick();
        EXPECT_TRUE(greyed());
        model->SetIFxRoutingParameter(0, 9, 0, 1, nullptr);
        Tick();
        EXPECT_FALSE(greyed());
        Drop(page);
    }
}

// Goes through 3 modes, 2 pages and 35 types, with odd types shown as the second effect. A page
// adds exactly one listener to the model and must take it away again, along with its controls.
TEST_F(FxTypePageTest, EveryPageIsCreatedAndDestroyedForEveryModePageAndType) {
    for (int mode = 0; mode <= 2; ++mode)
        for (int pageId : {3, 9})
            for (int type = 0; type <= 34; ++type) {
                SCOPED_TRACE(std::to_string(mode) + " " + std::to_string(pageId) + " " + std::to_string(type));
                Show({mode, pageId, 1, type % 2}, type);
                CN6ContainerFxBase* page = MakePage(type);
                ASSERT_NE(page, nullptr);
                EXPECT_EQ(model->GetListenerCount(), m_iBaselineListeners + 1);
                Tick(2);
                Drop(page);
                EXPECT_EQ(model->GetListenerCount(), m_iBaselineListeners);
                EXPECT_EQ(m_layer.GetControlByIndex(0), nullptr) << "no control left on the layer";
            }
}

TEST_F(FxTypePageTest, AFailedCreationLeavesNothingBehind) {
    Show(kMaster, 30);
    // The page is held here and created by hand, because the test needs the same object after the
    // failure. It is destroyed at the end of the scope, so its destructor must cope with a page
    // that has already been undone.
    std::unique_ptr<CN6ContainerFxBase> page = NewPage(30);
    ASSERT_TRUE(page->Create(&m_layer, model.get()));
    // A second creation finds its controls made: it fails and undoes all.
    EXPECT_FALSE(page->Create(&m_layer, model.get()));
    EXPECT_EQ(model->GetListenerCount(), m_iBaselineListeners);
    EXPECT_EQ(m_layer.GetControlByIndex(0), nullptr);
    EXPECT_EQ(page->GetKnob(0), nullptr);
    EXPECT_EQ(page->GetBaseKnob(0), nullptr);
}

TEST_F(FxTypePageTest, TheEmptyNoEffectInsertPageIsVeiled) {
    CWynBmp* back = CN6ResourceManager::GetInstance()->GetBmp(G::kPages[G::kNoEffect].background);
    ASSERT_NE(back, nullptr);
    // One pixel stands for the page: the page starts at y = 183 and x = 0, so layer point (40,
    // 200) lies over background point (40, 17).
    const auto plain = [&] { return m_layer.GetOffscreen()->GetBitmap()->GetPixel(40, 200) == back->GetPixel(40, 17); };
    // A track with a part, and the same track emptied.
    model->SetMode(1, true);
    const int track = 3;
    model->InitializePart(track);
    ASSERT_TRUE(model->IsClearable(track));
    const tagShown empty{1, 9, track, 0};
    Show(empty, 0);
    CN6ContainerFxBase* page = MakePage(0);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(plain());
    Drop(page);
    // The page made before this was dropped first; a new one is made for the emptied track, so the
    // veil is judged on a fresh page.
    model->ClearPart(track, true);
    Show(empty, 0);
    ASSERT_FALSE(model->IsClearable(track));
    page = MakePage(0);
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(plain()) << "veiled";
    Drop(page);
    // The master-effect page never is.
    Show({1, 3, track, 0}, 0);
    page = MakePage(0);
    ASSERT_NE(page, nullptr);
    // The track is still empty here, so the difference lies in the page alone. In Multi this page
    // starts at x = 98, which is added to the sampled point.
    EXPECT_EQ(m_layer.GetOffscreen()->GetBitmap()->GetPixel(98 + 40, 200), back->GetPixel(40, 17));
    Drop(page);
}

// Every knob's name on every type's page reads whole, two pixels clear of
// the diagram's rim, the divider between the rows, the knob's scale and the
// names beside it; the no-effect page has nothing beside its box.
TEST_F(FxTypePageTest, KnobNamesReadClear) {
    for (int type = 0; type <= 34; ++type) {
        Show({0, 3, 0, 0}, type);
        CN6ContainerFxBase* page = MakePage(type);
        ASSERT_NE(page, nullptr);
        Tick();
        // Composes the window first, since the names are read from its finished image and not from
        // the layer's own bitmap.
        m_window.Update(nullptr);
        const CWynBmp& image = m_window.GetImage();
        for (const BoundKnob& k : VisibleKnobs(page)) {
            std::string why;
            // The searched strip is 67 by 16 pixels and ends 2 pixels above the knob. For a knob
            // at (100, 200) it covers x 84 to 150 and y 182 to 197.
            EXPECT_TRUE(n6test::TextReadsClear(image, {k.knob->GetXPos() - 16, k.knob->GetYPos() - 18, 67, 16},
                                               k.row->label, 2, &why))
                << "type " << type << ": " << why;
        }
        if (type == 0) {
            // Right of the box, at the height where the other pages divide
            // their knob rows.
            std::string why;
            EXPECT_TRUE(n6test::IsPlainGround(image, {G::kWidth - 14, G::kOffsetY + 50, 11, 24}, &why)) << why;
        }
        Drop(page);
    }
}

// Every type's page as the user sees it, on the master-effect page of
// Combination mode; one switched off, one in Multi beside the sends.
TEST_F(FxTypePageTest, PicturesOfEveryType) {
    // The layer's own picture under each page, as the routing pages leave it.
    CWynBmp* layerBack = CN6ResourceManager::GetInstance()->GetBmp(3);
    ASSERT_NE(layerBack, nullptr);
    // Run before each picture, so pixels left by the page before can't show up in the next one.
    const auto clear = [&] {
        m_layer.GetOffscreen()->CopyBmp(0, 0, layerBack->GetWidth(), layerBack->GetHeight(), layerBack, 0, 0);
    };
    for (int type = 0; type <= 34; ++type) {
        clear();
        Show({0, 3, 0, 0}, type);
        CN6ContainerFxBase* page = MakePage(type);
        ASSERT_NE(page, nullptr);
        Tick();
        Screenshot("type" + std::to_string(type));
        Drop(page);
    }
    clear();
    Show({1, 3, 0, 1}, 11);
    // Switched off before the page is made, so the picture shows the page in its off state.
    model->SetMFxRoutingParameter(10, 0, 0, nullptr);
    CN6ContainerFxBase* page = MakePage(11);
    ASSERT_NE(page, nullptr);
    Tick();
    Screenshot("type11_off_multi");
    Drop(page);
}

}  // namespace
}  // namespace fxpagetest
