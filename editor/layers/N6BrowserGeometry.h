// Where everything of the nine browser panels sits and which picture it
// shows, in the panel's own coordinates (the default rectangle is in window
// coordinates). The browser classes create their controls from these rows
// and draw their backgrounds from the same rectangles; the bitmap generator
// paints the panels' pictures from them too, so art and controls cannot
// drift apart. Bitmaps are rows of the resource manager's bitmap table.
// Plain data: the generator includes it without the editor.
#pragma once

#include <array>
#include <cstdint>

// One control of a group: position and picture; x or y negative = no
// control in this row.
struct tagN6BrowserCtrlRow {
    int16_t x, y;
    int16_t bitmap;
    uint8_t states;
    uint8_t flags;  // kN6BrowserDisabledFrame, kN6BrowserTwoFrames
};
enum : uint8_t { kN6BrowserDisabledFrame = 1, kN6BrowserTwoFrames = 2 };

// An information box: position and columns of the value font.
struct tagN6BrowserBoxRow {
    int16_t x, y;
    int16_t columns;
};

// The card behind a card switch (-1: none) and the switch's picture.
struct tagN6BrowserCardSwitchInfo {
    int32_t card;
    int32_t bitmap;
};

// A picture drawn on the background: bitmap (-1 none) at (x, y).
struct tagN6BrowserBmpAt {
    int32_t bitmap, x, y;
};

struct tagN6BrowserRect {
    int32_t left, top, right, bottom;
};

struct tagN6BrowserLayout {
    tagN6BrowserRect defaultRect;  // window coordinates
    const tagN6BrowserCtrlRow* mode;
    int32_t numMode;
    const tagN6BrowserCtrlRow* inst;
    int32_t numInst;
    const tagN6BrowserCtrlRow* chars;
    int32_t numChar;
    const tagN6BrowserCtrlRow* cards;
    int32_t numCard;
    const tagN6BrowserCardSwitchInfo* cardInfo;  // numCard rows of card group 0
    const tagN6BrowserCtrlRow* writeBanks;
    int32_t numWriteBank;
    const tagN6BrowserCtrlRow* buttons;  // 5 rows: Solo, Cancel, Apply, OK, Close
    const tagN6BrowserBoxRow* boxes;     // 3 rows: card, number, name
    tagN6BrowserBmpAt title, searchTitle, cardCaption, numberCaption;
    tagN6BrowserRect searchTitleBack, cardBack;
    int32_t cardDetailX, cardDetailY, cardPictureX, cardPictureY;
    tagN6BrowserRect infoFrame, listFrame, scrollLine;
    int32_t listX, listY, listWidth, listHeight, listColumns, listLines;
    int32_t scrollX, scrollY, scrollWidth, scrollHeight, scrollArrows;
    uint32_t searchTitleBackColour, lineColour;
};

