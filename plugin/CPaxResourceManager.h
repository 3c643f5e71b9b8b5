// The plug-in framework's resource manager: one process-wide instance,
// shared by reference count, that holds the editor's bitmaps in the order of
// the derived class's name table, plus two small groups (card and about
// pictures) that their layers load and unload while they exist.
// Creation only checks that every editor bitmap is there and whole (header
// and end of each file) and notes its size; each picture is decoded when it
// is first asked for (what the editor shows), once for every instance.
//
// T derives from CPaxResourceManager<T> and supplies the name tables.
// Creating, releasing and the two small groups run under the UI lock.
#pragma once

#include <algorithm>
#include <cstdint>
#include <new>

#include "platform/CWynGuard.h"
#include "platform/CWynUiLock.h"
#include "toolkit/CWynBmp.h"

// Work shared by every instantiation of the template.
namespace PaxResource {

// Makes the plug-in's own bundle the toolkit's bundle (when it can be found).
void AttachPluginBundle();
// Lets go of the bundle again, so that unloading the module leaks nothing.
void DetachPluginBundle();

// Decodes the bitmap named by row `row` of a table of stride-byte rows into
// bmp; false (bmp empty) on failure.
bool LoadBmpRow(const char* names, long stride, long row, CWynBmp* bmp, unsigned char* cache,
                unsigned long cacheSize);
// Loads count bitmaps named by rows of stride bytes into a new array, in row
// order, going on after a failure. *attempted counts the rows tried. Returns
// the array (none only when it cannot be allocated, or count is 0) and sets
// *allLoaded. cacheSize > 0 asks for a shared read buffer of that size.
CWynBmp* LoadBmpGroup(const char* names, long count, long stride, unsigned long cacheSize,
                      int32_t* attempted, bool* allLoaded);

// Destroys the bitmaps last first, deletes the array, clears both.
void DestroyBmpGroup(CWynBmp*& bmps, int32_t& count);
// Checks, without decoding, that every row names a whole PNG file: its
// signature and header at the start, its end chunk at the end. Writes each
// picture's width and height into sizes (two per row). True when all pass.
// What a check found is kept for the process: a file that still has the
// identity it had then is not opened again.
bool ProbeBmpGroup(const char* names, long count, long stride, int32_t* sizes);

}  // namespace PaxResource

template <class T>
class CPaxResourceManager {
public:
    // Creates the manager (loading every editor bitmap) when none exists and
    // no user is counted, then counts one more user. False when no manager
    // exists afterwards: a bitmap failed and the manager was deleted again.
    // probed: the editor bitmaps' sizes as ProbeAhead found them (two per
    // row of the name table), or none to check them here.
    static bool CreateInstance(const int32_t* probed = nullptr) {
        CWynUiLock lock;
        if (sm_iRefCount <= 0 && !sm_pInstance) {
            T* manager = new (std::nothrow) T();
            if (!manager) return false;
            if (!manager->LoadBmps(probed)) {
                delete manager;
                return false;
            }
            sm_pInstance = manager;
            sm_iRefCount = 0;
        }
        if (!sm_pInstance) return false;
        ++sm_iRefCount;
        return true;
    }

    // One user less; the last one deletes the manager. Extra calls do nothing.
    static void DestroyInstance() {
        CWynUiLock lock;
        if (sm_iRefCount <= 0) return;
        if (--sm_iRefCount == 0) {
            T* manager = sm_pInstance;
            sm_pInstance = nullptr;
            delete manager;
        }
    }

    static T* GetInstance() { return sm_pInstance; }
    static int32_t GetRefCount() { return sm_iRefCount; }

    virtual ~CPaxResourceManager() {
        CWynUiLock lock;
        PaxResource::DestroyBmpGroup(m_pBmp, m_iBmpCount);
        PaxResource::DestroyBmpGroup(m_pCardBmp, m_iCardBmpCount);
        PaxResource::DestroyBmpGroup(m_pAboutBmp, m_iAboutBmpCount);
        delete[] m_pBmpSize;
        delete[] m_pDecoded;
        PaxResource::DetachPluginBundle();
    }

