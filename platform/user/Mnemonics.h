// Mnemonic prefixes: what is drawn of a caption whose ampersands mark its access keys.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform::user {

// "&OK" shows as "OK" and "&&" as "&": an ampersand marks the mnemonic that follows it.
std::u16string withoutPrefixes(std::u16string_view text);

// Where the marked character is in withoutPrefixes(text), or npos when nothing is marked.
std::size_t mnemonicIndex(std::u16string_view text);

// The marked character in lower case (for letters A to Z), or 0: the key that the caption answers to.
char16_t mnemonicOf(std::u16string_view text);

}  // namespace platform::user
