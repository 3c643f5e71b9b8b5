// The browser's drag and drop, copy and paste between the slots of the user
// cards and between instances. A drop is outside input: it is decoded and
// checked whole before any bank changes.
#include <cstring>
#include <memory>
#include <new>

#include "editor/controls/CN6CtrlList.h"
#include "editor/layers/CN6BrowseLayer.h"
#include "editor/layers/N6BrowserDragPayload.h"
#include "plugin/CN6Host.h"
#include "toolkit/CWynClipboard.h"
#include "toolkit/CWynDrag.h"
#include "toolkit/CWynDragFlavor.h"
#include "toolkit/CWynOffscreenContext.h"
#include "toolkit/CWynPopupMenu.h"

namespace {

namespace G = N6BrowserGeometry;
namespace P = N6BrowserDragPayload;

// Modifier bits tested against the mods argument of the drag handlers. Option is tested first, so
// with both held (4 + 2 = 6) the drop is a copy.
constexpr int kOption = 4;
constexpr int kCommand = 2;
// These numbers are compared with the result of TrackPopup, and kMenuPaste also names the item to
// enable, so they must stay in step with the order in CreateContextMenu.
constexpr int kMenuCopy = 0;
constexpr int kMenuPaste = 1;

bool IsUserCard(long card) { return card >= G::kFirstUserCard && card < G::kFirstUserCard + G::kNumUserCards; }

// Packs four characters with the first in the highest byte: "N6C " becomes 0x4E364320. The array
// length of 5 counts the terminator, so a literal of another length does not compile. The unsigned
// casts keep a character above 0x7F from spreading its sign bit over the others.
constexpr uint32_t Code(const char (&s)[5]) {
    return (uint32_t{static_cast<unsigned char>(s[0])} << 24) | (uint32_t{static_cast<unsigned char>(s[1])} << 16) |
           (uint32_t{static_cast<unsigned char>(s[2])} << 8) | static_cast<unsigned char>(s[3]);
}

// The first entry of the type whose bytes can be read, decoded; false when
// none is whole and valid.
bool FirstPayload(const CWynDragFlavor* flavours, uint32_t type, int32_t dataType, P::tagDecoded* out) {
    if (!flavours) return false;
    for (int i = 0; i < flavours->GetNumData(); ++i) {
        if (flavours->GetType(i) != type) continue;
        const size_t size = flavours->GetSize(i);
        // The size must match exactly before anything is allocated or read, so the sender's length
        // never decides how much memory is taken. An entry that fails here or below is passed over
        // and the next one is tried.
        if (size != P::kHeaderSize + P::RecordSize(dataType)) continue;
        std::vector<uint8_t> bytes(size);
        if (!flavours->GetData(i, bytes.data(), size)) continue;
        if (P::Decode(bytes.data(), size, dataType, out)) return true;
    }
    return false;
}

}  // namespace

// The table is indexed by data type, so its order must follow the data type numbers; type 4 gives
// "N6K ". Since the code differs by type, a program dragged onto a browser of combinations finds
// no matching entry. Other numbers give 0.
uint32_t CN6BrowseLayer::GetDragType(int32_t dataType) {
    static const uint32_t types[5] = {Code("N6C "), Code("N6P "), Code("N6S "), Code("N6D "), Code("N6K ")};
    return dataType >= 0 && dataType < 5 ? types[dataType] : 0;
}

size_t CN6BrowseLayer::GetRecordSize(int32_t dataType) { return P::RecordSize(dataType); }

// May be called again, as it first removes the menu it made before. If creation fails the pointer
// goes back to null, which OnListEventPopupMenu takes as having no menu to show.
bool CN6BrowseLayer::CreateContextMenu() {
    DestroyContextMenu();
    m_pContextMenu = new (std::nothrow) CWynPopupMenu();
    if (!m_pContextMenu || !m_pContextMenu->Create(0)) {
        delete m_pContextMenu;
        m_pContextMenu = nullptr;
        return false;
    }
    m_pContextMenu->InsertItem(0, 1, "Copy", 0);
    m_pContextMenu->InsertItem(1, 2, "Paste", 0);
    return true;
}