    CPaxResourceManager(const CPaxResourceManager&) = delete;
    CPaxResourceManager& operator=(const CPaxResourceManager&) = delete;

    // Each returns the first name of its table, with the row count and width.
    virtual const char* GetBmpNames(long* count, long* stride) = 0;
    virtual const char* GetCardBmpNames(long* count, long* stride) = 0;
    virtual const char* GetAboutBmpNames(long* count, long* stride) = 0;
    // Size of a shared read buffer for a group; 0 means none.
    virtual unsigned long GetBmpLoadCacheSize() { return 0; }
    virtual unsigned long GetCardBmpLoadCacheSize() { return 0; }
    virtual unsigned long GetAboutBmpLoadCacheSize() { return 0; }

    // The check CreateInstance makes of the editor bitmaps, made by itself:
    // it reads hundreds of files and needs neither the manager nor the UI
    // lock, so it can run on another thread while an instance makes the rest
    // of itself. sizes gets two values per row of T's name table
    // (T::kBmpCount rows); true when every row passed.
    static bool ProbeAhead(int32_t* sizes) {
        long count = 0, stride = 0;
        const char* names = T::BmpNameTable(&count, &stride);
        return PaxResource::ProbeBmpGroup(names, count, stride, sizes);
    }

    // Checks the editor bitmaps (or takes the sizes ProbeAhead found) and
    // notes their sizes; false (and nothing kept) when any row fails. The
    // pictures are decoded later, on demand.
    bool LoadBmps(const int32_t* probed = nullptr) {
        CWynUiLock lock;
        PaxResource::DestroyBmpGroup(m_pBmp, m_iBmpCount);
        delete[] m_pDecoded;
        m_pDecoded = nullptr;
        delete[] m_pBmpSize;
        m_pBmpSize = nullptr;
        m_iBmpCount = 0;
        long count = 0, stride = 0;
        const char* names = GetBmpNames(&count, &stride);
        if (!names || count <= 0 || count > 0x7FFFFFFF / 2) return false;
        int32_t* sizes = new (std::nothrow) int32_t[static_cast<size_t>(count) * 2]();
        if (!sizes) return false;
        if (probed) {
            std::copy(probed, probed + count * 2, sizes);
        } else if (!PaxResource::ProbeBmpGroup(names, count, stride, sizes)) {
            delete[] sizes;
            return false;
        }
        m_pBmpSize = sizes;
        m_iBmpCount = static_cast<int32_t>(count);
        return true;
    }
    // Decodes every editor bitmap not decoded yet; true when they are there.
    // A picture that fails to decode now (changed since the check) stays
    // empty, as a card picture does.
    bool DecodeBmps() {
        CWynUiLock lock;
        if (!MakeBmpRoom()) return false;
        for (long i = 0; i < m_iBmpCount; ++i) DecodeBmp(i);
        return true;
    }
    // Whether any editor bitmap was asked for, and how many are decoded.
    bool AreBmpsDecoded() const { return m_pBmp != nullptr; }
    long GetDecodedBmpCount() const {
        long n = 0;
        for (long i = 0; m_pDecoded && i < m_iBmpCount; ++i) n += m_pDecoded[i];
        return n;
    }
    // A bitmap's width and height as checked at creation, without decoding.
    bool GetBmpSize(long index, int32_t* width, int32_t* height) const {
        if (!m_pBmpSize || index < 0 || index >= m_iBmpCount) return false;
        if (width) *width = m_pBmpSize[2 * index];
        if (height) *height = m_pBmpSize[2 * index + 1];
        return true;
    }

