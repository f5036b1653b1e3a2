// Starting and stopping Xvfb and the program by their process ids, and the X tools that drive and watch them.
#include "tests/e2e/XSession.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xfixes.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <thread>

namespace pelliton::e2e {

namespace {

// Ends a child and reaps it. SIGTERM is followed by up to 50 checks 20 ms apart, about a second,
// then by SIGKILL. The pid is left at -1, so a second call does nothing. The guard also matters to
// kill, which takes 0 and -1 for whole groups of processes.
void stop(pid_t& pid) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    for (int i = 0; i < 50; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            pid = -1;
            return;
        }
        sleepFor(std::chrono::milliseconds(20));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    pid = -1;
}

// Reads the display number Xvfb writes once it accepts connections.
std::optional<int> readDisplayNumber(int fd, std::chrono::milliseconds timeout) {
    std::string text;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // The number may arrive in several reads; only the newline shows that its last digit is there.
    while (text.find('\n') == std::string::npos) {
        // Taken anew each round, so that several partial reads share one timeout instead of each
        // getting a full one.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return std::nullopt;
        pollfd pfd{fd, POLLIN, 0};
        if (poll(&pfd, 1, static_cast<int>(left.count())) <= 0) return std::nullopt;
        char buffer[64];
        const ssize_t n = read(fd, buffer, sizeof buffer);
        // Zero means the write end is closed everywhere, as when Xvfb ends before reporting; there
        // is nothing left to wait for.
        if (n <= 0) return std::nullopt;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    return std::atoi(text.c_str());
}

// The shell takes the result as one word and expands nothing in it, provided the text itself holds
// no single quote.
std::string quoted(const std::string& text) { return "'" + text + "'"; }

#ifdef PELLITON_LEAK_SUPPRESSIONS
// Adds `option` to the colon-separated options in the variable `name`.
void appendOption(const char* name, const std::string& option) {
    const char* current = std::getenv(name);
    // With "a=1" already set, adding "b=2" gives "a=1:b=2"; an unset or empty variable gets the
    // option alone, without a leading colon.
    const std::string options = current && *current ? std::string(current) + ":" + option : option;
    setenv(name, options.c_str(), 1);
}

// Whether the options in the variable `name` set `option` ("suppressions", not "print_suppressions").
bool hasOption(const char* name, const std::string& option) {
    const char* current = std::getenv(name);
    // The colon in front lets the first option match like the later ones, and keeps a longer name
    // that merely ends in the option from matching.
    const std::string options = ":" + std::string(current ? current : "");
    return options.find(":" + option + "=") != std::string::npos;
}
#endif

}  // namespace

// Changes the environment of the calling process, for programs executed from it afterwards.
// spawnProgram calls it in the child, so there the test's own environment stays as it is.
void useSanitizerOptions() {
#ifdef PELLITON_LEAK_SUPPRESSIONS
    // The suppressions name library functions, which only whole stacks show (see the file).
    appendOption("ASAN_OPTIONS", "fast_unwind_on_malloc=0");
    // A suppressions file that the environment already names is kept, and then neither option is
    // added.
    if (!hasOption("LSAN_OPTIONS", "suppressions"))
        appendOption("LSAN_OPTIONS", "suppressions=" PELLITON_LEAK_SUPPRESSIONS ":print_suppressions=0");
#endif
}

void sleepFor(std::chrono::milliseconds duration) { std::this_thread::sleep_for(duration); }

// The server goes last, so that the program and the window manager still have a display while they
// handle SIGTERM.
XSession::~XSession() {
    if (m_resourcesHolder) XCloseDisplay(static_cast<Display*>(m_resourcesHolder));
    stop(m_program);
    stop(m_windowManager);
    stop(m_server);
}

bool XSession::windowManagerAvailable() { return std::system("command -v openbox >/dev/null 2>&1") == 0; }

// Needs DISPLAY as startServer sets it. Returns only when the window manager has announced itself,
// so that a program started next is managed from its first window.
bool XSession::startWindowManager(std::string& error) {
    m_windowManager = fork();
    if (m_windowManager == 0) {
        const int devNull = open("/dev/null", O_WRONLY);
        dup2(devNull, 1);
        dup2(devNull, 2);
        execlp("openbox", "openbox", "--sm-disable", nullptr);
        // Reached only if execlp failed. _exit skips the exit handlers and stdio buffers the child
        // inherited from the test process.
        _exit(127);
    }
    if (m_windowManager < 0) {
        error = "fork failed";
        return false;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        error = "cannot open the display";
        return false;
    }
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    bool announced = false;
    // Up to 200 tries 50 ms apart, about ten seconds. A window manager following the EWMH
    // convention sets this property on the root window.
    for (int i = 0; i < 200 && !announced; ++i) {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        // A property that does not exist yet is also answered with Success, but with no items; the
        // count is what tells the two apart.
        announced = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, AnyPropertyType, &type,
                                       &format, &count, &after, &data) == Success &&
                    count == 1;
        if (data) XFree(data);
        if (!announced) sleepFor(std::chrono::milliseconds(50));
    }
    XCloseDisplay(display);
    if (!announced) error = "the window manager never announced itself";
    return announced;
}

