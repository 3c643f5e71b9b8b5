// The browser's core: construction, controls, drawing, dispatch, status.
#include "editor/layers/CN6BrowseLayer.h"

#include <sys/random.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <random>

#include "editor/controls/CN6CtrlList.h"
#include "editor/controls/CN6CtrlSwitch.h"
#include "editor/controls/CPaxCtrlScrollBar.h"
#include "editor/layers/CN6LayerManager.h"
#include "model/edit/tagN6BrowserStatus.h"
#include "plugin/CN6Host.h"
#include "plugin/CN6ResourceManager.h"
#include "toolkit/CWynBmp.h"
#include "toolkit/CWynCtrlButton.h"
#include "toolkit/CWynCtrlCharEditText.h"
#include "toolkit/CWynCtrlSwitch.h"
#include "toolkit/CWynDrag.h"
#include "toolkit/CWynMouse.h"
#include "toolkit/CWynOffscreenContext.h"

namespace {

namespace G = N6BrowserGeometry;

constexpr int kCursorArrow = 0;
// The bit of the key modifiers that OnIdle watches for a change.
constexpr int kShift = 1;

// Four-character codes of the control groups.
constexpr int Code(const char (&s)[5]) {
    // The first character lands in the highest byte, so "swit" gives 0x73776974. The casts to
    // unsigned char keep a character above 127 from spreading its sign into the other bytes.
    return (static_cast<unsigned char>(s[0]) << 24) | (static_cast<unsigned char>(s[1]) << 16) |
           (static_cast<unsigned char>(s[2]) << 8) | static_cast<unsigned char>(s[3]);
}
// Indexed by the group numbers, so the order here must stay that of the group enumeration:
// CreateControls stamps a control with its group's code and OnWynCtrlIntValueChanged compares
// against the same entry.
constexpr int kGroupId[CN6BrowseLayer::kGroups] = {Code("swit"), Code("InSw"), Code("CrSw"), Code("CdSw"),
                                                   Code("WBSw"), Code("butt"), Code("edit")};
constexpr int kListId = Code("list");
constexpr int kScrollId = Code("sbar");

// A negative index means no picture and gives null, as does a missing resource manager; callers
// test the result.
CWynBmp* Bitmap(long index) {
    CN6ResourceManager* resources = CN6ResourceManager::GetInstance();
    return resources && index >= 0 ? resources->GetBmp(index) : nullptr;
}

// One negative coordinate or bitmap number is enough to mark a layout row as having no control.
bool RowExists(const tagN6BrowserCtrlRow& row) { return row.x >= 0 && row.y >= 0 && row.bitmap >= 0; }

// Sixteen bytes no other browser object shares: the system's random bytes.
void MakeInstanceId(uint8_t* id) {
    // getrandom may deliver fewer bytes than asked, so the loop continues from what it has. An
    // error or an empty answer ends it, and then all the bytes are drawn again from random_device.
    size_t got = 0;
    while (got < CN6BrowseLayer::kIdLength) {
        const ssize_t n = getrandom(id + got, CN6BrowseLayer::kIdLength - got, 0);
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    if (got == CN6BrowseLayer::kIdLength) return;
    std::random_device device;
    for (int i = 0; i < CN6BrowseLayer::kIdLength; ++i) id[i] = static_cast<uint8_t>(device());
}

}  // namespace

// Indexed by card number: 0 to 20 are the A names, 21 is B01, 22 to 25 are U01 to U04 and 26 to 36
// the C names.
const char CN6BrowseLayer::sm_asCardTextShort[G::kNumCards][4] = {
    "A01", "A02", "A03", "A04", "A05", "A06", "A07", "A08", "A09", "A10", "A11", "A12", "A13",
    "A14", "A15", "A16", "A17", "A18", "A19", "A20", "A21", "B01", "U01", "U02", "U03", "U04",
    "C01", "C02", "C03", "C04", "C05", "C06", "C07", "C08", "C09", "C10", "C11",
};

// A permutation of the card numbers, each appearing once: A01 comes first, then U01 to U04, then
// the remaining A cards, B01 and the C cards.
const int32_t CN6BrowseLayer::sm_aiSearchOrder[G::kNumCards] = {
    0, 22, 23, 24, 25, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21,
    26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36,
};

// Indexed by card number like the names; GetCardStatus reads it and answers kCardHidden for a
// number outside the table.
const int32_t CN6BrowseLayer::sm_aiCardStatus[G::kNumCards] = {
    1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1,
    2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2,
};

// The -1 values mean nothing chosen yet. With data type -1 GetCardCount answers 0 for every card,
// so no card is valid until a type is set.
CN6BrowseLayer::CN6BrowseLayer()
    : m_iBrowserType(-1),
      m_iBrowseMode(kSearch),
      m_iDataType(-1),
      m_iOsc(-1),
      m_uInstFlags(0),
      m_uCharFlags(0),
      m_uFoundInst(0),
      m_uFoundChar(0),
      m_iDisplayCard(-1),
      m_iCardIndex(0),
      m_iProgramIndex(-1),
      m_iGroup(-1),
      m_uKeyModifiers(0),
      m_bWriteMode(false),
      m_pList(nullptr),
      m_pScrollBar(nullptr),
      m_pBackground(nullptr),
      m_pContextMenu(nullptr) {
    // Taking the modifiers now keeps the first OnIdle from seeing a key that was already held as a
    // change.
    if (CWynMouse* mouse = CWynMouse::GetInstance())
        m_uKeyModifiers = static_cast<uint32_t>(mouse->GetKeyModifiers());
    // Paired with the Uninitialize in the destructor, so each browser object accounts for one call
    // of both.
    CWynDrag::Initialize();
    // The static initialiser runs once per process, so the five drag types are registered by the
    // first browser object only.
    static const bool registered = [] {
        for (const char* name : {"N6C ", "N6P ", "N6S ", "N6D ", "N6K "}) CWynDrag::RegisterType(name);
        return true;
    }();
    (void)registered;
    MakeInstanceId(m_aId);
}

// This also cleans up after an OnCreate that threw halfway. When OnDestroy has already run,
// DestroyControls and the delete meet null pointers and empty groups and do nothing.
CN6BrowseLayer::~CN6BrowseLayer() {
    DestroyContextMenu();
    DestroyControls();
    delete m_pBackground;
    CWynDrag::Uninitialize();
}

const tagN6BrowserLayout& CN6BrowseLayer::GetLayout() const {
    // Static because a reference is returned; it must outlive the call.
    static const tagN6BrowserLayout empty{};
    return empty;
}

void CN6BrowseLayer::GetDefaultRect(tagWynRect* rect) {
    if (!rect) return;
    const tagN6BrowserRect& r = GetLayout().defaultRect;
    // A layout whose rectangle has no width gets a stand-by area of 500 by 300 at 100, 100.
    if (r.right > r.left)
        WynSetRect(rect, r.left, r.top, r.right, r.bottom);
    else
        WynSetRect(rect, 100, 100, 600, 400);
}

// ---- Mouse.

bool CN6BrowseLayer::OnWynMouseLButtonDown(CWynMouse*, int, int, int) {
    // A press that reaches the layer itself takes the keyboard focus away, for instance from a
    // text box.
    ReleaseFocus();
    return true;
}

// ---- Life.

bool CN6BrowseLayer::OnCreate() {
    ReleaseFocus();
    tagWynRect r{};
    GetDefaultRect(&r);
    // The background has the layer's size and must exist and be drawn before the controls, which
    // are created with a pointer to its bitmap. Every failure here throws; what was made so far
    // stays in the members for DestroyControls and the destructor to free.
    m_pBackground = new (std::nothrow) CWynOffscreenContext(r.right - r.left, r.bottom - r.top);
    if (!m_pBackground || !m_pBackground->GetBitmap()) throw kCreationException;
    DrawBackground();
    if (!CreateControls()) throw kCreationException;
    CreateContextMenu();
    // The stored status comes last. It changes the mode and card the background was just drawn
    // for, which is fine because RestoreStatus requests a refresh and OnRefresh draws the
    // background again.
    RestoreStatus();
    return true;
}

bool CN6BrowseLayer::OnDestroy() {
    // The model's preview state is undone and the status saved while the controls and the list
    // still exist.
    if (m_pModel) {
        if (m_pModel->GetPreviewSolo()) m_pModel->SetPreviewSolo(false, true);
        if (m_pModel->GetShownBrowserType() == -1) m_pModel->RestoreParameters(-1);
        RestoreSound();
        SaveStatus();
    }
    DestroyContextMenu();
    DestroyControls();
    // The background goes after the controls, since they were given its bitmap to copy from.
    delete m_pBackground;
    m_pBackground = nullptr;
    return true;
}

// A made control joins the layer: shown, the arrow as its press cursor, the
// layer its listener.
void CN6BrowseLayer::Adopt(CWynControl* control) {
    AddControl(control, false);
    control->SetMouseCursorIdInMouseDown(kCursorArrow);
    control->Show(false);
    control->SetListener(this);
}

bool CN6BrowseLayer::CreateControls() {
    const tagN6BrowserLayout& L = GetLayout();
    // The bitmap shared by all controls as the source of what lies behind them.
    CWynBmp* back = m_pBackground ? m_pBackground->GetBitmap() : nullptr;
    // The two tables run in parallel and are indexed by group number from kModeGroup to
    // kWriteBankGroup, so their order has to match the enumeration.
    const tagN6BrowserCtrlRow* switchRows[] = {L.mode, L.inst, L.chars, L.cards, L.writeBanks};
    const int switchCounts[] = {L.numMode, L.numInst, L.numChar, L.numCard, L.numWriteBank};
    for (int g = kModeGroup; g <= kWriteBankGroup; ++g) {
        for (int i = 0; i < switchCounts[g]; ++i) {
            const tagN6BrowserCtrlRow& row = switchRows[g][i];
            CWynCtrlSwitch* sw = nullptr;
            // A row without a position or picture, or whose picture can't be loaded, makes no
            // switch and leaves sw null.
            if (RowExists(row) && Bitmap(row.bitmap)) {
                tagWynCtrlSwitchParamEx p{};
                // The background bitmap covers the whole layer, so a control copies from the same
                // coordinates it stands at.
                p.x = p.backX = row.x;
                p.y = p.backY = row.y;
                p.bmp = Bitmap(row.bitmap);
                p.back = back;
                p.states = row.states;
                // The flag in the row says two frames, while the parameter asks for one frame per
                // state, so the sense is turned round.
                p.oneFramePerState = (row.flags & kN6BrowserTwoFrames) ? 0 : 1;
                p.disabledFrame = (row.flags & kN6BrowserDisabledFrame) ? 1 : 0;
                sw = g == kCardGroup ? new (std::nothrow) CN6CtrlSwitch() : new (std::nothrow) CWynCtrlSwitch();
                // The control's own pointer is freed before throwing because it is in no group
                // yet; those made earlier are already in m_apGroup.
                if (!sw || !sw->CreateEx(&p, kGroupId[g], i)) {
                    delete sw;
                    throw kCreationException;
                }
                Adopt(sw);
                // The sound browsers grey the cards that hold nothing.
                if (g == kCardGroup && m_iDataType >= kMultiSound && GetCardCount(i) == 0) sw->Disable(false);
            }
            // The slot is filled even when it is null, so that a position in the group stays equal
            // to the layout row and to the control's sub id, which the handlers receive.
            m_apGroup[g].push_back(sw);
        }
    }
    // A layout without a button table makes none; otherwise it must supply five rows, in the order
    // of the button numbers used by the dispatch.
    for (int i = 0; i < (L.buttons ? 5 : 0); ++i) {
        const tagN6BrowserCtrlRow& row = L.buttons[i];
        CWynCtrlButton* button = nullptr;
        if (RowExists(row) && Bitmap(row.bitmap)) {
            // Starts from the class's default parameters, so that fields not set here keep usable
            // values.
            tagWynCtrlButtonParam p = CWynCtrlButton::sm_mInitParam;
            p.x = p.backX = row.x;
            p.y = p.backY = row.y;
            p.bmp = Bitmap(row.bitmap);
            p.back = back;
            p.states = row.states;
            button = new (std::nothrow) CWynCtrlButton();
            if (!button || !button->Create(&p, kGroupId[kButtonGroup], i)) {
                delete button;
                throw kCreationException;
            }
            Adopt(button);
        }
        m_apGroup[kButtonGroup].push_back(button);
    }
    // Unlike switches and buttons, a box has no absent row: when the layout has a box table, all
    // three must be created, and a missing font is a failure.
    for (int i = 0; i < (L.boxes ? 3 : 0); ++i) {
        const tagN6BrowserBoxRow& row = L.boxes[i];
        tagWynCtrlCharEditTextParam p{};
        p.x = p.backX = row.x;
        p.y = p.backY = row.y;
        p.font = Bitmap(G::kValueFont);
        p.back = back;
        p.lines = 1;
        p.columns = row.columns;
        p.minValue = 0;
        p.maxValue = 1;
        p.keyDelta = 1;
        p.colour = G::kBoxColour;
        p.backColour = G::kBackColour;
        auto* box = new (std::nothrow) CWynCtrlCharEditText();
        if (!box || !p.font || !box->Create(&p, kGroupId[kBoxGroup], i)) {
            delete box;
            throw kCreationException;
        }
        Adopt(box);
        m_apGroup[kBoxGroup].push_back(box);
    }

    tagWynCtrlListParam lp{};
    lp.x = lp.backX = L.listX;
    lp.y = lp.backY = L.listY;
    lp.width = L.listWidth;
    lp.height = L.listHeight;
    lp.back = back;
    // One font serves all three item states; the state is told apart by the colours below.
    lp.font = lp.selectedFont = lp.disabledFont = Bitmap(G::kValueFont);
    lp.columns = GetNumListColumns();
    lp.lines = GetNumListLines();
    lp.orientation = 1;
    lp.dragEnabled = 1;
    lp.selectedColour = L.lineColour;
    lp.heldColour = L.searchTitleBackColour;
    lp.dropTargetColour = L.lineColour;
    m_pList = new (std::nothrow) CN6CtrlList();
    if (!m_pList || !lp.font || !m_pList->Create(&lp, kListId, 0)) {
        // Resetting the member after the delete matters, since DestroyControls will look at it
        // again once the exception has passed.
        delete m_pList;
        m_pList = nullptr;
        throw kCreationException;
    }
    Adopt(m_pList);
    m_pList->SetDigitFont(Bitmap(G::kDigitFont));
    m_pList->SetFocusMergin(3);
    m_pList->SetFocusColor(L.searchTitleBackColour);
    m_pList->m_bContextOnPress = true;

    // The bar's value is a line of the list: OnScrollBar hands it to SetCurrentLine, and list
    // scrolling writes the current line back.
    tagPaxCtrlScrollBarParam sp{};
    sp.x = sp.backX = L.scrollX;
    sp.y = sp.backY = L.scrollY;
    sp.width = L.scrollWidth;
    sp.height = L.scrollHeight;
    sp.back = back;
    sp.arrows = Bitmap(L.scrollArrows);
    sp.thumbColor = L.lineColour;
    sp.minValue = 0;
    sp.maxValue = 100;
    sp.page = GetNumListColumns();
    sp.insetLeft = sp.insetTop = sp.insetRight = sp.insetBottom = 1;
    m_pScrollBar = new (std::nothrow) CPaxCtrlScrollBar();
    if (!m_pScrollBar || !sp.arrows || !m_pScrollBar->Create(&sp, kScrollId, 0)) {
        delete m_pScrollBar;
        m_pScrollBar = nullptr;
        throw kCreationException;
    }
    Adopt(m_pScrollBar);
    // The maximum of 100 serves only for creation. With no items in the list yet there is nothing
    // to scroll, so the range is closed to 0.
    m_pScrollBar->SetMaxIntValue(0, false);
    return true;
}

void CN6BrowseLayer::DestroyControls() {
    // The items are cleared while the list that holds them still exists.
    ClearListItems(false);
    // The layer lets go of the control before it is destroyed, so it never keeps a pointer to a
    // deleted one. Null slots of absent rows are passed over.
    auto drop = [this](CWynControl* c) {
        if (!c) return;
        RemoveControl(c, true);
        c->Destroy();
        delete c;
    };
    drop(m_pScrollBar);
    m_pScrollBar = nullptr;
    drop(m_pList);
    m_pList = nullptr;
    // Groups and their members go in the reverse of the order they were made, and clearing them
    // makes a second call harmless.
    for (int g = kGroups - 1; g >= 0; --g) {
        for (auto it = m_apGroup[g].rbegin(); it != m_apGroup[g].rend(); ++it) drop(*it);
        m_apGroup[g].clear();
    }
}

CWynControl* CN6BrowseLayer::GetControl(int group, int i) const {
    // Null means either an index out of range or a slot whose row has no control, so callers must
    // test the result.
    if (group < 0 || group >= kGroups || i < 0 || i >= static_cast<int>(m_apGroup[group].size())) return nullptr;
    return m_apGroup[group][i];
}

int CN6BrowseLayer::GetNumControls(int group) const {
    return group >= 0 && group < kGroups ? static_cast<int>(m_apGroup[group].size()) : 0;
}

// ---- Drawing.

void CN6BrowseLayer::DrawBackground() {
    CWynOffscreenContext* ctx = m_pBackground;
    if (!ctx) return;
    const tagN6BrowserLayout& L = GetLayout();
    const int w = ctx->GetBitmap()->GetWidth(), h = ctx->GetBitmap()->GetHeight();
    // Right and bottom are exclusive: 10 to 30 fills 20 pixels. A rectangle without area is
    // skipped, which lets a layout leave a part out.
    auto fill = [ctx](const tagN6BrowserRect& r, uint32_t colour) {
        if (r.right <= r.left || r.bottom <= r.top) return;
        ctx->SetBrushColor(colour);
        ctx->FillRect(static_cast<int>(r.left), static_cast<int>(r.top), static_cast<int>(r.right - r.left),
                      static_cast<int>(r.bottom - r.top));
    };
    auto frame = [ctx](const tagN6BrowserRect& r) {
        if (r.right <= r.left || r.bottom <= r.top) return;
        ctx->FrameRect(static_cast<int>(r.left), static_cast<int>(r.top), static_cast<int>(r.right - r.left),
                       static_cast<int>(r.bottom - r.top));
    };
    auto picture = [ctx](const tagN6BrowserBmpAt& at) {
        CWynBmp* bmp = Bitmap(at.bitmap);
        if (bmp) ctx->CopyBmp(at.x, at.y, bmp->GetWidth(), bmp->GetHeight(), bmp, 0, 0);
    };
    // The order is that of painting: the ground first, then frames and lines, then the pictures
    // over them.
    fill({0, 0, w, h}, G::kBackColour);
    ctx->SetPenColor(L.lineColour);
    ctx->SetPenWidth(1.0f);
    frame({0, 0, w, h});
    frame(L.infoFrame);
    frame(L.listFrame);
    fill(L.scrollLine, L.lineColour);
    picture(L.title);
    // The heading depends on the browse mode, so the background must be drawn again whenever the
    // mode changes; OnRefresh does this each time.
    if (m_iBrowseMode == kSearch) {
        picture(L.searchTitle);
    } else {
        fill(L.searchTitleBack, L.searchTitleBackColour);
        fill(L.cardBack, L.searchTitleBackColour);
    }
    picture(L.cardCaption);
    picture(L.numberCaption);
}

void CN6BrowseLayer::DrawCardInfo(bool redraw) {
    // Search mode has no card panel. With redraw false the caller has just laid down a fresh
    // background and copies everything to the window itself; with true this method erases the old
    // pictures and copies only their areas.
    if (m_iBrowseMode != kCard) return;
    CWynOffscreenContext* ctx = GetOffscreen();
    if (!ctx) return;
    const tagN6BrowserLayout& L = GetLayout();
    const uint32_t back = L.searchTitleBackColour;
    if (L.cardDetailX >= 0 && L.cardDetailY >= 0) {
        if (CWynBmp* detail = Bitmap(G::kCardDetail)) {
            // The bitmap is a vertical strip with one band per card. With bands of 20 pixels, card
            // 3 is taken from row 60.
            const int band = detail->GetHeight() / G::kNumCardPictures;
            if (redraw) {
                ctx->SetBrushColor(back);
                ctx->FillRect(L.cardDetailX, L.cardDetailY, detail->GetWidth(), band);
            }
            if (m_iDisplayCard >= 0 && m_iDisplayCard < G::kNumCardPictures)
                ctx->CopyBmp(L.cardDetailX, L.cardDetailY, detail->GetWidth(), band, detail, 0,
                             band * m_iDisplayCard);
            if (redraw) CopyToWindow(L.cardDetailX, L.cardDetailY, detail->GetWidth(), band, false);
        }
    }
    if (L.cardPictureX >= 0 && L.cardPictureY >= 0) {
        // The size of the first card's picture stands for all when erasing and copying, so the
        // area is known even if the current card has no picture.
        CWynBmp* any = Bitmap(G::CardPicture(0));
        const int pw = any ? any->GetWidth() : 0, ph = any ? any->GetHeight() : 0;
        if (redraw && pw > 0) {
            ctx->SetBrushColor(back);
            ctx->FillRect(L.cardPictureX, L.cardPictureY, pw, ph);
        }
        if (CWynBmp* pic = Bitmap(G::CardPicture(m_iDisplayCard)))
            ctx->CopyBmp(L.cardPictureX, L.cardPictureY, pic->GetWidth(), pic->GetHeight(), pic, 0, 0);
        if (redraw && pw > 0) CopyToWindow(L.cardPictureX, L.cardPictureY, pw, ph, false);
    }
}

// The fallback writes m_iDisplayCard directly, because SetDisplayCardIndex would request another
// refresh from inside this one.
void CN6BrowseLayer::OnRefresh() {
    // A card that holds nothing of this type (a status kept from another
    // type, a card the memory-card layer shows) would leave a blank panel
    // with no card lit: card mode shows card 0 then, as entering it does.
    if (m_iBrowseMode == kCard && !IsCardIndexValid(m_iDisplayCard)) m_iDisplayCard = 0;
    DrawBackground();
    // The background is copied first since it covers the whole area; card pictures and controls
    // are then drawn over it.
    if (CWynOffscreenContext* ctx = GetOffscreen(); ctx && m_pBackground) {
        CWynBmp* bmp = m_pBackground->GetBitmap();
        ctx->CopyBmp(0, 0, bmp->GetWidth(), bmp->GetHeight(), bmp, 0, 0);
    }
    DrawCardInfo(false);
    RefreshInstSwitches(false);
    RefreshCharSwitches(false);
    RefreshModeSwitches(false);
    RefreshSearchSwitches(false);
    RefreshWriteBankSwitches(false);
    RefreshInfo(false);
    RefreshList();
    RefreshButtons(false);
    // The controls are drawn after the Refresh calls have brought their states up to date, and
    // slots without a control are skipped.
    for (auto& group : m_apGroup)
        for (CWynControl* c : group)
            if (c) c->Update(true, false);
    if (m_pList) m_pList->Update(true, false);
    if (m_pScrollBar) m_pScrollBar->Update(true, false);
    // One copy at the end puts the finished picture on the window instead of many partial ones.
    CopyToWindow(false);
}

// A page that showed the browser with a new status asks it to take it.
void CN6BrowseLayer::OnPreIdle() {
    // The flag is taken before the condition, because the || below would skip the exchange when a
    // refresh is needed anyway and the request would then be served twice.
    const bool asked = m_bStatusPending.exchange(false);
    if (IsRefreshNeededSelf() || asked) {
        // The request is cleared before the work, so it doesn't trigger again at the next call.
        NeedRefreshSelf(false);
        SetStatus();
    }
}

void CN6BrowseLayer::OnN6HostBrowserLayerTypeChanged(int32_t, int32_t type) {
    // Only leaves a flag for OnPreIdle, and only when the notice names this browser's own type.
    if (type == m_iBrowserType) m_bStatusPending.store(true);
}

void CN6BrowseLayer::OnIdle(unsigned long ms) {
    if (CWynMouse* mouse = CWynMouse::GetInstance()) {
        const uint32_t mods = static_cast<uint32_t>(mouse->GetKeyModifiers());
        if (mods != m_uKeyModifiers) {
            // The exclusive or leaves the bits that differ, so going from 0 to 1 or back counts as
            // a change of shift, while other modifier keys are stored without touching the
            // switches.
            const bool shiftChanged = ((mods ^ m_uKeyModifiers) & kShift) != 0;
            m_uKeyModifiers = mods;
            if (shiftChanged) MaintainInstCharSwitches();
        }
    }
    // Each exchange clears its flag before the work starts, so a request made meanwhile stays for
    // the next idle call.
    if (m_bSoundChanged.exchange(false)) OnSoundChanged();
    if (m_bInfoPending.exchange(false)) RefreshInfo(true);
    if (m_bButtonsPending.exchange(false)) MaintainOkApplyButton();
    // The scroll bar's held arrows repeat on the time that passed.
    const int elapsed = static_cast<int>(ms);
    for (auto& group : m_apGroup)
        for (CWynControl* c : group)
            if (c) c->Idle(elapsed);
    if (m_pList) m_pList->Idle(elapsed);
    if (m_pScrollBar) m_pScrollBar->Idle(elapsed);
}

// ---- Dispatch.

void CN6BrowseLayer::OnWynCtrlIntValueChanged(CWynControl* control, int value) {
    if (!control) return;
    const int id = control->GetId(), sub = control->GetSubId();
    // A switch packs the press into its value as a bit, next to the rest of the report.
    const bool press = (static_cast<uint32_t>(value) & CWynCtrlSwitch::kPressed) != 0;
    // The scroll bar and the buttons are served before the press test below, which is meant for
    // switches and would otherwise drop their reports.
    if (id == kScrollId) {
        OnScrollBar(value);
        return;
    }
    if (id == kGroupId[kButtonGroup]) {
        switch (sub) {
        case kSolo: OnButtonSolo(); break;
        case kCancel:
        case kClose: OnButtonCancel(); break;
        case kApply: OnButtonApply(); break;
        case kOk: OnButtonOk(); break;
        default: break;
        }
        return;
    }
    // Switches act on the press report only.
    if (!press) return;
    // The sub id is the row in the layout's mode table, so every layout must keep its rows in this
    // order, leaving a row empty where it has no such switch.
    if (id == kGroupId[kModeGroup]) {
        switch (sub) {
        case 0: OnSwitchCombi(control, value); break;
        case 1: OnSwitchProg(control, value); break;
        case 2: OnSwitchSearch(control, value); break;
        case 3: OnSwitchCard(control, value); break;
        case 4: OnSwitchFD(control, value); break;
        case 5: OnSwitchInstAllClear(control, value); break;
        case 6: OnSwitchCharAllClear(control, value); break;
        default: break;
        }
    } else if (id == kGroupId[kInstGroup]) {
        OnSwitchInstrument(control, sub, value);
    } else if (id == kGroupId[kCharGroup]) {
        OnSwitchCharacter(control, sub, value);
    } else if (id == kGroupId[kCardGroup]) {
        OnSwitchCardIndex(control, sub, value);
    } else if (id == kGroupId[kWriteBankGroup]) {
        OnSwitchWriteBank(control, sub, value);
    }
}

bool CN6BrowseLayer::OnWynCtrlEvent(CWynControl* control, int event, int param, void* data) {
    // Events are taken from the list alone; other controls report through their values.
    if (!control || control != m_pList) return false;
    switch (event) {
    case CWynCtrlList::kEventSelect: {
        auto* item = static_cast<CWynCtrlListItem*>(data);
        const auto* itemData = item ? static_cast<const tagN6BrowserItemData*>(item->GetItemData()) : nullptr;
        // An item without data can't be chosen: the event ends here and the selection stays as it
        // was.
        if (!itemData) break;
        const int index = item->GetIndex();
        // A zero param takes the selection away from the item without telling OnListItemSelected.
        if (param == 0) {
            m_pList->SetItemSelected(index, false);
        } else if (m_pList->GetSelectedItemIndex() != index) {
            // Clearing first keeps one item selected at a time. An item that is already selected
            // doesn't get here, so its sound isn't chosen again.
            m_pList->ClearItemSelected();
            m_pList->SetItemSelected(index, true);
            OnListItemSelected(itemData);
        }
        break;
    }
    case CWynCtrlList::kEventSelectFinish:
        // The information and the buttons are brought up to date at the end of a selection, not
        // for every item passed on the way.
        RefreshInfo(true);
        RefreshButtons(true);
        break;
    case CWynCtrlList::kEventActivate: {
        auto* item = static_cast<CWynCtrlListItem*>(data);
        const auto* itemData = item ? static_cast<const tagN6BrowserItemData*>(item->GetItemData()) : nullptr;
        // The data may be null here, unlike in the selection case, so OnListItemDetermined has to
        // cope with that.
        OnListItemDetermined(itemData);
        break;
    }
    case CWynCtrlList::kEventScrollNeeded:
        // The list names the item to bring into view.
        m_pList->AutoScroll(param, 0);
        // The bar follows the line the list really scrolled to, not the item that was asked for.
        if (m_pScrollBar) m_pScrollBar->SetIntValue(m_pList->GetCurrentLine(), true);
        break;
    case CWynCtrlList::kEventDrag: {
        auto* info = static_cast<CWynCtrlList::tagListItemDragInfo*>(data);
        OnListItemTrackDrag(param, info, GetItemData(param));
        break;
    }
    case CWynCtrlList::kEventContext: OnListEventPopupMenu(m_pList, param, data); break;
    default: break;
    }
    return false;
}

void CN6BrowseLayer::OnScrollBar(int value) {
    // The list moves first, then the bar is set to the same line so that the two agree.
    if (m_pList) m_pList->SetCurrentLine(value);
    if (m_pScrollBar) m_pScrollBar->SetIntValue(value, true);
}

// ---- Setters.

void CN6BrowseLayer::SetBrowseMode(int32_t mode, bool redraw) {
    if (mode == m_iBrowseMode) return;
    m_iBrowseMode = mode;
    // Entering card mode with a card that holds nothing of the current type falls back to card 0.
    // The forced call requests a refresh even when redraw is false.
    if (mode == kCard && !IsCardIndexValid(m_iDisplayCard)) SetDisplayCardIndex(0, true);
    if (redraw) SetRefreshPending(true);
}

void CN6BrowseLayer::SetDataType(int32_t type, bool redraw) {
    if (type == m_iDataType) return;
    m_iDataType = type;
    if (redraw) SetRefreshPending(true);
}

void CN6BrowseLayer::SetDisplayCardIndex(long card, bool force) {
    // Force lets a caller get a refresh for a card that is already the current one, as the status
    // methods do.
    if (!force && card == m_iDisplayCard) return;
    m_iDisplayCard = static_cast<int32_t>(card);
    SetRefreshPending(true);
}

void CN6BrowseLayer::SetCardIndex(long card, bool force) {
    if (!force && card == m_iCardIndex) return;
    m_iCardIndex = static_cast<int32_t>(card);
    SetRefreshPending(true);
}

// In write mode m_iCardIndex is the bank to write to, so both uses share one member; SaveStatus
// and SetStatus tell them apart by m_bWriteMode.
void CN6BrowseLayer::SetWriteBank(long bank, bool force) { SetCardIndex(bank, force); }

void CN6BrowseLayer::SetGroup(int32_t group) {
    if (group == m_iGroup) return;
    m_iGroup = group;
    SetRefreshPending(true);
}

void CN6BrowseLayer::SetProgramIndex(long index) {
    m_iProgramIndex = static_cast<int32_t>(index);
    // In card mode a program's number is also its position in the list, so the selection can be
    // moved without a refresh. An index outside the list, such as -1, just clears it.
    if (m_iBrowseMode == kCard && m_pList) {
        m_pList->ClearItemSelected();
        if (index >= 0 && index < m_pList->GetNumItems()) {
            m_pList->SetItemSelected(static_cast<int>(index), true);
            m_pList->AutoScroll(static_cast<int>(index), 0);
        }
    }
}

// The range is that of the current card, so m_iCardIndex must be set before this is asked.
bool CN6BrowseLayer::IsProgramIndexValid(long index) { return index >= 0 && index < GetCardCount(m_iCardIndex); }

void CN6BrowseLayer::SetCardAndProgram(long card, long index) {
    // The card is stored before the program is checked against it. An invalid card becomes -1,
    // which has a count of 0, so the program becomes -1 as well.
    m_iCardIndex = IsCardIndexValid(card) ? static_cast<int32_t>(card) : -1;
    m_iProgramIndex = IsProgramIndexValid(index) ? static_cast<int32_t>(index) : -1;
    if (m_iBrowseMode == kSearch) return;
    // Finds the card whose switch is lit, which is what the list shows at present; -1 when none
    // is.
    long shown = -1;
    for (int i = 0; i < GetNumControls(kCardGroup); ++i) {
        CWynControl* c = GetControl(kCardGroup, i);
        if (c && c->GetIntValue() != 0) {
            shown = GetCardIndexForCardSwitch(m_iGroup, i);
            break;
        }
    }
    // If the list already shows the card, moving the selection is enough; otherwise a refresh has
    // to fill it anew. When both are -1 the selection is merely cleared.
    if (shown == m_iCardIndex && m_pList) {
        m_pList->ClearItemSelected();
        if (m_iProgramIndex >= 0 && m_iProgramIndex < m_pList->GetNumItems()) {
            m_pList->SetItemSelected(m_iProgramIndex, true);
            m_pList->AutoScroll(m_iProgramIndex, 0);
        }
        if (m_pScrollBar) m_pScrollBar->SetIntValue(m_pList->GetCurrentLine(), true);
    } else {
        SetRefreshPending(true);
    }
}

int32_t CN6BrowseLayer::GetCardStatus(long card) const {
    return card >= 0 && card < G::kNumCards ? sm_aiCardStatus[card] : kCardHidden;
}

long CN6BrowseLayer::GetCardCount(long card) const {
    // Every validity test of cards and programs rests on this count, so it answers 0 for a card
    // out of range and for an unset data type.
    if (card < 0 || card >= G::kNumCards) return 0;
    switch (m_iDataType) {
    case kCombi: return CN6Host::GetNumCombisInBank(card);
    case kProg: return CN6Host::GetNumProgsInBank(card);
    case kMultiSound: return CN6Host::GetNumMultiSamplesInBank(card);
    case kDrumSound: return CN6Host::GetNumDrumSamplesInBank(card);
    case kDrumKit: return CN6Host::GetNumDrumKitsInBank(card);
    default: return 0;
    }
}

bool CN6BrowseLayer::IsCardIndexValid(long card) const { return GetCardCount(card) > 0; }

bool CN6BrowseLayer::IsInstrumentIndexValid(long i) const { return i >= 0 && i < GetLayout().numInst; }

bool CN6BrowseLayer::GetInstrumentStatus(long i) const {
    // The range test comes first so that the shift is never made with a negative or too large
    // number. With flags 0x5, instruments 0 and 2 are on.
    return IsInstrumentIndexValid(i) && (m_uInstFlags >> i) & 1;
}

bool CN6BrowseLayer::GetCharacterStatus(long i) const {
    return i >= 0 && i < GetLayout().numChar && (m_uCharFlags >> i) & 1;
}

void CN6BrowseLayer::SetInstrumentFlags(unsigned long flags, bool redraw) {
    // One bit per instrument, with bit i for switch i; bits above the 32nd are dropped.
    m_uInstFlags = static_cast<uint32_t>(flags);
    if (redraw) SetRefreshPending(true);
}

void CN6BrowseLayer::SetCharacterFlags(unsigned long flags, bool redraw) {
    m_uCharFlags = static_cast<uint32_t>(flags);
    if (redraw) SetRefreshPending(true);
}

long CN6BrowseLayer::GetCardIndexForCardSwitch(int group, int i) const {
    const tagN6BrowserLayout& L = GetLayout();
    // Only group 0 leads to cards. Any other group, a switch out of range or a layout without card
    // table gives -1, which no valid card equals.
    if (group != 0 && group != 1) return -1;
    if (i < 0 || i >= L.numCard || group == 1 || !L.cardInfo) return -1;
    return L.cardInfo[i].card;
}

long CN6BrowseLayer::GetBmpIndexForCardSwitch(int group, int i) const {
    const tagN6BrowserLayout& L = GetLayout();
    if (group != 0 || i < 0 || i >= L.numCard || !L.cardInfo) return -1;
    return L.cardInfo[i].bitmap;
}

const tagN6BrowserItemData* CN6BrowseLayer::GetItemData(int i) const {
    // Null covers a missing list, a missing item and an item without data alike, so one test is
    // enough for callers.
    CWynCtrlListItem* item = m_pList ? m_pList->GetItem(i) : nullptr;
    return item ? static_cast<const tagN6BrowserItemData*>(item->GetItemData()) : nullptr;
}

long CN6BrowseLayer::GetSelectedItemCardIndex() const {
    const tagN6BrowserItemData* d = m_pList ? GetItemData(m_pList->GetSelectedItemIndex()) : nullptr;
    return d ? d->card : -1;
}

long CN6BrowseLayer::GetSelectedItemProgramIndex() const {
    const tagN6BrowserItemData* d = m_pList ? GetItemData(m_pList->GetSelectedItemIndex()) : nullptr;
    return d ? d->index : -1;
}

// ---- Status.

namespace M = BrowserStatusMask;

void CN6BrowseLayer::RestoreStatus() {
    if (!m_pModel) return;
    const tagN6BrowserStatus* s = m_pModel->GetBrowserStatus(m_iBrowserType);
    if (s) {
        // The mask says which fields the status carries; a field whose bit is clear leaves the
        // member untouched. Redraw is false throughout because one refresh is requested at the
        // end.
        if (s->mask & M::InstFlags) SetInstrumentFlags(s->instFlags, false);
        if (s->mask & M::CharacterFlags) SetCharacterFlags(s->characterFlags, false);
        // The data type must be set before the mode and the card, since SetBrowseMode judges the
        // shown card by the number of sounds of the current type.
        if (s->mask & M::DataType) SetDataType(s->dataType, false);
        if (s->mask & M::BrowseMode) SetBrowseMode(s->browseMode, false);
        // Coming after the mode, the stored card replaces the card 0 that SetBrowseMode may have
        // fallen back to.
        if (s->mask & M::Card) {
            if (m_bWriteMode) {
                SetWriteBank(s->card, true);
            } else {
                SetCardIndex(s->card, true);
                SetDisplayCardIndex(s->card, true);
            }
        }
        if (s->mask & M::Group) SetGroup(s->group);
        // Set directly and not through SetProgramIndex, which would move a selection in a list
        // that isn't filled yet.
        if (s->mask & M::Item) m_iProgramIndex = s->item;
    }
    const long track = m_pModel->GetCurTrackNum();
    // The preview sound is loaded only now, when card and program have their restored values, and
    // also when no status was stored.
    if (m_iDataType == kMultiSound) m_pModel->LoadPreviewMultiSound(track, m_iCardIndex, m_iProgramIndex);
    if (m_iDataType == kDrumSound) m_pModel->LoadPreviewDrumSound(track, m_iCardIndex, m_iProgramIndex);
    SetRefreshPending(true);
}

void CN6BrowseLayer::SetStatus() {
    if (!m_pModel) return;
    const tagN6BrowserStatus* s = m_pModel->GetBrowserStatus(m_iBrowserType);
    // Without a stored status nothing changes and no refresh is requested, unlike in
    // RestoreStatus.
    if (!s) return;
    if (s->mask & M::InstFlags) SetInstrumentFlags(s->instFlags, false);
    if (s->mask & M::CharacterFlags) SetCharacterFlags(s->characterFlags, false);
    if (s->mask & M::DataType) SetDataType(s->dataType, false);
    if (s->mask & M::BrowseMode) SetBrowseMode(s->browseMode, false);
    // Here the chosen card and the displayed card are taken separately, so the browser can show
    // one card while the chosen sound lies on another. In write mode the chosen card is ignored
    // and the displayed one becomes the bank.
    if ((s->mask & M::Card) && !m_bWriteMode) SetCardIndex(s->card, true);
    if (s->mask & M::DisplayedCard) {
        if (m_bWriteMode)
            SetWriteBank(s->displayedCard, true);
        else
            SetDisplayCardIndex(s->displayedCard, true);
    }
    if ((s->mask & M::Group) && !m_bWriteMode) SetGroup(s->group);
    if (s->mask & M::Item) m_iProgramIndex = s->item;
    SetRefreshPending(true);
}

void CN6BrowseLayer::SaveStatus() {
    if (!m_pModel) return;
    tagN6BrowserStatus s{};
    // The mask names exactly the fields filled in below. The item isn't among them, so the program
    // number is not stored from here.
    s.mask = M::InstFlags | M::CharacterFlags | M::DataType | M::BrowseMode;
    s.instFlags = m_uInstFlags;
    s.characterFlags = m_uCharFlags;
    s.dataType = static_cast<uint8_t>(m_iDataType);
    s.browseMode = static_cast<uint8_t>(m_iBrowseMode);
    // A writing browser has only its bank to keep, and stores it as the displayed card, where
    // SetStatus looks for it in write mode.
    if (m_bWriteMode) {
        s.mask |= M::DisplayedCard;
        s.displayedCard = m_iCardIndex;
    } else {
        s.mask |= M::Card | M::DisplayedCard | M::Group;
        s.card = m_iCardIndex;
        s.displayedCard = m_iDisplayCard;
        s.group = m_iGroup;
    }
    m_pModel->SaveBrowserStatus(m_iBrowserType, &s);
}
