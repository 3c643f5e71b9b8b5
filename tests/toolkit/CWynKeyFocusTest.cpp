/*
 * Checks how a toolkit window turns host keyboard events into listener calls, and which listener
 * gets them. The tests inject events into the headless host window and pump the toolkit window,
 * which delivers them to the listener holding the key focus; a listener that logs its calls makes
 * their order comparable. Two states are kept apart: who the holder is, and whether the window has
 * the keyboard from the host. A holder can outlast the keyboard, so hand-over, release and
 * destruction are covered as well as key conversion.
 */
#include "toolkit/CWynKeyFocus.h"

#include <gtest/gtest.h>

#include <memory>

#include "tests/toolkit/ToolkitTestSupport.h"
#include "toolkit/CWynControl.h"
#include "toolkit/CWynKeyFocusListener.h"
#include "toolkit/CWynWindow.h"

namespace {

using Log = std::vector<std::string>;

// Writes its calls to a log it does not own, so the log must outlive its time as holder. Two
// holders can share one log, which puts their calls in a single order. OnWynKeyRepeat is left to
// the base class.
class LogHolder : public CWynKeyFocusListener {
public:
    LogHolder(std::string name, Log* log) : m_sName(std::move(name)), m_pLog(log) {}
    void OnWynKeySetFocus(CWynKeyFocus*) override { m_pLog->push_back(m_sName + " set"); }
    void OnWynKeyLostFocus(CWynKeyFocus*) override { m_pLog->push_back(m_sName + " lost"); }
    bool OnWynKeyDown(CWynKeyFocus*, int c, int k, int m) override {
        m_pLog->push_back(m_sName + " down " + std::to_string(c) + " " + std::to_string(k) + " " +
                          std::to_string(m));
        // Reporting the key as handled does not hold back the character: 'a' is still expected to
        // log a down and then a char.
        return true;
    }
    bool OnWynKeyUp(CWynKeyFocus*, int c, int k, int) override {
        m_pLog->push_back(m_sName + " up " + std::to_string(c) + " " + std::to_string(k));
        return false;
    }
    bool OnWynKeyChar(CWynKeyFocus*, int c) override {
        m_pLog->push_back(m_sName + " char " + std::to_string(c));
        return false;
    }
    bool OnWynKeyText(CWynKeyFocus*, const char* text) override {
        m_pLog->push_back(m_sName + " text " + text);
        return false;
    }

private:
    std::string m_sName;
    Log* m_pLog;
};

class KeyFocusTest : public toolkittest::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        ASSERT_TRUE(m_window.CreateWindow(Parent(), 50, 50));
        // Read right after CreateWindow, so that the latest headless window is the one behind
        // m_window.
        m_host = CWynHeadlessWindow::Latest();
    }
    void TearDown() override {
        m_window.DestroyWindow();
        HeadlessTest::TearDown();
    }
    // Pumps as well as injects, so the log can be compared as soon as this returns.
    void Key(WynHostEventKind kind, int c, int vk, int m = 0) {
        m_host->InjectKey(kind, c, vk, m);
        m_window.MacPumpEvents();
    }
    CWynWindow m_window;
    CWynHeadlessWindow* m_host = nullptr;
};

struct KeyCase {
    int charCode, virtualKey;
    Log expected;
};