bool XSession::xvfbAvailable() { return std::system("command -v Xvfb >/dev/null 2>&1") == 0; }

// Starts Xvfb and learns its display number through a pipe, then points this process's environment
// at it. The calls that open a display or start a program depend on this having succeeded.
bool XSession::startServer(std::string& error) {
    int fds[2];
    if (pipe(fds) != 0) {
        error = "pipe failed";
        return false;
    }
    m_server = fork();
    if (m_server == 0) {
        // Descriptor 1 becomes the pipe, and -displayfd 1 makes Xvfb choose a free display and
        // write its number there, so no number has to be agreed beforehand.
        dup2(fds[1], 1);
        close(fds[0]);
        close(fds[1]);
        const int devNull = open("/dev/null", O_WRONLY);
        dup2(devNull, 2);
        execlp("Xvfb", "Xvfb", "-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp", nullptr);
        _exit(127);
    }
    // The parent must give up its copy of the write end, or the read would not see the end of the
    // pipe if Xvfb died, and would wait out the 15 seconds.
    close(fds[1]);
    const std::optional<int> display = readDisplayNumber(fds[0], std::chrono::seconds(15));
    close(fds[0]);
    // A failed fork ends here too: no process holds the write end, so the read finds the end of
    // the pipe at once. A server that started but stayed silent is stopped by the destructor.
    if (m_server < 0 || !display) {
        error = "Xvfb did not report a display";
        return false;
    }
    m_display = *display;
    std::string name = ":";  // appended, not "literal" + string, which g++ 12 -O3 takes for an overlap
    name += std::to_string(m_display);
    // Set in this process, so that XOpenDisplay(nullptr), the shell's tools and the forked
    // programs all reach this server.
    setenv("DISPLAY", name.c_str(), 1);
    // The program's cursors come from one known theme at its usual size, whatever the desktop running
    // the tests has chosen; a test may choose otherwise before it starts the program.
    setenv("XCURSOR_THEME", kCursorTheme, 1);
    unsetenv("XCURSOR_SIZE");
    unsetenv("XCURSOR_PATH");
    return true;
}

