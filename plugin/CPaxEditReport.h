// What the editor changed in its model, told to the host, so that the host
// knows its session is modified and its view of the parameters is current.
//
// The editor's host idle calls are turns, bracketed by Begin and End on the
// editor's thread. Begin notes a digest of the saved state and the values of
// the host parameters. A turn that dispatched input, or during which the
// model notified its listeners on the turn's thread, may have edited: End
// takes the digest again and, when it moved, tells the host each host
// parameter whose value changed without the model reporting it itself
// (automation outside any gesture; not while the model keeps editor edits
// from the host's automation), and asks the host to re-read the state and
// the program name once, at the end of the turn that runs the editor's next
// tick. The host's own calls and the audio thread run outside turns: what
// they change is never sent back. The host is called only after End has let
// go of the model's lock.
#pragma once

#include <atomic>
#include <cstdint>
#include <utility>
#include <vector>

class CPaxHost;

class CPaxEditReport {
public:
    CPaxEditReport() = default;
    CPaxEditReport(const CPaxEditReport&) = delete;
    CPaxEditReport& operator=(const CPaxEditReport&) = delete;

    // A turn of this report is running on the calling thread.
    bool InTurn() const { return sm_pTurn == this; }

    void Begin(CPaxHost& model);
    // ticked: the call ran one of the editor's ticks; input: it dispatched
    // input events.
    void End(CPaxHost& model, bool ticked, bool input);

    // The model notified its listeners (any thread): inside this report's
    // turn the turn may have edited; outside it, someone else may have.
    void NoteNotified() {
        if (InTurn())
            m_bNotified = true;
        else
            NoteOutsideChange();
    }
    // The saved state may change outside the editor's turns (the host's
    // calls, MIDI input, the editor opening or closing): the next turn reads
    // its digest afresh instead of taking the last one known.
    void NoteOutsideChange() {
        if (!InTurn()) m_uOutsideChanges.fetch_add(1, std::memory_order_relaxed);
    }
    // How many outside changes were counted (tests read it).
    uint32_t GetOutsideChangeCount() const { return m_uOutsideChanges.load(std::memory_order_relaxed); }
    // The model reported host parameter `index` to the host itself.
    void NoteReported(long index);

private:
    // The report whose outermost turn runs on this thread.
    static thread_local CPaxEditReport* sm_pTurn;

    // The host parameters' values, read at the saved state whose digest is
    // given (the model's lock held since it was taken).
    void ReadValues(CPaxHost& model, uint64_t digest);

    // Counted on any thread; read by the turns.
    std::atomic<uint32_t> m_uOutsideChanges{0};
    // The digest is the state's as of the last turn, unless the count of
    // outside changes moved since it was taken.
    bool m_bDigestKnown = false;
    uint32_t m_uOutsideSeen = 0;
    int m_iDepth = 0;
    CPaxEditReport* m_pOuter = nullptr;
    bool m_bNotified = false;
    bool m_bDisplayPending = false;
    uint64_t m_uDigest = 0;
    uint64_t m_uValuesDigest = 0;
    std::vector<float> m_afValues;
    std::vector<uint8_t> m_abReported;
    std::vector<std::pair<long, float>> m_aChanged;
};
