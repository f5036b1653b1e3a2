// A private X server (Xvfb) with one program running on it, driven through real XTEST input (xdotool),
// seen through window screenshots (xwd) and the X server's record of the shown cursor (XFixes).
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/gfx/Image.h"

namespace pelliton::e2e {

// How a program is started beyond its name: its arguments, changes to the environment it inherits (a
// value, or none to unset the variable; applied after SDL_VIDEODRIVER=x11, so they may undo it), and a
// file for its standard error apart from its output.
struct Launch {
    using Environment = std::vector<std::pair<std::string, std::optional<std::string>>>;
    std::vector<std::string> arguments;
    Environment environment;
    std::string errorPath;  // empty: standard error goes to the log with the output
};

// The cursor theme the program is started with (from Debian's dmz-cursor-theme): it has the older
// names only ("left_ptr", "sb_h_double_arrow", ...), in 24, 32 and 48 pixels.
inline constexpr const char* kCursorTheme = "DMZ-White";
inline constexpr const char* kCursorThemeFolder = "/usr/share/icons/DMZ-White/cursors";

class XSession {
public:
    XSession() = default;
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    static bool xvfbAvailable();

    // Starts the server; false with the reason in `error`.
    bool startServer(std::string& error);
    static bool windowManagerAvailable();
    // Starts a window manager (openbox) on the server and waits until it has announced itself.
    bool startWindowManager(std::string& error);

    // Starts `program` on the server with its output in `logPath`; then waits for its window.
    bool startProgram(const std::string& program, const std::string& logPath, std::string& error,
                      const std::string& titleRegex = "^Pelliton$", const Launch& launch = {});
    bool findWindow(const std::string& titleRegex, std::string& error);
    // Starts `program` as startProgram does, then waits until one of its windows of that title shows
    // pixels for which `painted` holds, and drives that one from then on: the window a person sees. SDL
    // may replace a window once, at its first present, and a window manager maps it in its own time; a
    // window that is painted is the one that stays. Its shot, also kept at `pngPath`; a null image when
    // none was painted in time.
    template <typename Predicate>
    platform::gfx::Image startProgramAndWaitForPaint(const std::string& program, const std::string& logPath,
                                                     const std::string& titleRegex, const std::string& pngPath,
                                                     Predicate painted, const Launch& launch = {},
                                                     std::chrono::milliseconds timeout = std::chrono::seconds(20));
    // Runs `program` with `arguments` on the server as startProgram would, with its output in `logPath`,
    // until it ends: its exit status (128 + the signal when killed), or nothing when it is still running
    // after `timeout` (it is then stopped).
    std::optional<int> runProgram(const std::string& program, const std::vector<std::string>& arguments,
                                  const std::string& logPath, std::chrono::milliseconds timeout);
    // The same, started as `launch` says; it needs no server.
    std::optional<int> runProgramWith(const std::string& program, const Launch& launch, const std::string& logPath,
                                      std::chrono::milliseconds timeout);

