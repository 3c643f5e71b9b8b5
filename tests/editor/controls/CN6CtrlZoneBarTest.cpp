// The zone bar: note names and numbers both ways, the value under a meter
// pixel, presses and drags of either end (which never cross), clicks at the
// edges of its areas, keys, typed entry, needles, the lit part of the meter,
// and bars whose meter has no pixels.
#include <string>

#include <gtest/gtest.h>

#include "tests/editor/controls/ZoneBarTestSupport.h"
#include "toolkit/CWynEditTextEngine.h"
#include "toolkit/CWynOffscreenContext.h"

namespace {

using controltest::Log;
using controltest::LoadResource;

constexpr int kZoneBarId = 0x7A6F6261;  // "zoba", the MIDI page's zone bars

class ZoneBarTest : public controltest::ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        ASSERT_TRUE(LoadResource(m_cover, "ZoneBarCover"));
        ASSERT_TRUE(LoadResource(m_meter, "ZoneBarMeter"));
        ASSERT_TRUE(LoadResource(m_font, "TextW6H9"));
        ASSERT_EQ(m_meter.GetWidth(), 104);
        m_bar.m_pListener = &m_zones;
    }
    void Make(bool keys, int lower, int upper, CWynBmp* meter = nullptr) {
        const auto r = zonebartest::ZoneBarRecord(kLeft, kTop, keys, &m_cover, meter ? meter : &m_meter, &m_font);
        ASSERT_TRUE(m_bar.Create(&r, kZoneBarId, keys ? 1 : 0));
        m_layer.AddControl(&m_bar, false);
        m_bar.m_pListener = &m_zones;
        m_bar.SetFocusOnClick(true);
        m_bar.Show(true);
        m_bar.SetParamZoneMin(lower, true);
        m_bar.SetParamZoneMax(upper, true);
        m_zones.log.clear();
    }
    // What the bar reported (ends and double clicks), without focus news.
    Log Heard() const {
        Log out;
        for (const std::string& s : m_zones.log)
            if (s.rfind("lower", 0) == 0 || s.rfind("upper", 0) == 0 || s.rfind("double", 0) == 0)
                out.push_back(s);
        return out;
    }
    void Click(int x, int y) {
        Press(x, y);
        Release(x, y);
    }
    void DoubleClick(int x, int y) {
        Click(x, y);
        Press(x, y, 0, 2);
        Release(x, y);
    }
    void Type(const char* text) {
        for (const char* p = text; *p; ++p) Key(*p);
    }
    static constexpr int kLeft = 10, kTop = 10;
    // Window x of meter pixel i, the meter's middle row, the two texts.
    static int MeterX(int i) { return kLeft + 3 + i; }
    static constexpr int kMeterY = kTop + 15 + 3;
    static constexpr int kLowerX = kLeft + 53 + 1, kUpperX = kLeft + 80 + 1, kTextY = kTop + 4 + 4;
    CWynBmp m_cover, m_meter, m_font;
    CN6CtrlZoneBar m_bar;
    zonebartest::ZoneRecorder m_zones;
};

TEST_F(ZoneBarTest, NoteNamesAndNumbers) {
    struct Case {
        bool keys;
        int value;
        const char* text;
    } cases[] = {
        {true, 60, "C 4"},  {true, 61, "C#4"},  {true, 0, "C \1"}, {true, 11, "B \1"},
        {true, 12, "C 0"},  {true, 69, "A 4"},  {true, 70, "A#4"}, {true, 127, "G 9"},
        {false, 1, "001"},  {false, 0, "Off"},  {false, 64, "064"}, {false, 127, "127"},
    };
    for (const Case& c : cases) {
        Make(c.keys, 0, 127);
        char text[16] = "untouched";
        m_bar.ValueToString(c.value, text, sizeof text);
        EXPECT_STREQ(text, c.text) << c.value;
    }
    // Every name is three characters.
    for (int n = 0; n < 128; ++n) EXPECT_EQ(std::string(CN6CtrlZoneBar::sm_acZoneKey[n]).size(), 3u) << n;
    Make(false, 1, 127);
    char small[3] = "xx";
    m_bar.ValueToString(5, small, sizeof small);
    EXPECT_STREQ(small, "00");  // cut to the buffer
}

