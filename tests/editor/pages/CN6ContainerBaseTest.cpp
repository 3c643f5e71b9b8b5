// The page base: typed-entry converters, the factories' refusals, and a page
// whose creation fails leaving nothing behind.
#include <gtest/gtest.h>

#include <cstring>

#include "editor/controls/CPaxCtrlKnob.h"
#include "editor/pages/CN6ContainerBase.h"
#include "editor/pages/CN6ContainerTrack.h"
#include "platform/CWynGuard.h"
#include "tests/editor/pages/PageHarness.h"
#include "toolkit/CWynPopupMenu.h"

namespace {

using Base = CN6ContainerBase;

// Octave -1 starts at 0 and each octave adds 12, so C4 is 5 * 12 = 60 and a bare "C" reads as
// octave 0, giving 12. There is no flat sign: "Db3" gives 59, the value of B3. The byte \x01
// stands for octave -1. Numbers and notes above the maximum clamp (200 and B9 both give 127),
// while text with no leading note or digit gives -1.
TEST(PageConverters, KeyNamesNumbersAndRefusals) {
    struct Case {
        const char* text;
        long min, max, want;
    } cases[] = {
        {"C-1", 0, 127, 0},   {"G9", 0, 127, 127},   {"C4", 0, 127, 60},   {"C#4", 0, 127, 61},
        {"c#4", 0, 127, 61},  {"C", 0, 127, 12},     {"Db3", 0, 127, 59},  {"C\x01", 0, 127, 0},
        {"200", 0, 127, 127}, {"61", 0, 127, 61},    {"#4", 0, 127, -1},   {"-5", 0, 127, -1},
        {"", 0, 127, -1},     {"A0", 21, 108, 21},   {"B9", 0, 127, 127},  {"X4", 0, 127, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(Base::ConvertKeyInputKey(c.min, c.max, c.text), c.want) << c.text;
    EXPECT_EQ(Base::ConvertKeyInputKey(0, 127, nullptr), -1);
}

// The arguments are minimum, maximum, centre and text. L and R count from the centre, so L10 is 50
// - 10 = 40, and the result clamps at either end. A letter without a number right behind it means
// the full side, which is why "L 10" gives 0 and not 40. Letter case does not matter.
TEST(PageConverters, PanPositions) {
    struct Case {
        const char* text;
        long want;
    } cases[] = {
        {"30", 30}, {"C", 50}, {"c", 50},  {"L10", 40}, {"R15", 65}, {"L", 0},    {"RR", 100},
        {"L60", 0}, {"R70", 100}, {"L 10", 0}, {"r", 100}, {"l5", 45},  {"CC", 50}, {"R", 100},
    };
    for (const Case& c : cases) EXPECT_EQ(Base::ConvertKeyInputPan(0, 100, 50, c.text), c.want) << c.text;
    // Pages whose pan is stored one higher.
    EXPECT_EQ(Base::ConvertKeyInputPan(1, 101, 51, "C"), 51);
    // The same text follows the shifted range: a bare L is the minimum 1, and R50 is 51 + 50 =
    // 101.
    EXPECT_EQ(Base::ConvertKeyInputPan(1, 101, 51, "L"), 1);
    EXPECT_EQ(Base::ConvertKeyInputPan(1, 101, 51, "R50"), 101);
}

TEST(PageConverters, DryWetReverbTimeEqCornersAndSpeeds) {
    EXPECT_EQ(Base::ConvertKeyInputDryWet(0, 100, 0, "dRy"), 0);
    EXPECT_EQ(Base::ConvertKeyInputDryWet(0, 100, 0, "DRY"), 0);
    EXPECT_EQ(Base::ConvertKeyInputDryWet(0, 100, 0, "wet"), 100);
    EXPECT_EQ(Base::ConvertKeyInputDryWet(0, 100, 0, "150"), 150);  // not clamped here
    // A word must be complete; a beginning such as "we" is refused with -1.
    EXPECT_EQ(Base::ConvertKeyInputDryWet(0, 100, 0, "we"), -1);
    EXPECT_EQ(Base::ConvertKeyInputDryWet(0, 100, 0, "half"), -1);

    // The result is in tenths, rounded half up: 0.04 is 0.4 tenths and gives 0, while 0.05 is 0.5
    // tenths and gives 1.
    EXPECT_EQ(Base::ConvertKeyInputReverbTime("2.5"), 25);
    EXPECT_EQ(Base::ConvertKeyInputReverbTime("0.04"), 0);
    EXPECT_EQ(Base::ConvertKeyInputReverbTime("0.05"), 1);

    // Each text goes through both converters, which return an index and not a frequency. The low
    // index steps up at 375 and 750, the high one at 1500 and 3000. Reading stops at a space, so
    // "2 999" counts as 2, and empty text gives 0 instead of a refusal.
    struct Eq {
        const char* text;
        long low, high;
    } eq[] = {{"374", 0, 0}, {"375", 1, 0}, {"750", 2, 0}, {"1500", 2, 1}, {"3000", 2, 2},
              {"2 999", 0, 0}, {"12000", 2, 0}, {"", 0, 0}};
    for (const Eq& c : eq) {
        EXPECT_EQ(Base::ConvertKeyInputEqFcLow(c.text), c.low) << c.text;
        EXPECT_EQ(Base::ConvertKeyInputEqFcHigh(c.text), c.high) << c.text;
    }

    // The scale has three slopes. Up to 3 it rises about 33 per unit, from 3 to 13 it goes in
    // tenths (4 is 99 + 10 = 109), and above that in whole units (20 is 186 + 20 = 206). Fractions
    // between steps are dropped, so 13.5 stays at 199. Anything over 30 gives -1.
    struct Speed {
        const char* text;
        long want;
    } speeds[] = {{"0.01", 0}, {"0.06", 1}, {"1", 32},   {"2", 66},   {"3", 99},   {"3.05", 99}, {"3.1", 100},
                  {"4", 109},  {"10", 169}, {"13", 199}, {"13.4", 199}, {"13.5", 199}, {"14", 200},
                  {"20", 206}, {"30", 216}, {"30.5", -1}, {"99", -1}};
    for (const Speed& c : speeds) EXPECT_EQ(Base::ConvertKeyInputModSpeed(c.text), c.want) << c.text;
}

TEST(PageTables, NoteNamesAndControllerNames) {
    EXPECT_STREQ(Base::sm_acKey[60], "C 4");
    EXPECT_STREQ(Base::sm_acKey[61], "C#4");
    // Naturals carry a space where sharps carry '#', and octave -1 is the single byte \x01, so the
    // octave sits at the third character in both forms.
    EXPECT_STREQ(Base::sm_acKey[0], "C \x01");
    EXPECT_STREQ(Base::sm_acKey[127], "G 9");
    // Every name reads back as its own note.
    for (long n = 0; n < 128; ++n) EXPECT_EQ(Base::ConvertKeyInputKey(0, 127, Base::sm_acKey[n]), n) << n;
    EXPECT_STREQ(Base::sm_asControlChangeNameShort[74], "CC74");
    EXPECT_STREQ(Base::sm_asControlChangeNameShort[64], "Damper");
    EXPECT_STREQ(Base::sm_asControlChangeNameShort[93], "FX 3 Depth");
    EXPECT_STREQ(Base::sm_asControlChangeName[10], "CC10:Pan");
    EXPECT_STREQ(Base::sm_asControlChangeName[127], "No Assign");
}

// A page that only makes what a test asks for.
class BarePage : public CN6ContainerBase {
public:
    int GetOffsetX() override { return 10; }
    int GetOffsetY() override { return 20; }
    int GetWidth() override { return 100; }
    int GetHeight() override { return 50; }
    bool Make(CWynWindowLayer* layer, CPaxHost* host) {
        // The rectangle repeats the getters above: 10 + 100 = 110 and 20 + 50 = 70. Change them
        // together.
        const tagWynRect r{10, 20, 110, 70};
        return Create(layer, host, &r, nullptr, -1);
    }
    // Runs for pages that made only some of their groups, so either pointer may still be null. The
    // 2 must match the row count the tests pass to CreateKnobsEx.
    void OnDestroy() override {
        DestroyKnobs(&knobs, 2);
        DestroyMenus(&menu);
    }
    // Called back from CreateMenus, this records whether the calling thread holds the model's lock
    // at that moment.
    void CreateMenuItems(CWynPopupMenu* m, long) override {
        filledInHold = GetModel()->GetGuard()->IsHeldByCurrentThread();
        m->InsertItem(0, 1, "One", 0);
    }
    CPaxCtrlKnob* knobs = nullptr;
    CWynPopupMenu* menu = nullptr;
    // Starts true, so a test expecting false also proves that CreateMenuItems ran.
    bool filledInHold = true;
};

// The range is signed, and the three characters leave room for "-50".
tagPaxCtrlKnobParamEx Row(int x, int y) {
    tagPaxCtrlKnobParamEx r{};
    r.x = x;
    r.y = y;
    r.minValue = -50;
    r.maxValue = 50;
    r.radius = 10;
    r.charCount = 3;
    r.keyStep = 1;
    return r;
}

class PageBaseTest : public pagetest::PageHarness {};

TEST_F(PageBaseTest, AFactoryOffsetsRowsByTheOriginAndRefusesASecondGroup) {
    BarePage page;
    ASSERT_TRUE(page.Make(&m_layer, model.get()));
    const tagPaxCtrlKnobParamEx rows[2] = {Row(5, 6), Row(40, 6)};
    const int covers[2] = {151, 151}, meters[2] = {165, 165};
    page.CreateKnobsEx(&page.knobs, rows, covers, meters, nullptr, 2, N6Kind("knob"));
    ASSERT_NE(page.knobs, nullptr);
    // The second row's (40, 6) plus the page's origin (10, 20) gives (50, 26).
    EXPECT_EQ(page.knobs[1].GetXPos(), 50);
    EXPECT_EQ(page.knobs[1].GetYPos(), 26);
    EXPECT_EQ(page.knobs[1].GetSubId(), 1);
    EXPECT_EQ(page.knobs[0].GetListener(), static_cast<CWynControlListener*>(&page));
    EXPECT_EQ(page.knobs[0].GetMouseCursorIdInMouseDown(), 10);
    EXPECT_EQ(m_layer.GetNumControls(), 2);
    // Signed rows type signs too.
    EXPECT_EQ(page.knobs[0].GetEngine() != nullptr, true);
    // The factory refuses a pointer that already holds a group. Overwriting it would lose the only
    // handle by which OnDestroy can release the first knobs.
    CPaxCtrlKnob* first = page.knobs;
    EXPECT_THROW(page.CreateKnobsEx(&page.knobs, rows, covers, meters, nullptr, 2, N6Kind("knob")),
                 CN6PageCreateError);
    EXPECT_EQ(page.knobs, first) << "the first group stays";
    EXPECT_EQ(m_layer.GetNumControls(), 2);
    page.Destroy();
    EXPECT_EQ(m_layer.GetNumControls(), 0);
}

// The first row is valid and the second is not, so a null pointer and an empty layer show that a
// group is made whole or not at all.
TEST_F(PageBaseTest, AGroupWithARefusingRowLeavesNothingOnTheLayer) {
    BarePage page;
    ASSERT_TRUE(page.Make(&m_layer, model.get()));
    const tagPaxCtrlKnobParamEx rows[2] = {Row(5, 6), Row(40, 6)};
    const int covers[2] = {151, -1}, meters[2] = {165, 165};  // the second has no cover
    EXPECT_THROW(page.CreateKnobsEx(&page.knobs, rows, covers, meters, nullptr, 2, N6Kind("knob")),
                 CN6PageCreateError);
    EXPECT_EQ(page.knobs, nullptr);
    EXPECT_EQ(m_layer.GetNumControls(), 0);
    page.Destroy();
}

TEST_F(PageBaseTest, ControllerMenusHoldNoneTheControllersAndLearn) {
    BarePage page;
    ASSERT_TRUE(page.Make(&m_layer, model.get()));
    // Must start null, because the factory throws on a pointer already in use, as the second call
    // below shows.
    CWynPopupMenu* list = nullptr;
    page.CreateCCListMenus(&list);
    page.CreateCCLearnMenus(&page.menu, list);
    // "None" comes first, so a controller's item is its number plus one: CC74 is item 75. Its
    // command is 256 plus the number, here 330, which keeps clear of 255 for "None" and 512 for
    // "Learn".
    ASSERT_EQ(list->GetNumItems(), 97);
    const tagWynSystemMenu* l = list->MacGetSystemMenu();
    EXPECT_EQ(l->id, 1);
    EXPECT_EQ(l->items[0].caption, "None");
    EXPECT_EQ(l->items[0].command, 255);
    EXPECT_EQ(l->items[75].caption, "CC74");
    EXPECT_EQ(l->items[75].command, 256 + 74);
    const tagWynSystemMenu* m = page.menu->MacGetSystemMenu();
    EXPECT_EQ(m->id, 2);
    EXPECT_EQ(m->items[0].caption, "Control Change");
    EXPECT_EQ(m->items[0].sub, l);
    EXPECT_EQ(m->items[1].caption, "Learn");
    EXPECT_EQ(m->items[1].command, 512);
    EXPECT_THROW(page.CreateCCListMenus(&list), CN6PageCreateError);
    // The page's menu refers to the list as its submenu, so it goes first. The list belongs to
    // this test, not to BarePage, and is destroyed separately afterwards.
    page.Destroy();
    CN6ContainerBase::DestroyMenus(&list);
}

// A page built in the editor's hold makes its menus with the model's lock
// let go (the audio thread may play meanwhile), and holds it again after.
TEST_F(PageBaseTest, MenusAreMadeOutsideTheModelsLockInTheEditorsHold) {
    BarePage page;
    ASSERT_TRUE(page.Make(&m_layer, model.get()));
    CWynGuard* guard = model->GetGuard();
    {
        // The inner scope ends the hold before the page is checked and destroyed.
        CWynGuard::UiHold hold(guard);
        page.CreateMenus(&page.menu, 0, 0);
        EXPECT_TRUE(guard->IsHeldByCurrentThread());
    }
    ASSERT_NE(page.menu, nullptr);
    EXPECT_EQ(page.menu->GetNumItems(), 1);
    EXPECT_FALSE(page.filledInHold);
    page.Destroy();
}

// A strip whose MIDI light cannot be made, as when memory runs out.
class StripWithoutLight : public CN6ContainerTrack {
protected:
    // Returning false makes the strip's Create fail without having to exhaust memory.
    bool CreateMidiIndicator(long) override { return false; }
};

TEST_F(PageBaseTest, AStripWhoseCreationFailsIsNeitherListeningNorOnTheLayer) {
    auto strip = std::make_unique<StripWithoutLight>();
    EXPECT_FALSE(strip->Create(&m_layer, model.get(), 3));
    EXPECT_EQ(model->GetListenerCount(), m_iBaselineListeners);
    EXPECT_EQ(m_layer.GetNumControls(), 0);
    EXPECT_EQ(strip->GetPanKnob(), nullptr);
    EXPECT_EQ(strip->GetOutputMenu(), nullptr);
    // The model's notifications and the idle ticks find nothing to touch.
    model->SetTrackParameter(3, 1, 0, 20, nullptr);
    // The strip is no longer registered, so the model would not call it. The direct calls check
    // that its handlers and Idle cope with controls that were not made.
    strip->OnN6HostTrackParamPanChanged(3, 20);
    strip->Idle(16);
    // Destroying a strip that failed to create must not unregister a second time, so the count
    // stays at the baseline.
    strip.reset();
    EXPECT_EQ(model->GetListenerCount(), m_iBaselineListeners);
}

}  // namespace
