// The preset browser over the real model on the headless window: the model
// calls each browser type makes, the search and card rules, the status kept
// across openings, drag and drop and paste into the user banks (and the
// payloads it refuses), the audition undone sample for sample, every
// control inside its panel's frame, and the pictures of the nine panels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "editor/controls/CN6CtrlList.h"
#include "editor/controls/CPaxCtrlScrollBar.h"
#include "editor/layers/CN6BrowseLayer.h"
#include "editor/layers/CN6LayerManager.h"
#include "editor/layers/N6BrowserDragPayload.h"
#include "model/edit/tagN6BrowserStatus.h"
#include "plugin/CN6Host.h"
#include "plugin/CN6ResourceManager.h"
#include "plugin/N6BitmapGeometry.h"
#include "tests/plugin/ModelTestSupport.h"
#include "tests/plugin/SpineTestHost.h"
#include "tests/support/ReferenceImage.h"
#include "toolkit/CWynBmp.h"
#include "toolkit/CWynClipboard.h"
#include "toolkit/CWynCtrlCharEditText.h"
#include "toolkit/CWynDragFlavor.h"
#include "toolkit/CWynHeadlessWindow.h"
#include "toolkit/CWynMouse.h"
#include "toolkit/CWynOffscreenContext.h"
#include "toolkit/CWynWindow.h"
#include "toolkit/WynToolkitClock.h"

namespace {

// The model, with the browser's calls written down.
class RecordingModel : public CN6Host {
public:
    using CN6Host::CN6Host;
    // Filled in call order with text such as "LoadProgram 0 22 5". Open clears it once the browser
    // is up, and the tests clear it again before an action they measure, because their own direct
    // calls on the model land here too.
    std::vector<std::string> calls;
    // Only the browser's own calls: what the model calls inside them is its business.
    int depth = 0;
    // Raises depth for its own lifetime. In an override that returns the base class's result, the
    // base call still runs with depth raised, and the destructor lowers it afterwards on every way
    // out.
    struct Depth {
        RecordingModel* m;
        explicit Depth(RecordingModel* model) : m(model) { ++m->depth; }
        ~Depth() { --m->depth; }
    };
    // Has to run before the override makes its Depth guard: with the guard first, depth would
    // already be 1 and the call would be dropped.
    void Note(const std::string& s) {
        if (depth == 0) calls.push_back(s);
    }
    // Plain decimals with one space between them. The tests compare whole strings, so a change of
    // this format breaks every expected text written out below.
    static std::string Args(long a, long b) { return std::to_string(a) + " " + std::to_string(b); }
    static std::string Args(long a, long b, long c) { return Args(a, b) + " " + std::to_string(c); }

    // The overrides share one pattern: note the name and arguments at depth 0, raise depth, then
    // run the real model. The browser therefore sees genuine results while nested calls stay out
    // of the record. A new override must keep these three steps in this order.
    void LoadPreviewCombination(long b, long n) override { Note("LoadPreviewCombination " + Args(b, n)); Depth d(this); CN6Host::LoadPreviewCombination(b, n); }
    void LoadPreviewProgram(long t, long b, long n) override { Note("LoadPreviewProgram " + Args(t, b, n)); Depth d(this); CN6Host::LoadPreviewProgram(t, b, n); }
    void LoadPreviewMultiSound(long t, long b, long n) override { Note("LoadPreviewMultiSound " + Args(t, b, n)); Depth d(this); CN6Host::LoadPreviewMultiSound(t, b, n); }
    void LoadPreviewDrumSound(long t, long b, long n) override { Note("LoadPreviewDrumSound " + Args(t, b, n)); Depth d(this); CN6Host::LoadPreviewDrumSound(t, b, n); }
    void LoadPreviewDrumKitFromBrowser(long t, long b, long n) override { Note("LoadPreviewDrumKitFromBrowser " + Args(t, b, n)); Depth d(this); CN6Host::LoadPreviewDrumKitFromBrowser(t, b, n); }
    void LoadPreviewDrumKit(long t, long b, long n) override { Note("LoadPreviewDrumKit " + Args(t, b, n)); Depth d(this); CN6Host::LoadPreviewDrumKit(t, b, n); }
    void LoadCombination(long b, long n) override { Note("LoadCombination " + Args(b, n)); Depth d(this); CN6Host::LoadCombination(b, n); }
    // The bool is passed on but left out of the text, so "LoadProgram 0 0 5" matches whichever
    // value the caller gave.
    void LoadProgram(long t, long b, long n, bool m) override { Note("LoadProgram " + Args(t, b, n)); Depth d(this); CN6Host::LoadProgram(t, b, n, m); }
    // Four numbers: track, oscillator, bank and sound. LoadMultiSound(0, 0, 0, 57) is noted as
    // "LoadMultiSound 0 0 0 57".
    void LoadMultiSound(long t, long o, long b, long n) override { Note("LoadMultiSound " + Args(t, o) + " " + Args(b, n)); Depth d(this); CN6Host::LoadMultiSound(t, o, b, n); }
    void LoadDrumSound(long t, long b, long n) override { Note("LoadDrumSound " + Args(t, b, n)); Depth d(this); CN6Host::LoadDrumSound(t, b, n); }
    void LoadDrumKit(long t, long b, long n) override { Note("LoadDrumKit " + Args(t, b, n)); Depth d(this); CN6Host::LoadDrumKit(t, b, n); }
    // The write calls hand back the base class's answer, so the browser reacts to a write that
    // succeeded or failed just as it would with the plain model.
    bool WriteCombination(long b, long n) override { Note("WriteCombination " + Args(b, n)); Depth d(this); return CN6Host::WriteCombination(b, n); }
    bool WriteProgram(long t, long b, long n) override { Note("WriteProgram " + Args(t, b, n)); Depth d(this); return CN6Host::WriteProgram(t, b, n); }
    bool WriteDrumKit(long t, long b, long n) override { Note("WriteDrumKit " + Args(t, b, n)); Depth d(this); return CN6Host::WriteDrumKit(t, b, n); }
    void RestoreCombination() override { Note("RestoreCombination"); Depth d(this); CN6Host::RestoreCombination(); }
    void RestoreProgram(long t) override { Note("RestoreProgram " + std::to_string(t)); Depth d(this); CN6Host::RestoreProgram(t); }
    void RestoreMultiSound(long t) override { Note("RestoreMultiSound " + std::to_string(t)); Depth d(this); CN6Host::RestoreMultiSound(t); }
    void RestoreDrumSound(long t) override { Note("RestoreDrumSound " + std::to_string(t)); Depth d(this); CN6Host::RestoreDrumSound(t); }
    void RestoreDrumKit(long t) override { Note("RestoreDrumKit " + std::to_string(t)); Depth d(this); CN6Host::RestoreDrumKit(t); }
    void HideBrowserLayer() override { Note("HideBrowserLayer"); Depth d(this); CN6Host::HideBrowserLayer(); }
    // Only the on/off state is written down, as "SetPreviewSolo 1" or "SetPreviewSolo 0"; the
    // store argument is passed through without a trace in the record.
    void SetPreviewSolo(bool on, bool store) override { Note(std::string("SetPreviewSolo ") + (on ? "1" : "0")); Depth d(this); CN6Host::SetPreviewSolo(on, store); }
    void SetPreviewSoloMultiSound(bool on) override { Note(std::string("SetPreviewSoloMultiSound ") + (on ? "1" : "0")); Depth d(this); CN6Host::SetPreviewSoloMultiSound(on); }
    void SetPreviewSoloDrumSound(bool on) override { Note(std::string("SetPreviewSoloDrumSound ") + (on ? "1" : "0")); Depth d(this); CN6Host::SetPreviewSoloDrumSound(on); }
};

// Hands the model the test's window when it asks its owner for one. The pointer is null until
// SetUp has created the window, and TearDown clears it before the window is destroyed, so the
// model is never given a dead one.
struct EditorOwner : modeltest::TestOwner {
    CWynWindow* window = nullptr;
    CWynWindow* GetEditorWindow() override { return window; }
};

// Puts a real model, a headless window and a real layer manager together for each test. Tests act
// through injected mouse events or direct calls on the browser, let Tick carry the effects
// through, then read the recorded calls, the controls or the bitmap. Event delivery and idle work
// happen only when a test pumps or ticks, so a missing Tick shows up as a stale state.
class BrowserLayerTest : public ::testing::Test {
protected:
    // The order matters: the headless window is installed before CreateWindow so that Latest can
    // return the one behind it, the manager is initialized with a model and window that already
    // exist, and the model learns of the manager only once that has succeeded.
    void SetUp() override {
        spinetest::UseBundleResources();
        CWynHeadlessWindow::Install();
        ASSERT_TRUE(CN6ResourceManager::CreateInstance());
        CWynMouse::Initialize(false);
        model = std::make_unique<RecordingModel>(&owner);
        ASSERT_TRUE(model->IsReady());
        model->SetBlockSize(32);
        // The value 1 is only a non-null parent handle. No object stands behind it, so nothing may
        // dereference it.
        ASSERT_TRUE(window.CreateWindow(reinterpret_cast<void*>(1), kN6WindowWidth, kN6WindowHeight));
        owner.window = &window;
        host = CWynHeadlessWindow::Latest();
        manager = std::make_unique<CN6LayerManager>();
        ASSERT_TRUE(manager->Initialize(model.get(), &window));
        model->SetLayerManager(manager.get());
        Tick();
        // The paste test expects nothing to be pastable at first, so a record left by an earlier
        // test must not survive.
        CWynClipboard().Empty();
    }
    // Takes things down in reverse: the model lets go of the manager before it is destroyed, and
    // the window goes before the model.
    void TearDown() override {
        CWynClipboard().Empty();
        // GoogleTest runs TearDown even after a fatal failure in SetUp, so the manager may never
        // have been made. When it exists the model does too, since SetUp makes the model first.
        if (manager) {
            model->SetLayerManager(nullptr);
            manager->Uninitialize();
            manager.reset();
        }
        owner.window = nullptr;
        window.DestroyWindow();
        model.reset();
        CWynMouse::Uninitialize();
        CN6ResourceManager::DestroyInstance();
        CWynHeadlessWindow::Uninstall();
    }
    // One editor tick: the idle work first, then the repaint of what it marked. Tests that look at
    // the bitmap or wait for a browser to appear or vanish tick twice.
    void Tick(int n = 1) {
        for (int i = 0; i < n; ++i) {
            manager->Idle();
            window.FlushUpdateRect();
        }
    }
    // Gives null when no browser is up, which is how the tests check that one has closed. Fetch
    // the pointer again after a close or a new Open rather than keeping the old one.
    CN6BrowseLayer* Browser() { return dynamic_cast<CN6BrowseLayer*>(manager->GetBrowserLayer()); }
    // Without a status the browser comes up with the one the model keeps for that type. Calls made
    // while opening are cleared away, so what a test finds recorded afterwards comes from its own
    // actions.
    CN6BrowseLayer* Open(long type, const tagN6BrowserStatus* status = nullptr) {
        model->ShowBrowserLayer(type, status);
        Tick(2);
        model->calls.clear();
        return Browser();
    }
    // A browser opened in card mode on a card, through the status it keeps.
    CN6BrowseLayer* OpenOnCard(long type, long card) {
        tagN6BrowserStatus s{};
        // The mask names the fields that count. Group is in it although no group is set below: the
        // struct starts zeroed, so this asks for group 0 and overrides a group kept from before.
        s.mask = BrowserStatusMask::BrowseMode | BrowserStatusMask::Card | BrowserStatusMask::Group;
        s.browseMode = 1;
        s.card = static_cast<int32_t>(card);
        return Open(type, &s);
    }
    // A click on list item i through the window.
    void ClickItem(int i) {
        CN6BrowseLayer* b = Browser();
        // A failed assertion here leaves only this helper; the calling test runs on, and its next
        // check reports the missing effect.
        ASSERT_NE(b, nullptr);
        CN6CtrlList* list = b->GetList();
        ASSERT_NE(list, nullptr);
        // A negative view index means the row is scrolled out of sight and has no point to click.
        // Tests that pick a row far down call AutoScroll first.
        const int view = list->IndexToViewIndex(i);
        ASSERT_GE(view, 0) << "item " << i << " is not in view";
        tagWynPoint p{};
        list->ViewIndexToPoint(&p, view);
        tagWynRect r{};
        b->GetRect(&r);
        // The list gives the point relative to the browser, so the browser's own corner is added
        // to get window coordinates. The 3 pixels move the click off the item's edge.
        const int x = r.left + p.x + 3, y = r.top + p.y + 3;
        host->InjectPress(x, y);
        window.MacPumpEvents();
        host->InjectRelease(x, y);
        window.MacPumpEvents();
    }
    // Clicks the middle of a control, whose position is relative to the browser. The click is sent
    // whether the control is enabled or not, which lets tests prove that a greyed button does
    // nothing. A browser must be open.
    void ClickControl(CWynControl* c) {
        ASSERT_NE(c, nullptr);
        tagWynRect r{};
        Browser()->GetRect(&r);
        const int x = r.left + c->GetXPos() + c->GetWidth() / 2, y = r.top + c->GetYPos() + c->GetHeight() / 2;
        host->InjectPress(x, y);
        window.MacPumpEvents();
        host->InjectRelease(x, y);
        window.MacPumpEvents();
    }
    // Appends 32 samples of channel 0 and then 32 of channel 1 for each block, not interleaved.
    // Render(60) gives 60 * 2 * 32 = 3840 floats, so two results can be compared whole when both
    // cover the same number of blocks.
    std::vector<float> Render(int blocks) {
        std::vector<float> all;
        for (int i = 0; i < blocks; ++i) {
            modeltest::Outputs out(32);
            model->VstProcessReplacing(nullptr, out.ptr, 32);
            for (int c = 0; c < 2; ++c) all.insert(all.end(), out.data[c].begin(), out.data[c].end());
        }
        return all;
    }
    static void Mods(int mods) {
        // The toolkit's modifiers as the last event left them.
        if (CWynMouse* m = CWynMouse::GetInstance()) m->SetKeyModifiers(mods);
    }