TEST_F(ZoneBarTest, TextToValue) {
    struct Case {
        const char* text;
        int note, velocity;
    } cases[] = {
        {"C4", 60, 1},      {"c 4", 60, 1},       {"C#4", 61, 1},  {"c#4", 61, 1},
        {"A-1", 9, 1},      {"G9", 127, 1},       {"C", 12, 1},    {"60", 60, 60},
        {"B#9", 127, 1},    {"-", 0, 1},          {"#4", 0, 1},    {"", 0, 1},
        {"DC4", 60, 1},     {"C##4", 62, 1},      {"064", 64, 64},
        {" 12", 127, 12},  // a blank is no letter: 12 is read as the octave
        {"200", 127, 127},  {"0", 0, 1},          {"99999999999999999999", 127, 127},
        // The names the bar shows for octave -1 read back as themselves.
        {"C \1", 0, 1},     {"G#\1", 8, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CN6CtrlZoneBar::StringToValueNote(c.text), c.note) << '"' << c.text << '"';
        EXPECT_EQ(CN6CtrlZoneBar::StringToValueVelocity(c.text), c.velocity) << '"' << c.text << '"';
    }
}

TEST_F(ZoneBarTest, ValueUnderAMeterPixel) {
    struct Case {
        bool keys;
        int x, value;  // control-local x; the meter starts at 3
    } cases[] = {
        {true, 3, 0},    {true, 3 + 52, 64},  {true, 3 + 103, 126}, {true, 3 + 49, 60},
        {true, 2, 0},    {true, 200, 127},    {false, 3, 1},        {false, 3 + 52, 64},
        {false, 3 + 103, 126},
    };
    for (const Case& c : cases) {
        Make(c.keys, 0, 127);
        EXPECT_EQ(m_bar.GetValueOnTheBar(c.x), c.value) << c.keys << " x " << c.x;
    }
}

TEST_F(ZoneBarTest, PressOnTheMeterTakesTheNearerEnd) {
    // Key bar, zone 40..80: its middle is 60, at meter pixel 49.
    struct Case {
        int pixel, y;
        Log heard;
        int dragMode;
    } cases[] = {
        {48, kMeterY, {"lower 59"}, 1},
        {49, kMeterY, {"upper 60"}, 2},
        {0, kMeterY, {"lower 0"}, 1},
        {103, kMeterY, {"upper 126"}, 2},
        // The pointer area reaches 2 above and 4 below the meter.
        {20, kTop + 15 - 2, {"lower 24"}, 1},
        {20, kTop + 15 + 6 + 3, {"lower 24"}, 1},
        {20, kTop + 15 - 3, {}, 0},
        {20, kTop + 15 + 6 + 4, {}, 0},
        {-1, kMeterY, {}, 0},
        {104, kMeterY, {}, 0},
    };
    for (const Case& c : cases) {
        Make(true, 40, 80);
        m_zones.m_bSetBack = false;
        Press(MeterX(c.pixel), c.y);
        EXPECT_EQ(Heard(), c.heard) << "pixel " << c.pixel << " y " << c.y;
        EXPECT_EQ(m_bar.GetDragMode(), c.dragMode) << "pixel " << c.pixel << " y " << c.y;
        Release(MeterX(c.pixel), c.y);
        EXPECT_EQ(m_bar.GetDragMode(), 0);
        m_zones.m_bSetBack = true;
        m_layer.RemoveControl(&m_bar, false);
    }
}