// The layer owns the menu. Destroy comes before delete, and the null pointer makes a second call
// do nothing.
void CN6BrowseLayer::DestroyContextMenu() {
    if (!m_pContextMenu) return;
    m_pContextMenu->Destroy();
    delete m_pContextMenu;
    m_pContextMenu = nullptr;
}

// Reads the slot's whole record from the model and wraps it with this browser's id and the source
// card and index. The receiver needs the id to recognise its own drags and the position to swap or
// move the source slot. Types without a record, such as multisounds, give false.
bool CN6BrowseLayer::BuildDragPayload(const tagN6BrowserItemData& item, std::vector<uint8_t>* payload) const {
    if (!m_pModel || !payload || P::RecordSize(item.dataType) == 0 || item.dataType != m_iDataType) return false;
    std::vector<uint8_t> record(P::RecordSize(item.dataType));
    switch (item.dataType) {
    // The model fills the byte buffer through a typed pointer, so RecordSize must be the full size
    // of the structure for that type.
    case kCombi: m_pModel->GetCombiDataFromBrowser(reinterpret_cast<COMBI*>(record.data()), item.card, item.index); break;
    case kProg: m_pModel->GetProgDataFromBrowser(reinterpret_cast<PROG*>(record.data()), item.card, item.index); break;
    case kDrumKit:
        m_pModel->GetDrumKitDataFromBrowser(reinterpret_cast<DRUMKIT*>(record.data()), item.card, item.index);
        break;
    default: return false;
    }
    *payload = P::Encode(m_aId, item.dataType, item.card, item.index, record.data());
    // An empty result from the encoder counts as failure, so no drag is started with it.
    return !payload->empty();
}

// Puts one encoded record and a picture of one list cell into the flavour object. Any step that
// fails before TrackDrag ends the attempt with no drag begun.
void CN6BrowseLayer::OnListItemTrackDrag(int index, CWynCtrlList::tagListItemDragInfo* info,
                                         const tagN6BrowserItemData* item) {
    if (!m_pList || !item || !info) return;
    CWynDragFlavor flavours;
    const int w = static_cast<int>(m_pList->GetColumnPitch()), h = static_cast<int>(m_pList->GetLinePitch());
    if (!flavours.Create(w, h)) return;
    std::vector<uint8_t> payload;
    if (!BuildDragPayload(*item, &payload)) return;
    if (!flavours.AddData(GetDragType(item->dataType), payload.data(), payload.size(), -1)) return;
    if (CWynOffscreenContext* image = flavours.GetOffscreen()) {
        image->SetBrushColor(0xFFFFFFFF);
        m_pList->DrawDragImage(image, index);
    }
    // The receiving browser does the work; the answer is not needed here.
    flavours.TrackDrag(info->dx, info->dy);
}

// Tells the pointer which effect a drop would have, using the same modifier rules as
// OnDragReceive: from this browser plain is a swap (Move), Command a move with insertion (Alias)
// and Option a copy; from another browser it is a copy whatever the keys. Change both together.
// OnDragReceive may still refuse, for example an insertion coming from another card.
int CN6BrowseLayer::DropActionFor(const CWynDragFlavor* flavours, int mods) const {
    if (m_iBrowseMode != kCard || P::RecordSize(m_iDataType) == 0) return CWynDragFlavor::kEffectNone;
    if (!IsUserCard(m_iDisplayCard)) return CWynDragFlavor::kEffectNone;
    P::tagDecoded payload;
    // Decodes the payload while tracking, so data that would be refused on the drop shows no
    // effect beforehand.
    if (!FirstPayload(flavours, GetDragType(m_iDataType), m_iDataType, &payload)) return CWynDragFlavor::kEffectNone;
    const bool mine = std::memcmp(payload.id, m_aId, kIdLength) == 0;
    if (mine && !(mods & kOption)) return (mods & kCommand) ? CWynDragFlavor::kEffectAlias : CWynDragFlavor::kEffectMove;
    return CWynDragFlavor::kEffectCopy;
}