TEST_F(KeyFocusTest, KeyEventsAreConvertedForTheHolder) {
    Log log;
    LogHolder holder("h", &log);
    ASSERT_TRUE(m_window.SetFocus(&holder));
    EXPECT_TRUE(m_window.IsFocused(&holder));
    EXPECT_EQ(m_host->GetKeyFocusRequests(), 1);
    // Rows give a host character and key code, then the calls expected after conversion, logged as
    // character, key and modifiers. Either number may change: keypad enter goes in as 3 and 76 and
    // comes out as 13 and 13, while return keeps 13 but gets key 0.
    const KeyCase cases[] = {
        {'a', 0, {"h down 97 0 0", "h char 97"}},
        {28, 123, {"h down 28 37 0"}},          // left arrow: no char
        {3, 76, {"h down 13 13 0"}},            // keypad enter
        {13, 36, {"h down 13 0 0"}},            // return
        {-56, 0, {"h down -56 0 0"}},           // 200 as a signed byte: down only
        {8, 51, {"h down 8 8 0"}},
        {127, 117, {"h down 127 46 0"}},
    };
    for (const KeyCase& c : cases) {
        // In the first round this also drops the "h set" entry left by SetFocus.
        log.clear();
        Key(WynHostEventKind::kKeyDown, c.charCode, c.virtualKey);
        EXPECT_EQ(log, c.expected) << c.charCode;
    }
    log.clear();
    Key(WynHostEventKind::kKeyRepeat, 'b', 0, kWynModShift);  // repeat falls back to down
    Key(WynHostEventKind::kKeyUp, 'b', 0);
    EXPECT_EQ(log, (Log{"h down 98 0 1", "h char 98", "h up 98 0"}));
    // Typed text: a letter beyond ASCII, or what an input method composed,
    // comes whole after the key's down; one ASCII character is a char.
    const std::pair<const char*, Log> texts[] = {
        {"\xC3\xA9", {"h down -61 0 0", "h text \xC3\xA9", "h up -61 0"}},
        {"ab", {"h down 97 0 0", "h text ab", "h up 97 0"}},
        {"x", {"h down 120 0 0", "h char 120", "h up 120 0"}},
    };
    // One InjectText yields the down, the text or char, and the up. Down and up carry the first
    // byte as a signed value: 0xC3 is 195, and 195 - 256 gives -61.
    for (const auto& [text, expected] : texts) {
        log.clear();
        m_host->InjectText(text);
        m_window.MacPumpEvents();
        EXPECT_EQ(log, expected) << text;
    }
    // The holder and its log are locals that die before TearDown destroys the window, so the focus
    // is given up first.
    m_window.ReleaseFocus(nullptr);
}

TEST_F(KeyFocusTest, FocusHandOverAndSystemFocus) {
    Log log;
    LogHolder first("first", &log), second("second", &log);
    m_window.SetFocus(&first);
    m_window.SetFocus(&second);
    EXPECT_EQ(log, (Log{"first set", "first lost", "second set"}));
    log.clear();
    WynHostEvent focusOut{};
    focusOut.kind = WynHostEventKind::kFocusOut;
    m_host->Inject(focusOut);
    m_window.MacPumpEvents();
    EXPECT_FALSE(m_window.IsFocused(&second));
    EXPECT_EQ(m_window.GetKeyFocus()->GetListener(), &second);  // holder kept
    // Setting the same holder again is not a no-op after a focus-out: it is focused once more and
    // logs a second "set".
    m_window.SetFocus(&second);
    EXPECT_TRUE(m_window.IsFocused(&second));
    EXPECT_EQ(log, (Log{"second lost", "second set"}));
    log.clear();
    m_window.ReleaseFocus(&first);  // not the holder: nothing
    EXPECT_TRUE(log.empty());
    m_window.ReleaseFocus(&second);
    EXPECT_EQ(log, (Log{"second lost"}));
    // No holder: keys go nowhere.
    Key(WynHostEventKind::kKeyDown, 'a', 0);
    // The one entry is the earlier "second lost", since the log was not cleared; the key added
    // nothing.
    EXPECT_EQ(log.size(), 1u);
}

TEST(KeyFocusListenerTest, EmptyListenerHandlesNothing) {
    // The focus pointer passed below is null, so the default handlers must answer without using
    // it.
    CWynKeyFocusListener l;
    EXPECT_FALSE(l.OnWynKeyDown(nullptr, 'a', 0, 0));
    EXPECT_FALSE(l.OnWynKeyRepeat(nullptr, 'a', 0, 0));
    EXPECT_FALSE(l.OnWynKeyUp(nullptr, 'a', 0, 0));
    EXPECT_FALSE(l.OnWynKeyChar(nullptr, 'a'));
    EXPECT_FALSE(l.OnWynKeyIsPointInside(nullptr, 0, 0));
}

}  // namespace