TEST_F(ZoneBarTest, DraggedEndsNeverCross) {
    // Key bar (1.23 values a pixel; a tenth of a value a pixel with Shift).
    struct Case {
        int lower, upper, pressPixel, dx, steps, mods;
        Log heard;
        int wantLower, wantUpper;
    } cases[] = {
        // The lower end to the right, into the upper end: it stops there.
        {40, 50, 32, 4, 5, 0, {"lower 39", "lower 44", "lower 49", "lower 50"}, 50, 50},
        // The upper end to the left, into the lower end.
        {40, 50, 41, -4, 5, 0, {"upper 50", "upper 45", "upper 40"}, 40, 40},
        // The lower end to the left, past the range's start.
        {10, 90, 8, -6, 3, 0, {"lower 9", "lower 2", "lower 0"}, 0, 90},
        // The upper end to the right, past the range's end.
        {10, 90, 100, 6, 3, 0, {"upper 123", "upper 127"}, 10, 127},
        // Shift: one value for every ten pixels.
        {40, 80, 40, 5, 4, 1, {"lower 49", "lower 50", "lower 51"}, 51, 80},
    };
    for (const Case& c : cases) {
        Make(true, c.lower, c.upper);
        int x = MeterX(c.pressPixel);
        Press(x, kMeterY);
        for (int i = 0; i < c.steps; ++i) {
            x += c.dx;
            Drag(x, kMeterY, c.mods);
        }
        Release(x, kMeterY);
        EXPECT_EQ(Heard(), c.heard) << c.lower << ".." << c.upper << " from " << c.pressPixel;
        EXPECT_EQ(m_bar.GetZoneMin(), c.wantLower);
        EXPECT_EQ(m_bar.GetZoneMax(), c.wantUpper);
        EXPECT_LE(m_bar.GetZoneMin(), m_bar.GetZoneMax());
        m_layer.RemoveControl(&m_bar, false);
    }
}

TEST_F(ZoneBarTest, DraggedTextsStopAtTheOtherEnd) {
    struct Case {
        bool upper;
        int lower0, upper0, dy, steps, mods;
        Log heard;
    } cases[] = {
        {false, 20, 23, -1, 5, 0, {"lower 21", "lower 22", "lower 23"}},  // up: more
        {true, 20, 23, 1, 5, 0, {"upper 22", "upper 21", "upper 20"}},    // down: less
        {true, 20, 126, -1, 4, 0, {"upper 127"}},
        {false, 1, 30, 1, 3, 0, {}},                                      // at the start already
        {false, 20, 40, -5, 4, 1, {"lower 21", "lower 22"}},              // Shift: a tenth
    };
    for (const Case& c : cases) {
        Make(false, c.lower0, c.upper0);
        const int x = c.upper ? kUpperX : kLowerX;
        int y = kTextY;
        Press(x, y);
        for (int i = 0; i < c.steps; ++i) {
            y += c.dy;
            Drag(x, y, c.mods);
        }
        Release(x, y);
        EXPECT_EQ(Heard(), c.heard) << (c.upper ? "upper" : "lower") << " dy " << c.dy;
        m_layer.RemoveControl(&m_bar, false);
    }
}

TEST_F(ZoneBarTest, ArrowKeys) {
    struct Case {
        int part, lower, upper, key;
        Log heard;
    } cases[] = {
        {CN6CtrlZoneBar::kPartLowerText, 20, 40, 29, {"lower 21"}},
        {CN6CtrlZoneBar::kPartLowerText, 20, 40, 30, {"lower 21"}},
        {CN6CtrlZoneBar::kPartLowerText, 20, 40, 28, {"lower 19"}},
        {CN6CtrlZoneBar::kPartLowerText, 20, 40, 31, {"lower 19"}},
        {CN6CtrlZoneBar::kPartLowerText, 1, 40, 28, {}},     // the range's start
        {CN6CtrlZoneBar::kPartLowerText, 40, 40, 29, {}},    // against the upper end
        {CN6CtrlZoneBar::kPartMeterLower, 20, 40, 29, {"lower 21"}},
        {CN6CtrlZoneBar::kPartUpperText, 20, 40, 28, {"upper 39"}},
        {CN6CtrlZoneBar::kPartUpperText, 20, 127, 29, {}},   // the range's end
        {CN6CtrlZoneBar::kPartMeterUpper, 20, 20, 28, {}},   // against the lower end
        {CN6CtrlZoneBar::kPartLowerText, 20, 40, 'a', {}},   // printable: no typed entry open
    };
    for (const Case& c : cases) {
        Make(false, c.lower, c.upper);
        m_bar.SetFocus(c.part);
        Key(c.key);
        EXPECT_EQ(Heard(), c.heard) << std::hex << c.part << std::dec << " key " << c.key;
        EXPECT_FALSE(m_bar.IsEditing());
        m_bar.SetFocus(-1);
        m_layer.RemoveControl(&m_bar, false);
    }
}

