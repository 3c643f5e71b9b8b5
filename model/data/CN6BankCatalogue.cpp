/*
 * Serves combinations, programs, drum kits and sound names by bank and number from two sources:
 * preset blocks held through m_pBlocks, and user banks living in arrays the caller hands to
 * SetUserBanks. A typical getter clamps bank and number, then picks the user record or the preset
 * one. Presets below kFullBank are stored in a shortened form, so a full record has to be rebuilt:
 * the stored part is copied, ExpandProgCore converts the effects and embeds a drum kit, and a
 * combination does this for each track's program. Preset records are available only after
 * SetPresetData or SharePresetData has succeeded.
 */
#include "model/data/CN6BankCatalogue.h"

#include <cstring>

#include "model/data/CN6HostInitialize.h"
#include "model/data/CN6SoundNameTable.h"

// ---- Tables -----------------------------------------------------------------

const int32_t CN6BankCatalogue::m_aiCombiProgNum[kBankTableSize] = {
    100, 100, 100, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 100, 100, 100,
    50, 50, 50, 50, 50};
// Differs from the combination counts in bank 21 alone, with 100 programs against 50 combinations,
// which is why the two offset tables part from bank 22 on.
const int32_t CN6BankCatalogue::m_aiProgNum[kBankTableSize] = {
    100, 100, 100, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 100, 100, 100,
    100, 50, 50, 50, 50};
// The last two banks hold no kits. Callers must test for a count of 0 before clamping, since
// ClampNumber would turn it into number 0.
const int32_t CN6BankCatalogue::m_aiDrumKitNum[kBankTableSize] = {
    4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 15, 20, 20, 0, 0};
// Only the first 18 banks are listed; the language fills the rest with 0, which reads as an empty
// bank.
const int32_t CN6BankCatalogue::m_aiMultiSoundNum[kBankTableSize] = {
    100, 90, 8, 17, 0, 20, 1, 14, 12, 27, 9, 16, 7, 12, 15, 24, 0, 18};
const int32_t CN6BankCatalogue::m_aiDrumSoundNum[kBankTableSize] = {
    45, 42, 0, 0, 29, 0, 0, 0, 0, 13, 0, 9, 0, 0, 15, 21, 14, 10, 0, 0, 0, 412};
// Each offset is the sum of the counts before it, so a change to a count must be carried through
// here. Bank 3 starts at 100 + 100 + 100 = 300 and bank 4 at 350.
const int32_t CN6BankCatalogue::m_aiCombiProgOffset[kBankTableSize] = {
    0, 100, 200, 300, 350, 400, 450, 500, 550, 600, 650, 700, 750, 800, 850, 900, 950, 1000,
    1050, 1150, 1250, 1350, 1400, 1450, 1500, 1550};
const int32_t CN6BankCatalogue::m_aiProgOffset[kBankTableSize] = {
    0, 100, 200, 300, 350, 400, 450, 500, 550, 600, 650, 700, 750, 800, 850, 900, 950, 1000,
    1050, 1150, 1250, 1350, 1450, 1500, 1550, 1600};
const int32_t CN6BankCatalogue::m_aiDrumKitOffset[kBankTableSize] = {
    0, 4, 8, 12, 16, 20, 24, 28, 32, 36, 40, 44, 48, 52, 56, 60, 64, 68, 72, 76, 80, 84, 99, 119};
// Empty banks have offset 0 rather than the running total, so the offset means nothing without the
// count. Bank 4 is empty, and bank 5 goes on at 198 + 17 = 215.
const int32_t CN6BankCatalogue::m_aiMultiSoundOffset[kBankTableSize] = {
    0, 100, 190, 198, 0, 215, 235, 236, 250, 262, 289, 298, 314, 321, 333, 348, 0, 372};
// Follows the same scheme as the multisounds: bank 1 ends at 45 + 42 = 87, banks 2 and 3 are
// empty, and bank 4 starts at 87.
const int32_t CN6BankCatalogue::m_aiDrumSampleOffset[kBankTableSize] = {
    0, 45, 0, 0, 87, 0, 0, 0, 0, 116, 0, 129, 0, 0, 138, 153, 174, 188, 0, 0, 0, 198};

// Row 12 carries a tab among its trailing blanks; it is shown as a blank.
const char CN6BankCatalogue::m_asProgInstName[16][15] = {
    "PIANO         ", "KEYBOARD      ", "ORGAN         ", "BELL/MALLET   ",
    "STRINGS       ", "WOODWIND      ", "BRASS         ", "VOCAL/AIRLY   ",
    "GUITAR/PLUCKED", "BASS          ", "SYNTH LEAD    ", "SYNTH POLY    ",
    "SYNTH PAD  \t  ", "SYNTH MOTION  ", "SE/COMPLEX    ", "DRUMS/HIT     ",
};
// Indexed by the bit number of the category mask, so the order of the rows is part of the data
// format. Each row is 14 characters and a terminator.
const char CN6BankCatalogue::m_asCombiInstName[16][15] = {
    "PIANO         ", "KEYBOARD      ", "ORGAN         ", "BELL/MALLET   ",
    "STRINGS       ", "WOODWIND      ", "BRASS         ", "VOCAL/AIRLY   ",
    "GUITAR/PLUCKED", "BASS          ", "SYNTH LEAD    ", "SYNTH POLY    ",
    "SYNTH PAD  \t  ", "SYNTH MOTION  ", "SE/COMPLEX    ", "DRUMS/HIT     ",
};

