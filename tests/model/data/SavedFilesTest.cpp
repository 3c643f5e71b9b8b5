// Files the model writes and reads: VST bank and program files around the
// host chunks, the instrument's own files and controller maps, in a
// temporary folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>

#include "model/data/N6RecordBytes.h"
#include "model/data/tagN6AllData.h"
#include "platform/CWynFile.h"
#include "tests/model/data/SavedStateRig.h"
#include "tests/support/TestEnv.h"

using savedtest::Bytes;
using savedtest::Rig;
using namespace N6RecordBytes;

namespace {

Bytes ReadBytes(const std::string& path) {
    const std::string s = n6test::ReadFile(path);
    return Bytes(s.begin(), s.end());
}
// Going through a string built from begin and end keeps zero bytes inside the data, which a string
// built from a bare char pointer would cut off at the first one.
void WriteBytes(const std::string& path, const Bytes& b) { n6test::WriteFile(path, std::string(b.begin(), b.end())); }

// A model with something of its own in every mode record and the globals.
void Personalise(CN6Host& m) {
    // The steps go through the modes in turn and end in Combination mode, so a caller that needs
    // another mode has to set it afterwards, as RoundTripAndSizeEdges does.
    m.LoadCombination(0, 3);
    m.SetParameter(1, 0.25f, 0);
    m.SetParameter(0, 0.5f, 0);
    // The transposition of 5 is the marker the tests look for after a load; a model that has not
    // taken these globals reads 0.
    SetGlobalKeyTranspose(*m.GetGlobalParam(), 5);
    m.SetMode(CN6Host::kModeMulti, false);
    m.LoadProgram(0, 0, 11, false);
    m.SetMode(CN6Host::kModeCombi, false);
}

// --- Bank and program files ------------------------------------------------

TEST(BankFile, HeaderAsPublishedAndTheStateComesBack) {
    Rig a;
    Personalise(*a);
    const std::string path = n6test::MakeTempDir("fxb") + "/bank.fxb";
    ASSERT_TRUE(a->SaveChunk(path.c_str(), false, true));
    const Bytes file = ReadBytes(path);
    // The bank header takes 160 bytes, with the chunk after it. Stopping here on a shorter file
    // keeps the fixed-offset reads below, the last of which ends at byte 159, inside the buffer.
    ASSERT_GT(file.size(), 160u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(file.data()), 4), "CcnK");
    // The size field leaves out the 4-byte magic and itself, hence the 8.
    EXPECT_EQ(U32BE(file.data(), 4), file.size() - 8);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(file.data() + 8), 4), "FBCh");
    EXPECT_EQ(U32BE(file.data(), 12), 1u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(file.data() + 16), 4), "QVRT");
    EXPECT_EQ(U32BE(file.data(), 20), 1u);
    EXPECT_EQ(U32BE(file.data(), 24), 100u);
    EXPECT_EQ(U32BE(file.data(), 156), file.size() - 160);
    // Bytes 28 to 155 are the 128 reserved ones between the program count and the chunk size at
    // 156; the save must leave them zero.
    EXPECT_TRUE(std::all_of(file.begin() + 28, file.begin() + 156, [](uint8_t c) { return c == 0; }));
    char name[1024];
    a->GetBankFileName(name, sizeof(name));
    EXPECT_EQ(std::string(name), path);

    Rig b;
    ASSERT_TRUE(b->LoadChunk(path.c_str(), false));
    // The third model takes the same chunk straight from memory. If its image equals that of the
    // model that read the file, the file wrapper has neither lost nor added anything.
    Rig c;
    ASSERT_TRUE(c.SetChunk(a.Chunk(false), false));
    EXPECT_EQ(savedtest::FirstDiff(b.Image(), c.Image()), -1);
    EXPECT_EQ(GlobalKeyTranspose(*b->GetGlobalParam()), 5);
    EXPECT_EQ(b->GetMasterVolume(), a->GetMasterVolume());
    // Samples are compared exactly, with no tolerance: 320 blocks of 32 frames on 4 outputs, 40960
    // floats. Both models therefore have to render deterministically from the restored state.
    EXPECT_EQ(b.Play(), a.Play());
}

