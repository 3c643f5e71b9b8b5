// The events a connection holds when a pump begins, taken one at a time.
// Those that come meanwhile wait in Xlib's queue for the next pump: a
// client that keeps sending (a host hiding and showing its window over and
// over, another program asking for our selection) never keeps a pump, and
// the host's call it runs in, going.
#pragma once

typedef struct _XDisplay Display;
typedef union _XEvent XEvent;

class CWynX11EventBatch {
public:
    // Sends the requests made so far, then counts what has arrived.
    explicit CWynX11EventBatch(Display* display);

    CWynX11EventBatch(const CWynX11EventBatch&) = delete;
    CWynX11EventBatch& operator=(const CWynX11EventBatch&) = delete;

    // The batch's next event, taken; false once the batch is spent.
    bool Next(XEvent* event);
    // The same, left in the queue.
    bool Peek(XEvent* event);
    // The next event of window that mask selects (of that type), taken from
    // anywhere in the queue; each such look counts against the batch.
    bool NextOfWindow(unsigned long window, long mask, XEvent* event);
    bool NextOfWindowTyped(unsigned long window, int type, XEvent* event);

private:
    bool Any() const;

    Display* m_pDisplay;
    int m_iLeft;
};