namespace {

// Starts `program` on the server as `launch` says, its output in `logPath`; its pid, or -1.
pid_t spawnProgram(const std::string& program, const Launch& launch, const std::string& logPath) {
    // The child sets up its output and environment before execv, so none of these changes touch
    // the test process.
    const pid_t pid = fork();
    if (pid == 0) {
        const int log = open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (log >= 0) {
            dup2(log, 1);
            dup2(log, 2);
        }
        // Comes after the log, whose descriptor 2 it replaces: standard output stays in the log
        // and only the errors go to their own file.
        if (!launch.errorPath.empty()) {
            const int errors = open(launch.errorPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (errors >= 0) dup2(errors, 2);
        }
        setenv("SDL_VIDEODRIVER", "x11", 1);
        // An entry without a value removes the variable. The loop runs after SDL_VIDEODRIVER is
        // set, so a test can override that as well.
        for (const auto& [name, value] : launch.environment) {
            if (value) setenv(name.c_str(), value->c_str(), 1);
            else unsetenv(name.c_str());
        }
        useSanitizerOptions();
        // The pointers refer to strings owned by program and launch, which live until execv
        // replaces the process. The first is the program's own path, and a null ends the list.
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& argument : launch.arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    return pid;
}

}  // namespace

bool XSession::launchProgram(const std::string& program, const std::string& logPath, const Launch& launch) {
    m_program = spawnProgram(program, launch, logPath);
    // True says only that the fork succeeded. A program that cannot be executed shows up later, as
    // exit status 127.
    return m_program > 0;
}

bool XSession::startProgram(const std::string& program, const std::string& logPath, std::string& error,
                            const std::string& titleRegex, const Launch& launch) {
    if (!launchProgram(program, logPath, launch)) {
        error = "fork failed";
        return false;
    }
    return findWindow(titleRegex, error);
}

std::optional<int> XSession::runProgram(const std::string& program, const std::vector<std::string>& arguments,
                                        const std::string& logPath, std::chrono::milliseconds timeout) {
    return runProgramWith(program, Launch{arguments, {}, {}}, logPath, timeout);
}

std::optional<int> XSession::runProgramWith(const std::string& program, const Launch& launch,
                                            const std::string& logPath, std::chrono::milliseconds timeout) {
    // m_program holds a single pid, so a program still running from before must be ended before
    // its pid is overwritten.
    stop(m_program);
    m_program = spawnProgram(program, launch, logPath);
    const std::optional<int> status = waitForExit(timeout);
    // Ends a program that outlasted the timeout, for which the status is empty. After a normal
    // exit waitForExit has already reset the pid and this does nothing.
    stop(m_program);
    return status;
}

bool XSession::findWindow(const std::string& titleRegex, std::string& error) {
    int status = 0;
    // The search blocks until a window matches; timeout cuts it off after 20 seconds with a
    // nonzero status.
    const std::string out = run("timeout 20 xdotool search --sync --name " + quoted(titleRegex), status);
    const std::string first = out.substr(0, out.find('\n'));
    if (status != 0 || first.empty()) {
        error = "no window named " + titleRegex + " appeared";
        return false;
    }
    m_window = settledWindow(titleRegex, first);
    return true;
}

// SDL may replace a window's X window once, at its first present (for a GL-backed surface): the
// window to drive is the one that stays.
std::string XSession::settledWindow(const std::string& titleRegex, std::string window) const {
    // Counts polls in a row that find the same newest window with a readable geometry; three end
    // the wait, and 100 polls bound it. Starting from A, the polls A, B, B, B, B count 1, 0, 1, 2,
    // 3 and return B.
    int sameFor = 0;
    for (int poll = 0; poll < 100 && sameFor < 3; ++poll) {
        sleepFor(std::chrono::milliseconds(50));
        const std::vector<std::string> now = windowsNamed(titleRegex);
        const std::string newest = now.empty() ? std::string() : now.back();
        const bool shown = !newest.empty() && geometryOf(newest).has_value();
        sameFor = shown && newest == window ? sameFor + 1 : 0;
        // A poll that finds nothing resets the count but keeps the last window seen, so a gap
        // between two windows does not lose it.
        if (shown) window = newest;
    }
    return window;
}

platform::gfx::Image XSession::screenshotOf(const std::string& window, const std::string& pngPath) const {
    int status = 0;
    // The status is that of convert, the last command in the pipe. On failure the caller gets an
    // empty image, which it can tell by its size.
    run("xwd -id " + window + " -silent 2>/dev/null | convert xwd:- " + quoted(pngPath) + " 2>/dev/null", status);
    if (status != 0) return {};
    return platform::gfx::Image::readPng(pngPath);
}

platform::gfx::Image XSession::screenshotOfScreen(const std::string& pngPath) const {
    int status = 0;
    run("xwd -root -silent | convert xwd:- " + quoted(pngPath), status);
    if (status != 0) return {};
    return platform::gfx::Image::readPng(pngPath);
}

bool XSession::xdotool(const std::string& arguments) const {
    int status = 0;
    run("xdotool " + arguments, status);
    return status == 0;
}

bool XSession::moveTo(int x, int y) const {
    return xdotool("mousemove --window " + m_window + " " + std::to_string(x) + " " + std::to_string(y));
}

// The whole gesture goes into one xdotool call, from press to release. With no steps the button is
// pressed and released at the starting point.
bool XSession::drag(int fromX, int fromY, int toX, int toY, int steps) const {
    std::string arguments =
        "mousemove --window " + m_window + " " + std::to_string(fromX) + " " + std::to_string(fromY) + " mousedown 1";
    for (int i = 1; i <= steps; ++i) {
        // Multiplying before dividing makes the last step land exactly on the target: from 10 to
        // 20 in 4 steps gives 12, 15, 17, 20.
        const int x = fromX + (toX - fromX) * i / steps;
        const int y = fromY + (toY - fromY) * i / steps;
        arguments += " mousemove --window " + m_window + " " + std::to_string(x) + " " + std::to_string(y);
    }
    return xdotool(arguments + " mouseup 1");
}

bool XSession::key(const std::string& keys) const { return xdotool("key " + keys); }

bool XSession::focusElsewhere() const {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return false;
    // Gives the keyboard to the root window, so that no window of the program holds it.
    XSetInputFocus(display, DefaultRootWindow(display), RevertToPointerRoot, CurrentTime);
    XSync(display, False);
    XCloseDisplay(display);
    return true;
}

bool XSession::focusAndClick(int x, int y) const {
    // The pointer moves first because the click lands wherever it is. The focus is set explicitly,
    // since without a window manager a click alone need not move it.
    return moveTo(x, y) && xdotool("windowfocus " + m_window + " click 1");
}

std::string XSession::cursorName() const {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return {};
    std::string name;
    int eventBase = 0, errorBase = 0;
    if (XFixesQueryExtension(display, &eventBase, &errorBase)) {
        if (XFixesCursorImage* image = XFixesGetCursorImage(display)) {
            // Copied before the image is freed, as the name belongs to it. A cursor without a name
            // gives an empty string, as does a display that cannot be opened.
            if (image->name) name = image->name;
            XFree(image);
        }
    }
    XCloseDisplay(display);
    return name;
}

// Zero stands for an answer that could not be had: no display, no XFixes or no image.
int XSession::cursorWidth() const {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return 0;
    int width = 0;
    int eventBase = 0, errorBase = 0;
    if (XFixesQueryExtension(display, &eventBase, &errorBase)) {
        if (XFixesCursorImage* image = XFixesGetCursorImage(display)) {
            width = image->width;
            XFree(image);
        }
    }
    XCloseDisplay(display);
    return width;
}

bool XSession::setRootResources(const std::string& resources) {
    // The connection stays open, as a desktop session's does: the server resets when its last client
    // leaves, and the root window's properties go with it.
    if (!m_resourcesHolder) m_resourcesHolder = XOpenDisplay(nullptr);
    auto* display = static_cast<Display*>(m_resourcesHolder);
    if (!display) return false;
    // Replaces the whole string rather than adding to it. Xlib fetches this property when a
    // connection opens, so it should be set before the program under test starts.
    XChangeProperty(display, DefaultRootWindow(display), XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(resources.data()), static_cast<int>(resources.size()));
    XSync(display, False);
    return true;
}

// Returns the last name seen, whether or not it is the one awaited, so that the caller compares it
// and can report what was shown instead. Even a zero timeout reads the cursor once.
std::string XSession::waitForCursor(const std::string& name, std::chrono::milliseconds timeout) const {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::string shown = cursorName();
    while (shown != name && std::chrono::steady_clock::now() < deadline) {
        sleepFor(std::chrono::milliseconds(50));
        shown = cursorName();
    }
    return shown;
}

bool XSession::programRunning() const {
    if (m_program <= 0) return false;
    if (waitpid(m_program, nullptr, WNOHANG) == 0) return true;
    // The child has been reaped here and its status dropped, so a later waitForExit returns
    // nothing. Forgetting the pid also keeps stop from signalling a process that has since
    // received the same number.
    m_program = -1;
    return false;
}

std::optional<int> XSession::waitForExit(std::chrono::milliseconds timeout) const {
    if (m_program <= 0) return std::nullopt;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        int status = 0;
        if (waitpid(m_program, &status, WNOHANG) == m_program) {
            m_program = -1;
            // A program ended by a signal is reported as a shell does it: signal 11 gives 139.
            // Both kinds of ending thus fit in one number.
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        // Checked after waitpid, so even a zero timeout notices a program that has ended. On
        // timeout the pid is kept, and the caller may wait again or stop the program.
        if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
        sleepFor(std::chrono::milliseconds(50));
    }
}

std::optional<XSession::Geometry> XSession::geometry() const { return geometryOf(m_window); }

std::vector<std::string> XSession::windowsNamed(const std::string& titleRegex) const {
    int status = 0;
    // The status is not looked at: a search without a match and one that fails both give an empty
    // list.
    const std::string out = run("xdotool search --name " + quoted(titleRegex) + " 2>/dev/null", status);
    std::vector<std::string> windows;
    std::size_t start = 0;
    while (start < out.size()) {
        const std::size_t end = out.find('\n', start);
        // A last line without a newline counts too: "12\n34" yields 12 and 34.
        const std::string line = out.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!line.empty()) windows.push_back(line);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return windows;
}

std::string XSession::waitForWindow(const std::string& titleRegex, std::chrono::milliseconds timeout) const {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        const std::vector<std::string> windows = windowsNamed(titleRegex);
        // Settling starts after the window is found and has its own bound, so the call may last
        // longer than the timeout.
        if (!windows.empty()) return settledWindow(titleRegex, windows.back());
        if (std::chrono::steady_clock::now() >= deadline) return {};
        sleepFor(std::chrono::milliseconds(50));
    }
}

bool XSession::waitForNoWindow(const std::string& titleRegex, std::chrono::milliseconds timeout) const {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (windowsNamed(titleRegex).empty()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        sleepFor(std::chrono::milliseconds(50));
    }
}

namespace {

// Xlib's default handler ends the process on any error; a window that is gone is an answer here.
int ignoreXError(Display*, XErrorEvent*) { return 0; }

}  // namespace

std::optional<XSession::Geometry> XSession::geometryOf(const std::string& windowName) {
    // The handler holds for the whole process and stays after the call. With it, a request on a
    // destroyed window returns zero instead of ending the test.
    XSetErrorHandler(ignoreXError);
    Display* display = XOpenDisplay(nullptr);
    if (!display) return std::nullopt;
    // The id is decimal, as xdotool prints it. An empty name becomes 0, which is no window, and so
    // gives no geometry.
    const auto window = static_cast<::Window>(std::strtoul(windowName.c_str(), nullptr, 10));
    XWindowAttributes attributes{};
    std::optional<Geometry> result;
    ::Window child = 0;
    int x = 0, y = 0;
    // The attributes' own x and y are relative to the parent, which may be a window manager's
    // frame. Translating the window's corner gives screen coordinates: at 4,23 inside a frame at
    // 100,50 it is 104,73.
    if (XGetWindowAttributes(display, window, &attributes) &&
        XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child))
        result = Geometry{x, y, attributes.width, attributes.height};
    XCloseDisplay(display);
    return result;
}

