/*
 * Supplies the fixed data and message texts behind the load and save dialogs. A dialog's kind is
 * looked up with Find, which gives the row holding its title, file-type entries, offered name,
 * extension and failure text. When a save fails, one of two functions turns the refusal reason
 * into the sentence to show, one for dialog saves and one for defaults. Everything here is
 * constant and the texts are string literals, so returned pointers stay valid for the whole run
 * and must not be freed.
 */
#include "editor/layers/CN6UpperLayerFileTable.h"

#include "platform/WynWriteRefusal.h"

using T = CN6UpperLayerFileTable;

namespace {
// Unlike the other entries, these two spell out the product name and hold no %s, so a plug-in name
// passed when formatting them is ignored.
constexpr const char* kAllEntry = "N6 Vx All Data (*.n6vxall)";
constexpr const char* kBankEntry = "N6 Vx All Data (*.fxb)";
constexpr const char* kBankFailed = "Failed to load a bank file.";
// This promises that an old file survives, so it fits only failures where that holds;
// DefaultSaveFailure checks before using it.
constexpr const char* kSaveFailed = "Failed to save the file. An existing file of that name is kept.";
}  // namespace

// Row position is not the kind: kNone (8) has no row, so kLoadCCMap (9) sits at index 8 and
// kSaveCCMap (10) at index 9. Go through Find instead of indexing by kind. A new row also needs
// the array size raised here and in the header.
const T::Def T::sm_amDialogs[10] = {
    {kLoadAll, false, kDataAll, "Load a %s all data.", {kAllEntry, kBankEntry}, nullptr, nullptr, kBankFailed},
    {kLoadCombi, false, kDataCombi, "Load a %s 1 combi.", {"%s 1 Combi Data (*.n6vxcombi)", nullptr}, nullptr, nullptr,
     "Failed to load a combination file."},
    {kLoadMulti, false, kDataMulti, "Load a %s 1 multi.", {"%s 1 Multi Data (*.n6vxmulti)", nullptr}, nullptr, nullptr,
     "Failed to load a multi file."},
    {kLoadProg, false, kDataProg, "Load a %s 1 prog.", {"%s 1 Prog Data (*.n6vxprog)", nullptr}, nullptr, nullptr,
     "Failed to load a program file."},
    {kSaveAll, true, kDataAll, "Save a %s all data.", {kAllEntry, kBankEntry}, "Untitled All", ".n6vxall", kSaveFailed},
    {kSaveCombi, true, kDataCombi, "Save a %s 1 combi.", {nullptr, nullptr}, "Untitled Combi", ".n6vxcombi", kSaveFailed},
    {kSaveMulti, true, kDataMulti, "Save a %s 1 multi.", {nullptr, nullptr}, "Untitled Multi", ".n6vxmulti", kSaveFailed},
    {kSaveProg, true, kDataProg, "Save a %s 1 prog.", {nullptr, nullptr}, "Untitled Prog", ".n6vxprog", kSaveFailed},
    {kLoadCCMap, false, kDataCCMap, "Load a %s controller map.", {"%s Controller Map (*.cmap)", nullptr}, nullptr,
     nullptr, "Failed to load a controller map file."},
    {kSaveCCMap, true, kDataCCMap, "Save a %s controller map.", {nullptr, nullptr}, "Untitled Controller Map", ".cmap",
     kSaveFailed},
};

// Scans for a matching kind field; kNone and unknown numbers match no row and give null, so
// callers must check the result.
const T::Def* T::Find(long kind) {
    for (const Def& d : sm_amDialogs)
        if (d.kind == kind) return &d;
    return nullptr;
}

const char* const T::sm_aszAllDataNames[2] = {"Untitled All.n6vxall", "Untitled Bank.fxb"};
const char* const T::sm_szBankLoadFailed = kBankFailed;
const char* const T::sm_szNoFileType = "Choose a file type. Nothing was saved.";
const char* const T::sm_szBadSaveName = "The name must be one file name, without \"/\". Nothing was saved.";
const char* const T::sm_szSaveFailed = kSaveFailed;
const char* const T::sm_szLinkNotFollowed =
    "The name, or a folder on its path, is a link of another user in a shared folder, which is not followed. "
    "Nothing was saved.";
const char* const T::sm_szOthersFileNotReplaced =
    "The name is a file of another user in a shared folder, which is not replaced. Nothing was saved.";
const char* const T::sm_szStickyFileNotReplaced =
    "The name is a file of another user in a sticky folder, which only its owner, the folder's owner or a "
    "privileged user may replace. Nothing was saved.";
const char* const T::sm_szAppendOnlyNotReplaced =
    "The name is an append-only file, which no one may replace. Nothing was saved.";
const char* const T::sm_szDefaultSaveFailed = "Failed to save the default. Nothing was saved.";
const char* const T::sm_szDefaultLinkNotFollowed =
    "Failed to save the default: its file, or a folder on its path, is a link of another user in a shared folder, "
    "which is not followed. Nothing was saved.";
const char* const T::sm_szDefaultOthersFileNotReplaced =
    "Failed to save the default: its file is another user's in a shared folder, which is not replaced. Nothing was "
    "saved.";
const char* const T::sm_szDefaultStickyFileNotReplaced =
    "Failed to save the default: its file is another user's in a sticky folder, which only its owner, the folder's "
    "owner or a privileged user may replace. Nothing was saved.";
const char* const T::sm_szDefaultAppendOnlyNotReplaced =
    "Failed to save the default: its file is append-only, so no one may replace it. Nothing was saved.";

// kNone leaves the switch and gets the general text, as would a value without a case, so a newly
// added refusal needs its own case to be explained.
const char* T::SaveFailure(WynWriteRefusal refusal) {
    switch (refusal) {
    case WynWriteRefusal::kLink: return sm_szLinkNotFollowed;
    case WynWriteRefusal::kOthersFile: return sm_szOthersFileNotReplaced;
    case WynWriteRefusal::kStickyFile: return sm_szStickyFileNotReplaced;
    case WynWriteRefusal::kAppendOnly: return sm_szAppendOnlyNotReplaced;
    case WynWriteRefusal::kNone: break;
    }
    return sm_szSaveFailed;
}

// A named refusal wins whatever fileKept says. The flag matters only without one: kNone with true
// gives the text saying the existing file is kept, kNone with false the one saying the default was
// not saved.
const char* T::DefaultSaveFailure(WynWriteRefusal refusal, bool fileKept) {
    switch (refusal) {
    case WynWriteRefusal::kLink: return sm_szDefaultLinkNotFollowed;
    case WynWriteRefusal::kOthersFile: return sm_szDefaultOthersFileNotReplaced;
    case WynWriteRefusal::kStickyFile: return sm_szDefaultStickyFileNotReplaced;
    case WynWriteRefusal::kAppendOnly: return sm_szDefaultAppendOnlyNotReplaced;
    case WynWriteRefusal::kNone: break;
    }
    return fileKept ? sm_szSaveFailed : sm_szDefaultSaveFailed;
}
