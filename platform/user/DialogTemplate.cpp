// Reading dialog templates. The header (plain or extended), then the menu, class and title, the font
// when DS_SETFONT is set, and the items, each starting DWORD-aligned from the template's start. Names
// are sz_Or_Ord fields: 0x0000 for none, 0xFFFF and an ordinal, or a NUL-terminated UTF-16 string.
// Every read goes through a cursor that refuses to step past the data.
#include "platform/user/DialogTemplate.h"

#include <utility>

#include "platform/win32/Styles.h"

namespace platform::user {

namespace {

// Turns the bytes of a dialog template into a DialogTemplate record, or into an error text. The
// parser hands the data to a TemplateReader, which makes one forward pass through a
// TemplateCursor: header, names, font, then the items. Where a field lies depends on the sizes of
// those before it, so the order of the reads is the format and must not change. Once the cursor
// fails, further reads give zeros or empty values, which lets the reader take several fields in a
// row and check failed() once after them.
constexpr WORD kExtendedVersion = 1;
constexpr WORD kExtendedSignature = 0xFFFF;
constexpr WORD kOrdinalMarker = 0xFFFF;

// A little-endian cursor over the template; each read fails, and stays failed, past the end.
class TemplateCursor {
public:
    explicit TemplateCursor(std::span<const std::byte> data) : m_data(data) {}

    std::size_t offset() const { return m_offset; }
    bool failed() const { return m_failed; }

    BYTE byte() {
        if (!room(1)) return 0;
        return static_cast<BYTE>(m_data[m_offset++]);
    }
    // Built from single bytes, so neither the alignment of the data nor the host's byte order
    // matters.
    WORD word() {
        if (!room(2)) return 0;
        const auto low = std::to_integer<unsigned>(m_data[m_offset]);
        const auto high = std::to_integer<unsigned>(m_data[m_offset + 1]);
        m_offset += 2;
        return static_cast<WORD>(low | (high << 8));
    }
    DWORD dword() {
        // Asks for all four bytes at once, so a DWORD cut short fails without consuming the two
        // that remain.
        if (!room(4)) return 0;
        // The low word is read in a statement of its own, because the operands of | have no fixed
        // order of evaluation.
        const DWORD low = word();
        return low | (static_cast<DWORD>(word()) << 16);
    }
    // The cast keeps negative positions: 0xFFFF becomes -1.
    short coordinate() { return static_cast<short>(word()); }

    // Up to the NUL, which is consumed; fails when the data ends first.
    std::u16string string() {
        std::u16string text;
        while (!m_failed) {
            const WORD unit = word();
            // word() gives 0 both for the NUL and on failure. Text cut short is still returned, so
            // callers must check failed().
            if (m_failed || unit == 0) break;
            text.push_back(static_cast<char16_t>(unit));
        }
        return text;
    }
    // Nothing for 0x0000, an ordinal after 0xFFFF, a string otherwise.
    std::optional<ResourceId> nameOrOrdinal() {
        if (!room(2)) return std::nullopt;
        // Only peeked at, because an ordinary first unit is the string's first character and
        // string() must still read it.
        const WORD first = peekWord();
        if (first == 0) {
            m_offset += 2;
            return std::nullopt;
        }
        if (first == kOrdinalMarker) {
            m_offset += 2;
            // If the ordinal itself is missing, word() yields 0 and sets the failure flag; the
            // flag, not the value, tells the caller.
            return ResourceId(word());
        }
        return ResourceId(std::u16string_view(string()));
    }
    std::vector<std::byte> bytes(std::size_t count) {
        // Checked before allocating, so a count larger than the remaining data costs no memory.
        if (!room(count)) return {};
        std::vector<std::byte> out(m_data.begin() + static_cast<std::ptrdiff_t>(m_offset),
                                   m_data.begin() + static_cast<std::ptrdiff_t>(m_offset + count));
        m_offset += count;
        return out;
    }
    // Items start on a DWORD boundary; nothing needs padding after the last one.
    bool alignToDword() {
        // Rounds up to a multiple of four: offset 30 gives 33 & ~3 = 32, and 32 gives 35 & ~3 =
        // 32, staying put.
        const std::size_t aligned = (m_offset + 3) & ~std::size_t{3};
        // The padding asked for here exceeds what remains, so room() refuses it and sets the
        // failure flag.
        if (aligned > m_data.size()) return room(aligned - m_offset);
        m_offset = aligned;
        return true;
    }

private:
    bool room(std::size_t count) {
        // Compares with the remainder instead of adding to the offset, so a huge count can't
        // overflow. The subtraction can't wrap, as m_offset never passes the size.
        if (!m_failed && count <= m_data.size() - m_offset) return true;
        m_failed = true;
        return false;
    }
    // Makes no bounds check of its own: the caller must have had room(2) succeed first.
    WORD peekWord() const {
        return static_cast<WORD>(std::to_integer<unsigned>(m_data[m_offset]) |
                                 (std::to_integer<unsigned>(m_data[m_offset + 1]) << 8));
    }

    // A view, not a copy: the caller's bytes must stay alive while the cursor is in use.
    std::span<const std::byte> m_data;
    std::size_t m_offset = 0;
    bool m_failed = false;
};

class TemplateReader {
public:
    explicit TemplateReader(std::span<const std::byte> data) : m_cursor(data), m_size(data.size()) {}