// ---- Helpers ----------------------------------------------------------------

namespace {

using N6RecordBytes::U16LE;
using N6RecordBytes::SetU16LE;

// Name bytes as shown: below 32 or above 127 (the byte taken as signed is
// below 32) becomes a blank.
void CopyShownName(const uint8_t* src, char* text)
{
    // Always writes 13 bytes, 12 characters and the terminator, so text must have room for them.
    for (int i = 0; i < 12; ++i) {
        const int8_t c = static_cast<int8_t>(src[i]);
        text[i] = c < 32 ? ' ' : static_cast<char>(c);
    }
    text[12] = 0;
}

}  // namespace

long CN6BankCatalogue::ClampBank(long bank)
{
    return bank < 0 ? 0 : (bank > kMaxBank ? kMaxBank : bank);
}

long CN6BankCatalogue::ClampNumber(long number, long count)
{
    // A number past the end becomes the last one: 120 in a bank of 100 gives 99. A count of 0
    // first gives -1 and then 0, so the result is an index that exists only when the bank is not
    // empty.
    if (number >= count)
        number = count - 1;
    return number < 0 ? 0 : number;
}

const std::vector<uint8_t> CN6BankCatalogue::sm_aNoBlock;

int32_t CN6BankCatalogue::TableAt(const int32_t* table, long bank)
{
    // For bank bytes taken from program records, which can hold values beyond the table. Reading 0
    // as a count makes such a bank look empty; reading 0 as an offset leaves just the number.
    return (bank >= 0 && bank < kBankTableSize) ? table[bank] : 0;
}

// ---- Data -------------------------------------------------------------------

bool CN6BankCatalogue::SetPresetData(const void* prog, std::size_t progSize, const void* combi,
                                     std::size_t combiSize, const void* drumKits, std::size_t drumKitSize)
{
    if (!prog || !combi || !drumKits || progSize < kProgBlockSize || combiSize < kCombiBlockSize ||
        drumKitSize < kDrumKitBlockSize)
        return false;
    const auto* p = static_cast<const uint8_t*>(prog);
    const auto* c = static_cast<const uint8_t*>(combi);
    const auto* d = static_cast<const uint8_t*>(drumKits);
    // The new blocks are filled completely before m_pBlocks is switched, and the old ones are not
    // modified, so another holder of the shared pointer keeps its data unchanged. Input longer
    // than a block is accepted and its tail ignored.
    auto blocks = std::make_shared<PresetBlocks>();
    blocks->prog.assign(p, p + kProgBlockSize);
    blocks->combi.assign(c, c + kCombiBlockSize);
    blocks->drum.assign(d, d + kDrumKitBlockSize);
    m_pBlocks = std::move(blocks);
    m_bPresetData = true;
    return true;
}

void CN6BankCatalogue::SharePresetData(std::shared_ptr<const PresetBlocks> blocks)
{
    // Sizes must match exactly here, because the record getters index into the blocks without
    // checking their length. A null or wrong-sized set drops the current presets instead of
    // keeping them.
    const bool whole = blocks && blocks->prog.size() == kProgBlockSize && blocks->combi.size() == kCombiBlockSize &&
                       blocks->drum.size() == kDrumKitBlockSize;
    m_pBlocks = whole ? std::move(blocks) : nullptr;
    m_bPresetData = whole;
}

void CN6BankCatalogue::ClearPresetData()
{
    m_pBlocks.reset();
    m_bPresetData = false;
}

void CN6BankCatalogue::SetUserBanks(COMBI* combis, PROG* progs, DRUMKIT* drumKits)
{
    // Only the pointers are kept. The arrays must outlive their use here, and each must hold its
    // banks one after another, since the User functions compute a flat index into them.
    m_pUserCombi = combis;
    m_pUserProg = progs;
    m_pUserDrumKit = drumKits;
    NoteUserBanksWritten();
}

COMBI* CN6BankCatalogue::UserCombi(long bank, long number) const
{
    // Out-of-range input is refused, not clamped, so a write can never land in a neighbouring
    // bank. With the range checked, number 3 of the second user bank is element kUserCombiCount +
    // 3.
    if (!m_pUserCombi || bank < kFirstUserBank || bank >= kFirstUserBank + kUserCombiBanks || number < 0 ||
        number >= kUserCombiCount)
        return nullptr;
    return m_pUserCombi + (bank - kFirstUserBank) * kUserCombiCount + number;
}

