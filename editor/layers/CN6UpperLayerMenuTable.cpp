/*
 * Fills the constant tables that CN6UpperLayer builds, disables, asks about and places its popup
 * menus from, and looks rows up in them. Creation walks sm_amMenus, each refresh subtracts the
 * sm_amDisable rows of the current mode, and tracking takes its position from sm_amAnchors. An
 * item is known by its position in its array, so the item arrays, the disable rows and the
 * kFileItem to kLogoItem constants in the header must change together. The three lookups are
 * linear searches that return null when nothing matches.
 */
#include "editor/layers/CN6UpperLayerMenuTable.h"

namespace {

using Item = CN6UpperLayerMenuTable::Item;
// Goes to InsertItem as the item's flags. A separator takes up a position like any other row, so
// the items below it count it.
constexpr unsigned int kSep = 1;

constexpr Item kFileItems[] = {{"Load", nullptr, 0}, {"Save", nullptr, 0}, {"Import", nullptr, 0}};
constexpr Item kLoadItems[] = {
    {"All Data...", nullptr, 0},  {"1 Combination...", nullptr, 0},  {"1 Multi...", nullptr, 0},
    {"1 Program...", nullptr, 0}, {"Controller Map...", nullptr, 0},
};
// The separator is position 5, which puts the two Make Current items at 6 and 7, the values of
// kSaveItemAllDefault and kSaveItemCCMapDefault.
constexpr Item kSaveItems[] = {
    {"All Data...", nullptr, 0},
    {"1 Combination...", nullptr, 0},
    {"1 Multi...", nullptr, 0},
    {"1 Program...", nullptr, 0},
    {"Controller Map...", nullptr, 0},
    {"", nullptr, kSep},
    {"Make Current All Data Default", nullptr, 0},
    {"Make Current Controller Map Default", nullptr, 0},
};
constexpr Item kImportItems[] = {
    {"All Data...", nullptr, 0},      {"All Combination...", nullptr, 0}, {"All Program...", nullptr, 0},
    {"1 Combination...", nullptr, 0}, {"1 Program...", nullptr, 0},       {"Global Data...", nullptr, 0},
};
// Position 2, "Program", is the row kWriteSub hangs from.
constexpr Item kWriteItems[] = {{"Combination", nullptr, 0}, {"Selected Program", nullptr, 0}, {"Program", nullptr, 0}};
constexpr Item kWriteSubItems[] = {
    {"Timbre 1", "Track 1", 0}, {"Timbre 2", "Track 2", 0}, {"Timbre 3", "Track 3", 0}, {"Timbre 4", "Track 4", 0},
    {"Timbre 5", "Track 5", 0}, {"Timbre 6", "Track 6", 0}, {"Timbre 7", "Track 7", 0}, {"Timbre 8", "Track 8", 0},
};
// Separators at 3 and 5 put All Clear at 4 and Pre Load at 6, as kUtilityItemAllClear and
// kUtilityItemPreLoad expect.
constexpr Item kUtilityItems[] = {
    {"Copy From Combi Mode...", nullptr, 0}, {"Copy From Multi Mode...", nullptr, 0},
    {"Copy From Prog Mode", nullptr, 0},     {"", nullptr, kSep},
    {"All Clear...", nullptr, 0},            {"", nullptr, kSep},
    {"Pre Load Data...", nullptr, 0},
};
constexpr Item kUtilitySubItems[] = {
    {"To Timbre 1...", "To Track 1...", 0}, {"To Timbre 2...", "To Track 2...", 0},
    {"To Timbre 3...", "To Track 3...", 0}, {"To Timbre 4...", "To Track 4...", 0},
    {"To Timbre 5...", "To Track 5...", 0}, {"To Timbre 6...", "To Track 6...", 0},
    {"To Timbre 7...", "To Track 7...", 0}, {"To Timbre 8...", "To Track 8...", 0},
};
constexpr Item kLogoItems[] = {
    {"All Sound Off", nullptr, 0},
    {"", nullptr, kSep},
    {"Load Controller Map...", nullptr, 0},
    {"Save Controller Map...", nullptr, 0},
    {"Show Controller Assign", nullptr, 0},
    {"", nullptr, kSep},
    {"Memory Card", nullptr, 0},
    {"About N6 Vx", nullptr, 0},
};

// Takes the length from the array's type, so a count cannot drift from its items when a row is
// added.
template <class T, int N>
constexpr int Count(const T (&)[N]) {
    return N;
}

}  // namespace

using T = CN6UpperLayerMenuTable;

