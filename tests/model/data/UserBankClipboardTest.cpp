// Writing into the user banks, the browser's record stores, clipboard
// payloads and the return to the power-on state; a written user bank
// through a save and reload by n6vx-host.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "model/data/N6ClipboardPayload.h"
#include "tests/plugin/ModelTestSupport.h"
#include "tests/plugin/SpineTestHost.h"
#include "tests/support/RenderedWav.h"
#include "tests/support/SmfBytes.h"
#include "tests/support/TestEnv.h"
#include "toolkit/CWynClipboard.h"
#include "toolkit/CWynHeadlessWindow.h"
#include "toolkit/CWynWindow.h"

using modeltest::TestModel;
using modeltest::TestOwner;

namespace {

bool Same(const void* a, const void* b, size_t n) { return std::memcmp(a, b, n) == 0; }

// An owner whose editor may be open.
struct EditorOwner : TestOwner {
    // Null stands for a closed editor, which is how each test starts; OpenEditor fills it in.
    CWynWindow* window = nullptr;
    CWynWindow* GetEditorWindow() override { return window; }
};

// Gives each test a fresh model and an empty clipboard. The clipboard outlives the CWynClipboard
// temporaries that reach it, so it is emptied on both sides of a test to keep payloads from
// leaking into the next one.
class UserBankTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The resources have to be set up before the model is built, and the readiness check stops
        // the test at once if they did not load.
        spinetest::UseBundleResources();
        model = std::make_unique<TestModel>(&owner);
        ASSERT_TRUE(model->IsReady());
        CWynClipboard().Empty();
    }
    void TearDown() override {
        CWynClipboard().Empty();
        // The owner lets go of the window before it is destroyed, so the model can't be handed a
        // dead one. The headless window layer goes last, once no window needs it.
        owner.window = nullptr;
        if (window.IsWindowCreated()) window.DestroyWindow();
        CWynHeadlessWindow::Uninstall();
    }
    void OpenEditor() {
        // The headless layer must be in place before the window is created. If creation fails, the
        // assertion leaves this helper early and the owner still reports a closed editor.
        CWynHeadlessWindow::Install();
        ASSERT_TRUE(window.CreateWindow(reinterpret_cast<void*>(static_cast<uintptr_t>(0x5500001)), 64, 64));
        owner.window = &window;
    }
    COMBI& Combi() { return *model->GetCombiRecord(); }
    MULTI& Multi() { return *model->GetMultiRecord(); }

    EditorOwner owner;
    CWynWindow window;
    // Declared last and therefore destroyed first, while the owner it was given is still alive.
    std::unique_ptr<TestModel> model;
};

// ---- Writing into the user banks --------------------------------------------

