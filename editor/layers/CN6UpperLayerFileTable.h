// The upper strip's file dialogs as data: for each kind (the dialog's user
// data) whether it opens or saves, its title, its file-type entries, the
// name a save dialog offers and which model file it loads or saves.
#pragma once

enum class WynWriteRefusal;  // platform/WynWriteRefusal.h

class CN6UpperLayerFileTable {
public:
    CN6UpperLayerFileTable() = delete;

    enum Kind : long {
        kLoadAll = 0,
        kLoadCombi = 1,
        kLoadMulti = 2,
        kLoadProg = 3,
        kSaveAll = 4,
        kSaveCombi = 5,
        kSaveMulti = 6,
        kSaveProg = 7,
        kNone = 8,  // no dialog
        kLoadCCMap = 9,
        kSaveCCMap = 10,
    };
    static constexpr int kKindCount = 11;

    // What the kind's file holds: it picks the model's loader, saver and
    // remembered name.
    enum Data { kDataAll, kDataCombi, kDataMulti, kDataProg, kDataCCMap };

    struct Def {
        long kind;
        bool save;
        Data data;
        const char* title;        // printf form taking the plug-in name
        const char* entries[2];   // printf forms taking the plug-in name; null: none
        const char* untitled;     // the name a save dialog offers when the model remembers none
        const char* extension;
        const char* failure;      // told when the chosen file cannot be loaded or saved
    };
    static const Def sm_amDialogs[10];
    static const Def* Find(long kind);

    // The all-data save dialog's name for each entry (own file, bank).
    static const char* const sm_aszAllDataNames[2];
    // Told when a bank file cannot be loaded.
    static const char* const sm_szBankLoadFailed;
    // Told when a save writes nothing: no file type chosen, a name that is
    // not one file name, a file that cannot be written (the old one kept),
    // a name (or a folder on its path) that is another user's link in a shared
    // folder, a name that is another user's file in a shared folder, one
    // the system lets only its owner, the folder's owner or a privileged
    // user replace (in a sticky folder), an append-only file.
    static const char* const sm_szNoFileType;
    static const char* const sm_szBadSaveName;
    static const char* const sm_szSaveFailed;
    static const char* const sm_szLinkNotFollowed;
    static const char* const sm_szOthersFileNotReplaced;
    static const char* const sm_szStickyFileNotReplaced;
    static const char* const sm_szAppendOnlyNotReplaced;
    // Told when the default all data or controller map (the Save menu's
    // Make Current ... Default) cannot be written with no file in its place,
    // or is refused for such a link or file.
    static const char* const sm_szDefaultSaveFailed;
    static const char* const sm_szDefaultLinkNotFollowed;
    static const char* const sm_szDefaultOthersFileNotReplaced;
    static const char* const sm_szDefaultStickyFileNotReplaced;
    static const char* const sm_szDefaultAppendOnlyNotReplaced;

    // Which of them a failed save tells: a dialog's, and a default's with
    // or without a file left in its place.
    static const char* SaveFailure(WynWriteRefusal refusal);
    static const char* DefaultSaveFailure(WynWriteRefusal refusal, bool fileKept);
};