    // The model keeps a pointer to the owner, so the owner is declared first and outlives it.
    EditorOwner owner;
    std::unique_ptr<RecordingModel> model;
    CWynWindow window;
    // The headless side of the window, used to inject events. It is borrowed, not owned, and must
    // not be used once the window is destroyed.
    CWynHeadlessWindow* host = nullptr;
    std::unique_ptr<CN6LayerManager> manager;
};

using Calls = std::vector<std::string>;

// ---- Audition and apply, per browser type.

struct CallCase {
    const char* name;
    // The model mode set before opening: 0 for the two combination cases, 2 for the program and
    // drum-kit ones.
    int mode;
    long type;
    long card, index;  // the item clicked (in search mode: the first matching one)
    // The select calls must match the record exactly, so an empty list means the click may call
    // nothing. For ok and cancel only the first calls are compared, and further ones may follow.
    Calls select, ok, cancel;
};

// Each case runs twice, once ended with OK and once with Cancel. Both buttons close the browser,
// so every pass sets the mode and opens it anew.
TEST_F(BrowserLayerTest, EachBrowserTypeMakesItsModelCallsOnSelectOkAndCancel) {
    const CallCase cases[] = {
        {"combination", 0, 0, 0, 0, {"LoadPreviewCombination 0 0"}, {"LoadCombination 0 0", "HideBrowserLayer"},
         {"RestoreCombination", "HideBrowserLayer"}},
        {"program", 2, 1, 0, 0, {"LoadPreviewProgram 0 0 0"},
         {"LoadProgram 0 0 0", "LoadPreviewProgram 0 0 0", "HideBrowserLayer"}, {"RestoreProgram 0", "HideBrowserLayer"}},
        {"drum kit", 2, 5, 0, 1, {"LoadPreviewDrumKitFromBrowser 0 0 1"},
         {"LoadDrumKit 0 0 1", "LoadPreviewDrumKit 0 0 1", "HideBrowserLayer"}, {"RestoreDrumKit 0", "HideBrowserLayer"}},
        {"write program", 2, 7, 22, 3, {}, {"WriteProgram 0 22 3", "HideBrowserLayer"}, {"RestoreProgram 0", "HideBrowserLayer"}},
        {"write combination", 0, 6, 22, 4, {}, {"WriteCombination 22 4", "HideBrowserLayer"},
         {"RestoreCombination", "HideBrowserLayer"}},
    };
    for (const CallCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (int step = 0; step < 2; ++step) {
            model->SetMode(c.mode, true);
            Tick(2);
            CN6BrowseLayer* b = Open(c.type);
            ASSERT_NE(b, nullptr);
            // Drops the selection the browser opened with, so the click below is a fresh choice
            // and not a click on what was already chosen.
            b->SetProgramIndex(-1);
            int item = -1;
            for (int i = 0; i < b->GetList()->GetNumItems(); ++i)
                if (b->GetItemData(i)->card == c.card && b->GetItemData(i)->index == c.index) item = i;
            // The item stays -1 when the list lacks the wanted card and index; stopping here
            // avoids scrolling to a row that does not exist.
            ASSERT_GE(item, 0);
            b->GetList()->AutoScroll(item, 0);
            ClickItem(item);
            EXPECT_EQ(model->calls, c.select);
            model->calls.clear();
            ClickControl(b->GetControl(CN6BrowseLayer::kButtonGroup, step == 0 ? CN6BrowseLayer::kOk : CN6BrowseLayer::kCancel));
            const Calls& expected = step == 0 ? c.ok : c.cancel;
            // Must come before the comparison: building a range of expected.size() calls from a
            // shorter record would read past its end.
            ASSERT_GE(model->calls.size(), expected.size());
            EXPECT_EQ(Calls(model->calls.begin(), model->calls.begin() + expected.size()), expected);
            // The model forgets the browser at once, while the layer itself is gone only after the
            // ticks that follow.
            EXPECT_EQ(model->GetShownBrowserType(), -1);
            Tick(2);
            EXPECT_EQ(Browser(), nullptr);
        }
    }
}

TEST_F(BrowserLayerTest, MultisoundOkStaysDisabledOnTheSoundTheOscillatorPlays) {
    model->SetMode(2, true);
    Tick(2);
    CN6BrowseLayer* b = Open(2);
    ASSERT_NE(b, nullptr);
    // What oscillator 1 of track 0 plays now. The browser has to open on exactly this bank and
    // number, which is why there is nothing yet for OK or Apply to do.
    const long bank = model->GetMultiSoundOsc1Bank(0), number = model->GetMultiSoundOsc1Num(0);
    CWynControl* ok = b->GetControl(CN6BrowseLayer::kButtonGroup, CN6BrowseLayer::kOk);
    CWynControl* apply = b->GetControl(CN6BrowseLayer::kButtonGroup, CN6BrowseLayer::kApply);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(b->GetCardIndex(), bank);
    EXPECT_EQ(b->GetProgramIndex(), number);
    EXPECT_FALSE(ok->IsEnabled());
    EXPECT_FALSE(apply->IsEnabled());
    // Another multisound: both come on, and OK loads it into oscillator 1.
    const long other = number == 0 ? 1 : 0;
    b->SetProgramIndex(-1);
    int item = -1;
    for (int i = 0; i < b->GetList()->GetNumItems(); ++i)
        if (b->GetItemData(i)->card == bank && b->GetItemData(i)->index == other) item = i;
    ASSERT_GE(item, 0);
    b->GetList()->AutoScroll(item, 0);
    ClickItem(item);
    EXPECT_TRUE(ok->IsEnabled());
    model->calls.clear();
    ClickControl(ok);
    ASSERT_FALSE(model->calls.empty());
    // Track 0 and oscillator 0, then the bank and sound. If the oscillator played sound 0 of bank
    // 0, the expected text is "LoadMultiSound 0 0 0 1". Only the first call is compared, since
    // closing the browser adds more.
    EXPECT_EQ(model->calls[0], "LoadMultiSound 0 0 " + RecordingModel::Args(bank, other));
}

TEST_F(BrowserLayerTest, AuditionThenCancelRendersWhatSoundedBefore) {
    model->SetMode(2, true);
    Tick(2);
    // A new instance's engine settles over its first blocks, which colours
    // a note started at once: the reference note starts from the settled
    // state the second one meets.
    Render(100);
    // What plays before: a held note through the current program.
    model->MidiInFromGUI(0x90, 60, 100, 0);
    // Skips the first 40 blocks, 1280 samples per channel, and keeps the next 60 as the reference.
    // The second note below must skip the same 40, or the two stretches would not line up.
    Render(40);
    const std::vector<float> reference = Render(60);
    // Two silent renders would also be equal, so the comparison at the end means something only if
    // the note can be heard here.
    ASSERT_GT(*std::max_element(reference.begin(), reference.end()), 0.01f) << "the part sounds";
    // Same again with a browser opened, an audition and Cancel in between:
    // the note is played anew from a fresh model state each time.
    model->MidiInFromGUI(0x80, 60, 0, 0);
    // 400 blocks, or 12800 samples, give the released note time to die away before the browser
    // comes in.
    Render(400);
    CN6BrowseLayer* b = Open(1);
    ASSERT_NE(b, nullptr);
    ClickItem(5);
    // Exactly one recorded call shows that the click really started an audition; without it Cancel
    // would have nothing to undo.
    ASSERT_EQ(model->calls.size(), 1u);
    // Lets the engine run on the auditioned program for a while, so that Cancel has to restore a
    // state that was really in use.
    Render(20);
    ClickControl(b->GetControl(CN6BrowseLayer::kButtonGroup, CN6BrowseLayer::kCancel));
    Tick(2);
    Render(400);
    model->MidiInFromGUI(0x90, 60, 100, 0);
    Render(40);
    // Compares floats for exact equality, with no tolerance: a trace of the audition left in the
    // engine would show in some sample.
    EXPECT_EQ(Render(60), reference);
}

// The oscillator's multisound changed elsewhere (a page, another browser):
// the open browser follows it, in card mode by card and slot, in search mode
// by the listed item, and loses its selection when the new sound is not
// listed; OK and Apply follow what is selected.
TEST_F(BrowserLayerTest, MultisoundBrowserFollowsTheOscillatorsSound) {
    // Runs one browser through both modes in turn. The sound is changed by direct calls on the
    // model, as a page elsewhere would do it, and a tick or two brings the browser up to date.
    model->SetMode(2, true);
    Tick(2);
    CN6BrowseLayer* b = OpenOnCard(2, 0);
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(b->GetBrowseMode(), CN6BrowseLayer::kCard);
    CWynControl* ok = b->GetControl(CN6BrowseLayer::kButtonGroup, CN6BrowseLayer::kOk);
    CWynControl* apply = b->GetControl(CN6BrowseLayer::kButtonGroup, CN6BrowseLayer::kApply);
    ASSERT_NE(ok, nullptr);
    ASSERT_NE(apply, nullptr);
    // A sound far down the card: selected and scrolled into view.
    model->LoadMultiSound(0, 0, 0, 57);
    Tick(2);
    EXPECT_EQ(b->GetDisplayCardIndex(), 0);
    EXPECT_EQ(b->GetCardIndex(), 0);
    EXPECT_EQ(b->GetProgramIndex(), 57);
    // In card mode the rows are the card's slots in order, so the row number equals the sound
    // number. That no longer holds in search mode further down.
    EXPECT_EQ(b->GetList()->GetSelectedItemIndex(), 57);
    EXPECT_GE(b->GetList()->IndexToViewIndex(57), 0) << "the new sound is in view";
    EXPECT_FALSE(ok->IsEnabled()) << "the oscillator already plays it";
    EXPECT_FALSE(apply->IsEnabled());
    // A change on another track is not this browser's business.
    model->LoadMultiSound(1, 0, 0, 12);
    Tick(2);
    EXPECT_EQ(b->GetList()->GetSelectedItemIndex(), 57);

    // Search mode with a category that lists some sounds of card 0 but not all.
    b->SetBrowseMode(CN6BrowseLayer::kSearch, true);
    const uint16_t listedMask = CN6Host::GetMultiSoundInst(0, 57);
    // The loop below looks for the lowest set bit and would not end properly on an empty mask. A
    // mask of 0x28, for example, gives bit 3.
    ASSERT_NE(listedMask, 0);
    int bit = 0;
    while (!(listedMask >> bit & 1)) ++bit;
    // The first sound of bank 0 without that category. The loop condition ends the search as soon
    // as one is found; -1 means every sound has the category, and the test cannot go on.
    long unlisted = -1;
    for (long n = 0; n < CN6Host::GetNumMultiSamplesInBank(0) && unlisted < 0; ++n)
        if (!(CN6Host::GetMultiSoundInst(0, n) >> bit & 1)) unlisted = n;
    ASSERT_GE(unlisted, 0);
    // With this one category chosen, sound 57 is in the list and the unlisted sound is not, which
    // sets up both halves of the check.
    b->SetInstrumentFlags(1u << bit, true);
    Tick(2);
    model->LoadMultiSound(0, 0, 0, 57);
    Tick(2);
    // Under a filter the row number says nothing about the slot, so the row's own card and index
    // are compared instead of the row.
    const int found = b->GetList()->GetSelectedItemIndex();
    ASSERT_GE(found, 0);
    EXPECT_EQ(b->GetItemData(found)->card, 0);
    EXPECT_EQ(b->GetItemData(found)->index, 57);
    EXPECT_FALSE(ok->IsEnabled());
    // Not listed: nothing stays selected, and nothing can be applied.
    model->LoadMultiSound(0, 0, 0, unlisted);
    Tick(2);
    EXPECT_EQ(b->GetList()->GetSelectedItemIndex(), -1);
    EXPECT_EQ(b->GetSelectedItemCardIndex(), -1);
    EXPECT_FALSE(ok->IsEnabled());
    EXPECT_FALSE(apply->IsEnabled());
    // Brings the text boxes up to date before one is read. Box 0 holds the card, box 1 the number
    // and box 2 the name, which reads ten dashes when nothing is selected.
    b->RefreshInfo(false);
    EXPECT_STREQ(static_cast<const char*>(b->GetControl(CN6BrowseLayer::kBoxGroup, 2)->GetPtrValue()), "----------");
    // The test's own LoadMultiSound calls are in the record as well and have to go before Apply is
    // tried.
    model->calls.clear();
    ClickControl(apply);
    EXPECT_TRUE(model->calls.empty()) << "Apply loads nothing";
}

// With solo on, the sound the oscillator changed to is auditioned again;
// without, nothing sounds.
TEST_F(BrowserLayerTest, MultisoundChangeWithSoloOnAuditionsTheNewSound) {
    model->SetMode(2, true);
    Tick(2);
    CN6BrowseLayer* b = Open(2);
    ASSERT_NE(b, nullptr);
    CWynControl* solo = b->GetControl(CN6BrowseLayer::kButtonGroup, CN6BrowseLayer::kSolo);
    ASSERT_NE(solo, nullptr);
    // Counts exact texts for track 0 and bank 0, such as "LoadPreviewMultiSound 0 0 21", so an
    // audition of a different sound does not count.
    auto auditions = [&](long n) {
        return std::count(model->calls.begin(), model->calls.end(), "LoadPreviewMultiSound 0 0 " + std::to_string(n));
    };
    for (bool on : {false, true}) {
        SCOPED_TRACE(on ? "solo on" : "solo off");
        // The button toggles, so it is pressed only when solo is not yet in the wanted state.
        if (static_cast<bool>(model->GetPreviewSoloMultiSound()) != on) ClickControl(solo);
        ASSERT_EQ(static_cast<bool>(model->GetPreviewSoloMultiSound()), on);
        // A Solo press auditions the selection by itself in this browser, so its calls are cleared
        // before the sound is changed.
        model->calls.clear();
        // Each pass loads a different number, 20 and then 21, so the second load is a real change
        // from the first.
        const long n = on ? 21 : 20;
        model->LoadMultiSound(0, 0, 0, n);
        Tick(2);
        EXPECT_EQ(auditions(n), on ? 1 : 0);
    }
}

// The drum-sound browser follows the current key's sound in card mode only.
TEST_F(BrowserLayerTest, DrumSoundBrowserFollowsTheKeysSoundInCardMode) {
    model->SetMode(2, true);
    Tick(2);
    CN6BrowseLayer* b = OpenOnCard(4, 0);
    ASSERT_NE(b, nullptr);
    model->LoadDrumSound(0, 0, 33);
    Tick(2);
    EXPECT_EQ(b->GetProgramIndex(), 33);
    EXPECT_EQ(b->GetList()->GetSelectedItemIndex(), 33);
    b->SetBrowseMode(CN6BrowseLayer::kSearch, true);
    Tick(2);
    // Taken after the switch to search mode, which may itself have changed the selection; only the
    // later load is measured against it.
    const int before = b->GetList()->GetSelectedItemIndex();
    model->LoadDrumSound(0, 0, 12);
    Tick(2);
    EXPECT_EQ(b->GetList()->GetSelectedItemIndex(), before);
}

// Writing a program needs a track that plays one: the OK of the write-program
// browser follows the current track as it changes.
TEST_F(BrowserLayerTest, WriteProgramOkNeedsATrackThatPlaysAProgram) {
    model->SetMode(1, true);
    Tick(2);
    model->LoadProgram(0, 0, 5, false);
    model->ClearPart(1, true);
    // These two checks pin the starting point: track 0 plays a program and track 1 plays nothing.
    // The OK button's state rests on this difference.
    ASSERT_TRUE(model->IsClearable(0));
    ASSERT_FALSE(model->IsClearable(1));
    model->SetCurTrackNum(0);
    Tick(2);
    CN6BrowseLayer* b = Open(7);
    ASSERT_NE(b, nullptr);
    CWynControl* ok = b->GetControl(CN6BrowseLayer::kButtonGroup, CN6BrowseLayer::kOk);
    ASSERT_NE(ok, nullptr);
    EXPECT_FALSE(ok->IsEnabled()) << "no slot chosen";
    ClickItem(3);
    EXPECT_TRUE(ok->IsEnabled());
    model->SetCurTrackNum(1);
    Tick(2);
    EXPECT_FALSE(ok->IsEnabled()) << "the current track plays nothing";
    model->calls.clear();
    // A click on the greyed OK must not write. The record is searched by prefix, so a write to
    // some other slot would be caught as well.
    ClickControl(ok);
    EXPECT_EQ(std::count_if(model->calls.begin(), model->calls.end(),
                            [](const std::string& c) { return c.rfind("WriteProgram", 0) == 0; }),
              0);
    // The chosen slot survives the time spent on the empty track: going back turns OK on again
    // without a new click, and the write goes to slot 3 of card 22.
    model->SetCurTrackNum(0);
    Tick(2);
    EXPECT_TRUE(ok->IsEnabled());
    ClickControl(ok);
    ASSERT_FALSE(model->calls.empty());
    EXPECT_EQ(model->calls[0], "WriteProgram 0 22 3");
}

// ---- Search, cards and list.

TEST_F(BrowserLayerTest, EmptyQueryListsTheSearchableCardsInSearchOrder) {
    tagN6BrowserStatus s{};
    // Both flag fields are in the mask with value 0, so the query is empty whatever categories
    // were kept. Browse mode 0 is search.
    s.mask = BrowserStatusMask::BrowseMode | BrowserStatusMask::InstFlags | BrowserStatusMask::CharacterFlags;
    CN6BrowseLayer* b = Open(0, &s);
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(b->GetBrowseMode(), CN6BrowseLayer::kSearch);
    // Notes a card each time it differs from the row before. A card whose rows were split into two
    // runs would appear twice here and fail the comparison.
    std::vector<int32_t> cards;
    for (int i = 0; i < b->GetList()->GetNumItems(); ++i)
        if (cards.empty() || cards.back() != b->GetItemData(i)->card) cards.push_back(b->GetItemData(i)->card);
    // Built from the layer's own search order, leaving out cards with status bit 2 set and cards
    // without combinations.
    std::vector<int32_t> expected;
    for (int32_t card : CN6BrowseLayer::sm_aiSearchOrder)
        if (!(b->GetCardStatus(card) & 2) && CN6Host::GetNumCombisInBank(card) > 0) expected.push_back(card);
    EXPECT_EQ(cards, expected);
    EXPECT_EQ(cards.front(), 0);
    EXPECT_EQ(std::count(cards.begin(), cards.end(), 23), 0);
    // Only cards 0 and 22 can be chosen.
    for (int i = 0; i < b->GetList()->GetNumItems(); ++i) {
        const int32_t card = b->GetItemData(i)->card;
        EXPECT_EQ(b->GetList()->GetItem(i)->GetEnabled(), card == 0 || card == 22) << i;
    }
}

TEST_F(BrowserLayerTest, CategoryClicksFollowTheSelectionAndPairRules) {
    CN6BrowseLayer* b = Open(1);
    ASSERT_NE(b, nullptr);
    b->SetBrowseMode(CN6BrowseLayer::kSearch, true);
    b->SetInstrumentFlags(0, true);
    b->SetCharacterFlags(0, true);
    // The steps build on each other, so each expected value depends on all the ones before it. The
    // two kinds of switch keep separate flags: the clicks on characters leave the instrument flags
    // alone.
    struct Step {
        bool inst;
        int i;
        int mods;
        uint32_t expect;
    };
    // In numbers, the character flags go 0x2, 0x1, 0x3, 0x103, 0x903 and 0x203. Switches 0 and 1
    // form a pair, and 8 to 11 a group of four. A plain click clears the other members of its own
    // group only, which is why 0x3 stays when 8 and then 9 are clicked.
    const Step steps[] = {
        {true, 3, 0, 1u << 3},                  // one category
        {true, 5, 1, (1u << 3) | (1u << 5)},    // Shift adds
        {true, 3, 1, 1u << 5},                  // Shift takes away
        {true, 5, 0, 0},                        // the only one again clears
        {true, 2, 0, 1u << 2},
        {true, 7, 0, 1u << 7},                  // another replaces
        {false, 1, 0, 1u << 1},
        {false, 0, 0, 1u << 0},                 // its opposite goes
        {false, 1, 1, 0x3},                     // with Shift both
        {false, 8, 0, 0x3 | (1u << 8)},
        {false, 11, 1, 0x3 | (1u << 8) | (1u << 11)},
        {false, 9, 0, 0x3 | (1u << 9)},         // alone in its group of four
    };
    for (const Step& s : steps) {
        // The handlers are called directly, without a mouse event, so the modifiers they look up
        // have to be put in place first.
        Mods(s.mods);
        if (s.inst)
            b->OnSwitchInstrument(nullptr, s.i, static_cast<int>(0x80000000u));
        else
            b->OnSwitchCharacter(nullptr, s.i, static_cast<int>(0x80000000u));
        EXPECT_EQ(s.inst ? b->GetInstrumentFlags() : b->GetCharacterFlags(), s.expect) << (s.inst ? "inst " : "char ") << s.i;
    }
    Mods(0);
}

TEST_F(BrowserLayerTest, SearchListsExactlyTheItemsWithEveryChosenCategory) {
    CN6BrowseLayer* b = Open(1);
    ASSERT_NE(b, nullptr);
    b->SetBrowseMode(CN6BrowseLayer::kSearch, true);
    b->SetCharacterFlags(0, false);
    b->SetInstrumentFlags((1u << 3) | (1u << 5), true);
    Tick();
    // Counts the matches straight from the model. 0x28 is bits 3 and 5 together, and comparing
    // with 0x28 demands both: a program with 0x08 alone does not count. The right count, plus the
    // check of each row below, shows that nothing is missing and nothing is extra.
    size_t expected = 0;
    for (int32_t card : CN6BrowseLayer::sm_aiSearchOrder) {
        if (b->GetCardStatus(card) & 2) continue;
        for (long n = 0; n < CN6Host::GetNumProgsInBank(card); ++n)
            if ((model->GetProgInst(card, n) & 0x28) == 0x28) ++expected;
    }
    EXPECT_EQ(static_cast<size_t>(b->GetList()->GetNumItems()), expected);
    for (int i = 0; i < b->GetList()->GetNumItems(); ++i)
        EXPECT_EQ(model->GetProgInst(b->GetItemData(i)->card, b->GetItemData(i)->index) & 0x28, 0x28);
}

TEST_F(BrowserLayerTest, ShiftGreysTheCategoriesNoListedItemHas) {
    CN6BrowseLayer* b = Open(1);
    ASSERT_NE(b, nullptr);
    b->SetBrowseMode(CN6BrowseLayer::kSearch, true);
    b->SetInstrumentFlags(1u << 0, true);
    b->SetCharacterFlags(0, true);
    Tick();
    // Read before Shift goes down: these are the categories found among the programs listed for
    // category 0.
    const uint32_t found = b->GetFoundInstruments();
    // The switches pick up the modifier on the next tick, not at once, so each change of Shift is
    // followed by one.
    Mods(1);
    Tick();
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(b->GetControl(CN6BrowseLayer::kInstGroup, i)->IsEnabled(), ((found >> i) & 1) != 0) << i;
    Mods(0);
    Tick();
    for (int i = 0; i < 16; ++i) EXPECT_TRUE(b->GetControl(CN6BrowseLayer::kInstGroup, i)->IsEnabled()) << i;
}

TEST_F(BrowserLayerTest, ScrollMaximumCountsWholeColumnsBeyondTheVisibleOnes) {
    CN6BrowseLayer* b = Open(1);
    ASSERT_NE(b, nullptr);
    struct Case {
        int items, max;
    };
    // Ten items make a column and five columns are visible, so the maximum is the number of
    // columns, rounded up, minus 5, and not below 0. 51 items need 6 columns and give 1; 50 fill
    // exactly 5 and give 0; 23 need 3 and also give 0.
    for (const Case& c : {Case{23, 0}, Case{60, 1}, Case{50, 0}, Case{51, 1}, Case{0, 0}}) {
        b->ClearListItems(false);
        const tagN6BrowserItemData d{1, 0, 0, 0};
        for (int i = 0; i < c.items; ++i) b->InsertListItem(i, "X", &d, false);
        EXPECT_EQ(b->GetScrollBar()->GetMaxIntValue(), c.max) << c.items;
    }
}

// The scroll bar's held arrow steps once on the press, again after 500 ms,
// then every 30 ms, on the time the editor's ticks report: 17 ms apart
// here, so the 30th tick steps, then ticks 32, 33, 35, 37 (the leftover of
// each 30 ms carries over). The release stops it.
uint64_t g_browserClock = 1000;

TEST_F(BrowserLayerTest, AHeldScrollArrowRepeatsOnTheTimeTheTicksReport) {
    // The clock value lives outside the test so that the lambda needs no capture and can serve as
    // a plain function. The earlier clock is put back at the end for the tests that follow.
    const WynClockFunction previous = WynSetToolkitClock([] { return g_browserClock; });
    CN6BrowseLayer* b = Open(1);
    ASSERT_NE(b, nullptr);
    b->ClearListItems(false);
    const tagN6BrowserItemData d{1, 0, 0, 0};
    // 400 items are 40 columns, 35 more than are visible, so the bar has room for every step and
    // does not stop at its end.
    for (int i = 0; i < 400; ++i) b->InsertListItem(i, "X", &d, false);
    CPaxCtrlScrollBar* bar = b->GetScrollBar();
    ASSERT_GT(bar->GetMaxIntValue(), 10);
    Tick();  // the first tick on this clock
    tagWynRect r{};
    b->GetRect(&r);
    // Three pixels in from the right end of the bar, at half its height, lies on the arrow that
    // scrolls forward.
    const int x = r.left + bar->GetXPos() + bar->GetWidth() - 3, y = r.top + bar->GetYPos() + bar->GetHeight() / 2;
    host->InjectPress(x, y);
    window.MacPumpEvents();
    std::vector<int> stepped;
    int last = bar->GetIntValue();
    // The step made by the press itself is entered as tick 0.
    if (last == 1) stepped.push_back(0);
    // In milliseconds: tick 30 is at 510, which passes 500 with 10 left over. Tick 31 makes 27,
    // tick 32 makes 44 and steps with 14 left, tick 33 makes 31 and steps with 1 left. Tick 35
    // reaches 35, leaving 5, and tick 37 reaches 39. Dropping the leftovers would shift the later
    // steps.
    for (int tick = 1; tick <= 38; ++tick) {
        g_browserClock += 17;
        Tick();
        if (bar->GetIntValue() != last) stepped.push_back(tick);
        last = bar->GetIntValue();
    }
    host->InjectRelease(x, y);
    window.MacPumpEvents();
    // Ten more ticks add 170 ms, enough for several repeats if the release had not been noticed.
    for (int tick = 0; tick < 10; ++tick) {
        g_browserClock += 17;
        Tick();
    }
    EXPECT_EQ(stepped, (std::vector<int>{0, 30, 32, 33, 35, 37}));
    EXPECT_EQ(bar->GetIntValue(), 6) << "nothing after the release";
    EXPECT_EQ(b->GetList()->GetCurrentLine(), 6) << "the list follows";
    WynSetToolkitClock(previous);
}

TEST_F(BrowserLayerTest, CardModeShowsThePresetCardsAndU01AndGreysEmptyCards) {
    tagN6BrowserStatus s{};
    s.mask = BrowserStatusMask::BrowseMode | BrowserStatusMask::Card | BrowserStatusMask::Group | BrowserStatusMask::DataType;
    s.browseMode = 1;
    s.card = 0;
    s.dataType = 0;
    CN6BrowseLayer* b = Open(0, &s);
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(b->GetBrowseMode(), CN6BrowseLayer::kCard);
    std::vector<long> shown;
    // The group may have gaps and hidden switches. Only those that exist and are shown count, and
    // each is translated to the card it stands for.
    for (int i = 0; i < b->GetNumControls(CN6BrowseLayer::kCardGroup); ++i)
        if (CWynControl* c = b->GetControl(CN6BrowseLayer::kCardGroup, i); c && c->IsShown())
            shown.push_back(b->GetCardIndexForCardSwitch(0, i));
    std::vector<long> expected;
    for (long card = 0; card <= 21; ++card) expected.push_back(card);
    expected.push_back(22);
    EXPECT_EQ(shown, expected);
    // The drum-sound browser numbers with three digits; its empty cards are grey.
    CN6BrowseLayer* ds = Open(4);
    ASSERT_NE(ds, nullptr);
    // Slot 7 has to read "007" here; in the program browser the same box uses two digits, as in
    // "05".
    ds->SetCardAndProgram(0, 7);
    ds->RefreshInfo(false);
    EXPECT_STREQ(static_cast<const char*>(ds->GetControl(CN6BrowseLayer::kBoxGroup, 1)->GetPtrValue()), "007");
    // In this browser the switch number is used as the bank number directly, without a
    // translation.
    for (int i = 0; i < ds->GetNumControls(CN6BrowseLayer::kCardGroup); ++i)
        EXPECT_EQ(ds->GetControl(CN6BrowseLayer::kCardGroup, i)->IsEnabled(), CN6Host::GetNumDrumSamplesInBank(i) > 0) << i;
}

// A card mode kept on a card that holds nothing of the type (here a
// multisound browser given an empty card) shows card 0, lit, with its sounds.
TEST_F(BrowserLayerTest, CardModeOnAnEmptyCardShowsCardZero) {
    model->SetMode(2, true);
    Tick(2);
    const long empty = 4;
    // Guards the premise: if card 4 ever held multisounds, the rest would test nothing.
    ASSERT_EQ(CN6Host::GetNumMultiSamplesInBank(empty), 0);
    CN6BrowseLayer* b = OpenOnCard(2, empty);
    ASSERT_NE(b, nullptr);
    Tick(2);
    EXPECT_EQ(b->GetDisplayCardIndex(), 0);
    EXPECT_EQ(b->GetList()->GetNumItems(), CN6Host::GetNumMultiSamplesInBank(0));
    EXPECT_EQ(b->GetControl(CN6BrowseLayer::kCardGroup, 0)->GetIntValue(), 1);
    EXPECT_FALSE(b->GetControl(CN6BrowseLayer::kCardGroup, empty)->IsEnabled());
    std::string why;
    EXPECT_TRUE(n6test::MatchesReference(*b->GetOffscreen()->GetBitmap(),
                                         "tests/editor/layers/reference/browser-multisound-empty-card.png", &why))
        << why;
    // The memory-card layer pointing an open browser at an empty card: the same.
    b->SetDisplayCardIndex(1, true);
    Tick(2);
    ASSERT_EQ(b->GetDisplayCardIndex(), 1);
    // Card 16 is the empty one here. The request arrives through the layer manager while the
    // browser is already open, a different path from the status used at opening.
    manager->SetBrowserCardIndex(16);
    Tick(2);
    EXPECT_EQ(b->GetDisplayCardIndex(), 0);
    EXPECT_EQ(b->GetList()->GetNumItems(), CN6Host::GetNumMultiSamplesInBank(0));
}

// The first user card in card mode: its picture and detail band name it.
TEST_F(BrowserLayerTest, UserCardLooksLikeItsReference) {
    model->SetMode(2, true);
    Tick(2);
    CN6BrowseLayer* b = OpenOnCard(1, 22);
    ASSERT_NE(b, nullptr);
    Tick(2);
    // Makes sure the browser really stands on card 22 before the pictures are compared; otherwise
    // a wrong card would show up only as a picture difference.
    ASSERT_EQ(b->GetDisplayCardIndex(), 22);
    std::string why;
    EXPECT_TRUE(n6test::MatchesReference(*b->GetOffscreen()->GetBitmap(),
                                         "tests/editor/layers/reference/browser-program-user-card.png", &why))
        << why;
}

TEST_F(BrowserLayerTest, NothingSelectedReadsDashes) {
    CN6BrowseLayer* b = Open(1);
    ASSERT_NE(b, nullptr);
    // -1 for both card and program means no selection. The boxes then read three and ten dashes
    // instead of a number and a name.
    b->SetCardAndProgram(-1, -1);
    b->RefreshInfo(false);
    EXPECT_STREQ(static_cast<const char*>(b->GetControl(CN6BrowseLayer::kBoxGroup, 0)->GetPtrValue()), "---");
    EXPECT_STREQ(static_cast<const char*>(b->GetControl(CN6BrowseLayer::kBoxGroup, 2)->GetPtrValue()), "----------");
}

TEST_F(BrowserLayerTest, StatusIsSavedAtCloseAndRestoredAtOpen) {
    CN6BrowseLayer* b = Open(1);
    ASSERT_NE(b, nullptr);
    // 0x24 is bits 2 and 5, and 0x5 is bits 0 and 2: values unlikely to match by chance, so
    // finding them again shows that they were carried over.
    b->SetInstrumentFlags(0x24, false);
    b->SetCharacterFlags(0x5, false);
    b->SetBrowseMode(CN6BrowseLayer::kCard, false);
    b->SetGroup(0);
    b->SetDisplayCardIndex(22, true);
    model->HideBrowserLayer();
    Tick(2);
    ASSERT_EQ(Browser(), nullptr);
    const tagN6BrowserStatus* s = model->GetBrowserStatus(1);
    EXPECT_EQ(s->instFlags, 0x24u);
    EXPECT_EQ(s->characterFlags, 0x5u);
    EXPECT_EQ(s->browseMode, 1);
    EXPECT_EQ(s->displayedCard, 22);
    // Opened with no status of its own, so what it shows comes from what the model kept at the
    // close.
    b = Open(1);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetInstrumentFlags(), 0x24u);
    EXPECT_EQ(b->GetBrowseMode(), CN6BrowseLayer::kCard);
}

