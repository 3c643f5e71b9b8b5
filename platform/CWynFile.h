// The toolkit's file object over a POSIX file descriptor.
//
// Mode bits of every open: 1 read, 2 write (callers pass 9 and 10; bit 8 and
// above are ignored). 0 means read and write when allowed, else read.
// Opening for writing only (2) creates a missing file and truncates an
// existing one, so a shorter rewrite leaves no stale tail; read and write (3)
// creates a missing file and keeps the contents.
//
// Files the instrument saves are written whole: OpenReplacing writes into a
// temporary file in the same folder and Commit renames it over the target;
// closing or destroying without Commit discards it and leaves the old file.
// The folder is opened once: the temporary file is made, renamed and
// removed in it, even if a folder on the path is swapped meanwhile.
// The temporary file's name is short and of its own (not the target's name
// lengthened), so every name the folder takes can be written this way. A
// symbolic link is written through (platform/WynWriteTarget.h): the file at
// the end of its chain is replaced, in that file's folder, and keeps its
// mode and owner; a new file gets the usual mode (the umask's). Another
// user's link in a shared sticky folder is not followed, whether it names
// the file or a folder on its path, nor another user's file there replaced;
// nor is a file the rename could not replace (in any sticky folder, one
// that is neither the writer's nor the folder owner's, unless the writer is
// privileged; an append-only one): all are refused before anything is
// written.
#pragma once

#include <cstdio>

#include "compat/MacCf.h"
#include "compat/MacTypes.h"
#include "platform/WynWriteRefusal.h"

class CWynFile {
public:
    enum { kModeRead = 1, kModeWrite = 2, kModeReadWrite = 3 };
    enum { kSeekCurrent = 0, kSeekEnd = 1, kSeekStart = 2 };

    CWynFile();
    // Closes the file when open (an uncommitted replacement is discarded).
    virtual ~CWynFile();

    CWynFile(const CWynFile&) = delete;
    CWynFile& operator=(const CWynFile&) = delete;

    virtual bool Open(const char* posixPath, int mode);
    virtual bool Close();
    virtual long Read(void* buf, long n);
    virtual long Write(const void* buf, long n);
    virtual bool SetPos(long offset, int origin);
    virtual bool GetPos(long* pos);
    virtual bool IsOpened();
    // Creates name in folder, replacing any file of that name, and opens it.
    // The name must be a single path component. Creator and type are kept
    // for callers; files here carry none.
    virtual bool MacCreateOpen(const FSRef* folder, CFStringRef name, int mode,
                               unsigned long creator, unsigned long type);
    virtual bool MacOpen(const FSSpec* spec, int mode);
    virtual bool MacOpen(const FSRef* ref, int mode);
    // Adopts an already open descriptor; the object closes it.
    virtual bool MacAttach(int fd);

    // Whole-file writing: see above. Fails with "Filename is too long."
    // when the name does not fit NameRoomIn its folder.
    bool OpenReplacing(const char* posixPath);
    // Writes all n bytes (Write takes at most a long at a time); false when
    // any fell short.
    bool WriteAll(const void* data, unsigned long n);
    // Makes what was written so far durable. Commit does it too; done first,
    // it leaves Commit only the rename, quick enough to make under a lock.
    bool Sync();
    // Renames the written temporary file into place; false (and the old
    // file kept) when any write fell short or the rename failed.
    bool Commit();

    // The last error text of a failed operation ("" after success).
    const char* GetLastError() const { return m_sError; }
    // What OpenReplacing or Commit refused at the name or on its path, the
    // reason of their sm_sz...NotFollowed and sm_sz...NotReplaced errors
    // (kNone after any other failure, or success).
    WynWriteRefusal GetRefusal() const { return m_eRefusal; }
    // OpenReplacing's error when the file, or a folder on its path, is
    // another user's link in a sticky folder all may write (not followed:
    // platform/WynWriteTarget.h).
    static const char* const sm_szLinkNotFollowed;
    // OpenReplacing's (or Commit's) error when the file at the name is
    // another user's, in a sticky folder all may write, and not the
    // folder owner's: he could read and change what is put in its place,
    // so it is not replaced.
    static const char* const sm_szOthersFileNotReplaced;
    // Their error when, in a sticky folder, the file is neither the
    // writer's nor the folder owner's and the writer is not privileged
    // (CAP_FOWNER): the system would refuse the rename.
    static const char* const sm_szStickyFileNotReplaced;
    // Their error when the file is append-only: no rename replaces it.
    static const char* const sm_szAppendOnlyNotReplaced;

    static void AddExtension(char* path, const char* ext);
    static bool RemoveExtension(char* path);
    static bool ReplaceExtension(char* path, const char* ext);
    // Bounded forms: false (path unchanged) when the result would not fit.
    static bool AddExtension(char* path, unsigned long size, const char* ext);
    static bool ReplaceExtension(char* path, unsigned long size, const char* ext);
    static bool GetFileSize(const char* posixPath, unsigned long long* size);
    // The longest file name, in bytes, that can be made in folder: what its
    // file system takes, and no more than keeps the whole path within the
    // paths files here are opened by.
    static long NameRoomIn(const char* folder);
    // A stdio stream reading the file, only when it is a regular file: a
    // FIFO, device or folder is refused at once instead of blocking.
    static FILE* OpenRegularForReading(const char* posixPath);
    // The same for the file OpenReplacing(posixPath) would replace, reached
    // as that reaches it: null when there is none, it is not a regular
    // file, or it or a link on the way is another user's that OpenReplacing
    // refuses (an append-only file, which it refuses too, is opened).
    static FILE* OpenReplacedForReading(const char* posixPath);
    // Makes the folder and every missing parent (0755), errors ignored; none
    // of them when a link on the way is one OpenReplacing refuses.
    static void MakeDirectoryRecursively(const char* posixPath);
    static bool MacChangeCreator(const FSSpec* spec, unsigned long creator);
    static bool MacChangeType(const FSSpec* spec, unsigned long type);

    // Writes n bytes as the whole new content of path (temporary + rename).
    static bool WriteWholeFile(const char* posixPath, const void* data, unsigned long n);

private:
    bool OpenFd(const char* path, int mode);
    void Fail(const char* text) {
        m_sError = text;
        m_eRefusal = WynWriteRefusal::kNone;
    }
    // Fails with the refusal's text, or with `otherwise` for none.
    void Refuse(WynWriteRefusal refusal, const char* otherwise);
    void DiscardReplacement();

    int m_iFd;                  // -1 = closed
    bool m_bWriteFailed;        // a write fell short since OpenReplacing
    bool m_bSynced;             // nothing written since the last Sync
    int m_iReplaceFolder;       // the folder OpenReplacing writes in, else -1
    char* m_pReplaceTarget;     // the name there of the file it replaces
    char* m_pReplaceTemp;       // the name there of its temporary file
    const char* m_sError;
    WynWriteRefusal m_eRefusal;
};
