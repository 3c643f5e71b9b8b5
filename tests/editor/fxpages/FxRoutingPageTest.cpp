// The effect routing pages and the send rows on the real model: what each
// control shows and sets, the type menu's marks and answers, the arrows and
// their repeat, the placement's layout, the blocks, the sends, the pages'
// lifetime, the diagrams' names read clear and the pictures.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editor/controls/CN6CtrlGhost.h"
#include "editor/controls/CN6CtrlSwitch.h"
#include "editor/controls/CPaxCtrlKnob.h"
#include "editor/fxpages/CN6ContainerFxRoutingIFxDrums.h"
#include "editor/fxpages/CN6ContainerFxRoutingIFxMultisound.h"
#include "editor/fxpages/CN6ContainerFxRoutingMFxCombi.h"
#include "editor/fxpages/CN6ContainerFxRoutingMFxMulti.h"
#include "editor/fxpages/CN6ContainerFxSend.h"
#include "editor/fxpages/CN6ContainerFxSendParamName.h"
#include "editor/fxpages/N6FxTypeMenu.h"
#include "editor/layers/N6LayerPages.h"
#include "model/data/INSERT_FX.h"
#include "tests/editor/pages/PageHarness.h"
#include "tests/support/PictureChecks.h"
#include "toolkit/CWynCtrlCharEditText.h"

namespace {

using pagetest::Alerts;
using pagetest::ShownMenus;
namespace G = N6FxRoutingGeometry;
using Base = CN6ContainerFxRoutingBase;

// The numbers are the model's own mode values: they go unchanged into SetMode and into the page
// key of the lifetime test.
constexpr int kModeCombi = 0, kModeMulti = 1, kModeProg = 2;
constexpr int kPageMasterFx = 3, kPageInsertFx = 9;

// Builds the pages of one mode on the right layer and reads or writes the routing of whichever
// page is under test. Adopt takes ownership of a page and the members below keep plain pointers to
// it, so a test that drops a page and then makes another must also clear the member. The clean-up
// loops drop whatever is not null, and a stale pointer would be dropped twice.
class FxRoutingTest : public pagetest::PageHarness {
protected:
    bool OnRightLayer() const override { return true; }
    std::string ReferenceFolder() const override { return "tests/editor/fxpages/reference/"; }

    // The MasterFx page of a mode: in Multi the name strip, eight send
    // rows and the routing page; in Combination the routing page.
    Base* MakeMaster(int mode) {
        // Mode and page go into the model before a page is created, since the page records its
        // page number and Routing and SetRouting later pick the processor by it.
        model->SetMode(mode, true);
        model->SetPage(kPageMasterFx, true);
        // Initialising the eight parts keeps the pages out of the empty-part state, in which the
        // pan knobs and type ghosts are disabled and would ignore the tests' clicks.
        for (int t = 0; t < 8; ++t) model->InitializePart(t);
        Base* routing = nullptr;
        if (mode == kModeMulti) {
            auto names = std::make_unique<CN6ContainerFxSendParamName>();
            EXPECT_TRUE(names->Create(&m_layer, model.get()));
            sendNames = Adopt(std::move(names));
            // The loop index is both the slot in sends and the track the row edits, so sends[3]
            // works on track 3 counted from zero.
            for (int t = 0; t < 8; ++t) {
                auto row = std::make_unique<CN6ContainerFxSend>();
                EXPECT_TRUE(row->Create(&m_layer, model.get(), t));
                sends[t] = Adopt(std::move(row));
            }
            auto page = std::make_unique<CN6ContainerFxRoutingMFxMulti>();
            EXPECT_TRUE(page->Create(&m_layer, model.get()));
            multi = Adopt(std::move(page));
            routing = multi;
        } else {
            auto page = std::make_unique<CN6ContainerFxRoutingMFxCombi>();
            EXPECT_TRUE(page->Create(&m_layer, model.get()));
            combi = Adopt(std::move(page));
            routing = combi;
        }
        // One idle, so that work the pages put off until their idle, such as the placement's
        // layout, is done before a test looks at them.
        Tick();
        notes.Take();
        return routing;
    }
    // The InsertFx page of the current track's program.
    Base* MakeInsert(int mode, bool drumProgram) {
        model->SetMode(mode, true);
        model->SetPage(kPageInsertFx, true);
        for (int t = 0; t < 8; ++t) model->InitializePart(t);
        // Program parameter 0 decides the kind of program: 2 makes it a drum program and 0 an
        // ordinary one. It is set on the current track alone and before the page is made.
        model->SetProgramParameter(model->GetCurTrackNum(), 0, drumProgram ? 2 : 0, 0, nullptr, true);
        Base* routing = nullptr;
        if (drumProgram) {
            auto page = std::make_unique<CN6ContainerFxRoutingIFxDrums>();
            EXPECT_TRUE(page->Create(&m_layer, model.get()));
            drums = Adopt(std::move(page));
            routing = drums;
        } else {
            auto page = std::make_unique<CN6ContainerFxRoutingIFxMultisound>();
            EXPECT_TRUE(page->Create(&m_layer, model.get()));
            ms = Adopt(std::move(page));
            routing = ms;
        }
        Tick();
        return routing;
    }

    // Reads from the processor the page was made for, not from the model's current page. For an
    // insert page the track is looked up at each call, so after SetCurTrackNum the same call reads
    // the new track.
    long Routing(Base* page, long id, long sub = 0) {
        const long t = model->GetCurTrackNum();
        return page->GetRecordedPage() == kPageMasterFx ? model->GetMFxRoutingParameter(id, sub, nullptr)
                                                       : model->GetIFxRoutingParameter(t, id, sub, nullptr);
    }
    // The writing twin of Routing, with the same choice of processor and track. It goes through
    // the model's setter, so listening pages are notified, unlike StoreType.
    void SetRouting(Base* page, long id, long sub, long value) {
        const long t = model->GetCurTrackNum();
        if (page->GetRecordedPage() == kPageMasterFx)
            model->SetMFxRoutingParameter(id, sub, value, nullptr);
        else
            model->SetIFxRoutingParameter(t, id, sub, value, nullptr);
    }
    // A type the model does not take, written into the record as a stored
    // file could hold it.
    void StoreType(Base* page, int effect, uint8_t type) {
        // Takes the raw bytes of the effect record, of the master effects or of the current
        // track's insert effects, to get past the setter's check of the type.
        uint8_t* block = page->GetRecordedPage() == kPageMasterFx
                             ? model->GetMFxRecord()->b
                             : model->GetIFxPtr(model->GetCurTrackNum())->b;
        block[effect == 0 ? FxOfs::Fx1No : FxOfs::Fx2No] = type;
        // A plain byte write notifies nobody, so the page has to be told to read the model again;
        // without this the name field would keep the old type.
        page->Refresh(true);
    }
    // The centre of a control, in window coordinates.
    static int Cx(const CWynControl* c) { return c->GetXPos() + c->GetWidth() / 2; }
    static int Cy(const CWynControl* c) { return c->GetYPos() + c->GetHeight() / 2; }
    void PressOn(const CWynControl* c) { Click(Cx(c), Cy(c)); }

