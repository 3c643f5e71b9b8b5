// The bundle's three preset data files as read and checked, kept for the
// process: checking every preset is much of what a first instance costs,
// and a host's scan makes and closes instances one after another. The
// blocks are used again while their files keep the identity they had; a
// file that is missing or refused is tried again by the next instance.
#pragma once

class CN6BankCatalogue;

class CN6PresetDataStore {
public:
    CN6PresetDataStore() = delete;

    // Gives the catalogue the preset data: the kept blocks, or the files
    // read and checked now. False, with the fault on standard error, when a
    // file is missing or refused (the catalogue then holds none).
    static bool Load(CN6BankCatalogue& catalogue);
    // How many times the files were read and checked in this process.
    static int Loads();
};
