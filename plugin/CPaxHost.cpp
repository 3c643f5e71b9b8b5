/*
 * Supplies the default behaviour of an instrument model and the machinery that tells others about
 * its changes. Most virtual methods here do nothing or return empty values until a derived class
 * overrides them; automation and edit gestures go to the owner when there is one. Mode and page
 * changes pass through a validity check, then reach the model's hook, the open editor's layer
 * manager and the listeners in turn. Listener changes build a new snapshot under a write lock,
 * swap it in, clear the removed entry from the old ones and then wait for running walks.
 */
#include "plugin/CPaxHost.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <thread>

#include "plugin/CPaxHostOwner.h"
#include "plugin/CPaxLayerManager.h"

std::atomic<int> CPaxHost::sm_iRefCount{0};

namespace {

// Leaves a valid empty string for callers that ignore the missing override; a null buffer or a
// size of 0 or less is left untouched.
void ClearText(char* text, long size) {
    if (text && size > 0) text[0] = 0;
}

}  // namespace

// The rate and block size are starting values that hold until the setters are called. The owner
// may be null, and each use of it here checks for that.
CPaxHost::CPaxHost(CPaxHostOwner* owner)
    : m_pOwner(owner),
      m_pDsp(nullptr),
      m_pLayerManager(nullptr),
      m_fSampleRate(48000.0f),
      m_iBlockSize(1024),
      m_iMode(0),
      m_iPage(0),
      m_pListeners(nullptr),
      m_iListenerCount(0),
      m_iWalkers(0),
      m_pRetired(nullptr) {
    ++sm_iRefCount;
}

CPaxHost::~CPaxHost() {
    // Comes first because it stops new walks from finding listeners and waits for running ones. It
    // frees the old snapshots only when no walker is counted, so the loop below takes whatever
    // remains.
    RemoveAllListeners();
    {
        std::lock_guard<std::mutex> lock(m_mListenerWriteLock);
        // Nobody can walk a model that is being destroyed.
        while (m_pRetired) {
            ListenerArray* next = m_pRetired->nextRetired;
            FreeListenerArray(m_pRetired);
            m_pRetired = next;
        }
    }
    --sm_iRefCount;
}

void CPaxHost::MidiInFromOwner(uint8_t, uint8_t, uint8_t, long) {}
void CPaxHost::MidiInProc(uint8_t, uint8_t, uint8_t, long) {}
void CPaxHost::PostMidiIn(long, uint8_t, uint8_t, uint8_t, long) {}
void CPaxHost::SetParameter(long, float, long) {}

void CPaxHost::SetParameterAutomated(long index, float value, long source) {
    // Noted before the owner is called, so that the end of an editor turn does not report the same
    // parameter to the host a second time. Outside a turn the note has no effect.
    m_mEditReport.NoteReported(index);
    if (m_pOwner) m_pOwner->PaxHostOwnerSetParameterAutomated(index, value, source);
}

float CPaxHost::GetParameter(long) { return 0.0f; }
void CPaxHost::GetParameterName(long, char* text, long size) { ClearText(text, size); }
void CPaxHost::GetParameterDisplay(long, char* text, long size) { ClearText(text, size); }
void CPaxHost::GetParameterLabel(long, char* text, long size) { ClearText(text, size); }
void CPaxHost::ConvertParamValueToString(long, float, char* text, long size) { ClearText(text, size); }

void CPaxHost::BeginEdit(long index) {
    if (m_pOwner) m_pOwner->PaxHostOwnerBeginEdit(index);
}

void CPaxHost::EndEdit(long index) {
    if (m_pOwner) m_pOwner->PaxHostOwnerEndEdit(index);
}

void CPaxHost::SetProgram(long, long) {}
long CPaxHost::GetProgram() { return 0; }
void CPaxHost::SetProgramName(const char*) {}
// Unlike the parameter texts, the buffer is not cleared here, so a caller must not read it as a
// string unless it was set beforehand or a derived class fills it.
void CPaxHost::GetProgramName(char*, long) {}

long CPaxHost::GetChunk(void** data, bool) {
    if (data) *data = nullptr;
    return 0;
}

long CPaxHost::SetChunk(void*, long, bool) { return 0; }
void CPaxHost::Resume() {}
void CPaxHost::Suspend() {}
float CPaxHost::GetSampleRate() { return m_fSampleRate; }
void CPaxHost::SetSampleRate(float rate) { m_fSampleRate = rate; }
long CPaxHost::GetBlockSize() { return m_iBlockSize; }
void CPaxHost::SetBlockSize(long size) { m_iBlockSize = size; }

