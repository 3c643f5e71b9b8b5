// The clipboard as the X11 CLIPBOARD selection, so that copy and paste work
// between instances in different hosts. A flavour is offered as the target
// "application/x-n6vx-" followed by its four characters (the program flavour
// 'N6p_' is "application/x-n6vx-N6p_"), with the bytes as they are.
//
// Flavours are small records: a put above kMaxBytes is refused, so no
// incremental transfer is needed; an answer of another client that is
// larger, incremental, of another type or format is refused unread.
//
// The store has a display connection and an unmapped window of its own. As
// owner it answers other clients when the editor's windows poll their
// events (Pump) and while a read of its own waits. A read waits at most
// kWaitMs for the owner, so a silent owner never hangs the host's UI thread.
// When this process owns the selection, reads are served from its bytes.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "toolkit/CWynClipboard.h"

typedef struct _XDisplay Display;

class CWynX11Clipboard : public CWynClipboard::Store {
public:
    static constexpr unsigned int kMaxBytes = 64 * 1024;
    static constexpr int kWaitMs = 800;

    // Makes the selection the clipboard of the process (once a display can
    // be opened); false without a display: the in-process store stays.
    static bool Activate();
    // Answers what other clients asked of the selection meanwhile.
    static void Pump();
    // "application/x-n6vx-" + the type's four characters.
    static std::string TargetName(unsigned int type);

    bool Empty() override;
    bool Put(unsigned int type, const void* data, unsigned int size) override;
    bool Get(unsigned int type, void* buffer, unsigned int size, unsigned int* stored) override;
    bool Has(unsigned int type) override;

    ~CWynX11Clipboard() override;

private:
    CWynX11Clipboard() = default;
    static CWynX11Clipboard& Instance();

    bool Open();
    void Close();
    // A forked child does not use its parent's connection (the socket is
    // shared): it opens its own when activated.
    bool Ready() const;
    bool Claim();
    bool OwnedByUs();
    unsigned long TargetAtom(unsigned int type);
    void PumpLocked();
    // A request to us answered, a loss of the selection noted.
    void Handle(const void* event);
    void Answer(const void* request);
    // Asks the owner for target and reads its answer of type/format into
    // out (at most maxBytes), waiting at most kWaitMs.
    bool Fetch(unsigned long target, unsigned long type, int format, unsigned int maxBytes,
               std::vector<unsigned char>& out);
    bool ReadAnswer(unsigned long type, int format, unsigned int maxBytes, std::vector<unsigned char>& out);
    static void OnConnectionLost(Display*, void* self);

    std::mutex m_mutex;
    Display* m_pDisplay = nullptr;
    unsigned long m_uWindow = 0;
    bool m_bDead = false;
    long m_iProcess = 0;  // the process the connection was opened in
    unsigned long m_uClipboard = 0, m_uTargets = 0, m_uProperty = 0;
    // What we offer while we own the selection.
    bool m_bFull = false;
    unsigned int m_uType = 0;
    std::vector<unsigned char> m_aBytes;
};
