#pragma once
// The windows of a real X server (tests of programs run under xvfb-run): find a program's
// window by its title and ask it to close the way a window manager does. No window manager
// runs under xvfb-run, so the test sends that request itself.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <optional>
#include <string>

namespace zr90::test {

class XWindows {
  public:
    // A window may go away between listing it and asking for its title: such errors are
    // ignored instead of ending the test through Xlib's default handler.
    XWindows() : display_(XOpenDisplay(nullptr)) { XSetErrorHandler(ignoreErrors); }
    ~XWindows() {
        if (display_)
            XCloseDisplay(display_);
    }
    XWindows(const XWindows&) = delete;
    XWindows& operator=(const XWindows&) = delete;

    explicit operator bool() const { return display_ != nullptr; }

    // A window whose title is exactly `title` and that is mapped on the screen.
    std::optional<Window> viewableWindow(const std::string& title) {
        return search(DefaultRootWindow(display_), title);
    }

    // What a window manager sends when the user closes a window.
    void requestClose(Window window) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] =
            static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(display_, window, False, NoEventMask, &event);
        XFlush(display_);
    }

  private:
    static int ignoreErrors(::Display*, XErrorEvent*) { return 0; }

    std::string titleOf(Window w) {
        char* name = nullptr;
        std::string title;
        if (XFetchName(display_, w, &name) && name) {
            title = name;
            XFree(name);
        }
        return title;
    }

    std::optional<Window> search(Window w, const std::string& title) {
        XWindowAttributes attributes{};
        if (titleOf(w) == title && XGetWindowAttributes(display_, w, &attributes) &&
            attributes.map_state == IsViewable)
            return w;
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display_, w, &root, &parent, &children, &count))
            return std::nullopt;
        std::optional<Window> found;
        for (unsigned i = 0; i < count && !found; ++i)
            found = search(children[i], title);
        if (children)
            XFree(children);
        return found;
    }

    ::Display* display_;
};

} // namespace zr90::test
