// Host chunks: the bank chunk (compressed whole-state image) and the program
// chunk (the three modes' records) saved by one model and applied to
// another, and chunks that must be refused without changing anything.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "model/data/CN6AllDataCodec.h"
#include "model/data/N6RecordBytes.h"
#include "model/data/tagN6AllData.h"
#include "tests/model/data/SavedStateRig.h"
#include "tests/support/TestEnv.h"

using savedtest::Bytes;
using savedtest::Rig;
using namespace N6RecordBytes;

namespace {

// A state worth keeping, made in the given mode: a loaded sound, host
// parameter settings and a master volume. Mode 3 is reached from Multi.
// Tracks 0 and 1 sound, on channels 1 and 2, with their insert effects off
// as this edition's loads leave them.
void MakeState(CN6Host& m, int mode) {
    for (int t = 0; t < 8; ++t) {
        SetTimbreIfxSwitch(CombiTimbre(*m.GetCombiRecord(), t), 0);
        TIMBRE& multi = MultiTimbre(*m.GetMultiRecord(), t);
        SetTimbreIfxSwitch(multi, 0);
        SetTimbreOff(multi, t > 1);
        SetTimbreMidiCh(multi, static_cast<uint8_t>(t));
    }
    SetTimbreOff(ProgModeTimbre(*m.GetProgModeRecord()), false);
    m.SetMode(mode == CN6Host::kModeGlobal ? CN6Host::kModeMulti : mode, false);
    switch (m.GetEffectiveMode()) {
    case CN6Host::kModeCombi: m.LoadCombination(0, 5); break;
    case CN6Host::kModeMulti: m.LoadProgram(0, 0, 7, false); break;
    default: m.LoadProgram(0, 0, 3, false); break;
    }
    m.SetParameter(1, 0.3f, 0);   // track 1 level
    m.SetParameter(2, 0.8f, 0);   // track 1 pan
    m.SetParameter(7, 0.7f, 0);   // track 1 cutoff offset
    m.SetParameter(17, 0.2f, 0);  // track 2 pan
    m.SetParameter(0, 0.6f, 0);   // master volume
    if (mode == CN6Host::kModeGlobal) m.SetMode(CN6Host::kModeGlobal, false);
}

// The image without the user banks a load resets (all but the first).
Bytes Kept(Bytes image) {
    auto clear = [&](std::size_t from, std::size_t to) { std::fill(image.begin() + from, image.begin() + to, 0); };
    clear(AllDataOfs::UserCombis + 50 * sizeof(COMBI), AllDataOfs::UserProgs);
    clear(AllDataOfs::UserProgs + 50 * sizeof(PROG), AllDataOfs::ModeBlock);
    return image;
}

class BankChunkModes : public ::testing::TestWithParam<int> {};

TEST_P(BankChunkModes, AnotherModelPlaysTheSavedStateExactly) {
    const int mode = GetParam();
    Rig a;
    MakeState(*a, mode);
    const Bytes chunk = a.Chunk(false);
    ASSERT_GT(chunk.size(), 32u);
    const std::vector<float> expected = a.Play();
    EXPECT_GT(savedtest::Energy(expected), 0.0);

    Rig b;
    ASSERT_TRUE(b.SetChunk(chunk, false));
    EXPECT_EQ(b->GetMode(), a->GetMode());
    EXPECT_EQ(b->GetOldMode(), a->GetOldMode());
    EXPECT_EQ(b->GetMasterVolume(), a->GetMasterVolume());
    EXPECT_EQ(b->GetProgram(), a->GetProgram());
    EXPECT_EQ(b->GetPage(), a->GetPage());
    EXPECT_EQ(savedtest::FirstDiff(Kept(b.Image()), Kept(a.Image())), -1);
    EXPECT_EQ(b.Play(), expected);
}

INSTANTIATE_TEST_SUITE_P(EveryMode, BankChunkModes, ::testing::Values(0, 1, 2, 3));

TEST(BankChunk, IsTheImageHeaderWithItsBodyCompressed) {
    Rig a;
    const Bytes chunk = a.Chunk(false);
    const Bytes image = a.Image();
    ASSERT_EQ(image.size(), 3507068u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(chunk.data()), 4), "n6a ");
    EXPECT_EQ(U32BE(chunk.data(), 4), chunk.size() - 8);
    EXPECT_EQ(U32BE(chunk.data(), 8), 0x01000400u);
    EXPECT_EQ(U32BE(chunk.data(), 12), 1u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(chunk.data() + 16), 4), "QVRT");
    EXPECT_EQ(std::memcmp(chunk.data() + 20, image.data() + 20, 12), 0);
    EXPECT_LT(chunk.size(), image.size() / 10);
    void* none = nullptr;
    EXPECT_EQ(a->GetAllData(nullptr), 3507068);
    EXPECT_EQ(a->GetFxpData(nullptr), 34106);
    EXPECT_EQ(none, nullptr);
}

