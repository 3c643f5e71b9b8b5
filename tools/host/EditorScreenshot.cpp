// n6vx-host editor: opens the plug-in's editor in a window of its own on the
// X display, idles it like a host's UI loop, and saves what the window shows.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <cerrno>

#include <png.h>
#include <unistd.h>

#include "tools/host/FileUtil.h"
#include "tools/host/HostCommands.h"
#include "tools/host/VstHost.h"

// Last: Xlib's macros clash with ordinary names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace n6host {

namespace {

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
    if (!FileUtil::PlaceTemp(temp, path)) {
        *error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace

int HostCommands::Editor(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string screenshot, plugin;
    long ticks = 30;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "--screenshot" && hasValue) {
            if (!screenshot.empty())
                return UsageError(err, "--screenshot is given twice: '" + screenshot + "' and '" + args[i + 1] + "'");
            screenshot = args[++i];
        } else if (a == "--ticks" && hasValue) {
            int64_t n = 0;
            if (!ParseWhole(args[++i], 1, 100000, &n)) return UsageError(err, "--ticks takes 1 to 100000");
            ticks = static_cast<long>(n);
        } else if (a == "--plugin" && hasValue) {
            plugin = args[++i];
        } else if (!a.empty() && a[0] != '-' && plugin.empty()) {
            plugin = a;
        } else {
            return UsageError(err, "editor: unexpected argument '" + a + "'");
        }
    }
    if (screenshot.empty()) return UsageError(err, "editor needs --screenshot FILE.png");
    if (const int rc = CheckOutput("--screenshot", screenshot, err); rc != 0) return rc;
    std::string error;

    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy) {
        err << "n6vx-host: no X display (set DISPLAY, or run under xvfb-run)\n";
        return 1;
    }
    VstHost host;
    std::string module;
    const std::string target = plugin.empty() ? DefaultBundle() : plugin;
    if (target.empty() || !ResolveModule(target, &module, &error) || !host.Load(module, &error)) {
        err << "n6vx-host: " << (error.empty() ? "no plug-in found" : error) << "\n";
        XCloseDisplay(dpy);
        return 1;
    }
    int width = 0, height = 0;
    if (!host.EditorRect(&width, &height) || width <= 0 || height <= 0) {
        err << "n6vx-host: the plug-in has no editor\n";
        XCloseDisplay(dpy);
        return 1;
    }
    const Window window = XCreateSimpleWindow(dpy, DefaultRootWindow(dpy), 0, 0, width, height, 0, 0,
                                              BlackPixel(dpy, DefaultScreen(dpy)));
    XStoreName(dpy, window, "N6 Vx");
    XMapWindow(dpy, window);
    XSync(dpy, False);
    int rc = 1;
    if (host.Dispatch(vst::effEditOpen, 0, 0, reinterpret_cast<void*>(static_cast<uintptr_t>(window))) != 1) {
        err << "n6vx-host: the editor did not open\n";
    } else {
        // One host idle a tick, as a UI loop at 60 Hz.
        for (long i = 0; i < ticks; ++i) {
            host.Dispatch(vst::effEditIdle);
            std::this_thread::sleep_for(std::chrono::microseconds(16667));
        }
        XSync(dpy, False);
        XImage* image = XGetImage(dpy, window, 0, 0, width, height, AllPlanes, ZPixmap);
        if (!image) {
            err << "n6vx-host: the window's pixels could not be read\n";
        } else {
            std::vector<unsigned char> rgba(static_cast<size_t>(width) * height * 4);
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width; ++x) {
                    const unsigned long p = XGetPixel(image, x, y);
                    unsigned char* d = rgba.data() + (static_cast<size_t>(y) * width + x) * 4;
                    d[0] = static_cast<unsigned char>(p >> 16);
                    d[1] = static_cast<unsigned char>(p >> 8);
                    d[2] = static_cast<unsigned char>(p);
                    d[3] = 255;
                }
            }
            XDestroyImage(image);
            if (WriteRgbaPng(screenshot, width, height, rgba, &error)) {
                out << "screenshot: " << screenshot << " " << width << "x" << height << "\n";
                rc = 0;
            } else {
                err << "n6vx-host: " << error << "\n";
            }
        }
        host.Dispatch(vst::effEditClose);
    }
    host.Unload();
    XDestroyWindow(dpy, window);
    XCloseDisplay(dpy);
    return rc;
}

}  // namespace n6host
