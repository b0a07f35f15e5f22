// first-paint PROGRAM [ARGUMENT]...: starts the program and prints "first paint after N ms", the
// time from its start to the first moment a window of its shows content on the X display, then
// ends it. The program's own output is dropped. Content is a window whose middle row or middle column is not one colour: a window
// that is mapped but not drawn yet, or only cleared to one colour, does not count. The same
// yardstick for any program, so scripts/perf-figures.sh can set this game beside its peers.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

int IgnoreErrors(Display*, XErrorEvent*) { return 0; } // a window that went away meanwhile

// Whether the `count` pixels of an image of one row or column differ by more than a trace.
bool Varies(XImage* image, int count) {
    if (!image) return false;
    const auto channel = [](unsigned long pixel, int shift) { return static_cast<int>((pixel >> shift) & 0xff); };
    const unsigned long first = XGetPixel(image, 0, 0);
    bool varies = false;
    for (int i = 1; i < count && !varies; ++i) {
        const unsigned long p = image->width > 1 ? XGetPixel(image, i, 0) : XGetPixel(image, 0, i);
        for (int shift = 0; shift < 24 && !varies; shift += 8)
            varies = std::abs(channel(p, shift) - channel(first, shift)) > 8;
    }
    XDestroyImage(image);
    return varies;
}

bool ShowsContent(Display* display, Window window) {
    XWindowAttributes a{};
    if (!XGetWindowAttributes(display, window, &a) || a.map_state != IsViewable) return false;
    if (a.width < 32 || a.height < 32) return false; // not a program's main window
    return Varies(XGetImage(display, window, 0, a.height / 2, a.width, 1, AllPlanes, ZPixmap), a.width) ||
           Varies(XGetImage(display, window, a.width / 2, 0, 1, a.height, AllPlanes, ZPixmap), a.height);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: first-paint PROGRAM [ARGUMENT]...\n");
        return 2;
    }
    // A server busy with the clients of the previous run may refuse a connection for a moment.
    Display* display = XOpenDisplay(nullptr);
    for (int tries = 0; !display && tries < 100; ++tries) {
        usleep(10000);
        display = XOpenDisplay(nullptr);
    }
    if (!display) {
        std::fprintf(stderr, "first-paint: no X display\n");
        return 2;
    }
    XSetErrorHandler(IgnoreErrors);
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    using Clock = std::chrono::steady_clock;
    const auto started = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        setpgid(0, 0); // its own group, so the program and its helpers end together
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, 1);
        dup2(quiet, 2);
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    setpgid(child, child);
    std::vector<Window> mapped;
    int status = 1;
    while (Clock::now() - started < std::chrono::seconds(20)) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify) mapped.push_back(event.xmap.window);
        }
        bool shown = false;
        for (Window w : mapped) shown = shown || ShowsContent(display, w);
        if (shown) {
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
            std::printf("first paint after %.1f ms\n", ms);
            status = 0;
            break;
        }
        if (waitpid(child, nullptr, WNOHANG) == child) {
            std::fprintf(stderr, "first-paint: %s ended before it showed a window\n", argv[1]);
            XCloseDisplay(display);
            return 1;
        }
        usleep(500);
    }
    if (status != 0) std::fprintf(stderr, "first-paint: %s showed nothing in 20 s\n", argv[1]);
    kill(-child, SIGTERM);
    waitpid(child, nullptr, 0);
    XCloseDisplay(display);
    return status;
}
