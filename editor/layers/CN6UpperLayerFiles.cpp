// The upper strip's file dialogs: opening them from their table, listing
// only the files the model's loaders accept, and loading and saving the
// chosen file through the model. Files are outside input: a file that does
// not load changes nothing and the user is told. A save writes the state
// as it was when the user chose the name (before any question about
// replacing the file), into a temporary file beside the target renamed
// over it, so a failed save keeps the old file.
//
// The dialogs report from the editor's ticks, outside the model's lock:
// each model call here takes the lock for itself (one file checked, one
// load, one save), and messages to the user come with the lock let go.
// Files are read and written with the lock let go: a load reads its file
// once into memory, checks those bytes whole and applies the same bytes.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "editor/layers/CN6LayerManager.h"
#include "editor/layers/CN6UpperLayer.h"
#include "editor/layers/CN6UpperLayerFileTable.h"
#include "platform/CWynFile.h"
#include "platform/CWynGuard.h"
#include "platform/WynWriteRefusal.h"
#include "plugin/CN6Host.h"
#include "toolkit/CWynFileBrowser.h"
#include "toolkit/CWynOpenFileDialog.h"
#include "toolkit/CWynSaveFileDialog.h"
#include "toolkit/WynMessageBox.h"

namespace {

using Table = CN6UpperLayerFileTable;

// As long as the model keeps a remembered path: a shorter buffer would
// offer a path cut short.
constexpr int kNameBuffer = kMacPathMax;
constexpr int kReadMode = 9;
constexpr long kOk = 0;
constexpr long kIconDefault = 0;

long KindOf(void* userData) { return static_cast<long>(reinterpret_cast<intptr_t>(userData)); }
void* UserDataOf(long kind) { return reinterpret_cast<void*>(static_cast<intptr_t>(kind)); }

std::string Format(const char* form, const char* name) {
    char text[160];
    std::snprintf(text, sizeof text, form, name);
    return text;
}

// A save name from the dialog names one file in the chosen folder (the
// dialog has held its length to what the folder takes).
bool IsOneComponent(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos && name.find('\0') == std::string::npos &&
           name != "." && name != "..";
}

// The first `most` bytes of the file at path (all of a shorter one), read
// front to back once; its size only sizes the buffer (the file may change
// meanwhile).
bool ReadFileStart(const std::string& path, long most, std::vector<uint8_t>* bytes) {
    bytes->clear();
    CWynFile file;
    if (!file.Open(path.c_str(), kReadMode)) return false;
    unsigned long long size = 0;
    if (CWynFile::GetFileSize(path.c_str(), &size))
        bytes->reserve(static_cast<size_t>(std::min<unsigned long long>(size, static_cast<unsigned long long>(most))));
    constexpr long kPiece = 1L << 16;
    for (long at = 0; at < most;) {
        const long want = std::min(kPiece, most - at);
        bytes->resize(static_cast<size_t>(at + want));
        const long got = std::max(0L, file.Read(bytes->data() + at, want));
        at += got;
        bytes->resize(static_cast<size_t>(at));
        if (got < want) break;
    }
    file.Close();
    return !bytes->empty();
}

// What a saver writes, kept in memory to be written later.
class CollectedFile : public CWynFile {
public:
    explicit CollectedFile(std::vector<uint8_t>* bytes) : m_pBytes(bytes) {}
    long Write(const void* buf, long n) override {
        if (!buf || n <= 0) return 0;
        const auto* b = static_cast<const uint8_t*>(buf);
        m_pBytes->insert(m_pBytes->end(), b, b + n);
        return n;
    }

private:
    std::vector<uint8_t>* m_pBytes;
};

}  // namespace

CWynGuard* CN6UpperLayer::ModelGuard() const { return m_pModel ? m_pModel->GetGuard() : nullptr; }

std::string CN6UpperLayer::GetPluginNameText() {
    char name[32] = {};
    CWynGuard::Locker lock(ModelGuard());
    if (m_pModel) m_pModel->GetPluginName(name, sizeof name);
    return name;
}

void CN6UpperLayer::TellFileFailure(const char* text) {
    WynMessageBoxForWindow(text, GetPluginNameText().c_str(), GetParentWindow(), kOk, kIconDefault);
}

void CN6UpperLayer::DestroyDialog(CWynFileDialog* dialog) {
    if (!dialog) return;
    dialog->Destroy();
    delete dialog;
}

