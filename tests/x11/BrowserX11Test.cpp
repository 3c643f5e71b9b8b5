// The preset browser through the real plug-in on a real X server: opened
// with the upper strip's Browse switch, a program chosen by a click and OK
// changes what the host saves and what the instrument plays; Cancel after an
// audition leaves the saved state as it was.
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "editor/layers/N6BrowserGeometry.h"
#include "editor/layers/N6UpperLayerGeometry.h"
#include "model/data/tagN6AllData.h"
#include "plugin/N6BitmapGeometry.h"

// Last: Xlib's macros clash with names of the test framework.
#include "tests/x11/X11PluginFixture.h"

namespace {

namespace G = N6BrowserGeometry;
constexpr int kBlock = 256;

class BrowserX11Test : public x11test::X11PluginFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LoadPlugin(48000, kBlock));
        ASSERT_NO_FATAL_FAILURE(OpenEditor());
        Resume();
        // Program mode, through the saved state as a host restores it.
        std::vector<uint8_t> image = Image();
        SetMode(image, 2);
        Load(image);
    }
    // The Program-mode record of the saved state.
    static std::vector<uint8_t> ProgramRecord(const std::vector<uint8_t>& image) {
        return std::vector<uint8_t>(image.begin() + 3503283, image.begin() + 3503283 + 1888);
    }
    // A middle C held for a while: what the instrument plays now.
    std::vector<float> Play() {
        for (int i = 0; i < 200; ++i) RenderBlock(kBlock);  // whatever rang before dies away
        Send(0x90, 60, 100);
        std::vector<float> played;
        for (int i = 0; i < 20; ++i) {
            const std::vector<float>& left = RenderBlock(kBlock)[0];
            played.insert(played.end(), left.begin(), left.end());
        }
        Send(0x80, 60, 0);
        for (int i = 0; i < 200; ++i) RenderBlock(kBlock);
        return played;
    }
    // Window positions of the program browser's parts.
    static int BrowserX(int x) { return G::kLayouts[1].defaultRect.left + x; }
    static int BrowserY(int y) { return G::kLayouts[1].defaultRect.top + y; }
    void OpenBrowser() {
        const tagN6UpperPlace& browse = N6UpperLayerGeometry::kCommonSwitch[0];
        tagN6BitmapGeometry g{};
        ASSERT_TRUE(N6GetBitmapGeometry("SwitchBrowser", &g));
        Click(browse.x + g.width / 2, browse.y + g.frameHeight / 2);
        Idle(10);
    }
    // Item i of the list, filled column by column.
    void ClickItem(int i) {
        const tagN6BrowserLayout& L = G::kLayouts[1];
        const int cw = L.listWidth / L.listColumns, lh = L.listHeight / L.listLines;
        Click(BrowserX(L.listX + (i / L.listLines) * cw + cw / 2), BrowserY(L.listY + (i % L.listLines) * lh + lh / 2));
    }
    void ClickButton(int button) {
        const tagN6BrowserCtrlRow& b = G::kLayouts[1].buttons[button];
        Click(BrowserX(b.x + 10), BrowserY(b.y + 6));
    }
};

TEST_F(BrowserX11Test, AProgramChosenByClickAndOkChangesTheSavedStateAndTheSound) {
    const std::vector<uint8_t> before = Image();
    const std::vector<float> soundBefore = Play();
    OpenBrowser();
    ClickItem(12);
    ClickButton(3);  // OK
    Idle(10);
    const std::vector<uint8_t> after = Image();
    EXPECT_NE(ProgramRecord(after), ProgramRecord(before)) << "the chosen program is in the saved state";
    EXPECT_NE(Play(), soundBefore) << "and it is what plays";
}

TEST_F(BrowserX11Test, CancelAfterAnAuditionLeavesTheSavedStateAsItWas) {
    const std::vector<uint8_t> before = Image();
    OpenBrowser();
    ClickItem(7);
    Idle(5);
    ClickButton(1);  // Cancel
    Idle(10);
    EXPECT_EQ(Image(), before);
}

}  // namespace