// A host asks for the bank chunk again and again: whatever wrote to the
// state in between, the chunk is the compression of the state as it is
// now, byte for byte, and with nothing written it is the same chunk again.
TEST(BankChunk, AskedAgainItIsAFreshCompressionOfTheStateAfterAnyWrite) {
    Rig other;
    MakeState(*other, CN6Host::kModeMulti);
    const Bytes otherBank = other.Chunk(false);
    const Bytes otherProgram = other.Chunk(true);
    const struct {
        const char* what;
        std::function<void(Rig&)> write;
        bool changes;
    } writes[] = {
        {"nothing", [](Rig&) {}, false},
        {"a host parameter", [](Rig& r) { r->SetParameter(7, 0.2f, 0); }, true},
        {"the master volume", [](Rig& r) { r->SetParameter(0, 0.35f, 0); }, true},
        {"a combination load", [](Rig& r) { r->LoadCombination(0, 9); }, true},
        {"a mode change", [](Rig& r) { r->SetMode(CN6Host::kModeProg, false); }, true},
        {"a program load", [](Rig& r) { r->LoadProgram(0, 0, 11, false); }, true},
        {"a track parameter", [](Rig& r) { r->SetTrackParameter(0, 16, 0, 3, nullptr); }, true},
        {"a global parameter", [](Rig& r) { r->SetGlobalParameter(6, 9, 0, nullptr); }, true},
        {"a track copied and pasted", [](Rig& r) { r->SetMode(CN6Host::kModeMulti, false); r->Copy(0); r->Paste(3); }, true},
        {"a user bank written", [](Rig& r) { r->WriteProgram(0, 22, 7); }, true},
        {"a program chunk applied", [&](Rig& r) { r.SetChunk(otherProgram, true); }, true},
        {"a bank chunk applied", [&](Rig& r) { r.SetChunk(otherBank, false); }, true},
        {"nothing, again", [](Rig&) {}, false},
    };
    Rig rig;
    MakeState(*rig, CN6Host::kModeCombi);
    Bytes last = rig.Chunk(false);
    for (const auto& w : writes) {
        w.write(rig);
        const Bytes chunk = rig.Chunk(false);
        const Bytes image = rig.Image();
        std::vector<uint8_t> fresh;
        ASSERT_TRUE(CN6AllDataCodec::Compress(image.data(), image.size(), &fresh)) << w.what;
        EXPECT_EQ(savedtest::FirstDiff(chunk, fresh), -1) << w.what;
        if (w.changes)
            EXPECT_NE(chunk, last) << w.what << " changed the state, not the chunk";
        else
            EXPECT_EQ(chunk, last) << w.what;
        last = chunk;
    }
    // A bank file saved now holds the same chunk behind its header.
    const std::string path = n6test::MakeTempDir("chunk") + "/saved.fxb";
    ASSERT_TRUE(rig->SaveChunk(path.c_str(), false, false));
    const std::string file = n6test::ReadFile(path);
    ASSERT_GT(file.size(), 160u);
    EXPECT_EQ(Bytes(file.begin() + 160, file.end()), last);
}

TEST(BankChunk, ThePlainImageIsTakenToo) {
    Rig a;
    MakeState(*a, CN6Host::kModeCombi);
    Rig b;
    ASSERT_TRUE(b.SetChunk(a.Image(), false));
    EXPECT_EQ(savedtest::FirstDiff(Kept(b.Image()), Kept(a.Image())), -1);
}

TEST(ProgramChunk, KeepsTheModeAndBringsTheRecords) {
    Rig a;
    MakeState(*a, CN6Host::kModeMulti);
    const Bytes chunk = a.Chunk(true);
    ASSERT_EQ(chunk.size(), 34106u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(chunk.data()), 4), "fxp ");
    for (std::size_t i = FxpDataOfs::Reserved; i < chunk.size(); ++i) ASSERT_EQ(chunk[i], 0) << i;

    Rig b;
    ASSERT_TRUE(b.SetChunk(chunk, true));
    EXPECT_EQ(b->GetMode(), CN6Host::kModeCombi);  // the mode stays
    b->SetMode(CN6Host::kModeMulti, false);
    EXPECT_EQ(savedtest::FirstDiff(b.Chunk(true), chunk), -1);
    b->SetParameter(0, 0.6f, 0);  // the master volume is not part of it
    EXPECT_EQ(b.Play(), a.Play());
}