PROG* CN6BankCatalogue::UserProg(long bank, long number) const
{
    if (!m_pUserProg || bank < kFirstUserBank || bank >= kFirstUserBank + kUserProgBanks || number < 0 ||
        number >= kUserProgCount)
        return nullptr;
    // Points into the caller's array and is writable even though the method is const; a caller
    // that writes through it also calls NoteUserBanksWritten.
    return m_pUserProg + (bank - kFirstUserBank) * kUserProgCount + number;
}

DRUMKIT* CN6BankCatalogue::UserDrumKit(long bank, long number) const
{
    if (!m_pUserDrumKit || bank < kFirstUserBank || bank >= kFirstUserBank + kUserDrumKitBanks || number < 0 ||
        number >= kUserDrumKitCount)
        return nullptr;
    return m_pUserDrumKit + (bank - kFirstUserBank) * kUserDrumKitCount + number;
}

const uint8_t* CN6BankCatalogue::CombiHeader(long bank, long number) const
{
    // Clamping comes before the range test, so a negative bank reads bank 0, while a user bank
    // gives null.
    bank = ClampBank(bank);
    if (!m_bPresetData || bank > kFullBank)
        return nullptr;
    number = ClampNumber(number, m_aiCombiProgNum[bank]);
    // The full bank's records lie behind the shortened ones and are whole COMBI structures, so
    // they need their own start and stride. The other banks share one run of headers: bank 3,
    // number 10 is entry 300 + 10 = 310.
    if (bank == kFullBank)
        return m_pBlocks->combi.data() + kCombiFullStart + sizeof(COMBI) * static_cast<std::size_t>(number);
    return m_pBlocks->combi.data() + kCombiHeaderSize * static_cast<std::size_t>(m_aiCombiProgOffset[bank] + number);
}

const uint8_t* CN6BankCatalogue::ProgCore(long bank, long number) const
{
    // Gives a whole PROG for the full bank but only kProgCoreSize bytes for the banks below it, so
    // the caller must choose the copy length by bank. Bank 18, number 5 is core 1050 + 5 = 1055.
    bank = ClampBank(bank);
    if (!m_bPresetData || bank > kFullBank)
        return nullptr;
    number = ClampNumber(number, m_aiProgNum[bank]);
    if (bank == kFullBank)
        return m_pBlocks->prog.data() + kProgFullStart + sizeof(PROG) * static_cast<std::size_t>(number);
    return m_pBlocks->prog.data() + kProgCoreSize * static_cast<std::size_t>(m_aiProgOffset[bank] + number);
}

const DRUMKIT* CN6BankCatalogue::PresetDrumKit(long bank, long number) const
{
    bank = ClampBank(bank);
    if (!m_bPresetData || bank > kFullBank)
        return nullptr;
    number = ClampNumber(number, m_aiDrumKitNum[bank]);
    // Kits are stored whole for all preset banks. Every bank before the full one has four, so 4 *
    // bank is its first kit: bank 2, number 3 is kit 11. The pointer lies inside m_pBlocks and
    // lasts only as long as those blocks do.
    return reinterpret_cast<const DRUMKIT*>(m_pBlocks->drum.data() +
                                            sizeof(DRUMKIT) * static_cast<std::size_t>(4 * bank + number));
}

// ---- Counts -----------------------------------------------------------------

static long CountOf(const int32_t* table, long bank)
{
    // Below the range this behaves like ClampBank, but a bank above it counts 0 instead of
    // standing for the last bank, so a loop over banks can end on it.
    if (bank < 0)
        bank = 0;
    return bank > CN6BankCatalogue::kMaxBank ? 0 : table[bank];
}

long CN6BankCatalogue::GetNumCombisInBank(long bank) { return CountOf(m_aiCombiProgNum, bank); }
long CN6BankCatalogue::GetNumProgsInBank(long bank) { return CountOf(m_aiProgNum, bank); }
long CN6BankCatalogue::GetNumDrumKitsInBank(long bank) { return CountOf(m_aiDrumKitNum, bank); }
long CN6BankCatalogue::GetNumMultiSamplesInBank(long bank) { return CountOf(m_aiMultiSoundNum, bank); }
long CN6BankCatalogue::GetNumDrumSamplesInBank(long bank) { return CountOf(m_aiDrumSoundNum, bank); }

// ---- Names ------------------------------------------------------------------

void CN6BankCatalogue::GetCombiNameInBank(long bank, long number, char* text) const
{
    if (!text)
        return;
    // Set first so that every early exit, such as an empty bank or missing preset data, leaves an
    // empty string.
    text[0] = 0;
    bank = ClampBank(bank);
    if (m_aiCombiProgNum[bank] == 0)
        return;
    number = ClampNumber(number, m_aiCombiProgNum[bank]);
    const uint8_t* rec = nullptr;
    // User records and both preset forms begin with the name, so one pointer to the record's first
    // byte serves all three.
    if (bank >= kFirstUserBank) {
        if (const COMBI* c = UserCombi(bank, number))
            rec = c->b;
    } else {
        rec = CombiHeader(bank, number);
    }
    if (rec)
        CopyShownName(rec, text);
}

