// The framework's base of an instrument model: the owner it reports to, its
// DSP object, the open editor's layer manager, the registered listeners, the
// sample rate and block size, the current mode and page, and the model's
// lock.
//
// Listeners are added and removed on the user-interface thread while
// notifications may run on any thread, the audio thread included. The list
// is copy-on-write: a notification walks an immutable snapshot, so a listener
// added during a notification is not called by it, and the snapshot a walker
// holds is never freed or resized under it. A listener removed while a walk
// is under way is cleared from every snapshot still alive, so a walk that has
// not reached it yet passes it over, and RemoveListener returns only after
// every walk that may have picked the listener up already has ended, so the
// caller may delete it then (a walk on the remover's own thread is not
// waited for: it cannot end). Snapshots replaced by a change are freed by the
// next change made while no walk runs, or by the destructor; walkers never
// allocate, free, lock or wait.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>

#include "platform/CWynGuard.h"
#include "plugin/CPaxEditReport.h"
#include "plugin/CPaxHostListener.h"

class CPaxHostOwner;
class CPaxDsp;
class CPaxLayerManager;

class CPaxHost {
public:
    explicit CPaxHost(CPaxHostOwner* owner);
    virtual ~CPaxHost();

    CPaxHost(const CPaxHost&) = delete;
    CPaxHost& operator=(const CPaxHost&) = delete;

    virtual void VstProcess(float** in, float** out, long n) = 0;
    virtual void VstProcessReplacing(float** in, float** out, long n) = 0;
    virtual void MidiInFromOwner(uint8_t status, uint8_t data1, uint8_t data2, long delta);
    virtual void MidiInFromGUI(uint8_t status, uint8_t data1, uint8_t data2, long delta) = 0;
    virtual void MidiInProc(uint8_t status, uint8_t data1, uint8_t data2, long delta);
    virtual void PostMidiIn(long track, uint8_t status, uint8_t data1, uint8_t data2, long delta);
    virtual void SetParameter(long index, float value, long source);
    virtual void SetParameterAutomated(long index, float value, long source);
    virtual float GetParameter(long index);
    virtual void GetParameterName(long index, char* text, long size);
    // A name that fits the host interface's classic 8-byte field.
    virtual void GetParameterShortName(long index, char* text, long size) {
        GetParameterName(index, text, size);
    }
    virtual void GetParameterDisplay(long index, char* text, long size);
    virtual void GetParameterLabel(long index, char* text, long size);
    virtual void ConvertParamValueToString(long index, float value, char* text, long size);
    virtual void BeginEdit(long index);
    virtual void EndEdit(long index);
    virtual void SetProgram(long program, long source);
    virtual long GetProgram();
    virtual void SetProgramName(const char* name);
    virtual void GetProgramName(char* text, long size);
    virtual long GetChunk(void** data, bool isPreset);
    virtual long SetChunk(void* data, long size, bool isPreset);
    // A chunk SetChunk refused: the model names it and why where users see it.
    virtual void ReportRefusedChunk(const void* data, long size, bool isPreset) {
        (void)data, (void)size, (void)isPreset;
    }
    virtual void Resume();
    virtual void Suspend();
    virtual float GetSampleRate();
    virtual void SetSampleRate(float rate);
    virtual long GetBlockSize();
    virtual void SetBlockSize(long size);
    virtual void GetVendorName(char* text, long size) = 0;
    virtual void GetPluginName(char* text, long size) = 0;
    virtual long GetVersion() = 0;
    virtual void SetMode(int mode, bool force);
    virtual void PostSetMode(int newMode, int oldMode);
    virtual bool IsModeValid(int mode);
    virtual void SetPage(int page, bool force);
    virtual void PostSetPage(int newPage, int oldPage);
    virtual int GetPage();
    virtual bool IsPageValid(int page);
    virtual long UpdateGUI();
    virtual void OnPostSetMode(int newMode, int oldMode);
    virtual void OnPostSetPage(int newPage, int oldPage);

    int GetMode() const { return m_iMode; }

    // What the editor's turns compare (CPaxEditReport): a digest of what the
    // host saves (equal digests: equal chunks), the number of host
    // parameters, and whether edits made in the editor reach the host as
    // automation. Called under the model's lock.
    virtual uint64_t GetSavedStateDigest() { return 0; }
    virtual long GetNumHostParameters() { return 0; }
    virtual bool ReportsEditsAsAutomation() { return true; }
    CPaxEditReport& GetEditReport() { return m_mEditReport; }

