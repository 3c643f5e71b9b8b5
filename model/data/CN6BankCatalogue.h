// The bank catalogue: bank numbering, per-bank counts and offsets, the three
// preset data blocks, the user banks (owned by the model, seen here through
// pointers), and every answer the editor, the browser and the loaders ask of
// them: names, counts, catalogue indices, full records (compact presets are
// expanded on the way out) and browser masks.
//
// The preset data comes from files inside the bundle and is treated as
// outside input: every bank and entry number is clamped before it indexes a
// block, and a missing or short block is refused.
//
// Bank numbers: 0-20 preset compact records (drum kits full), 21 preset full
// records, 22-25 user banks (drum kits 22-23), 26-36 empty.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "model/data/COMBI.h"
#include "model/data/DRUMKIT.h"
#include "model/data/PROG.h"
#include "model/data/TIMBRE.h"

class CN6BankCatalogue {
public:
    static constexpr int kBankTableSize = 37;
    static constexpr int kMaxBank = 31;  // catalogue operations clamp to 0..31
    static constexpr int kCompactBanks = 21;  // banks 0-20
    static constexpr int kFullBank = 21;
    static constexpr int kFirstUserBank = 22;

    static constexpr int kUserCombiBanks = 4;
    static constexpr int kUserProgBanks = 4;
    static constexpr int kUserDrumKitBanks = 2;
    static constexpr int kUserCombiCount = 50;
    static constexpr int kUserProgCount = 50;
    static constexpr int kUserDrumKitCount = 20;

    // Layout of the three preset blocks.
    static constexpr std::size_t kCompactEntries = 1350;
    static constexpr std::size_t kCombiHeaderSize = CombiOfs::HeaderSize;  // 206
    static constexpr std::size_t kProgCoreSize = ProgOfs::CoreSize;        // 178
    static constexpr std::size_t kFullCombis = 50;
    static constexpr std::size_t kFullProgs = 100;
    static constexpr std::size_t kPresetDrumKits = 99;
    static constexpr std::size_t kCombiFullStart = kCompactEntries * kCombiHeaderSize;  // 278,100
    static constexpr std::size_t kProgFullStart = kCompactEntries * kProgCoreSize;      // 240,300
    static constexpr std::size_t kCombiBlockSize = kCombiFullStart + kFullCombis * sizeof(COMBI);
    static constexpr std::size_t kProgBlockSize = kProgFullStart + kFullProgs * sizeof(PROG);
    static constexpr std::size_t kDrumKitBlockSize = kPresetDrumKits * sizeof(DRUMKIT);

    // Count and offset tables, indexed by bank 0..36.
    static const int32_t m_aiCombiProgNum[kBankTableSize];
    static const int32_t m_aiProgNum[kBankTableSize];
    static const int32_t m_aiDrumKitNum[kBankTableSize];
    static const int32_t m_aiMultiSoundNum[kBankTableSize];
    static const int32_t m_aiDrumSoundNum[kBankTableSize];
    static const int32_t m_aiCombiProgOffset[kBankTableSize];
    static const int32_t m_aiProgOffset[kBankTableSize];
    static const int32_t m_aiDrumKitOffset[kBankTableSize];
    static const int32_t m_aiMultiSoundOffset[kBankTableSize];
    static const int32_t m_aiDrumSampleOffset[kBankTableSize];

    // Instrument category names, row k naming bit k of the instrument mask of
    // programs and combinations: 14 characters blank-padded and a NUL.
    static const char m_asProgInstName[16][15];
    static const char m_asCombiInstName[16][15];

    CN6BankCatalogue() = default;
    CN6BankCatalogue(const CN6BankCatalogue&) = delete;
    CN6BankCatalogue& operator=(const CN6BankCatalogue&) = delete;

    // Takes copies of the three preset blocks. Refused (false, nothing
    // changed) when a block is missing or shorter than its layout; bytes past
    // the layout are ignored.
    bool SetPresetData(const void* prog, std::size_t progSize, const void* combi, std::size_t combiSize,
                       const void* drumKits, std::size_t drumKitSize);
    bool HasPresetData() const { return m_bPresetData; }
    // Forgets the preset data again (it was refused).
    void ClearPresetData();

    // The model's user banks, [bank][entry] in one run each (4 x 50, 4 x 50,
    // 2 x 20). While not given, user entries read as empty records.
    void SetUserBanks(COMBI* combis, PROG* progs, DRUMKIT* drumKits);