std::optional<XSession::Geometry> XSession::shownMenu() const {
    XSetErrorHandler(ignoreXError);
    Display* display = XOpenDisplay(nullptr);
    if (!display) return std::nullopt;
    ::Window root = 0, parent = 0;
    ::Window* children = nullptr;
    unsigned count = 0;
    std::optional<Geometry> menu;
    // The children come in stacking order from the bottom up, and the loop stops at the first
    // match, so of several open menus the lowest is returned.
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
        for (unsigned i = 0; i < count && !menu; ++i) {
            XWindowAttributes attributes{};
            // A window may vanish between the listing and this request; it is then skipped, and
            // its attributes are not read.
            if (!XGetWindowAttributes(display, children[i], &attributes) || attributes.map_state != IsViewable ||
                !attributes.override_redirect)
                continue;
            // The window manager's own menus are override-redirect too: ours carry the program's class.
            XClassHint hint{};
            if (!XGetClassHint(display, children[i], &hint)) continue;
            // These windows are direct children of the root, so their x and y are already screen
            // coordinates.
            if (hint.res_class && std::string(hint.res_class) == "Pelliton")
                menu = Geometry{attributes.x, attributes.y, attributes.width, attributes.height};
            // XGetClassHint allocates both strings, and they are the caller's to free whether or
            // not the class matched.
            if (hint.res_name) XFree(hint.res_name);
            if (hint.res_class) XFree(hint.res_class);
        }
        if (children) XFree(children);
    }
    XCloseDisplay(display);
    return menu;
}

