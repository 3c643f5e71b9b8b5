/*
 * Sleeps on the caller's X connection and those of this thread's windows together, repairing
 * uncovered windows before and after. True does not promise an event: a timeout and an interrupted
 * poll return it too, so callers check XPending again.
 */
#include "toolkit/WynX11ModalWait.h"

#include <cerrno>
#include <vector>

#include <X11/Xlib.h>
#include <poll.h>

#include "toolkit/CWynModalLoop.h"
#include "toolkit/CWynX11Window.h"

bool WynX11ModalWait(Display* display, int timeoutMs) {
    CWynX11Window::RepairUncovered(false);
    // Events Xlib has already read no longer make the socket readable, so poll would sleep over
    // them.
    if (XPending(display)) return true;
    std::vector<pollfd> fds{{ConnectionNumber(display), POLLIN, 0}};
    for (int fd : CWynX11Window::ConnectionsOfThisThread()) fds.push_back({fd, POLLIN, 0});
    if (CWynModalLoop::Poll(fds.data(), fds.size(), timeoutMs) < 0) return errno == EINTR;
    if (CWynModalLoop::IsCurrentEnded()) return false;
    if (fds[0].revents & (POLLERR | POLLHUP | POLLNVAL)) return false;
    bool broken = false;
    for (size_t i = 1; i < fds.size(); ++i) broken = broken || (fds[i].revents & (POLLERR | POLLHUP | POLLNVAL));
    // A dead connection makes poll return at once each time.
    if (broken && !fds[0].revents) {
        // A window's connection is gone: its owner finds out at its tick;
        // meanwhile wait on our own alone rather than spin.
        pollfd own{ConnectionNumber(display), POLLIN, 0};
        if (CWynModalLoop::Poll(&own, 1, timeoutMs) < 0) return errno == EINTR;
        if (CWynModalLoop::IsCurrentEnded()) return false;
        if (own.revents & (POLLERR | POLLHUP | POLLNVAL)) return false;
    }
    CWynX11Window::RepairUncovered(false);
    return true;
}
