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

// What a typed character is compared with mnemonics by: letters of any script in lower case ('Ü' as
// 'ü'). A lone half of a surrogate pair is 0, which matches nothing.
char32_t mnemonicKey(char32_t typed);

// The marked character as mnemonicKey gives it, or 0: the key that the caption answers to.
char32_t mnemonicOf(std::u16string_view text);

}  // namespace platform::user