// The write browsers keep a write bank where the others keep cards: a
// status's card (16) is the bank at opening; on an open write browser only
// the displayed-card field (64) moves it; closing stores it in that field.
// No browser stores the item it had selected.
TEST_F(BrowserLayerTest, WriteBrowsersTakeTheirBankFromTheStatusAndNoBrowserSavesItsItem) {
    model->SetMode(2, true);
    Tick(2);
    tagN6BrowserStatus s{};
    // Only the card field counts here, and in a write browser that means the write bank.
    s.mask = BrowserStatusMask::Card;
    s.card = 23;
    CN6BrowseLayer* b = Open(7, &s);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetWriteBank(), 23);
    ASSERT_EQ(b->GetList()->GetNumItems(), 50);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(b->GetItemData(i)->card, 23) << i;
    // Shown again while open: the card field does not move the bank...
    tagN6BrowserStatus t{};
    t.mask = BrowserStatusMask::Card;
    t.card = 24;
    model->ShowBrowserLayer(7, &t);
    Tick(2);
    // Showing the same type again keeps the layer that is open and only applies the status to it,
    // so the pointer stays good.
    ASSERT_EQ(Browser(), b);
    EXPECT_EQ(b->GetWriteBank(), 23);
    // ...the displayed-card field does.
    t.mask = BrowserStatusMask::DisplayedCard;
    t.displayedCard = 22;
    model->ShowBrowserLayer(7, &t);
    Tick(2);
    EXPECT_EQ(b->GetWriteBank(), 22);
    b->SetWriteBank(24, true);
    model->HideBrowserLayer();
    Tick(2);
    EXPECT_EQ(model->GetBrowserStatus(7)->displayedCard, 24);

    // The program browser: cards and group saved, the item not.
    tagN6BrowserStatus u{};
    u.mask = BrowserStatusMask::Item | BrowserStatusMask::BrowseMode | BrowserStatusMask::Card;
    u.item = 7;
    u.browseMode = 1;
    u.card = 0;
    b = Open(1, &u);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetProgramIndex(), 7);
    ClickItem(2);
    ASSERT_EQ(b->GetProgramIndex(), 2);
    b->SetDisplayCardIndex(22, true);
    Tick(2);
    model->HideBrowserLayer();
    Tick(2);
    const tagN6BrowserStatus* saved = model->GetBrowserStatus(1);
    // The 7 is what the opening status brought in. The click on item 2 changed the browser's
    // selection but not the kept value.
    EXPECT_EQ(saved->item, 7) << "the selected item is not saved";
    EXPECT_EQ(saved->card, 0);
    EXPECT_EQ(saved->displayedCard, 22);
    EXPECT_EQ(saved->group, 0);
    EXPECT_EQ(saved->browseMode, 1);
}