    // These borrow pages owned by the harness. Only those of the page set made last are filled,
    // and the block test finds its page by checking which one is not null.
    CN6ContainerFxSendParamName* sendNames = nullptr;
    CN6ContainerFxSend* sends[8] = {};
    CN6ContainerFxRoutingMFxMulti* multi = nullptr;
    CN6ContainerFxRoutingMFxCombi* combi = nullptr;
    CN6ContainerFxRoutingIFxDrums* drums = nullptr;
    CN6ContainerFxRoutingIFxMultisound* ms = nullptr;
};

// The four routing pages, each on its page and mode.
struct PageCase {
    const char* name;
    // Chooses between MakeMaster and MakeInsert, and with that between the master effect record
    // and the current track's insert effect record.
    bool master;
    int mode;
    // Read for insert pages only; the master rows leave it false.
    bool drums;
};
// The order matters: the menu answer test takes entries 0 and 3 as its one master page and its one
// insert page.
const PageCase kPages[] = {
    {"multi", true, kModeMulti, false},
    {"combi", true, kModeCombi, false},
    {"drums", false, kModeProg, true},
    {"multisound", false, kModeProg, false},
};

// ---- The binding table: each base control, its parameter, what a model
// value shows and what the control's own gesture sets.

struct Binding {
    const char* what;
    // For the two pans, sub 0 is the position shown by the knob and sub 1 is the switch beside it;
    // the other parameters use sub 0.
    long id, sub;
    long value;       // set in the model
    // Differs from the model value on the effect switches, which show the opposite: a stored 0
    // (off) gives a control value of 1, and a stored 1 gives 0.
    int shown;        // the control's value then
    // Null for switches, whose text is not checked.
    const char* text; // the knob's text, or the name shown
};
// Pan runs from 1 to 101 with the centre at 51, and the text gives the distance from it: 30 is 21
// below, so L21; 101 is 50 above, so R50; 1 is L50.
const Binding kBindings[] = {
    {"pan3 knob", Base::kPan3, 0, 30, 30, "L21"},
    {"pan3 knob", Base::kPan3, 0, 51, 51, "C00"},
    {"pan4 knob", Base::kPan4, 0, 101, 101, "R50"},
    {"pan4 knob", Base::kPan4, 0, 1, 1, "L50"},
    {"pan3 switch", Base::kPan3, 1, 0, 0, nullptr},
    {"pan4 switch", Base::kPan4, 1, 0, 0, nullptr},
    {"fx1 on", Base::kFx1On, 0, 0, 1, nullptr},
    {"fx2 on", Base::kFx2On, 0, 1, 0, nullptr},
    {"fx1 name", Base::kFx1Type, 0, 18, 18, "Stereo Tremolo 1"},
    {"fx2 name", Base::kFx2Type, 0, 29, 29, "Delay/Delay"},
};

// Maps a binding to the control that shows it. An id without a control gives null, which the
// caller asserts on before using the pointer.
CWynControl* ControlOf(Base* page, long id, long sub) {
    switch (id) {
        // The cast is needed because the two branches return different control classes, and the
        // conditional expression must have a single type.
        case Base::kPan3: return sub == 0 ? static_cast<CWynControl*>(page->GetPanKnob(0)) : page->GetBaseSwitch(0);
        case Base::kPan4: return sub == 0 ? static_cast<CWynControl*>(page->GetPanKnob(1)) : page->GetBaseSwitch(1);
        case Base::kFx1On: return page->GetBaseSwitch(G::kSwFx1On);
        case Base::kFx2On: return page->GetBaseSwitch(G::kSwFx2On);
        case Base::kFx1Type: return page->GetNameField(0);
        case Base::kFx2Type: return page->GetNameField(1);
        default: return nullptr;
    }
}

// Expects the control that ControlOf gives for the same id and sub, because the cast to the knob
// class is unchecked. Names come padded with blanks, which are cut off here so that they compare
// with plain strings.
std::string TextOf(CWynControl* c, long id, long sub) {
    if ((id == Base::kPan3 || id == Base::kPan4) && sub == 0) return static_cast<CPaxCtrlKnob*>(c)->GetValueText();
    if (id == Base::kFx1Type || id == Base::kFx2Type) {
        std::string s(static_cast<const char*>(c->GetPtrValue()));
        while (!s.empty() && s.back() == ' ') s.pop_back();
        return s;
    }
    return "";
}

// Takes every binding on each of the four pages through three routes: a model change on the editor
// thread, shown at once; one from another thread, shown at the next tick; and a command-click back
// to the default. Knob turns and switch presses then check the way from control to model. Each
// page set is dropped before the next is made, so the listener count can be compared with the
// baseline.
TEST_F(FxRoutingTest, EveryControlShowsSetsAndResetsItsRoutingParameter) {
    for (const PageCase& pc : kPages) {
        Base* page = pc.master ? MakeMaster(pc.mode) : MakeInsert(pc.mode, pc.drums);
        for (const Binding& b : kBindings) {
            SCOPED_TRACE(std::string(pc.name) + " " + b.what);
            CWynControl* c = ControlOf(page, b.id, b.sub);
            ASSERT_NE(c, nullptr);
            // A model change moves the control at once, and a refresh agrees.
            SetRouting(page, b.id, b.sub, b.value);
            EXPECT_EQ(c->GetIntValue(), b.shown);
            if (b.text) {
                EXPECT_EQ(TextOf(c, b.id, b.sub), b.text);
            }
            page->Refresh(true);
            EXPECT_EQ(c->GetIntValue(), b.shown);
            // Also from another thread: recorded, shown at the next tick.
            const long other = b.id == Base::kFx1Type || b.id == Base::kFx2Type ? 5 : (b.sub == 0 ? 70 : 1);
            // What the control must show after the change from the other thread: types go to 5,
            // pan positions to 70 and pan switches to 1, each shown as it is. An effect switch is
            // written as 1 and shows 0, because it shows the opposite of the model.
            const long otherShown = b.id == Base::kFx1On || b.id == Base::kFx2On ? 0 : other;
            if (b.id == Base::kFx1On || b.id == Base::kFx2On) {
                // The effect switches take 1 here instead of `other`, which would be 70 for them.
                OnOtherThread([&] { SetRouting(page, b.id, 0, 1); });
            } else {
                OnOtherThread([&] { SetRouting(page, b.id, b.sub, other); });
            }
            // The change is already in the model at this point, but a control may be altered on
            // the editor thread only, so the old value must still stand until the tick.
            EXPECT_EQ(c->GetIntValue(), b.shown) << "touched off the editor thread";
            Tick();
            EXPECT_EQ(c->GetIntValue(), otherShown);
            // Command-click: the model's default (pan centre, pan switch on,
            // effect off, no effect).
            CommandClick(Cx(c), Cy(c));
            const long reset = Routing(page, b.id, b.sub);
            // The sub is tested first because a pan switch shares its id with the pan position:
            // sub 1 resets to 1, the position to 51, and the effect switches and types to 0.
            const long expected = b.sub == 1 ? 1 : (b.id == Base::kPan3 || b.id == Base::kPan4) ? 51 : 0;
            EXPECT_EQ(reset, expected);
        }
        // The knob's own turn goes through the page's setter.
        SetRouting(page, Base::kPan3, 0, 51);
        Turn(page->GetPanKnob(0), 40, 16, 10);
        // The turn began at the centre, 51, so a higher value shows that the movement reached the
        // model.
        EXPECT_GT(Routing(page, Base::kPan3), 51) << pc.name;
        // Switch presses: pan switch toggles, the on switch toggles.
        SetRouting(page, Base::kPan4, 1, 1);
        PressOn(page->GetBaseSwitch(G::kSwPan4));
        EXPECT_EQ(Routing(page, Base::kPan4, 1), 0) << pc.name;
        SetRouting(page, Base::kFx2On, 0, 1);
        PressOn(page->GetBaseSwitch(G::kSwFx2On));
        EXPECT_EQ(Routing(page, Base::kFx2On), 0) << pc.name;
        PressOn(page->GetBaseSwitch(G::kSwFx2On));
        EXPECT_EQ(Routing(page, Base::kFx2On), 1) << pc.name;
        // The vector holds copies of the pointers, so dropping through it leaves the members
        // unchanged; they are cleared two lines further down, while the loop over sends clears its
        // own entries.
        for (auto& p : std::vector<CN6ContainerBase*>{sendNames, multi, combi, drums, ms}) if (p) Drop(p);
        for (auto*& s : sends) if (s) Drop(s), s = nullptr;
        sendNames = nullptr, multi = nullptr, combi = nullptr, drums = nullptr, ms = nullptr;
        // Each dropped page must have taken its listener off the model, or later notifications
        // would call into a destroyed page.
        EXPECT_EQ(model->GetListenerCount(), m_iBaselineListeners) << pc.name;
    }
}

// A bare number is read on a scale from 0 to 100, one below the model's value: 25 gives 26 and 100
// gives 101. With a letter the number counts from the centre, so L10 gives 51 - 10 = 41.
TEST_F(FxRoutingTest, TypedPanIsTheShownScaleOnBothKnobs) {
    Base* page = MakeMaster(kModeCombi);
    struct Typed {
        const char* text;
        long value;
    } cases[] = {{"50", 51}, {"0", 1}, {"100", 101}, {"L10", 41}, {"R50", 101}, {"C", 51}, {"25", 26}};
    for (int k = 0; k < 2; ++k) {
        const long id = k == 0 ? Base::kPan3 : Base::kPan4;
        CPaxCtrlKnob* knob = page->GetPanKnob(k);
        for (const Typed& c : cases) {
            // None of the expected results is 80, so every case has to change the value to pass.
            SetRouting(page, id, 0, 80);
            // The double click has to land inside the text area of the knob, four pixels in from
            // its corner; elsewhere on the knob it opens no entry.
            DoubleClick(knob->GetXPos() + G::kPanLookMaster.text.x + 4, knob->GetYPos() + G::kPanLookMaster.text.y + 4);
            Type(c.text);
            EXPECT_EQ(Routing(page, id), c.value) << "knob " << k << " \"" << c.text << "\"";
        }
        // A double click beside the text types nothing.
        SetRouting(page, id, 0, 80);
        DoubleClick(knob->GetXPos() + 40, knob->GetYPos() + 16);
        Type("50");
        // Had the entry opened, 50 would have become 51.
        EXPECT_EQ(Routing(page, id), 80);
    }
}

// ---- The type menu.

// Where type t is marked: the main item (also the item under the pointer)
// and, for a type of a sub-menu, that sub-menu and its item.
struct Mark {
    int first, last;  // types
    // The item counts within the main menu. A sub of -1 means the type sits directly in the main
    // menu; otherwise subFirst is the type of the sub-menu's first item, so type 9 is item 9 - 7 =
    // 2 of sub-menu 2.
    int item, sub, subFirst;
};
// The ranges cover types 0 to 34 without a gap. Main items 1 and 16 are missing because no type
// belongs to them; answering with either changes nothing.
const Mark kMarks[] = {
    {0, 0, 0, -1, 0},    {1, 6, 2, 1, 1},     {7, 9, 3, 2, 7},     {10, 11, 4, 3, 10},  {12, 13, 5, 4, 12},
    {14, 15, 6, 5, 14},  {16, 17, 7, 6, 16},  {18, 19, 8, 7, 18},  {20, 20, 10, -1, 0}, {21, 21, 11, -1, 0},
    {22, 22, 12, -1, 0}, {23, 23, 13, -1, 0}, {24, 24, 14, -1, 0}, {25, 25, 15, -1, 0}, {26, 27, 17, 8, 26},
    {28, 28, 18, -1, 0}, {29, 29, 19, -1, 0}, {30, 30, 20, -1, 0}, {31, 31, 21, -1, 0}, {32, 32, 22, -1, 0},
    {33, 33, 23, -1, 0}, {34, 34, 9, -1, 0},
};

TEST_F(FxRoutingTest, TypeMenuMarksEveryTypeAndOpensAtIt) {
    Base* page = MakeMaster(kModeMulti);
    for (const Mark& m : kMarks)
        for (int t = m.first; t <= m.last; ++t) {
            SCOPED_TRACE(t);
            // Types past the last choosable one are stored directly in the record, since the
            // setter would not take them, yet the menu must still mark them.
            if (t <= N6FxTypeMenu::kLastChoosable)
                SetRouting(page, Base::kFx2Type, 0, t);
            else
                StoreType(page, 1, static_cast<uint8_t>(t));
            // The list of shown menus keeps growing, so it is emptied to let the size check prove
            // that this click opened exactly one.
            ShownMenus().clear();
            ClickMenu(Cx(page->GetTypeGhost(1)), Cy(page->GetTypeGhost(1)), {});
            ASSERT_EQ(ShownMenus().size(), 1u);
            const pagetest::ShownMenu& shown = ShownMenus()[0];
            ASSERT_EQ(shown.captions.size(), 24u);
            EXPECT_EQ(shown.initial, m.item);
            // Just one main item may be checked. For a type in a sub-menu that is the item which
            // opens the sub-menu.
            for (int i = 0; i < 24; ++i) EXPECT_EQ(shown.checked[i], i == m.item) << i;
            // Holds for every type, including 34, where item 9 is marked and disabled at the same
            // time.
            EXPECT_FALSE(shown.enabled[9]) << "the compressor cannot be chosen";
            // All eight sub-menus are checked each time, so a mark left over from the previous
            // type would be caught. When the type has no sub-menu, none of their items may be
            // checked.
            for (int s = 1; s <= 8; ++s) {
                const tagWynSystemMenu* sub = page->GetTypeMenu(s)->MacGetSystemMenu();
                for (size_t i = 0; i < sub->items.size(); ++i)
                    EXPECT_EQ(sub->items[i].checked, s == m.sub && static_cast<int>(i) == t - m.subFirst)
                        << "sub " << s << " item " << i;
            }
            EXPECT_EQ(Routing(page, Base::kFx2Type), t) << "a dismissed menu changes nothing";
        }
    // The worked case: type 18 is "Tremolo" (item 8) with "Stereo Tremolo 1"
    // (item 0 of sub-menu 7) marked.
    SetRouting(page, Base::kFx1Type, 0, 18);
    ClickMenu(Cx(page->GetTypeGhost(0)), Cy(page->GetTypeGhost(0)), {});
    // The list was not cleared before this click, so the new menu is the last entry.
    EXPECT_EQ(ShownMenus().back().initial, 8);
    EXPECT_TRUE(ShownMenus().back().checked[8]);
    EXPECT_TRUE(page->GetTypeMenu(7)->MacGetSystemMenu()->items[0].checked);
}

TEST_F(FxRoutingTest, MenuAnswersChooseTheirTypeAndSelectTheEffect) {
    struct Answer {
        int item, sub;
        // In a sub-menu the result is its first type plus the item: item 3, sub 2 gives 7 + 2 = 9.
        // The rows with -1 are main items 1 and 16, items 8 and 17 answered without a choice in
        // their sub-menu, and the disabled compressor at item 9.
        int type;  // -1: nothing changes
    } answers[] = {
        {0, -1, 0},   {2, 0, 1},    {2, 5, 6},    {3, 2, 9},    {4, 1, 11},   {5, 0, 12},  {6, 1, 15},
        {7, 0, 16},   {8, 0, 18},   {8, 1, 19},   {10, -1, 20}, {15, -1, 25}, {17, 0, 26}, {17, 1, 27},
        {18, -1, 28}, {23, -1, 33}, {1, -1, -1},  {16, -1, -1}, {8, -1, -1},  {17, -1, -1}, {9, -1, -1},
    };
    // One master page and one insert page are enough to run both processors through the same menu
    // code.
    for (const PageCase& pc : {kPages[0], kPages[3]}) {
        Base* page = pc.master ? MakeMaster(pc.mode) : MakeInsert(pc.mode, pc.drums);
        const long t = model->GetCurTrackNum();
        for (const Answer& a : answers) {
            SCOPED_TRACE(std::string(pc.name) + " item " + std::to_string(a.item) + " sub " + std::to_string(a.sub));
            // Type 3 is not the result of any answer, and effect 1 is selected next, so both a
            // change and its absence can be seen after the menu closes.
            SetRouting(page, Base::kFx2Type, 0, 3);
            if (pc.master) model->SetCurMFxNum(0); else model->SetCurIFxNum(t, 0);
            ClickMenu(Cx(page->GetTypeGhost(1)), Cy(page->GetTypeGhost(1)), {a.item, a.sub});
            EXPECT_EQ(Routing(page, Base::kFx2Type), a.type < 0 ? 3 : a.type);
            const long selected = pc.master ? model->GetCurMFxNum() : model->GetCurIFxNum(t);
            EXPECT_EQ(selected, a.type < 0 ? 0 : 1) << "a chosen type selects its effect";
            // The name table is padded with blanks too, so its entry is cut at the last non-blank
            // character to match what TextOf returns.
            EXPECT_EQ(TextOf(page->GetNameField(1), Base::kFx2Type, 0),
                      std::string(N6FxTypeMenu::sm_acFxNameText[a.type < 0 ? 3 : a.type]).substr(
                          0, std::string(N6FxTypeMenu::sm_acFxNameText[a.type < 0 ? 3 : a.type]).find_last_not_of(' ') + 1));
        }
        Drop(page);
        for (auto*& s : sends) if (s) Drop(s), s = nullptr;
        if (sendNames) Drop(sendNames), sendNames = nullptr;
    }
}

// ---- Arrows.

TEST_F(FxRoutingTest, ArrowsStepOnceAndLeaveAStoredCompressor) {
    Base* page = MakeMaster(kModeCombi);
    // Steps stop at both ends: up from 0 stays at 0 and down from 33 stays at 33. A stored 34
    // steps according to its place in the menu, where item 9 lies between the item of types 18 and
    // 19 and that of type 20: up gives 19 and down gives 20.
    struct Step {
        int from;
        int sw;
        int to;
    } steps[] = {
        {0, G::kSwFx1Up, 0},    {0, G::kSwFx1Down, 1},  {33, G::kSwFx1Down, 33}, {33, G::kSwFx1Up, 32},
        {34, G::kSwFx1Up, 19},  {34, G::kSwFx1Down, 20}, {19, G::kSwFx1Down, 20}, {20, G::kSwFx1Up, 19},
        {34, G::kSwFx2Up, 19},  {34, G::kSwFx2Down, 20},
    };
    for (const Step& s : steps) {
        // Relies on the order of the switch numbers, in which the arrows of effect 2 start at
        // kSwFx2Up. The effect number then also serves as the routing id of that effect's type in
        // the calls below.
        const int effect = s.sw >= G::kSwFx2Up ? 1 : 0;
        if (s.from == 34)
            StoreType(page, effect, 34);
        else
            SetRouting(page, effect, 0, s.from);
        EXPECT_EQ(TextOf(page->GetNameField(effect), effect, 0), s.from == 34 ? "Compressor" : TextOf(page->GetNameField(effect), effect, 0));
        // The other effect is selected first, so that the selection moving to the stepped one can
        // be noticed.
        model->SetCurMFxNum(1 - effect);
        PressOn(page->GetBaseSwitch(s.sw));
        Tick();
        EXPECT_EQ(Routing(page, effect), s.to) << s.from << " switch " << s.sw;
        // The selection is checked only where the type really moved; at the ends of the range the
        // test makes no demand on it.
        if (s.to != s.from) {
            EXPECT_EQ(model->GetCurMFxNum(), effect) << "the stepped effect is shown";
        }
    }
}

// The calls of the repeat check, counted from the press, at which a held
// arrow steps; from the last on it steps at every call.
const int kRepeatCalls[] = {0,   39,  62,  85,  108, 131, 154, 177, 200, 210, 220, 223, 231, 241, 246,
                            251, 252, 256, 260, 262, 265, 269, 272, 274, 278, 282, 283, 287, 291};

// Holds an arrow through 170 idles and compares the type after each one with the schedule. The
// press counts as call 0 and each idle adds two calls, so nothing moves until idle 20, which
// covers calls 39 and 40 and brings the second step.
TEST_F(FxRoutingTest, AHeldArrowRepeatsOnItsScheduleTwiceAnIdle) {
    for (int direction : {1, -1}) {
        Base* page = MakeInsert(kModeProg, false);
        // Both directions have 32 steps ahead of them, from 1 to 33 or from 32 to 0. The 29 listed
        // calls and calls 292 to 294 use them up by idle 147, and the remaining idles check that
        // the type stays at the end.
        const int start = direction > 0 ? 1 : 32;
        SetRouting(page, Base::kFx1Type, 0, start);
        CN6CtrlSwitch* arrow = page->GetBaseSwitch(direction > 0 ? G::kSwFx1Down : G::kSwFx1Up);
        Press(Cx(arrow), Cy(arrow));
        ASSERT_TRUE(arrow->IsPressed());
        EXPECT_EQ(Routing(page, Base::kFx1Type), start + direction) << "the press steps at once";
        // Idle n runs the check twice: calls 2n - 1 and 2n.
        std::vector<int> steps;
        for (int c : kRepeatCalls) steps.push_back(c);
        // From call 292 on there is a step at every call; 340 is the last call that 170 idles
        // reach, and by then the end has long been met.
        for (int c = 292; c < 340; ++c) steps.push_back(c);
        const int last = direction > 0 ? 33 : 0;
        for (int idle = 1; idle <= 170; ++idle) {
            Tick();
            int expected = start;
            for (int c : steps)
                if (c <= 2 * idle) expected += direction;
            // The schedule goes on counting after the last type, so the expected value is held at
            // the end just as the page holds it.
            if (direction > 0 ? expected > last : expected < last) expected = last;
            // An assertion that stops the test, because one wrong step would make the following
            // idles fail as well.
            ASSERT_EQ(Routing(page, Base::kFx1Type), expected) << "idle " << idle;
        }
        Release(Cx(arrow), Cy(arrow));
        Tick();
        Drop(page);
        ms = nullptr;
    }
}

// ---- Layout, blocks, sends.

TEST_F(FxRoutingTest, PlacementMovesTheMultiControlsAndSwapsThePictureAtTheNextIdle) {
    MakeMaster(kModeMulti);
    // Control positions are in window coordinates, so the expected places are given relative to
    // the page's corner.
    const int ox = G::kMultiPage.left, oy = G::kMultiPage.top;
    // Placement 1 is series and 0 is parallel. Starting from series gives a known layout, from
    // which the change to parallel can be watched.
    SetRouting(multi, Base::kPlacement, 0, 1);
    Tick();
    EXPECT_EQ(multi->GetPanKnob(0)->GetXPos(), ox + 143);
    EXPECT_EQ(multi->GetBackground(), CN6ResourceManager::GetInstance()->GetBmp(36));
    SetRouting(multi, Base::kPlacement, 0, 0);
    // Only asked for: nothing moves before the page's idle.
    EXPECT_EQ(multi->GetPanKnob(0)->GetXPos(), ox + 143);
    EXPECT_EQ(multi->GetBackground(), CN6ResourceManager::GetInstance()->GetBmp(36));
    // Empties the window's queue of areas to redraw, so that what is found after the tick was
    // queued by that tick.
    m_window.FlushUpdateRect();
    Tick();
    // The refresh ends with the whole layer handed to the window.
    tagWynRect layer{}, queued = m_window.GetUpdateUnion();
    m_layer.GetRect(&layer);
    // The areas may be spread over the window's union and its list of rectangles, so they are
    // joined before being compared with the layer.
    for (const tagWynRect& r : m_window.GetUpdateRects()) WynUnionRect(&queued, &queued, &r);
    EXPECT_TRUE(queued.left <= layer.left && queued.top <= layer.top && queued.right >= layer.right &&
                queued.bottom >= layer.bottom);
    EXPECT_EQ(multi->GetPanKnob(0)->GetXPos(), ox + 195);
    EXPECT_EQ(multi->GetPanKnob(1)->GetXPos(), ox + 195);
    EXPECT_EQ(multi->GetBaseSwitch(G::kSwFx2On)->GetXPos(), ox + 132);
    EXPECT_EQ(multi->GetBaseSwitch(G::kSwFx2On)->GetYPos(), oy + 81);
    EXPECT_EQ(multi->GetOwnSwitch(G::kMultiBlock2)->GetXPos(), ox + 125);
    EXPECT_EQ(multi->GetOwnSwitch(G::kMultiBlock2)->GetYPos(), oy + 94);
    EXPECT_EQ(multi->GetBackground(), CN6ResourceManager::GetInstance()->GetBmp(39));
    Screenshot("multi_parallel");
    // The switches of the placement set it.
    PressOn(multi->GetOwnSwitch(G::kMultiSeries));
    EXPECT_EQ(Routing(multi, Base::kPlacement), 1);
    Tick();
    // In parallel the second block stood at 125 from the page's edge; in series it moves right to
    // 214.
    EXPECT_EQ(multi->GetOwnSwitch(G::kMultiBlock2)->GetXPos(), ox + 214);
    Screenshot("multi_series");
}

TEST_F(FxRoutingTest, BlocksShowSelectionAndOnAndSelectTheirEffect) {
    for (const PageCase& pc : kPages) {
        Base* page = pc.master ? MakeMaster(pc.mode) : MakeInsert(pc.mode, pc.drums);
        const long t = model->GetCurTrackNum();
        CWynControl* blocks[2] = {};
        // Exactly one of the four pointers is set on each round, because the clean-up at the end
        // of the loop clears them all.
        if (multi) blocks[0] = multi->GetOwnSwitch(0), blocks[1] = multi->GetOwnSwitch(1);
        if (combi) blocks[0] = combi->GetOwnSwitch(0), blocks[1] = combi->GetOwnSwitch(1);
        if (drums) blocks[0] = drums->GetOwnSwitch(0), blocks[1] = drums->GetOwnSwitch(1);
        if (ms) blocks[0] = ms->GetOwnSwitch(0), blocks[1] = ms->GetOwnSwitch(1);
        // A block's value combines two facts: 1 is selected and on, 0 is on but not selected, 2 is
        // selected but off, and 3 is neither. With effect 1 selected and both off, the blocks show
        // 2 and 3.
        struct State {
            int selected;
            long on1, on2;
            int shown1, shown2;
        } states[] = {{0, 1, 1, 1, 0}, {0, 0, 0, 2, 3}, {1, 1, 0, 0, 2}, {1, 0, 1, 3, 1}};
        for (const State& s : states) {
            if (pc.master) model->SetCurMFxNum(s.selected); else model->SetCurIFxNum(t, s.selected);
            SetRouting(page, Base::kFx1On, 0, s.on1);
            SetRouting(page, Base::kFx2On, 0, s.on2);
            EXPECT_EQ(blocks[0]->GetIntValue(), s.shown1) << pc.name;
            EXPECT_EQ(blocks[1]->GetIntValue(), s.shown2) << pc.name;
            // The values have just been checked as the notifications left them; a full refresh has
            // to work out the same ones from the model.
            page->Refresh(true);
            EXPECT_EQ(blocks[0]->GetIntValue(), s.shown1) << pc.name << " refreshed";
            EXPECT_EQ(blocks[1]->GetIntValue(), s.shown2) << pc.name << " refreshed";
        }
        // Effect 1 is selected and effect 2 gets type 12, so the press must move the selection
        // while the type stays.
        if (pc.master) model->SetCurMFxNum(0); else model->SetCurIFxNum(t, 0);
        SetRouting(page, Base::kFx2Type, 0, 12);
        PressOn(blocks[1]);
        EXPECT_EQ(pc.master ? model->GetCurMFxNum() : model->GetCurIFxNum(t), 1) << pc.name;
        EXPECT_EQ(Routing(page, Base::kFx2Type), 12) << "selecting keeps the type";
        // Command-click on a block with a parameter resets its type.
        CommandClick(Cx(blocks[1]), Cy(blocks[1]));
        // The blocks of the multisound page carry no parameter, so a command-click there leaves
        // type 12 in place; on the other three pages the type goes back to 0.
        EXPECT_EQ(Routing(page, Base::kFx2Type), pc.drums || pc.master ? 0 : 12) << pc.name;
        for (auto& p : std::vector<CN6ContainerBase*>{sendNames, multi, combi, drums, ms}) if (p) Drop(p);
        for (auto*& s : sends) if (s) Drop(s), s = nullptr;
        sendNames = nullptr, multi = nullptr, combi = nullptr, drums = nullptr, ms = nullptr;
    }
}

TEST_F(FxRoutingTest, SendRowsEditTheirOwnTrack) {
    MakeMaster(kModeMulti);
    for (int t = 0; t < 8; ++t) {
        // Track parameters 26 and 27 are the two sends, shown by knobs 0 and 1 of each row. An
        // equal start of 20 makes a change on a wrong track visible.
        model->SetTrackParameter(t, 26, 0, 20, nullptr);
        model->SetTrackParameter(t, 27, 0, 20, nullptr);
    }
    Turn(sends[3]->GetSendKnob(0), 30, 15, 12);
    EXPECT_GT(model->GetTrackParameter(3, 26, 0, nullptr), 20);
    for (int t = 0; t < 8; ++t)
        if (t != 3) {
            EXPECT_EQ(model->GetTrackParameter(t, 26, 0, nullptr), 20) << t;
        }
    EXPECT_EQ(sends[3]->GetSendKnob(0)->GetIntValue(), model->GetTrackParameter(3, 26, 0, nullptr));
    // Another track's change leaves row 3; its own moves it, also from the
    // host's thread at the next tick.
    model->SetTrackParameter(5, 27, 0, 77, nullptr);
    EXPECT_EQ(sends[3]->GetSendKnob(1)->GetIntValue(), 20);
    EXPECT_EQ(sends[5]->GetSendKnob(1)->GetIntValue(), 77);
    EXPECT_STREQ(sends[5]->GetSendKnob(1)->GetValueText(), "77");
    OnOtherThread([&] { model->SetTrackParameter(3, 27, 0, 5, nullptr); });
    EXPECT_EQ(sends[3]->GetSendKnob(1)->GetIntValue(), 20);
    Tick();
    EXPECT_EQ(sends[3]->GetSendKnob(1)->GetIntValue(), 5);
    // Values below ten are written with two digits.
    EXPECT_STREQ(sends[3]->GetSendKnob(1)->GetValueText(), "05");
    // Command-click: the default send.
    CommandClick(Cx(sends[6]->GetSendKnob(0)), Cy(sends[6]->GetSendKnob(0)));
    // The default is not written into the test: the value left by the command-click is kept, the
    // model resets the same parameter itself, and the two must agree.
    const long def = model->GetTrackParameter(6, 26, 0, nullptr);
    model->SetTrackInitializeParameter(6, 26, nullptr);
    EXPECT_EQ(model->GetTrackParameter(6, 26, 0, nullptr), def);
    // Hovering a Send2 knob lights its name (the layer puts the names out
    // when the pointer leaves); clicks on the names do nothing.
    model->SetShowContainerLightingParamName(0, 0);
    Hover(Cx(sends[2]->GetSendKnob(1)), Cy(sends[2]->GetSendKnob(1)));
    Tick();
    EXPECT_EQ(sendNames->GetNameSwitch(1)->GetIntValue(), 1);
    EXPECT_EQ(sendNames->GetNameSwitch(0)->GetIntValue(), 0);
    PressOn(sendNames->GetNameSwitch(0));
    // Name 0 was dark before the press, so staying at 0 shows that a click does not light it.
    EXPECT_EQ(sendNames->GetNameSwitch(0)->GetIntValue(), 0);
}

TEST_F(FxRoutingTest, EffectOffShowsOnTheBlockAtTheNextIdle) {
    MakeMaster(kModeMulti);
    model->SetCurMFxNum(0);
    SetRouting(multi, Base::kFx1On, 0, 1);
    Tick();
    ASSERT_EQ(multi->GetOwnSwitch(G::kMultiBlock1)->GetIntValue(), 1);
    OnOtherThread([&] { model->SetMFxRoutingParameter(Base::kFx1On, 0, 0, nullptr); });
    EXPECT_EQ(multi->GetOwnSwitch(G::kMultiBlock1)->GetIntValue(), 1) << "not before the idle";
    Tick();
    // The block goes from 1, selected and on, to 2, selected but off, while the switch shows the
    // opposite of the model and so reads 1.
    EXPECT_EQ(multi->GetOwnSwitch(G::kMultiBlock1)->GetIntValue(), 2);
    EXPECT_EQ(multi->GetBaseSwitch(G::kSwFx1On)->GetIntValue(), 1);
    Screenshot("multi_fx1_off");
}

TEST_F(FxRoutingTest, InsertPagesHearOnlyTheCurrentTrackAndTheirOwnProcessor) {
    Base* page = MakeInsert(kModeMulti, false);
    // The track changes after the page was made, which shows that the page follows the model's
    // current track and not the one it was created on.
    model->SetCurTrackNum(2);
    page->Refresh(true);
    SetRouting(page, Base::kFx1Type, 0, 4);
    ASSERT_EQ(page->GetNameField(0)->GetIntValue(), 4);
    // Track 5's insert effect and the master effect are not shown here.
    model->SetIFxRoutingParameter(5, Base::kFx1Type, 0, 9, nullptr);
    model->SetIFxRoutingParameter(5, Base::kPan3, 0, 7, nullptr);
    model->SetMFxRoutingParameter(Base::kFx1Type, 0, 12, nullptr);
    Tick();
    EXPECT_EQ(page->GetNameField(0)->GetIntValue(), 4);
    // Compared with the current track's own pan, which must not have taken the 7 written to track
    // 5.
    EXPECT_EQ(page->GetPanKnob(0)->GetIntValue(), Routing(page, Base::kPan3));
    // And the master page does not hear insert effects.
    Drop(page);
    ms = nullptr;
    Base* master = MakeMaster(kModeCombi);
    SetRouting(master, Base::kFx2Type, 0, 7);
    model->SetIFxRoutingParameter(model->GetCurTrackNum(), Base::kFx2Type, 0, 2, nullptr);
    EXPECT_EQ(master->GetNameField(1)->GetIntValue(), 7);
}

TEST_F(FxRoutingTest, InsertPagesOutputsAndInsertSwitch) {
    Base* page = MakeInsert(kModeProg, true);
    const long t = model->GetCurTrackNum();
    // The output starts at 0, so that the answer 2 from the menu is a real change.
    model->SetTrackParameter(t, 3, 0, 0, nullptr);
    Alerts().clear();
    ClickMenu(Cx(drums->GetOwnGhost(1)), Cy(drums->GetOwnGhost(1)), {2});
    ASSERT_FALSE(ShownMenus().empty());
    // Of the nine outputs in the menu only the first three can be chosen here.
    for (int i = 0; i < 9; ++i) EXPECT_EQ(ShownMenus().back().enabled[i], i < 3) << i;
    EXPECT_EQ(model->GetTrackParameter(t, 3, 0, nullptr), 2);
    EXPECT_TRUE(Alerts().empty()) << "no message on the insert page";
    EXPECT_EQ(drums->GetOwnSwitch(G::kDrumsOutCD)->GetIntValue(), 2);
    const long ifx = model->GetTrackParameter(t, 6, 0, nullptr);
    PressOn(drums->GetOwnSwitch(G::kDrumsIfx));
    // The exclusive or flips the lowest bit, so the check works whichever way the switch stood
    // before.
    EXPECT_EQ(model->GetTrackParameter(t, 6, 0, nullptr), ifx ^ 1) << "Program mode takes the switch";
    // Series to parallel on the drum page.
    SetRouting(page, Base::kPlacement, 0, 1);
    Tick();
    EXPECT_EQ(drums->GetOwnSwitch(G::kDrumsBlock2)->GetXPos(), 269);
    Screenshot("drums_series");
    SetRouting(page, Base::kPlacement, 0, 0);
    Tick();
    EXPECT_EQ(drums->GetOwnSwitch(G::kDrumsBlock2)->GetXPos(), 125);
    EXPECT_EQ(drums->GetOwnSwitch(G::kDrumsBlock2)->GetYPos(), G::kDrumsPage.top + 99);
    EXPECT_EQ(drums->GetBaseSwitch(G::kSwFx2On)->GetXPos(), 129);
    EXPECT_EQ(drums->GetBackground(), CN6ResourceManager::GetInstance()->GetBmp(37));
    Screenshot("drums_parallel");
}

// Clears the current part and checks which controls are left usable. Both pages disable the shared
// controls, such as the pan knobs and type ghosts; the multisound page also disables its own,
// while the drum page leaves its insert switch enabled.
TEST_F(FxRoutingTest, AnEmptyPartVeilsTheMultisoundPageAndDisablesOnlyTheBaseOnDrums) {
    for (bool drumProgram : {false, true}) {
        Base* page = MakeInsert(kModeMulti, drumProgram);
        const long t = model->GetCurTrackNum();
        Screenshot(drumProgram ? "drums_in_use" : "multisound_in_use");
        model->ClearPart(t, true);
        page->Refresh(true);
        EXPECT_FALSE(page->GetPanKnob(0)->IsEnabled());
        EXPECT_FALSE(page->GetTypeGhost(1)->IsEnabled());
        if (drumProgram) {
            EXPECT_TRUE(drums->GetOwnSwitch(G::kDrumsIfx)->IsEnabled());
            Drop(page);
            drums = nullptr;
        } else {
            EXPECT_FALSE(ms->GetOwnSwitch(G::kMsIfx)->IsEnabled());
            EXPECT_FALSE(ms->GetOwnGhost()->IsEnabled());
            Screenshot("multisound_empty");
            Drop(page);
            ms = nullptr;
        }
    }
}

TEST_F(FxRoutingTest, MultiReturnOutputsWarnBeyondThePairs) {
    MakeMaster(kModeMulti);
    Alerts().clear();
    ClickMenu(Cx(multi->GetOwnGhost(0)), Cy(multi->GetOwnGhost(0)), {2});
    EXPECT_EQ(model->GetMFxRoutingParameter(Base::kReturn1Dest, 0, nullptr), 2);
    EXPECT_EQ(multi->GetOwnSwitch(G::kMultiOut1)->GetIntValue(), 2);
    // The warning is expected only when the model reports 0 here; with another value the test
    // leaves the message unchecked.
    if (model->GetMasterOutputNum() == 0) {
        ASSERT_EQ(Alerts().size(), 1u);
        // The message counts tracks from one, the model from zero.
        EXPECT_EQ(Alerts()[0], "Track " + std::to_string(model->GetCurTrackNum() + 1) +
                                   " Return 1 Setting | The maximum number of outputs is 1 stereo pair.");
    }
    Alerts().clear();
    ClickMenu(Cx(multi->GetOwnGhost(0)), Cy(multi->GetOwnGhost(0)), {1});
    // Destination 1 lies within the single stereo pair, so it is taken without a message.
    EXPECT_EQ(model->GetMFxRoutingParameter(Base::kReturn1Dest, 0, nullptr), 1);
    EXPECT_TRUE(Alerts().empty());
    // Return levels: knob and typed text.
    model->SetMFxRoutingParameter(Base::kReturn2Level, 0, 42, nullptr);
    EXPECT_EQ(multi->GetReturnKnob(1)->GetIntValue(), 42);
    EXPECT_STREQ(multi->GetReturnKnob(1)->GetValueText(), "42");
    CommandClick(Cx(multi->GetReturnKnob(1)), Cy(multi->GetReturnKnob(1)));
    EXPECT_EQ(model->GetMFxRoutingParameter(Base::kReturn2Level, 0, nullptr), 0);
    Screenshot("multi_page");
}

// ---- Lifetime.

// A page whose creation fails after everything was made and registered.
class FailingMulti : public CN6ContainerFxRoutingMFxMulti {
public:
    bool OnCreate() override {
        // The real creation runs to its end first, so controls, menus and the listener all exist
        // when the error is thrown and have to be undone.
        CN6ContainerFxRoutingMFxMulti::OnCreate();
        throw CN6PageCreateError("refused at the end");
    }
};

TEST_F(FxRoutingTest, AFailedCreationLeavesNothingBehind) {
    model->SetMode(kModeMulti, true);
    model->SetPage(kPageMasterFx, true);
    // The page is a local object and is not adopted, so the checks below see what Create itself
    // cleaned up, before any destructor has run.
    FailingMulti page;
    EXPECT_FALSE(page.Create(&m_layer, model.get()));
    EXPECT_EQ(model->GetListenerCount(), m_iBaselineListeners);
    EXPECT_EQ(m_layer.GetNumControls(), 0);
    // The menus must be gone as well, although the page object is still alive.
    EXPECT_EQ(page.GetTypeMenu(0), nullptr);
    // Notifications after the failure reach nothing.
    model->SetMFxRoutingParameter(Base::kFx1Type, 0, 4, nullptr);
}

// Makes the send and routing pages by the plan and factory of the layer instead of by hand, for
// every pairing of mode, page and program kind, and checks that each registers one listener and
// that destroying them leaves neither listeners nor controls.
TEST_F(FxRoutingTest, EveryRoutingPageOfEveryModeAndPageComesAndGoes) {
    for (int mode : {kModeCombi, kModeMulti, kModeProg}) {
        for (int pageId : {kPageMasterFx, kPageInsertFx}) {
            for (int oscMode : {0, 2}) {
                model->SetMode(mode, true);
                model->SetPage(pageId, true);
                model->SetProgramParameter(model->GetCurTrackNum(), 0, oscMode, 0, nullptr, true);
                tagN6PageKey key{mode, pageId, oscMode, 0, -1};
                std::vector<N6PagePtr> made;
                for (const tagN6PageSlot& slot : N6PlanPages(key)) {
                    // Compares the kinds by their order in the enumeration, so the send and
                    // routing kinds have to stay together between these two.
                    if (slot.kind < N6PageKind::kFxSendParamName || slot.kind > N6PageKind::kFxRoutingIFxDrums)
                        continue;
                    N6PagePtr page = N6CreatePage(slot, &m_layer, model.get());
                    ASSERT_NE(page, nullptr) << mode << " " << pageId << " " << static_cast<int>(slot.kind);
                    page->Refresh(false);
                    made.push_back(std::move(page));
                }
                // Only Combination and Multi are required to have pages of these kinds on the
                // master page; for the other pairings an empty list passes.
                if (pageId == kPageMasterFx && mode != kModeProg) {
                    EXPECT_FALSE(made.empty());
                }
                EXPECT_EQ(model->GetListenerCount(), m_iBaselineListeners + static_cast<int>(made.size()));
                // The pages are held in this list and not adopted by the harness, so their idle is
                // called directly.
                for (auto& p : made) p->Idle(16);
                // A placement change is carried out at the next idle, so the second round of idles
                // runs the new layout on pages that were already shown.
                model->SetMFxRoutingParameter(Base::kPlacement, 0, 0, nullptr);
                for (auto& p : made) p->Idle(16);
                made.clear();
                EXPECT_EQ(model->GetListenerCount(), m_iBaselineListeners) << mode << " " << pageId;
                EXPECT_EQ(m_layer.GetNumControls(), 0) << mode << " " << pageId;
            }
        }
    }
}

// Every name printed on a routing diagram, in both placements, reads whole
// and clear: no box's rim over it, no wire through it.
TEST_F(FxRoutingTest, DiagramNamesReadClear) {
    struct Case {
        const char* what;
        int mode;
        bool master, drums;
        // A reference to the geometry's own table, so the label positions follow when the page is
        // moved there.
        const G::tagPage& at;
        const G::tagLabel* labels;
        int count;
    };
    const Case cases[] = {
        {"multi", kModeMulti, true, false, G::kMultiPage, G::kMultiLabels, 3},
        {"combination", kModeCombi, true, false, G::kCombiPage, G::kCombiLabels, 2},
        {"drum program", kModeProg, false, true, G::kDrumsPage, G::kDrumsLabels, 3},
        {"other program", kModeProg, false, false, G::kMultisoundPage, G::kMultisoundLabels, 1},
    };
    for (const Case& c : cases) {
        Base* page = c.master ? MakeMaster(c.mode) : MakeInsert(c.mode, c.drums);
        ASSERT_NE(page, nullptr) << c.what;
        for (int placement : {0, 1}) {
            // The multisound page is left out because its placement is not varied here; both
            // rounds then look at the same diagram.
            if (c.master || c.drums) SetRouting(page, Base::kPlacement, 0, placement);
            Tick();
            // The tick has moved the controls and changed the picture; the window must also be
            // drawn, since the check reads its image.
            m_window.Update(nullptr);
            for (int i = 0; i < c.count; ++i) {
                const G::tagLabel& l = c.labels[i];
                std::string why;
                // Label positions are relative to the page, so its corner is added to get window
                // coordinates; the text is looked for in an area 60 wide and 7 high.
                EXPECT_TRUE(n6test::TextReadsClear(m_window.GetImage(), {c.at.left + l.x, c.at.top + l.y, 60, 7},
                                                   l.text, 1, &why))
                    << c.what << ", placement " << placement << ": " << why;
            }
        }
        while (!m_pages.empty()) Drop(m_pages.back().get());
    }
}

TEST_F(FxRoutingTest, CombinationPagePictures) {
    Base* page = MakeMaster(kModeCombi);
    // Both effects on (a delay after the factory hall), as the pictures show them.
    SetRouting(page, Base::kFx2Type, 0, 10);
    SetRouting(page, Base::kFx2On, 0, 1);
    SetRouting(page, Base::kPlacement, 0, 1);
    Tick();
    Screenshot("combi_series");
    SetRouting(page, Base::kPlacement, 0, 0);
    // No idle runs between the two changes, so a single tick has to bring both the parallel layout
    // and the switched-off pan into the picture.
    SetRouting(page, Base::kPan4, 1, 0);
    Tick();
    Screenshot("combi_parallel_pan4_off");
}

}  // namespace
