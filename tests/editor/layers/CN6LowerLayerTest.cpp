// The lower strip over the real model: keys and wheels send MIDI into the
// model's input; what the model reports back shows at the next idle tick.
#include "editor/layers/CN6LowerLayer.h"

#include "editor/layers/N6LowerLayerGeometry.h"
#include "plugin/N6KeyboardLayout.h"
#include "tests/editor/layers/EditorLayersFixture.h"

namespace {

using layertest::Midi;

constexpr int kStripTop = kN6UpperHeight + kN6MiddleHeight;

class LowerLayerTest : public layertest::EditorLayersTest {
protected:
    CN6LowerLayer* Lower() { return dynamic_cast<CN6LowerLayer*>(manager->GetLowerLayer()); }
    // A point on a key in window coordinates: low on the white keys (where
    // only they are) or high (where the black keys reach).
    static int KeyX(int note) {
        const int key = note - kN6KeyboardLowestNote;
        return kN6KeyboardX + N6KeyboardKeyLeft(key) + (N6KeyboardIsBlack(key) ? 4 : 6);
    }
    static int LowY() { return kStripTop + kN6KeyboardY + kN6KeyboardHeight - 8; }
    static int HighY() { return kStripTop + kN6KeyboardY + 20; }
    static int WheelX(int row) { return kN6LowerWheelRows[row].x + kN6WheelWidth / 2; }
    static int WheelY(int row) { return kStripTop + kN6LowerWheelRows[row].y + kN6WheelHeight / 2; }
    static Midi Status(Midi m) { return {m[0] & 0xF0, m[1], m[2]}; }
    std::vector<Midi> TakeStatusMidi() {
        std::vector<Midi> out;
        for (const Midi& m : TakeMidi()) out.push_back(Status(m));
        return out;
    }
    bool KeyLit(int note) {
        const int key = note - kN6KeyboardLowestNote;
        const int32_t* row = N6GetKeyboardLayout().keys[key];
        return (Lower()->GetKeyboard()->GetSliceState(row[0]) & static_cast<uint32_t>(row[2])) != 0;
    }
};

TEST_F(LowerLayerTest, IsCreatedWithTheEditorBelowTheMiddlePanels) {
    ASSERT_NE(Lower(), nullptr);
    tagWynRect r{};
    Lower()->GetRect(&r);
    EXPECT_EQ(r.top, kStripTop);
    EXPECT_EQ(r.bottom - r.top, kN6LowerHeight);
    EXPECT_EQ(r.right - r.left, kN6WindowWidth);
    // At rest the bend wheel shows its middle frame, the modulation wheel its lowest.
    EXPECT_EQ(Lower()->GetWheel(0)->GetFrame(), 64);
    EXPECT_EQ(Lower()->GetWheel(1)->GetFrame(), 0);
}

TEST_F(LowerLayerTest, PressingAndReleasingC4SendsNoteOnAndVelocityZero) {
    const int channel = static_cast<int>(model->GetTrackParameter(model->GetCurTrackNum(), 11, 0, nullptr) & 15);
    Press(KeyX(60), LowY());
    Release(KeyX(60), LowY());
    EXPECT_EQ(TakeMidi(), (std::vector<Midi>{{0x90 | channel, 60, 127}, {0x90 | channel, 60, 0}}));
}

TEST_F(LowerLayerTest, GlissandoSoundsTheNextKeyBeforeTheLastStops) {
    struct Case {
        const char* name;
        int y;
        std::vector<Midi> expected;
    };
    const Case cases[] = {
        {"white keys only", LowY(), {{0x90, 60, 127}, {0x90, 62, 127}, {0x90, 60, 0}, {0x90, 62, 0}}},
        {"across the black key", HighY(),
         {{0x90, 60, 127}, {0x90, 61, 127}, {0x90, 60, 0}, {0x90, 62, 127}, {0x90, 61, 0}, {0x90, 62, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Press(KeyX(60), c.y);
        for (int x = KeyX(60); x <= KeyX(62); ++x) Move(x, c.y);
        Release(KeyX(62), c.y);
        EXPECT_EQ(TakeStatusMidi(), c.expected);
    }
}

TEST_F(LowerLayerTest, BendWheelTopBottomAndSpringBack) {
    // Up past the top, down past the bottom, then let go.
    Press(WheelX(0), WheelY(0));
    for (int dy = 1; dy <= 80; ++dy) Move(WheelX(0), WheelY(0) - dy);
    std::vector<Midi> up = TakeStatusMidi();
    ASSERT_FALSE(up.empty());
    EXPECT_EQ(up.back(), (Midi{0xE0, 127, 127}));
    for (int dy = 79; dy >= -90; --dy) Move(WheelX(0), WheelY(0) - dy);
    std::vector<Midi> down = TakeStatusMidi();
    ASSERT_FALSE(down.empty());
    EXPECT_EQ(down.back(), (Midi{0xE0, 0, 0}));
    Release(WheelX(0), WheelY(0) + 90);
    EXPECT_EQ(TakeStatusMidi(), (std::vector<Midi>{{0xE0, 0, 64}}));
}

TEST_F(LowerLayerTest, WheelValuesBecomeBendAndModulationMessages) {
    struct Case {
        int wheel;
        int value;
        Midi expected;
    };
    const Case cases[] = {
        {0, 1270, {0xE0, 127, 127}}, {0, 1269, {0xE0, 0, 126}}, {0, 640, {0xE0, 0, 64}},
        {0, 0, {0xE0, 0, 0}},        {1, 635, {0xB0, 1, 63}},   {1, 1270, {0xB0, 1, 127}},
        {1, 9, {0xB0, 1, 0}},
    };
    for (const Case& c : cases) {
        Lower()->OnWynCtrlIntValueChanged(Lower()->GetWheel(c.wheel), c.value);
        EXPECT_EQ(TakeStatusMidi(), (std::vector<Midi>{c.expected})) << c.wheel << " " << c.value;
    }
    // The wheels report; they do not move until the model says so.
    EXPECT_EQ(Lower()->GetWheel(0)->GetIntValue(), 640);
    EXPECT_EQ(Lower()->GetWheel(1)->GetIntValue(), 0);
}

TEST_F(LowerLayerTest, AModelNoteLightsItsKeyAtTheNextTickAndNotBefore) {
    model->MidiInFromGUI(0x90, 60, 100, 0);
    Block();  // the model reports the note while it renders
    EXPECT_FALSE(KeyLit(60));
    Tick();
    EXPECT_TRUE(KeyLit(60));
    model->MidiInFromGUI(0x90, 60, 0, 0);
    Block();
    EXPECT_TRUE(KeyLit(60));
    Tick();
    EXPECT_FALSE(KeyLit(60));
}

TEST_F(LowerLayerTest, ReportsThatMustNotMoveAnything) {
    // Velocity 0 neither lights nor darkens; notes off the keyboard are
    // ignored; a controller other than the modulation wheel leaves it.
    Lower()->OnN6HostNoteOn(64, 100);
    Tick();
    ASSERT_TRUE(KeyLit(64));
    Lower()->OnN6HostNoteOn(64, 0);
    Lower()->OnN6HostNoteOn(65, 0);
    Lower()->OnN6HostNoteOn(20, 100);
    Lower()->OnN6HostNoteOn(109, 100);
    Lower()->OnN6HostNoteOn(127, 100);
    Lower()->OnN6HostControlModulationWheel(7, 100);
    Tick();
    EXPECT_TRUE(KeyLit(64));
    EXPECT_FALSE(KeyLit(65));
    EXPECT_EQ(Lower()->GetWheel(1)->GetIntValue(), 0);
    // Bend and modulation reports move the wheels at the next tick.
    Lower()->OnN6HostPitchBend(0, 127);
    Lower()->OnN6HostControlModulationWheel(1, 32);
    EXPECT_EQ(Lower()->GetWheel(0)->GetIntValue(), 640);
    Tick();
    EXPECT_EQ(Lower()->GetWheel(0)->GetIntValue(), 1270);
    EXPECT_EQ(Lower()->GetWheel(1)->GetIntValue(), 320);
}

// A key held with the mouse is drawn pressed at the next tick, before any
// audio block has rendered its note, and drawn up again once its note-off
// has sounded; the strip looks then as before the press.
TEST_F(LowerLayerTest, AKeyHeldWithTheMouseIsDrawnPressed) {
    const struct {
        const char* name;
        int note, y;
        const char* picture;
    } cases[] = {
        {"a white key", 60, LowY(), "lower-layer-held-white-key"},
        {"a black key", 61, HighY(), "lower-layer-held-black-key"},
    };
    auto strip = [&] {
        std::vector<uint32_t> pixels;
        for (int y = kStripTop; y < kStripTop + kN6LowerHeight; ++y)
            for (int x = 0; x < kN6WindowWidth; ++x) pixels.push_back(host->GetImage().GetPixel(x, y));
        return pixels;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Tick();
        const std::vector<uint32_t> before = strip();
        Press(KeyX(c.note), c.y);
        Tick();
        EXPECT_TRUE(KeyLit(c.note));
        ExpectPicture(0, kStripTop, kN6WindowWidth, kN6LowerHeight, c.picture);
        Block();
        Tick();
        EXPECT_TRUE(KeyLit(c.note)) << "held, and now reported sounding";
        Release(KeyX(c.note), c.y);
        Block();
        Tick();
        EXPECT_FALSE(KeyLit(c.note));
        EXPECT_TRUE(strip() == before) << "drawn as before the press";
    }
}

TEST_F(LowerLayerTest, LooksLikeTheReference) {
    for (int note : {48, 52, 55, 60, 61, 72, 78, 79, 21, 108}) Lower()->OnN6HostNoteOn(static_cast<uint8_t>(note), 90);
    Lower()->OnN6HostPitchBend(0, 100);
    Lower()->OnN6HostControlModulationWheel(1, 40);
    Tick();
    ExpectPicture(0, kStripTop, kN6WindowWidth, kN6LowerHeight, "lower-layer");
}

}  // namespace
