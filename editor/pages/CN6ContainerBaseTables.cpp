// The tables every page shares: note names, controller names and the
// controller menu's two items.
#include "editor/pages/CN6ContainerBase.h"

// clang-format off
const char CN6ContainerBase::sm_acKey[128][8] = {
    "C \x01", "C#\x01", "D \x01", "D#\x01", "E \x01", "F \x01", "F#\x01", "G \x01",
    "G#\x01", "A \x01", "A#\x01", "B \x01", "C 0", "C#0", "D 0", "D#0",
    "E 0", "F 0", "F#0", "G 0", "G#0", "A 0", "A#0", "B 0",
    "C 1", "C#1", "D 1", "D#1", "E 1", "F 1", "F#1", "G 1",
    "G#1", "A 1", "A#1", "B 1", "C 2", "C#2", "D 2", "D#2",
    "E 2", "F 2", "F#2", "G 2", "G#2", "A 2", "A#2", "B 2",
    "C 3", "C#3", "D 3", "D#3", "E 3", "F 3", "F#3", "G 3",
    "G#3", "A 3", "A#3", "B 3", "C 4", "C#4", "D 4", "D#4",
    "E 4", "F 4", "F#4", "G 4", "G#4", "A 4", "A#4", "B 4",
    "C 5", "C#5", "D 5", "D#5", "E 5", "F 5", "F#5", "G 5",
    "G#5", "A 5", "A#5", "B 5", "C 6", "C#6", "D 6", "D#6",
    "E 6", "F 6", "F#6", "G 6", "G#6", "A 6", "A#6", "B 6",
    "C 7", "C#7", "D 7", "D#7", "E 7", "F 7", "F#7", "G 7",
    "G#7", "A 7", "A#7", "B 7", "C 8", "C#8", "D 8", "D#8",
    "E 8", "F 8", "F#8", "G 8", "G#8", "A 8", "A#8", "B 8",
    "C 9", "C#9", "D 9", "D#9", "E 9", "F 9", "F#9", "G 9",
};

// The index is the controller number, so entry n must stay the text for controller n: 10 gives
// "Pan" and 64 gives "Damper". A controller without a name of its own shows as CC and its number.
// The last entry, 127, reads "No Assign" where that pattern would give CC127. An entry added or
// dropped in the middle would shift the names of all the controllers after it. Each text, with its
// closing zero, has to fit in 32 bytes.
const char CN6ContainerBase::sm_asControlChangeNameShort[128][32] = {
    "Bank Select", "Modulation", "Breath", "CC 3", "Foot Ctrl", "Porta Time",
    "Data Entry", "Volume", "CC 8", "CC 9", "Pan", "Expression",
    "FX 1 Ctrl", "FX 2 Ctrl", "CC14", "CC15", "CC16", "CC17",
    "CC18", "CC19", "CC20", "CC21", "CC22", "CC23",
    "CC24", "CC25", "CC26", "CC27", "CC28", "CC29",
    "CC30", "CC31", "CC32", "CC33", "CC34", "CC35",
    "CC36", "CC37", "CC38", "CC39", "CC40", "CC41",
    "CC42", "CC43", "CC44", "CC45", "CC46", "CC47",
    "CC48", "CC49", "CC50", "CC51", "CC52", "CC53",
    "CC54", "CC55", "CC56", "CC57", "CC58", "CC59",
    "CC60", "CC61", "CC62", "CC63", "Damper", "Porta SW",
    "Sostenuto", "Soft", "CC68", "CC69", "CC70", "CC71",
    "CC72", "CC73", "CC74", "CC75", "CC76", "CC77",
    "CC78", "CC79", "CC80", "CC81", "CC82", "CC83",
    "CC84", "CC85", "CC86", "CC87", "CC88", "CC89",
    "CC90", "FX 1 Depth", "FX 2 Depth", "FX 3 Depth", "FX 4 Depth", "FX 5 Depth",
    "CC96", "CC97", "CC98", "CC99", "CC100", "CC101",
    "CC102", "CC103", "CC104", "CC105", "CC106", "CC107",
    "CC108", "CC109", "CC110", "CC111", "CC112", "CC113",
    "CC114", "CC115", "CC116", "CC117", "CC118", "CC119",
    "CC120", "CC121", "CC122", "CC123", "CC124", "CC125",
    "CC126", "No Assign",
};

// The same index as the short table, but a named controller also carries its number in front:
// entry 10 is "CC10:Pan" here and "Pan" there. Numbers below ten are padded with a blank, as in
// "CC 7:Volume", so their text is as wide as that of two-digit ones. A controller renamed in one
// table has to be renamed in the other too, or the two would disagree.
const char CN6ContainerBase::sm_asControlChangeName[128][32] = {
    "CC 0:Bank Select", "CC 1:Modulation", "CC 2:Breath", "CC 3", "CC 4:Foot Ctrl",
    "CC 5:Porta Time", "CC 6:Data Entry", "CC 7:Volume", "CC 8", "CC 9",
    "CC10:Pan", "CC11:Expression", "CC12:FX 1 Ctrl", "CC13:FX 2 Ctrl", "CC14",
    "CC15", "CC16", "CC17", "CC18", "CC19",
    "CC20", "CC21", "CC22", "CC23", "CC24",
    "CC25", "CC26", "CC27", "CC28", "CC29",
    "CC30", "CC31", "CC32", "CC33", "CC34",
    "CC35", "CC36", "CC37", "CC38", "CC39",
    "CC40", "CC41", "CC42", "CC43", "CC44",
    "CC45", "CC46", "CC47", "CC48", "CC49",
    "CC50", "CC51", "CC52", "CC53", "CC54",
    "CC55", "CC56", "CC57", "CC58", "CC59",
    "CC60", "CC61", "CC62", "CC63", "CC64:Damper Pedal",
    "CC65:Porta Switch", "CC66:Sostenuto Pedal", "CC67:Soft Pedal", "CC68", "CC69",
    "CC70", "CC71", "CC72", "CC73", "CC74",
    "CC75", "CC76", "CC77", "CC78", "CC79",
    "CC80", "CC81", "CC82", "CC83", "CC84",
    "CC85", "CC86", "CC87", "CC88", "CC89",
    "CC90", "CC91:FX 1 Depth", "CC92:FX 2 Depth", "CC93:FX 3 Depth", "CC94:FX 4 Depth",
    "CC95:FX 5 Depth", "CC96", "CC97", "CC98", "CC99",
    "CC100", "CC101", "CC102", "CC103", "CC104",
    "CC105", "CC106", "CC107", "CC108", "CC109",
    "CC110", "CC111", "CC112", "CC113", "CC114",
    "CC115", "CC116", "CC117", "CC118", "CC119",
    "CC120", "CC121", "CC122", "CC123", "CC124",
    "CC125", "CC126", "No Assign",
};

// The position is the meaning: item 0 is "Control Change" and item 1 is "Learn". Code that acts on
// a chosen item by its index depends on this order, so the two texts cannot be swapped on their
// own.
const char CN6ContainerBase::sm_asCtrlRButtonMenuItemTextLearn[2][32] = {"Control Change", "Learn"};
// clang-format on
