// A value from outside (an environment variable's) in double quotes for a message on standard error.
#pragma once

#include <string>
#include <string_view>

namespace platform::host {

// Quotes and backslashes escaped, control characters as \xNN, so that a message stays on its line.
std::string quoted(std::string_view value);

}  // namespace platform::host
