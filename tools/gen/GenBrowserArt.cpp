/*
 * Paints the preset browser's bitmaps, working out what to draw from the bitmap's name.
 * DrawBrowserArt tests the name's prefix, special cases before general ones, and hands the bitmap
 * to a painter for card pictures, titles, buttons or switches. Number supplies the index at the
 * end of a name and IsWrite picks the colours of the write dialogs. Strips hold their frames one
 * below the other, so frame f starts at row f * frameHeight. Nothing is kept between calls.
 */
#include "tools/gen/GenBrowserArt.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "editor/layers/N6BrowserGeometry.h"
#include "plugin/N6BitmapGeometry.h"
#include "toolkit/CWynBmp.h"
#include "tools/gen/GenArt.h"

namespace n6gen {

namespace {

using namespace n6art;
namespace G = N6BrowserGeometry;

// Searching backwards from position 0 can match at the start alone, so a mismatch does not scan
// the rest of the name.
bool StartsWith(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }

// The number at the end of "..._NN" (1-based), 0 when there is none.
int Number(const std::string& name) {
    const size_t at = name.rfind('_');
    // atoi gives 0 when no digit follows the underscore, so "_NoUse" counts as no number, while
    // "_07" gives 7.
    return at == std::string::npos ? 0 : std::atoi(name.c_str() + at + 1);
}

// Character categories: four pairs of opposites, then two groups of four.
const char* const kCharacter[16] = {"BRIGHT", "DARK",  "HARD",   "SOFT",   "FAST",  "SLOW",  "CLEAN", "DIRTY",
                                    "SHORT",  "MEDIUM", "LONG",  "ENDLESS", "SOLO", "LAYER", "SPLIT", "ENSEMBLE"};
// The instrument categories as the switches print them (the model's names,
// shortened to fit).
const char* const kInstrument[16] = {"PIANO",    "KEYBOARD", "ORGAN",    "BELL/MALL", "STRINGS",   "WOODWIND",
                                     "BRASS",    "VOCAL/AIR", "GUITAR",  "BASS",      "SYN LEAD",  "SYN POLY",
                                     "SYN PAD",  "SYN MOTION", "SE/COMPLX", "DRUMS/HIT"};
// The label tables are read with n - 1. Their lengths are repeated as literal limits in
// DrawBrowserArt, so a change of size has to be made in both places.
const char* const kMultiSound[12] = {"ACOUSTIC", "ELECTRIC", "SYNTH", "BASS",  "STRINGS", "BRASS",
                                     "WIND",     "VOCAL",    "GUITAR", "BELL", "NOISE",   "DRUM"};
const char* const kDrumSound[12] = {"KICK", "SNARE", "TOM",   "HI-HAT", "CYMBAL", "CLAP",
                                    "PERC", "LATIN", "ETHNIC", "FX",    "HIT",    "OTHER"};
const char* const kDrumKit[2] = {"DRUM KIT", "PERC KIT"};

// The three-character name of a card, as the browser's card box shows it.
std::string CardName(int card) {
    if (card == 21) return "B01";
    // The fixed "U0" leaves room for one digit, so the names keep three characters for up to nine
    // user cards.
    if (card >= G::kFirstUserCard && card < G::kFirstUserCard + G::kNumUserCards)
        return "U0" + std::to_string(card - G::kFirstUserCard + 1);
    // Cards 0 to 20 become A01 to A21, and card 26 becomes C01 (26 - 25). Cards 22 to 25 would
    // give 0 or less here, so the user range has to catch them first.
    const int n = card < 21 ? card + 1 : card - 25;
    return std::string(card < 21 ? "A" : "C") + (n < 10 ? "0" : "") + std::to_string(n);
}

// A memory card's picture (the name's number, 1-based: cards 0 and 1 share
// the first): its number in a coloured window, the user cards' names, and
// the contacts.
void CardPicture(CWynBmp& b, const std::string& name) {
    const int w = b.GetWidth(), h = b.GetHeight();
    const int number = Number(name);
    const int card = std::max(0, number - 1);
    // Six colours are shared out by number % 6, so picture 7 has the same colour as picture 1. A
    // name without a number takes the first one and shows "CARD".
    const uint32_t hue[] = {kAmber, kCyan, 0xFF8CD65A, 0xFFD46BE0, 0xFFE2483D, 0xFFF2D14B};
    const bool user = card >= G::kFirstUserCard && card < G::kFirstUserCard + G::kNumUserCards;
    Plate(b, 0, 0, w, h, 0xFF2A2E35, false);
    Well(b, 6, 6, w - 12, 24, Mix(0xFF101214, hue[number % 6], 60));
    TextCentred(b, 6, 6, w - 12, 24, user ? CardName(card) : number ? std::to_string(number) : "CARD", kTitle, 2);
    // The eight contacts are placed from the left edge, 4 pixels wide in steps of 7. The last one
    // starts at 57, whatever the picture's width.
    for (int k = 0; k < 8; ++k) b.FillRect(8 + k * 7, h - 14, 12 + k * 7, h - 4, 0xFFC9A24A);
}

// The card detail strip: one band per card, with the card's name.
void CardDetail(CWynBmp& b, const tagN6BitmapGeometry& g) {
    // The frame index is itself the card number, counted from 0, so frame 21 reads "CARD B01".
    for (int f = 0; f < g.frames; ++f) {
        Panel(b, 0, f * g.frameHeight, g.width, g.frameHeight, 0xFF22262C, 0xFF1A1D21);
        Text(b, 3, f * g.frameHeight + 2, "CARD " + CardName(f), kLabel);
    }
}

struct TitleText {
    const char* suffix;
    const char* text;
};
// Suffixes are compared whole, so "CBTitle" does not match "WCBTitle" and the order of the entries
// is free.
const TitleText kTitles[] = {
    {"CBTitle", "COMBI/PROGRAM BROWSER"}, {"DKTitle", "DRUM KIT BROWSER"},   {"DSTitle", "DRUM SOUND BROWSER"},
    {"MSTitleOsc1", "MULTISOUND OSC 1"},  {"MSTitleOsc2", "MULTISOUND OSC 2"}, {"WCBTitle", "WRITE COMBINATION"},
    {"WDKTitle", "WRITE DRUM KIT"},       {"WPGTitle", "WRITE PROGRAM"},      {"CBSearchTitle", "INSTRUMENT"},
    {"MSSearchTitle", "CATEGORY"},        {"WCBSearchTitle", "CATEGORIES TO STORE"},
    {"WDKSearchTitle", "CATEGORY TO STORE"}, {"CBInfoCard", "CARD"},        {"CBInfoNo", "NO."},
    {"WCBInfoCard", "BANK"},              {"WCBInfoNo", "NO."},
};

// A write name has a capital W at index 11 or later and contains one of the three write tags;
// "BrowserBitmapWPGTitle" has its W at index 13. The position counts from the start of the full
// name, so pass the name uncut.
bool IsWrite(const std::string& name) { return name.find("W", std::strlen("BrowserXxxx")) != std::string::npos &&
                                               (name.find("WCB") != std::string::npos ||
                                                name.find("WDK") != std::string::npos ||
                                                name.find("WPG") != std::string::npos); }

void TitleBitmap(CWynBmp& b, const std::string& name) {
    // substr throws when the name is shorter than the prefix. The caller has matched
    // "BrowserBitmap" before it comes here.
    const std::string key = name.substr(std::strlen("BrowserBitmap"));
    // A suffix missing from the table is printed as it stands. The pointer refers to key's own
    // buffer, so key must stay unchanged until the text is drawn.
    const char* text = key.c_str();
    for (const TitleText& t : kTitles)
        if (key == t.suffix) text = t.text;
    const int w = b.GetWidth(), h = b.GetHeight();
    const bool write = IsWrite(name);
    const bool search = key.find("Search") != std::string::npos;
    const bool info = key.find("Info") != std::string::npos;
    // Search titles sit on the light band; the others on the black panel.
    const uint32_t back = search ? (write ? G::kWriteSearchBack : G::kSearchBack) : 0xFF000000;
    b.FillRect(0, 0, w, h, back);
    // Search is tested first because its light band needs dark ink, even in a write dialog.
    const uint32_t ink = search ? 0xFF101418 : info ? kLabel : (write ? 0xFFF08A60 : 0xFF9CC8F0);
    // An information caption starts where it stands, its letters on the
    // line of the value font's.
    Text(b, info ? 0 : 2, (h - 7) / 2, text, ink);
}

// A switch strip: one frame per state (off, on), then a disabled frame when
// the strip has one; or released and pressed for the one-state switches.
void SwitchStrip(CWynBmp& b, const std::string& label, const tagN6BitmapGeometry& g, bool write) {
    // ButtonStrip uses the same red and blue pair, so lit switches and buttons of one dialog
    // match.
    const uint32_t lit = write ? 0xFF8A3A24 : 0xFF1F5A8A;
    for (int f = 0; f < g.frames; ++f) {
        const int y = f * g.frameHeight;
        // The third frame is the greyed one in strips of exactly three frames.
        const bool disabled = g.frames == 3 && f == 2;
        const bool on = f == 1;
        Plate(b, 0, y, g.width, g.frameHeight, on ? lit : 0xFF23272E, on);
        const uint32_t ink = disabled ? 0xFF4A5058 : on ? kTitle : kLabel;
        TextCentred(b, 0, y, g.width, g.frameHeight, label, ink);
    }
}

// Buttons: up and down per state; Solo lights in its second state, Close
// is a small cross.
void ButtonStrip(CWynBmp& b, const std::string& name, const tagN6BitmapGeometry& g, bool write) {
    // The label is what follows the tag: "BrowserButtonCBSolo" gives "SOLO". Without the tag the
    // word stays empty and the plate has no text.
    const size_t at = name.find(write ? "WCB" : "CB");
    const std::string word = at == std::string::npos ? "" : name.substr(at + (write ? 3 : 2));
    std::string label = word;
    // toupper is undefined for negative values, hence the cast through unsigned char.
    for (char& c : label) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const bool close = word == "Close";
    for (int f = 0; f < g.frames; ++f) {
        const int y = f * g.frameHeight;
        // Frames run up, down, lit up, lit down: the odd ones are pressed and those from 2 on are
        // lit.
        const bool pressed = f % 2 == 1, lit = f >= 2;
        const uint32_t face = lit ? (write ? 0xFF8A3A24 : 0xFF1F5A8A) : 0xFF2E333B;
        Plate(b, 0, y, g.width, g.frameHeight, face, pressed);
        const uint32_t ink = pressed || lit ? kTitle : kLabel;
        if (close) {
            // k serves as both column and row and reaches width - 5, so a frame needs at least
            // width - 4 rows to keep the cross inside it.
            for (int k = 4; k < g.width - 4; ++k) {
                b.SetPixel(k, y + k, ink);
                b.SetPixel(g.width - 1 - k, y + k, ink);
            }
        } else {
            TextCentred(b, 0, y + (pressed ? 1 : 0), g.width, g.frameHeight, label, ink);
        }
    }
}

}  // namespace

bool DrawBrowserArt(CWynBmp& b, const std::string& name, const tagN6BitmapGeometry& g) {
    if (!StartsWith(name, "Browser")) return false;
    const bool write = IsWrite(name);
    const int n = Number(name);
    // The card pictures and the card detail strip also begin with "BrowserBitmap", so they have to
    // be tested before the title branch, which would print their names as text.
    if (StartsWith(name, "BrowserBitmapCard_")) {
        CardPicture(b, name);
        return true;
    }
    if (name == "BrowserBitmapCardDetailForVx") {
        CardDetail(b, g);
        return true;
    }
    if (StartsWith(name, "BrowserBitmap")) {
        TitleBitmap(b, name);
        return true;
    }
    if (StartsWith(name, "BrowserButton")) {
        ButtonStrip(b, name, g, write);
        return true;
    }
    if (!StartsWith(name, "BrowserSwitch")) return false;
    std::string label;
    if (name.find("Inst_") != std::string::npos && n >= 1) {
        // "CBInst_" is also found inside "WCBInst_", so browser and write switches share the
        // instrument names. A number past the end of a table gives a blank switch, not a failure.
        if (name.find("CBInst_") != std::string::npos || name.find("WCBInst_") != std::string::npos)
            label = n <= 16 ? kInstrument[n - 1] : "";
        else if (name.find("MSInst_") != std::string::npos)
            label = n <= 12 ? kMultiSound[n - 1] : "";
        else if (name.find("DSInst_") != std::string::npos)
            label = n <= 12 ? kDrumSound[n - 1] : "";
        else if (name.find("DKInst_") != std::string::npos)
            label = n <= 2 ? kDrumKit[n - 1] : "";
    } else if (name == "BrowserSwitchDKInst_NoUse") {
        // This name contains "Inst_" too, but its number is 0, so it passes the branch above and
        // gets a blank plate here.
        label = "";
    } else if (name.find("Char_") != std::string::npos && n >= 1 && n <= 16) {
        label = kCharacter[n - 1];
    } else if (name.find("Card_") != std::string::npos && n >= 1) {
        // Names count from 1 and CardName from 0: "Card_22" asks for card 21 and shows "B01".
        label = CardName(n - 1);
    } else if (name.find("User_") != std::string::npos && n >= 1) {
        label = "U0" + std::to_string(n);
    } else if (name.find("BrowseSearch") != std::string::npos) {
        label = "SEARCH";
    } else if (name.find("BrowseCard") != std::string::npos) {
        label = "CARD";
    } else if (name.find("InstAllClear") != std::string::npos) {
        label = "CLEAR";
    } else if (name.find("PGData") != std::string::npos) {
        label = "PROGRAM";
    } else if (name.find("CBData") != std::string::npos) {
        label = "COMBI";
    } else {
        // An unknown switch is refused before anything has been drawn.
        return false;
    }
    SwitchStrip(b, label, g, write);
    return true;
}

}  // namespace n6gen