    // Appends the listener (duplicates allowed); false when memory runs out,
    // the list unchanged.
    bool AddListener(CPaxHostListener* listener);
    // Removes the first entry equal to the listener; false when there is none.
    bool RemoveListener(CPaxHostListener* listener);
    void RemoveAllListeners();
    int32_t GetListenerCount() const;

    // Set when the editor opens and cleared when it closes, under the
    // model's lock: a call made through WithLayerManager has ended before
    // the editor deletes its manager.
    void SetLayerManager(CPaxLayerManager* manager) {
        CWynGuard::Locker lock(m_mLock);
        m_pLayerManager.store(manager);
    }
    // The editor's own thread may read it directly; any other caller goes
    // through WithLayerManager.
    CPaxLayerManager* GetLayerManager() const { return m_pLayerManager.load(); }
    // Calls fn(manager) under the model's lock when an editor is open.
    template <class Fn>
    void WithLayerManager(Fn&& fn) {
        m_mEditReport.NoteNotified();
        CWynGuard::Locker lock(m_mLock);
        if (CPaxLayerManager* manager = m_pLayerManager.load()) fn(manager);
    }
    CPaxHostOwner* GetOwner() const { return m_pOwner; }
    CPaxDsp* GetDsp() const { return m_pDsp; }
    CWynGuard* GetGuard() { return &m_mLock; }

    static int GetRefCount() { return sm_iRefCount.load(); }

protected:
    // Calls fn(listener) for every registered listener, last registered
    // first, on the calling thread. Safe against listeners added or removed
    // meanwhile, on this thread or another (see the top of this file).
    // stateMayChange: false for what only shows what is played (notes, the
    // MIDI light), which the edit report need not look into.
    template <class Fn>
    void ForEachListener(Fn&& fn, bool stateMayChange = true) {
        if (stateMayChange) m_mEditReport.NoteNotified();
        WalkScope scope(this);
        ListenerArray* array = m_pListeners.load();
        if (!array) return;
        for (int32_t i = array->count - 1; i >= 0; --i) {
            CPaxHostListener* listener = array->items[i].load();
            if (listener) fn(listener);
        }
    }

    CPaxHostOwner* m_pOwner;
    CPaxDsp* m_pDsp;
    std::atomic<CPaxLayerManager*> m_pLayerManager;
    float m_fSampleRate;
    long m_iBlockSize;
    std::atomic<int> m_iMode;  // read by the audio and MIDI handling, set by the editor
    int m_iPage;
    CWynGuard m_mLock;
    CPaxEditReport m_mEditReport;

private:
    struct ListenerArray {
        int32_t count;
        ListenerArray* nextRetired;
        std::atomic<CPaxHostListener*>* items;  // count entries, right after the header
    };

    // A walk is part of a change the model is making: the user interface
    // does not step outside the lock while its listeners draw (Pin).
    class WalkScope {
    public:
        explicit WalkScope(CPaxHost* host)
            : m_pHost(host), m_iParity(host->m_iWalkEpoch.load() & 1) {
            host->m_iWalkers.fetch_add(1);
            host->m_aiEpochWalkers[m_iParity].fetch_add(1);
            ++sm_iThreadWalks;
        }
        ~WalkScope() {
            --sm_iThreadWalks;
            m_pHost->m_aiEpochWalkers[m_iParity].fetch_sub(1);
            m_pHost->m_iWalkers.fetch_sub(1);
        }
        WalkScope(const WalkScope&) = delete;
        WalkScope& operator=(const WalkScope&) = delete;

    private:
        CPaxHost* m_pHost;
        int32_t m_iParity;
        CWynGuard::Pin m_mPin;
    };

    static ListenerArray* NewListenerArray(int32_t count);
    static void FreeListenerArray(ListenerArray* array);
    // Swaps in the new snapshot, keeps the old one until no walker can hold
    // it. Called with m_mListenerWriteLock held.
    void PublishListeners(ListenerArray* array);
    void ClearFromRetired(CPaxHostListener* listener);
    bool RemoveListenerEntry(CPaxHostListener* listener);
    void FreeRetiredIfQuiet();
    // Returns when every walk begun before the call has ended (two epoch
    // flips: a walk counts itself under the parity it read).
    void WaitForWalksInProgress();

    std::atomic<ListenerArray*> m_pListeners;
    std::atomic<int32_t> m_iListenerCount;
    std::atomic<int32_t> m_iWalkers;
    std::atomic<int32_t> m_iWalkEpoch{0};
    std::atomic<int32_t> m_aiEpochWalkers[2] = {0, 0};
    // Walks under way on this thread (of any model).
    static thread_local int32_t sm_iThreadWalks;
    ListenerArray* m_pRetired;
    std::mutex m_mListenerWriteLock;

    static std::atomic<int> sm_iRefCount;
};
