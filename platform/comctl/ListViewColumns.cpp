// Reading the list view's columns from its header window.
#include "platform/comctl/ListViewColumns.h"

#include <algorithm>

namespace platform::comctl {

namespace {

// The two bits are compared as a pair, so a format with neither bit or with both falls to the
// default and aligns left.
gfx::HAlign alignOf(int headerFormat) {
    switch (headerFormat & (HDF_RIGHT | HDF_CENTER)) {
    case HDF_RIGHT: return gfx::HAlign::Right;
    case HDF_CENTER: return gfx::HAlign::Center;
    default: return gfx::HAlign::Left;
    }
}

}  // namespace

// The header answers -1 when the request fails. That value is passed on, so callers treat zero and
// below alike: contains() then rejects every index and the loop in spans() does not run.
int ListViewColumns::count() const { return static_cast<int>(SendMessageW(m_header, HDM_GETITEMCOUNT, 0, 0)); }

std::vector<ColumnSpan> ListViewColumns::spans() const {
    std::vector<ColumnSpan> result;
    const int n = count();
    result.reserve(static_cast<std::size_t>(n > 0 ? n : 0));
    for (int i = 0; i < n; ++i) {
        RECT r{};
        // The answer is not checked: if the rectangle request fails, the zeroed r gives this
        // column an empty span at 0, and the result still holds one entry per index.
        SendMessageW(m_header, HDM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
        HDITEMW item{};
        item.mask = HDI_FORMAT;
        SendMessageW(m_header, HDM_GETITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
        result.push_back({r.left, r.right, alignOf(item.fmt)});
    }
    return result;
}

int ListViewColumns::width(int column) const {
    if (!contains(column)) return 0;
    HDITEMW item{};
    item.mask = HDI_WIDTH;
    if (!SendMessageW(m_header, HDM_GETITEMW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&item))) return 0;
    return item.cxy;
}

// Takes the right edge of the last column instead of adding widths, which costs two requests
// however many columns there are. Widths of 100, 50 and 80 give 230.
int ListViewColumns::totalWidth() const {
    const int n = count();
    if (n <= 0) return 0;
    RECT r{};
    if (!SendMessageW(m_header, HDM_GETITEMRECT, static_cast<WPARAM>(n - 1), reinterpret_cast<LPARAM>(&r))) return 0;
    return r.right;
}

int ListViewColumns::left(int column) const {
    RECT r{};
    if (!SendMessageW(m_header, HDM_GETITEMRECT, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&r))) return 0;
    return r.left;
}

std::u16string ListViewColumns::text(int column) const {
    // Header texts are short, so one generous buffer nearly always does; a text that fills it
    // may have been cut, and is asked for again with a buffer twice as large, so a fit to the
    // header text counts all of it.
    for (std::size_t size = 260;; size *= 2) {
        std::u16string buffer(size, u'\0');
        HDITEMW item{};
        item.mask = HDI_TEXT;
        item.pszText = buffer.data();
        item.cchTextMax = static_cast<int>(buffer.size());
        if (!SendMessageW(m_header, HDM_GETITEMW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&item)))
            return {};
        // With no terminator in the buffer, find returns npos and min brings it down to size, so
        // the test below sees a full buffer.
        const std::size_t length = std::min(buffer.find(u'\0'), size);
        // A length of 258 in 260 is accepted, while 259 may be a cut text and leads to a second
        // try with 520. The upper bound ends the doubling, at 17,039,360 characters, and what was
        // read by then is returned.
        if (length + 1 < size || size >= (std::size_t{1} << 24)) {
            buffer.resize(length);
            return buffer;
        }
    }
}

// The reverse of the mapping used when columns are inserted or changed. A failed request leaves
// fmt at 0, so a missing column reports LVCFMT_LEFT.
int ListViewColumns::format(int column) const {
    HDITEMW item{};
    item.mask = HDI_FORMAT;
    SendMessageW(m_header, HDM_GETITEMW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&item));
    switch (item.fmt & (HDF_RIGHT | HDF_CENTER)) {
    case HDF_RIGHT: return LVCFMT_RIGHT;
    case HDF_CENTER: return LVCFMT_CENTER;
    default: return LVCFMT_LEFT;
    }
}

}  // namespace platform::comctl