bool CN6UpperLayer::OpenFileDialog(long kind) {
    const Table::Def* def = Table::Find(kind);
    if (!def || !m_pModel) return false;
    CWynOpenFileDialog* open = nullptr;
    CWynSaveFileDialog* save = nullptr;
    CWynFileDialog* dialog = nullptr;
    if (def->save)
        dialog = save = new (std::nothrow) CWynSaveFileDialog();
    else
        dialog = open = new (std::nothrow) CWynOpenFileDialog();
    if (!dialog) return false;
    const std::string name = GetPluginNameText();
    const std::string title = Format(def->title, name.c_str());
    bool ok = dialog->Create(GetParentWindow(), this, UserDataOf(kind)) && dialog->SetTitle(title.c_str()) &&
              dialog->SetMessage(title.c_str());
    if (ok) {
        for (const char* entry : def->entries)
            if (entry) dialog->AddFileType(Format(entry, name.c_str()).c_str());
        if (save) {
            char remembered[kNameBuffer] = {};
            {
                CWynGuard::Locker lock(ModelGuard());
                GetRememberedFileName(def->data, remembered, sizeof remembered);
            }
            const std::string offered =
                remembered[0] ? std::string(remembered) : std::string(def->untitled) + def->extension;
            dialog->SetFilePath(offered.c_str());
            // The one-item dialogs have no entry to take it from.
            dialog->SetDefaultExtension(def->extension);
        }
        ok = save ? save->GetOneFile() : open->GetOneFile();
    }
    if (!ok) DestroyDialog(dialog);
    return ok;
}

void CN6UpperLayer::OpenLoadAllDataDialog() { OpenFileDialog(Table::kLoadAll); }
void CN6UpperLayer::OpenSaveAllDataDialog() { OpenFileDialog(Table::kSaveAll); }
void CN6UpperLayer::OpenLoad1CombiDialog() { OpenFileDialog(Table::kLoadCombi); }
void CN6UpperLayer::OpenSave1CombiDialog() { OpenFileDialog(Table::kSaveCombi); }
void CN6UpperLayer::OpenLoad1MultiDialog() { OpenFileDialog(Table::kLoadMulti); }
void CN6UpperLayer::OpenSave1MultiDialog() { OpenFileDialog(Table::kSaveMulti); }
void CN6UpperLayer::OpenLoad1ProgDialog() { OpenFileDialog(Table::kLoadProg); }
void CN6UpperLayer::OpenSave1ProgDialog() { OpenFileDialog(Table::kSaveProg); }
void CN6UpperLayer::OpenLoadCCMapDialog() { OpenFileDialog(Table::kLoadCCMap); }
void CN6UpperLayer::OpenSaveCCMapDialog() { OpenFileDialog(Table::kSaveCCMap); }

void CN6UpperLayer::GetRememberedFileName(int data, char* text, int size) {
    switch (data) {
    case Table::kDataAll: m_pModel->GetN6AllFileName(text, size); break;
    case Table::kDataCombi: m_pModel->GetN6CombiFileName(text, size); break;
    case Table::kDataMulti: m_pModel->GetN6MultiFileName(text, size); break;
    case Table::kDataProg: m_pModel->GetN6ProgFileName(text, size); break;
    case Table::kDataCCMap: m_pModel->GetCCMapFileName(text, size); break;
    }
}

void CN6UpperLayer::RememberFileName(int data, const char* path) {
    switch (data) {
    case Table::kDataAll: m_pModel->SetN6AllFileName(path); break;
    case Table::kDataCombi: m_pModel->SetN6CombiFileName(path); break;
    case Table::kDataMulti: m_pModel->SetN6MultiFileName(path); break;
    case Table::kDataProg: m_pModel->SetN6ProgFileName(path); break;
    case Table::kDataCCMap: m_pModel->SetCCMapFileName(path); break;
    }
}

bool CN6UpperLayer::LoadBytesWithModel(long kind, int entry, const std::vector<uint8_t>& bytes, bool checkOnly) {
    const void* b = bytes.data();
    const long n = static_cast<long>(bytes.size());
    switch (kind) {
    case Table::kLoadAll:
        if (entry == 0) return m_pModel->LoadN6FromMemory(CN6Host::kFileAll, b, n, checkOnly);
        return entry == 1 && m_pModel->LoadChunkFromMemory(b, n, false, checkOnly, false);
    case Table::kLoadCombi: return m_pModel->LoadN6FromMemory(CN6Host::kFileCombi, b, n, checkOnly);
    case Table::kLoadMulti: return m_pModel->LoadN6FromMemory(CN6Host::kFileMulti, b, n, checkOnly);
    case Table::kLoadProg: return m_pModel->LoadN6FromMemory(CN6Host::kFileProg, b, n, checkOnly);
    case Table::kLoadCCMap: return m_pModel->LoadCCMapFromMemory(b, n, checkOnly);
    default: return false;
    }
}

