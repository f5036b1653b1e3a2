// Reading dialog templates. The header (plain or extended), then the menu, class and title, the font
// when DS_SETFONT is set, and the items, each starting DWORD-aligned from the template's start. Names
// are sz_Or_Ord fields: 0x0000 for none, 0xFFFF and an ordinal, or a NUL-terminated UTF-16 string.
// Every read goes through a reader that refuses to step past the data.
#include "platform/user/DialogTemplate.h"

#include <utility>

#include "platform/user/ByteReader.h"
#include "platform/win32/Styles.h"

namespace platform::user {

namespace {

constexpr WORD kExtendedVersion = 1;
constexpr WORD kExtendedSignature = 0xFFFF;
// Equal to the extended signature but unrelated to it: this one is looked for at the start of each
// menu, class and text field.
constexpr WORD kOrdinalMarker = 0xFFFF;

// Nothing for 0x0000, an ordinal after 0xFFFF, a string otherwise.
std::optional<ResourceId> nameOrOrdinal(ByteReader& cursor) {
    // The first word is peeked, not taken, because in the string case it is already the first
    // character.
    const std::optional<WORD> first = cursor.peekWord();
    if (!first || *first == 0) {
        cursor.word();  // none; or nothing left, and the read fails
        return std::nullopt;
    }
    // The marker is consumed first, then the ordinal: the words 0xFFFF 0x0081 give the number
    // 0x0081.
    if (*first == kOrdinalMarker) {
        cursor.word();
        return ResourceId(cursor.word());
    }
    return ResourceId(std::u16string_view(cursor.string()));
}

// Reads one template in a single forward pass over the data. The steps share the cursor, so they
// must run in the order of the layout; each returns false with the reason in `error`, and the
// first failure ends the pass.
class TemplateReader {
public:
    explicit TemplateReader(std::span<const std::byte> data) : m_cursor(data), m_size(data.size()) {}

    std::optional<DialogTemplate> read(std::string& error) {
        DialogTemplate dialog;
        WORD itemCount = 0;
        // readFont depends on the style and the form that readHeader has stored, and the short
        // circuit keeps a later step from running on a cursor that has failed.
        if (!readHeader(dialog, itemCount, error) || !readNames(dialog, error) || !readFont(dialog, error))
            return std::nullopt;
        // The count is a 16-bit word, so even a wrong one reserves at most 65535 items.
        dialog.items.reserve(itemCount);
        for (WORD index = 0; index < itemCount; ++index) {
            DialogItemTemplate item;
            // One bad item discards the whole template; no partial dialog is returned.
            if (!readItem(dialog.extended, index, item, error)) return std::nullopt;
            dialog.items.push_back(std::move(item));
        }
        return dialog;
    }

private:
    // Returns false every time, so that a step can end in `!failed() || truncated(...)` and set
    // the message only on failure.
    bool truncated(std::string& error, const std::string& what) const {
        error = "dialog template truncated in " + what + " (" + std::to_string(m_size) + " bytes)";
        return false;
    }

    bool readHeader(DialogTemplate& dialog, WORD& itemCount, std::string& error) {
        // The first two words decide which form follows, so they must be present before either is
        // judged.
        if (m_size < 4) return truncated(error, "the header");
        const WORD version = m_cursor.word();
        const WORD signature = m_cursor.word();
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
            // In the plain form those two words are the halves of the style, low half first:
            // 0x0080 and 0x80C8 make 0x80C80080.
            dialog.style = version | (static_cast<DWORD>(signature) << 16);
            dialog.exStyle = m_cursor.dword();
        }
        itemCount = m_cursor.word();
        dialog.x = coordinate();
        dialog.y = coordinate();
        dialog.cx = coordinate();
        dialog.cy = coordinate();
        // One check covers all the reads above, which relies on the reader staying failed once a
        // read has failed.
        return !m_cursor.failed() || truncated(error, "the header");
    }

    bool readNames(DialogTemplate& dialog, std::string& error) {
        // An empty result means either no name or no data left; only failed() tells them apart,
        // hence the check after each field.
        dialog.menu = nameOrOrdinal(m_cursor);
        if (m_cursor.failed()) return truncated(error, "the menu name");
        dialog.windowClass = nameOrOrdinal(m_cursor);
        if (m_cursor.failed()) return truncated(error, "the class name");
        dialog.title = m_cursor.string();
        return !m_cursor.failed() || truncated(error, "the title");
    }

    bool readFont(DialogTemplate& dialog, std::string& error) {
        // Without the flag the font fields are absent from the data, so reading them would swallow
        // the start of the first item.
        if (!(dialog.style & DS_SETFONT)) return true;
        dialog.pointSize = m_cursor.word();
        // In the plain form the weight stays 0, which the dialog manager turns into FW_NORMAL.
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
        // Strings and creation data can end at any offset, so the cursor skips the padding first:
        // an item after offset 30 starts at 32.
        if (!m_cursor.alignToDword()) return truncated(error, where);
        if (extended) {
            item.helpId = m_cursor.dword();
            item.exStyle = m_cursor.dword();
            item.style = m_cursor.dword();
        } else {
            item.style = m_cursor.dword();
            item.exStyle = m_cursor.dword();
        }
        item.x = coordinate();
        item.y = coordinate();
        item.cx = coordinate();
        item.cy = coordinate();
        // createControls widens the two forms differently: an extended 0xFFFFFFFF becomes -1, a
        // plain 0xFFFF stays 65535.
        item.id = extended ? m_cursor.dword() : m_cursor.word();
        if (m_cursor.failed()) return truncated(error, where);
        // An item always has a class; a zero word there is an empty name, as is an absent text.
        item.windowClass = nameOrOrdinal(m_cursor).value_or(ResourceId(std::u16string_view()));
        if (m_cursor.failed()) return truncated(error, where + "'s class");
        item.text = nameOrOrdinal(m_cursor).value_or(ResourceId(std::u16string_view()));
        if (m_cursor.failed()) return truncated(error, where + "'s text");
        // The count is in bytes. Zero leaves the vector empty, and the control is then created
        // with a null parameter.
        const WORD extraCount = m_cursor.word();
        const std::span<const std::byte> extra = m_cursor.bytes(extraCount);
        item.creationData.assign(extra.begin(), extra.end());
        return !m_cursor.failed() || truncated(error, where + "'s creation data");
    }

    // Coordinates are signed: the word 0xFFFE becomes -2.
    short coordinate() { return static_cast<short>(m_cursor.word()); }

    ByteReader m_cursor;
    std::size_t m_size;
};

}  // namespace

// `error` is written only on failure, and bytes after the last item are ignored.
std::optional<DialogTemplate> DialogTemplateParser::parse(std::span<const std::byte> data, std::string& error) {
    return TemplateReader(data).read(error);
}

}  // namespace platform::user