TEST_F(UserBankTest, WrittenCombinationAndProgramReadBack) {
    model->LoadCombination(0, 8);
    // A performance edit before the write stays in the program's values.
    model->SetTrackParameter(2, 20, 0, 5, nullptr);
    // Read after the edit, so it includes it. The same value is expected again once the write is
    // done.
    const long cutoff = model->GetProgramParameter(2, 77, 0, nullptr);
    ASSERT_TRUE(model->WriteCombination(22, 5));
    char name[32], want[32];
    model->GetCombiNameInBank(22, 5, name);
    model->GetCurCombiName(want);
    EXPECT_STREQ(name, want);
    EXPECT_EQ(CurCombiBank(*model->GetCurCombiParam()), 22);
    EXPECT_EQ(CurCombiNumber(*model->GetCurCombiParam()), 5);
    // Read back through the browser's access and compared with the edit record, so the write and
    // the read are tested together.
    auto back = std::make_unique<COMBI>();
    model->GetCombiDataFromBrowser(back.get(), 22, 5);
    EXPECT_TRUE(Same(back->b, Combi().b, sizeof(COMBI)));
    for (int t = 0; t < 8; ++t)
        EXPECT_TRUE(Same(model->GetPartRecord(0, t)->b, CN6HostInitialize::sm_mInitMainParam.b, sizeof(tagN6MainParam)));
    // The write has just reset the part records of the eight tracks to their defaults. That the
    // parameter still reads the same shows that the edit moved into the program and was not
    // dropped with them.
    EXPECT_EQ(model->GetProgramParameter(2, 77, 0, nullptr), cutoff);

    // A program of a multi track: the record names the written slot, the
    // sounding timbre keeps its old bank and number.
    model->SetMode(CN6Host::kModeMulti, false);
    model->LoadProgram(2, 0, 30, false);
    // A copy, not a reference: it has to keep the bank and number from before the write for the
    // comparison below.
    const TIMBRE sounding = CombiExTimbre(*model->GetSoundingBuffer(), 2);
    ASSERT_TRUE(model->WriteProgram(2, 23, 10));
    PROG p;
    model->GetProgDataFromBrowser(&p, 23, 10);
    EXPECT_TRUE(Same(p.b, MultiProg(Multi(), 2).b, sizeof(PROG)));
    EXPECT_EQ(TimbreProgBank(MultiTimbre(Multi(), 2)), 23);
    EXPECT_EQ(TimbreProgNumber(MultiTimbre(Multi(), 2)), 10);
    EXPECT_TRUE(Same(CombiExTimbre(*model->GetSoundingBuffer(), 2).b, sounding.b, sizeof(TIMBRE)));
    model->GetProgNameInBank(23, 10, name);
    // Program names have 12 characters and a terminator, which gives 13.
    char progName[13];
    GetProgName(MultiProg(Multi(), 2), progName);
    EXPECT_STREQ(name, progName);

    // The track's drum kit into a user drum-kit slot.
    ASSERT_TRUE(model->WriteDrumKit(2, 23, 19));
    DRUMKIT kit;
    model->GetDrumKitDataFromBrowser(&kit, 23, 19);
    // The kit is part of the program record, so the slot is compared with the kit inside the
    // track's program.
    EXPECT_TRUE(Same(kit.b, ProgDrumKit(MultiProg(Multi(), 2)).b, sizeof(DRUMKIT)));
}

TEST_F(UserBankTest, WritesOutsideTheUserBanksAreRefused) {
    model->LoadCombination(0, 8);
    // Returns a copy of the whole state, so a later call can be compared with an earlier one.
    const auto image = [&] {
        void* p = nullptr;
        const long n = model->GetAllData(&p);
        return std::vector<uint8_t>(static_cast<uint8_t*>(p), static_cast<uint8_t*>(p) + n);
    };
    const std::vector<uint8_t> before = image();
    struct Case {
        long bank, number;
    };
    // User banks run from 22 to 25 with entries 0 to 49. The cases take the neighbours on either
    // side, banks 21 and 26, entries -1 and 50, and some values far outside.
    const Case cases[] = {{0, 5}, {21, 0}, {26, 0}, {22, -1}, {22, 50}, {25, 50}, {-3, 0}, {1000, 1}};
    PROG p = CN6HostInitialize::sm_mInitTgProgParam;
    // The data passed in is valid, so a refusal can only be due to the slot.
    COMBI* c = model->GetCombiRecord();
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.bank) + "/" + std::to_string(k.number));
        EXPECT_FALSE(model->WriteCombination(k.bank, k.number));
        EXPECT_FALSE(model->WriteProgram(1, k.bank, k.number));
        EXPECT_FALSE(model->SetCombiDataFromBrowser(c, k.bank, k.number));
        EXPECT_FALSE(model->SetProgDataFromBrowser(&p, k.bank, k.number));
        EXPECT_FALSE(model->SetDrumKitDataFromBrowser(&ProgDrumKit(p), k.bank, k.number));
    }
    // Drum kits have two user banks of 20.
    for (const Case& k : {Case{24, 0}, Case{22, 20}}) EXPECT_FALSE(model->WriteDrumKit(1, k.bank, k.number));
    // Here the slot is a good one and the data is missing, the reverse of the cases above.
    EXPECT_FALSE(model->SetProgDataFromBrowser(nullptr, 22, 0));
    EXPECT_TRUE(image() == before) << "nothing changed";
}