namespace N6BrowserGeometry {

inline constexpr int32_t kNumCards = 37;
inline constexpr int32_t kFirstUserCard = 22;
inline constexpr int32_t kNumUserCards = 4;
inline constexpr int32_t kValueFont = 293;
inline constexpr int32_t kDigitFont = 552;
inline constexpr int32_t kCardDetail = 338;  // one band per card
inline constexpr int32_t kNumCardPictures = 26;
inline constexpr uint32_t kBackColour = 0xFF000000;
inline constexpr uint32_t kBoxColour = 0xFFFF0000;
inline constexpr uint32_t kSearchBack = 0xFFAACCEB, kLine = 0xFF065E9F;
inline constexpr uint32_t kWriteSearchBack = 0xFFF9CDB5, kWriteLine = 0xFFE76343;

// Card pictures: 313 for cards 0 and 1, then 312 + card.
constexpr int32_t CardPicture(int32_t card) {
    return card < 0 || card >= kNumCardPictures ? -1 : card <= 1 ? 313 : 312 + card;
}

template <int N>
constexpr std::array<tagN6BrowserCtrlRow, N> Grid(int x0, int dx, int y0, int dy, int columns, int firstBmp) {
    std::array<tagN6BrowserCtrlRow, N> rows{};
    for (int i = 0; i < N; ++i)
        rows[i] = {static_cast<int16_t>(x0 + dx * (i % columns)), static_cast<int16_t>(y0 + dy * (i / columns)),
                   static_cast<int16_t>(firstBmp + i), 2, kN6BrowserDisabledFrame};
    return rows;
}

template <int N>
constexpr std::array<tagN6BrowserCtrlRow, N> SoundCards() {
    constexpr int16_t xs[8] = {15, 46, 78, 109, 141, 172, 204, 235};
    std::array<tagN6BrowserCtrlRow, N> rows{};
    for (int i = 0; i < N; ++i)
        rows[i] = {xs[i % 8], static_cast<int16_t>(64 + 15 * (i / 8)), static_cast<int16_t>(446 + i), 2,
                   kN6BrowserDisabledFrame};
    return rows;
}

template <int N>
constexpr std::array<tagN6BrowserCardSwitchInfo, N> SoundCardInfo() {
    std::array<tagN6BrowserCardSwitchInfo, N> rows{};
    for (int i = 0; i < N; ++i) rows[i] = {i, 446 + i};
    return rows;
}

constexpr tagN6BrowserCtrlRow Two(int x, int y, int bmp) {
    return {static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(bmp), 2, 0};
}
constexpr tagN6BrowserCtrlRow Clear(int x, int y) {
    return {static_cast<int16_t>(x), static_cast<int16_t>(y), 428, 1, kN6BrowserTwoFrames};
}
inline constexpr tagN6BrowserCtrlRow kNone = {-1, -1, -1, 0, 0};
// The U01 write-bank switch (its strip carries a disabled frame too).
constexpr tagN6BrowserCtrlRow WriteBank(int x, int y) {
    return {static_cast<int16_t>(x), static_cast<int16_t>(y), 531, 2, kN6BrowserDisabledFrame};
}

// ---- Combination family (combination, program, write combination, write program).

inline constexpr auto kCombiInst = Grid<16>(134, 63, 64, 15, 4, 412);
inline constexpr auto kCombiChar = Grid<16>(389, 63, 64, 15, 4, 395);
inline constexpr auto kProgChar = Grid<16>(389, 63, 64, 15, 4, 480);

constexpr std::array<tagN6BrowserCtrlRow, 25> CombiCards() {
    auto rows = Grid<25>(135, 47, 64, 15, 7, 369);
    rows[23].bitmap = rows[24].bitmap = 369;
    return rows;
}
inline constexpr auto kCombiCards = CombiCards();

constexpr std::array<tagN6BrowserCardSwitchInfo, 25> CombiCardInfo() {
    std::array<tagN6BrowserCardSwitchInfo, 25> rows{};
    for (int i = 0; i < 22; ++i) rows[i] = {i, 369 + i};
    rows[22] = rows[23] = {-1, 369};
    rows[24] = {22, 391};
    return rows;
}
inline constexpr auto kCombiCardInfo = CombiCardInfo();

inline constexpr tagN6BrowserCtrlRow kCombiMode[7] = {
    Two(8, 29, 411), Two(70, 29, 496), Two(134, 29, 368), Two(196, 29, 367), kNone, Clear(332, 48), Clear(586, 48)};
inline constexpr tagN6BrowserCtrlRow kProgMode[7] = {
    kNone, Two(70, 29, 496), Two(134, 29, 368), Two(196, 29, 367), kNone, Clear(332, 48), Clear(586, 48)};
inline constexpr tagN6BrowserCtrlRow kWriteCombiMode[7] = {
    Two(8, 29, 514), kNone, Two(134, 29, 497), kNone, kNone, kNone, kNone};
inline constexpr tagN6BrowserCtrlRow kWriteProgMode[7] = {
    kNone, Two(8, 29, 551), Two(134, 29, 497), kNone, kNone, kNone, kNone};

inline constexpr tagN6BrowserCtrlRow kCombiButtons[5] = {
    {8, 312, 359, 2, 0}, {496, 312, 356, 1, 0}, {544, 312, 355, 1, 0}, {592, 312, 358, 1, 0}, {628, 3, 357, 1, 0}};
inline constexpr tagN6BrowserCtrlRow kWriteCombiButtons[5] = {
    kNone, {544, 312, 361, 1, 0}, kNone, {592, 312, 363, 1, 0}, {628, 3, 362, 1, 0}};
inline constexpr tagN6BrowserCtrlRow kWriteCombiBanks[1] = {WriteBank(8, 307)};
inline constexpr tagN6BrowserBoxRow kCombiBoxes[3] = {{55, 60, 3}, {99, 60, 2}, {29, 89, 12}};

// ---- Sound family (multisounds, drum sound, drum kit, write drum kit).

inline constexpr auto kMultiSoundInst = Grid<12>(15, 63, 64, 15, 4, 468);
inline constexpr auto kDrumSoundInst = Grid<12>(15, 63, 64, 15, 4, 434);
constexpr std::array<tagN6BrowserCtrlRow, 12> DrumKitInst() {
    auto rows = Grid<12>(15, 63, 64, 15, 4, 431);
    // Two categories; the other switches only show an unused place.
    for (int i = 2; i < 12; ++i) rows[i] = {rows[i].x, rows[i].y, 433, 1, kN6BrowserDisabledFrame};
    return rows;
}
inline constexpr auto kDrumKitInst = DrumKitInst();
inline constexpr auto kMultiSoundCards = SoundCards<18>();
inline constexpr auto kSoundCards = SoundCards<22>();
inline constexpr auto kSoundCardInfo = SoundCardInfo<22>();

inline constexpr tagN6BrowserCtrlRow kSoundMode[6] = {
    kNone, kNone, Two(15, 29, 368), Two(77, 29, 367), kNone, Clear(215, 48)};
inline constexpr tagN6BrowserCtrlRow kWriteDrumKitMode[6] = {kNone, kNone, Two(15, 29, 497), kNone, kNone, kNone};
inline constexpr tagN6BrowserCtrlRow kSoundButtons[5] = {
    {15, 312, 359, 2, 0}, {123, 312, 356, 1, 0}, {171, 312, 355, 1, 0}, {219, 312, 358, 1, 0}, {261, 3, 357, 1, 0}};
inline constexpr tagN6BrowserCtrlRow kWriteDrumKitButtons[5] = {
    kNone, {171, 312, 361, 1, 0}, kNone, {219, 312, 363, 1, 0}, {261, 3, 362, 1, 0}};
inline constexpr tagN6BrowserCtrlRow kWriteDrumKitBanks[4] = {WriteBank(15, 307), kNone, kNone, kNone};
inline constexpr tagN6BrowserBoxRow kSoundBoxes[3] = {{50, 113, 3}, {92, 113, 3}, {120, 113, 12}};

// ---- The panels.

constexpr tagN6BrowserLayout CombiFamily(const tagN6BrowserCtrlRow* mode, const tagN6BrowserCtrlRow* chars,
                                         bool write, tagN6BrowserBmpAt title) {
    return {
        {141, 86, 787, 413},
        mode, 7,
        kCombiInst.data(), 16,
        chars, 16,
        kCombiCards.data(), 25, kCombiCardInfo.data(),
        write ? kWriteCombiBanks : nullptr, write ? 1 : 0,
        write ? kWriteCombiButtons : kCombiButtons,
        kCombiBoxes,
        title,
        {write ? 350 : 341, 134, 44},
        // The captions a word's space before their value boxes, on their
        // text's line.
        {write ? 348 : 339, 24, 60},
        {write ? 349 : 340, 80, 60},
        {134, 44, 465, 61}, {465, 44, 639, 122},
        490, 66, 570, 48,
        {8, 44, 129, 122}, {8, 128, 638, 308}, {11, 293, 635, 294},
        26, 136, 596, 150, 5, 10,
        10, 295, 626, 11, write ? 366 : 365,
        write ? kWriteSearchBack : kSearchBack, write ? kWriteLine : kLine,
    };
}

constexpr tagN6BrowserLayout SoundFamily(const tagN6BrowserCtrlRow* mode, const tagN6BrowserCtrlRow* inst,
                                         const tagN6BrowserCtrlRow* cards, int numCards, bool write,
                                         tagN6BrowserBmpAt title) {
    return {
        {21, 86, 300, 413},
        mode, 6,
        inst, 12,
        nullptr, 0,
        cards, numCards, kSoundCardInfo.data(),
        write ? kWriteDrumKitBanks : nullptr, write ? 4 : 0,
        write ? kWriteDrumKitButtons : kSoundButtons,
        kSoundBoxes,
        title,
        {write ? 352 : 345, 15, 44},
        {write ? 348 : 339, 19, 113},
        {write ? 349 : 340, 73, 113},
        {15, 44, 265, 61}, {0, 0, 0, 0},
        -1, -1, -1, -1,
        {15, 110, 265, 125}, {15, 129, 265, 308}, {18, 293, 262, 294},
        22, 137, 236, 150, 2, 10,
        17, 295, 246, 11, write ? 366 : 365,
        write ? kWriteSearchBack : kSearchBack, write ? kWriteLine : kLine,
    };
}

// By browser type 0..8.
inline constexpr tagN6BrowserLayout kLayouts[9] = {
    CombiFamily(kCombiMode, kCombiChar.data(), false, {342, 12, 8}),
    CombiFamily(kProgMode, kProgChar.data(), false, {342, 12, 8}),
    SoundFamily(kSoundMode, kMultiSoundInst.data(), kMultiSoundCards.data(), 18, false, {346, 15, 7}),
    SoundFamily(kSoundMode, kMultiSoundInst.data(), kMultiSoundCards.data(), 18, false, {347, 15, 7}),
    SoundFamily(kSoundMode, kDrumSoundInst.data(), kSoundCards.data(), 22, false, {344, 15, 7}),
    SoundFamily(kSoundMode, kDrumKitInst.data(), kSoundCards.data(), 22, false, {343, 15, 7}),
    CombiFamily(kWriteCombiMode, kCombiChar.data(), true, {351, 12, 8}),
    CombiFamily(kWriteProgMode, kProgChar.data(), true, {354, 12, 8}),
    SoundFamily(kWriteDrumKitMode, kDrumKitInst.data(), kSoundCards.data(), 22, true, {353, 15, 7}),
};

}  // namespace N6BrowserGeometry