// The write-program browser stores the categories chosen with its switches
// as the written slot's.
TEST_F(BrowserLayerTest, WriteProgramStoresTheChosenCategories) {
    model->SetMode(2, true);
    model->LoadProgram(0, 0, 5, false);
    Tick(2);
    // OK needs a current track that plays a program; without one the last click would write
    // nothing and the checks would fail for the wrong reason.
    ASSERT_TRUE(model->IsClearable(0));
    CN6BrowseLayer* b = Open(7);
    ASSERT_NE(b, nullptr);
    ClickControl(b->GetControl(CN6BrowseLayer::kInstGroup, 4));
    // Characters 2 and 9 belong to different groups, so the second plain click leaves the first
    // choice standing and both flags are expected.
    ClickControl(b->GetControl(CN6BrowseLayer::kCharGroup, 2));
    ClickControl(b->GetControl(CN6BrowseLayer::kCharGroup, 9));
    ASSERT_EQ(b->GetInstrumentFlags(), 1u << 4);
    ASSERT_EQ(b->GetCharacterFlags(), (1u << 2) | (1u << 9));
    ClickItem(6);
    EXPECT_TRUE(model->calls.empty()) << "choosing a slot auditions nothing";
    ClickControl(b->GetControl(CN6BrowseLayer::kButtonGroup, CN6BrowseLayer::kOk));
    // Read back from the model's user card, not from the browser: slot 6 of card 22 must now hold
    // the chosen flags.
    EXPECT_EQ(model->GetProgInst(22, 6), 1u << 4);
    EXPECT_EQ(model->GetProgCharacter(22, 6), (1u << 2) | (1u << 9));
}

