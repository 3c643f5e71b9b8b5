// n6vx-host editor: opens the plug-in's editor in a window of its own on the
// X display and idles it like a host's UI loop until the window is closed or
// the ticks asked for have run; with --screenshot it saves what the window
// last showed.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <cerrno>

#include <png.h>
#include <unistd.h>

#include "tools/host/CommandArgs.h"
#include "tools/host/EditorWindow.h"
#include "tools/host/FileUtil.h"
#include "tools/host/HostCommands.h"
#include "tools/host/VstHost.h"

namespace n6host {

namespace {

// A picture's default wait after the editor's first drawing: half a second.
constexpr long kScreenshotTicks = 30;
// The ticks (10 s) an editor has to draw in its window before a picture is
// given up: one colour all over is no picture of it.
constexpr long kTicksToFirstDrawing = 600;

// Rows of 8-bit RGBA into a PNG file, written beside it and renamed into
// place; false on any failure, with the reason.
bool WriteRgbaPng(const std::string& path, int width, int height, const std::vector<unsigned char>& rgba,
                  std::string* error) {
    std::string temp;
    const int fd = FileUtil::CreateTempBeside(path, &temp, error);
    if (fd < 0) return false;
    auto fail = [&](int err) {
        FileUtil::DiscardTemp(temp);
        *error = "cannot write " + path + ": " + std::strerror(err ? err : EIO);
        return false;
    };
    FILE* f = fdopen(fd, "wb");
    if (!f) {
        const int e = errno;
        close(fd);
        return fail(e);
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        const int e = errno;
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return fail(e);
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
        png_write_row(png, const_cast<png_bytep>(rgba.data() + static_cast<size_t>(y) * width * 4));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    errno = 0;
    if (std::fclose(f) != 0) return fail(errno);
    if (std::string why; !FileUtil::PlaceTemp(temp, path, &why)) {
        *error = "cannot write " + path + ": " + why;
        return false;
    }
    return true;
}

}  // namespace

int HostCommands::Editor(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const CommandArgs p = CommandArgs::Parse(args, {"screenshot", "ticks", "plugin"});
    if (const std::optional<int> rc = HelpOrUsageError(p, "editor", out, err)) return *rc;
    if (p.positional.size() > 1) return UsageError(err, "editor takes one plug-in path");
    if (const std::string why = PluginGivenTwice(p); !why.empty()) return UsageError(err, why);
    const std::string plugin = NamedPlugin(p);
    const std::string* shot = p.Get("screenshot");
    const std::string screenshot = shot ? *shot : "";
    long ticks = 0;  // not given
    if (const std::string* v = p.Get("ticks")) {
        int64_t n = 0;
        if (!ParseWhole(*v, 1, 100000, &n)) return UsageError(err, "--ticks takes 1 to 100000");
        ticks = static_cast<long>(n);
    }
    const bool picture = shot != nullptr;
    if (picture) {
        if (const int rc = CheckOutput("--screenshot", screenshot, err); rc != 0) return rc;
        if (ticks == 0) ticks = kScreenshotTicks;
    }
    std::string error;

    EditorWindow window;
    if (!window.Connect(&error)) {
        err << Prefix() << error << "\n";
        return 1;
    }
    VstHost host;
    std::string module;
    const std::string target = plugin.empty() ? DefaultBundle() : plugin;
    if (target.empty() || !ResolveModule(target, &module, &error) || !host.Load(module, &error)) {
        err << Prefix() << (error.empty() ? "no plug-in found" : error) << "\n";
        return 1;
    }
    int width = 0, height = 0;
    if (!host.EditorRect(&width, &height) || width <= 0 || height <= 0) {
        err << Prefix() << "the plug-in has no editor\n";
        return 1;
    }
    if (!window.Open("N6 Vx", width, height) ||
        host.Dispatch(vst::effEditOpen, 0, 0, reinterpret_cast<void*>(static_cast<uintptr_t>(window.Id()))) != 1) {
        err << Prefix() << "the editor did not open\n";
        return 1;
    }
    // One host idle a tick, as a UI loop at 60 Hz, until the window is
    // closed or the ticks asked for have run. An editor may draw its first
    // picture some ticks after it opens (N6 Vx's comes with its first timer
    // pass, a sixth of a second on): for a picture the ticks count from the
    // first one it drew, and the window is read after each tick, so that
    // what it last showed is at hand however the window goes.
    bool counting = !picture;
    long counted = 0, waited = 0;
    while (window.Pump()) {
        host.Dispatch(vst::effEditIdle);
        if (picture) window.Capture();
        if (counting)
            ++counted;
        else if (window.HasDrawing())
            counting = true;
        else if (++waited >= kTicksToFirstDrawing)
            break;
        if (counting && ticks > 0 && counted >= ticks) break;
        std::this_thread::sleep_for(std::chrono::microseconds(16667));
    }
    host.Dispatch(vst::effEditClose);
    host.Unload();
    if (!picture) return 0;
    if (!window.HasDrawing()) {
        err << Prefix()
            << (window.IsClosed() ? "the window was closed before the editor drew in it"
                                  : "the editor drew nothing in its window in " +
                                        std::to_string(kTicksToFirstDrawing / 60) + " seconds")
            << "; no picture is written\n";
        return 1;
    }
    if (!WriteRgbaPng(screenshot, width, height, window.Picture(), &error)) {
        err << Prefix() << error << "\n";
        return 1;
    }
    out << "screenshot: " << screenshot << " " << width << "x" << height << "\n";
    return 0;
}

}  // namespace n6host