// Marks the row under the pointer and returns true when the mark has moved. The effect is left to
// the tracking call below, which knows the modifiers.
bool CN6BrowseLayer::OnWynCtrlDragTrackingEnterControl(CWynControl* control, CWynDragFlavor*, int x, int y, int,
                                                       int*) {
    if (!m_pList || control != m_pList) return false;
    const int index = m_pList->PointToIndex(x, y);
    if (index < 0 || index == m_pList->GetDropTargetItemIndex()) return false;
    m_pList->ClearItemDropTarget();
    m_pList->SetItemDropTarget(index, true);
    m_pList->SetDirty(true);
    return true;
}

// The action is worked out on each call, even over the same row, because the modifier keys can
// change while the pointer rests. The return value tells just whether the marked row changed; the
// action goes out through effect.
bool CN6BrowseLayer::OnWynCtrlDragTrackingInControl(CWynControl* control, CWynDragFlavor* flavours, int x, int y,
                                                    int mods, int* effect) {
    if (!m_pList || control != m_pList) return false;
    int action = CWynDragFlavor::kEffectNone;
    const int index = m_pList->PointToIndex(x, y);
    bool changed = false;
    if (index != m_pList->GetDropTargetItemIndex()) {
        m_pList->ClearItemDropTarget();
        if (index >= 0) m_pList->SetItemDropTarget(index, true);
        m_pList->SetDirty(true);
        changed = true;
    }
    if (index >= 0) action = DropActionFor(flavours, mods);
    m_pList->SetShowDropTarget(action != CWynDragFlavor::kEffectNone);
    if (effect) *effect = action;
    return changed;
}

bool CN6BrowseLayer::OnWynCtrlDragTrackingLeaveControl(CWynControl* control) {
    if (!m_pList || control != m_pList) return false;
    m_pList->ClearItemDropTarget();
    m_pList->SetDirty(true);
    return true;
}

// Returns true once the drop belongs to this list in card mode, even if it was refused; effect
// carries the outcome. It is set to none first so that the early return also reports a refusal.
bool CN6BrowseLayer::OnWynCtrlDragReceive(CWynControl* control, CWynDragFlavor* flavours, int x, int y, int mods,
                                          int* effect) {
    if (effect) *effect = CWynDragFlavor::kEffectNone;
    if (m_iBrowseMode != kCard || !m_pList || control != m_pList) return false;
    const int target = m_pList->PointToIndex(x, y);
    int action = CWynDragFlavor::kEffectNone;
    if (IsUserCard(m_iDisplayCard) && target >= 0) action = OnDragReceive(flavours, target, mods);
    m_pList->SetShowDropTarget(action != CWynDragFlavor::kEffectNone);
    // The mark is removed whether the drop was taken or not.
    m_pList->ClearItemDropTarget();
    m_pList->SetDirty(true);
    if (effect) *effect = action;
    return true;
}

namespace {

// Reads and stores whole records of one data type through the model.
struct RecordStore {
    // Borrowed from the layer, which checks it for null before building a store; the store lives
    // no longer than one drop.
    CN6Host* model;
    int32_t dataType;
    void Get(void* record, long card, long index) const {
        switch (dataType) {
        // The numbers 0, 1 and 4 here and in Set are the data types the layer calls kCombi, kProg
        // and kDrumKit, so renumbering those means changing these cases.
        case 0: model->GetCombiDataFromBrowser(static_cast<COMBI*>(record), card, index); break;
        case 1: model->GetProgDataFromBrowser(static_cast<PROG*>(record), card, index); break;
        case 4: model->GetDrumKitDataFromBrowser(static_cast<DRUMKIT*>(record), card, index); break;
        default: break;
        }
    }
    // False means that the model refused the record or that the type has none; callers use it to
    // stop before anything else is changed.
    bool Set(const void* record, long card, long index) const {
        switch (dataType) {
        case 0: return model->SetCombiDataFromBrowser(static_cast<const COMBI*>(record), card, index);
        case 1: return model->SetProgDataFromBrowser(static_cast<const PROG*>(record), card, index);
        case 4: return model->SetDrumKitDataFromBrowser(static_cast<const DRUMKIT*>(record), card, index);
        default: return false;
        }
    }
};

void SetCaptionFromRecord(CN6CtrlList* list, long index, const uint8_t* record) {
    CWynCtrlListItem* item = list ? list->GetItem(static_cast<int>(index)) : nullptr;
    if (!item) return;
    char name[14] = {};
    // A record begins with its name, 13 bytes long. The fourteenth byte of the buffer stays zero
    // and ends the string even when the name fills its field.
    std::memcpy(name, record, 13);
    item->SetCaption(name);
    item->SetDirty(true);
}

}  // namespace