// Menu ids are unique only under one root: kLoad, kWriteSub and kUtilitySub are all 1. A command
// follows from id and position, so Save's item 6 gets 2 x 256 + 6 + 1 = 519.
const T::Def T::sm_amMenus[kMenuCount] = {
    {kFile, 0, -1, 0, 6, kFileItems, Count(kFileItems)},
    {kLoad, 1, kFile, 0, 17, kLoadItems, Count(kLoadItems)},
    {kSave, 2, kFile, 1, 35, kSaveItems, Count(kSaveItems)},
    {kImport, 3, kFile, 2, 18, kImportItems, Count(kImportItems)},
    {kWrite, 0, -1, 0, 16, kWriteItems, Count(kWriteItems)},
    {kWriteSub, 1, kWrite, 2, 0, kWriteSubItems, Count(kWriteSubItems)},
    {kUtility, 0, -1, 0, 23, kUtilityItems, Count(kUtilityItems)},
    {kUtilitySub, 1, kUtility, 2, 0, kUtilitySubItems, Count(kUtilitySubItems)},
    {kLogo, 0, -1, 0, 22, kLogoItems, Count(kLogoItems)},
};

// Compares the index field because an index is not a row number: kLogo is 10 but sits in row 8.
const T::Def* T::Find(long index) {
    for (const Def& d : sm_amMenus)
        if (d.index == index) return &d;
    return nullptr;
}

// Each row is mode, menu, item position. {0, kUtility, 0}, for example, turns off "Copy From Combi
// Mode..." in Combination mode.
const T::Disable T::sm_amDisable[] = {
    // Combination
    {0, kLoad, 2},
    {0, kSave, 2},
    {0, kImport, 5},
    {0, kUtility, 0},
    // Multi
    {1, kImport, 1},
    {1, kImport, 3},
    {1, kLoad, 1},
    {1, kSave, 1},
    {1, kImport, 5},
    {1, kWrite, 0},
    {1, kUtility, 1},
    // Program
    {2, kLoad, 1},
    {2, kLoad, 2},
    {2, kSave, 1},
    {2, kSave, 2},
    {2, kImport, 1},
    {2, kImport, 3},
    {2, kImport, 5},
    {2, kWrite, 0},
    {2, kWrite, 2},
    {2, kUtility, 0},
    {2, kUtility, 1},
    {2, kUtility, 2},
    // Global: Load and Save "All Data..." and the Make Current items stay.
    {3, kLoad, 1},
    {3, kLoad, 2},
    {3, kLoad, 3},
    {3, kLoad, 4},
    {3, kSave, 1},
    {3, kSave, 2},
    {3, kSave, 3},
    {3, kSave, 4},
    {3, kImport, 1},
    {3, kImport, 2},
    {3, kImport, 3},
    {3, kImport, 4},
    {3, kUtility, 0},
    {3, kUtility, 1},
    {3, kUtility, 2},
    {3, kUtility, 3},
    {3, kUtility, 4},
    {3, kUtility, 5},
};
// The header declares sm_amDisable without a bound, so other files need this count to walk it.
const int T::sm_iDisableCount = Count(sm_amDisable);

// "Copy From Prog Mode" has no row here: it opens the submenu, which asks with
// sm_aszCopyFromProgText.
const T::Question T::sm_amUtilityQuestions[4] = {
    {kUtilityItemFromCombi, "Convert all Combi Mode Data to Multi Mode Data ?", "Copy From Combi Mode"},
    {kUtilityItemFromMulti, "Convert all Multi Mode Data to Combi Mode Data ?", "Copy From Multi Mode"},
    {kUtilityItemAllClear, "Are you sure ?", "All Clear"},
    {kUtilityItemPreLoad, "Are you sure ?", "Pre Load Data"},
};

const T::Question* T::FindUtilityQuestion(int item) {
    for (const Question& q : sm_amUtilityQuestions)
        if (q.item == item) return &q;
    return nullptr;
}

// "Timber" is the instrument's own spelling of this question.
const char* const T::sm_aszCopyFromProgText[2] = {"Convert Prog Mode Data to Timber %d ?",
                                                   "Convert Prog Mode Data to Track %d ?"};
const char* const T::sm_szSaveAllDefaultText = "Are you sure to overwrite the default all data?";
const char* const T::sm_szSaveCCMapDefaultText = "Are you sure to overwrite the default controller map?";
const char* const T::sm_szShowAssign = "Show Controller Assign";
const char* const T::sm_szHideAssign = "Hide Controller Assign";

const T::Anchor T::sm_amAnchors[4] = {
    {kFile, 35, 61, -1},
    {kWrite, 70, 61, 0},
    {kUtility, 105, 61, 0},
    {kLogo, 679, 11, -1},
};

// Only the four root menus have an anchor; a submenu index gives null.
const T::Anchor* T::FindAnchor(long menu) {
    for (const Anchor& a : sm_amAnchors)
        if (a.menu == menu) return &a;
    return nullptr;
}