void CN6BankCatalogue::GetProgNameInBank(long bank, long number, char* text) const
{
    if (!text)
        return;
    text[0] = 0;
    bank = ClampBank(bank);
    if (m_aiProgNum[bank] == 0)
        return;
    number = ClampNumber(number, m_aiProgNum[bank]);
    const uint8_t* rec = nullptr;
    if (bank >= kFirstUserBank) {
        if (const PROG* p = UserProg(bank, number))
            rec = p->b;
    } else {
        rec = ProgCore(bank, number);
    }
    if (rec)
        CopyShownName(rec, text);
}

void CN6BankCatalogue::GetDrumKitNameInBank(long bank, long number, char* text) const
{
    if (!text)
        return;
    text[0] = 0;
    bank = ClampBank(bank);
    if (m_aiDrumKitNum[bank] == 0)
        return;
    number = ClampNumber(number, m_aiDrumKitNum[bank]);
    // PresetDrumKit needs no special case for the full bank, because kits have no shortened form.
    const DRUMKIT* kit = bank >= kFirstUserBank ? UserDrumKit(bank, number) : PresetDrumKit(bank, number);
    if (kit)
        CopyShownName(kit->b, text);
}

namespace {

const uint8_t* MultiSoundRow(long row)
{
    if (row < 0 || row >= CN6SoundNameTable::kMultiSoundRows)
        return nullptr;
    return CN6SoundNameTable::m_amMultiSound[row];
}

const uint8_t* DrumSoundRow(long row)
{
    if (row < 0 || row >= CN6SoundNameTable::kDrumSoundRows)
        return nullptr;
    return CN6SoundNameTable::m_amDrumSound[row];
}

void CopyRowName(const uint8_t* row, int width, char* text)
{
    // A null row means there is no such sound and gives an empty name. Otherwise text must hold
    // width + 1 bytes, and the characters are copied as they are, without the blanking
    // CopyShownName does.
    if (!row) {
        text[0] = 0;
        return;
    }
    std::memcpy(text, row, static_cast<std::size_t>(width));
    text[width] = 0;
}

}  // namespace

void CN6BankCatalogue::GetMultiSampleNameInBank(long bank, long number, char* text)
{
    if (!text)
        return;
    bank = ClampBank(bank);
    const long count = m_aiMultiSoundNum[bank];
    // The count test is needed because an empty bank has offset 0: bank 4 would otherwise clamp to
    // number 0 and show the first sound of bank 0.
    const uint8_t* row = count ? MultiSoundRow(m_aiMultiSoundOffset[bank] + ClampNumber(number, count)) : nullptr;
    CopyRowName(row, CN6SoundNameTable::kMultiSoundNameSize, text);
}

void CN6BankCatalogue::GetDrumSampleNameInBank(long bank, long number, char* text)
{
    if (!text)
        return;
    bank = ClampBank(bank);
    const long count = m_aiDrumSoundNum[bank];
    const uint8_t* row = count ? DrumSoundRow(m_aiDrumSampleOffset[bank] + ClampNumber(number, count)) : nullptr;
    CopyRowName(row, CN6SoundNameTable::kDrumSoundNameSize, text);
}

void CN6BankCatalogue::GetDrumKitName(const PROG& prog, char* text)
{
    // Reads the name from the kit embedded in the program, so it also fits a kit that has been
    // edited there and matches no bank.
    if (text)
        CopyShownName(prog.b + ProgOfs::DrumKit, text);
}

void CN6BankCatalogue::GetWaveName(const PROG& prog, int osc, char* text)
{
    if (!text)
        return;
    // Any osc other than 0 means the second oscillator. The number byte directly follows the bank
    // byte in both.
    const std::size_t o = osc ? ProgOfs::Osc2MsBank : ProgOfs::Osc1MsBank;
    const long bank = prog.b[o];
    const long number = prog.b[o + 1];
    // Only rows of the bank itself: a number past the bank's count would name
    // another bank's sound.
    const uint8_t* row = number < TableAt(m_aiMultiSoundNum, bank)
                             ? MultiSoundRow(TableAt(m_aiMultiSoundOffset, bank) + number)
                             : nullptr;
    CopyRowName(row, CN6SoundNameTable::kMultiSoundNameSize, text);
}