TEST(ProgramFile, HeaderAsPublishedAndTheModesComeBack) {
    Rig a;
    Personalise(*a);
    const std::string path = n6test::MakeTempDir("fxp") + "/one.fxp";
    ASSERT_TRUE(a->SaveChunk(path.c_str(), true, true));
    const Bytes file = ReadBytes(path);
    // A program header is 60 bytes: seven 4-byte fields, a 28-byte name and the chunk size at 56.
    // The chunk has a fixed length of 34106, so a change to the record layout shows up here.
    ASSERT_EQ(file.size(), 60u + 34106u);
    // 60 + 34106 - 8 = 34158, counted as in the bank file.
    EXPECT_EQ(U32BE(file.data(), 4), 34158u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(file.data() + 8), 4), "FPCh");
    EXPECT_EQ(U32BE(file.data(), 24), 121u);
    EXPECT_EQ(U32BE(file.data(), 56), 34106u);
    // The buffer starts with other text, so the empty string expected below can only come from the
    // getter having written it.
    char name[1024] = "unchanged";
    a->GetBankFileName(name, sizeof(name));
    EXPECT_EQ(std::string(name), "");  // program files are not remembered

    Rig b;
    ASSERT_TRUE(b->LoadChunk(path.c_str(), true));
    Rig c;
    ASSERT_TRUE(c.SetChunk(a.Chunk(true), true));
    // Program chunks are compared here and not whole images, because a program file carries the
    // modes and not the rest of the state.
    EXPECT_EQ(savedtest::FirstDiff(b.Chunk(true), c.Chunk(true)), -1);
}

// Files as hosts write them around our chunk: other version, count and
// byteSize fields, and bytes after the chunk.
TEST(BankFile, HostWrittenVariantsLoad) {
    Rig a;
    Personalise(*a);
    const std::string dir = n6test::MakeTempDir("fxb");
    ASSERT_TRUE(a->SaveChunk((dir + "/bank.fxb").c_str(), false, false));
    const Bytes good = ReadBytes(dir + "/bank.fxb");
    // Each edit changes fields the loader has to tolerate while the chunk and its size field at
    // 156 stay intact. In version 2 the first reserved word, at 28, holds the current program, so
    // it may be nonzero.
    const std::function<void(Bytes&)> edits[] = {
        [](Bytes& b) { SetU32BE(b.data(), 12, 2); SetU32BE(b.data(), 28, 3); },  // version 2, current program
        [](Bytes& b) { SetU32BE(b.data(), 24, 1); SetU32BE(b.data(), 20, 7); },  // other count, fxVersion
        [](Bytes& b) { SetU32BE(b.data(), 4, 12345); },                          // byteSize not as written
        [](Bytes& b) { b.insert(b.end(), 100, 0xEE); },                           // trailing bytes
    };
    // Every round starts from an untouched copy and a new model. The edits thus don't add up, and
    // a transposition of 5 can't be left over from the round before.
    for (size_t i = 0; i < std::size(edits); ++i) {
        Bytes file = good;
        edits[i](file);
        WriteBytes(dir + "/v.fxb", file);
        Rig b;
        EXPECT_TRUE(b->LoadChunk((dir + "/v.fxb").c_str(), false)) << i;
        EXPECT_EQ(GlobalKeyTranspose(*b->GetGlobalParam()), 5) << i;
    }
}

// One way to spoil a good file. The name becomes the test's suffix, so it must be unique and made
// of letters and digits; program picks the form the file is saved in, and apply then changes its
// bytes in place.
struct FileDamage {
    const char* name;
    bool program;
    std::function<void(Bytes&)> apply;
};
class RefusedFxFiles : public ::testing::TestWithParam<FileDamage> {};

// Saves a good file, spoils it, and offers it to a second model twice, first as a check and then
// as a real load. Both must fail, and the image taken beforehand must still match, so a loader has
// to finish validating before it writes into the model.
TEST_P(RefusedFxFiles, FailAndChangeNothing) {
    const FileDamage& d = GetParam();
    Rig a;
    Personalise(*a);
    const std::string dir = n6test::MakeTempDir("fx");
    const std::string path = dir + "/f";
    ASSERT_TRUE(a->SaveChunk(path.c_str(), d.program, false));
    Bytes file = ReadBytes(path);
    d.apply(file);
    WriteBytes(path, file);
    Rig b;
    const Bytes before = b.Image();
    // This case is matched by its name: the file is saved as a program and left undamaged, but
    // loaded as a bank. If the case is renamed in the list below and not here, the file is loaded
    // in its own form and succeeds, and the test fails.
    const bool asProgram = std::string(d.name) == "ProgramFileAsBank" ? false : d.program;
    CWynFile f;
    ASSERT_TRUE(f.Open(path.c_str(), 9));
    EXPECT_FALSE(b->LoadChunk(&f, asProgram, true));
    // The check has read from the file, so the position goes back to the start. Otherwise the
    // second load could fail for reading from the wrong place and not for the damage.
    f.SetPos(0, CWynFile::kSeekStart);
    EXPECT_FALSE(b->LoadChunk(&f, asProgram, false));
    f.Close();
    EXPECT_EQ(b.Image(), before);
}