TEST_F(ZoneBarTest, TypedEntry) {
    struct Case {
        bool keys, upper;
        const char* typed;
        const char* shown;  // the text typed entry opens with
        Log heard;
    } cases[] = {
        {true, false, "c#4\r", "C 4", {"double", "lower 61"}},
        {true, false, "-\r", "C 4", {"double", "lower 0"}},
        {true, true, "xC#4\r", "C 6", {"double", "upper 61"}},  // x is not a note's character
        {false, false, "a90\r", "060", {"double", "lower 90"}}, // letters are not numbers
        {false, true, "12\x1b", "084", {"double"}},             // Escape reports nothing
    };
    for (const Case& c : cases) {
        Make(c.keys, 60, 84);
        DoubleClick(c.upper ? kUpperX : kLowerX, kTextY);
        ASSERT_TRUE(m_bar.IsEditing());
        EXPECT_EQ(m_bar.m_iDoubleClickArea, c.upper ? 2 : 1);
        EXPECT_STREQ(m_bar.GetEngine()->GetTextPtr(), c.shown);
        EXPECT_EQ(m_bar.GetEngine()->GetSelectionEnd(), 3);
        for (const char* p = c.typed; *p; ++p) {
            if (*p == '\r')
                Key(13, 76);
            else if (*p == '\x1b')
                Key(27, 53);
            else
                Key(*p);
        }
        Log heard = Heard();
        if (!heard.empty() && heard[0].rfind("double", 0) == 0) heard[0] = "double";
        EXPECT_EQ(heard, c.heard) << c.typed;
        EXPECT_FALSE(m_bar.IsEditing());
        m_layer.RemoveControl(&m_bar, false);
    }
}

TEST_F(ZoneBarTest, PressesEndTypedEntry) {
    Make(true, 60, 84);
    DoubleClick(kLowerX, kTextY);
    ASSERT_TRUE(m_bar.IsEditing());
    // A press in the text being typed places the cursor; entry stays open.
    Click(kLowerX + 12, kTextY);
    EXPECT_TRUE(m_bar.IsEditing());
    EXPECT_EQ(m_bar.GetEngine()->GetCursorPosition(), 2);
    // The other text closes it without a report; so does the meter.
    Click(kUpperX, kTextY);
    EXPECT_FALSE(m_bar.IsEditing());
    DoubleClick(kUpperX, kTextY);
    ASSERT_TRUE(m_bar.IsEditing());
    m_zones.log.clear();
    m_zones.m_bSetBack = false;
    Click(MeterX(0), kMeterY);
    EXPECT_FALSE(m_bar.IsEditing());
    EXPECT_EQ(Heard(), (Log{"lower 0"}));
    // A double click on the meter is the listener's to decide.
    m_zones.log.clear();
    Press(MeterX(10), kMeterY, 0, 2);
    Release(MeterX(10), kMeterY);
    EXPECT_EQ(m_bar.m_iDoubleClickArea, 0);
    EXPECT_EQ(Heard(), (Log{"double 13,18"}));
}

TEST_F(ZoneBarTest, EnterEditFromThePage) {
    Make(false, 20, 40);
    m_bar.SetFocus(CN6CtrlZoneBar::kPartLowerText);
    m_bar.EnterEdit("096");
    EXPECT_TRUE(m_bar.IsEditing());
    m_bar.EnterEdit("100");  // already open: unchanged
    EXPECT_STREQ(m_bar.GetEngine()->GetTextPtr(), "096");
    m_bar.GetEngine()->SetSelection(1, 1);
    m_bar.SetTextSelectionAll();
    EXPECT_EQ(m_bar.GetEngine()->GetSelectionEnd(), 3);
    Key(13, 76);
    EXPECT_EQ(Heard(), (Log{"lower 96"}));
    EXPECT_FALSE(m_bar.IsFocused());
}

