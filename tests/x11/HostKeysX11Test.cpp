// The keyboard stays the host's while the real plug-in's editor is used on a
// real X server: after a knob drag (or a click on the name box) the control
// keeps its arrow keys, every key it does not use (Space, Control-S, a
// function key) reaches the host's window, and the keyboard goes back to
// the host's window when the pointer leaves the editor. While a text is
// typed (the name box, a knob's value) the field keeps what it types, and
// a shortcut it has no use for (Control-S) still reaches the host.
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "editor/layers/N6UpperLayerGeometry.h"
#include "editor/pages/N6OscPageGeometry.h"
#include "model/data/PROG.h"
#include "model/data/PROG_MODE.h"
#include "model/data/TIMBRE.h"
#include "model/data/tagN6AllData.h"
#include "plugin/N6BitmapGeometry.h"

// Last: Xlib's macros clash with names of the test framework.
#include "tests/x11/X11PluginFixture.h"

#include <X11/keysym.h>

namespace {

namespace O = N6OscPageGeometry;

class HostKeysX11Test : public x11test::X11PluginFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LoadPlugin(48000, 256));
        ASSERT_NO_FATAL_FAILURE(OpenEditor());
        // Program mode on the Osc page.
        std::vector<uint8_t> image = Image();
        SetMode(image, 2);
        SetPage(image, 2, 5);
        SetProgOscMode(ProgModeProg(ProgMode(image)), 0);
        Load(image, 30);
        // The host's window hears keys and has the keyboard.
        XSelectInput(m_pDisplay, m_parent, KeyPressMask | KeyReleaseMask);
        XSetInputFocus(m_pDisplay, m_parent, RevertToParent, CurrentTime);
        XSync(m_pDisplay, False);
    }
    static PROG_MODE& ProgMode(std::vector<uint8_t>& image) {
        return *reinterpret_cast<PROG_MODE*>(image.data() + AllDataOfs::ModeBlock + ModeBlockOfs::ProgModeRecord);
    }
    int Level() {
        std::vector<uint8_t> image = Image();
        return ProgVdaOscLevel(ProgModeProg(ProgMode(image)), 0);
    }
    Window Focus() { return x11test::KeyboardHolder(m_pDisplay); }
    // Types one key (with a modifier key held when one is given) while the
    // editor idles; whether the host's window heard the key's press and
    // release, with the modifier's state.
    bool HostHears(KeySym sym, KeySym modifier = NoSymbol, unsigned int state = 0) {
        while (XPending(m_pDisplay)) {
            XEvent drop;
            XNextEvent(m_pDisplay, &drop);
        }
        const KeyCode code = XKeysymToKeycode(m_pDisplay, sym);
        const KeyCode held = modifier != NoSymbol ? XKeysymToKeycode(m_pDisplay, modifier) : 0;
        if (held) XTestFakeKeyEvent(m_pDisplay, held, True, CurrentTime);
        XTestFakeKeyEvent(m_pDisplay, code, True, CurrentTime);
        XTestFakeKeyEvent(m_pDisplay, code, False, CurrentTime);
        if (held) XTestFakeKeyEvent(m_pDisplay, held, False, CurrentTime);
        XSync(m_pDisplay, False);
        bool pressed = false, released = false;
        for (int i = 0; i < 40 && !(pressed && released); ++i) {
            Idle(1);
            XEvent e;
            while (XCheckWindowEvent(m_pDisplay, m_parent, KeyPressMask | KeyReleaseMask, &e)) {
                if (e.xkey.keycode != code || (e.xkey.state & state) != state) continue;
                (e.type == KeyPress ? pressed : released) = true;
            }
        }
        return pressed && released;
    }
};

TEST_F(HostKeysX11Test, WhatTookTheKeyboardKeepsItsOwnKeysAndTheHostGetsTheRest) {
    const O::tagKnob& k = O::kBaseKnobs[0];
    const int knobX = kN6LeftWidth + O::kOsc1Page.left + k.x + 17;
    const int knobY = kN6UpperHeight + O::kOsc1Page.top + k.y + 4;
    const tagN6UpperTextPlace& name = N6UpperLayerGeometry::kText[0];
    enum Taker { kKnobDragged, kNameClicked, kNameTyped, kKnobTyped };
    const struct {
        const char* name;
        Taker taker;
    } takers[] = {{"a knob dragged", kKnobDragged},
                  {"the name box clicked", kNameClicked},
                  {"the name box being typed in", kNameTyped},
                  {"a knob's value being typed", kKnobTyped}};
    const struct {
        const char* name;
        KeySym sym, modifier;
        unsigned int state;
        bool whileTyping;  // the host's also while a text is typed
    } hostKeys[] = {
        {"Space (the transport)", XK_space, NoSymbol, 0, false},
        {"Control-S (save)", XK_s, XK_Control_L, ControlMask, true},
        {"F5, a key the editor cannot even read", XK_F5, NoSymbol, 0, true},
    };
    for (const auto& taker : takers) {
        SCOPED_TRACE(taker.name);
        XSetInputFocus(m_pDisplay, m_parent, RevertToParent, CurrentTime);
        ASSERT_EQ(Focus(), m_parent);
        const bool typed = taker.taker == kNameTyped || taker.taker == kKnobTyped;
        switch (taker.taker) {
            case kKnobDragged:
                x11test::MoveTo(m_pDisplay, knobX, knobY);
                ASSERT_TRUE(HostHears(XK_space)) << "keys over the editor are the host's to begin with";
                Drag(knobX, knobY, 0, 10, 5);
                break;
            case kNameClicked:
                Click(name.x + 30, name.y + 8);
                break;
            case kNameTyped:
                x11test::DoubleClick(m_pDisplay, m_host, name.x + 30, name.y + 8);
                break;
            case kKnobTyped:
                x11test::DoubleClick(m_pDisplay, m_host, knobX, knobY);
                break;
        }
        ASSERT_NE(Focus(), m_parent) << "it took the keyboard";
        for (const auto& key : hostKeys)
            EXPECT_EQ(HostHears(key.sym, key.modifier, key.state), !typed || key.whileTyping) << key.name;
        if (taker.taker == kKnobDragged) {
            const int dragged = Level();
            EXPECT_FALSE(HostHears(XK_Up)) << "the knob's own key";
            EXPECT_GT(Level(), dragged) << "and it turned the knob";
        }
        if (typed) {
            // The shortcut left the entry open: its Escape is still the
            // field's, and closing the entry gives the keyboard back.
            EXPECT_FALSE(HostHears(XK_Escape));
            EXPECT_EQ(Focus(), m_parent);
        }
        // The pointer goes to the host's window outside the editor.
        x11test::MoveTo(m_pDisplay, kN6WindowWidth + 40, 40);
        Idle(10);
        EXPECT_EQ(Focus(), m_parent) << "the keyboard is the host's again";
    }
}

}  // namespace
