// Row storage of the list view: compact per-row text blocks.
#include "platform/comctl/ListViewRows.h"

#include <algorithm>
#include <string>

namespace platform::comctl {

// Keeps the list's rows in one of two forms, which the methods choose between by m_virtual: stored
// rows, each with its texts packed in one block, or owner data with only a count and a map of
// non-zero states. Reads walk a block from its start to the wanted sub-item; writes build a new
// block and swap it in, so a view returned by text() lasts only until that row's texts change.
// Callback bits live beside the texts and have to be shifted with them when columns come or go.
// Switching to owner data drops the stored rows, and nothing here switches back.
void ListViewRows::setVirtualCount(int count) {
    if (!m_virtual) {
        m_rows.clear();
        m_rows.shrink_to_fit();
        m_virtual = true;
    }
    m_virtualCount = std::max(0, count);
    // Keys equal to the count go too: with a count of 5 the last valid row is 4, so lower_bound(5)
    // starts at the first state to drop.
    m_virtualStates.erase(m_virtualStates.lower_bound(m_virtualCount), m_virtualStates.end());
}

UINT ListViewRows::state(int row) const {
    if (!m_virtual) return m_rows[static_cast<std::size_t>(row)].state;
    // A row missing from the map has state 0, so a lookup must not add an entry, as operator[]
    // would.
    const auto found = m_virtualStates.find(row);
    return found == m_virtualStates.end() ? 0 : found->second;
}

void ListViewRows::setState(int row, UINT state) {
    if (!m_virtual) {
        m_rows[static_cast<std::size_t>(row)].state = state;
        return;
    }
    // Erasing on 0 keeps the map to non-zero states, which state() and nextWithState() rely on.
    if (state == 0) m_virtualStates.erase(row);
    else m_virtualStates[row] = state;
}

int ListViewRows::nextWithState(int after, UINT mask) const {
    if (m_virtual) {
        // The map is ordered by row, so the first match is the lowest one, and the cost follows
        // the number of stored states rather than the row count.
        for (auto it = m_virtualStates.upper_bound(after); it != m_virtualStates.end(); ++it)
            if ((it->second & mask) == mask) return it->first;
        return -1;
    }
    // Any negative `after` starts the search at row 0.
    for (int row = std::max(after, -1) + 1; row < count(); ++row)
        if ((m_rows[static_cast<std::size_t>(row)].state & mask) == mask) return row;
    return -1;
}

int ListViewRows::insert(int index) {
    const int at = std::clamp(index, 0, count());
    m_rows.insert(m_rows.begin() + at, Row{});
    return at;
}

void ListViewRows::erase(int row) { m_rows.erase(m_rows.begin() + row); }

// Moves the records, so the text blocks change hands without being copied. An index given twice
// would find a record whose block has already gone but whose length has not.
void ListViewRows::reorder(const std::vector<int>& order) {
    std::vector<Row> sorted;
    sorted.reserve(m_rows.size());
    for (int row : order) sorted.push_back(std::move(m_rows[static_cast<std::size_t>(row)]));
    m_rows = std::move(sorted);
}

// The mode stays as it was: cleared owner data is still owner data, now with 0 rows.
void ListViewRows::clear() {
    m_virtualCount = 0;
    m_virtualStates.clear();
    m_rows.clear();
    m_rows.shrink_to_fit();
}

// The views point into the row's block and hold only until it is replaced. Empty texts between
// others are kept, so the index in the result is the sub-item.
std::vector<std::u16string_view> ListViewRows::segments(const Row& row) {
    std::vector<std::u16string_view> parts;
    const char16_t* begin = row.texts.get();
    const char16_t* end = begin + row.length;
    while (begin < end) {
        const char16_t* stop = std::find(begin, end, u'\0');
        parts.emplace_back(begin, static_cast<std::size_t>(stop - begin));
        begin = stop + 1;
    }
    return parts;
}

void ListViewRows::assign(Row& row, const std::vector<std::u16string_view>& parts) {
    // Trailing empty texts take no room.
    std::size_t used = parts.size();
    while (used > 0 && parts[used - 1].empty()) --used;
    std::size_t length = 0;
    // Each text counts its terminator: "ab", "" and "c" take 3 + 1 + 2 = 6 characters.
    for (std::size_t i = 0; i < used; ++i) length += parts[i].size() + 1;
    if (length == 0) {
        row.texts.reset();
        row.length = 0;
        return;
    }
    auto block = std::make_unique_for_overwrite<char16_t[]>(length);
    char16_t* out = block.get();
    for (std::size_t i = 0; i < used; ++i) {
        out = std::copy(parts[i].begin(), parts[i].end(), out);
        *out++ = u'\0';
    }
    // The parts may be views into the old block, so it is released only here, after they have been
    // copied.
    row.texts = std::move(block);
    row.length = static_cast<std::uint32_t>(length);
}

std::u16string_view ListViewRows::text(int row, int subItem) const {
    if (m_virtual) return {};
    const Row& r = m_rows[static_cast<std::size_t>(row)];
    const char16_t* begin = r.texts.get();
    const char16_t* end = begin + r.length;
    for (int k = 0; begin < end; ++k) {
        const char16_t* stop = std::find(begin, end, u'\0');
        // In a block holding "a", "" and "b", sub-item 1 gives an empty view and sub-item 2 gives
        // "b"; a sub-item past the last stored text falls out of the loop and is empty as well.
        if (k == subItem) return {begin, static_cast<std::size_t>(stop - begin)};
        begin = stop + 1;
    }
    return {};
}

bool ListViewRows::isCallback(int row, int subItem) const {
    if (m_virtual) return true;
    return (m_rows[static_cast<std::size_t>(row)].callbacks & bit(subItem)) != 0;
}

void ListViewRows::setCallback(int row, int subItem) {
    if (m_virtual) return;
    // This comes first because setText clears the callback bit, which the next line then sets.
    setText(row, subItem, {});
    m_rows[static_cast<std::size_t>(row)].callbacks |= bit(subItem);
}

// The new block is the old one's texts before the sub-item, empty texts up to it, the new text and
// the old texts after it, written straight into one allocation. The text may point into the old
// block, which goes only once the new one is written.
void ListViewRows::setText(int row, int subItem, std::u16string_view text) {
    if (m_virtual) return;
    Row& r = m_rows[static_cast<std::size_t>(row)];
    r.callbacks &= ~bit(subItem);
    // A NUL inside the text would read as a separator and push the later texts one sub-item to the
    // right.
    text = text.substr(0, text.find(u'\0'));
    const char16_t* begin = r.texts.get();
    const char16_t* end = begin + r.length;
    const char16_t* cut = begin;
    int k = 0;
    // Stops at the sub-item or at the end of the block, whichever comes first. Setting sub-item 3
    // to "x" in a row holding only "a" leaves k at 1, so padding is 2 and the length is 2 + 2 + 1
    // + 1 = 6.
    for (; k < subItem && cut < end; ++k) cut = std::find(cut, end, u'\0') + 1;
    const auto padding = static_cast<std::size_t>(subItem - k);
    const char16_t* rest = cut < end ? std::find(cut, end, u'\0') + 1 : end;
    const auto before = static_cast<std::size_t>(cut - begin);
    std::size_t length = before + padding + text.size() + 1 + static_cast<std::size_t>(end - rest);
    if (text.empty() && rest == end) {
        // The text becomes the last one and is empty: it and the empty texts before it take no room.
        length = before;
        while (length > 0 && (length == 1 || begin[length - 2] == u'\0')) --length;
    }
    if (length == 0) {
        r.texts.reset();
        r.length = 0;
        return;
    }
    auto block = std::make_unique_for_overwrite<char16_t[]>(length);
    // After trimming, length can be less than before, so the copy stops at the shorter of the two.
    char16_t* out = std::copy(begin, begin + std::min(before, length), block.get());
    if (length > before) {
        out = std::fill_n(out, padding, u'\0');
        out = std::copy(text.begin(), text.end(), out);
        *out++ = u'\0';
        std::copy(rest, end, out);
    }
    r.texts = std::move(block);
    r.length = static_cast<std::uint32_t>(length);
}

// The callback bits at and right of the sub-item move with their texts.
std::uint64_t ListViewRows::shiftedCallbacks(std::uint64_t callbacks, int subItem, bool insert) {
    if (subItem < 0 || subItem >= kCallbackSubItems) return callbacks;
    const std::uint64_t below = bit(subItem) - 1;
    const std::uint64_t kept = callbacks & below;
    // With bits 0, 1 and 3 set and sub-item 1 given, an insert yields bits 0, 2 and 4, while an
    // erase drops bit 1 and yields bits 0 and 2.
    const std::uint64_t moved = insert ? (callbacks & ~below) << 1 : (callbacks >> 1) & ~below;
    return kept | moved;
}

void ListViewRows::insertSubItem(int subItem) {
    for (Row& r : m_rows) {
        r.callbacks = shiftedCallbacks(r.callbacks, subItem, true);
        auto parts = segments(r);
        // The texts end left of the new column, so there is nothing to move; the bits were shifted
        // before this because callback cells may lie past the last stored text.
        if (parts.size() <= static_cast<std::size_t>(subItem)) continue;
        parts.insert(parts.begin() + subItem, std::u16string_view{});
        assign(r, parts);
    }
}

void ListViewRows::eraseSubItem(int subItem) {
    for (Row& r : m_rows) {
        r.callbacks = shiftedCallbacks(r.callbacks, subItem, false);
        auto parts = segments(r);
        if (parts.size() <= static_cast<std::size_t>(subItem)) continue;
        parts.erase(parts.begin() + subItem);
        assign(r, parts);
    }
}

std::size_t ListViewRows::bytesUsed() const {
    // A map node holds its key and value beside three links and a colour.
    std::size_t bytes = m_virtualStates.size() * (sizeof(std::pair<const int, UINT>) + 4 * sizeof(void*));
    // Capacity, not size, since spare records take memory too.
    bytes += m_rows.capacity() * sizeof(Row);
    for (const Row& r : m_rows) bytes += r.length * sizeof(char16_t);
    return bytes;
}

}  // namespace platform::comctl
