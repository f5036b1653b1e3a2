// Drops the ampersands that mark mnemonics, keeping a doubled one as a literal ampersand, and finds
// the character that the first single ampersand marks.
#include "platform/user/Mnemonics.h"

namespace platform::user {

std::u16string withoutPrefixes(std::u16string_view text) {
    std::u16string shown;
    shown.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size()) ++i;  // the character after it is drawn as it is
        else if (text[i] == u'&') continue;             // a trailing ampersand marks nothing
        shown.push_back(text[i]);
    }
    return shown;
}

std::size_t mnemonicIndex(std::u16string_view text) {
    std::size_t shown = 0;
    for (std::size_t i = 0; i < text.size(); ++i, ++shown) {
        if (text[i] != u'&') continue;
        if (i + 1 >= text.size()) break;
        if (text[i + 1] != u'&') return shown;
        ++i;  // "&&" is a literal ampersand
    }
    return std::u16string_view::npos;
}

char16_t mnemonicOf(std::u16string_view text) {
    const std::size_t index = mnemonicIndex(text);
    if (index == std::u16string_view::npos) return 0;
    const char16_t c = withoutPrefixes(text)[index];
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

}  // namespace platform::user
