#include "platform/CWynHostGate.h"

#include <utility>
#include <vector>

namespace {

thread_local int t_iHeld = 0;
// The waiting calls: the count is plain, so a thread that never defers (the
// audio thread among them) never touches the list.
thread_local int t_iWaiting = 0;
std::vector<std::pair<const void*, std::function<void()>>>& Waiting() {
    thread_local std::vector<std::pair<const void*, std::function<void()>>> list;
    return list;
}

void RunWaiting() {
    // Taken off the list first: a call may take a lock again and defer more.
    std::vector<std::pair<const void*, std::function<void()>>> mine;
    mine.swap(Waiting());
    t_iWaiting = 0;
    for (auto& call : mine) call.second();
}

}  // namespace

void CWynHostGate::Enter() { ++t_iHeld; }

void CWynHostGate::Leave() {
    if (--t_iHeld == 0 && t_iWaiting > 0) RunWaiting();
}

int CWynHostGate::HeldByCallingThread() { return t_iHeld; }

void CWynHostGate::Defer(const void* owner, std::function<void()> fn) {
    if (!fn) return;
    if (t_iHeld == 0) {
        fn();
        return;
    }
    Waiting().emplace_back(owner, std::move(fn));
    ++t_iWaiting;
}

void CWynHostGate::Forget(const void* owner) {
    if (t_iWaiting == 0) return;
    auto& list = Waiting();
    std::erase_if(list, [owner](const auto& call) { return call.first == owner; });
    t_iWaiting = static_cast<int>(list.size());
}
