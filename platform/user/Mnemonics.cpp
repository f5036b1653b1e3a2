// Drops the ampersands that mark mnemonics, keeping a doubled one as a literal ampersand, and finds
// the character that the first single ampersand marks.
#include "platform/user/Mnemonics.h"

#include <glib.h>

namespace platform::user {

std::u16string withoutPrefixes(std::u16string_view text) {
    std::u16string shown;
    shown.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size()) ++i;  // the character after it is drawn as it is
        else if (text[i] == u'&') continue;  // a trailing ampersand marks nothing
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

char32_t mnemonicKey(char32_t typed) {
    if (typed >= 0xD800 && typed <= 0xDFFF) return 0;
    return static_cast<char32_t>(g_unichar_tolower(typed));
}

char32_t mnemonicOf(std::u16string_view text) {
    const std::size_t index = mnemonicIndex(text);
    if (index == std::u16string_view::npos) return 0;
    const std::u16string shown = withoutPrefixes(text);
    char32_t c = shown[index];
    const bool pair = c >= 0xD800 && c <= 0xDBFF && index + 1 < shown.size() && shown[index + 1] >= 0xDC00 &&
                      shown[index + 1] <= 0xDFFF;
    if (pair) c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<char32_t>(shown[index + 1]) - 0xDC00);
    return mnemonicKey(c);
}

}  // namespace platform::user
