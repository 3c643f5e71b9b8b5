// The model's own threads meeting: bank chunks taken on one host thread while
// another applies whole banks and the audio thread plays (the chunk copies
// the user banks a piece at a time, so it must notice a bank applied in the
// middle), and the editor's refresh request set while program changes from
// MIDI load on the audio thread and take it. The thread sanitizer build finds
// the races; any build checks that every chunk holds one bank whole.
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "model/data/CN6AllDataCodec.h"
#include "model/data/CN6BankCatalogue.h"
#include "model/data/COMBI.h"
#include "model/data/tagN6AllData.h"
#include "plugin/CN6Host.h"
#include "tests/plugin/ModelTestSupport.h"
#include "tests/plugin/SpineTestHost.h"
#include "tests/support/TestEnv.h"

namespace {

constexpr auto kRunTime = std::chrono::milliseconds(1500);

// One thread playing notes block after block until stopped.
class AudioThread {
public:
    explicit AudioThread(CN6Host& model, bool programChanges = false)
        : m_thread([this, &model, programChanges] {
              std::vector<float> buf(4 * 64);
              float* out[4] = {buf.data(), buf.data() + 64, buf.data() + 128, buf.data() + 192};
              for (int step = 0; !m_stop.load(); ++step) {
                  const uint8_t note = static_cast<uint8_t>(48 + step % 24);
                  model.MidiInFromOwner(0x90, note, 100, 0);
                  if (programChanges && step % 4 == 0) model.MidiInFromOwner(0xC0, static_cast<uint8_t>(step % 20), 0, 0);
                  model.VstProcessReplacing(nullptr, out, 64);
                  model.MidiInFromOwner(0x80, note, 0, 0);
                  for (float v : buf)
                      if (!std::isfinite(v)) m_sane = false;
                  ++m_blocks;
              }
          }) {}
    ~AudioThread() { Stop(); }
    void Stop() {
        m_stop = true;
        if (m_thread.joinable()) m_thread.join();
    }
    long Blocks() const { return m_blocks.load(); }
    bool Sane() const { return m_sane.load(); }

private:
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_sane{true};
    std::atomic<long> m_blocks{0};
    std::thread m_thread;
};

std::vector<uint8_t> BankChunk(CN6Host& model) {
    void* data = nullptr;
    const long size = model.GetChunk(&data, false);
    return size > 0 && data ? std::vector<uint8_t>(static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size)
                            : std::vector<uint8_t>();
}

// The user banks a bank chunk carries, or nothing when it does not inflate.
std::vector<uint8_t> UserBanksOf(const std::vector<uint8_t>& chunk) {
    std::vector<uint8_t> image(AllDataOfs::Size);
    if (!CN6AllDataCodec::Decompress(chunk.data(), chunk.size(), image.data())) return {};
    return std::vector<uint8_t>(image.begin() + AllDataOfs::UserCombis, image.begin() + AllDataOfs::ModeBlock);
}

// The bank with every slot of every user combination bank renamed, so that
// the two banks differ from the first byte of the user banks to the last.
std::vector<uint8_t> RenamedBank(const std::vector<uint8_t>& chunk, const char* name) {
    std::vector<uint8_t> image(AllDataOfs::Size), out;
    if (!CN6AllDataCodec::Decompress(chunk.data(), chunk.size(), image.data())) return {};
    const int slots = CN6BankCatalogue::kUserCombiBanks * CN6BankCatalogue::kUserCombiCount;
    for (int i = 0; i < slots; ++i)
        SetCombiName(*reinterpret_cast<COMBI*>(image.data() + AllDataOfs::UserCombis + i * sizeof(COMBI)), name);
    const int kits = CN6BankCatalogue::kUserDrumKitBanks * CN6BankCatalogue::kUserDrumKitCount;
    for (int i = 0; i < kits; ++i)
        image[AllDataOfs::UserDrumKits + i * sizeof(DRUMKIT)] = static_cast<uint8_t>(name[0]);
    if (!CN6AllDataCodec::Compress(image.data(), image.size(), &out)) return {};
    return out;
}

TEST(ChunkAndRefreshStress, BankChunksHoldOneBankWholeWhileBanksAreApplied) {
    spinetest::UseBundleResources();
    modeltest::TestOwner owner;
    CN6Host model(&owner);
    ASSERT_TRUE(model.IsReady());
    model.SetBlockSize(64);
    model.Resume();

    const std::vector<uint8_t> banks[2] = {BankChunk(model), RenamedBank(BankChunk(model), "Stress")};
    ASSERT_FALSE(banks[0].empty());
    ASSERT_FALSE(banks[1].empty());
    std::vector<uint8_t> settled[2];
    for (int i = 0; i < 2; ++i) {
        std::vector<uint8_t> copy = banks[i];
        ASSERT_EQ(model.SetChunk(copy.data(), static_cast<long>(copy.size()), false), 1);
        settled[i] = UserBanksOf(BankChunk(model));
    }
    ASSERT_FALSE(settled[0].empty());
    ASSERT_NE(settled[0], settled[1]);

    AudioThread audio(model);
    std::atomic<bool> stop{false};
    std::atomic<long> applies{0};
    std::thread applier([&] {
        std::vector<uint8_t> copies[2] = {banks[0], banks[1]};
        for (int i = 0; !stop.load(); ++i) {
            std::vector<uint8_t>& b = copies[i % 2];
            model.SetChunk(b.data(), static_cast<long>(b.size()), false);
            ++applies;
        }
    });

    // The image a chunk is compressed from, taken again and again: many
    // copies meet an apply. Now and then a whole chunk.
    long taken = 0, mixed = 0;
    const auto end = std::chrono::steady_clock::now() + kRunTime;
    while (std::chrono::steady_clock::now() < end || taken < 20 || applies.load() < 8) {
        std::vector<uint8_t> banksNow;
        if (taken % 10 == 9) {
            banksNow = UserBanksOf(BankChunk(model));
        } else {
            void* image = nullptr;
            ASSERT_EQ(model.GetAllData(&image), static_cast<long>(AllDataOfs::Size));
            const uint8_t* b = static_cast<const uint8_t*>(image);
            banksNow.assign(b + AllDataOfs::UserCombis, b + AllDataOfs::ModeBlock);
        }
        if (banksNow != settled[0] && banksNow != settled[1]) ++mixed;
        ++taken;
    }
    stop = true;
    applier.join();
    audio.Stop();

    EXPECT_EQ(mixed, 0) << "of " << taken << " chunks";
    EXPECT_GT(audio.Blocks(), 10);
    EXPECT_TRUE(audio.Sane());
}

// The editor saves the whole state (its own all-data file and a bank file)
// while the host takes bank chunks: each makes its own image in turn, and a
// save never replaces the chunk the host was handed.
TEST(ChunkAndRefreshStress, EditorSavesWhileTheHostTakesChunks) {
    spinetest::UseBundleResources();
    modeltest::TestOwner owner;
    CN6Host model(&owner);
    ASSERT_TRUE(model.IsReady());
    model.SetBlockSize(64);
    model.Resume();
    const std::vector<uint8_t> settled = UserBanksOf(BankChunk(model));
    ASSERT_FALSE(settled.empty());
    const std::string folder = n6test::MakeTempDir("saves");
    const std::string allData = folder + "/state.n6a", bank = folder + "/state.fxb";

    AudioThread audio(model);
    std::atomic<bool> stop{false};
    std::atomic<long> saves{0};
    std::atomic<bool> saved{true};
    std::thread editor([&] {
        while (!stop.load()) {
            if (!model.SaveN6All(allData.c_str()) || !model.SaveChunk(bank.c_str(), false, false)) saved = false;
            ++saves;
        }
    });

    long taken = 0, wrong = 0;
    const auto end = std::chrono::steady_clock::now() + kRunTime;
    while (std::chrono::steady_clock::now() < end || taken < 8 || saves.load() < 4) {
        void* data = nullptr;
        const long size = model.GetChunk(&data, false);
        // Read as a host reads it, after the call, while the editor saves on.
        const std::vector<uint8_t> chunk =
            size > 0 && data ? std::vector<uint8_t>(static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size)
                             : std::vector<uint8_t>();
        if (UserBanksOf(chunk) != settled) ++wrong;
        ++taken;
    }
    stop = true;
    editor.join();
    audio.Stop();

    EXPECT_EQ(wrong, 0) << "of " << taken << " chunks";
    EXPECT_TRUE(saved.load());
    EXPECT_TRUE(audio.Sane());
}

// The editor's request as its own call, as the editor makes it: inlined into
// a tight loop, the compiler could keep the stores out of the loop.
[[gnu::noinline]] bool RequestRefresh(CN6Host& model) {
    model.SetRefreshFlag(true);
    return model.GetRefreshFlag();
}

TEST(ChunkAndRefreshStress, RefreshRequestSetByTheEditorWhileProgramChangesLoad) {
    spinetest::UseBundleResources();
    modeltest::TestOwner owner;
    CN6Host model(&owner);
    ASSERT_TRUE(model.IsReady());
    model.SetBlockSize(64);
    model.Resume();
    modeltest::RecordingLayerManager manager;
    model.SetLayerManager(&manager);

    AudioThread audio(model, true);
    long requests = 0;
    const auto end = std::chrono::steady_clock::now() + kRunTime;
    while (std::chrono::steady_clock::now() < end || audio.Blocks() < 40) {
        if (RequestRefresh(model)) ++requests;
        std::this_thread::yield();
    }
    audio.Stop();
    model.SetLayerManager(nullptr);

    EXPECT_GT(requests, 0);
    // Every load refreshed the editor, limited when it took a request.
    EXPECT_GT(manager.refreshes + manager.refreshLimits, 0);
    EXPECT_TRUE(audio.Sane());
}

}  // namespace
