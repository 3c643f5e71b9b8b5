// Range checks of instrument records and of the three preset data blocks:
// printable names, effect types and parameters inside their ranges,
// multisound and drum-sound numbers that name sounds of the sample data,
// oscillator modes that exist and timbres that name existing programs. Used
// by the resource generator before it writes the preset data, and by tests.
#pragma once

#include <string>

#include "model/data/COMBI.h"
#include "model/data/DRUMKIT.h"
#include "model/data/MASTER_FX.h"
#include "model/data/PROG.h"

class CN6BankCatalogue;

class CN6PresetDataCheck {
public:
    CN6PresetDataCheck() = delete;

    // Each returns true when the record is valid; otherwise false with the
    // first fault described in *why (when given).
    static bool CheckName(const uint8_t* name, std::string* why);
    static bool CheckFxBlock(const uint8_t* fx, std::string* why);  // INSERT_FX layout, 25 bytes
    static bool CheckMasterFx(const MASTER_FX& fx, std::string* why);
    static bool CheckDrumKit(const DRUMKIT& kit, std::string* why);
    static bool CheckProg(const PROG& prog, std::string* why);
    static bool CheckTimbre(const TIMBRE& timbre, std::string* why);
    static bool CheckCombi(const COMBI& combi, std::string* why);

    // Every entry of every preset bank, as the browser expands it, plus the
    // compact forms' own fields (effect type bytes 0..33, position bytes,
    // timbres naming catalogued preset programs).
    static bool CheckPresetData(const CN6BankCatalogue& catalogue, std::string* why);
};
