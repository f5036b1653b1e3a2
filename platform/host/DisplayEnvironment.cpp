// The display variables, the SDL drivers they call for, and the report when none opened a display.
#include "platform/host/DisplayEnvironment.h"

#include <cstdlib>
#include <utility>

#include "platform/host/QuotedValue.h"

namespace platform::host {

namespace {

// Turns four environment variables into a list of SDL drivers to try and, when that fails, into a
// report of what was tried. The constructor reduces empty values to unset, and the other methods
// rely on it when they look at a first character. The report does not probe anything itself: it
// infers from the same variables and the same socket test as drivers(), so the two must change
// together. A requested SDL_VIDEODRIVER overrides the list and makes the report stop claiming
// which servers were tried.
std::optional<std::string> variable(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return std::nullopt;
    return std::string(value);
}

std::optional<std::string> nonEmpty(std::optional<std::string> value) {
    if (value && value->empty()) return std::nullopt;
    return value;
}

std::string assignment(const char* name, const std::string& value) { return std::string(name) + "=" + quoted(value); }

}  // namespace

// Variables can be handed in directly, not just through ofProcess, so empty values are dropped
// here as well.
DisplayEnvironment::DisplayEnvironment(Variables variables) : m_variables(std::move(variables)) {
    m_variables.display = nonEmpty(std::move(m_variables.display));
    m_variables.waylandDisplay = nonEmpty(std::move(m_variables.waylandDisplay));
    m_variables.runtimeDir = nonEmpty(std::move(m_variables.runtimeDir));
    m_variables.videoDriver = nonEmpty(std::move(m_variables.videoDriver));
}

DisplayEnvironment DisplayEnvironment::ofProcess() {
    return DisplayEnvironment(
        {variable("DISPLAY"), variable("WAYLAND_DISPLAY"), variable("XDG_RUNTIME_DIR"), variable("SDL_VIDEODRIVER")});
}

// libwayland finds a socket named by a path as it is, and one named alone in XDG_RUNTIME_DIR, which
// must then be an absolute path.
bool DisplayEnvironment::waylandSocketFindable() const {
    const std::optional<std::string>& socket = m_variables.waylandDisplay;
    if (!socket) return false;
    if (socket->front() == '/') return true;
    // The name "wayland-0" is findable with the folder "/run/user/1000", but not with "run/user"
    // or with no folder. front() needs a non-empty string, which the constructor ensures.
    return m_variables.runtimeDir && m_variables.runtimeDir->front() == '/';
}

std::string DisplayEnvironment::drivers() const {
    // The user's own choice is passed on unaltered, even if the display variables are unset.
    if (m_variables.videoDriver) return *m_variables.videoDriver;
    std::string list;
    if (m_variables.display) list = "x11";
    // The comma is added only after an earlier entry: both displays give "x11,wayland", Wayland
    // alone gives "wayland".
    if (waylandSocketFindable()) list += list.empty() ? "wayland" : ",wayland";
    return list;
}

std::string DisplayEnvironment::displayLine() const {
    if (!m_variables.display)
        return driversRequested() ? "DISPLAY is not set" : "DISPLAY is not set: no X server was tried";
    const std::string line = assignment("DISPLAY", *m_variables.display);
    // With requested drivers it is unknown whether X was among them, so only the value is stated.
    if (driversRequested()) return line;
    return line + ": no X server accepted a connection there";
}

std::string DisplayEnvironment::waylandLine() const {
    if (!m_variables.waylandDisplay)
        return driversRequested() ? "WAYLAND_DISPLAY is not set"
                                  : "WAYLAND_DISPLAY is not set: no Wayland compositor was tried";
    const std::string line = assignment("WAYLAND_DISPLAY", *m_variables.waylandDisplay);
    if (driversRequested()) return line;
    // The order of these tests matters: once the socket is not findable and the folder is set, the
    // folder can only be a relative path, which is what the last line says.
    if (waylandSocketFindable()) return line + ": no Wayland compositor accepted a connection there";
    if (!m_variables.runtimeDir) return line + ": not tried, as XDG_RUNTIME_DIR, the folder of its socket, is not set";
    return line + ": not tried, as " + assignment("XDG_RUNTIME_DIR", *m_variables.runtimeDir) +
           ", the folder of its socket, is no absolute path";
}

// The outcome is used only when drivers were requested; otherwise it is ignored. The last line has
// no newline, so the caller has to end it.
std::string DisplayEnvironment::failureReport(std::string_view outcome) const {
    std::string report = "Pelliton: cannot open a display to show its window on\n";
    if (driversRequested()) {
        report += "  " + assignment("SDL_VIDEODRIVER", *m_variables.videoDriver) + " chose SDL's video drivers: ";
        report += outcome.empty() ? std::string("none of them opened a display") : std::string(outcome);
        report += '\n';
    }
    report += "  " + displayLine() + '\n';
    report += "  " + waylandLine() + '\n';
    report += "  Run it inside a desktop session, or under a virtual X server with xvfb-run";
    return report;
}

}  // namespace platform::host
