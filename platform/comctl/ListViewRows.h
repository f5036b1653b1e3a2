// The list view's rows: each row's state, item data and all of its texts in one compact block.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/win32/Types.h"

namespace platform::comctl {

// Sub-item k of a row is column k. A row keeps its texts NUL-separated in one heap block, so a
// row with three short texts costs one small allocation next to a 32-byte record. A text the
// parent supplies on demand is a bit per sub-item instead (the first kCallbackSubItems of them).
//
// Owner data (a virtual list) keeps no rows at all: a count, and the states that are not 0 by
// index, so its memory follows the selection rather than the count. Its texts all come from the
// parent and its item data is 0; rows are neither inserted nor erased one by one.
class ListViewRows {
public:
    int count() const { return m_virtual ? m_virtualCount : static_cast<int>(m_rows.size()); }
    bool isVirtual() const { return m_virtual; }
    // Turns the rows into owner data of this many rows; states past the count go.
    void setVirtualCount(int count);
    // The first row after `after` whose state holds every bit of mask (not 0), or -1.
    int nextWithState(int after, UINT mask) const;
    bool contains(int row) const { return row >= 0 && row < count(); }

    // Inserts an empty row at index (clamped to [0, count]) and returns where it went.
    int insert(int index);
    void erase(int row);
    void clear();

    std::u16string_view text(int row, int subItem) const;
    void setText(int row, int subItem, std::u16string_view text);

    UINT state(int row) const;
    void setState(int row, UINT state);
    LPARAM data(int row) const { return m_virtual ? 0 : m_rows[static_cast<std::size_t>(row)].data; }
    void setData(int row, LPARAM data) {
        if (!m_virtual) m_rows[static_cast<std::size_t>(row)].data = data;
    }

    static constexpr int kCallbackSubItems = 64;
    // Whether the parent supplies this cell's text; setText stores a text of the row's own again.
    bool isCallback(int row, int subItem) const;
    void setCallback(int row, int subItem);

    // Puts the rows in this order: order[k] is the row that goes to index k, each row once.
    void reorder(const std::vector<int>& order);

    // Keep every row's texts aligned with the columns when a column comes or goes.
    void insertSubItem(int subItem);
    void eraseSubItem(int subItem);

    // Heap and record bytes the rows hold, for the memory figures of the benchmarks.
    std::size_t bytesUsed() const;

private:
    struct Row {
        std::unique_ptr<char16_t[]> texts;  // segments separated (and ended) by NUL
        std::uint32_t length = 0;  // characters in texts, terminators included
        UINT state = 0;
        LPARAM data = 0;
        std::uint64_t callbacks = 0;  // bit k: sub-item k's text comes from the parent
    };

    static std::uint64_t bit(int subItem) {
        return subItem >= 0 && subItem < kCallbackSubItems ? std::uint64_t{1} << subItem : 0;
    }

    static std::uint64_t shiftedCallbacks(std::uint64_t callbacks, int subItem, bool insert);
    static std::vector<std::u16string_view> segments(const Row& row);
    static void assign(Row& row, const std::vector<std::u16string_view>& parts);

    std::vector<Row> m_rows;
    bool m_virtual = false;
    int m_virtualCount = 0;
    std::map<int, UINT> m_virtualStates;  // owner data: the rows whose state is not 0
};

}  // namespace platform::comctl