// Offsets follow the headers: 8 is the form, 16 the plug-in's id, 156 or 56 the chunk size. The
// huge size 0x7FFFFFF0 plus the 160 header bytes exceeds the signed 32-bit maximum, so a bounds
// check done in 32 bits would overflow. ChunkSizeShort leaves one byte behind the chunk, which
// alone is allowed, so the refusal has to come from the chunk's own contents.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedFxFiles,
    ::testing::Values(
        FileDamage{"NonChunkBankForm", false, [](Bytes& b) { std::memcpy(b.data() + 8, "FxBk", 4); }},
        FileDamage{"ProgramFileAsBank", true, [](Bytes&) {}},
        FileDamage{"ForeignFxId", false, [](Bytes& b) { std::memcpy(b.data() + 16, "ABCD", 4); }},
        FileDamage{"NotCcnK", false, [](Bytes& b) { b[0] = 'X'; }},
        FileDamage{"ChunkSizePastTheEnd", false, [](Bytes& b) { SetU32BE(b.data(), 156, U32BE(b.data(), 156) + 1); }},
        FileDamage{"ChunkSizeHuge", false, [](Bytes& b) { SetU32BE(b.data(), 156, 0x7FFFFFF0); }},
        FileDamage{"ChunkSizeShort", false, [](Bytes& b) { SetU32BE(b.data(), 156, U32BE(b.data(), 156) - 1); }},
        FileDamage{"DamagedStream", false, [](Bytes& b) { b[b.size() - 40] ^= 0xFF; }},
        FileDamage{"Truncated", false, [](Bytes& b) { b.resize(b.size() - 10); }},
        FileDamage{"HeaderOnly", false, [](Bytes& b) { b.resize(100); }},
        FileDamage{"ProgramChunkShort", true, [](Bytes& b) { SetU32BE(b.data(), 56, 34000); }},
        FileDamage{"ProgramChunkForeign", true, [](Bytes& b) { std::memcpy(b.data() + 60 + 16, "ABCD", 4); }},
        FileDamage{"NonChunkProgramForm", true, [](Bytes& b) { std::memcpy(b.data() + 8, "FxCk", 4); }}),
    [](const ::testing::TestParamInfo<FileDamage>& info) { return std::string(info.param.name); });

// Runs three loads of one file on the same model, in rising order of effect: the check, the
// preset-bank form, then the ordinary load. The order matters, because after the ordinary load the
// transposition would already be 5 and the preset form could no longer be seen to leave it at 0.
TEST(BankFile, CheckOnlyChangesNothingAndThePresetBankFormKeepsTheGlobals) {
    Rig a;
    Personalise(*a);
    const std::string path = n6test::MakeTempDir("fxb") + "/bank.fxb";
    ASSERT_TRUE(a->SaveChunk(path.c_str(), false, false));
    Rig b;
    const Bytes before = b.Image();
    CWynFile f;
    ASSERT_TRUE(f.Open(path.c_str(), 9));
    EXPECT_TRUE(b->LoadChunk(&f, false, true));
    EXPECT_EQ(b.Image(), before);
    f.SetPos(0, CWynFile::kSeekStart);
    EXPECT_TRUE(b->LoadChunkForPresetBank(&f, false, false));
    f.Close();
    EXPECT_EQ(GlobalKeyTranspose(*b->GetGlobalParam()), 0);
    // The master volume must match the saved model even in the preset-bank form, which leaves the
    // transposition alone.
    EXPECT_EQ(b->GetMasterVolume(), a->GetMasterVolume());
    ASSERT_TRUE(b->LoadChunk(path.c_str(), false));
    EXPECT_EQ(GlobalKeyTranspose(*b->GetGlobalParam()), 5);
}

TEST(BankFile, ASaveReplacesALongerOldFileWhole) {
    Rig a;
    const std::string path = n6test::MakeTempDir("fxb") + "/bank.fxb";
    // The old file is filled with 0x33 and is meant to be longer than the bank, so a save that
    // overwrites without truncating leaves a tail.
    WriteBytes(path, Bytes(4000000, 0x33));
    ASSERT_TRUE(a->SaveChunk(path.c_str(), false, false));
    const Bytes file = ReadBytes(path);
    // The length must be exactly header plus chunk. A leftover tail would keep the file at 4000000
    // bytes.
    EXPECT_EQ(file.size(), 160 + U32BE(file.data(), 156));
    // A folder that does not exist makes the save return false; it is not created on the way.
    EXPECT_FALSE(a->SaveChunk((n6test::MakeTempDir("fxb") + "/no/such/folder/bank.fxb").c_str(), false, false));
}

