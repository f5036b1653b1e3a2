// Finding rows by item data or by the beginning of their text (LVM_FINDITEMW), and type-ahead:
// the characters typed within a second of each other select the next row that starts with them.
#include <glib.h>

#include <algorithm>
#include <string>

#include "platform/comctl/ListView.h"

namespace platform::comctl {

namespace {

// Case is ignored one UTF-16 unit at a time: surrogate halves compare as they are.
char16_t folded(char16_t unit) {
    if (unit >= 0xD800 && unit <= 0xDFFF) return unit;
    const gunichar lower = g_unichar_tolower(unit);
    return lower <= 0xFFFF ? static_cast<char16_t>(lower) : unit;
}

bool startsWith(std::u16string_view text, std::u16string_view prefix) {
    if (prefix.size() > text.size()) return false;
    return std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char16_t a, char16_t b) { return folded(a) == folded(b); });
}

// A search of one character typed again and again ("aaa") steps through the rows starting with it.
bool oneRepeatedCharacter(std::u16string_view typed) {
    return std::all_of(typed.begin(), typed.end(), [&](char16_t c) { return c == typed.front(); });
}

}  // namespace

bool ListView::matches(int row, const LVFINDINFOW& find, std::u16string& scratch) {
    if (find.flags & LVFI_PARAM) return m_rows.data(row) == find.lParam;
    const std::u16string_view wanted(find.psz);
    const std::u16string_view text = cellText(row, 0, scratch);
    if (find.flags & (LVFI_PARTIAL | LVFI_SUBSTRING)) return startsWith(text, wanted);
    return text.size() == wanted.size() && startsWith(text, wanted);
}

// The search starts after `start` (-1 or less: at the first row) and, with LVFI_WRAP, goes on from
// the first row up to `start` itself. A search by text needs a text.
LRESULT ListView::findItem(int start, const LVFINDINFOW* find) {
    if (!find) return -1;
    const bool byText = (find->flags & (LVFI_STRING | LVFI_PARTIAL | LVFI_SUBSTRING)) != 0;
    if (!(find->flags & LVFI_PARAM) && (!byText || !find->psz)) return -1;
    if (m_rows.isVirtual()) return findVirtualItem(start, *find);
    const int count = m_rows.count();
    const int first = std::clamp(start, -1, count - 1) + 1;
    const int looked = (find->flags & LVFI_WRAP) ? count : count - first;
    std::u16string scratch;
    for (int k = 0; k < looked; ++k) {
        const int row = (first + k) % count;
        // The parent, asked for a text, may have removed rows.
        if (!m_rows.contains(row)) return -1;
        if (matches(row, *find, scratch)) return row;
    }
    return -1;
}

LRESULT ListView::findVirtualItem(int start, const LVFINDINFOW& find) {
    NMLVFINDITEMW record{};
    record.hdr.code = LVN_ODFINDITEMW;
    record.iStart = start;
    record.lvfi = find;
    const LRESULT row = notifyParent(record.hdr);
    return m_rows.contains(static_cast<int>(row)) && row == static_cast<int>(row) ? row : -1;
}

void ListView::onChar(char16_t typed) {
    const DWORD now = GetMessageTime();
    const bool goingOn = !m_typed.empty() && now - m_lastTyped <= kTypeAheadMillis;
    // Control characters (Enter, Tab, Backspace, Escape) search nothing, nor does a space that
    // begins a search: a space toggles a check box.
    if (typed < u' ' || (typed == u' ' && !goingOn)) return;
    if (!goingOn) m_typed.clear();
    m_typed.push_back(typed);
    m_lastTyped = now;
    if (m_rows.count() == 0) return;

    // A new search, or one character again, looks past the focused row; a longer search may still
    // match the focused row itself.
    const int focus = focusedRow();
    const bool stepping = oneRepeatedCharacter(m_typed);
    const std::u16string wanted = stepping ? m_typed.substr(0, 1) : m_typed;
    LVFINDINFOW find{};
    find.flags = LVFI_STRING | LVFI_PARTIAL | LVFI_WRAP;
    find.psz = wanted.c_str();
    const LRESULT found = findItem(stepping ? focus : focus - 1, &find);
    if (found < 0 || m_destroying) return;
    const int row = static_cast<int>(found);
    selectOnly(row);
    m_anchorRow = row;
    ensureVisible(row, false);
}

}  // namespace platform::comctl
