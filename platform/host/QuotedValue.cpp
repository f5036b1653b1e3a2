// Values from the environment, quoted for a message.
#include "platform/host/QuotedValue.h"

namespace platform::host {

// The cast to unsigned keeps bytes from 0x80 up, as in UTF-8 text, from comparing as negative and
// being escaped; they pass unchanged. A tab (0x09) gives high digit 0, low digit 9: \x09.
std::string quoted(std::string_view value) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text = "\"";
    for (const char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            text += '\\';
            text += c;
        } else if (byte < 0x20 || byte == 0x7f) {
            text += "\\x";
            text += kHex[byte >> 4];
            text += kHex[byte & 0xf];
        } else {
            text += c;
        }
    }
    return text + '"';
}

}  // namespace platform::host