// A written user bank saved by one instance, carried through n6vx-host's
// load and save, and read back by another.
TEST_F(UserBankTest, WrittenUserBankSurvivesTheHostChunk) {
    model->LoadCombination(0, 12);
    ASSERT_TRUE(model->WriteCombination(22, 5));
    model->LoadProgram(3, 0, 41, false);
    ASSERT_TRUE(model->WriteProgram(3, 22, 7));
    // The reference copies are read back from the user slots and not from the edit records, so the
    // test compares slot with slot.
    auto combi = std::make_unique<COMBI>();
    PROG prog;
    model->GetCombiDataFromBrowser(combi.get(), 22, 5);
    model->GetProgDataFromBrowser(&prog, 22, 7);

    void* data = nullptr;
    const long size = model->GetChunk(&data, false);
    ASSERT_GT(size, 0);
    const std::string dir = n6test::MakeTempDir("userbank");
    // The chunk is written to disk before the model is used again, so the file does not depend on
    // how long the returned memory stays valid.
    n6test::WriteFile(dir + "/in.bin", std::string(static_cast<char*>(data), static_cast<size_t>(size)));
    smftest::Track t;
    t.Raw(0, {0x90, 60, 100}).Raw(240, {0x80, 60, 0}).End();
    // The host loads the chunk, plays one short note and saves its own chunk. What is read from
    // out.bin has therefore passed through a second instance.
    const n6test::HostRender r = n6test::RenderSong(
        smftest::File(0, 480, {t}), "--tail 0.1 --chunk-in " + n6test::Quote(dir + "/in.bin") + " --chunk-out " +
                                        n6test::Quote(dir + "/out.bin"));
    ASSERT_TRUE(r.Ok()) << r.output;
    const std::string saved = n6test::ReadFile(dir + "/out.bin");
    ASSERT_FALSE(saved.empty());

    TestOwner other;
    TestModel reloaded(&other);
    // The cast is there because SetChunk takes a non-const pointer. Zero would mean that the chunk
    // was refused.
    ASSERT_NE(reloaded.SetChunk(const_cast<char*>(saved.data()), static_cast<long>(saved.size()), false), 0);
    auto combiBack = std::make_unique<COMBI>();
    PROG progBack;
    reloaded.GetCombiDataFromBrowser(combiBack.get(), 22, 5);
    reloaded.GetProgDataFromBrowser(&progBack, 22, 7);
    EXPECT_TRUE(Same(combiBack->b, combi->b, sizeof(COMBI)));
    EXPECT_TRUE(Same(progBack.b, prog.b, sizeof(PROG)));
    char a[32], b[32];
    reloaded.GetCombiNameInBank(22, 5, a);
    model->GetCombiNameInBank(22, 5, b);
    EXPECT_STREQ(a, b);
    reloaded.GetProgNameInBank(22, 7, a);
    model->GetProgNameInBank(22, 7, b);
    EXPECT_STREQ(a, b);
}

// ---- Clipboard payloads -----------------------------------------------------

TEST_F(UserBankTest, CopyAndPasteNeedAnEditorWindow) {
    // The type is registered by name, so registering the same name again must give the same
    // number; other instances find the payload that way.
    const unsigned int prog = model->GetClipboardType(CN6Host::kClipProg);
    EXPECT_EQ(prog, CWynClipboard::RegisterType("N6p_"));
    // Something is on the clipboard before the calls, so a copy that empties it first and then
    // fails is caught.
    CWynClipboard().SetData(prog, "keep", 4);
    EXPECT_FALSE(model->CopyCombiToClipboard(0, 1));
    EXPECT_FALSE(model->CopyProgToClipboard(0, 1));
    EXPECT_FALSE(model->PasteProgFromClipboard(22, 1));
    char buf[8];
    unsigned int n = 0;
    // The length comes back separately and the four bytes have no terminator, so the string below
    // is built with it.
    ASSERT_TRUE(CWynClipboard().GetData(prog, buf, sizeof buf, &n));
    EXPECT_EQ(std::string(buf, n), "keep") << "the clipboard keeps what it had";
}

