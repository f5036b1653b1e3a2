// Mnemonic prefixes: what is drawn of a caption whose ampersands mark its access keys.
#pragma once

#include <string>
#include <string_view>

namespace platform::user {

// "&OK" shows as "OK" and "&&" as "&": an ampersand marks the mnemonic that follows it.
std::u16string withoutPrefixes(std::u16string_view text);

}  // namespace platform::user