void CN6BankCatalogue::GetDrumSampleName(const PROG& prog, int key, char* text)
{
    if (!text)
        return;
    if (key < 0 || key >= DrumKitOfs::KeyCount) {
        text[0] = 0;
        return;
    }
    const DRUM_KEY& k = DrumKitKey(ProgDrumKit(prog), key);
    const long bank = DrumKeyDrumSoundBank(k);
    const long number = DrumKeyDrumSoundNumber(k);
    // Unlike the getter by bank, this does not clamp: a number past the bank's count shows no name
    // rather than that of the last sound.
    const uint8_t* row = number < TableAt(m_aiDrumSoundNum, bank)
                             ? DrumSoundRow(TableAt(m_aiDrumSampleOffset, bank) + number)
                             : nullptr;
    CopyRowName(row, CN6SoundNameTable::kDrumSoundNameSize, text);
}

// ---- Catalogue indices ------------------------------------------------------

long CN6BankCatalogue::GetDrumKitOffset(const PROG& prog)
{
    // Neither part is checked against the kit counts. A bank byte beyond the table adds 0, so the
    // result is then the bare number.
    return ProgDrumKitNumber(prog) + TableAt(m_aiDrumKitOffset, ProgDrumKitBank(prog));
}

long CN6BankCatalogue::GetMultiSoundOffset(const PROG& prog, int osc)
{
    const std::size_t o = osc ? ProgOfs::Osc2MsBank : ProgOfs::Osc1MsBank;
    return prog.b[o + 1] + TableAt(m_aiMultiSoundOffset, prog.b[o]);
}

long CN6BankCatalogue::GetDrumSoundOffset(const PROG& prog, int key)
{
    // The 0 for a key out of range is also the index of bank 0's first sound, so a caller cannot
    // tell the two apart.
    if (key < 0 || key >= DrumKitOfs::KeyCount)
        return 0;
    const DRUM_KEY& k = DrumKitKey(ProgDrumKit(prog), key);
    return DrumKeyDrumSoundNumber(k) + TableAt(m_aiDrumSampleOffset, DrumKeyDrumSoundBank(k));
}

// ---- Full records -----------------------------------------------------------

void CN6BankCatalogue::GetPresetDrumKit(DRUMKIT& out, long bank, long kit) const
{
    // Falls back to bank 0 before the lookup, as PresetDrumKit would return null for a user bank.
    // The kit number is clamped there, and without preset data the kit is zeroed.
    if (bank < 0 || bank > kFullBank)
        bank = 0;
    const DRUMKIT* src = PresetDrumKit(bank, kit);
    if (src)
        out = *src;
    else
        std::memset(out.b, 0, sizeof out.b);
}

void CN6BankCatalogue::ExpandProgCore(PROG& out, long bank) const
{
    // Works in place and must run only once per record: it converts effect types and positions
    // from their stored coding, and for a drum program it clears the byte that named the kit, so a
    // second run would pick kit 0.
    INSERT_FX& fx = ProgInsertFx(out);
    for (int slot = 0; slot < 2; ++slot)
        SetFxType(fx, slot, ExpandFxType(FxType(fx, slot)));
    fx.b[FxOfs::Pan3] = ExpandFxPosition(fx.b[FxOfs::Pan3]);
    fx.b[FxOfs::Pan4] = ExpandFxPosition(fx.b[FxOfs::Pan4]);

    // The kit of a preset program is one of its bank's four kits; a bank byte
    // the data should not hold takes the first bank's.
    if (bank < 0 || bank >= kCompactBanks)
        bank = 0;
    // In mode 2 the first oscillator's number byte holds the kit number. It is read before being
    // cleared, and the kit is copied into the program. Bank 5 with byte 2 takes kit 4 * 5 + 2 =
    // 22; byte 9 is clamped to 3.
    if (ProgOscMode(out) == 2) {
        const long kit = ClampNumber(out.b[ProgOfs::Osc1MsNumber], m_aiDrumKitNum[bank]);
        GetPresetDrumKit(ProgDrumKit(out), bank, kit);
        SetProgDrumKitBank(out, static_cast<uint8_t>(bank));
        SetProgDrumKitNumber(out, static_cast<uint8_t>(kit));
        out.b[ProgOfs::Osc1MsNumber] = 0;
    } else {
        // Replaces the positions expanded above with fixed ones; only drum programs keep their
        // own. The bank's first kit is still embedded, so the kit area holds defined data.
        fx.b[FxOfs::Pan3] = 129;
        fx.b[FxOfs::Pan4] = 229;
        GetPresetDrumKit(ProgDrumKit(out), bank, 0);
        SetProgDrumKitBank(out, static_cast<uint8_t>(bank));
        SetProgDrumKitNumber(out, 0);
    }
}