    // The card and about groups: a picture that fails stays empty. True when
    // every picture of the group loaded.
    bool LoadCardBmps() {
        CWynUiLock lock;
        PaxResource::DestroyBmpGroup(m_pCardBmp, m_iCardBmpCount);
        long count = 0, stride = 0;
        const char* names = GetCardBmpNames(&count, &stride);
        bool ok = false;
        m_pCardBmp = PaxResource::LoadBmpGroup(names, count, stride, GetCardBmpLoadCacheSize(),
                                               &m_iCardBmpCount, &ok);
        return ok;
    }
    void UnloadCardBmps() {
        CWynUiLock lock;
        PaxResource::DestroyBmpGroup(m_pCardBmp, m_iCardBmpCount);
    }
    bool LoadAboutBmps() {
        CWynUiLock lock;
        PaxResource::DestroyBmpGroup(m_pAboutBmp, m_iAboutBmpCount);
        long count = 0, stride = 0;
        const char* names = GetAboutBmpNames(&count, &stride);
        bool ok = false;
        m_pAboutBmp = PaxResource::LoadBmpGroup(names, count, stride,
                                                GetAboutBmpLoadCacheSize(), &m_iAboutBmpCount,
                                                &ok);
        return ok;
    }
    void UnloadAboutBmps() {
        CWynUiLock lock;
        PaxResource::DestroyBmpGroup(m_pAboutBmp, m_iAboutBmpCount);
    }

    // A bitmap by its row, decoded when first asked for; none out of range
    // or when there is no room for it.
    CWynBmp* GetBmp(long index) {
        if (index < 0 || index >= m_iBmpCount) return nullptr;
        if (!m_pDecoded || !m_pDecoded[index]) {
            // Decoding takes milliseconds and needs nothing of the model.
            CWynGuard::StepOut outside(CWynGuard::Work::kLong);
            CWynUiLock lock;
            if (!MakeBmpRoom()) return nullptr;
            DecodeBmp(index);
        }
        return At(m_pBmp, m_iBmpCount, index);
    }
    CWynBmp* GetCardBmp(long index) const { return At(m_pCardBmp, m_iCardBmpCount, index); }
    CWynBmp* GetAboutBmp(long index) const { return At(m_pAboutBmp, m_iAboutBmpCount, index); }
    int32_t GetBmpCount() const { return m_iBmpCount; }
    int32_t GetCardBmpCount() const { return m_iCardBmpCount; }
    int32_t GetAboutBmpCount() const { return m_iAboutBmpCount; }

    inline static T* sm_pInstance = nullptr;
    inline static int32_t sm_iRefCount = 0;

protected:
    CPaxResourceManager()
        : m_iBmpCount(0), m_iCardBmpCount(0), m_iAboutBmpCount(0), m_pBmp(nullptr),
          m_pCardBmp(nullptr), m_pAboutBmp(nullptr) {
        CWynUiLock lock;
        PaxResource::AttachPluginBundle();
    }

    int32_t m_iBmpCount;
    int32_t m_iCardBmpCount;
    int32_t m_iAboutBmpCount;
    CWynBmp* m_pBmp;
    CWynBmp* m_pCardBmp;
    CWynBmp* m_pAboutBmp;
    int32_t* m_pBmpSize = nullptr;  // width and height of every editor bitmap
    uint8_t* m_pDecoded = nullptr;  // 1 for each editor bitmap decoded (or tried)

private:
    // The editor bitmaps' array, each still empty; false when it cannot be had.
    bool MakeBmpRoom() {
        if (m_pBmp) return true;
        if (!m_pBmpSize || m_iBmpCount <= 0) return false;
        m_pBmp = new (std::nothrow) CWynBmp[static_cast<size_t>(m_iBmpCount)];
        m_pDecoded = m_pBmp ? new (std::nothrow) uint8_t[static_cast<size_t>(m_iBmpCount)]() : nullptr;
        if (!m_pDecoded) {
            delete[] m_pBmp;
            m_pBmp = nullptr;
        }
        return m_pBmp != nullptr;
    }
    void DecodeBmp(long index) {
        if (m_pDecoded[index]) return;
        long count = 0, stride = 0;
        const char* names = GetBmpNames(&count, &stride);
        PaxResource::LoadBmpRow(names, stride, index, &m_pBmp[index], nullptr, 0);
        m_pDecoded[index] = 1;
    }

    static CWynBmp* At(CWynBmp* bmps, int32_t count, long index) {
        return (bmps && index >= 0 && index < count) ? &bmps[index] : nullptr;
    }
};
