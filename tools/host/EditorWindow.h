// The top-level X window n6vx-host opens a plug-in's editor in, on a display
// connection of its own. It announces WM_DELETE_WINDOW and hears every way
// of being closed: the window manager's message, the window destroyed, and
// the connection killed under it (what a window manager does to a window
// that does not announce the protocol, or xkill). It keeps the last picture
// it read, so that one can still be saved when the window is gone.
#pragma once

#include <string>
#include <vector>

typedef struct _XDisplay Display;

namespace n6host {

class EditorWindow {
public:
    EditorWindow() = default;
    ~EditorWindow();
    EditorWindow(const EditorWindow&) = delete;
    EditorWindow& operator=(const EditorWindow&) = delete;

    // Connects to the X display; false with the reason when there is none.
    bool Connect(std::string* error);
    // Makes, names and maps the window; false when the connection is lost.
    bool Open(const char* title, int width, int height);
    // The X window id, for the plug-in's effEditOpen.
    unsigned long Id() const { return window_; }

    // Reads the events that came; false once the window is closed.
    bool Pump();
    bool IsClosed() const { return closed_; }

    // Reads what the window shows now; the picture held stays the last one
    // read when the window cannot be read (closed, or not on screen).
    void Capture();
    // A picture has been read that is not one colour all over: the plug-in
    // has drawn in the window (before it has, the window shows only its
    // background).
    bool HasDrawing() const { return drawn_; }
    // The picture held as rows of 8-bit RGBA; empty before the first read.
    const std::vector<unsigned char>& Picture() const { return rgba_; }

private:
    static void ConnectionLost(Display* display, void* self);

    Display* display_ = nullptr;
    int (*previousIoHandler_)(Display*) = nullptr;
    unsigned long window_ = 0;
    unsigned long deleteWindow_ = 0;  // the WM_DELETE_WINDOW atom
    int width_ = 0, height_ = 0;
    bool closed_ = false;
    bool connectionLost_ = false;
    bool drawn_ = false;
    std::vector<unsigned char> rgba_;
};

}  // namespace n6host