bool CN6UpperLayer::SaveWithModel(long kind, CWynFile* file) {
    switch (kind) {
    case Table::kSaveCombi: return m_pModel->SaveN6Combi(file);
    case Table::kSaveMulti: return m_pModel->SaveN6Multi(file);
    case Table::kSaveProg: return m_pModel->SaveN6Prog(file);
    case Table::kSaveCCMap: return m_pModel->SaveCCMap(file);
    default: return false;
    }
}

bool CN6UpperLayer::OnWynFileDialogBrowseFilterFSRef(CWynFileDialog* dialog, const char* path, bool isFolder,
                                                      void* userData) {
    if (isFolder) return true;
    const Table::Def* def = Table::Find(KindOf(userData));
    if (!def || def->save) return true;
    if (!m_pModel || !dialog || !path) return false;
    // A check reads and inflates the file and looks at its bytes alone, no
    // model state: it runs outside the model's lock, which a folder of
    // banks would otherwise hold for as long as it takes to read them all.
    // The same bytes a load reads and checks, so what is listed loads.
    std::vector<uint8_t> bytes;
    return ReadFileStart(path, CN6Host::GetMostFileBytesLoaded(), &bytes) &&
           LoadBytesWithModel(def->kind, dialog->GetFileTypeIndex(), bytes, true);
}

void CN6UpperLayer::OnWynFileDialogFileTypeChanged(CWynFileDialog* dialog, int index, void* userData) {
    if (!dialog || index < 0 || index > 1) return;
    const long kind = KindOf(userData);
    if (kind == Table::kSaveAll) {
        dialog->SetFileTypeIndex(index);
        dialog->SetSaveFileNameToDialog(Table::sm_aszAllDataNames[index]);
        dialog->SetFilePath(Table::sm_aszAllDataNames[index]);
    } else if (kind == Table::kLoadAll) {
        dialog->SetFileTypeIndex(index);
    }
}

void CN6UpperLayer::OnWynFileDialogAction(CWynFileDialog* dialog, int accepted, void* userData) {
    if (!dialog || !m_pModel) return;
    const Table::Def* def = Table::Find(KindOf(userData));
    if (!def) return;
    if (accepted != 1) {
        m_mChosenSave.Forget();
        // The host closed the editor under a save dialog: what was typed
        // there is offered again next time.
        if (def->save && dialog->EndedWithOwner()) KeepTypedName(dialog, *def);
        return;
    }
    if (def->save)
        SaveFromDialog(dialog, *def);
    else
        LoadFromDialog(dialog, *def);
}

bool CN6UpperLayer::OnWynFileDialogSaveChosen(CWynFileDialog* dialog, const char* path, void* userData) {
    const Table::Def* def = Table::Find(KindOf(userData));
    if (!dialog || !path || !def || !def->save || !m_pModel) return false;
    // The state the user saw when choosing is what the save writes, even
    // when a question about replacing the file comes first and the host
    // loads other data while it is up. The savers take the locks they need.
    MakeSave(def->kind, def->kind == Table::kSaveAll ? dialog->GetFileTypeIndex() : 0);
    m_mChosenSave.dialog = dialog;
    m_mChosenSave.path = path;
    // All data is megabytes to take.
    return m_mChosenSave.image != nullptr;
}

void CN6UpperLayer::MakeSave(long kind, int entry) {
    ChosenSave& c = m_mChosenSave;
    c.Forget();
    c.kind = kind;
    c.entry = entry;
    if (kind == Table::kSaveAll) {
        if (entry != 0 && entry != 1) return;
        // Straight into a buffer of its own: all data is megabytes, and the
        // call that takes it is one of the host's.
        c.image.reset(new (std::nothrow) uint8_t[static_cast<size_t>(m_pModel->GetAllData(nullptr))]);
        c.made = c.image && m_pModel->CopyAllData(c.image.get());
        return;
    }
    CollectedFile collected(&c.bytes);
    c.made = SaveWithModel(kind, &collected);
}

