#include "model/data/CN6PresetDataStore.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>

#include "model/data/CN6BankCatalogue.h"
#include "model/data/CN6PresetDataCheck.h"
#include "platform/WynFileIdentity.h"
#include "plugin/CN6ResourceManager.h"

namespace {

struct Block {
    const char* type;
    long id;
};
// The catalogue's order: programs, combinations, drum kits.
constexpr Block kBlocks[3] = {{"PROG", 401}, {"COMB", 400}, {"DRUM", 402}};

struct Kept {
    std::mutex lock;
    bool valid = false;
    WynFileIdentity files[3];
    std::shared_ptr<const CN6BankCatalogue::PresetBlocks> blocks;
    int loads = 0;
};

Kept& Store() {
    static Kept kept;
    return kept;
}

// The file a block is read from, as a message names it.
std::string FileOf(int i) {
    char path[1024];
    if (CN6ResourceManager::MacGetResourceFilePath(kBlocks[i].type, kBlocks[i].id, path, sizeof path)) return path;
    const CN6ResourceManager::tagMacResourceInfo* row = CN6ResourceManager::FindResourceInfo(kBlocks[i].type, kBlocks[i].id);
    return row ? std::string(row->fileName, strnlen(row->fileName, sizeof row->fileName)) : kBlocks[i].type;
}

// The block a fault of the check lies in, by the kind of entry it names
// first ("program 0:3: ...").
int BlockOfFault(const std::string& why) {
    if (why.rfind("combination", 0) == 0) return 1;
    if (why.rfind("drum kit", 0) == 0) return 2;
    return 0;
}

// Reads and checks the files into the catalogue, as every instance once did.
bool ReadAndCheck(CN6BankCatalogue& catalogue) {
    char** handles[3] = {};
    long sizes[3] = {};
    const char* data[3] = {};
    bool ok = true;
    for (int i = 0; i < 3; ++i) {
        handles[i] = CN6ResourceManager::LoadResource(kBlocks[i].type, kBlocks[i].id, &sizes[i]);
        if (handles[i]) data[i] = CN6ResourceManager::LockHandle(handles[i]);
        if (!data[i]) {
            ok = false;
            const CN6ResourceManager::tagMacResourceInfo* row =
                CN6ResourceManager::FindResourceInfo(kBlocks[i].type, kBlocks[i].id);
            std::fprintf(stderr, "N6 Vx: preset data \"%.*s\" is missing or cannot be read\n",
                         row ? static_cast<int>(sizeof row->fileName) : 0, row ? row->fileName : "");
        }
    }
    if (ok) {
        ok = catalogue.SetPresetData(data[0], static_cast<size_t>(sizes[0]), data[1], static_cast<size_t>(sizes[1]),
                                     data[2], static_cast<size_t>(sizes[2]));
        const std::size_t needed[3] = {CN6BankCatalogue::kProgBlockSize, CN6BankCatalogue::kCombiBlockSize,
                                       CN6BankCatalogue::kDrumKitBlockSize};
        for (int i = 0; !ok && i < 3; ++i) {
            if (static_cast<std::size_t>(sizes[i]) >= needed[i]) continue;
            std::fprintf(stderr, "N6 Vx: preset data refused: %s is %ld bytes, shorter than its banks (%zu)\n",
                         FileOf(i).c_str(), sizes[i], needed[i]);
        }
    }
    // Outside input: the engine indexes its tables with these bytes, so
    // data of the right size but wrong content is refused like a missing file.
    std::string why;
    if (ok && !CN6PresetDataCheck::CheckPresetData(catalogue, &why)) {
        std::fprintf(stderr, "N6 Vx: preset data refused: %s: %s\n", FileOf(BlockOfFault(why)).c_str(), why.c_str());
        catalogue.ClearPresetData();
        ok = false;
    }
    for (char** handle : handles) {
        if (!handle) continue;
        CN6ResourceManager::UnlockHandle(handle);
        CN6ResourceManager::UnloadResource(handle);
    }
    return ok;
}

}  // namespace

bool CN6PresetDataStore::Load(CN6BankCatalogue& catalogue) {
    Kept& kept = Store();
    std::lock_guard<std::mutex> guard(kept.lock);
    // The files' identities now, before any is read: a change while they
    // are read makes the next instance read them again.
    WynFileIdentity files[3];
    for (int i = 0; i < 3; ++i) {
        char path[1024];
        if (CN6ResourceManager::MacGetResourceFilePath(kBlocks[i].type, kBlocks[i].id, path, sizeof path))
            files[i].Read(path);
    }
    const bool same = kept.valid && files[0].SameAs(kept.files[0]) && files[1].SameAs(kept.files[1]) &&
                      files[2].SameAs(kept.files[2]);
    if (same) {
        catalogue.SharePresetData(kept.blocks);
        if (catalogue.HasPresetData()) return true;
    }
    kept.valid = false;
    kept.blocks.reset();
    ++kept.loads;
    if (!ReadAndCheck(catalogue)) return false;
    kept.blocks = catalogue.GetPresetBlocks();
    for (int i = 0; i < 3; ++i) kept.files[i] = files[i];
    // Files changed a moment ago may change again within their times'
    // granularity: read those again next time.
    kept.valid = files[0].IsSettled() && files[1].IsSettled() && files[2].IsSettled();
    return true;
}

int CN6PresetDataStore::Loads() {
    Kept& kept = Store();
    std::lock_guard<std::mutex> guard(kept.lock);
    return kept.loads;
}
