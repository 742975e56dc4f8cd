/*
 * Talks to the X server directly through Xlib. Apart from the lookup of an SDL window's id, each
 * function opens its own connection and closes it before returning; window ids are valid across
 * the whole server, so an id found in one call can be passed to another. The calls that read
 * windows also swap Xlib's error handler while they run.
 */
#include "tests/e2e/x11_requests.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <stb/stb_image_write.h>

#include <cstring>
#include <vector>

namespace testing_support {

unsigned long x11WindowOf(SDL_Window* window)
{
    SDL_SysWMinfo info;
    // SDL reads this version to know the layout of the struct, so it must be set before the query.
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return 0;
    return info.info.x11.window;
}

bool requestClose(unsigned long xWindow)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = xWindow;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    // Format 32 means the data is read as longs, hence data.l below.
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With no event mask the event goes to the client that created the window. A nonzero result
    // says only that the request was formed, not that the window obeyed.
    bool sent = XSendEvent(display, xWindow, False, NoEventMask, &event) != 0;
    XSync(display, False);
    XCloseDisplay(display);
    return sent;
}

namespace {

// Another process's window may go between listing it and reading it; Xlib's default handler would
// end this process for that, so a window that has gone is simply not the one looked for.
int ignoreGoneWindow(Display*, XErrorEvent*)
{
    return 0;
}

// The handler is global to the process, so the previous one is put back on destruction. Declared
// after the display is opened, it outlives XCloseDisplay, and errors that arrive during the close
// are ignored too.
class GoneWindowsIgnored {
public:
    GoneWindowsIgnored() : mPrevious(XSetErrorHandler(ignoreGoneWindow)) {}
    ~GoneWindowsIgnored() { XSetErrorHandler(mPrevious); }
    GoneWindowsIgnored(const GoneWindowsIgnored&) = delete;
    GoneWindowsIgnored& operator=(const GoneWindowsIgnored&) = delete;

private:
    int (*mPrevious)(Display*, XErrorEvent*);
};

// Compares bytes exactly, with no conversion between encodings. The length of 1024 counts 32-bit
// units, so up to 4096 bytes are read; a missing property leaves value null and does not match.
bool titleIs(Display* display, Window window, Atom property, const char* name)
{
    Atom type;
    int format;
    unsigned long count;
    unsigned long after;
    unsigned char* value = nullptr;
    if (XGetWindowProperty(display, window, property, 0, 1024, False, AnyPropertyType, &type, &format, &count,
                           &after, &value) != Success ||
        !value)
        return false;
    bool same = format == 8 && count == std::strlen(name) && std::memcmp(value, name, count) == 0;
    XFree(value);
    return same;
}

} // namespace

unsigned long findTopLevelWindow(const char* name)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return 0;
    GoneWindowsIgnored gone;
    Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    Window root;
    Window parent;
    Window* children = nullptr;
    unsigned int count = 0;
    unsigned long found = 0;
    // Only direct children of the root are searched, listed from the bottom of the stack up, so
    // among equal titles the lowest window wins.
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
        for (unsigned int i = 0; i < count && !found; ++i)
            if (titleIs(display, children[i], netName, name) ||
                titleIs(display, children[i], XA_WM_NAME, name))
                found = children[i];
        XFree(children);
    }
    XCloseDisplay(display);
    return found;
}

void killClientOf(unsigned long xWindow)
{
    if (Display* display = XOpenDisplay(nullptr)) {
        XKillClient(display, xWindow);
        // Waits until the server has handled the kill, so it has taken effect on return.
        XSync(display, False);
        XCloseDisplay(display);
    }
}

bool saveWindowPng(unsigned long xWindow, const char* path)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    GoneWindowsIgnored gone;
    XWindowAttributes attributes{};
    XImage* image = nullptr;
    // For a window that has gone, either call fails with the error ignored, image stays null and
    // the result is false.
    if (XGetWindowAttributes(display, xWindow, &attributes))
        image = XGetImage(display, xWindow, 0, 0, static_cast<unsigned>(attributes.width),
                          static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    bool saved = false;
    if (image) {
        std::vector<unsigned char> rgb(static_cast<size_t>(image->width) * image->height * 3);
        size_t at = 0;
        for (int y = 0; y < image->height; ++y)
            for (int x = 0; x < image->width; ++x) {
                unsigned long value = XGetPixel(image, x, y);
                // The shifts fit masks of 0xff0000, 0xff00 and 0xff: a pixel of 0x336699 gives
                // 0x33, 0x66, 0x99.
                rgb[at++] = static_cast<unsigned char>((value & image->red_mask) >> 16);
                rgb[at++] = static_cast<unsigned char>((value & image->green_mask) >> 8);
                rgb[at++] = static_cast<unsigned char>(value & image->blue_mask);
            }
        saved = stbi_write_png(path, image->width, image->height, 3, rgb.data(), image->width * 3) != 0;
        XDestroyImage(image);
    }
    XCloseDisplay(display);
    return saved;
}

} // namespace testing_support