namespace {

// The host's window gets the keyboard back as soon as nobody in the editor
// holds the key focus; a press alone never takes it.
TEST_F(KeyFocusTest, TheKeyboardIsHeldOnlyWhileThereIsAHolder) {
    Log log;
    LogHolder field("field", &log), other("other", &log);
    m_host->InjectPress(10, 10);
    m_host->InjectRelease(10, 10);
    m_window.MacPumpEvents();
    EXPECT_EQ(m_host->GetKeyFocusRequests(), 0) << "a click leaves the keyboard with the host";
    EXPECT_FALSE(m_host->HasKeyboard());

    m_window.SetFocus(&field);
    EXPECT_TRUE(m_host->HasKeyboard());
    m_window.SetFocus(&other);  // handed over inside the editor: kept
    EXPECT_TRUE(m_host->HasKeyboard());
    // HasKeyboard alone would miss a keyboard given back and requested again during the hand-over;
    // the count rules that out.
    EXPECT_EQ(m_host->GetKeyFocusReturns(), 0);
    m_window.ReleaseFocus(&other);
    EXPECT_FALSE(m_host->HasKeyboard());
    EXPECT_EQ(m_host->GetKeyFocusReturns(), 1);
    m_window.ReleaseFocus(nullptr);  // nobody held it: nothing more to give back
    EXPECT_EQ(m_host->GetKeyFocusReturns(), 1);
}

}  // namespace

namespace {

// A control or a layer that holds the key focus while the host has the
// keyboard (after a FocusOut) and is then destroyed and freed: the holder
// goes with it, so the focus return and the next key call nothing freed.
TEST_F(KeyFocusTest, AHolderDestroyedWhileTheHostHasTheKeyboardIsNoLongerTheHolder) {
    WynHostEvent focusOut{}, focusIn{};
    focusOut.kind = WynHostEventKind::kFocusOut;
    focusIn.kind = WynHostEventKind::kFocusIn;
    const struct {
        const char* name;
        bool layer;  // else a control on a layer
    } holders[] = {{"a control", false}, {"a layer", true}};
    for (const auto& c : holders) {
        SCOPED_TRACE(c.name);
        auto layer = std::make_unique<CWynWindowLayer>();
        auto control = std::make_unique<CWynControl>();
        ASSERT_TRUE(layer->Create(0, 0, 50, 50, &m_window));
        ASSERT_TRUE(control->Create({5, 5, 20, 20}, 0, 0));
        layer->AddControl(control.get(), false);
        // The cast gives both arms the listener type, the one GetListener() is compared with
        // below.
        CWynKeyFocusListener* holder = c.layer ? static_cast<CWynKeyFocusListener*>(layer.get()) : control.get();
        if (c.layer)
            ASSERT_TRUE(layer->SetFocus(holder));
        else
            control->SetFocus(0);
        ASSERT_EQ(m_window.GetKeyFocus()->GetListener(), holder);
        // The focus-out comes before the destruction because it leaves a holder that is registered
        // but not focused, the state in which a stale pointer could linger.
        m_host->Inject(focusOut);
        m_window.MacPumpEvents();
        ASSERT_FALSE(m_window.GetKeyFocus()->IsFocused());
        ASSERT_EQ(m_window.GetKeyFocus()->GetListener(), holder) << "kept for the keyboard's return";
        if (c.layer)
            layer->Destroy();
        else
            control->Destroy();
        EXPECT_EQ(m_window.GetKeyFocus()->GetListener(), nullptr) << "destroyed, it holds nothing";
        if (c.layer) {
            // The layer leaves the window before it is freed, so the window keeps no pointer to
            // it.
            m_window.RemoveLayer(layer.get(), false);
            layer.reset();
        }
        control.reset();
        // Not pumped here: the pump inside the next Key call handles the focus return along with
        // the key down.
        m_host->Inject(focusIn);
        Key(WynHostEventKind::kKeyDown, 'a', 0);
        Key(WynHostEventKind::kKeyUp, 'a', 0);
        EXPECT_EQ(m_window.GetKeyFocus()->GetListener(), nullptr);
        // Only the control row still has its layer. It must leave m_window, which serves both
        // rows, before the unique_ptr frees it at the end of the round.
        if (layer) {
            layer->Destroy();
            m_window.RemoveLayer(layer.get(), false);
        }
    }
}

}  // namespace