    // The window's pixels, also kept at `pngPath`; a null image when the capture failed.
    platform::gfx::Image screenshot(const std::string& pngPath) const { return screenshotOf(m_window, pngPath); }
    // The same for any window, as xdotool names it: null too when it is not viewable (yet).
    platform::gfx::Image screenshotOf(const std::string& window, const std::string& pngPath) const;
    // One pixel of the screen as it shows now, at screen coordinates: quicker than a screenshot, for a
    // test that watches a few points; nothing when it cannot be read.
    static std::optional<platform::gfx::Color> screenPixel(int x, int y);
    // The whole screen's pixels, also kept at `pngPath`; a null image when the capture failed.
    platform::gfx::Image screenshotOfScreen(const std::string& pngPath) const;
    // Polls screenshots until `ready` holds for one, or the time is up; returns the last.
    template <typename Predicate>
    platform::gfx::Image screenshotWhen(const std::string& pngPath, Predicate ready,
                                        std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;

    // Real input, at window-relative coordinates.
    bool xdotool(const std::string& arguments) const;
    bool moveTo(int x, int y) const;
    bool drag(int fromX, int fromY, int toX, int toY, int steps) const;
    bool key(const std::string& keys) const;
    // Gives the keyboard focus to the root window, as when the user works in another window.
    bool focusElsewhere() const;
    // Focuses the program's window and clicks at once, as a window manager does for a click that
    // activates the window.
    bool focusAndClick(int x, int y) const;

    // The name of the cursor the server shows, as XFixes reports it ("left_ptr", ...).
    std::string cursorName() const;
    std::string waitForCursor(const std::string& name,
                              std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;
    // The width of the cursor image the server shows; 0 when it cannot be read.
    int cursorWidth() const;
    // Sets the root window's RESOURCE_MANAGER text, as xrdb does: where desktops put Xft.dpi.
    bool setRootResources(const std::string& resources);

    bool programRunning() const;
    // Waits for the program to end; its exit status, or nothing when it is still running at the end.
    std::optional<int> waitForExit(std::chrono::milliseconds timeout) const;

    // The program's window on the screen as the X server has it; nothing when it cannot be read.
    struct Geometry {
        int x = 0, y = 0, width = 0, height = 0;
        friend bool operator==(const Geometry&, const Geometry&) = default;
    };
    std::optional<Geometry> geometry() const;
    // The same for any window, as xdotool names it.
    static std::optional<Geometry> geometryOf(const std::string& window);
    // The windows whose title matches, as xdotool names them; none when there are none now.
    std::vector<std::string> windowsNamed(const std::string& titleRegex) const;
    // Waits until a window whose title matches is there (its name), or until it is gone (empty).
    std::string waitForWindow(const std::string& titleRegex,
                              std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;
    bool waitForNoWindow(const std::string& titleRegex,
                         std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;
    // The program's popup menu that shows now, if one does: a window of its own that no window manager
    // decorates or focuses.
    std::optional<Geometry> shownMenu() const;
    std::optional<Geometry> waitForMenu(std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;
    // The window that has the keyboard focus, as the X server says ("None", "PointerRoot" or its id).
    static std::string inputFocus();
    // Polls the geometry until `ready` holds for it, or the time is up; returns the last.
    template <typename Predicate>
    std::optional<Geometry> geometryWhen(Predicate ready,
                                         std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;

    // The program's window, as xdotool names it.
    const std::string& window() const { return m_window; }

private:
    bool launchProgram(const std::string& program, const std::string& logPath, const Launch& launch);
    std::string run(const std::string& command, int& status) const;
    // The window of that title that is still there a moment later, starting from `window`.
    std::string settledWindow(const std::string& titleRegex, std::string window) const;

    pid_t m_server = -1;
    pid_t m_windowManager = -1;
    mutable pid_t m_program = -1;  // -1 once it has been reaped
    int m_display = -1;
    std::string m_window;
    void* m_resourcesHolder = nullptr;  // the X connection that set the root window's resources
};

void sleepFor(std::chrono::milliseconds duration);

// In a sanitizer build, sets what a program started from here runs with: the project's leak
// suppressions and the whole stacks they need, added to the options already in the environment.
void useSanitizerOptions();

template <typename Predicate>
platform::gfx::Image XSession::startProgramAndWaitForPaint(const std::string& program, const std::string& logPath,
                                                           const std::string& titleRegex, const std::string& pngPath,
                                                           Predicate painted, const Launch& launch,
                                                           std::chrono::milliseconds timeout) {
    if (!launchProgram(program, logPath, launch)) return {};
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        for (const std::string& window : windowsNamed(titleRegex)) {
            platform::gfx::Image shot = screenshotOf(window, pngPath);
            if (!shot.isNull() && painted(shot)) {
                m_window = window;
                return shot;
            }
        }
        if (std::chrono::steady_clock::now() >= deadline || !programRunning()) return {};
        sleepFor(std::chrono::milliseconds(50));
    }
}

template <typename Predicate>
platform::gfx::Image XSession::screenshotWhen(const std::string& pngPath, Predicate ready,
                                              std::chrono::milliseconds timeout) const {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        platform::gfx::Image shot = screenshot(pngPath);
        if ((!shot.isNull() && ready(shot)) || std::chrono::steady_clock::now() >= deadline) return shot;
        sleepFor(std::chrono::milliseconds(100));
    }
}

template <typename Predicate>
std::optional<XSession::Geometry> XSession::geometryWhen(Predicate ready, std::chrono::milliseconds timeout) const {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        const std::optional<Geometry> now = geometry();
        if ((now && ready(*now)) || std::chrono::steady_clock::now() >= deadline) return now;
        sleepFor(std::chrono::milliseconds(50));
    }
}

}  // namespace pelliton::e2e