// --- Own files -----------------------------------------------------------------

struct OwnKind {
    // What a file of one kind must look like. The size is that of the whole file, header included,
    // and the magic is four characters with a trailing space.
    const char* name;
    CN6Host::N6FileKind kind;
    long size;
    const char* magic;
};

bool Save(CN6Host& m, CN6Host::N6FileKind kind, const std::string& path) {
    switch (kind) {
    case CN6Host::kFileAll: return m.SaveN6All(path.c_str());
    case CN6Host::kFileCombi: return m.SaveN6Combi(path.c_str());
    case CN6Host::kFileMulti: return m.SaveN6Multi(path.c_str());
    default: return m.SaveN6Prog(path.c_str());
    }
}
// Gives the four kinds one signature. The whole-state file is opened here and read as kind 0,
// because the path form of LoadN6All takes the choice of format as its second argument and not a
// check-only flag.
bool Load(CN6Host& m, CN6Host::N6FileKind kind, const std::string& path, bool checkOnly) {
    switch (kind) {
    case CN6Host::kFileAll: {
        CWynFile f;
        if (!f.Open(path.c_str(), 9)) return false;
        const bool ok = m.LoadN6All(&f, 0, checkOnly);
        // The load from an open file is given no path, so the name is set separately. This happens
        // for a check-only load too, as with program files.
        if (ok) m.SetN6AllFileName(path.c_str());
        return ok;
    }
    case CN6Host::kFileCombi: return m.LoadN6Combi(path.c_str(), checkOnly);
    case CN6Host::kFileMulti: return m.LoadN6Multi(path.c_str(), checkOnly);
    default: return m.LoadN6Prog(path.c_str(), checkOnly);
    }
}
// Copies the block out of the memory the model hands back, so the result stays valid whatever is
// called on the model afterwards.
Bytes Block(CN6Host& m, CN6Host::N6FileKind kind) {
    void* p = nullptr;
    long n = 0;
    switch (kind) {
    case CN6Host::kFileAll: n = m.GetAllData(&p); break;
    case CN6Host::kFileCombi: n = m.GetN6CombiData(&p); break;
    case CN6Host::kFileMulti: n = m.GetN6MultiData(&p); break;
    default: n = m.GetN6ProgData(&p); break;
    }
    return Bytes(static_cast<uint8_t*>(p), static_cast<uint8_t*>(p) + n);
}

class OwnFiles : public ::testing::TestWithParam<OwnKind> {};