bool CN6UpperLayer::WriteSave(CWynFile* file) {
    const ChosenSave& c = m_mChosenSave;
    if (!c.made) return false;
    if (c.kind != Table::kSaveAll) return file->WriteAll(c.bytes.data(), c.bytes.size());
    const long size = m_pModel->GetAllData(nullptr);
    if (c.entry == 0) return file->WriteAll(c.image.get(), static_cast<unsigned long>(size));
    return m_pModel->SaveBankChunkOf(file, c.image.get(), size);
}

void CN6UpperLayer::KeepTypedName(CWynFileDialog* dialog, const CN6UpperLayerFileTable::Def& def) {
    const std::string& folder = dialog->GetBrowser().GetFolder();
    const std::string name = dialog->GetNameText();
    if (folder.empty() || !IsOneComponent(name)) return;
    CWynGuard::Locker lock(ModelGuard());
    // As a save would have named it.
    RememberFileName(def.data, CWynFileBrowser::Join(folder, dialog->WithTypeExtension(name)).c_str());
}

void CN6UpperLayer::LoadFromDialog(CWynFileDialog* dialog, const CN6UpperLayerFileTable::Def& def) {
    std::string path;
    if (dialog->MacGetItemFSRef(0, &path) != 0) return;
    const int entry = def.kind == Table::kLoadAll ? dialog->GetFileTypeIndex() : 0;
    // With no entry reported the all-data dialog loads nothing.
    if (def.kind == Table::kLoadAll && entry != 0 && entry != 1) return;
    // Read with no lock held: the audio thread never waits for the disk.
    std::vector<uint8_t> bytes;
    // Checked whole before anything changes: a damaged file leaves the
    // instrument as it was. The check looks at the bytes alone.
    bool ok = ReadFileStart(path, CN6Host::GetMostFileBytesLoaded(), &bytes) &&
              LoadBytesWithModel(def.kind, entry, bytes, true);
    if (ok && def.kind == Table::kLoadAll) {
        // All data builds its banks beside the live ones and swaps them in
        // under the model's lock, which it takes itself for the whole apply.
        ok = LoadBytesWithModel(def.kind, entry, bytes, false);
    } else if (ok) {
        // The other files are small: applied whole under one hold.
        CWynGuard::Locker lock(ModelGuard());
        ok = LoadBytesWithModel(def.kind, entry, bytes, false);
    }
    if (!ok) {
        TellFileFailure(def.failure);
        return;
    }
    CWynGuard::Locker lock(ModelGuard());
    RememberFileName(def.data, path.c_str());
    if (def.kind == Table::kLoadAll && entry == 1) m_pModel->SetFileName(CWynFileBrowser::Leaf(path).c_str(), false);
    if (def.kind == Table::kLoadCCMap && m_pLayerManager) m_pLayerManager->RefreshControlMapLayer();
}

void CN6UpperLayer::SaveFromDialog(CWynFileDialog* dialog, const CN6UpperLayerFileTable::Def& def) {
    std::string folder;
    if (dialog->MacGetItemFSRef(0, &folder) != 0) return;
    const std::string name = dialog->GetSaveFileName();
    const int entry = def.kind == Table::kSaveAll ? dialog->GetFileTypeIndex() : 0;
    if (def.kind == Table::kSaveAll && entry != 0 && entry != 1) {
        TellFileFailure(Table::sm_szNoFileType);
        return;
    }
    if (!IsOneComponent(name)) {
        TellFileFailure(Table::sm_szBadSaveName);
        return;
    }
    const std::string path = CWynFileBrowser::Join(folder, name);
    const ChosenSave& chosen = m_mChosenSave;
    if (chosen.dialog != dialog || chosen.path != path || chosen.kind != def.kind || chosen.entry != entry)
        MakeSave(def.kind, entry);
    // Not inside the model's lock: the file is written with none held.
    CWynFile file;
    bool ok = chosen.made && file.OpenReplacing(path.c_str()) && WriteSave(&file);
    ok = ok && file.Commit();
    const WynWriteRefusal refusal = ok ? WynWriteRefusal::kNone : file.GetRefusal();
    file.Close();
    m_mChosenSave.Forget();
    if (!ok) {
        TellFileFailure(Table::SaveFailure(refusal));
        return;
    }
    CWynGuard::Locker lock(ModelGuard());
    RememberFileName(def.data, path.c_str());
    if (def.kind == Table::kSaveAll) m_pModel->SetFileName(name.c_str(), false);
}