// Solo: the combination browser offers it only while it shows programs, and
// going back to combinations turns it off; a Solo press in a multisound
// browser auditions the selection again, in the others it only switches.
TEST_F(BrowserLayerTest, SoloFollowsTheDataTypeAndReauditionsOnlyMultisounds) {
    model->SetMode(0, true);
    Tick(2);
    CN6BrowseLayer* b = Open(0);
    ASSERT_NE(b, nullptr);
    CWynControl* solo = b->GetControl(CN6BrowseLayer::kButtonGroup, CN6BrowseLayer::kSolo);
    ASSERT_NE(solo, nullptr);
    ClickItem(0);
    EXPECT_FALSE(solo->IsEnabled()) << "no solo for combinations";
    ClickControl(b->GetControl(CN6BrowseLayer::kModeGroup, 1));  // programs
    Tick(2);
    ASSERT_EQ(b->GetDataType(), CN6BrowseLayer::kProg);
    ClickItem(0);
    EXPECT_TRUE(solo->IsEnabled());
    ClickControl(solo);
    ASSERT_TRUE(model->GetPreviewSolo());
    model->calls.clear();
    ClickControl(b->GetControl(CN6BrowseLayer::kModeGroup, 0));  // combinations
    Tick(2);
    EXPECT_FALSE(model->GetPreviewSolo());
    // Exactly one call, so leaving the program list switches solo off once and does not repeat it.
    EXPECT_EQ(std::count(model->calls.begin(), model->calls.end(), std::string("SetPreviewSolo 0")), 1);
    EXPECT_FALSE(solo->IsEnabled());

    model->SetMode(2, true);
    Tick(2);
    const struct {
        long type;
        const char* audition;
    } cases[] = {{2, "LoadPreviewMultiSound"}, {4, "LoadPreviewDrumSound"}, {1, "LoadPreviewProgram"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        b = Open(c.type);
        ASSERT_NE(b, nullptr);
        solo = b->GetControl(CN6BrowseLayer::kButtonGroup, CN6BrowseLayer::kSolo);
        b->SetProgramIndex(-1);
        b->GetList()->AutoScroll(0, 0);
        ClickItem(3);
        ASSERT_TRUE(solo->IsEnabled());
        // The first press and the second leave solo in opposite states. Multisounds are auditioned
        // again on both, the other two types on neither.
        for (int press = 0; press < 2; ++press) {
            model->calls.clear();
            ClickControl(solo);
            const long n = std::count_if(model->calls.begin(), model->calls.end(),
                                         [&](const std::string& call) { return call.rfind(c.audition, 0) == 0; });
            EXPECT_EQ(n, c.type == 2 ? 1 : 0) << "press " << press;
        }
        model->HideBrowserLayer();
        Tick(2);
    }
}

// Variants: the write-combination browser has one write-bank switch (U01)
// and lists the 50 slots of that bank; the drum-kit browser answers only its
// first two instrument switches.
TEST_F(BrowserLayerTest, WriteBankSwitchAndDrumKitCategories) {
    model->SetMode(0, true);
    Tick(2);
    CN6BrowseLayer* b = Open(6);
    ASSERT_NE(b, nullptr);
    int banks = 0;
    // The group can have empty places, so the switches that exist are counted, not the size of the
    // group. The comparison adds 1 or 0.
    for (int i = 0; i < b->GetNumControls(CN6BrowseLayer::kWriteBankGroup); ++i)
        banks += b->GetControl(CN6BrowseLayer::kWriteBankGroup, i) != nullptr;
    EXPECT_EQ(banks, 1);
    EXPECT_EQ(b->GetControl(CN6BrowseLayer::kWriteBankGroup, 0)->GetIntValue(), 1);
    ASSERT_EQ(b->GetList()->GetNumItems(), 50);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(b->GetItemData(i)->card, 22);
        EXPECT_EQ(b->GetItemData(i)->index, i);
    }
    model->HideBrowserLayer();
    model->SetMode(2, true);
    Tick(2);
    tagN6BrowserStatus s{};
    s.mask = BrowserStatusMask::BrowseMode | BrowserStatusMask::InstFlags;
    b = Open(5, &s);
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(b->GetBrowseMode(), CN6BrowseLayer::kSearch);
    for (int i = 0; i < b->GetNumControls(CN6BrowseLayer::kInstGroup); ++i) {
        // Cleared before each click so that every switch is judged alone: switch 0 must give 1,
        // switch 1 must give 2, and the rest must leave 0.
        b->SetInstrumentFlags(0, true);
        Tick();
        ClickControl(b->GetControl(CN6BrowseLayer::kInstGroup, i));
        EXPECT_EQ(b->GetInstrumentFlags(), i < 2 ? 1u << i : 0u) << i;
    }
}

