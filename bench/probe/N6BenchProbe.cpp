// n6vx-bench-probe: pays once what a host's fresh process pays, and prints
// the figures as "key=value" lines for the benchmarks that start it.
//
//   n6vx-bench-probe load PLUGIN
//       dlopen, a first instance (entry + open), its close, a second
//       instance and its close, then dlclose.
//   n6vx-bench-probe editor PLUGIN SECONDS
//       on $DISPLAY: an instance whose editor opens in a window of ours,
//       settles, then idles at 60 Hz for SECONDS. The X server's process id
//       in N6VX_PROBE_XSERVER_PID adds that server's share of a core.
//
// Times are wall clock ("_ms") and this process's processor time ("_cpu_ms",
// every thread): on a busy machine the second is the steadier figure.
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "bench/BenchResident.h"
#include "compat/vst/VstAbi.h"
#include "tests/support/EffectCalls.h"

namespace {

double Now(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

long MinorFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// Wall and processor time since the mark, and the pages first touched
// (memory the kernel had to hand over).
struct Mark {
    double wall = Now(CLOCK_MONOTONIC);
    double cpu = Now(CLOCK_PROCESS_CPUTIME_ID);
    long faults = MinorFaults();
    void Print(const char* name) const {
        std::printf("%s_ms=%.3f\n%s_cpu_ms=%.3f\n%s_page_faults=%ld\n", name, Now(CLOCK_MONOTONIC) - wall, name,
                    Now(CLOCK_PROCESS_CPUTIME_ID) - cpu, name, MinorFaults() - faults);
    }
};

using n6bench::ResidentMiB;
using n6test::Dispatch;

// User plus system time of a process in milliseconds; negative when unknown.
double ProcessCpuMs(long pid) {
    if (pid <= 0) return -1;
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%ld/stat", pid);
    FILE* f = std::fopen(path, "r");
    if (!f) return -1;
    char line[1024];
    const bool read = std::fgets(line, sizeof line, f) != nullptr;
    std::fclose(f);
    if (!read) return -1;
    // Fields after the command's closing parenthesis: state is field 3,
    // utime 14 and stime 15.
    const char* p = std::strrchr(line, ')');
    if (!p) return -1;
    unsigned long utime = 0, stime = 0;
    if (std::sscanf(p + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu", &utime, &stime) != 2)
        return -1;
    return double(utime + stime) * 1e3 / double(sysconf(_SC_CLK_TCK));
}

intptr_t HostCallback(vst::AEffect*, int32_t opcode, int32_t, intptr_t, void*, float) {
    return opcode == vst::audioMasterVersion ? 2400 : 0;
}

using Entry = vst::AEffect* (*)(vst::HostCallback);

vst::AEffect* NewInstance(Entry entry) {
    vst::AEffect* e = entry(&HostCallback);
    if (e) Dispatch(e, vst::effOpen);
    return e;
}

int Fail(const char* what) {
    std::fprintf(stderr, "n6vx-bench-probe: %s\n", what);
    return 1;
}

int Load(const char* plugin) {
    Mark load;
    void* module = dlopen(plugin, RTLD_NOW | RTLD_LOCAL);
    if (!module) return Fail(dlerror());
    load.Print("dlopen");
    auto entry = reinterpret_cast<Entry>(dlsym(module, "VSTPluginMain"));
    if (!entry) return Fail("no entry");
    Mark first;
    vst::AEffect* e = NewInstance(entry);
    if (!e) return Fail("no first instance");
    first.Print("first_instance");
    Mark close;
    Dispatch(e, vst::effClose);
    close.Print("close");
    Mark second;
    e = NewInstance(entry);
    if (!e) return Fail("no second instance");
    second.Print("second_instance");
    Dispatch(e, vst::effClose);
    Mark unload;
    dlclose(module);
    unload.Print("dlclose");
    return 0;
}

int Editor(const char* plugin, double seconds) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return Fail("no X display");
    void* module = dlopen(plugin, RTLD_NOW | RTLD_LOCAL);
    if (!module) return Fail(dlerror());
    auto entry = reinterpret_cast<Entry>(dlsym(module, "VSTPluginMain"));
    vst::AEffect* e = entry ? NewInstance(entry) : nullptr;
    if (!e) return Fail("no instance");
    vst::ERect* rect = nullptr;
    Dispatch(e, vst::effEditGetRect, 0, 0, &rect);
    const int width = rect ? rect->right - rect->left : 0, height = rect ? rect->bottom - rect->top : 0;
    if (width <= 0 || height <= 0) return Fail("no editor size");
    const Window parent = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, unsigned(width),
                                              unsigned(height), 0, 0, 0);
    XMapWindow(display, parent);
    XSync(display, False);

    const double before = ResidentMiB();
    Mark open;
    if (Dispatch(e, vst::effEditOpen, 0, 0, reinterpret_cast<void*>(parent)) != 1) return Fail("no editor");
    Dispatch(e, vst::effEditIdle);
    open.Print("first_open");
    // The ticks of a quarter second: the editor's first passes come a few
    // ticks after it opens.
    const long tickNs = 1000000000L / 60;
    timespec due{};
    clock_gettime(CLOCK_MONOTONIC, &due);
    // Processor time spent inside the idle calls themselves: the editor's
    // own share, without the loop's sleeping and waking.
    double inCallsMs = 0;
    auto idleFor = [&](double s) {
        for (long i = 0, n = long(s * 60.0); i < n; ++i) {
            due.tv_nsec += tickNs;
            if (due.tv_nsec >= 1000000000L) due.tv_nsec -= 1000000000L, ++due.tv_sec;
            clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &due, nullptr);
            const double callStart = Now(CLOCK_THREAD_CPUTIME_ID);
            Dispatch(e, vst::effEditIdle);
            inCallsMs += Now(CLOCK_THREAD_CPUTIME_ID) - callStart;
        }
    };
    Mark settle;
    idleFor(0.25);
    settle.Print("settle");
    // Everything the first screen took: the open and the editor's first
    // passes (they come a few ticks later, once its timer is due).
    std::printf("first_screen_cpu_ms=%.3f\n", Now(CLOCK_PROCESS_CPUTIME_ID) - open.cpu);
    std::printf("editor_rss_mib=%.2f\nresident_mib=%.2f\n", ResidentMiB() - before, ResidentMiB());

    const char* serverText = std::getenv("N6VX_PROBE_XSERVER_PID");
    const long server = serverText ? std::atol(serverText) : 0;
    const double serverBefore = ProcessCpuMs(server);
    Mark rest;
    inCallsMs = 0;
    idleFor(seconds);
    const double restInCallsMs = inCallsMs;
    const double wall = Now(CLOCK_MONOTONIC) - rest.wall;
    const double cpu = Now(CLOCK_PROCESS_CPUTIME_ID) - rest.cpu;
    rest.Print("rest");
    std::printf("idle_core_percent=%.4f\n", 100.0 * cpu / wall);
    std::printf("idle_call_core_percent=%.4f\n", 100.0 * restInCallsMs / wall);
    if (serverBefore >= 0) std::printf("xserver_core_percent=%.4f\n", 100.0 * (ProcessCpuMs(server) - serverBefore) / wall);

    Dispatch(e, vst::effEditClose);
    // The same loop with the editor closed: what the host's own ticking
    // costs this process (sleeping and waking 60 times a second).
    if (seconds > 0) {
        Mark loop;
        inCallsMs = 0;
        idleFor(seconds);
        const double loopWall = Now(CLOCK_MONOTONIC) - loop.wall;
        std::printf("loop_core_percent=%.4f\n", 100.0 * (Now(CLOCK_PROCESS_CPUTIME_ID) - loop.cpu) / loopWall);
        // The same measure around a call that does nothing: what this
        // machine charges a call made just after waking, whoever makes it.
        std::printf("idle_call_floor_core_percent=%.4f\n", 100.0 * inCallsMs / loopWall);
    }
    Dispatch(e, vst::effClose);
    XDestroyWindow(display, parent);
    XCloseDisplay(display);
    dlclose(module);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[1], "load") == 0) return Load(argv[2]);
    if (argc >= 4 && std::strcmp(argv[1], "editor") == 0) return Editor(argv[2], std::atof(argv[3]));
    std::fprintf(stderr, "usage: n6vx-bench-probe load PLUGIN | editor PLUGIN SECONDS\n");
    return 2;
}
