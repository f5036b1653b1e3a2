// How the desktop's dots per inch are read: PELLITON_DPI, else the Xft.dpi resource that desktops set
// for GTK and Qt programs, else the display's own figure rounded to a step of the usual scales.
#pragma once

#include <optional>
#include <string_view>

namespace platform::host {

inline constexpr int kClassicDpi = 96;

// PELLITON_DPI's value: a whole number from 48 to 480; nothing for anything else.
std::optional<int> dpiOverride(const char* value);
// Xft.dpi in the text of the root window's RESOURCE_MANAGER property ("Xft.dpi:\t144\n" among the
// other resources), rounded to a whole dpi from 48 to 480; nothing where it is missing or malformed.
std::optional<int> xftDpi(std::string_view resources);
// A display's measured figure (pixels per inch from its size in millimetres) to the nearest quarter
// step of 96 (96, 120, 144, ...), never below 96: measured sizes are rough, and most screens that
// report little more than 96 are meant to be seen at 96.
int roundedDisplayDpi(double measured);
// The three in order: the override, the resource, the measured figure; 96 where none is known.
int desktopDpi(const char* override, std::optional<std::string_view> resources, std::optional<double> measured);

}  // namespace platform::host
