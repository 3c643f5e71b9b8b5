// Combinations, programs and drum kits on the clipboard as raw records, and
// back into a user slot of the browser. A paste is outside input: only a
// whole record of the asked kind with a terminated name is taken, bounded
// like loaded data, and stored only where a user slot is named.
#include <memory>

#include "model/data/N6ClipboardPayload.h"
#include "plugin/CN6Host.h"
#include "plugin/CPaxHostOwner.h"
#include "plugin/CPaxLayerManager.h"
#include "toolkit/CWynClipboard.h"
#include "toolkit/CWynWindow.h"

void CN6Host::RegisterClipboardFormats() {
    for (int kind = 0; kind < 3; ++kind)
        m_auClipboardType[kind] = CWynClipboard::RegisterType(N6ClipboardPayload::kTypeNames[kind]);
}

// The clipboard belongs to the editor: without an open editor window with a
// system window behind it, nothing is copied or pasted.
bool CN6Host::EditorWindowReady() {
    CWynWindow* window = m_pHostOwner ? m_pHostOwner->GetEditorWindow() : nullptr;
    return window && window->GetHostWindow() != nullptr;
}

bool CN6Host::PutRecordOnClipboard(int kind, const void* record, unsigned int size) {
    CWynClipboard clipboard;
    if (!clipboard.Open(m_pHostOwner ? m_pHostOwner->GetEditorWindow() : nullptr)) return false;
    const bool ok = clipboard.Empty() && clipboard.SetData(m_auClipboardType[kind], record, size);
    return clipboard.Close() && ok;
}

// The whole flavour is read (one byte more than a record, so that a longer
// one shows), and its real size is checked by the payload reader.
bool CN6Host::ReadRecordFromClipboard(int kind, void* record, unsigned int size) {
    CWynClipboard clipboard;
    if (!clipboard.Open(m_pHostOwner ? m_pHostOwner->GetEditorWindow() : nullptr)) return false;
    std::unique_ptr<uint8_t[]> bytes(new uint8_t[size + 1]);
    unsigned int stored = 0;
    const bool read = clipboard.GetData(m_auClipboardType[kind], bytes.get(), size + 1, &stored);
    if (!clipboard.Close() || !read) return false;
    switch (kind) {
    case kClipCombi: return N6ClipboardPayload::ReadCombi(bytes.get(), stored, *static_cast<COMBI*>(record));
    case kClipProg: return N6ClipboardPayload::ReadProg(bytes.get(), stored, *static_cast<PROG*>(record));
    case kClipDrumKit: return N6ClipboardPayload::ReadDrumKit(bytes.get(), stored, *static_cast<DRUMKIT*>(record));
    default: return false;
    }
}

bool CN6Host::CopyCombiToClipboard(long bank, long number) {
    if (!EditorWindowReady()) return false;
    std::unique_ptr<COMBI> record(new COMBI);
    GetCombiDataFromBrowser(record.get(), bank, number);
    return PutRecordOnClipboard(kClipCombi, record.get(), sizeof(COMBI));
}

bool CN6Host::CopyProgToClipboard(long bank, long number) {
    if (!EditorWindowReady()) return false;
    std::unique_ptr<PROG> record(new PROG);
    GetProgDataFromBrowser(record.get(), bank, number);
    return PutRecordOnClipboard(kClipProg, record.get(), sizeof(PROG));
}

bool CN6Host::CopyDrumKitToClipboard(long bank, long number) {
    if (!EditorWindowReady()) return false;
    std::unique_ptr<DRUMKIT> record(new DRUMKIT);
    GetDrumKitDataFromBrowser(record.get(), bank, number);
    return PutRecordOnClipboard(kClipDrumKit, record.get(), sizeof(DRUMKIT));
}

bool CN6Host::PasteCombiFromClipboard(long bank, long number) {
    if (!EditorWindowReady()) return false;
    std::unique_ptr<COMBI> record(new COMBI);
    return ReadRecordFromClipboard(kClipCombi, record.get(), sizeof(COMBI)) &&
           SetCombiDataFromBrowser(record.get(), bank, number);
}

bool CN6Host::PasteProgFromClipboard(long bank, long number) {
    bool ok = false;
    if (EditorWindowReady()) {
        std::unique_ptr<PROG> record(new PROG);
        ok = ReadRecordFromClipboard(kClipProg, record.get(), sizeof(PROG)) &&
             SetProgDataFromBrowser(record.get(), bank, number);
    }
    if (number == GetCurTrackNum())
        WithLayerManager([](CPaxLayerManager* manager) { manager->Refresh(); });
    return ok;
}

bool CN6Host::PasteDrumKitFromClipboard(long bank, long number) {
    if (!EditorWindowReady()) return false;
    std::unique_ptr<DRUMKIT> record(new DRUMKIT);
    return ReadRecordFromClipboard(kClipDrumKit, record.get(), sizeof(DRUMKIT)) &&
           SetDrumKitDataFromBrowser(record.get(), bank, number);
}