void CN6BankCatalogue::GetCombiDataFromBrowser(COMBI* out, long bank, long number) const
{
    if (!out)
        return;
    // Every failure below leaves an all-zero record, never the previous contents.
    std::memset(out->b, 0, sizeof out->b);
    bank = ClampBank(bank);
    if (m_aiCombiProgNum[bank] == 0)
        return;
    if (bank >= kFirstUserBank) {
        if (const COMBI* c = UserCombi(bank, ClampNumber(number, m_aiCombiProgNum[bank])))
            *out = *c;
        return;
    }
    if (bank == kFullBank) {
        if (const uint8_t* src = CombiHeader(bank, number))
            std::memcpy(out->b, src, sizeof(COMBI));
        return;
    }
    // Without this test, missing preset data would still give each track the placeholder program,
    // and the result would no longer be all zero.
    if (!CombiHeader(bank, number))
        return;
    GetCombiHeaderFromBrowser(out, bank, number);
    for (int t = 0; t < CombiOfs::TrackCount; ++t)
        GetCombiTimbreProg(&CombiProg(*out, t), CombiTimbreProgSource(bank, number, t));
}

void CN6BankCatalogue::GetCombiHeaderFromBrowser(COMBI* out, long bank, long number) const
{
    const uint8_t* src = CombiHeader(bank, number);
    // The full bank is refused although CombiHeader finds it: its records are stored whole and
    // must not have their effects expanded. out is left untouched then.
    if (!out || !src || ClampBank(bank) >= kFullBank)
        return;
    std::memcpy(out->b, src, kCombiHeaderSize);
    MASTER_FX& mfx = CombiMasterFx(*out);
    for (int slot = 0; slot < 2; ++slot)
        SetFxType(mfx, slot, ExpandFxType(FxType(mfx, slot)));
    mfx.b[FxOfs::Pan3] = ExpandFxPosition(mfx.b[FxOfs::Pan3]);
    mfx.b[FxOfs::Pan4] = ExpandFxPosition(mfx.b[FxOfs::Pan4]);
    for (int t = 0; t < CombiOfs::TrackCount; ++t) {
        TIMBRE& timbre = CombiTimbre(*out, t);
        SetTimbreIfxSwitch(timbre, 0);
        // A track without a program source takes the initial timbre settings whole, which also
        // overwrites the switch just cleared. The source is looked up in the preset block, not in
        // out, so changing out here does not affect the test.
        if (CombiTimbreProgSource(bank, number, t) < 0)
            timbre = CN6HostInitialize::sm_mInitCombiTimbreParam;
    }
}

long CN6BankCatalogue::CombiTimbreProgSource(long bank, long number, int track) const
{
    const uint8_t* head = CombiHeader(bank, number);
    if (!head || ClampBank(bank) >= kFullBank || track < 0 || track >= CombiOfs::TrackCount)
        return -1;
    const uint8_t* timbre = head + CombiOfs::Timbre(track);
    // Any bit set in the upper half of the channel byte marks the track as having no program.
    if ((timbre[TimbreOfs::MidiCh] & 0xF0) != 0)
        return -1;
    // The preset data names only banks 0-20 here; anything else is read as
    // bank 0 so that the core stays inside the block.
    long pb = timbre[TimbreOfs::ProgBank];
    if (pb >= kCompactBanks)
        pb = 0;
    // The result counts across all shortened programs, not within a bank. Bank 3 with number 60 is
    // clamped to 49 and gives 300 + 49 = 349.
    return m_aiProgOffset[pb] + ClampNumber(timbre[TimbreOfs::ProgNumber], m_aiProgNum[pb]);
}

void CN6BankCatalogue::GetCombiTimbreProg(PROG* out, long source) const
{
    if (!out)
        return;
    std::memset(out->b, 0, sizeof out->b);
    // A source of -1 from CombiTimbreProgSource ends here and gives the initial program under a
    // name of dashes.
    if (source < 0 || source >= static_cast<long>(kCompactEntries) || !m_bPresetData) {
        *out = CN6HostInitialize::sm_mInitTgProgParam;
        // The 13 bytes are twelve dashes and the terminator, so the byte after the name is set to
        // 0 as well.
        std::memcpy(out->b, "------------", 13);
        return;
    }
    std::memcpy(out->b, m_pBlocks->prog.data() + kProgCoreSize * static_cast<std::size_t>(source), kProgCoreSize);
    long bank = 0;
    // Recovers the bank from the flat index, since ExpandProgCore needs it to choose the drum kit.
    // For 349 the search stops at bank 3, because bank 4 starts at 350.
    while (bank + 1 < kCompactBanks && m_aiProgOffset[bank + 1] <= source)
        ++bank;
    ExpandProgCore(*out, bank);
}