    // A count of the writes into the user banks: the setters below and the
    // banks' owner (NoteUserBanksWritten after writing them itself) raise it,
    // so that a reader copying the banks in pieces can tell whether they
    // changed meanwhile. Read and raised under the owner's lock.
    uint64_t GetUserBankWrites() const { return m_iUserBankWrites; }
    void NoteUserBanksWritten() { ++m_iUserBankWrites; }

    // Counts: bank below 0 counts as bank 0, banks above 31 have no entries.
    static long GetNumCombisInBank(long bank);
    static long GetNumProgsInBank(long bank);
    static long GetNumDrumKitsInBank(long bank);
    static long GetNumMultiSamplesInBank(long bank);
    static long GetNumDrumSamplesInBank(long bank);

    // Names of catalogued entries: bank clamped to 0..31, number to the
    // bank's range. Record names get 12 characters with every byte outside
    // 32..127 shown as a blank, then a NUL; sound names 10 (multisounds) or
    // 12 (drum sounds) characters as stored, then a NUL. A bank without
    // entries gives an empty text. A null buffer does nothing.
    void GetCombiNameInBank(long bank, long number, char* text) const;
    void GetProgNameInBank(long bank, long number, char* text) const;
    void GetDrumKitNameInBank(long bank, long number, char* text) const;
    static void GetMultiSampleNameInBank(long bank, long number, char* text);
    static void GetDrumSampleNameInBank(long bank, long number, char* text);

    // Names reached through a program record (the track's program in the
    // current mode). Bank bytes that name no table row give an empty text.
    static void GetDrumKitName(const PROG& prog, char* text);
    static void GetWaveName(const PROG& prog, int osc, char* text);
    static void GetDrumSampleName(const PROG& prog, int key, char* text);

    // Catalogue indices. The editor numbers combinations and programs 0-149:
    // bank 0 entries 0-99, then the first user bank from 100.
    static long EditorIndex(long bank, long number) { return number + (bank != 0 ? 100 : 0); }
    static long GetDrumKitOffset(const PROG& prog);
    static long GetMultiSoundOffset(const PROG& prog, int osc);
    static long GetDrumSoundOffset(const PROG& prog, int key);

    // Full records for the browser, the clipboard and the loaders. Bank and
    // number are clamped to a catalogued entry; a bank without entries gives
    // a zeroed record. Compact presets are expanded.
    void GetCombiDataFromBrowser(COMBI* out, long bank, long number) const;
    // The parts of a compact preset combination's expansion: its header
    // (name, master effect, timbres: the first 206 bytes; the programs are
    // left as they were), and the program of each timbre, which depends on
    // the timbre's source alone: the index of the program core it names
    // (bank offset + number), or -1 for a timbre that names none and plays
    // the initial program. A bank past the compact ones gives -1 and leaves
    // out unchanged.
    void GetCombiHeaderFromBrowser(COMBI* out, long bank, long number) const;
    long CombiTimbreProgSource(long bank, long number, int track) const;
    void GetCombiTimbreProg(PROG* out, long source) const;
    void GetProgDataFromBrowser(PROG* out, long bank, long number) const;
    void GetDrumKitDataFromBrowser(DRUMKIT* out, long bank, long number) const;
    // Whole records into user entries (the name travels in the record). No
    // clamping: false, and nothing written, for any bank or number that is
    // not a user entry, or while the user banks are not given.
    bool SetCombiDataFromBrowser(const COMBI& in, long bank, long number);
    bool SetProgDataFromBrowser(const PROG& in, long bank, long number);
    bool SetDrumKitDataFromBrowser(const DRUMKIT& in, long bank, long number);

    // Preset expansion rules, usable by the loaders on their own copies.
    // Effect type byte: 33 becomes 0, any other value v becomes v + 1.
    static uint8_t ExpandFxType(uint8_t v) { return v == 33 ? 0 : static_cast<uint8_t>(v + 1); }
    // Position byte: 0 becomes 51, else (102 - (v AND 127)) OR 128.
    static uint8_t ExpandFxPosition(uint8_t v)
    {
        return v == 0 ? 51 : static_cast<uint8_t>((102 - (v & 127)) | 128);
    }
    // Both rules on an effect block (INSERT_FX or MASTER_FX, which begin
    // alike): the two types and the two position bytes.
    static void ExpandFxBlock(uint8_t* block)
    {
        for (std::size_t i : {std::size_t{0}, std::size_t{1}})
            block[i] = ExpandFxType(block[i]);
        block[6] = ExpandFxPosition(block[6]);
        block[7] = ExpandFxPosition(block[7]);
    }
    // A compact program core (already in out's first 178 bytes, the rest
    // zero) made into a full program of preset bank `bank`: insert-effect
    // rules, and the drum kit of the drum or non-drum rule. Resonance is the
    // caller's: programs switch it off, the programs of a combination keep it.
    void ExpandProgCore(PROG& out, long bank) const;
    // The preset drum kit 4 x bank + kit (bank clamped to 0..21, kit to the
    // bank's kits).
    void GetPresetDrumKit(DRUMKIT& out, long bank, long kit) const;