std::optional<XSession::Geometry> XSession::waitForMenu(std::chrono::milliseconds timeout) const {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (const auto menu = shownMenu()) return menu;
        if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
        sleepFor(std::chrono::milliseconds(20));
    }
}

std::optional<platform::gfx::Color> XSession::screenPixel(int x, int y) {
    XSetErrorHandler(ignoreXError);
    Display* display = XOpenDisplay(nullptr);
    if (!display) return std::nullopt;
    std::optional<platform::gfx::Color> color;
    // A point outside the screen is an error to the server; the handler lets it pass, the image is
    // null and the result stays empty.
    if (XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, 1, 1, AllPlanes, ZPixmap)) {
        const unsigned long pixel = XGetPixel(image, 0, 0);
        // The shifts fit the usual 24-bit layout with red on top, as on the screen startServer
        // asks for: 0x0054A6 becomes 0, 84, 166.
        color = platform::gfx::Color{static_cast<std::uint8_t>((pixel & image->red_mask) >> 16),
                                     static_cast<std::uint8_t>((pixel & image->green_mask) >> 8),
                                     static_cast<std::uint8_t>(pixel & image->blue_mask)};
        XDestroyImage(image);
    }
    XCloseDisplay(display);
    return color;
}

std::string XSession::inputFocus() {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return "unknown";
    ::Window focus = 0;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    XCloseDisplay(display);
    // None and PointerRoot are special values, not windows. Other ids are returned in decimal, the
    // form m_window has, so the two can be compared.
    if (focus == None) return "None";
    if (focus == PointerRoot) return "PointerRoot";
    return std::to_string(focus);
}

std::string XSession::run(const std::string& command, int& status) const {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        status = -1;
        return output;
    }
    // A line longer than the buffer arrives in pieces of up to 255 characters, which the loop
    // joins again.
    std::array<char, 256> buffer;
    while (std::fgets(buffer.data(), buffer.size(), pipe)) output += buffer.data();
    // Waits for the command to end. The value is a wait status, not the bare exit code, so callers
    // compare it with 0 only; -1 means that the command could not be started or waited for.
    status = pclose(pipe);
    return output;
}

}  // namespace pelliton::e2e