TEST_F(UserBankTest, RecordsTravelThroughTheClipboardIntoUserSlots) {
    OpenEditor();
    // A combination onto another entry, a user one.
    ASSERT_TRUE(model->CopyCombiToClipboard(0, 3));
    // The payload is a combination, stored under its own type, so a program paste finds nothing to
    // take.
    EXPECT_FALSE(model->PasteProgFromClipboard(22, 0)) << "no program on the clipboard";
    // This refusal must also leave the clipboard as it is, because the next paste takes the same
    // payload.
    EXPECT_FALSE(model->PasteCombiFromClipboard(0, 4)) << "preset entries store nothing";
    ASSERT_TRUE(model->PasteCombiFromClipboard(24, 9));
    auto a = std::make_unique<COMBI>(), b = std::make_unique<COMBI>();
    model->GetCombiDataFromBrowser(a.get(), 0, 3);
    model->GetCombiDataFromBrowser(b.get(), 24, 9);
    EXPECT_TRUE(Same(a->b, b->b, sizeof(COMBI)));

    // Every preset program and drum kit makes the trip whole.
    for (long n = 0; n < CN6BankCatalogue::GetNumProgsInBank(0); ++n) {
        ASSERT_TRUE(model->CopyProgToClipboard(0, n)) << n;
        ASSERT_TRUE(model->PasteProgFromClipboard(22, n % 50)) << n;
        PROG x, y;
        model->GetProgDataFromBrowser(&x, 0, n);
        model->GetProgDataFromBrowser(&y, 22, n % 50);
        ASSERT_TRUE(Same(x.b, y.b, sizeof(PROG))) << n;
    }
    // Kits wrap at 20, the size of a user drum-kit bank, so kit 20 lands in slot 0 again.
    for (long n = 0; n < CN6BankCatalogue::GetNumDrumKitsInBank(0); ++n) {
        ASSERT_TRUE(model->CopyDrumKitToClipboard(0, n)) << n;
        ASSERT_TRUE(model->PasteDrumKitFromClipboard(23, n % 20)) << n;
        DRUMKIT x, y;
        model->GetDrumKitDataFromBrowser(&x, 0, n);
        model->GetDrumKitDataFromBrowser(&y, 23, n % 20);
        ASSERT_TRUE(Same(x.b, y.b, sizeof(DRUMKIT))) << n;
    }
}

TEST_F(UserBankTest, ForeignPayloadsAreRefusedAndChangeNothing) {
    OpenEditor();
    const unsigned int type = model->GetClipboardType(CN6Host::kClipProg);
    PROG good;
    model->GetProgDataFromBrowser(&good, 0, 5);
    PROG slot;
    // What the slot held before the pastes; each refused payload has to leave exactly this.
    model->GetProgDataFromBrowser(&slot, 22, 0);

    // A valid record from which the bad payloads are cut or altered, so each one is wrong in just
    // one respect.
    std::vector<uint8_t> whole(good.b, good.b + sizeof(PROG));
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", {}});
    cases.push_back({"one byte short", std::vector<uint8_t>(whole.begin(), whole.end() - 1)});
    cases.push_back({"one byte long", whole});
    cases.back().bytes.push_back(0);
    cases.push_back({"a drum kit under the program type", std::vector<uint8_t>(whole.begin(), whole.begin() + sizeof(DRUMKIT))});
    cases.push_back({"name not terminated", whole});
    // Fills all 13 bytes of the name, terminator included. The length is right, so the refusal
    // must come from looking at the name.
    std::memset(cases.back().bytes.data(), 'A', 13);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The payload is put under the correct program type by hand, past the model's own copy, so
        // that only the check on the contents can turn it away.
        ASSERT_TRUE(CWynClipboard().SetData(type, c.bytes.data(), static_cast<unsigned int>(c.bytes.size())));
        EXPECT_FALSE(model->PasteProgFromClipboard(22, 0));
        PROG now;
        model->GetProgDataFromBrowser(&now, 22, 0);
        EXPECT_TRUE(Same(now.b, slot.b, sizeof(PROG)));
    }

    // A whole record with bytes no table has is taken with them bounded.
    std::vector<uint8_t> wild = whole;
    // A value out of range is treated differently from a bad length or name: the record is
    // accepted, and 200 and 250 must come out no higher than 2 and 127.
    wild[ProgOfs::OscMode] = 200;
    wild[ProgOfs::DrumKit + DrumKitOfs::Key(5) + DrumKeyOfs::InstKey] = 250;
    ASSERT_TRUE(CWynClipboard().SetData(type, wild.data(), static_cast<unsigned int>(wild.size())));
    ASSERT_TRUE(model->PasteProgFromClipboard(22, 0));
    PROG now;
    model->GetProgDataFromBrowser(&now, 22, 0);
    EXPECT_LE(now.b[ProgOfs::OscMode], 2);
    EXPECT_LE(now.b[ProgOfs::DrumKit + DrumKitOfs::Key(5) + DrumKeyOfs::InstKey], 127);

    // The payload readers on their own.
    COMBI combi;
    DRUMKIT kit;
    // A program-sized buffer has the wrong length for the other two readers. The null case below
    // has the right length, so there the pointer itself must be checked.
    EXPECT_FALSE(N6ClipboardPayload::ReadCombi(whole.data(), whole.size(), combi));
    EXPECT_FALSE(N6ClipboardPayload::ReadDrumKit(whole.data(), whole.size(), kit));
    EXPECT_FALSE(N6ClipboardPayload::ReadProg(nullptr, sizeof(PROG), good));
    // The kit inside a program is a complete record of its own and passes on its own.
    EXPECT_TRUE(N6ClipboardPayload::ReadDrumKit(ProgDrumKit(good).b, sizeof(DRUMKIT), kit));
}