TEST_P(OwnFiles, RoundTripAndSizeEdges) {
    const OwnKind& k = GetParam();
    Rig a;
    Personalise(*a);
    // A multi file is saved from Multi mode, the other kinds from Combination mode. The models
    // that load the file below are put into the same mode first.
    a->SetMode(k.kind == CN6Host::kFileMulti ? CN6Host::kModeMulti : CN6Host::kModeCombi, false);
    const std::string dir = n6test::MakeTempDir("own");
    const std::string path = dir + "/file";
    ASSERT_TRUE(Save(*a, k.kind, path));
    const Bytes file = ReadBytes(path);
    ASSERT_EQ(static_cast<long>(file.size()), k.size);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(file.data()), 4), k.magic);
    // The size field again counts from byte 8: a program file of 2030 bytes stores 2022.
    EXPECT_EQ(U32BE(file.data(), 4), static_cast<uint32_t>(k.size - 8));

    // Loaded into a second model in the same mode, the block comes back.
    Rig b;
    b->SetMode(a->GetMode(), false);
    ASSERT_TRUE(Load(*b, k.kind, path, false));
    Rig c;
    c->SetMode(a->GetMode(), false);
    ASSERT_TRUE(Load(*c, k.kind, path, false));
    EXPECT_EQ(savedtest::FirstDiff(Block(*c, k.kind), Block(*b, k.kind)), -1);

    // One byte more loads; one byte less and other plug-ins' files fail,
    // a check-only load changes nothing, any version is accepted.
    struct Edge {
        // The flag applies to the check and to the real load alike. Flipping 0x20 in the first
        // byte turns the magic's 'n' into 'N', so the comparison must respect case. A size field
        // one too high is refused, although an extra byte with the field unchanged is accepted.
        std::function<void(Bytes&)> edit;
        bool loads;
    } edges[] = {
        {[](Bytes& f) { f.push_back(0x77); }, true},
        {[](Bytes& f) { f.pop_back(); }, false},
        {[](Bytes& f) { std::memcpy(f.data() + 16, "ABCD", 4); }, false},
        {[](Bytes& f) { f[0] ^= 0x20; }, false},
        {[](Bytes& f) { SetU32BE(f.data(), 4, U32BE(f.data(), 4) + 1); }, false},
        {[](Bytes& f) { SetU32BE(f.data(), 8, 0); SetU32BE(f.data(), 20, 0); }, true},
    };
    for (size_t i = 0; i < std::size(edges); ++i) {
        Bytes edited = file;
        edges[i].edit(edited);
        const std::string p = dir + "/edge" + std::to_string(i);
        WriteBytes(p, edited);
        // A new model for each edge keeps an edit that loads from changing the starting point of
        // the next one.
        Rig d;
        d->SetMode(a->GetMode(), false);
        const Bytes before = d.Image();
        // The check reads from the file and the real load two lines below from memory, so the two
        // routes have to reach the same verdict on the same bytes.
        EXPECT_EQ(Load(*d, k.kind, p, true), edges[i].loads) << i;
        EXPECT_EQ(d.Image(), before) << i;
        EXPECT_EQ(d->LoadN6FromMemory(k.kind, edited.data(), static_cast<long>(edited.size()), false), edges[i].loads) << i;
        // Only a refused load must leave the image alone; an accepted one is free to change it.
        if (!edges[i].loads) {
            EXPECT_EQ(d.Image(), before) << i;
        }
    }
}

// These lengths pin the file layout. A change in the size of a stored record makes the matching
// entry fail before the contents are looked at.
INSTANTIATE_TEST_SUITE_P(EveryKind, OwnFiles,
                         ::testing::Values(OwnKind{"All", CN6Host::kFileAll, 3507068, "n6a "},
                                           OwnKind{"Combi", CN6Host::kFileCombi, 15877, "n6c "},
                                           OwnKind{"Multi", CN6Host::kFileMulti, 15850, "n6m "},
                                           OwnKind{"Prog", CN6Host::kFileProg, 2030, "n6p "}),
                         [](const ::testing::TestParamInfo<OwnKind>& info) { return std::string(info.param.name); });

TEST(OwnFile, ProgramSizeEdgesAndNames) {
    Rig a;
    const std::string dir = n6test::MakeTempDir("own");
    ASSERT_TRUE(a->SaveN6Prog((dir + "/p.n6vxprog").c_str()));
    Bytes file = ReadBytes(dir + "/p.n6vxprog");
    ASSERT_EQ(file.size(), 2030u);
    file.push_back(0);
    WriteBytes(dir + "/long.n6vxprog", file);
    // Cutting to 2029 removes the byte just added and the last real one, which leaves the file one
    // byte short.
    file.resize(2029);
    WriteBytes(dir + "/short.n6vxprog", file);
    Rig b;
    EXPECT_TRUE(b->LoadN6Prog((dir + "/long.n6vxprog").c_str(), false));
    EXPECT_FALSE(b->LoadN6Prog((dir + "/short.n6vxprog").c_str(), false));
    char name[1024];
    // The refused short file came last, yet the name is still that of the long one: a failed load
    // does not record its path.
    b->GetN6ProgFileName(name, sizeof(name));
    EXPECT_EQ(std::string(name), dir + "/long.n6vxprog");
    // A check-only load records the name too.
    EXPECT_TRUE(b->LoadN6Prog((dir + "/p.n6vxprog").c_str(), true));
    b->GetN6ProgFileName(name, sizeof(name));
    EXPECT_EQ(std::string(name), dir + "/p.n6vxprog");
    // Names are kept per kind, so loading programs leaves the whole-state name at its default.
    b->GetN6AllFileName(name, sizeof(name));
    EXPECT_EQ(std::string(name), "Untitled Bank");
    b->GetN6CombiFileName(nullptr, 1024);  // does nothing
}