// Carries out a drop on the displayed card as a swap, a move with insertion or a copy, and returns
// the effect that took place. The target is a row number used directly as a slot number, which
// holds because FillCard inserts the slots in order.
int CN6BrowseLayer::OnDragReceive(const CWynDragFlavor* flavours, long target, int mods) {
    const long card = m_iDisplayCard;
    if (!m_pModel || !IsUserCard(card) || target < 0 || target >= GetCardCount(card)) return CWynDragFlavor::kEffectNone;
    P::tagDecoded payload;
    if (!FirstPayload(flavours, GetDragType(m_iDataType), m_iDataType, &payload)) return CWynDragFlavor::kEffectNone;
    const RecordStore store{m_pModel, m_iDataType};
    const bool mine = std::memcmp(payload.id, m_aId, kIdLength) == 0;
    const size_t size = P::RecordSize(m_iDataType);
    if (mine && !(mods & kOption) && !(mods & kCommand)) {
        // Swap: both slots must be user slots before either changes.
        if (!IsUserCard(payload.card)) return CWynDragFlavor::kEffectNone;
        // The target's record must be saved before the dropped one overwrites it, as it then goes
        // to the source slot. If the first store is refused, neither slot has changed.
        std::vector<uint8_t> old(size);
        store.Get(old.data(), card, target);
        if (!store.Set(payload.record.data(), card, target)) return CWynDragFlavor::kEffectNone;
        store.Set(old.data(), payload.card, payload.index);
        SetCaptionFromRecord(m_pList, target, payload.record.data());
        // The source row is in the list just when the source card is the one displayed; otherwise
        // its index would rename an unrelated row.
        if (payload.card == card) SetCaptionFromRecord(m_pList, payload.index, old.data());
        SelectDropTarget(target);
        return CWynDragFlavor::kEffectMove;
    }
    if (mine && !(mods & kOption)) {
        // Move with insertion, within one card only.
        if (card != payload.card || target == payload.index) return CWynDragFlavor::kEffectNone;
        // Drum kits can be moved with insertion on cards 22 and 23 only.
        if (m_iDataType == kDrumKit && card != 22 && card != 23) return CWynDragFlavor::kEffectNone;
        // The slots between source and target each shift one place towards the source. Moving 2 to
        // 5 saves slot 2, copies 3 to 2, 4 to 3 and 5 to 4, then puts the saved record in 5.
        // Moving 5 to 2 runs with step -1 and shifts them the other way.
        const long step = payload.index < target ? 1 : -1;
        std::vector<uint8_t> saved(size), next(size);
        store.Get(saved.data(), card, payload.index);
        for (long i = payload.index; i != target; i += step) {
            // Each slot is read before the next round overwrites it, so the direction of the loop
            // matters; run the other way, it would spread one record over the whole range.
            store.Get(next.data(), card, i + step);
            store.Set(next.data(), card, i);
        }
        store.Set(saved.data(), card, target);
        // The moved slot is the selection once the list is rebuilt.
        m_iCardIndex = static_cast<int32_t>(card);
        SetProgramIndex(target);
        // A whole run of names has changed, so the list is rebuilt instead of correcting single
        // captions.
        SetRefreshPending(true);
        return CWynDragFlavor::kEffectAlias;
    }
    // A copy: from another browser, or with Option.
    if (!store.Set(payload.record.data(), card, target)) return CWynDragFlavor::kEffectNone;
    // A copied combination also becomes the preview; programs and drum kits are stored without
    // being loaded.
    if (m_iDataType == kCombi) m_pModel->LoadPreviewCombination(card, target);
    SetCaptionFromRecord(m_pList, target, payload.record.data());
    SelectDropTarget(target);
    return CWynDragFlavor::kEffectCopy;
}