// ---- Power-on state ---------------------------------------------------------

TEST_F(UserBankTest, PowerOnFromAnEditedState) {
    // The steps move the state away from its defaults in several places: a written user slot, the
    // copy buffer, a multi track, the control map layer and the mode.
    model->LoadCombination(0, 8);
    ASSERT_TRUE(model->WriteCombination(23, 4));
    model->Copy(1);
    model->SetMode(CN6Host::kModeMulti, false);
    model->LoadProgram(4, 0, 20, false);
    model->ShowControlMapLayer(1);
    model->SetMode(CN6Host::kModeGlobal, false);

    model->SetPreLoadData();
    EXPECT_EQ(model->GetMode(), CN6Host::kModeCombi);
    EXPECT_EQ(model->GetOldMode(), CN6Host::kModeCombi);
    EXPECT_EQ(model->GetPage(), 4);
    EXPECT_EQ(model->GetClipBoardInfo(), 0);
    EXPECT_EQ(model->GetControlMapLayerType(), -1);
    EXPECT_EQ(model->GetMasterVolume(), 99);
    EXPECT_EQ(CurCombiBank(*model->GetCurCombiParam()), 0);
    for (long n = 0; n < 50; ++n) {
        auto c = std::make_unique<COMBI>();
        PROG p;
        model->GetCombiDataFromBrowser(c.get(), 23, n);
        // Takes one program slot per round, going round the four banks: at n = 6 it is bank 24,
        // slot 6. Combination bank 23 is checked in full, which covers the written slot 4.
        model->GetProgDataFromBrowser(&p, 22 + n % 4, n);
        ASSERT_TRUE(Same(c->b, CN6HostInitialize::sm_mInitCombiParam.b, sizeof(COMBI))) << n;
        ASSERT_TRUE(Same(p.b, CN6HostInitialize::sm_mInitTgProgParam.b, sizeof(PROG))) << n;
    }
    for (int t = 1; t < 8; ++t) {
        const TIMBRE& mt = MultiTimbre(Multi(), t);
        EXPECT_TRUE(TimbreOff(mt)) << t;
        EXPECT_EQ(TimbreMidiCh(mt), t);
        // Tracks 1 to 3 go to bus 1 and tracks 4 to 7 to bus 2. Track 0 is left out of the loop
        // because it starts switched on, with the Program mode's program.
        EXPECT_EQ(TimbreABOutBus(mt), t < 4 ? 1 : 2);
        EXPECT_EQ(TimbreCDOutBus(mt), 2);
        EXPECT_EQ(TimbreIfxSwitch(mt), 0);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(MultiProg(Multi(), t).b)), "------------");
    }
    EXPECT_FALSE(TimbreOff(MultiTimbre(Multi(), 0)));
    EXPECT_EQ(TimbreMidiCh(MultiTimbre(Multi(), 0)), 0);
    EXPECT_TRUE(Same(MultiProg(Multi(), 0).b, ProgModeProg(*model->GetProgModeRecord()).b, sizeof(PROG)));

    // Twice is once.
    void* p = nullptr;
    const long n = model->GetAllData(&p);
    // Copied before the second call, since the same pointer is used again for the later image.
    const std::vector<uint8_t> once(static_cast<uint8_t*>(p), static_cast<uint8_t*>(p) + n);
    model->SetPreLoadData();
    const long m = model->GetAllData(&p);
    const std::vector<uint8_t> twice(static_cast<uint8_t*>(p), static_cast<uint8_t*>(p) + m);
    ASSERT_EQ(twice.size(), once.size());
    // Compared byte by byte so that a failure names the first offset that differs; the size check
    // above keeps the index in range for both.
    for (size_t i = 0; i < once.size(); ++i) ASSERT_EQ(twice[i], once[i]) << "byte " << i;
}