TEST(ProgramChunk, InProgramModeTheTracksTakeTheGlobalChannel) {
    Rig a;
    MakeState(*a, CN6Host::kModeProg);
    Bytes chunk = a.Chunk(true);
    Rig b;
    b->SetMode(CN6Host::kModeProg, false);
    b->SetMode(CN6Host::kModeGlobal, false);
    b->SetGlobalParameter(6, 0, 4, nullptr);
    const uint8_t channel = GlobalGlobalCh(*b->GetGlobalParam());
    // A stored channel with the off bit: the channel changes, the bit stays.
    chunk[FxpDataOfs::ModeBlock + ModeBlockOfs::ProgModeRecord + TimbreOfs::MidiCh] = 0x1B;
    ASSERT_TRUE(b.SetChunk(chunk, true));
    EXPECT_EQ(b->GetMode(), CN6Host::kModeGlobal);
    EXPECT_EQ(ProgModeTimbre(*b->GetProgModeRecord()).b[TimbreOfs::MidiCh], 0x10 | channel);
    for (int t = 0; t < 9; ++t) EXPECT_EQ(TimbreMidiCh(CombiExTimbre(*b->GetSoundingBuffer(), t)), channel) << t;
}

// Chunks that must be refused: SetChunk answers 0 and nothing changes.
struct Damage {
    const char* name;
    bool program;
    std::function<void(Bytes&)> apply;
};

class RefusedChunks : public ::testing::TestWithParam<Damage> {};

TEST_P(RefusedChunks, ChangeNothing) {
    const Damage& d = GetParam();
    Rig a;
    MakeState(*a, CN6Host::kModeMulti);
    Bytes chunk = a.Chunk(d.program);
    d.apply(chunk);
    Rig b;
    const Bytes before = b.Image();
    const Bytes beforeProgram = b.Chunk(true);
    EXPECT_FALSE(b.SetChunk(chunk, d.program));
    EXPECT_EQ(b.Image(), before);
    EXPECT_EQ(b.Chunk(true), beforeProgram);
    EXPECT_EQ(b->GetMode(), CN6Host::kModeCombi);
}

