// Every kind of knob of the editor, on its own dial row and generated cover
// and meter pictures, at its minimum, origin, a value past the origin and
// its maximum: only the value's arc is lit. A pixel that still shows the
// meter picture must lie on the arc between the two angles the knob lights
// (the origin's and the value's, a sliver at least), inside the dial's
// reach; the composited panels are compared with committed pictures too.
// The widest value text of each kind stands on its cover's cap.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editor/controls/CN6CtrlKnob.h"
#include "editor/controls/N6KnobDials.h"
#include "editor/fxpages/N6FxTypePageGeometry.h"
#include "editor/pages/N6DrumKitEditGeometry.h"
#include "editor/pages/N6EasyPageGeometry.h"
#include "editor/pages/N6ExpansionStripGeometry.h"
#include "plugin/CN6ResourceManager.h"
#include "tests/editor/controls/ControlsTestSupport.h"

namespace {

namespace D = N6KnobDials;

struct Kind {
    const char* name;
    const tagN6KnobDial& dial;
    const char* cover;
    int lo, hi, origin;
};

class KnobDialSnapshotTest : public controltest::PanelSnapshotTest {
protected:
    KnobDialSnapshotTest() : PanelSnapshotTest("tests/editor/controls/reference/") {}
    void SetUp() override {
        PanelSnapshotTest::SetUp();
        Panel("LayerBackGlobal");
        ASSERT_TRUE(controltest::LoadResource(m_font, "TextW6H9"));
    }

    static tagPaxCtrlKnobParamEx Row(const Kind& k, int x, int y, CWynBmp* cover, CWynBmp* meter) {
        tagPaxCtrlKnobParamEx r{};
        r.x = x;
        r.y = y;
        r.minValue = k.lo;
        r.maxValue = k.hi;
        r.origin = k.origin;
        D::SetDial(r, k.dial);
        r.arcMargin = 0.0523599f;
        r.unlitColor = 0xFF444444;
        r.meter = meter;
        r.cover = cover;
        r.dragRate = 1.0f;
        r.fineDragRate = 0.1f;
        r.keyStep = 1;
        return r;
    }

    // The knob's lit arc as it computes it: [hi, lo] in radians.
    static void LitArc(const tagPaxCtrlKnobParamEx& r, int v, double* hi, double* lo) {
        const auto angle = [&r](int n) {
            return r.startAngle + (r.endAngle - r.startAngle) * static_cast<float>(n - r.minValue) /
                                      static_cast<float>(r.maxValue - r.minValue);
        };
        *lo = angle(std::min(v, r.origin));
        *hi = angle(std::max(v, r.origin));
        if (*lo - *hi < 2 * r.arcMargin) {
            const double mid = (*lo + *hi) / 2;
            *lo = mid + r.arcMargin;
            *hi = mid - r.arcMargin;
        }
    }

    // Lays the kinds out `perRow` to a row, each at four values, draws
    // them, checks every still-lit pixel and compares the picture.
    void Check(const std::vector<Kind>& kinds, int perRow, int cellW, int cellH, const std::string& picture) {
        struct Placed {
            tagPaxCtrlKnobParamEx row;
            int value;
            const Kind* kind;
        };
        std::vector<Placed> placed;
        std::vector<std::unique_ptr<CN6CtrlKnob>> knobs;
        int slot = 0;
        for (const Kind& k : kinds) {
            CWynBmp* cover = Bmp(k.cover);
            CWynBmp* meter = Bmp(CN6ResourceManager::sm_asBmpName[k.dial.meter]);
            const int values[4] = {k.lo, k.origin, k.origin + (k.hi - k.origin) / 2, k.hi};
            for (int v : values) {
                const int x = 4 + (slot % (perRow * 4)) * cellW, y = 4 + (slot / (perRow * 4)) * cellH;
                ++slot;
                placed.push_back({Row(k, x, y, cover, meter), v, &k});
                // Over the panel, as the pages' knobs paint their page under them.
                const tagN6CtrlKnobParamEx rec = controlstest::OnBack(placed.back().row, &m_panel, x, y);
                knobs.push_back(std::make_unique<CN6CtrlKnob>());
                ASSERT_TRUE(knobs.back()->CreateEx(&rec, 0, 0)) << k.name;
                Show(*knobs.back());
                knobs.back()->SetIntValue(v, true);
            }
        }
        for (int i = 0; i < m_layer.GetNumControls(); ++i) m_layer.GetControlByIndex(i)->Update(true, false);
        m_window.Update(nullptr);
        const CWynBmp& image = m_window.GetImage();
        for (const Placed& p : placed) {
            const tagPaxCtrlKnobParamEx& r = p.row;
            double hi = 0, lo = 0;
            LitArc(r, p.value, &hi, &lo);
            // The knob's pie centre (pixel centres at +0.5).
            const double cx = r.x + r.centerX + 0.5, cy = r.y + r.centerY + 0.5;
            int stray = 0;
            for (int j = 0; j < r.meter->GetHeight(); ++j)
                for (int i = 0; i < r.meter->GetWidth(); ++i) {
                    const uint32_t lit = r.meter->GetPixel(i, j);
                    const int x = r.x + r.meterX + i, y = r.y + r.meterY + j;
                    if ((lit >> 24) == 0 || image.GetPixel(x, y) != lit) continue;
                    const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
                    const double a = std::atan2(-dy, dx), d = std::sqrt(dx * dx + dy * dy);
                    const double a2 = a < -M_PI / 2 ? a + 2 * M_PI : a;  // the sweep runs 225 .. -45
                    if (d > r.radius || a2 > lo + 1e-3 || a2 < hi - 1e-3) ++stray;
                }
            EXPECT_EQ(stray, 0) << p.kind->name << " at " << p.value << ": lit pixels off the value's arc";
        }
        controltest::ExpectLikeReference(image, picture, "tests/editor/controls/reference/");
    }