void CPaxHost::SetMode(int mode, bool force) {
    if (!IsModeValid(mode)) return;
    // The mode starts at 0, so a valid SetMode(0, false) on a new model does nothing, while
    // SetMode(0, true) runs the whole notification with old and new both 0.
    if (!force && mode == m_iMode) return;
    int old = m_iMode;
    // Stored before the notification, so that hooks and listeners calling GetMode already see the
    // new value; the old one travels as an argument.
    m_iMode = mode;
    PostSetMode(mode, old);
}

void CPaxHost::PostSetMode(int newMode, int oldMode) {
    OnPostSetMode(newMode, oldMode);
    // The model's lock is taken for this call only and let go before the listeners are walked.
    WithLayerManager([&](CPaxLayerManager* manager) { manager->PostSetMode(newMode, oldMode); });
    ForEachListener([&](CPaxHostListener* l) { l->OnPaxHostModeChanged(newMode, oldMode); });
}

// Refuses every mode, so SetMode has no effect, even when forced, until a derived class overrides
// this.
bool CPaxHost::IsModeValid(int) { return false; }

void CPaxHost::SetPage(int page, bool force) {
    if (!IsPageValid(page)) return;
    if (!force && page == m_iPage) return;
    int old = m_iPage;
    m_iPage = page;
    PostSetPage(page, old);
}

void CPaxHost::PostSetPage(int newPage, int oldPage) {
    OnPostSetPage(newPage, oldPage);
    WithLayerManager([&](CPaxLayerManager* manager) { manager->PostSetPage(newPage, oldPage); });
    ForEachListener([&](CPaxHostListener* l) { l->OnPaxHostPageChanged(newPage, oldPage); });
}

int CPaxHost::GetPage() { return m_iPage; }
bool CPaxHost::IsPageValid(int) { return false; }
long CPaxHost::UpdateGUI() { return 0; }
void CPaxHost::OnPostSetMode(int, int) {}
void CPaxHost::OnPostSetPage(int, int) {}

// Listener list.

CPaxHost::ListenerArray* CPaxHost::NewListenerArray(int32_t count) {
    using Slot = std::atomic<CPaxHostListener*>;
    // The slots lie directly behind the header in the same allocation, so the header's size must
    // be a multiple of the slot's alignment.
    static_assert(sizeof(ListenerArray) % alignof(Slot) == 0);
    size_t slots = static_cast<size_t>(count > 0 ? count : 1);
    void* memory = std::malloc(sizeof(ListenerArray) + sizeof(Slot) * slots);
    if (!memory) return nullptr;
    auto* array = new (memory) ListenerArray;
    array->count = count;
    array->nextRetired = nullptr;
    array->items = reinterpret_cast<Slot*>(static_cast<char*>(memory) + sizeof(ListenerArray));
    for (size_t i = 0; i < slots; ++i) new (&array->items[i]) Slot(nullptr);
    return array;
}

void CPaxHost::FreeListenerArray(ListenerArray* array) {
    // One call releases header and slots together, as they share one block; the listeners
    // themselves are not owned and stay untouched.
    std::free(array);
}

void CPaxHost::PublishListeners(ListenerArray* array) {
    // The swap comes before any look at the walker count: a walk that starts later can load only
    // the new snapshot. The old one is kept on the retired list, since a walk may still be reading
    // it. A null array means an empty list.
    ListenerArray* old = m_pListeners.exchange(array);
    m_iListenerCount.store(array ? array->count : 0);
    if (old) {
        old->nextRetired = m_pRetired;
        m_pRetired = old;
    }
}

void CPaxHost::ClearFromRetired(CPaxHostListener* listener) {
    for (ListenerArray* a = m_pRetired; a; a = a->nextRetired) {
        for (int32_t i = 0; i < a->count; ++i) {
            CPaxHostListener* expected = listener;
            // Stops after one entry per snapshot, so a listener registered twice keeps its other
            // registration. The exchange writes only if the slot still holds this listener.
            if (a->items[i].compare_exchange_strong(expected, nullptr)) break;
        }
    }
}

thread_local int32_t CPaxHost::sm_iThreadWalks = 0;