// With default files in the user's folder: a new model starts from the
// default bank, the return to the power-on state does not (every user slot
// back to its default record) but reads the default controller map again.
TEST_F(UserBankTest, PowerOnFromADefaultBank) {
    const std::string folder = std::string(std::getenv("XDG_DATA_HOME")) + "/VELTOR";
    // Default files left by an earlier run would change what a new model starts from. They are
    // removed again at the end so that later tests start without them.
    std::filesystem::remove_all(folder);
    model->LoadCombination(0, 6);
    ASSERT_TRUE(model->WriteCombination(22, 3));
    model->SetTrackParamCC(4, 21);
    ASSERT_EQ(model->GetTrackParamCC(4), 21);
    ASSERT_TRUE(model->SaveUserPresetBank());
    ASSERT_TRUE(model->SaveUserPresetCCMap());
    auto written = std::make_unique<COMBI>();
    // Taken from the user slot after the write, as the reference for what the new model must find
    // there.
    model->GetCombiDataFromBrowser(written.get(), 22, 3);

    TestOwner other;
    // Built after both default files are saved, because the default bank is picked up on
    // construction.
    TestModel fresh(&other);
    ASSERT_TRUE(fresh.IsPresetBankLoaded());
    auto c = std::make_unique<COMBI>();
    fresh.GetCombiDataFromBrowser(c.get(), 22, 3);
    EXPECT_TRUE(Same(c->b, written->b, sizeof(COMBI)));
    // Moves the setting away from the saved 21, so that reading 21 after the reset proves the file
    // was read again.
    fresh.SetTrackParamCC(4, 30);
    fresh.SetPreLoadData();
    fresh.GetCombiDataFromBrowser(c.get(), 22, 3);
    EXPECT_TRUE(Same(c->b, CN6HostInitialize::sm_mInitCombiParam.b, sizeof(COMBI)));
    EXPECT_EQ(fresh.GetTrackParamCC(4), 21) << "the default controller map is read again";
    std::filesystem::remove_all(folder);
}

// Power-on forgets the notes held on every channel and gives each key of
// the factory drum kits its own instrument key.
TEST_F(UserBankTest, PowerOnForgetsHeldNotesAndNumbersTheDrumKitKeys) {
    // Covers both ends of the note range and the velocities 1 and 127; velocity 0 would be a
    // note-off.
    const struct {
        int channel, note, velocity;
    } held[] = {{0, 60, 100}, {0, 127, 1}, {0, 0, 64}, {0, 72, 127}};
    for (const auto& h : held) model->MidiInProc(static_cast<uint8_t>(0x90 | h.channel), h.note, h.velocity, 0);
    // The incoming notes are decoded before the remembered velocities are read.
    model->DecodeEvents();
    for (const auto& h : held)
        ASSERT_EQ(model->GetRememberedVelocity(h.channel, h.note), h.velocity) << h.channel << "/" << h.note;

    model->SetPreLoadData();
    for (const auto& h : held)
        EXPECT_EQ(model->GetRememberedVelocity(h.channel, h.note), 0) << h.channel << "/" << h.note;
    for (int bank : {22, 23})
        for (int n : {0, 7, 19}) {
            DRUMKIT kit;
            model->GetDrumKitDataFromBrowser(&kit, bank, n);
            for (int k = 0; k < 128; ++k) {
                // Key 9 of a slot has to play instrument key 9, and so on for all 128 keys.
                ASSERT_EQ(DrumKeyInstKey(DrumKitKey(kit, k)), k) << bank << "/" << n << " key " << k;
                // Everything else of the key is the default record's.
                DRUM_KEY expected = CN6HostInitialize::sm_mInitTgDrumParam;
                // The expected key is a local copy of the default with just this one field
                // changed, so the comparison covers the remaining bytes and the shared default
                // stays as it was.
                SetDrumKeyInstKey(expected, static_cast<uint8_t>(k));
                ASSERT_TRUE(Same(DrumKitKey(kit, k).b, expected.b, sizeof expected.b)) << k;
            }
        }
    // The shared default record is left as it is.
    EXPECT_EQ(DrumKeyInstKey(DrumKitKey(CN6HostInitialize::sm_mInitTgDrumkitParam, 9)), 0);
}

