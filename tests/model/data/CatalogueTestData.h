// Synthetic preset blocks for the catalogue tests: every entry is marked by
// its name ("P0123" = program core 123, "C0042" = combination header 42,
// "F07" = full program 7, "X03" = full combination 3, "K12" = drum kit 12),
// so a test can tell which entry an operation reached.
#pragma once

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "model/data/CN6BankCatalogue.h"
#include "model/data/CN6HostInitialize.h"

namespace n6cattest {

using Cat = CN6BankCatalogue;

// Blocks in the layout the catalogue takes: compact entries from the start, full records from
// their start constant, kits one after another. Indexes run through all banks and are not checked.
// The returned pointers lead into the vectors, so these must not be resized.
struct PresetBlocks {
    std::vector<uint8_t> prog = std::vector<uint8_t>(Cat::kProgBlockSize, 0);
    std::vector<uint8_t> combi = std::vector<uint8_t>(Cat::kCombiBlockSize, 0);
    std::vector<uint8_t> drum = std::vector<uint8_t>(Cat::kDrumKitBlockSize, 0);

    uint8_t* Core(std::size_t i) { return prog.data() + Cat::kProgCoreSize * i; }
    uint8_t* FullProg(std::size_t i) { return prog.data() + Cat::kProgFullStart + sizeof(PROG) * i; }
    uint8_t* Header(std::size_t i) { return combi.data() + Cat::kCombiHeaderSize * i; }
    uint8_t* FullCombi(std::size_t i) { return combi.data() + Cat::kCombiFullStart + sizeof(COMBI) * i; }
    uint8_t* Kit(std::size_t i) { return drum.data() + sizeof(DRUMKIT) * i; }

    // Bytes not written here stay zero, so a test sets only what it needs. Program cores and
    // combination headers are equal in number and share one loop.
    PresetBlocks()
    {
        char name[40];
        for (std::size_t i = 0; i < Cat::kCompactEntries; ++i) {
            std::snprintf(name, sizeof name, "P%04zu", i);
            N6RecordBytes::SetName12(Core(i), 0, name);
            std::snprintf(name, sizeof name, "C%04zu", i);
            N6RecordBytes::SetName12(Header(i), 0, name);
        }
        for (std::size_t i = 0; i < Cat::kFullProgs; ++i) {
            std::snprintf(name, sizeof name, "F%02zu", i);
            N6RecordBytes::SetName12(FullProg(i), 0, name);
        }
        for (std::size_t i = 0; i < Cat::kFullCombis; ++i) {
            std::snprintf(name, sizeof name, "X%02zu", i);
            N6RecordBytes::SetName12(FullCombi(i), 0, name);
        }
        for (std::size_t i = 0; i < Cat::kPresetDrumKits; ++i) {
            std::snprintf(name, sizeof name, "K%02zu", i);
            N6RecordBytes::SetName12(Kit(i), 0, name);
            // Gives each kit a mask equal to its own index, so that a mask read back tells which
            // kit was reached: bank 5, number 1 reads 21.
            Kit(i)[DrumKitOfs::InstCategory] = static_cast<uint8_t>(i);
        }
    }

    // Passes on the catalogue's own verdict, which the fixture asserts.
    bool LoadInto(Cat& cat) const
    {
        return cat.SetPresetData(prog.data(), prog.size(), combi.data(), combi.size(), drum.data(), drum.size());
    }
};

// The model's user banks, default records with marked names ("U22-07").
struct UserBanks {
    std::vector<COMBI> combi = std::vector<COMBI>(Cat::kUserCombiBanks * Cat::kUserCombiCount,
                                                  CN6HostInitialize::sm_mInitCombiParam);
    std::vector<PROG> prog = std::vector<PROG>(Cat::kUserProgBanks * Cat::kUserProgCount,
                                               CN6HostInitialize::sm_mInitTgProgParam);
    std::vector<DRUMKIT> kit = std::vector<DRUMKIT>(Cat::kUserDrumKitBanks * Cat::kUserDrumKitCount,
                                                    CN6HostInitialize::sm_mInitTgDrumkitParam);
    UserBanks()
    {
        char name[40];
        for (std::size_t i = 0; i < prog.size(); ++i) {
            // Entry 103 becomes U24-03: 103 / 50 = 2 banks past 22, remainder 3.
            std::snprintf(name, sizeof name, "U%02zu-%02zu", 22 + i / 50, i % 50);
            SetProgName(prog[i], name);
            // Uses the program's index, so there must be at least as many user combinations as
            // user programs.
            SetCombiName(combi[i], name);
        }
        for (std::size_t i = 0; i < kit.size(); ++i) {
            // Kit banks hold 20 entries, so kit 24 is named UK23-04.
            std::snprintf(name, sizeof name, "UK%02zu-%02zu", 22 + i / 20, i % 20);
            N6RecordBytes::SetName12(kit[i].b, 0, name);
        }
    }
    // Hands over raw pointers without sizes. The catalogue's setters write into these vectors, so
    // they have to stay alive and keep their size while it is in use.
    void AttachTo(Cat& cat) { cat.SetUserBanks(combi.data(), prog.data(), kit.data()); }
};

inline std::string Name(const char* text) { return std::string(text); }

}  // namespace n6cattest