TEST(OwnFile, AProgramBlockGoesToTheCurrentTrackOfTheMode) {
    Rig a;
    a->LoadCombination(0, 2);
    a->SetCurTrackNum(3);
    void* p = nullptr;
    ASSERT_EQ(a->GetN6ProgData(&p), 2030);
    Bytes block(static_cast<uint8_t*>(p), static_cast<uint8_t*>(p) + 2030);
    // Plants a value that the load has to replace; the expected record below holds 0x80 in its
    // place.
    block[32 + ProgOfs::Osc(0, ProgOscOfs::VdfResonance)] = 0x20;
    Rig b;
    b->SetMode(CN6Host::kModeMulti, false);
    // The receiver's mode and track differ from the sender's, Multi track 5 against Combination
    // track 3, so the destination can only come from the receiver.
    b->SetCurTrackNum(5);
    ASSERT_TRUE(b->SetN6ProgData(block.data(), 2030));
    const MULTI& m = *b->GetMultiRecord();
    // The record starts after a 32-byte block header. It is expected back byte for byte apart from
    // the filter resonance, which must read 0x80 in both oscillators.
    Bytes expectedProg(block.begin() + 32, block.begin() + 32 + sizeof(PROG));
    expectedProg[ProgOfs::Osc(0, ProgOscOfs::VdfResonance)] = 0x80;
    expectedProg[ProgOfs::Osc(1, ProgOscOfs::VdfResonance)] = 0x80;
    EXPECT_EQ(Bytes(MultiProg(m, 5).b, MultiProg(m, 5).b + sizeof(PROG)), expectedProg);
    // The block carries the program's number at byte 1966 and its bank at 1967, behind the record,
    // and both go into the track's timbre.
    EXPECT_EQ(TimbreProgNumber(MultiTimbre(m, 5)), block[1966]);
    EXPECT_EQ(TimbreProgBank(MultiTimbre(m, 5)), block[1967]);
    EXPECT_EQ(TimbreOff(MultiTimbre(m, 5)), 0);
    EXPECT_EQ(TimbreIfxSwitch(MultiTimbre(m, 5)), 0);
    // The sounding buffer must hold the same program as the multi record, or the track would go on
    // playing the old one.
    EXPECT_EQ(std::memcmp(&CombiExProg(*b->GetSoundingBuffer(), 5), &MultiProg(m, 5), sizeof(PROG)), 0);
}

// The insert switch a program block sets reaches the listeners like an
// edit of the switch: off in Combination and Multi mode, on in Program mode.
TEST(OwnFile, AProgramBlockTellsTheListenersItsInsertSwitch) {
    struct SwitchListener : CN6HostListener {
        std::vector<std::pair<int, int>> heard;
        void OnN6HostTrackParamIfxSwitchChanged(int32_t track, int32_t value) override {
            heard.emplace_back(track, value);
        }
    };
    Rig a;
    a->LoadCombination(0, 2);
    void* p = nullptr;
    ASSERT_EQ(a->GetN6ProgData(&p), 2030);
    const Bytes block(static_cast<uint8_t*>(p), static_cast<uint8_t*>(p) + 2030);
    // In each row the track is where the block should land, and the value is the switch expected
    // there after the load.
    const struct {
        const char* name;
        int mode;
        long track;
        int value;
    } cases[] = {
        {"Combination track 2", CN6Host::kModeCombi, 2, 0},
        {"Multi track 5", CN6Host::kModeMulti, 5, 0},
        {"Program mode", CN6Host::kModeProg, 0, 1},
    };
    for (const auto& c : cases) {
        Rig b;
        b->SetMode(c.mode, false);
        if (c.mode != CN6Host::kModeProg) b->SetCurTrackNum(c.track);
        // The opposite switch before the load, so that a change shows.
        b->SetPartParameter(c.track, 6, 0, 1 - c.value, nullptr);
        // Registered after the opposite switch has been set, so that edit is not heard and the
        // list holds just what the load sends.
        SwitchListener listener;
        b->AddListener(&listener);
        ASSERT_TRUE(b->SetN6ProgData(block.data(), 2030)) << c.name;
        // Removed before the checks because the listener is declared after the model and so is
        // destroyed first; the model must not keep its address.
        b->RemoveListener(&listener);
        // Comparing the whole list also demands a single notification: a repeated one, or one for
        // another track, fails.
        EXPECT_EQ(listener.heard, (std::vector<std::pair<int, int>>{{static_cast<int>(c.track), c.value}})) << c.name;
        EXPECT_EQ(b->GetPartParameter(c.track, 6, 0, nullptr), c.value) << c.name;
        EXPECT_EQ(TimbreIfxSwitch(CombiExTimbre(*b->GetSoundingBuffer(), static_cast<int>(c.track))), c.value) << c.name;
    }
}

