// The seed corpora of the fuzz targets (tests/fuzz/corpus/<target>/) are
// written by the model itself: with N6VX_WRITE_FUZZ_SEEDS set this test
// (re)writes them; otherwise it checks that every committed "ok-" seed is
// still accepted and every "bad-" seed still refused, so the corpora keep
// reaching past the readers' first checks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "model/data/N6RecordBytes.h"
#include "platform/CWynFile.h"
#include "tests/model/data/SavedStateRig.h"
#include "tests/support/TestEnv.h"

using savedtest::Bytes;
using savedtest::Rig;
namespace fs = std::filesystem;

namespace {

// The target names both the corpus folder and the reader that Accepted calls. The prefix of the
// name is the expected verdict, so renaming a seed changes what is tested.
struct Seed {
    std::string target;
    std::string name;  // "ok-..." accepted, "bad-..." refused
    Bytes bytes;
};

Bytes FileBytes(const std::string& path) {
    const std::string s = n6test::ReadFile(path);
    return Bytes(s.begin(), s.end());
}

// Builds each seed from a model whose settings were changed first, then derives the refused ones
// from accepted ones by a small edit. A refusal is thus caused by that edit alone.
std::vector<Seed> MakeSeeds() {
    Rig a;
    a->LoadCombination(0, 2);
    a->SetParameter(1, 0.4f, 0);
    SetGlobalCCMapTarget(*a->GetGlobalParam(), 1, 0);
    SetGlobalCCMapEnabled(*a->GetGlobalParam(), 1, 1);
    std::vector<Seed> seeds;
    const Bytes bank = a.Chunk(false);
    const Bytes program = a.Chunk(true);
    seeds.push_back({"BankChunk", "ok-bank", bank});
    Bytes cut = bank;
    // Only the end is lost, so the header is still whole and the reader gets as far as the length.
    cut.resize(bank.size() - 7);
    seeds.push_back({"BankChunk", "bad-cut", cut});
    seeds.push_back({"ProgramChunk", "ok-program", program});
    Bytes foreign = program;
    // Byte 16 is the first letter of the plug-in identifier in the data header, so the chunk now
    // claims to belong to another plug-in.
    foreign[16] = 'Z';
    seeds.push_back({"ProgramChunk", "bad-foreign", foreign});

    const std::string dir = n6test::MakeTempDir("seeds");
    a->SaveChunk((dir + "/b.fxb").c_str(), false, false);
    a->SaveChunk((dir + "/p.fxp").c_str(), true, false);
    Bytes fxb = FileBytes(dir + "/b.fxb"), fxp = FileBytes(dir + "/p.fxp");
    // The byte in front carries the options that Accepted takes off again: bit 0 selects a program
    // rather than a bank.
    fxb.insert(fxb.begin(), 0x00);
    fxp.insert(fxp.begin(), 0x01);
    seeds.push_back({"FxFile", "ok-bank", fxb});
    seeds.push_back({"FxFile", "ok-program", fxp});
    // The 1 steps over the option byte. The seed list already holds its own copy, so the accepted
    // bank is unaffected.
    fxb[1 + 11] = 'k';  // "FBCk": not the chunk form
    seeds.push_back({"FxFile", "bad-form", fxb});

    // The kind is put in front of the file's bytes and comes back in Accepted as the N6FileKind.
    const struct {
        const char* name;
        uint8_t kind;
        std::function<bool(const std::string&)> save;
    } own[] = {
        {"ok-combi", 1, [&](const std::string& p) { return a->SaveN6Combi(p.c_str()); }},
        {"ok-multi", 2, [&](const std::string& p) { return a->SaveN6Multi(p.c_str()); }},
        {"ok-prog", 3, [&](const std::string& p) { return a->SaveN6Prog(p.c_str()); }},
    };
    for (const auto& o : own) {
        const std::string p = dir + "/" + o.name;
        EXPECT_TRUE(o.save(p));
        Bytes b = FileBytes(p);
        b.insert(b.begin(), o.kind);
        seeds.push_back({"OwnFile", o.name, b});
    }
    // Relies on "ok-prog" being the last row of the table above; a new row after it would change
    // which file is shortened.
    Bytes shortProg = seeds.back().bytes;
    shortProg.pop_back();
    seeds.push_back({"OwnFile", "bad-short-prog", shortProg});

    a->SaveCCMap((dir + "/m.cmap").c_str(), false);
    Bytes cmap = FileBytes(dir + "/m.cmap");
    seeds.push_back({"CCMap", "ok-map", cmap});
    // Bytes 4 to 7 of the header are its size, high byte first. 288 is the length the map reader
    // needs in all, but it is not the size the header must state.
    N6RecordBytes::SetU32BE(cmap.data(), 4, 288);
    seeds.push_back({"CCMap", "bad-size", cmap});

    // The first two end in 0xF7 and are accepted, even with different bytes after 0x7D; the third
    // lacks that end byte.
    seeds.push_back({"SysEx", "ok-dump", {0xF0, 0x7D, 0x30, 0x46, 0x40, 0x01, 0x02, 0xF7}});
    seeds.push_back({"SysEx", "ok-other-model", {0xF0, 0x7D, 0x3F, 0x56, 0x51, 0xF7}});
    seeds.push_back({"SysEx", "bad-no-end", {0xF0, 0x7D, 0x30, 0x46, 0x40, 0x01}});
    return seeds;
}

// Whether the target's reader accepts the seed, as the fuzz target calls it.
bool Accepted(CN6Host& m, const Seed& s) {
    const uint8_t* d = s.bytes.data();
    const long n = static_cast<long>(s.bytes.size());
    // The cast is needed because SetChunk takes a pointer to non-const bytes.
    if (s.target == "BankChunk") return m.SetChunk(const_cast<uint8_t*>(d), n, false) != 0;
    if (s.target == "ProgramChunk") return m.SetChunk(const_cast<uint8_t*>(d), n, true) != 0;
    // The length is tested first, so an empty seed is refused before its option byte is read.
    if (s.target == "FxFile") return n > 0 && m.LoadChunkFromMemory(d + 1, n - 1, d[0] & 1, true, d[0] & 4);
    if (s.target == "OwnFile")
        return n > 0 && m.LoadN6FromMemory(static_cast<CN6Host::N6FileKind>(d[0] & 3), d + 1, n - 1, true);
    // LoadCCMapFromMemory is given no length, so the 288 bytes it reads must be ensured here.
    if (s.target == "CCMap") return n >= 288 && m.LoadCCMapFromMemory(d, true);
    if (s.target == "SysEx") return m.CheckSyxSize(d, n) >= 0;
    // An unknown target counts as refused, which makes its "ok-" seeds fail instead of passing
    // unnoticed.
    return false;
}

std::string CorpusDir(const std::string& target) { return n6test::SourcePath() + "/tests/fuzz/corpus/" + target; }

TEST(FuzzSeeds, CommittedSeedsStillReachTheirReaders) {
    // Any value counts, even an empty one. Seeds of the same name are overwritten, other files
    // stay, and the checks below then run on what was written.
    if (std::getenv("N6VX_WRITE_FUZZ_SEEDS")) {
        for (const Seed& s : MakeSeeds()) {
            fs::create_directories(CorpusDir(s.target));
            n6test::WriteFile(CorpusDir(s.target) + "/" + s.name, std::string(s.bytes.begin(), s.bytes.end()));
        }
    }
    // One model takes all the seeds, and a directory is listed in no fixed order, so a verdict
    // must not depend on what was loaded before.
    Rig m;
    int seen = 0;
    for (const char* target : {"BankChunk", "ProgramChunk", "FxFile", "OwnFile", "CCMap", "SysEx"}) {
        ASSERT_TRUE(fs::is_directory(CorpusDir(target))) << target;
        for (const auto& entry : fs::directory_iterator(CorpusDir(target))) {
            const std::string name = entry.path().filename().string();
            const bool ok = name.rfind("ok-", 0) == 0, bad = name.rfind("bad-", 0) == 0;
            if (!ok && !bad) continue;  // inputs the fuzzer found: kept as they are
            EXPECT_EQ(Accepted(*m, {target, name, FileBytes(entry.path().string())}), ok) << target << "/" << name;
            ++seen;
        }
    }
    // MakeSeeds yields 16: two each for BankChunk, ProgramChunk and CCMap, three each for FxFile
    // and SysEx and four for OwnFile. Without this count, empty folders would pass.
    EXPECT_GE(seen, 16);
}

}  // namespace