void CN6BankCatalogue::GetProgDataFromBrowser(PROG* out, long bank, long number) const
{
    if (!out)
        return;
    std::memset(out->b, 0, sizeof out->b);
    bank = ClampBank(bank);
    const long count = m_aiProgNum[bank];
    if (count == 0)
        return;
    number = ClampNumber(number, count);

    if (bank >= kFirstUserBank) {
        if (const PROG* p = UserProg(bank, number))
            *out = *p;
        return;
    }
    const uint8_t* src = ProgCore(bank, number);
    if (!src)
        return;
    // Programs of the full bank are complete already: they keep their resonance bytes and are not
    // expanded.
    if (bank == kFullBank) {
        std::memcpy(out->b, src, sizeof(PROG));
        return;
    }
    std::memcpy(out->b, src, kProgCoreSize);
    // Resonance is not offered: both filters get it switched off.
    SetProgVdfResonanceByte(*out, 0, 128);
    // Done only for programs fetched on their own; GetCombiTimbreProg leaves the resonance bytes
    // of a combination's programs as stored.
    SetProgVdfResonanceByte(*out, 1, 128);
    ExpandProgCore(*out, bank);
}

void CN6BankCatalogue::GetPreLoadProgram(PROG* out) const
{
    if (!out)
        return;
    std::memset(out->b, 0, sizeof out->b);
    // Uses the first program of bank 0 and treats it as a non-drum program without looking at its
    // oscillator mode: fixed positions and the bank's first kit.
    const uint8_t* core = ProgCore(0, 0);
    if (!core)
        return;
    std::memcpy(out->b, core, kProgCoreSize);
    SetProgVdfResonanceByte(*out, 0, 128);
    SetProgVdfResonanceByte(*out, 1, 128);
    INSERT_FX& fx = ProgInsertFx(*out);
    for (int slot = 0; slot < 2; ++slot)
        SetFxType(fx, slot, ExpandFxType(FxType(fx, slot)));
    fx.b[FxOfs::Pan3] = 129;
    fx.b[FxOfs::Pan4] = 229;
    GetPresetDrumKit(ProgDrumKit(*out), 0, 0);
    SetProgDrumKitBank(*out, 0);
    SetProgDrumKitNumber(*out, 0);
}

void CN6BankCatalogue::GetDrumKitDataFromBrowser(DRUMKIT* out, long bank, long number) const
{
    if (!out)
        return;
    std::memset(out->b, 0, sizeof out->b);
    bank = ClampBank(bank);
    const long count = m_aiDrumKitNum[bank];
    if (count == 0)
        return;
    number = ClampNumber(number, count);
    const DRUMKIT* src = bank >= kFirstUserBank ? UserDrumKit(bank, number) : PresetDrumKit(bank, number);
    if (src)
        *out = *src;
}

bool CN6BankCatalogue::SetCombiDataFromBrowser(const COMBI& in, long bank, long number)
{
    // Bank and number are passed unclamped, so a wrong slot returns false instead of overwriting
    // the nearest valid one.
    COMBI* c = UserCombi(bank, number);
    if (c) {
        *c = in;
        NoteUserBanksWritten();
    }
    return c != nullptr;
}

bool CN6BankCatalogue::SetProgDataFromBrowser(const PROG& in, long bank, long number)
{
    PROG* p = UserProg(bank, number);
    if (p) {
        *p = in;
        NoteUserBanksWritten();
    }
    return p != nullptr;
}

bool CN6BankCatalogue::SetDrumKitDataFromBrowser(const DRUMKIT& in, long bank, long number)
{
    DRUMKIT* k = UserDrumKit(bank, number);
    if (k) {
        *k = in;
        NoteUserBanksWritten();
    }
    return k != nullptr;
}

// ---- Masks ------------------------------------------------------------------

// The mask word at `ofs` of a combination's record (user or preset); 0 when
// the bank is empty or the record is missing.
uint16_t CN6BankCatalogue::CombiMask(long bank, long number, std::size_t ofs) const
{
    bank = ClampBank(bank);
    if (m_aiCombiProgNum[bank] == 0)
        return 0;
    number = ClampNumber(number, m_aiCombiProgNum[bank]);
    // Works for shortened presets only while ofs lies within the stored header, as the next record
    // follows directly behind it.
    const uint8_t* rec = bank >= kFirstUserBank ? (UserCombi(bank, number) ? UserCombi(bank, number)->b : nullptr)
                                                : CombiHeader(bank, number);
    return rec ? U16LE(rec, ofs) : 0;
}

uint16_t CN6BankCatalogue::ProgMask(long bank, long number, std::size_t ofs) const
{
    bank = ClampBank(bank);
    if (m_aiProgNum[bank] == 0)
        return 0;
    number = ClampNumber(number, m_aiProgNum[bank]);
    const uint8_t* rec = bank >= kFirstUserBank ? (UserProg(bank, number) ? UserProg(bank, number)->b : nullptr)
                                                : ProgCore(bank, number);
    return rec ? U16LE(rec, ofs) : 0;
}

uint16_t CN6BankCatalogue::GetCombiInst(long bank, long number) const
{
    return CombiMask(bank, number, CombiOfs::InstCategory);
}

uint16_t CN6BankCatalogue::GetCombiCharacter(long bank, long number) const
{
    return CombiMask(bank, number, CombiOfs::Character);
}

uint16_t CN6BankCatalogue::GetProgInst(long bank, long number) const
{
    return ProgMask(bank, number, ProgOfs::InstCategory);
}