TEST(OwnFile, KindsOutsideTheTwoFail) {
    Rig a;
    const std::string path = n6test::MakeTempDir("own") + "/x";
    CWynFile f;
    // The file is created empty, so its length below shows whether the refused save wrote
    // anything.
    ASSERT_TRUE(f.Open(path.c_str(), 10));
    EXPECT_FALSE(a->SaveN6All(&f, 2));
    EXPECT_FALSE(a->LoadN6All(&f, 2, false));
    f.Close();
    EXPECT_EQ(ReadBytes(path).size(), 0u);
    // Kind 1 by path reads a bank file; the own save writes the own format.
    ASSERT_TRUE(a->SaveChunk(path.c_str(), false, false));
    EXPECT_TRUE(a->LoadN6All(path.c_str(), true));
    // The same bank file read as the own format must fail, so the loader goes by the format it is
    // asked for and does not fall back to the other.
    EXPECT_FALSE(a->LoadN6All(path.c_str(), false));
    ASSERT_TRUE(a->SaveN6All(path.c_str()));
    EXPECT_EQ(ReadBytes(path).size(), 3507068u);
}

// --- System-exclusive dumps ----------------------------------------------------

TEST(SysEx, RecognisedByTypeAndNeverImported) {
    Rig a;
    // The type follows from the fifth byte, for instance 0x4D gives 3 and 0x4C gives 5. The third
    // byte must lie in 0x30 to 0x3F, its low half being the channel, and -1 means not recognised.
    struct Case {
        Bytes msg;
        long type;
    } cases[] = {
        {{0xF0, 0x7D, 0x30, 0x46, 0x40, 0x00, 0xF7}, 8},
        {{0xF0, 0x7D, 0x3F, 0x56, 0x40, 0xF7}, 8},
        {{0xF0, 0x7D, 0x31, 0x46, 0x50, 1, 2, 3, 0xF7}, 0},
        {{0xF0, 0x7D, 0x31, 0x46, 0x4D, 0xF7}, 3},
        {{0xF0, 0x7D, 0x31, 0x46, 0x4C, 0xF7}, 5},
        {{0xF0, 0x7D, 0x31, 0x46, 0x49, 0xF7}, 7},
        {{0xF0, 0x7D, 0x31, 0x46, 0x51, 0xF7}, 9},
        {{0xF0, 0x7D, 0x30, 0x47, 0x40, 0x00, 0xF7}, -1},  // other model byte
        {{0xF0, 0x7D, 0x30, 0x46, 0x41, 0x00, 0xF7}, -1},  // other function
        {{0xF0, 0x7D, 0x30, 0x46, 0x40, 0x00, 0x00}, -1},  // no end byte
        {{0xF0, 0x7D, 0x40, 0x46, 0x40, 0x00, 0xF7}, -1},  // not a channel byte
        {{0xF0, 0x41, 0x30, 0x46, 0x40, 0x00, 0xF7}, -1},  // other maker
        {{0xF0, 0x7D, 0x30, 0x46, 0xF7}, -1},              // too short
    };
    for (const Case& c : cases) {
        EXPECT_EQ(a->CheckSyxSize(c.msg.data(), static_cast<long>(c.msg.size())), c.type);
        EXPECT_EQ(a->GetN6SyxType(c.msg.data(), static_cast<long>(c.msg.size())), c.type);
    }
    EXPECT_EQ(a->CheckSyxSize(nullptr, 10), -1);
    const Bytes before = a.Image();
    // Importing a recognised dump reports success but stores nothing, as the image comparison
    // below confirms. The 7 is the message's length and the 8 its type.
    EXPECT_TRUE(a->ImportSyx(cases[0].msg.data(), 7, 8));
    EXPECT_FALSE(a->ImportSyx("/nonexistent.syx", 8));
    // The cast picks the overload for an open file; a plain nullptr would fit more than one
    // pointer type.
    EXPECT_FALSE(a->ImportSyx(static_cast<CWynFile*>(nullptr), 8, true));
    EXPECT_EQ(a.Image(), before);
}

// --- Controller maps -------------------------------------------------------------