TEST_F(BrowserLayerTest, ClicksOnTheBrowserNeverReachTheLayersBelow) {
    CN6BrowseLayer* b = Open(1);
    ASSERT_NE(b, nullptr);
    tagWynRect r{};
    b->GetRect(&r);
    for (int button : {1, 2, 3}) {
        // A result of true tells the caller that the event has been dealt with, so it is not
        // offered to a layer underneath.
        EXPECT_TRUE(b->OnWynMouseLButtonDown(nullptr, 2, 2, 0));
        (void)button;
    }
    EXPECT_TRUE(b->OnWynMouseRButtonDown(nullptr, 2, 2, 0));
    EXPECT_TRUE(b->OnWynMouseMButtonDown(nullptr, 2, 2, 0));
    EXPECT_TRUE(b->OnWynMouseMove(nullptr, 2, 2, 0));
    // A click on an empty part changes nothing of the model.
    const int mode = model->GetMode();
    host->InjectPress(r.left + 4, r.bottom - 4);
    window.MacPumpEvents();
    host->InjectRelease(r.left + 4, r.bottom - 4);
    window.MacPumpEvents();
    Tick();
    EXPECT_EQ(model->GetMode(), mode);
    EXPECT_NE(Browser(), nullptr);
}

// ---- Drag, copy and paste.