void Flip(Bytes& b, std::size_t at) { b[at] ^= 0x5A; }

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedChunks,
    ::testing::Values(
        Damage{"BankTruncated", false, [](Bytes& b) { b.resize(b.size() / 2); }},
        Damage{"BankUnderItsHeader", false, [](Bytes& b) { b.resize(20); }},
        Damage{"BankOneByteShort", false, [](Bytes& b) { b.pop_back(); }},
        Damage{"BankOneByteLong", false, [](Bytes& b) { b.push_back(0); }},
        Damage{"BankStreamDamaged", false, [](Bytes& b) { Flip(b, b.size() / 2); }},
        Damage{"BankStreamEndDamaged", false, [](Bytes& b) { Flip(b, b.size() - 2); }},
        Damage{"BankForeignId", false, [](Bytes& b) { b[16] = 'X'; }},
        Damage{"BankOtherMagic", false, [](Bytes& b) { b[0] = 'm'; }},
        Damage{"BankPlainButShort", false, [](Bytes& b) { b[15] = 0; }},
        Damage{"BankSizeFieldWrong", false, [](Bytes& b) { b[7] ^= 1; }},
        Damage{"ProgramTruncated", true, [](Bytes& b) { b.resize(34000); }},
        Damage{"ProgramLong", true, [](Bytes& b) { b.push_back(0); }},
        Damage{"ProgramOtherMagic", true, [](Bytes& b) { b[1] = 'y'; }},
        Damage{"ProgramSizeField", true, [](Bytes& b) { b[6] ^= 1; }},
        Damage{"ProgramForeignId", true, [](Bytes& b) { b[19] = 'Z'; }},
        Damage{"BankAsProgram", true, [](Bytes& b) { b.assign(34106, 0); std::memcpy(b.data(), "n6a ", 4); }}),
    [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

// Images edited byte by byte: what the readers bound and normalise.
class EditedImage : public ::testing::Test {
protected:
    Rig a;
    Bytes image;
    void SetUp() override {
        MakeState(*a, CN6Host::kModeCombi);
        image = a.Image();
    }
    uint8_t* Mode() { return image.data() + AllDataOfs::ModeBlock; }
    uint8_t& CombiProgByte(int track, std::size_t ofs) {
        return Mode()[ModeBlockOfs::CombiRecord + CombiOfs::Prog(track) + ofs];
    }
};

TEST_F(EditedImage, GlobalCountsAreClampedAndTheOutputPairsFollowTheHostKind) {
    uint8_t* g = image.data() + AllDataOfs::Global;
    SetU16LE(g, GlobalOfs::MaxVoices, 64);
    g[GlobalOfs::OutputNum] = 3;
    g[GlobalOfs::GlobalCh] = 40;
    g[GlobalOfs::ScaleType] = 200;
    g[GlobalOfs::CCMapTarget(5)] = 77;
    g[GlobalOfs::CCMapEnabled(5)] = 9;
    Rig b;
    ASSERT_TRUE(b.SetChunk(image, false));
    const tagN6GlobalParam& gb = *b->GetGlobalParam();
    EXPECT_EQ(GlobalMaxVoices(gb), 32);
    EXPECT_EQ(GlobalOutputNum(gb), 1);
    EXPECT_LE(GlobalGlobalCh(gb), 15);
    EXPECT_LE(GlobalScaleType(gb), 15);
    EXPECT_EQ(GlobalCCMapTarget(gb, 5), 0xFF);
    EXPECT_EQ(GlobalCCMapEnabled(gb, 5), 1);

    modeltest::TestOwner standalone;
    standalone.standalone = true;
    CN6Host c(&standalone);
    EXPECT_EQ(GlobalOutputNum(*c.GetGlobalParam()), 0);
    ASSERT_TRUE(c.SetChunk(image.data(), static_cast<long>(image.size()), false));
    EXPECT_EQ(GlobalOutputNum(*c.GetGlobalParam()), 0);
}

TEST_F(EditedImage, EffectType34AndResonanceAreNormalisedAndWildIndexesBounded) {
    CombiProgByte(2, ProgOfs::InsertFx) = 34;
    CombiProgByte(2, ProgOfs::InsertFx + 1) = 201;
    CombiProgByte(3, ProgOfs::Osc(0, ProgOscOfs::VdfResonance)) = 0x25;
    Mode()[ModeBlockOfs::CombiRecord + CombiOfs::MasterFx] = 34;
    Mode()[ModeBlockOfs::CombiRecord + CombiOfs::Timbre(1) + TimbreOfs::IfxSwitch] = 1;
    Mode()[ModeBlockOfs::CombiRecord + CombiOfs::Timbre(4) + TimbreOfs::ABOutBus] = 250;
    Mode()[ModeBlockOfs::CombiSel + CurCombiOfs::TrackNum] = 9;
    Mode()[ModeBlockOfs::CombiSel + CurCombiOfs::DrumSampleIndex + 3] = 200;
    Mode()[ModeBlockOfs::Parts + MainOfs::Resonance] = 30;
    N6PutMasked(Mode(), ModeBlockOfs::CombiPageMask, ModeBlockOfs::CombiPageMask + 4, 0x12345678, 77);
    Rig b;
    ASSERT_TRUE(b.SetChunk(image, false));
    const COMBI& c = *b->GetCombiRecord();
    EXPECT_EQ(ProgInsertFx(CombiProg(c, 2)).b[0], 0);
    EXPECT_EQ(ProgInsertFx(CombiProg(c, 2)).b[1], 0);
    EXPECT_EQ(ProgVdfResonanceByte(CombiProg(c, 3), 0), 0x80);
    EXPECT_EQ(ProgVdfResonanceByte(CombiProg(c, 3), 1), 0x80);
    EXPECT_EQ(CombiMasterFx(c).b[0], 0);
    EXPECT_EQ(TimbreIfxSwitch(CombiTimbre(c, 1)), 0);
    EXPECT_LE(TimbreABOutBus(CombiTimbre(c, 4)), 8);
    EXPECT_EQ(CurTrackNum(*b->GetCurCombiParam()), 0);
    EXPECT_LE(CurDrumSampleIndex(*b->GetCurCombiParam(), 3), 127);
    EXPECT_EQ(b->GetPage(), 4);
    EXPECT_EQ(b->GetPartRecord(0, 0)->b[MainOfs::Resonance], 0);
}

TEST_F(EditedImage, TheMaskValueDoesNotMatter) {
    for (std::size_t ofs : {ModeBlockOfs::CombiPageMask, ModeBlockOfs::MultiPageMask, ModeBlockOfs::ProgPageMask}) {
        const uint32_t page = N6GetMasked(Mode(), ofs, ofs + 4);
        N6PutMasked(Mode(), ofs, ofs + 4, 0xDEADBEEF, page);
    }
    const uint32_t mode = N6GetMasked(image.data(), AllDataOfs::ModeMask, AllDataOfs::ModeMask + 4);
    const uint32_t prev = N6GetMasked(image.data(), AllDataOfs::ModeMask, AllDataOfs::ModeMask + 8);
    SetU32LE(image.data(), AllDataOfs::ModeMask, 0x01020304);
    SetU32LE(image.data(), AllDataOfs::ModeMask + 4, mode ^ 0x01020304);
    SetU32LE(image.data(), AllDataOfs::ModeMask + 8, prev ^ 0x01020304);
    Rig b;
    ASSERT_TRUE(b.SetChunk(image, false));
    EXPECT_EQ(savedtest::FirstDiff(Kept(b.Image()), Kept(a.Image())), -1);
}

TEST_F(EditedImage, OldImagesTakeTheirModesAndPagesFromSingleBytes) {
    SetU32BE(image.data(), 8, 0x00060000);
    image[AllDataOfs::OldMode] = CN6Host::kModeGlobal;
    image[AllDataOfs::OldPrevMode] = CN6Host::kModeMulti;
    Mode()[ModeBlockOfs::MultiSel + CurMultiOfs::OldPage] = 7;
    Rig b;
    ASSERT_TRUE(b.SetChunk(image, false));
    EXPECT_EQ(b->GetMode(), CN6Host::kModeGlobal);
    EXPECT_EQ(b->GetOldMode(), CN6Host::kModeMulti);
    EXPECT_EQ(b->GetPageInMultiMode(), 7);
    // The Multi record sounds while Global is shown.
    EXPECT_EQ(std::memcmp(&CombiExProg(*b->GetSoundingBuffer(), 0), &MultiProg(*b->GetMultiRecord(), 0), sizeof(PROG)), 0);
}

// The browsers write into every user bank: a restored session keeps them all.
TEST_F(EditedImage, EveryUserBankIsKept) {
    uint8_t* second = image.data() + AllDataOfs::UserProgs + 50 * sizeof(PROG);
    std::memcpy(second, "Second Bank ", 12);
    uint8_t* first = image.data() + AllDataOfs::UserProgs + 3 * sizeof(PROG);
    std::memcpy(first, "Kept Prog   ", 12);
    Rig b;
    ASSERT_TRUE(b.SetChunk(image, false));
    const Bytes after = b.Image();
    EXPECT_EQ(std::memcmp(after.data() + AllDataOfs::UserProgs + 3 * sizeof(PROG), "Kept Prog   ", 12), 0);
    EXPECT_EQ(std::memcmp(after.data() + AllDataOfs::UserProgs + 50 * sizeof(PROG), "Second Bank ", 12), 0);
}

}  // namespace

