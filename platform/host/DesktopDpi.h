// How the desktop's dots per inch are read: PELLITON_DPI, else the Xft.dpi resource that desktops set
// for GTK and Qt programs, else the display's own figure rounded to a step of the usual scales.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform::host {

inline constexpr int kClassicDpi = 96;
inline constexpr int kMinDpi = 48;
inline constexpr int kMaxDpi = 480;

// PELLITON_DPI's value read: a whole number from 48 to 480 is taken; unset or empty says nothing.
struct DpiOverride {
    enum class Fault { None, NotWholeNumber, OutOfRange };
    std::optional<int> dpi;
    Fault fault = Fault::None;  // why a value that was given is not taken
};
// Digits, with an optional sign and blanks around them; "96.0", "1e2" and "0x60" are no whole numbers.
DpiOverride readDpiOverride(const char* value);
// Xft.dpi in the text of the root window's RESOURCE_MANAGER property ("Xft.dpi:\t144\n" among the
// other resources), rounded to a whole dpi from 48 to 480; nothing where it is missing or malformed.
std::optional<int> xftDpi(std::string_view resources);
// A display's measured figure (pixels per inch from its size in millimetres) to the nearest quarter
// step of 96 (96, 120, 144, ...), never below 96: measured sizes are rough, and most screens that
// report little more than 96 are meant to be seen at 96.
int roundedDisplayDpi(double measured);

// The dpi taken, and where from.
struct DpiChoice {
    enum class Source { Override, Resources, Display, Classic };
    int dpi = kClassicDpi;
    Source source = Source::Classic;
    // One line for standard error when PELLITON_DPI held a value that was not taken; empty otherwise.
    std::string complaint;
};
// The three in order: the override, the resource, the measured figure; 96 where none is known.
DpiChoice chooseDesktopDpi(const char* override, std::optional<std::string_view> resources,
                           std::optional<double> measured);
int desktopDpi(const char* override, std::optional<std::string_view> resources, std::optional<double> measured);

}  // namespace platform::host
