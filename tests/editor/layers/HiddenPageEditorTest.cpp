// A saved state whose page for a mode is one that mode does not show (in
// Program mode PERF, MIDI and MASTER FX, whose tabs are greyed there; in
// Combination and Multi mode INSERT FX, greyed there; in every mode the
// Global page), in the real editor over the plug-in: the editor shows a
// page of the mode, its tab lit (not greyed) and its pages built, whether
// the host sets the state before the editor opens or while it is open, and
// when the state is in another mode and the user goes to that mode after.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editor/layers/CN6LayerManager.h"
#include "editor/layers/CN6LeftLayer.h"
#include "editor/layers/CN6RightLayer.h"
#include "editor/layers/N6UpperLayerGeometry.h"
#include "model/data/CN6AllDataCodec.h"
#include "model/data/tagN6AllData.h"
#include "plugin/CN6Host.h"
#include "tests/editor/layers/EditorHarness.h"
#include "tests/support/EffectCalls.h"
#include "toolkit/CWynCtrlSwitch.h"

namespace {

// How the state comes.
struct PageArrival {
    const char* name;
    bool bank;        // the bank chunk, else the program chunk
    bool editorOpen;  // the editor is open when the host sets it
    int savedMode;    // the mode the state was saved in
    int shownMode;    // the mode whose page is set, which the user then goes to
};

constexpr int kInCombi = CN6Host::kModeCombi, kInMulti = CN6Host::kModeMulti, kInProg = CN6Host::kModeProg;

const PageArrival kPageArrivals[] = {
    {"a bank chunk, then the editor opens", true, false, kInProg, kInProg},
    {"a bank chunk while the editor is open", true, true, kInProg, kInProg},
    {"a program chunk while the editor is open", false, true, kInProg, kInProg},
    {"a Combination bank chunk, then the Program switch", true, true, kInCombi, kInProg},
    {"a Combination bank chunk, then the editor opens", true, false, kInCombi, kInCombi},
    {"a Multi bank chunk while the editor is open", true, true, kInMulti, kInMulti},
    {"a Program bank chunk, then the Multi switch", true, true, kInProg, kInMulti},
    {"a Combination program chunk while the editor is open", false, true, kInCombi, kInCombi},
    {"a Multi bank chunk, then the editor opens", true, false, kInMulti, kInMulti},
    {"a Multi bank chunk, then the Combination switch", true, true, kInMulti, kInCombi},
};

// The pages each mode does not show: in Program mode PERF, MIDI, MASTER FX
// and the Global page; in the others INSERT FX and the Global page.
std::vector<uint32_t> PagesHiddenIn(int mode) {
    return mode == kInProg ? std::vector<uint32_t>{1, 2, 3, 10} : std::vector<uint32_t>{9, 10};
}

// The chunk with the page of `mode` set to page; empty when it cannot be
// read or made again.
std::vector<char> WithPage(std::vector<char> chunk, bool bank, int mode, uint32_t page) {
    const size_t mask = mode == kInCombi   ? ModeBlockOfs::CombiPageMask
                        : mode == kInMulti ? ModeBlockOfs::MultiPageMask
                                         : ModeBlockOfs::ProgPageMask;
    if (!bank) {
        if (chunk.size() != FxpDataOfs::Size) return {};
        uint8_t* b = reinterpret_cast<uint8_t*>(chunk.data()) + FxpDataOfs::ModeBlock;
        N6PutMasked(b, mask, mask + 4, kN6ImageMask, page);
        return chunk;
    }
    std::vector<uint8_t> image(AllDataOfs::Size), out;
    if (!CN6AllDataCodec::Decompress(reinterpret_cast<const uint8_t*>(chunk.data()), chunk.size(), image.data()))
        return {};
    N6PutMasked(image.data() + AllDataOfs::ModeBlock, mask, mask + 4, kN6ImageMask, page);
    if (!CN6AllDataCodec::Compress(image.data(), image.size(), &out)) return {};
    return std::vector<char>(out.begin(), out.end());
}

TEST(HiddenPageEditorTest, AStateOnAPageItsModeDoesNotShowOpensOnAPageItShows) {
    namespace G = N6UpperLayerGeometry;
    for (const PageArrival& a : kPageArrivals) {
        edtest::EditorHarness h;
        for (const uint32_t hidden : PagesHiddenIn(a.shownMode)) {
            SCOPED_TRACE(std::string(a.name) + ", page " + std::to_string(hidden));
            ASSERT_TRUE(h.Open(a.savedMode));
            h.Tick(3);
            std::vector<char> chunk =
                WithPage(n6test::SavedChunk(h.Effect(), !a.bank), a.bank, a.shownMode, hidden);
            ASSERT_FALSE(chunk.empty());
            if (!a.editorOpen) h.Close();
            ASSERT_EQ(n6test::Dispatch(h.Effect(), vst::effSetChunk, a.bank ? 0 : 1,
                                       static_cast<intptr_t>(chunk.size()), chunk.data()),
                      1);
            if (!a.editorOpen) {
                ASSERT_TRUE(h.Open());
            }
            h.Tick(3);
            if (a.savedMode != a.shownMode) {
                const auto& place = G::kModeSwitch[a.shownMode];
                h.Click(place.x + 24, place.y + 10);
                h.Tick(3);
            }
            ASSERT_EQ(h.Model()->GetMode(), a.shownMode);
            // The page's tab lit, on the left (PERF, MIDI, MASTER FX) or the
            // right, and no other; a tab the mode greys is no tab of it.
            const int page = h.Model()->GetPage();
            const int leftTab = CN6LeftLayer::TabOfPage(page), rightTab = CN6RightLayer::TabOfPage(page);
            CN6RightLayer* right = h.Manager()->GetRightLayer();
            CN6LeftLayer* left = h.Manager()->GetLeftLayer();
            ASSERT_NE(right, nullptr);
            ASSERT_NE(left, nullptr);
            const CWynCtrlSwitch* tab = rightTab >= 0  ? right->GetTabSwitch(rightTab)
                                        : leftTab >= 0 ? left->GetTabSwitch(leftTab)
                                                       : nullptr;
            EXPECT_TRUE(tab && tab->IsEnabled()) << "page " << page << " has no tab of the mode";
            EXPECT_EQ(right->GetBuiltPage(), page);
            EXPECT_GT(right->GetNumPlannedPages(), 0) << "the right panel is empty";
            EXPECT_EQ(right->GetNumPages(), right->GetNumPlannedPages());
            for (int i = 0; i < CN6RightLayer::kTabCount; ++i)
                EXPECT_EQ(right->GetTabSwitch(i)->GetIntValue(), i == rightTab ? 1 : 0) << "right tab " << i;
            // Program mode greys the left tabs.
            for (int i = 0; i < CN6LeftLayer::kTabCount && a.shownMode != kInProg; ++i)
                EXPECT_EQ(left->GetTabSwitch(i)->GetIntValue(), i == leftTab ? 1 : 0) << "left tab " << i;
            h.Close();
        }
    }
}

}  // namespace