uint16_t CN6BankCatalogue::GetProgCharacter(long bank, long number) const
{
    return ProgMask(bank, number, ProgOfs::Character);
}

uint16_t CN6BankCatalogue::GetDrumKitInst(long bank, long number) const
{
    bank = ClampBank(bank);
    if (m_aiDrumKitNum[bank] == 0)
        return 0;
    number = ClampNumber(number, m_aiDrumKitNum[bank]);
    const DRUMKIT* kit = bank >= kFirstUserBank ? UserDrumKit(bank, number) : PresetDrumKit(bank, number);
    return kit ? DrumKitInst(*kit) : 0;
}

uint16_t CN6BankCatalogue::GetMultiSoundInst(long bank, long number)
{
    bank = ClampBank(bank);
    const long count = m_aiMultiSoundNum[bank];
    const uint8_t* row = count ? MultiSoundRow(m_aiMultiSoundOffset[bank] + ClampNumber(number, count)) : nullptr;
    // An empty bank or a missing row reads as 0, the same as a sound with no category.
    return row ? CN6SoundNameTable::RowMask(row) : 0;
}

uint16_t CN6BankCatalogue::GetDrumSoundInst(long bank, long number)
{
    bank = ClampBank(bank);
    const long count = m_aiDrumSoundNum[bank];
    const uint8_t* row = count ? DrumSoundRow(m_aiDrumSampleOffset[bank] + ClampNumber(number, count)) : nullptr;
    return row ? CN6SoundNameTable::RowMask(row) : 0;
}

// Writes the mask word at `ofs` of a user combination; false for a preset bank.
bool CN6BankCatalogue::SetCombiMask(long bank, long number, std::size_t ofs, uint16_t mask)
{
    bank = ClampBank(bank);
    // The number is clamped here, unlike in SetCombiDataFromBrowser: number 70 in a user bank of
    // 50 changes number 49 and returns true.
    COMBI* c = UserCombi(bank, ClampNumber(number, m_aiCombiProgNum[bank]));
    if (!c)
        return false;
    SetU16LE(c->b, ofs, mask);
    NoteUserBanksWritten();
    return true;
}

bool CN6BankCatalogue::SetProgMask(long bank, long number, std::size_t ofs, uint16_t mask)
{
    bank = ClampBank(bank);
    PROG* p = UserProg(bank, ClampNumber(number, m_aiProgNum[bank]));
    if (!p)
        return false;
    SetU16LE(p->b, ofs, mask);
    NoteUserBanksWritten();
    return true;
}

bool CN6BankCatalogue::SetCombiInst(long bank, long number, uint16_t mask)
{
    return SetCombiMask(bank, number, CombiOfs::InstCategory, mask);
}

bool CN6BankCatalogue::SetCombiCharacter(long bank, long number, uint16_t mask)
{
    return SetCombiMask(bank, number, CombiOfs::Character, mask);
}

bool CN6BankCatalogue::SetProgInst(long bank, long number, uint16_t mask)
{
    return SetProgMask(bank, number, ProgOfs::InstCategory, mask);
}

bool CN6BankCatalogue::SetProgCharacter(long bank, long number, uint16_t mask)
{
    return SetProgMask(bank, number, ProgOfs::Character, mask);
}

bool CN6BankCatalogue::SetDrumKitInst(long bank, long number, uint16_t mask)
{
    bank = ClampBank(bank);
    // There is no test for an empty bank: ClampNumber turns a count of 0 into number 0, so
    // refusing such a bank is left to UserDrumKit's range check.
    DRUMKIT* k = UserDrumKit(bank, ClampNumber(number, m_aiDrumKitNum[bank]));
    if (!k)
        return false;
    SetU16LE(k->b, DrumKitOfs::InstCategory, mask);
    NoteUserBanksWritten();
    return true;
}

void CN6BankCatalogue::GetInstName(uint16_t mask, bool combi, char* text)
{
    if (!text)
        return;
    int bits = 0;
    int k = 0;
    for (int i = 0; i < 16; ++i)
        if (mask & (1u << i)) {
            ++bits;
            // Keeps the highest set bit, but it is used only when exactly one is set. Mask 0x0200
            // gives row 9, BASS, while 0x0009 has two bits and gives the text for several.
            k = i;
        }
    if (bits == 0) {
        std::memcpy(text, "--------------", 15);
    } else if (bits > 1) {
        std::memcpy(text, "MULTIPLE INST ", 15);
    } else {
        const char* row = combi ? m_asCombiInstName[k] : m_asProgInstName[k];
        // Copied one by one so that the tab in row 12 comes out as a blank. All three branches
        // write 15 bytes, terminator included.
        for (int i = 0; i < 14; ++i)
            text[i] = static_cast<unsigned char>(row[i]) < 32 ? ' ' : row[i];
        text[14] = 0;
    }
}
