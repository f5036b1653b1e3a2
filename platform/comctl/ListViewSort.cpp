// Sorting the list view's rows with the caller's comparison (LVM_SORTITEMS, LVM_SORTITEMSEX).
#include <algorithm>
#include <functional>
#include <vector>

#include "platform/comctl/ListView.h"

namespace platform::comctl {

namespace {

// A bottom-up merge sort: stable, so equal rows keep their order, and in bounds whatever a careless
// comparison answers (the library's sorts may run past the ends when the answers contradict).
void mergeSort(std::vector<int>& order, const std::function<bool(int, int)>& before) {
    std::vector<int> merged(order.size());
    const std::size_t n = order.size();
    for (std::size_t width = 1; width < n; width *= 2) {
        for (std::size_t left = 0; left < n; left += 2 * width) {
            const std::size_t middle = std::min(left + width, n);
            const std::size_t right = std::min(left + 2 * width, n);
            std::size_t i = left, j = middle, out = left;
            while (i < middle && j < right) merged[out++] = before(order[j], order[i]) ? order[j++] : order[i++];
            while (i < middle) merged[out++] = order[i++];
            while (j < right) merged[out++] = order[j++];
        }
        order.swap(merged);
    }
}

}  // namespace

// The rows stay where they are while the callback runs, so the indices it gets (LVM_SORTITEMSEX)
// name the rows it may ask about. A callback that adds or removes rows leaves the list as it was.
LRESULT ListView::sortItems(PFNLVCOMPARE compare, LPARAM lParamSort, bool byIndex) {
    if (!compare || m_rows.isVirtual()) return FALSE;  // owner data is sorted by its owner
    const int count = m_rows.count();
    std::vector<int> order(static_cast<std::size_t>(count));
    for (int row = 0; row < count; ++row) order[static_cast<std::size_t>(row)] = row;
    std::vector<LPARAM> keys(order.size());
    for (int row = 0; row < count; ++row) keys[static_cast<std::size_t>(row)] = byIndex ? row : m_rows.data(row);
    mergeSort(order, [&](int a, int b) {
        return compare(keys[static_cast<std::size_t>(a)], keys[static_cast<std::size_t>(b)], lParamSort) < 0;
    });
    if (m_destroying || m_rows.count() != count) return FALSE;
    m_rows.reorder(order);
    if (m_anchorRow >= 0) {
        const auto moved = std::find(order.begin(), order.end(), m_anchorRow);
        m_anchorRow = moved == order.end() ? -1 : static_cast<int>(moved - order.begin());
    }
    invalidateRowArea();
    return TRUE;
}

}  // namespace platform::comctl