TEST_F(ZoneBarTest, Needles) {
    Make(true, 40, 80);
    struct Step {
        int kind, value, want60, want0, want127;
    } steps[] = {
        {CN6CtrlZoneBar::kNeedleOn, 60, 1, 0, 0},   {CN6CtrlZoneBar::kNeedleOn, 0, 1, 1, 0},
        {CN6CtrlZoneBar::kNeedleOn, 128, 1, 1, 0},  {CN6CtrlZoneBar::kNeedleOn, -1, 1, 1, 0},
        {CN6CtrlZoneBar::kNeedleOff, 60, -1, 1, 0}, {CN6CtrlZoneBar::kNeedleOn, 127, -1, 1, 1},
        {CN6CtrlZoneBar::kClearNeedles, 0, 0, 0, 0},
    };
    for (const Step& s : steps) {
        const tagN6ZoneBarValue pair{s.kind, s.value};
        m_bar.SetDirty(false);
        m_bar.SetPtrValue(&pair, true);
        EXPECT_TRUE(m_bar.IsDirty());
        EXPECT_EQ(m_bar.GetNeedle(60), s.want60) << s.kind << " " << s.value;
        EXPECT_EQ(m_bar.GetNeedle(0), s.want0) << s.kind << " " << s.value;
        EXPECT_EQ(m_bar.GetNeedle(127), s.want127) << s.kind << " " << s.value;
    }
    // The ends are clamped to the range, not checked against each other.
    m_bar.SetParameter(CN6CtrlZoneBar::kZoneMin, -5, false);
    m_bar.SetParameter(CN6CtrlZoneBar::kZoneMax, 300, false);
    EXPECT_EQ(m_bar.GetZoneMin(), 0);
    EXPECT_EQ(m_bar.GetZoneMax(), 127);
    m_bar.SetParameter(CN6CtrlZoneBar::kZoneMin, 100, false);
    m_bar.SetParameter(CN6CtrlZoneBar::kZoneMax, 90, false);
    EXPECT_EQ(m_bar.GetZoneMin(), 100);
    EXPECT_EQ(m_bar.GetZoneMax(), 90);
    m_bar.SetParameter(9, 50, false);  // no such kind
    EXPECT_EQ(m_bar.GetZoneMin(), 100);
}

// Columns of the meter drawn lit: the meter bitmap's own pixels in the row.
static std::pair<int, int> LitColumns(CWynBmp* layer, CWynBmp* meter, int left, int top) {
    int first = -1, last = -1;
    for (int i = 0; i < meter->GetWidth(); ++i)
        if (layer->GetPixel(left + i, top + 3) == meter->GetPixel(i, 3)) {
            if (first < 0) first = i;
            last = i;
        }
    return {first, last};
}

TEST_F(ZoneBarTest, LitPartOfTheMeter) {
    struct Case {
        int lower, upper, first, last;
    } cases[] = {
        {60, 60, 48, 48},  // one note: one pixel
        {0, 127, 0, 103},  {40, 80, 32, 65},  {0, 0, 0, 0}, {127, 127, 103, 103},
        {80, 40, -1, -1},  // crossed by typing: nothing lit
    };
    for (const Case& c : cases) {
        Make(true, c.lower, c.upper);
        m_bar.Update(true, false);
        const auto lit = LitColumns(m_layer.GetOffscreen()->GetBitmap(), &m_meter, kLeft + 3, kTop + 15);
        EXPECT_EQ(lit.first, c.first) << c.lower << ".." << c.upper;
        EXPECT_EQ(lit.second, c.last) << c.lower << ".." << c.upper;
        m_layer.RemoveControl(&m_bar, false);
    }
}