namespace {

TEST(BankChunk, TwoModelsCompressingAtOnceBothGetWholeChunks) {
    Rig a, b;
    MakeState(*a, CN6Host::kModeCombi);
    MakeState(*b, CN6Host::kModeProg);
    Bytes ca, cb;
    std::thread ta([&] { for (int i = 0; i < 3; ++i) ca = a.Chunk(false); });
    std::thread tb([&] { for (int i = 0; i < 3; ++i) cb = b.Chunk(false); });
    ta.join();
    tb.join();
    Rig c;
    ASSERT_TRUE(c.SetChunk(ca, false));
    EXPECT_EQ(c->GetMode(), CN6Host::kModeCombi);
    ASSERT_TRUE(c.SetChunk(cb, false));
    EXPECT_EQ(c->GetMode(), CN6Host::kModeProg);
}

TEST(OwnCombiBlock, AnOldBlockTakesItsPageFromTheSelection) {
    Rig a;
    void* p = nullptr;
    ASSERT_EQ(a->GetN6CombiData(&p), 15877);
    Bytes block(static_cast<uint8_t*>(p), static_cast<uint8_t*>(p) + 15877);
    SetU32BE(block.data(), 8, 0x00060000);
    block[15193] = 6;
    Rig b;
    ASSERT_TRUE(b->SetN6CombiData(block.data(), 15877));
    EXPECT_EQ(b->GetPage(), 6);
    EXPECT_FALSE(b->SetN6CombiData(block.data(), 15876));
}

}  // namespace