    CWynBmp m_font;
};

TEST_F(KnobDialSnapshotTest, BigKnobsLightOnlyTheValuesArc) {
    Check({{"big signed", D::kBigSigned, "KnobCoverBigSigned3Char", -50, 50, 0},
           {"big unsigned", D::kBigUnsigned, "KnobCoverBigUnsigned2Char", 0, 99, 0},
           {"effect signed", D::kBigSignedA, "KnobCoverBigSigned2CharA", -12, 12, 0},
           {"effect unsigned", D::kBigUnsignedA, "KnobCoverBigUnsigned3CharA", 0, 100, 0},
           {"strip pan", D::kBigWideSigned, "KnobCoverBigUnsigned3Char", 0, 100, 50},
           {"strip level", D::kBigWideUnsigned, "KnobCoverBigUnsigned2Char", 0, 99, 0}},
          2, 39, 62, "knob-dials-big");
}

// The widest value each kind of big knob shows, set where the pages set
// it, stands on its cover's cap: every ink pixel and the pixels round it
// are the cap's, none on the ring the knob lights.
TEST_F(KnobDialSnapshotTest, ValueTextsStandOnTheCap) {
    namespace FX = N6FxTypePageGeometry;
    namespace DK = N6DrumKitEditGeometry;
    namespace EX = N6ExpansionStripGeometry;
    namespace EZ = N6EasyPageGeometry;
    const auto cover = [](int row) { return CN6ResourceManager::sm_asBmpName[row]; };
    struct Case {
        const char* what;
        const char* cover;
        const char* font;
        int textX, charWidth;
        const char* text;
    };
    const Case cases[] = {
        {"effect pre-delay", cover(FX::kReverb[0].cover), "TextW6H9", FX::kReverb[0].textX, 6, "088"},
        {"effect dry/wet", cover(FX::kSingleBase[0].cover), "TextW6H9", FX::kSingleBase[0].textX, 6, "088"},
        {"effect feedback", cover(FX::kDelay[2].cover), "TextW6H9", FX::kDelay[2].textX, 6, "\x04" "88"},
        {"effect speed", cover(FX::kChorus[1].cover), "TextW4H9", FX::kChorus[1].textX, 4, "8.88"},
        {"drum tune", cover(DK::kKnobs[0].cover), "TextW4H9", DK::kKnobs[0].textX, 4, "\x04" "088"},
        {"drum pan", cover(DK::kKnobs[3].cover), "TextW6H9", DK::kKnobs[3].textX, 6, "L88"},
        {"drum level", cover(DK::kKnobs[1].cover), "TextW6H9", DK::kKnobs[1].textX, 6, "\x04" "88"},
        {"strip pan", cover(EX::kKnobs[1].cover), "TextW6H9", EX::kKnobs[1].textX, 6, "R88"},
        {"strip offset", cover(EX::kKnobs[2].cover), "TextW6H9", EX::kKnobs[2].textX, 6, "\x04" "88"},
        {"easy dry/wet", cover(EZ::kKnobs[2].cover), "TextW6H9", EZ::kKnobs[2].textX, 6, "088"},
        {"easy EG intensity", cover(EZ::kKnobs[0].cover), "TextW6H9", EZ::kKnobs[0].textX, 6, "88"},
    };
    constexpr int kTextY = 13;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CWynBmp* cap = Bmp(c.cover);
        CWynBmp font;
        ASSERT_TRUE(controltest::LoadResource(font, c.font));
        const int cellH = font.GetHeight() / 128;
        int stray = 0;
        for (int k = 0; c.text[k]; ++k) {
            const int glyph = static_cast<unsigned char>(c.text[k]);
            for (int j = 0; j < cellH; ++j)
                for (int i = 0; i < font.GetWidth(); ++i) {
                    if ((font.GetPixel(i, glyph * cellH + j) >> 24) == 0) continue;
                    const int x = c.textX + k * c.charWidth + i, y = kTextY + j;
                    for (int dy = -1; dy <= 1; ++dy)
                        for (int dx = -1; dx <= 1; ++dx)
                            if ((cap->GetPixel(x + dx, y + dy) >> 24) != 0xFF) ++stray;
                }
        }
        EXPECT_EQ(stray, 0) << "pixels of \"" << c.text << "\" off " << c.cover << "'s cap";
    }
}

TEST_F(KnobDialSnapshotTest, SmallKnobsLightOnlyTheValuesArc) {
    Check({{"track pan", D::kSmallPan, "KnobCoverSmallPanTrack", 0, 100, 50},
           {"routing pan", D::kSmallPan, "KnobCoverSmallPanRouting", 1, 101, 51},
           {"return level", D::kSmallLevel, "KnobCoverSmallLevel", 0, 99, 0},
           {"send", D::kSmallSend, "KnobCoverSmall", 0, 99, 0}},
          1, 78, 48, "knob-dials-small");
}

}  // namespace
