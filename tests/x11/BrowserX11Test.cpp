// The preset browser through the real plug-in on a real X server: opened
// with the upper strip's Browse switch, a program chosen by a click and OK
// changes what the host saves and what the instrument plays; Cancel after an
// audition leaves the saved state as it was, and tells the host nothing. A
// combination loaded there tells the host every host parameter it changed
// and that the state changed; the host's own program change and chunk tell
// it nothing.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <thread>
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
    // Window positions of the parts of the browser of type m_iType.
    int BrowserX(int x) const { return G::kLayouts[m_iType].defaultRect.left + x; }
    int BrowserY(int y) const { return G::kLayouts[m_iType].defaultRect.top + y; }
    void OpenBrowser() {
        const tagN6UpperPlace& browse = N6UpperLayerGeometry::kCommonSwitch[0];
        tagN6BitmapGeometry g{};
        ASSERT_TRUE(N6GetBitmapGeometry("SwitchBrowser", &g));
        Click(browse.x + g.width / 2, browse.y + g.frameHeight / 2);
        Idle(10);
    }
    // Item i of the list, filled column by column.
    void ClickItem(int i) {
        const tagN6BrowserLayout& L = G::kLayouts[m_iType];
        const int cw = L.listWidth / L.listColumns, lh = L.listHeight / L.listLines;
        Click(BrowserX(L.listX + (i / L.listLines) * cw + cw / 2), BrowserY(L.listY + (i % L.listLines) * lh + lh / 2));
    }
    void ClickButton(int button) {
        const tagN6BrowserCtrlRow& b = G::kLayouts[m_iType].buttons[button];
        Click(BrowserX(b.x + 10), BrowserY(b.y + 6));
    }
    std::vector<float> HostParameters() {
        std::vector<float> values(static_cast<size_t>(m_host.Effect()->numParams));
        for (size_t i = 0; i < values.size(); ++i)
            values[i] = m_host.Effect()->getParameter(m_host.Effect(), static_cast<int32_t>(i));
        return values;
    }
    size_t Calls(int32_t opcode) { return m_host.CallsWithOpcode(opcode).size(); }

    int m_iType = 1;  // the program browser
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
    EXPECT_EQ(Calls(vst::audioMasterUpdateDisplay), 0u) << "nothing the host saves changed";
}

TEST_F(BrowserX11Test, ALoadTellsTheHostEachHostParameterItChangedAndTheHostsOwnLoadsTellNothing) {
    std::vector<uint8_t> image = Image();
    SetMode(image, 0);
    Load(image);
    m_iType = 0;
    const std::vector<uint8_t> chunkBefore = [&] {
        std::vector<uint8_t> c;
        EXPECT_TRUE(m_host.GetChunk(false, &c));
        return c;
    }();
    const std::vector<float> before = HostParameters();
    // The audio thread renders all along, as in a host.
    std::atomic<bool> stop{false};
    std::thread audio([&] {
        std::vector<std::vector<float>> buffers(static_cast<size_t>(m_host.Effect()->numOutputs),
                                                std::vector<float>(kBlock));
        std::vector<float*> outs;
        for (auto& b : buffers) outs.push_back(b.data());
        while (!stop) {
            m_host.Effect()->processReplacing(m_host.Effect(), nullptr, outs.data(), kBlock);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });
    m_host.ClearCalls();
    OpenBrowser();
    ClickItem(13);  // a layer of two timbres: its track levels and pans differ from the first combination's
    ClickButton(3);  // OK
    Idle(10);
    stop = true;
    audio.join();

    const std::vector<float> after = HostParameters();
    std::map<int32_t, float> changed, automated;
    for (size_t i = 0; i < after.size(); ++i)
        if (after[i] != before[i]) changed[static_cast<int32_t>(i)] = after[i];
    ASSERT_FALSE(changed.empty()) << "the combination chosen differs in its host parameters";
    EXPECT_EQ(Calls(vst::audioMasterBeginEdit), 0u) << "the automation is no gesture";
    const std::thread::id editor = std::this_thread::get_id();
    for (const n6host::HostCall& c : m_host.CallsWithOpcode(vst::audioMasterAutomate)) {
        automated[c.index] = c.opt;
        EXPECT_EQ(c.thread, editor);
    }
    EXPECT_EQ(automated, changed);
    const auto displays = m_host.CallsWithOpcode(vst::audioMasterUpdateDisplay);
    EXPECT_EQ(displays.size(), 1u);
    for (const n6host::HostCall& c : displays) EXPECT_EQ(c.thread, editor);

    // What the host loads itself it knows already.
    m_host.ClearCalls();
    m_host.SetProgram(static_cast<int32_t>(m_host.Dispatch(vst::effGetProgram) + 3));
    Idle(10);
    EXPECT_NE(HostParameters(), after);
    ASSERT_TRUE(m_host.SetChunk(false, chunkBefore));
    Idle(10);
    EXPECT_EQ(HostParameters(), before);
    EXPECT_EQ(Calls(vst::audioMasterAutomate), 0u);
    EXPECT_EQ(Calls(vst::audioMasterUpdateDisplay), 0u);
}

}  // namespace