class BrowserDragTest : public BrowserLayerTest {
protected:
    // Opens on the card through the status and then sets the displayed card as well, so the list
    // shows that card's slots before a drop is tried.
    CN6BrowseLayer* OpenUserCard(long type, long card) {
        CN6BrowseLayer* b = OpenOnCard(type, card);
        if (b) {
            b->SetDisplayCardIndex(card, true);
            Tick();
        }
        return b;
    }
    // Reads one slot as raw bytes. The type is the data type carried in a drag, 0 combination, 1
    // program, 4 drum kit, and not the browser type. The buffer is sized for that record before
    // the cast; for other types it comes back zeroed.
    std::vector<uint8_t> Record(int32_t type, long card, long index) {
        std::vector<uint8_t> r(N6BrowserDragPayload::RecordSize(type));
        if (type == 0) model->GetCombiDataFromBrowser(reinterpret_cast<COMBI*>(r.data()), card, index);
        if (type == 1) model->GetProgDataFromBrowser(reinterpret_cast<PROG*>(r.data()), card, index);
        if (type == 4) model->GetDrumKitDataFromBrowser(reinterpret_cast<DRUMKIT*>(r.data()), card, index);
        return r;
    }
    // Distinct programs in slots 0-9 of card 22.
    void NameSlots(long card, int32_t type = 1, int count = 10) {
        // Each record starts as a copy of a preset from card 0, so all its fields but the name are
        // ordinary data. The name begins at byte 0 and has 13 bytes including its closing zero;
        // "SLOT 03" needs 8 of them.
        for (int i = 0; i < count; ++i) {
            std::vector<uint8_t> r = Record(type, 0, i);
            ASSERT_LT(std::snprintf(reinterpret_cast<char*>(r.data()), 13, "SLOT %02d", i), 13);
            if (type == 1) {
                ASSERT_TRUE(model->SetProgDataFromBrowser(reinterpret_cast<PROG*>(r.data()), card, i));
            }
            if (type == 4) {
                ASSERT_TRUE(model->SetDrumKitDataFromBrowser(reinterpret_cast<DRUMKIT*>(r.data()), card, i));
            }
        }
    }
    // The length search stops at 13 bytes, so even a name without its closing zero is read within
    // its field.
    std::string Name(int32_t type, long card, long index) {
        std::vector<uint8_t> r = Record(type, card, index);
        return std::string(reinterpret_cast<const char*>(r.data()), strnlen(reinterpret_cast<const char*>(r.data()), 13));
    }
    // Skips the mouse and hands the payload straight to the browser with a target slot, then
    // returns the effect it reports. In mods, 0 is no key, 2 Command and 4 Option.
    int Drop(CN6BrowseLayer* b, const std::vector<uint8_t>& payload, long target, int mods) {
        CWynDragFlavor f;
        EXPECT_TRUE(f.Create(8, 8));
        f.AddData(CN6BrowseLayer::GetDragType(b->GetDataType()), payload.data(), payload.size(), -1);
        return b->OnDragReceive(&f, target, mods);
    }
    // What the browser itself would put into a drag for that slot, including its own identifier.
    // Tests alter these bytes to imitate another browser or a damaged payload.
    std::vector<uint8_t> PayloadOf(CN6BrowseLayer* b, long card, long index) {
        std::vector<uint8_t> p;
        const tagN6BrowserItemData d{b->GetDataType(), static_cast<int32_t>(card), static_cast<int32_t>(index), 0};
        EXPECT_TRUE(b->BuildDragPayload(d, &p));
        return p;
    }
};

TEST_F(BrowserDragTest, SwapInsertAndCopyInsideU01ChangeTheStoredBank) {
    NameSlots(22);
    CN6BrowseLayer* b = OpenUserCard(1, 22);
    ASSERT_NE(b, nullptr);
    // No key: slots 3 and 7 change places, both captions follow.
    EXPECT_EQ(Drop(b, PayloadOf(b, 22, 3), 7, 0), CWynDragFlavor::kEffectMove);
    EXPECT_EQ(Name(1, 22, 7), "SLOT 03");
    EXPECT_EQ(Name(1, 22, 3), "SLOT 07");
    EXPECT_STREQ(b->GetList()->GetItem(7)->GetCaptionPtr(), "SLOT 03");
    EXPECT_STREQ(b->GetList()->GetItem(3)->GetCaptionPtr(), "SLOT 07");
    // Puts the names back in the model, so the next drop starts from the same order and does not
    // depend on the one before.
    NameSlots(22);
    // Command: 4-7 move up, the dragged one lands in 7 and is selected.
    EXPECT_EQ(Drop(b, PayloadOf(b, 22, 3), 7, 2), CWynDragFlavor::kEffectAlias);
    // After the insertion slots 3 to 6 read 04, 05, 06 and 07, and the dragged 03 stands in slot
    // 7. Nothing is lost or doubled.
    for (int i = 3; i < 7; ++i) EXPECT_EQ(Name(1, 22, i), "SLOT 0" + std::to_string(i + 1));
    EXPECT_EQ(Name(1, 22, 7), "SLOT 03");
    EXPECT_EQ(b->GetProgramIndex(), 7);
    NameSlots(22);
    // Option: a copy; slot 3 stays.
    EXPECT_EQ(Drop(b, PayloadOf(b, 22, 3), 7, 4), CWynDragFlavor::kEffectCopy);
    EXPECT_EQ(Name(1, 22, 7), "SLOT 03");
    EXPECT_EQ(Name(1, 22, 3), "SLOT 03");
}

TEST_F(BrowserDragTest, ADragFromAnotherBrowserIsACopyAndPresetCardsRefuse) {
    NameSlots(22);
    CN6BrowseLayer* b = OpenUserCard(1, 22);
    ASSERT_NE(b, nullptr);
    std::vector<uint8_t> foreign = PayloadOf(b, 0, 5);
    foreign[0] ^= 0xFF;  // another browser's identifier
    // No key is held, which would be a swap inside one browser. The foreign identifier makes it a
    // copy, and the source slot stays as it is.
    EXPECT_EQ(Drop(b, foreign, 0, 0), CWynDragFlavor::kEffectCopy);
    EXPECT_EQ(Name(1, 22, 0), Name(1, 0, 5));
    // A preset card takes nothing.
    b->SetDisplayCardIndex(0, true);
    Tick();
    const std::string before = Name(1, 0, 1);
    EXPECT_EQ(Drop(b, foreign, 1, 0), CWynDragFlavor::kEffectNone);
    EXPECT_EQ(Name(1, 0, 1), before);
    // Search mode takes nothing either.
    b->SetBrowseMode(CN6BrowseLayer::kSearch, true);
    Tick();
    // Starts at a value that is none of the expected effects, so a 0 at the end shows that the
    // browser wrote it.
    int effect = 9;
    CWynDragFlavor f;
    ASSERT_TRUE(f.Create(8, 8));
    f.AddData(CN6BrowseLayer::GetDragType(1), foreign.data(), foreign.size(), -1);
    EXPECT_TRUE(!b->OnWynCtrlDragReceive(b->GetList(), &f, 3, 3, 0, &effect) || effect == 0);
    EXPECT_EQ(effect, 0);
}

// While a drag passes over the list, the feedback tells what the drop would
// do: a move, an insertion or a copy on a user card, nothing (and no drop
// mark) on a preset card or in search mode.
TEST_F(BrowserDragTest, DragFeedbackShowsWhatTheDropWouldDo) {
    CN6BrowseLayer* b = OpenUserCard(1, 22);
    ASSERT_NE(b, nullptr);
    const std::vector<uint8_t> own = PayloadOf(b, 22, 3);
    std::vector<uint8_t> foreign = own;
    foreign[0] ^= 0xFF;
    const struct {
        const char* what;
        bool fromHere;
        int mods;
        long card;  // -1: search mode
        int effect;
    } cases[] = {
        {"own, no key", true, 0, 22, CWynDragFlavor::kEffectMove},
        {"own, Command", true, 2, 22, CWynDragFlavor::kEffectAlias},
        {"own, Option", true, 4, 22, CWynDragFlavor::kEffectCopy},
        {"another browser's", false, 0, 22, CWynDragFlavor::kEffectCopy},
        {"on a preset card", false, 0, 0, CWynDragFlavor::kEffectNone},
        {"in search mode", true, 0, -1, CWynDragFlavor::kEffectNone},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        b->SetBrowseMode(c.card < 0 ? CN6BrowseLayer::kSearch : CN6BrowseLayer::kCard, true);
        if (c.card >= 0) b->SetDisplayCardIndex(c.card, true);
        Tick();
        CN6CtrlList* list = b->GetList();
        tagWynPoint p{};
        list->ViewIndexToPoint(&p, list->IndexToViewIndex(std::max(0, list->GetCurrentLine() * 10 + 5)));
        CWynDragFlavor f;
        ASSERT_TRUE(f.Create(8, 8));
        const std::vector<uint8_t>& payload = c.fromHere ? own : foreign;
        f.AddData(CN6BrowseLayer::GetDragType(1), payload.data(), payload.size(), -1);
        int effect = -1;
        // The list hears points of its own.
        b->OnWynCtrlDragTrackingInControl(list, &f, p.x - list->GetXPos() + 3, p.y - list->GetYPos() + 3, c.mods, &effect);
        EXPECT_EQ(effect, c.effect);
        // The drop mark and the effect have to agree; a mark over a place that refuses the drop
        // would mislead the user.
        EXPECT_EQ(list->GetShowDropTarget(), c.effect != CWynDragFlavor::kEffectNone);
        EXPECT_TRUE(b->OnWynCtrlDragTrackingLeaveControl(list));
        EXPECT_EQ(list->GetDropTargetItemIndex(), -1);
    }
}