TEST_F(ZoneBarTest, NeedleColours) {
    // A 128-pixel meter on the key bar: one pixel per note.
    auto r = zonebartest::ZoneBarRecord(kLeft, kTop, true, &m_cover, &m_meter, &m_font);
    r.meterWidth = 128;
    CN6CtrlZoneBar bar;
    ASSERT_TRUE(bar.Create(&r, kZoneBarId, 1));
    m_layer.AddControl(&bar, false);
    bar.Show(true);
    bar.SetParamZoneMin(40, true);
    bar.SetParamZoneMax(80, true);
    CWynBmp* layer = m_layer.GetOffscreen()->GetBitmap();
    const auto at = [&](int note) { return layer->GetPixel(kLeft + 3 + note, kTop + 15 + 2); };
    struct Step {
        int kind, note;
        uint32_t at60, at90;
    } steps[] = {
        {CN6CtrlZoneBar::kNeedleOn, 60, 0xFF003983, 0},           // inside the zone
        {CN6CtrlZoneBar::kNeedleOn, 90, 0xFF003983, 0xFFDB0330},  // outside it
        {CN6CtrlZoneBar::kNeedleOff, 60, 0, 0xFFDB0330},          // released: not drawn
        {CN6CtrlZoneBar::kClearNeedles, 0, 0, 0},
    };
    for (const Step& s : steps) {
        bar.SetParameter(s.kind, s.note, true);
        bar.Update(false, false);
        if (s.at60)
            EXPECT_EQ(at(60), s.at60) << s.kind << " " << s.note;
        else
            EXPECT_EQ(at(60), m_meter.GetPixel(60, 2)) << s.kind << " " << s.note;  // the lit meter
        if (s.at90)
            EXPECT_EQ(at(90), s.at90) << s.kind << " " << s.note;
        else
            EXPECT_NE(at(90), 0xFFDB0330u) << s.kind << " " << s.note;
    }
    m_layer.RemoveControl(&bar, false);
}

TEST_F(ZoneBarTest, MeterWithoutPixels) {
    // A meter bitmap that failed to load is 0 pixels wide: no scale, no
    // pointer area, nothing lit; the texts and keys still work.
    CWynBmp empty;
    Make(true, 40, 80, &empty);
    EXPECT_EQ(m_bar.GetValueOnTheBar(3), 0);
    EXPECT_EQ(m_bar.GetValueOnTheBar(50), 0);
    m_bar.SetParamNeedleOn(60, true);
    m_bar.Update(true, false);
    Click(MeterX(0), kMeterY);
    EXPECT_EQ(Heard(), Log{});
    EXPECT_EQ(m_bar.GetDragMode(), 0);
    m_bar.SetFocus(CN6CtrlZoneBar::kPartMeterLower);
    Key(29);
    EXPECT_EQ(Heard(), (Log{"lower 41"}));
    m_bar.SetFocus(-1);
    m_layer.RemoveControl(&m_bar, false);

    // A negative width in the record is no meter either.
    auto r = zonebartest::ZoneBarRecord(kLeft, kTop, true, &m_cover, &m_meter, &m_font);
    r.meterWidth = -8;
    CN6CtrlZoneBar bar;
    ASSERT_TRUE(bar.Create(&r, kZoneBarId, 1));
    EXPECT_EQ(bar.GetValueOnTheBar(3), 0);
}

TEST_F(ZoneBarTest, RecordsTheBarCannotUse) {
    auto r = zonebartest::ZoneBarRecord(kLeft, kTop, true, &m_cover, &m_meter, &m_font);
    CN6CtrlZoneBar bar;
    EXPECT_FALSE(bar.Create(nullptr, kZoneBarId, 1));
    for (int missing = 0; missing < 3; ++missing) {
        auto copy = r;
        (missing == 0 ? copy.cover : missing == 1 ? copy.meter : copy.font) = nullptr;
        EXPECT_FALSE(bar.Create(&copy, kZoneBarId, 1)) << missing;
        EXPECT_FALSE(bar.IsCreated());
    }
    // Sizes from the bitmaps; a reversed range holds its minimum only; a
    // resolution of 0 does not divide drags by zero.
    r.minValue = 10;
    r.maxValue = 5;
    r.dragResolution = 0.0f;
    ASSERT_TRUE(bar.Create(&r, kZoneBarId, 1));
    EXPECT_EQ(bar.GetWidth(), m_cover.GetWidth());
    EXPECT_EQ(bar.GetHeight(), m_cover.GetHeight());
    EXPECT_EQ(bar.GetZoneMin(), 10);
    EXPECT_EQ(bar.GetZoneMax(), 10);
    EXPECT_EQ(bar.GetValueOnTheBar(106), 10);
    m_layer.AddControl(&bar, false);
    bar.m_pListener = &m_zones;
    bar.Show(true);
    m_zones.m_bSetBack = false;
    Press(MeterX(10), kMeterY);
    Drag(MeterX(30), kMeterY);
    Release(MeterX(30), kMeterY);
    EXPECT_EQ(Heard(), (Log{"upper 10"}));
    m_layer.RemoveControl(&bar, false);
}

}  // namespace