    std::optional<DialogTemplate> read(std::string& error) {
        DialogTemplate dialog;
        WORD itemCount = 0;
        if (!readHeader(dialog, itemCount, error) || !readNames(dialog, error) || !readFont(dialog, error))
            return std::nullopt;
        // The count is a WORD, so even a false one reserves at most 65535 items.
        dialog.items.reserve(itemCount);
        for (WORD index = 0; index < itemCount; ++index) {
            DialogItemTemplate item;
            // One bad item discards the whole dialog; a partial template is never returned.
            if (!readItem(dialog.extended, index, item, error)) return std::nullopt;
            dialog.items.push_back(std::move(item));
        }
        return dialog;
    }

private:
    // Returns false, so that the readers can end with "not failed, or truncated" and set the error
    // only on failure.
    bool truncated(std::string& error, const std::string& what) const {
        error = "dialog template truncated in " + what + " (" + std::to_string(m_size) + " bytes)";
        return false;
    }

    bool readHeader(DialogTemplate& dialog, WORD& itemCount, std::string& error) {
        if (m_size < 4) return truncated(error, "the header");
        const WORD version = m_cursor.word();
        const WORD signature = m_cursor.word();
        // Both forms open with two words. The second is the signature in the extended form and the
        // high half of the style in the plain one, so it must be read before the form is known.
        dialog.extended = signature == kExtendedSignature;
        if (dialog.extended) {
            if (version != kExtendedVersion) {
                error = "extended dialog template of unknown version " + std::to_string(version);
                return false;
            }
            dialog.helpId = m_cursor.dword();
            dialog.exStyle = m_cursor.dword();
            dialog.style = m_cursor.dword();
        } else {
            // The two words already read are the style's halves: 0x00C0 and then 0x80C8 give
            // 0x80C800C0.
            dialog.style = version | (static_cast<DWORD>(signature) << 16);
            dialog.exStyle = m_cursor.dword();
        }
        itemCount = m_cursor.word();
        dialog.x = m_cursor.coordinate();
        dialog.y = m_cursor.coordinate();
        dialog.cx = m_cursor.coordinate();
        dialog.cy = m_cursor.coordinate();
        return !m_cursor.failed() || truncated(error, "the header");
    }

    bool readNames(DialogTemplate& dialog, std::string& error) {
        dialog.menu = m_cursor.nameOrOrdinal();
        // Checked after each name, because an empty result alone could also mean that the template
        // names none.
        if (m_cursor.failed()) return truncated(error, "the menu name");
        dialog.windowClass = m_cursor.nameOrOrdinal();
        if (m_cursor.failed()) return truncated(error, "the class name");
        dialog.title = m_cursor.string();
        return !m_cursor.failed() || truncated(error, "the title");
    }

    bool readFont(DialogTemplate& dialog, std::string& error) {
        // Without this bit the font fields are absent, and reading them would consume the items'
        // bytes.
        if (!(dialog.style & DS_SETFONT)) return true;
        dialog.pointSize = m_cursor.word();
        if (dialog.extended) {
            dialog.weight = m_cursor.word();
            dialog.italic = m_cursor.byte();
            dialog.charset = m_cursor.byte();
        }
        dialog.typeface = m_cursor.string();
        return !m_cursor.failed() || truncated(error, "the font");
    }

    bool readItem(bool extended, WORD index, DialogItemTemplate& item, std::string& error) {
        const std::string where = "item " + std::to_string(index);
        if (!m_cursor.alignToDword()) return truncated(error, where);
        if (extended) {
            // The two forms store the styles in opposite order: the extended one puts exStyle
            // first, the plain one style.
            item.helpId = m_cursor.dword();
            item.exStyle = m_cursor.dword();
            item.style = m_cursor.dword();
        } else {
            item.style = m_cursor.dword();
            item.exStyle = m_cursor.dword();
        }
        item.x = m_cursor.coordinate();
        item.y = m_cursor.coordinate();
        item.cx = m_cursor.coordinate();
        item.cy = m_cursor.coordinate();
        item.id = extended ? m_cursor.dword() : m_cursor.word();
        if (m_cursor.failed()) return truncated(error, where);
        // An item always has a class; a zero word there is an empty name, as is an absent text.
        item.windowClass = m_cursor.nameOrOrdinal().value_or(ResourceId(std::u16string_view()));
        if (m_cursor.failed()) return truncated(error, where + "'s class");
        item.text = m_cursor.nameOrOrdinal().value_or(ResourceId(std::u16string_view()));
        if (m_cursor.failed()) return truncated(error, where + "'s text");
        // A zero count is valid and leaves creationData empty.
        const WORD extraCount = m_cursor.word();
        item.creationData = m_cursor.bytes(extraCount);
        return !m_cursor.failed() || truncated(error, where + "'s creation data");
    }

    TemplateCursor m_cursor;
    // Kept for the header's minimum length check and for the error text.
    std::size_t m_size;
};

}  // namespace

std::optional<DialogTemplate> DialogTemplateParser::parse(std::span<const std::byte> data, std::string& error) {
    return TemplateReader(data).read(error);
}

}  // namespace platform::user
