/*
 * Builds the two name tables at compile time and binds them to the class's public references. The
 * short name lists fill the bank 0 rows, and the bank spans generate numbered names for the card
 * rows after them. Both paths write through the same text and mask helpers into zeroed 25-byte
 * rows. Row positions act as sound numbers, so the lists' order and the spans' offsets must stay
 * in step with the row counts in the header.
 */
#include "model/data/CN6SoundNameTable.h"

#include <cstddef>

namespace {

using enum CN6SoundNameTable::Category;

// If the list held fewer than 100 entries, the remaining names would be null, and reading them
// while the table is built would stop compilation.
struct NamedRow {
    const char* name;
    uint16_t mask;
};

// The 100 multisounds of the sample data, in their order.
constexpr NamedRow kMultiSounds[100] = {
    {"Piano", kPiano},      {"E.Piano 1", kKeys},   {"Soft Piano", kPiano}, {"Honky Pno", kPiano},
    {"Tine EP", kKeys},     {"Reed EP", kKeys},     {"Digital EP", kKeys},  {"Clavi", kKeys},
    {"Harpsichrd", kKeys},  {"Jazz Organ", kOrgan}, {"Rock Organ", kOrgan}, {"Pipe Organ", kOrgan},
    {"Full Organ", kOrgan}, {"Reed Organ", kOrgan}, {"Accordion", kWind},   {"Harmonica", kWind},
    {"Strings", kStr},      {"Slow Str", kStr},     {"Violin", kStr},       {"Cello", kStr},
    {"Pizzicato", kStr},    {"Contrabass", kBass},  {"Trumpet", kBrass},    {"Trombone", kBrass},
    {"Fr.Horn", kBrass},    {"Brass Sect", kBrass}, {"Tuba", kBrass},       {"Syn Brass", kBrass},
    {"Flute", kWind},       {"Pan Flute", kWind},   {"Recorder", kWind},    {"Clarinet", kWind},
    {"Oboe", kWind},        {"Bassoon", kWind},     {"Alto Sax", kWind},    {"Tenor Sax", kWind},
    {"Choir Aah", kVox},    {"Choir Ooh", kVox},    {"Voice Doo", kVox},    {"Syn Voice", kVox},
    {"Nylon Gtr", kPluck},  {"Steel Gtr", kPluck},  {"Clean Gtr", kPluck},  {"Muted Gtr", kPluck},
    {"Harp", kPluck},       {"Koto", kPluck},       {"Sitar", kPluck},      {"Marimba", kBell},
    {"Vibraphone", kBell},  {"Xylophone", kBell},   {"Kalimba", kBell},     {"Steel Drum", kBell},
    {"Glocken", kBell},     {"Tubular", kBell},     {"Celesta", kBell},     {"Music Box", kBell},
    {"Crystal", kBell},     {"TempleBell", kBell},  {"Finger Bs", kBass},   {"Pick Bass", kBass},
    {"Slap Bass", kBass},   {"Fretless", kBass},    {"Syn Bass 1", kBass},  {"Syn Bass 2", kBass},
    {"Saw Wave", kLead},    {"Square", kLead},      {"Pulse 25%", kLead},   {"Pulse 10%", kLead},
    {"Sync Lead", kLead},   {"Hollow", kLead},      {"Digi Wave", kLead},   {"Reso Saw", kLead},
    {"Warm Pad", kPad},     {"Glass Pad", kPad},    {"Air Pad", kPad},      {"Sweep Pad", kPad},
    {"Dark Pad", kPad},     {"Bell Pad", kPad},     {"Str Ensmbl", kPad},   {"Poly Synth", kPoly},
    {"WhiteNoise", kSfx},   {"Pink Noise", kSfx},   {"Wind Noise", kSfx},   {"Breath", kSfx},
    {"Scratch", kSfx},      {"MetalNoise", kSfx},   {"Sine", kMotion},      {"Triangle", kMotion},
    {"Saw Cycle", kMotion}, {"Sqr Cycle", kMotion}, {"Pls Cycle", kMotion}, {"Org Cycle", kMotion},
    {"Formant A", kMotion}, {"Formant O", kMotion}, {"Brt Cycle", kMotion}, {"Soft Cycle", kMotion},
    {"Fifth Sine", kMotion}, {"Bass Cycle", kMotion}, {"Digi Cycle", kMotion}, {"Orch Hit", kSfx},
};

// The 44 drum samples of the sample data, in their order (drum sound 1-44
// of bank 0; 0 is "No Assign").
constexpr const char* kDrumSounds[44] = {
    "Kick 1",     "Kick 2",       "Kick Tight", "Kick Deep",   "Snare 1",    "Snare 2",
    "Snare Tight", "Snare Brush", "Side Stick", "Rim Shot",    "Hat Closed", "Hat Pedal",
    "Hat Open",   "Hat Half",     "Tom Low",    "Tom Mid",     "Tom High",   "Tom Floor",
    "Crash 1",    "Crash 2",      "Ride",       "Ride Bell",   "China",      "Splash",
    "Clap",       "Clap Room",    "Cowbell",    "Clave",       "Tambourine", "Shaker",
    "Conga Hi",   "Conga Lo",     "Bongo Hi",   "Bongo Lo",    "Timbale",    "Agogo",
    "Woodblock",  "Triangle Hit", "Cabasa",     "Guiro",       "Finger Snap", "Zap",
    "Synth Kick", "Synth Snare",
};

// One bank's run of rows, where first is an absolute row in the whole table. Runs must join
// without gap or overlap: multisound bank 1 covers 100 to 189, so bank 2 starts at 190. A run past
// the table's end fails to compile, but a gap silently leaves zeroed rows and an overlap
// overwrites names.
struct BankSpan {
    int bank;
    int first;
    int count;
};
// Card banks beyond bank 0 (rows and counts as the catalogue's tables).
constexpr BankSpan kMultiCardBanks[] = {
    {1, 100, 90}, {2, 190, 8},  {3, 198, 17},  {5, 215, 20},  {6, 235, 1},   {7, 236, 14},
    {8, 250, 12}, {9, 262, 27}, {10, 289, 9},  {11, 298, 16}, {12, 314, 7},  {13, 321, 12},
    {14, 333, 15}, {15, 348, 24}, {17, 372, 18},
};
// Here count includes the bank's leading "No Assign" row, so the 42 rows of bank 1 hold 41 named
// sounds. The last run ends at 198 + 412 = 610, the full row count.
constexpr BankSpan kDrumCardBanks[] = {
    {1, 45, 42},  {4, 87, 29},   {9, 116, 13},  {11, 129, 9}, {14, 138, 15},
    {15, 153, 21}, {16, 174, 14}, {17, 188, 10}, {21, 198, 412},
};

// The struct wrapper lets a constexpr function return the whole table, since a bare array cannot
// be returned by value.
template <int Rows>
struct RowTable {
    uint8_t r[Rows][CN6SoundNameTable::kRowSize];
};

// Cuts text at width and fills the rest with blanks, writing no NUL. A full-width name such as
// "Harpsichrd" is ended only by the zero byte that the row already holds after the name field.
constexpr void PutText(uint8_t* row, const char* text, int width)
{
    int i = 0;
    for (; text[i] && i < width; ++i)
        row[i] = static_cast<uint8_t>(text[i]);
    for (; i < width; ++i)
        row[i] = ' ';
}

// Byte order must match RowMask: kDrum, 0x8000, is stored as 0x00 then 0x80.
constexpr void PutMask(uint8_t* row, uint16_t mask)
{
    row[13] = static_cast<uint8_t>(mask);
    row[14] = static_cast<uint8_t>(mask >> 8);
}

// "Bbb tt nnn" style placeholder names of card sounds: bank, kind letters,
// entry number counted from 1.
constexpr void PutCardName(uint8_t* row, int width, int bank, char k1, char k2, int number)
{
    // Holds 12 characters plus a NUL. The digits are right only for banks up to 99 and numbers up
    // to 999; drum bank 21, number 411, gives "Card21 DS411".
    char t[13] = {};
    t[0] = 'C';
    t[1] = 'a';
    t[2] = 'r';
    t[3] = 'd';
    t[4] = static_cast<char>('0' + bank / 10);
    t[5] = static_cast<char>('0' + bank % 10);
    t[6] = ' ';
    t[7] = k1;
    t[8] = k2;
    t[9] = static_cast<char>('0' + number / 100);
    t[10] = static_cast<char>('0' + (number / 10) % 10);
    t[11] = static_cast<char>('0' + number % 10);
    if (width == 10) {
        // "Card05 123": drop the kind letters.
        t[7] = t[9];
        t[8] = t[10];
        t[9] = t[11];
        t[10] = 0;
    }
    PutText(row, t, width);
}

constexpr RowTable<CN6SoundNameTable::kMultiSoundRows> MakeMultiRows()
{
    // Zeroing matters because the helpers write only the name and mask, and the other bytes of
    // each row must stay zero.
    RowTable<CN6SoundNameTable::kMultiSoundRows> t{};
    for (int i = 0; i < 100; ++i) {
        PutText(t.r[i], kMultiSounds[i].name, CN6SoundNameTable::kMultiSoundNameSize);
        PutMask(t.r[i], kMultiSounds[i].mask);
    }
    for (const BankSpan& b : kMultiCardBanks)
        for (int n = 0; n < b.count; ++n) {
            uint8_t* row = t.r[b.first + n];
            PutCardName(row, CN6SoundNameTable::kMultiSoundNameSize, b.bank, 'M', 'S', n + 1);
            // Spread the card sounds over the instrument categories 0-14.
            PutMask(row, static_cast<uint16_t>(1u << ((b.bank + n) % 15)));
        }
    return t;
}

constexpr RowTable<CN6SoundNameTable::kDrumSoundRows> MakeDrumRows()
{
    RowTable<CN6SoundNameTable::kDrumSoundRows> t{};
    PutText(t.r[0], "No Assign", CN6SoundNameTable::kDrumSoundNameSize);
    for (int i = 0; i < 44; ++i) {
        PutText(t.r[1 + i], kDrumSounds[i], CN6SoundNameTable::kDrumSoundNameSize);
        PutMask(t.r[1 + i], kDrum);
    }
    for (const BankSpan& b : kDrumCardBanks) {
        PutText(t.r[b.first], "No Assign", CN6SoundNameTable::kDrumSoundNameSize);
        // Starts at 1 because entry 0 is "No Assign", whose mask stays zero. The entry number is
        // therefore also the printed number: bank 4, entry 1, is row 88, "Card04 DS001".
        for (int n = 1; n < b.count; ++n) {
            PutCardName(t.r[b.first + n], CN6SoundNameTable::kDrumSoundNameSize, b.bank, 'D', 'S', n);
            PutMask(t.r[b.first + n], kDrum);
        }
    }
    return t;
}

constexpr RowTable<CN6SoundNameTable::kMultiSoundRows> kMultiRows = MakeMultiRows();
constexpr RowTable<CN6SoundNameTable::kDrumSoundRows> kDrumRows = MakeDrumRows();

}  // namespace

// The references expose the file-local tables without copying them. Both are bound during constant
// initialization, so other static initializers can already read the rows.
const uint8_t (&CN6SoundNameTable::m_amMultiSound)[kMultiSoundRows][kRowSize] = kMultiRows.r;
const uint8_t (&CN6SoundNameTable::m_amDrumSound)[kDrumSoundRows][kRowSize] = kDrumRows.r;