    // The start-up program of Multi and Program mode: the first preset core,
    // resonance off, insert-effect types expanded, positions 129 and 229,
    // and the first preset drum kit (bank 0, kit 0). A zeroed record while no
    // preset data is loaded.
    void GetPreLoadProgram(PROG* out) const;

    // Browser masks (16 bits, low byte first in the records). Getters clamp
    // like the names; the compact forms hold the masks as they are.
    uint16_t GetCombiInst(long bank, long number) const;
    uint16_t GetCombiCharacter(long bank, long number) const;
    uint16_t GetProgInst(long bank, long number) const;
    uint16_t GetProgCharacter(long bank, long number) const;
    uint16_t GetDrumKitInst(long bank, long number) const;
    static uint16_t GetMultiSoundInst(long bank, long number);
    static uint16_t GetDrumSoundInst(long bank, long number);

    // Mask setters write user entries only: false (nothing written) for a
    // preset bank, a bank without entries or missing user banks.
    bool SetCombiInst(long bank, long number, uint16_t mask);
    bool SetCombiCharacter(long bank, long number, uint16_t mask);
    bool SetProgInst(long bank, long number, uint16_t mask);
    bool SetProgCharacter(long bank, long number, uint16_t mask);
    bool SetDrumKitInst(long bank, long number, uint16_t mask);

    // Category name shown for an instrument mask: "--------------" for none,
    // "MULTIPLE INST " for several bits, else the bit's row with bytes below
    // 32 as blanks; then a NUL (15 bytes). A null buffer does nothing.
    static void GetInstName(uint16_t mask, bool combi, char* text);

    // Direct views of preset entries (bank clamped to 0..21, number to the
    // bank's count); null when the bank has no entries or no data is loaded.
    const uint8_t* CombiHeader(long bank, long number) const;  // 206 bytes (bank 21: the full record)
    const uint8_t* ProgCore(long bank, long number) const;     // 178 bytes (bank 21: the full record)
    const DRUMKIT* PresetDrumKit(long bank, long number) const;

    const std::vector<uint8_t>& ProgBlock() const { return m_pBlocks ? m_pBlocks->prog : sm_aNoBlock; }
    const std::vector<uint8_t>& CombiBlock() const { return m_pBlocks ? m_pBlocks->combi : sm_aNoBlock; }
    const std::vector<uint8_t>& DrumKitBlock() const { return m_pBlocks ? m_pBlocks->drum : sm_aNoBlock; }

    // The three blocks as SetPresetData took them. They never change once
    // taken, so catalogues may share them: the instances of a process read
    // one copy.
    struct PresetBlocks {
        std::vector<uint8_t> prog, combi, drum;
    };
    std::shared_ptr<const PresetBlocks> GetPresetBlocks() const { return m_pBlocks; }
    // Takes the blocks another catalogue holds; none forgets the preset data.
    void SharePresetData(std::shared_ptr<const PresetBlocks> blocks);

private:
    static long ClampBank(long bank);
    static long ClampNumber(long number, long count);
    static int32_t TableAt(const int32_t* table, long bank);

    COMBI* UserCombi(long bank, long number) const;
    PROG* UserProg(long bank, long number) const;
    DRUMKIT* UserDrumKit(long bank, long number) const;
    uint16_t CombiMask(long bank, long number, std::size_t ofs) const;
    uint16_t ProgMask(long bank, long number, std::size_t ofs) const;
    bool SetCombiMask(long bank, long number, std::size_t ofs, uint16_t mask);
    bool SetProgMask(long bank, long number, std::size_t ofs, uint16_t mask);

    static const std::vector<uint8_t> sm_aNoBlock;
    std::shared_ptr<const PresetBlocks> m_pBlocks;
    bool m_bPresetData = false;

    COMBI* m_pUserCombi = nullptr;
    PROG* m_pUserProg = nullptr;
    DRUMKIT* m_pUserDrumKit = nullptr;
    uint64_t m_iUserBankWrites = 0;
};