// The slot that took a drop becomes the selection, and the boxes and OK
// follow it, so that what they show is what OK would load.
void CN6BrowseLayer::SelectDropTarget(long target) {
    m_pList->ClearItemSelected();
    m_pList->SetItemSelected(static_cast<int>(target), true);
    m_pList->SetDirty(true);
    // The same two fields that a click sets in OnListItemSelected. They must be set before
    // RefreshInfo and RefreshButtons, which read them.
    m_iCardIndex = m_iDisplayCard;
    m_iProgramIndex = static_cast<int32_t>(target);
    RefreshInfo(true);
    RefreshButtons(true);
}

// ---- Copy and paste.

bool CN6BrowseLayer::IsPastable(int index) const {
    // Pasting needs card mode, a row on a user card and clipboard data in the format for that
    // row's type. Multisounds and drum sounds cannot be pasted.
    if (m_iBrowseMode != kCard || !m_pList || !m_pModel || index < 0 || index >= m_pList->GetNumItems()) return false;
    const tagN6BrowserItemData* d = GetItemData(index);
    if (!d || !IsUserCard(d->card)) return false;
    int kind = -1;
    switch (d->dataType) {
    case kCombi: kind = CN6Host::kClipCombi; break;
    case kProg: kind = CN6Host::kClipProg; break;
    case kDrumKit: kind = CN6Host::kClipDrumKit; break;
    default: return false;
    }
    return CWynClipboard::IsFormatAvailable(m_pModel->GetClipboardType(kind));
}

// Copy works on any card, while Paste tests IsPastable again here rather than relying on the menu
// item having been disabled.
void CN6BrowseLayer::DoContextCommand(int command, int index) {
    const tagN6BrowserItemData* d = GetItemData(index);
    if (!d || !m_pModel) return;
    const long card = d->card, number = d->index, track = m_pModel->GetCurTrackNum();
    if (command == kMenuCopy) {
        switch (d->dataType) {
        case kCombi: m_pModel->CopyCombiToClipboard(card, number); break;
        case kProg: m_pModel->CopyProgToClipboard(card, number); break;
        case kDrumKit: m_pModel->CopyDrumKitToClipboard(card, number); break;
        default: break;
        }
    } else if (command == kMenuPaste && IsPastable(index)) {
        switch (d->dataType) {
        case kCombi:
            // The preview is loaded only after a successful paste, so a failed one leaves the
            // present sound alone.
            if (m_pModel->PasteCombiFromClipboard(card, number)) m_pModel->LoadPreviewCombination(card, number);
            break;
        case kProg:
            if (m_pModel->PasteProgFromClipboard(card, number)) m_pModel->LoadPreviewProgram(track, card, number);
            break;
        case kDrumKit:
            if (m_pModel->PasteDrumKitFromClipboard(card, number)) m_pModel->LoadPreviewDrumKit(track, card, number);
            break;
        default: break;
        }
        // Reads the name back from the bank, so the caption is right whether or not the paste was
        // taken.
        ReloadListItemName(index);
    }
}

void CN6BrowseLayer::OnListEventPopupMenu(CWynCtrlList* list, int, void* point) {
    const auto* p = static_cast<const tagWynPoint*>(point);
    if (!p || !m_pContextMenu || !list || P::RecordSize(m_iDataType) == 0) return;
    // The point is relative to the layer, so the list's position is subtracted to find the row,
    // and the layer's own position is added below to place the menu. With the list at (10, 40) and
    // the layer at (100, 200), the point (30, 60) is (20, 20) in the list and the menu opens at
    // (130, 260).
    const int index = list->PointToIndex(p->x - list->GetXPos(), p->y - list->GetYPos());
    if (!GetItemData(index)) return;
    m_pContextMenu->EnableItem(kMenuPaste, IsPastable(index));
    tagWynRect r{};
    GetRect(&r);
    const int result = m_pContextMenu->TrackPopup(p->x + r.left, p->y + r.top, GetParentWindow(), -1);
    // Any other result, such as a menu closed without a choice, does nothing.
    if (result == kMenuCopy || result == kMenuPaste) DoContextCommand(result, index);
}
