// Parsing and rounding of the desktop's dots per inch.
#include "platform/host/DesktopDpi.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace platform::host {

namespace {

// Settles one dpi figure from up to three sources, trying each only when those before it gave
// nothing. The two text sources share number for parsing and plausible for the range, where a
// figure outside the limits counts as absent; the measured figure is rounded and clamped instead,
// so it yields an answer whatever it is.
constexpr int kMinDpi = 48;
constexpr int kMaxDpi = 480;
constexpr int kStep = kClassicDpi / 4;

std::optional<int> plausible(double dpi) {
    // Needed because strtod also reads "inf" and "nan", which lround cannot convert.
    if (!std::isfinite(dpi)) return std::nullopt;
    const long rounded = std::lround(dpi);
    if (rounded < kMinDpi || rounded > kMaxDpi) return std::nullopt;
    return static_cast<int>(rounded);
}

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// A decimal number that makes up the whole text; nothing otherwise.
std::optional<double> number(std::string_view text) {
    // strtod needs a terminated string, which a view does not promise.
    const std::string digits(trimmed(text));
    if (digits.empty()) return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(digits.c_str(), &end);
    // Rejects trailing text: "144dpi" stops after 144.
    if (end != digits.c_str() + digits.size()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<int> dpiOverride(const char* value) {
    if (!value) return std::nullopt;
    const std::optional<double> parsed = number(value);
    // "120.0" passes and "120.5" does not, whereas xftDpi would round the latter to 121.
    if (!parsed || std::floor(*parsed) != *parsed) return std::nullopt;
    return plausible(*parsed);
}

std::optional<int> xftDpi(std::string_view resources) {
    // One resource a line, "name:\tvalue"; the last of a name wins, as the resource database has it.
    std::optional<int> found;
    while (!resources.empty()) {
        const auto end = resources.find('\n');
        const std::string_view line = resources.substr(0, end);
        // Without the npos case, end + 1 would wrap to 0 and the loop would never finish.
        resources = end == std::string_view::npos ? std::string_view{} : resources.substr(end + 1);
        const auto colon = line.find(':');
        if (colon == std::string_view::npos || trimmed(line.substr(0, colon)) != "Xft.dpi") continue;
        // A later value that is no number leaves the earlier one standing; a number out of range
        // clears it.
        if (const std::optional<double> value = number(line.substr(colon + 1))) found = plausible(*value);
    }
    return found;
}

int roundedDisplayDpi(double measured) {
    if (!std::isfinite(measured) || measured <= 0) return kClassicDpi;
    // 110 / 24 is 4.58, so 5 steps and 120; 100 / 24 is 4.17, so 4 steps and 96.
    const long steps = std::lround(measured / kStep);
    return std::clamp(static_cast<int>(steps) * kStep, kClassicDpi, kMaxDpi);
}

int desktopDpi(const char* override, std::optional<std::string_view> resources, std::optional<double> measured) {
    if (const std::optional<int> chosen = dpiOverride(override)) return *chosen;
    if (resources)
        if (const std::optional<int> fromResources = xftDpi(*resources)) return *fromResources;
    return measured ? roundedDisplayDpi(*measured) : kClassicDpi;
}

}  // namespace platform::host