void CPaxHost::WaitForWalksInProgress() {
    // A walk of this thread (a listener removing a listener) cannot end
    // while we wait.
    if (sm_iThreadWalks > 0) return;
    // The editor waits outside its hold of the model's lock.
    CWynGuard::StepOut outside;
    // Listeners only record, so a walk is short; one that is stuck (a
    // listener waiting for the thread that waits here) is given up on after
    // a while rather than hanging the host.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    // Walks count themselves under the parity they read, and that reading may be stale. From epoch
    // 4, the first pass moves to 5 and waits for the even counter, the second moves to 6 and waits
    // for the odd one. A single pass would miss a walk that read epoch 3 and counted itself as odd
    // after the move to 4. Flipping first also sends new walks to the other counter, so they do
    // not prolong the wait.
    for (int phase = 0; phase < 2; ++phase) {
        const int32_t old = m_iWalkEpoch.fetch_add(1) & 1;
        for (int spins = 0; m_aiEpochWalkers[old].load() != 0; ++spins) {
            // Short walks are waited out by yielding 64 times; after that the thread sleeps 200
            // microseconds between looks and starts checking the time limit.
            if (spins < 64) {
                std::this_thread::yield();
                continue;
            }
            if (std::chrono::steady_clock::now() > giveUp) {
                std::fprintf(stderr, "N6 Vx: a model notification did not end; a listener is removed during it\n");
                return;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }
}

void CPaxHost::FreeRetiredIfQuiet() {
    // A walker counts itself before it loads the snapshot pointer, and the
    // pointer was swapped before this check: with no walker counted now, no
    // one can hold a retired snapshot.
    if (m_iWalkers.load() != 0) return;
    while (m_pRetired) {
        ListenerArray* next = m_pRetired->nextRetired;
        FreeListenerArray(m_pRetired);
        m_pRetired = next;
    }
}

bool CPaxHost::AddListener(CPaxHostListener* listener) {
    std::lock_guard<std::mutex> lock(m_mListenerWriteLock);
    ListenerArray* current = m_pListeners.load();
    int32_t count = current ? current->count : 0;
    // Sized for the old count plus one, which is an upper bound: with 3 entries of which one was
    // cleared, there is room for 4 and the final count is 3. Until the array is published a failed
    // allocation leaves the list unchanged.
    ListenerArray* array = NewListenerArray(count + 1);
    if (!array) return false;
    int32_t n = 0;
    for (int32_t i = 0; i < count; ++i) {
        // Entries cleared in place (see RemoveListener) are dropped.
        if (CPaxHostListener* l = current->items[i].load()) array->items[n++].store(l);
    }
    array->items[n++].store(listener);
    array->count = n;
    PublishListeners(array);
    FreeRetiredIfQuiet();
    return true;
}

bool CPaxHost::RemoveListener(CPaxHostListener* listener) {
    // The entry is gone from the snapshots when this returns, but a walk may already have picked
    // the listener up, hence the wait that follows.
    if (!RemoveListenerEntry(listener)) return false;
    // Outside the write lock: a listener still running may add or remove
    // listeners itself.
    WaitForWalksInProgress();
    return true;
}

bool CPaxHost::RemoveListenerEntry(CPaxHostListener* listener) {
    std::lock_guard<std::mutex> lock(m_mListenerWriteLock);
    ListenerArray* current = m_pListeners.load();
    if (!current || !listener) return false;
    int32_t found = -1;
    for (int32_t i = 0; i < current->count; ++i) {
        if (current->items[i].load() == listener) {
            found = i;
            break;
        }
    }
    if (found < 0) return false;
    // Counts the filled entries, the found one included. With 3 live the new snapshot holds 2;
    // with 1 live no array is needed and null is published, which must not be confused with a
    // failed allocation.
    int32_t live = 0;
    for (int32_t i = 0; i < current->count; ++i)
        if (current->items[i].load()) ++live;
    ListenerArray* array = live > 1 ? NewListenerArray(live - 1) : nullptr;
    if (live > 1 && !array) {
        // No memory for a new snapshot: clear the entry in place; walkers
        // and later changes pass over empty entries.
        current->items[found].store(nullptr);
        // Only the published number drops; the snapshot's own count still covers the empty slot,
        // because walkers use it as their bound.
        m_iListenerCount.fetch_sub(1);
        ClearFromRetired(listener);
        return true;
    }
    if (array) {
        int32_t n = 0;
        for (int32_t i = 0; i < current->count; ++i) {
            CPaxHostListener* l = current->items[i].load();
            if (i != found && l) array->items[n++].store(l);
        }
        array->count = n;
    }
    PublishListeners(array);
    // Walks under way on the old snapshots must not reach it any more, and
    // one that is inside it already has to leave first.
    ClearFromRetired(listener);
    FreeRetiredIfQuiet();
    return true;
}

void CPaxHost::RemoveAllListeners() {
    {
        std::lock_guard<std::mutex> lock(m_mListenerWriteLock);
        // Publishing null puts the current snapshot on the retired list too, so the loop below
        // clears it along with the older ones.
        PublishListeners(nullptr);
        for (ListenerArray* a = m_pRetired; a; a = a->nextRetired)
            for (int32_t i = 0; i < a->count; ++i) a->items[i].store(nullptr);
        FreeRetiredIfQuiet();
    }
    WaitForWalksInProgress();
}

int32_t CPaxHost::GetListenerCount() const {
    // Entries cleared in place are not included, so this can be lower than the current snapshot's
    // own count.
    return m_iListenerCount.load();
}