// The slot that took a drop is the selection, whatever was chosen before on
// another card: the boxes name it and OK loads it.
TEST_F(BrowserDragTest, TheDroppedSlotIsWhatTheBoxesShowAndOkLoads) {
    const struct {
        const char* what;
        bool fromHere;
        int mods;
    } cases[] = {{"swap", true, 0}, {"insertion", true, 2}, {"copy", false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        NameSlots(22);
        CN6BrowseLayer* b = OpenUserCard(1, 0);
        ASSERT_NE(b, nullptr);
        ClickItem(2);
        ASSERT_EQ(b->GetCardIndex(), 0);
        b->SetDisplayCardIndex(22, true);
        Tick();
        // The source is slot 1 and the target slot 5. The swap, the insertion and the copy all
        // leave "SLOT 01" in slot 5, so one set of checks serves the three cases.
        std::vector<uint8_t> payload = PayloadOf(b, 22, 1);
        if (!c.fromHere) payload[0] ^= 0xFF;
        ASSERT_NE(Drop(b, payload, 5, c.mods), CWynDragFlavor::kEffectNone);
        Tick();
        EXPECT_EQ(b->GetList()->GetSelectedItemIndex(), 5);
        EXPECT_STREQ(static_cast<const char*>(b->GetControl(CN6BrowseLayer::kBoxGroup, 0)->GetPtrValue()), "U01");
        EXPECT_STREQ(static_cast<const char*>(b->GetControl(CN6BrowseLayer::kBoxGroup, 1)->GetPtrValue()), "05");
        // Only the start of the name box is compared, so text that follows the name does not
        // matter.
        EXPECT_EQ(std::string(static_cast<const char*>(b->GetControl(CN6BrowseLayer::kBoxGroup, 2)->GetPtrValue())).rfind("SLOT 01", 0), 0u);
        CWynControl* ok = b->GetControl(CN6BrowseLayer::kButtonGroup, CN6BrowseLayer::kOk);
        EXPECT_TRUE(ok->IsEnabled());
        model->calls.clear();
        ClickControl(ok);
        ASSERT_FALSE(model->calls.empty());
        EXPECT_EQ(model->calls[0], "LoadProgram 0 22 5");
        // Lets the closed browser go away before the next case opens one of its own.
        Tick(2);
    }
}

TEST_F(BrowserDragTest, DrumKitInsertionMovesOnlyOnTheFirstTwoUserCards) {
    // The 4 is the drum-kit data type, while the browser opened next is type 5; the two numberings
    // differ.
    NameSlots(22, 4);
    CN6BrowseLayer* b = OpenUserCard(5, 22);
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(b->GetDataType(), 4);
    EXPECT_EQ(Drop(b, PayloadOf(b, 22, 1), 4, 2), CWynDragFlavor::kEffectAlias);
    EXPECT_EQ(Name(4, 22, 4), "SLOT 01");
    // Cards 24 and 25 hold no drum kits: a move there changes nothing.
    b->SetDisplayCardIndex(24, true);
    EXPECT_EQ(Drop(b, PayloadOf(b, 22, 1), 4, 2), CWynDragFlavor::kEffectNone);
}

TEST_F(BrowserDragTest, ForgedAndShortPayloadsAreRefusedWithTheBanksUnchanged) {
    NameSlots(22);
    CN6BrowseLayer* b = OpenUserCard(1, 22);
    ASSERT_NE(b, nullptr);
    const std::vector<uint8_t> good = PayloadOf(b, 22, 2);
    // Payload layout as these cases use it: the identifier comes first, the data type ends at byte
    // 19, the card fills bytes 20 to 23 and the index starts at 24, high byte first, with the
    // record from byte 32 on. Changing byte 23 thus changes the low part of the card, and 0xFF in
    // byte 20 makes it negative.
    auto with = [&](size_t at, uint8_t v) {
        std::vector<uint8_t> p = good;
        p[at] = v;
        return p;
    };
    struct Case {
        const char* what;
        std::vector<uint8_t> payload;
        int mods;
    };
    std::vector<uint8_t> unterminated = good;
    // Fills the whole 13-byte name at the start of the record and leaves no room for a closing
    // zero.
    std::memset(unterminated.data() + 32, 'A', 13);
    std::vector<uint8_t> farIndex = good;
    // The high byte turns index 2 into 0x7F000002, or 2130706434.
    farIndex[24] = 0x7F;  // index 2^31 - ...: far beyond the card
    const Case cases[] = {
        {"empty", {}, 0},
        {"header only", std::vector<uint8_t>(good.begin(), good.begin() + 32), 0},
        {"one byte short", std::vector<uint8_t>(good.begin(), good.end() - 1), 0},
        {"one byte long", [&] { auto p = good; p.push_back(0); return p; }(), 0},
        {"another data type", with(19, 0), 0},
        {"a card beyond the table", with(23, 40), 0},
        {"a negative card", with(20, 0xFF), 0},
        {"an index beyond the card", farIndex, 0},
        {"a name without its end", unterminated, 4},
        {"swap with a preset source", with(23, 0), 0},
    };
    // The names of all 50 slots are compared after every case, not just the target slot, so a
    // refused drop that had already moved something would be noticed.
    std::vector<std::string> before;
    for (int i = 0; i < 50; ++i) before.push_back(Name(1, 22, i));
    for (const Case& c : cases) {
        EXPECT_EQ(Drop(b, c.payload, 5, c.mods), CWynDragFlavor::kEffectNone) << c.what;
        for (int i = 0; i < 50; ++i) ASSERT_EQ(Name(1, 22, i), before[i]) << c.what;
    }
}

TEST_F(BrowserDragTest, PasteIsOfferedOnUserSlotsOnlyWithARecordOnTheClipboard) {
    CN6BrowseLayer* b = OpenUserCard(1, 22);
    ASSERT_NE(b, nullptr);
    EXPECT_FALSE(b->IsPastable(3));
    ASSERT_TRUE(model->CopyProgToClipboard(0, 9));
    EXPECT_TRUE(b->IsPastable(3));
    // Command 1 pastes: the record copied from slot 9 of card 0 ends up in slot 3, in the bank and
    // in the list caption alike.
    b->DoContextCommand(1, 3);
    EXPECT_EQ(Name(1, 22, 3), Name(1, 0, 9));
    EXPECT_STREQ(b->GetList()->GetItem(3)->GetCaptionPtr(), Name(1, 0, 9).c_str());
    b->SetDisplayCardIndex(0, true);
    Tick();
    // The clipboard still holds the program, so this refusal comes from the preset card and not
    // from a missing record.
    EXPECT_FALSE(b->IsPastable(3));
}

TEST_F(BrowserDragTest, EachBrowserCarriesItsOwnRandomIdentifier) {
    CN6BrowseLayer* first = Open(1);
    ASSERT_NE(first, nullptr);
    // Copied out of the layer, since opening the second browser replaces the first and its pointer
    // can no longer be used.
    std::vector<uint8_t> a(first->GetInstanceId(), first->GetInstanceId() + 16);
    CN6BrowseLayer* second = Open(0);
    ASSERT_NE(second, nullptr);
    std::vector<uint8_t> b(second->GetInstanceId(), second->GetInstanceId() + 16);
    EXPECT_NE(a, b);
    EXPECT_NE(a, std::vector<uint8_t>(16, 0));
}

// ---- Pictures.

// Every control of every panel, in both browse modes, stands inside the
// panel's frame, and the frame runs whole round it.
TEST_F(BrowserLayerTest, ControlsStayInsideTheFrame) {
    model->SetMode(0, true);
    Tick(2);
    for (long type = 0; type < 9; ++type)
        for (CN6BrowseLayer::BrowseMode mode : {CN6BrowseLayer::kSearch, CN6BrowseLayer::kCard}) {
            SCOPED_TRACE("type " + std::to_string(type) + (mode == CN6BrowseLayer::kSearch ? " search" : " card"));
            CN6BrowseLayer* b = Open(type);
            ASSERT_NE(b, nullptr);
            b->SetBrowseMode(mode, true);
            Tick(2);
            const CWynBmp& shot = *b->GetOffscreen()->GetBitmap();
            const int w = shot.GetWidth(), h = shot.GetHeight();
            for (int g = 0; g < CN6BrowseLayer::kGroups; ++g)
                for (int i = 0; i < b->GetNumControls(g); ++i) {
                    const CWynControl* c = b->GetControl(g, i);
                    if (!c || !c->IsShown()) continue;
                    tagWynRect r{};
                    c->GetRect(&r);
                    // Leaves the outermost pixel on each side free, because the frame is drawn
                    // there. In a panel 400 wide, for example, a control may reach from 1 to 399.
                    EXPECT_TRUE(r.left >= 1 && r.top >= 1 && r.right <= w - 1 && r.bottom <= h - 1)
                        << "group " << g << " control " << i << " at " << r.left << "," << r.top << "-" << r.right
                        << "," << r.bottom;
                }
            // Masks off the top byte, so that only the colour parts of the pixels are compared.
            const uint32_t line = b->GetLayout().lineColour & 0xFFFFFF;
            // Counts wrong pixels along all four edges. The corners are looked at twice, which
            // does no harm since only 0 passes.
            int broken = 0;
            for (int x = 0; x < w; ++x)
                broken += ((shot.GetPixel(x, 0) & 0xFFFFFF) != line) + ((shot.GetPixel(x, h - 1) & 0xFFFFFF) != line);
            for (int y = 0; y < h; ++y)
                broken += ((shot.GetPixel(0, y) & 0xFFFFFF) != line) + ((shot.GetPixel(w - 1, y) & 0xFFFFFF) != line);
            EXPECT_EQ(broken, 0) << "frame pixels covered";
            model->HideBrowserLayer();
            Tick(2);
        }
}

TEST_F(BrowserLayerTest, EveryVariantLooksLikeItsReference) {
    // The position is the browser type, and the text is part of the picture's file name.
    // Reordering it would compare panels with the wrong pictures.
    const char* names[9] = {"combination", "program", "multisound-1", "multisound-2", "drum-sound",
                            "drum-kit", "write-combination", "write-program", "write-drum-kit"};
    model->SetMode(0, true);
    Tick(2);
    // Each type is opened over the one before, without closing it first, so the pictures also
    // depend on the new browser replacing the old one completely.
    for (long type = 0; type < 9; ++type) {
        SCOPED_TRACE(names[type]);
        CN6BrowseLayer* b = Open(type);
        ASSERT_NE(b, nullptr);
        Tick(2);
        std::string why;
        EXPECT_TRUE(n6test::MatchesReference(*b->GetOffscreen()->GetBitmap(),
                                             std::string("tests/editor/layers/reference/browser-") + names[type] + ".png",
                                             &why))
            << why;
    }
}

}  // namespace