TEST(CCMapFile, WritesOnlyAssignableControllersAndReadsThemBack) {
    Rig a;
    tagN6GlobalParam& g = *a->GetGlobalParam();
    SetGlobalCCMapTarget(g, 7, 0);
    SetGlobalCCMapEnabled(g, 7, 1);
    SetGlobalCCMapTarget(g, 100, 3);
    SetGlobalCCMapEnabled(g, 100, 1);
    const std::string dir = n6test::MakeTempDir("cmap");
    ASSERT_TRUE(a->SaveCCMap((dir + "/a.cmap").c_str(), true));
    Bytes file = ReadBytes(dir + "/a.cmap");
    // 32 header bytes plus a pair of bytes, target and enabled, for each of 128 controllers: 32 +
    // 256 = 288. Controller n is at 32 + 2n, so controller 7 is at 32 + 14.
    ASSERT_EQ(file.size(), 288u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(file.data()), 4), "cmap");
    EXPECT_EQ(U32BE(file.data(), 4), 280u);
    EXPECT_EQ(file[32 + 14], 0x00);
    EXPECT_EQ(file[32 + 15], 0x01);
    // Controller 100 was bound to target 3 and enabled, yet it is written as 0xFF, no target, and
    // switched off.
    EXPECT_EQ(file[32 + 200], 0xFF);
    EXPECT_EQ(file[32 + 201], 0x00);

    // A file binding controller 100 does not bind it; targets outside the
    // track parameters are taken as none.
    file[32 + 200] = 2;
    file[32 + 201] = 1;
    // Offset 20 is controller 10. Its target 99 is outside the range and must arrive as 0xFF,
    // while the file as a whole still loads.
    file[32 + 20] = 99;
    file[32 + 21] = 1;
    WriteBytes(dir + "/b.cmap", file);
    Rig b;
    // The expected value is read from the receiving model itself, so the test doesn't depend on
    // what controller 100 holds by default.
    const uint8_t before100 = GlobalCCMapTarget(*b->GetGlobalParam(), 100);
    ASSERT_TRUE(b->LoadCCMap((dir + "/b.cmap").c_str(), false));
    EXPECT_EQ(GlobalCCMapTarget(*b->GetGlobalParam(), 7), 0);
    EXPECT_EQ(GlobalCCMapEnabled(*b->GetGlobalParam(), 7), 1);
    EXPECT_EQ(GlobalCCMapTarget(*b->GetGlobalParam(), 10), 0xFF);
    EXPECT_EQ(GlobalCCMapTarget(*b->GetGlobalParam(), 100), before100);
    char name[1024];
    b->GetCCMapFileName(name, sizeof(name));
    EXPECT_EQ(std::string(name), dir + "/b.cmap");
}

TEST(CCMapFile, RefusedFilesKeepTheMap) {
    Rig a;
    SetGlobalCCMapTarget(*a->GetGlobalParam(), 9, 4);
    SetGlobalCCMapEnabled(*a->GetGlobalParam(), 9, 1);
    const std::string dir = n6test::MakeTempDir("cmap");
    ASSERT_TRUE(a->SaveCCMap((dir + "/a.cmap").c_str(), false));
    const Bytes good = ReadBytes(dir + "/a.cmap");
    const std::function<void(Bytes&)> damage[] = {
        [](Bytes& f) { SetU32BE(f.data(), 4, 288); },
        [](Bytes& f) { std::memcpy(f.data() + 16, "ABCD", 4); },
        [](Bytes& f) { f[1] = 'X'; },
        [](Bytes& f) { f.resize(287); },
    };
    Rig b;
    // A copy by value of all the globals, so the comparisons below also catch a refused file that
    // changes something other than the map.
    const tagN6GlobalParam before = *b->GetGlobalParam();
    // One model serves for all the damaged files, since each refusal has to leave it exactly as it
    // was.
    for (size_t i = 0; i < std::size(damage); ++i) {
        Bytes f = good;
        damage[i](f);
        WriteBytes(dir + "/bad.cmap", f);
        EXPECT_FALSE(b->LoadCCMap((dir + "/bad.cmap").c_str(), false)) << i;
        EXPECT_EQ(std::memcmp(b->GetGlobalParam(), &before, sizeof(before)), 0) << i;
    }
    EXPECT_TRUE(b->LoadCCMap((dir + "/a.cmap").c_str(), true));
    EXPECT_EQ(std::memcmp(b->GetGlobalParam(), &before, sizeof(before)), 0);
    Bytes longer = good;
    // One byte more than 288 is accepted while the size field still says 280, the same rule as for
    // the other own files.
    longer.push_back(1);
    WriteBytes(dir + "/long.cmap", longer);
    EXPECT_TRUE(b->LoadCCMap((dir + "/long.cmap").c_str(), false));
    EXPECT_EQ(GlobalCCMapTarget(*b->GetGlobalParam(), 9), 4);
}

}  // namespace
