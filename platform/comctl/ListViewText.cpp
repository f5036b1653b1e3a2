// The list view's texts on demand: cells marked LPSTR_TEXTCALLBACKW, answered by the parent
// through LVN_GETDISPINFOW each time the list paints, fits or hands out such a text.
#include <algorithm>
#include <string>

#include "platform/comctl/ListView.h"

namespace platform::comctl {

namespace {

// The answer's length: up to its NUL, or to the capacity when a careless parent wrote none.
std::size_t boundedLength(const char16_t* text, std::size_t capacity) {
    return static_cast<std::size_t>(std::find(text, text + capacity, u'\0') - text);
}

}  // namespace

void ListView::storeText(int row, int subItem, LPCWSTR text) {
    if (text == LPSTR_TEXTCALLBACKW) m_rows.setCallback(row, subItem);
    else m_rows.setText(row, subItem, text ? std::u16string_view(text) : std::u16string_view{});
}

std::u16string_view ListView::cellText(int row, int subItem, std::u16string& scratch) {
    if (!m_rows.isCallback(row, subItem)) return m_rows.text(row, subItem);
    scratch.assign(kCallbackTextChars, u'\0');
    scratch.resize(static_cast<std::size_t>(askText(row, subItem, scratch.data(), kCallbackTextChars)));
    return scratch;
}

// The parent either fills the buffer or points pszText at a text of its own, which is copied in.
// With LVIF_DI_SETITEM in its answer the list keeps the text and asks no more.
int ListView::askText(int row, int subItem, LPWSTR buffer, int capacity) {
    PELLITON_ASSERT(capacity > 0);
    buffer[0] = u'\0';
    NMLVDISPINFOW record{};
    record.hdr.code = LVN_GETDISPINFOW;
    record.item.mask = LVIF_TEXT;
    record.item.iItem = row;
    record.item.iSubItem = subItem;
    record.item.pszText = buffer;
    record.item.cchTextMax = capacity;
    record.item.lParam = m_rows.data(row);
    notifyParent(record.hdr);

    const auto room = static_cast<std::size_t>(capacity - 1);
    const LPWSTR answer = record.item.pszText;
    std::size_t length = 0;
    if (answer == buffer) {
        length = boundedLength(buffer, room);
    } else if (answer && answer != LPSTR_TEXTCALLBACKW) {
        // The parent's own text may lie inside the buffer: moved, not copied.
        length = boundedLength(answer, room);
        std::char_traits<char16_t>::move(buffer, answer, length);
    }
    buffer[length] = u'\0';
    // The parent may have removed the row, or the list, meanwhile.
    if ((record.item.mask & LVIF_DI_SETITEM) && !m_destroying && m_rows.contains(row))
        m_rows.setText(row, subItem, std::u16string_view(buffer, length));
    return static_cast<int>(length);
}

}  // namespace platform::comctl
