// A saved state whose Program-mode page is one Program mode does not show
// (PERF, MIDI and MASTER FX, whose tabs are greyed there, or the Global
// page), in the real editor over the plug-in: the editor shows a page of
// the mode, its tab lit and its pages built, whether the host sets the state
// before the editor opens or while it is open, and when the state is in
// another mode and the user goes to Program mode after.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editor/layers/CN6LayerManager.h"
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
struct ProgramPageArrival {
    const char* name;
    bool bank;        // the bank chunk, else the program chunk
    bool editorOpen;  // the editor is open when the host sets it
    int savedMode;    // the mode the state was saved in
};

constexpr int kArrivalCombi = CN6Host::kModeCombi, kArrivalProg = CN6Host::kModeProg;

const ProgramPageArrival kProgramPageArrivals[] = {
    {"a bank chunk, then the editor opens", true, false, kArrivalProg},
    {"a bank chunk while the editor is open", true, true, kArrivalProg},
    {"a program chunk while the editor is open", false, true, kArrivalProg},
    {"a Combination bank chunk, then the Program switch", true, true, kArrivalCombi},
};

// PERF, MIDI, MASTER FX and the Global page.
constexpr uint32_t kPagesProgramModeHides[] = {1, 2, 3, 10};

// The chunk with its Program-mode page set to page; empty when it cannot be
// read or made again.
std::vector<char> WithProgramPage(std::vector<char> chunk, bool bank, uint32_t page) {
    constexpr size_t kMask = ModeBlockOfs::ProgPageMask;
    if (!bank) {
        if (chunk.size() != FxpDataOfs::Size) return {};
        uint8_t* b = reinterpret_cast<uint8_t*>(chunk.data()) + FxpDataOfs::ModeBlock;
        N6PutMasked(b, kMask, kMask + 4, kN6ImageMask, page);
        return chunk;
    }
    std::vector<uint8_t> image(AllDataOfs::Size), out;
    if (!CN6AllDataCodec::Decompress(reinterpret_cast<const uint8_t*>(chunk.data()), chunk.size(), image.data()))
        return {};
    N6PutMasked(image.data() + AllDataOfs::ModeBlock, kMask, kMask + 4, kN6ImageMask, page);
    if (!CN6AllDataCodec::Compress(image.data(), image.size(), &out)) return {};
    return std::vector<char>(out.begin(), out.end());
}

TEST(ProgramPageEditorTest, AStateOnAPageProgramModeHidesOpensOnAPageItShows) {
    namespace G = N6UpperLayerGeometry;
    for (const ProgramPageArrival& a : kProgramPageArrivals) {
        edtest::EditorHarness h;
        for (const uint32_t hidden : kPagesProgramModeHides) {
            SCOPED_TRACE(std::string(a.name) + ", page " + std::to_string(hidden));
            ASSERT_TRUE(h.Open(a.savedMode));
            h.Tick(3);
            std::vector<char> chunk = WithProgramPage(n6test::SavedChunk(h.Effect(), !a.bank), a.bank, hidden);
            ASSERT_FALSE(chunk.empty());
            if (!a.editorOpen) h.Close();
            ASSERT_EQ(n6test::Dispatch(h.Effect(), vst::effSetChunk, a.bank ? 0 : 1,
                                       static_cast<intptr_t>(chunk.size()), chunk.data()),
                      1);
            if (!a.editorOpen) {
                ASSERT_TRUE(h.Open());
            }
            h.Tick(3);
            if (a.savedMode != kArrivalProg) {
                const auto& place = G::kModeSwitch[kArrivalProg];
                h.Click(place.x + 24, place.y + 10);
                h.Tick(3);
            }
            ASSERT_EQ(h.Model()->GetMode(), kArrivalProg);
            const int page = h.Model()->GetPage();
            const int tab = CN6RightLayer::TabOfPage(page);
            EXPECT_GE(tab, 0) << "page " << page << " has no tab of Program mode";
            CN6RightLayer* right = h.Manager()->GetRightLayer();
            ASSERT_NE(right, nullptr);
            EXPECT_EQ(right->GetBuiltPage(), page);
            EXPECT_GT(right->GetNumPlannedPages(), 0) << "the right panel is empty";
            EXPECT_EQ(right->GetNumPages(), right->GetNumPlannedPages());
            for (int i = 0; i < CN6RightLayer::kTabCount; ++i)
                EXPECT_EQ(right->GetTabSwitch(i)->GetIntValue(), i == tab ? 1 : 0) << "tab " << i;
            h.Close();
        }
    }
}

}  // namespace
