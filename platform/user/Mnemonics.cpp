// Drops the ampersands that mark mnemonics, keeping a doubled one as a literal ampersand.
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

}  // namespace platform::user
