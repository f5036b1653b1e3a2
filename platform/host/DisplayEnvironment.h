// Where the environment says windows can be shown, read before SDL starts its video, and the words for
// when no display could be opened there.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform::host {

class DisplayEnvironment {
public:
    // The variables as they are; empty ones count as unset, as X and Wayland clients take them.
    struct Variables {
        std::optional<std::string> display;  // DISPLAY
        std::optional<std::string> waylandDisplay;  // WAYLAND_DISPLAY
        std::optional<std::string> runtimeDir;  // XDG_RUNTIME_DIR, where a Wayland socket named without a path lies
        std::optional<std::string> videoDriver;  // SDL_VIDEODRIVER
    };

    explicit DisplayEnvironment(Variables variables);
    static DisplayEnvironment ofProcess();

    // Whether SDL_VIDEODRIVER chooses the drivers: SDL is then left to it.
    bool driversRequested() const { return m_variables.videoDriver.has_value(); }
    // The SDL video drivers worth trying, in order, as SDL_HINT_VIDEODRIVER takes them: X11 where DISPLAY
    // names a server, then Wayland where WAYLAND_DISPLAY names a socket that can be found; empty when
    // neither does. Left to itself SDL would try Wayland at its default socket too, and libwayland would
    // print its own complaint about XDG_RUNTIME_DIR for a display nobody asked for.
    std::string drivers() const;
    // Lines for standard error, joined by newlines: that no display could be opened, what was
    // tried with which value and why it failed, and what to do. `outcome` replaces the explanation of
    // requested drivers, when SDL started one that shows nothing.
    std::string failureReport(std::string_view outcome = {}) const;

private:
    bool waylandSocketFindable() const;
    std::string displayLine() const;
    std::string waylandLine() const;

    Variables m_variables;
};

}  // namespace platform::host