TEST_F(UserBankTest, PowerOnInAStandaloneHostRendersOnePair) {
    // The flag is set after the model was built, so the reset itself has to ask the owner again.
    owner.standalone = true;
    model->SetPreLoadData();
    EXPECT_EQ(GlobalOutputNum(*model->GetGlobalParam()), 0);
    EXPECT_EQ(model->GetMasterOutputNum(), 0);
}

}  // namespace

namespace {

// The seed corpus of the clipboard fuzz target: a kind byte, then the
// payload. With N6VX_WRITE_FUZZ_SEEDS set the seeds are (re)written; the
// "ok-" ones must be taken by their reader, the "bad-" ones refused.
TEST(ClipboardFuzzSeeds, SeedsReachTheReaders) {
    const std::string dir = n6test::SourcePath() + "/tests/fuzz/corpus/ClipboardPayload";
    // Builds a seed as one kind byte followed by the payload: 0 for a combination, 1 for a
    // program, 2 for a drum kit.
    auto seed = [](uint8_t kind, const uint8_t* b, size_t n) {
        std::string s(1, static_cast<char>(kind));
        return s + std::string(reinterpret_cast<const char*>(b), n);
    };
    const PROG& p = CN6HostInitialize::sm_mInitTgProgParam;
    const COMBI& c = CN6HostInitialize::sm_mInitCombiParam;
    const DRUMKIT& k = CN6HostInitialize::sm_mInitTgDrumkitParam;
    const std::vector<std::pair<std::string, std::string>> seeds = {
        {"ok-combi", seed(0, c.b, sizeof c.b)},
        {"ok-prog", seed(1, p.b, sizeof p.b)},
        {"ok-kit", seed(2, k.b, sizeof k.b)},
        {"bad-short-prog", seed(1, p.b, sizeof p.b - 1)},
    };
    // Without the variable nothing is written and the files already in the corpus are tested, so a
    // seed that no longer fits a changed record layout fails until it is rewritten.
    if (std::getenv("N6VX_WRITE_FUZZ_SEEDS"))
        for (const auto& s : seeds) n6test::WriteFile(dir + "/" + s.first, s.second);
    for (const auto& s : seeds) {
        // The bytes come from the file and not from the table above, which supplies just the names
        // here.
        const std::string bytes = n6test::ReadFile(dir + "/" + s.first);
        ASSERT_FALSE(bytes.empty()) << s.first;
        // Steps over the kind byte, so the reader sees the payload alone and its length is one
        // less than the file's.
        const auto* b = reinterpret_cast<const uint8_t*>(bytes.data()) + 1;
        const size_t n = bytes.size() - 1;
        auto combi = std::make_unique<COMBI>();
        PROG prog;
        DRUMKIT kit;
        const bool taken = bytes[0] == 0   ? N6ClipboardPayload::ReadCombi(b, n, *combi)
                           : bytes[0] == 1 ? N6ClipboardPayload::ReadProg(b, n, prog)
                                           : N6ClipboardPayload::ReadDrumKit(b, n, kit);
        // rfind with position 0 finds the prefix only at the very start, so the verdict expected
        // of a seed is given by its file name.
        EXPECT_EQ(taken, s.first.rfind("ok-", 0) == 0) << s.first;
    }
}

}  // namespace
