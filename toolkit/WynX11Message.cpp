/*
 * Fills a zeroed XEvent by hand and sends it straight to another client's window. The empty event
 * mask makes the server deliver it to the client that created that window, whatever events it
 * selected. Nothing waits for a reply, so each function flushes to get the event out.
 */
#include "toolkit/WynX11Message.h"

#include <cstring>

#include <X11/Xlib.h>

#include "toolkit/CWynX11ErrorTrap.h"

void WynX11SendMessage(Display* display, unsigned long to, unsigned long type, unsigned long from,
                       long l1, long l2, long l3, long l4) {
    XEvent e;
    std::memset(&e, 0, sizeof e);
    e.xclient.type = ClientMessage;
    e.xclient.display = display;
    e.xclient.window = to;
    e.xclient.message_type = type;
    // With format 32 Xlib takes the words as longs, and only the low 32 bits of each travel.
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(from);
    e.xclient.data.l[1] = l1;
    e.xclient.data.l[2] = l2;
    e.xclient.data.l[3] = l3;
    e.xclient.data.l[4] = l4;
    CWynX11ErrorTrap trap(display);  // the other side may be gone
    XSendEvent(display, to, False, NoEventMask, &e);
    XFlush(display);
}

void WynX11AnswerSelection(Display* display, const XSelectionRequestEvent& request, Atom property) {
    XEvent reply;
    std::memset(&reply, 0, sizeof reply);
    reply.xselection.type = SelectionNotify;
    reply.xselection.display = display;
    reply.xselection.requestor = request.requestor;
    reply.xselection.selection = request.selection;
    reply.xselection.target = request.target;
    reply.xselection.time = request.time;
    reply.xselection.property = property;
    XSendEvent(display, request.requestor, False, NoEventMask, &reply);
    XFlush(display);
}
