// Parsing and rounding of the desktop's dots per inch.
#include "platform/host/DesktopDpi.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "platform/host/QuotedValue.h"

namespace platform::host {

namespace {

// Picks the desktop's dpi by trying three sources in turn. chooseDesktopDpi takes a usable
// override outright; otherwise it asks xftDpi, then roundedDisplayDpi, and stays at 96 when
// neither has a figure. The parsers share trimmed and the 48 to 480 range, and nothing is kept
// between calls. A refused override is reported only once the fallback is settled, because the
// message names the value used instead. The step is 96 / 4 = 24 dpi, a quarter of the classic
// scale.
constexpr int kStep = kClassicDpi / 4;

bool inRange(long long dpi) { return dpi >= kMinDpi && dpi <= kMaxDpi; }

std::optional<int> plausible(double dpi) {
    // strtod accepts "inf" and "nan", for which lround has no defined result, so they are turned
    // away first. Rounding precedes the range test: 47.6 becomes 48 and is taken, 480.5 becomes
    // 481 and is refused.
    if (!std::isfinite(dpi)) return std::nullopt;
    const long rounded = std::lround(dpi);
    if (!inRange(rounded)) return std::nullopt;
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
    // strtod needs a terminated string, which a view into the middle of the resources is not,
    // hence the copy.
    const std::string digits(trimmed(text));
    if (digits.empty()) return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(digits.c_str(), &end);
    // Stopping short of the end means something follows the number, so "96dpi" is refused rather
    // than read as 96.
    if (end != digits.c_str() + digits.size()) return std::nullopt;
    return value;
}

std::string sourceWords(const DpiChoice& choice) {
    const std::string dpi = std::to_string(choice.dpi) + " dpi";
    switch (choice.source) {
    case DpiChoice::Source::Resources: return dpi + " from the Xft.dpi resource";
    case DpiChoice::Source::Display: return dpi + " from the display's size";
    // A complaint is made only when the override was refused, so Override does not reach here from
    // chooseDesktopDpi.
    case DpiChoice::Source::Override:
    case DpiChoice::Source::Classic: break;
    }
    return "the classic " + dpi;
}

std::string complaintAbout(const char* value, DpiOverride::Fault fault, const DpiChoice& taken) {
    const std::string why = fault == DpiOverride::Fault::OutOfRange
                                ? "is outside " + std::to_string(kMinDpi) + " to " + std::to_string(kMaxDpi)
                                : "is not a whole number";
    return "Pelliton: PELLITON_DPI=" + quoted(value) + " " + why + "; taking " + sourceWords(taken) + " instead";
}

}  // namespace

DpiOverride readDpiOverride(const char* value) {
    if (!value) return {};
    std::string_view text = trimmed(value);
    if (text.empty()) return {};
    if (text.front() == '+') {
        text.remove_prefix(1);  // from_chars takes a minus only
        // With the plus gone, from_chars would read "+-96" as -96, so a second sign is refused
        // here.
        if (text.empty() || text.front() == '-') return {std::nullopt, DpiOverride::Fault::NotWholeNumber};
    }
    long long parsed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // This test must come before the one for range: on text that is no number from_chars stops at
    // the start, while on overflow it still passes over all the digits. So "96.0" is no whole
    // number, and twenty nines are out of range.
    if (end != text.data() + text.size()) return {std::nullopt, DpiOverride::Fault::NotWholeNumber};
    // Digits too many for a long long are a whole number all the same, far out of range.
    if (error != std::errc() || !inRange(parsed)) return {std::nullopt, DpiOverride::Fault::OutOfRange};
    return {static_cast<int>(parsed), DpiOverride::Fault::None};
}

std::optional<int> xftDpi(std::string_view resources) {
    // One resource a line, "name:\tvalue"; the last of a name wins, as the resource database has it.
    std::optional<int> found;
    while (!resources.empty()) {
        const auto end = resources.find('\n');
        const std::string_view line = resources.substr(0, end);
        resources = end == std::string_view::npos ? std::string_view{} : resources.substr(end + 1);
        const auto colon = line.find(':');
        if (colon == std::string_view::npos || trimmed(line.substr(0, colon)) != "Xft.dpi") continue;
        // A later line that is no number leaves an earlier value standing, while a later number
        // outside the range replaces it with nothing.
        if (const std::optional<double> value = number(line.substr(colon + 1))) found = plausible(*value);
    }
    return found;
}

// Rounds to whole steps, then clamps: 109 / 24 is 4.54, so 5 steps give 120; 107 / 24 is 4.46, so
// 4 steps give 96; 500 gives 21 steps, 504, cut to 480.
int roundedDisplayDpi(double measured) {
    if (!std::isfinite(measured) || measured <= 0) return kClassicDpi;
    const long steps = std::lround(measured / kStep);
    return std::clamp(static_cast<int>(steps) * kStep, kClassicDpi, kMaxDpi);
}

DpiChoice chooseDesktopDpi(const char* override, std::optional<std::string_view> resources,
                           std::optional<double> measured) {
    const DpiOverride given = readDpiOverride(override);
    if (given.dpi) return {*given.dpi, DpiChoice::Source::Override, {}};
    DpiChoice choice;
    if (const std::optional<int> fromResources = resources ? xftDpi(*resources) : std::nullopt)
        choice = {*fromResources, DpiChoice::Source::Resources, {}};
    else if (measured) choice = {roundedDisplayDpi(*measured), DpiChoice::Source::Display, {}};
    // A fault implies that the override was not null, so it can be quoted. The choice must be
    // final by now, as the message states its dpi and source.
    if (given.fault != DpiOverride::Fault::None) choice.complaint = complaintAbout(override, given.fault, choice);
    return choice;
}

int desktopDpi(const char* override, std::optional<std::string_view> resources, std::optional<double> measured) {
    return chooseDesktopDpi(override, resources, measured).dpi;
}

}  // namespace platform::host
