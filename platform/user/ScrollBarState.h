// The state of one non-client scroll bar of a window: range, page, position, tracking.
#pragma once

namespace platform::user {

struct ScrollBarState {
    int min = 0;
    int max = 100;  // a window created with a bar starts with the range 0..100
    unsigned page = 0;
    int pos = 0;
    int trackPos = 0;
    bool tracking = false;  // the thumb is being dragged: trackPos follows the mouse
    bool disableNoScroll = false;  // keep the bar shown (disabled) when it has nothing to scroll

    friend bool operator==(const ScrollBarState&, const ScrollBarState&) = default;

    // The largest position the thumb may take: max - page + 1 when a page is set.
    int maxPos() const {
        int top = page > 0 ? max - static_cast<int>(page) + 1 : max;
        return top < min ? min : top;
    }
    int clamp(int value) const {
        if (value < min) return min;
        int top = maxPos();
        return value > top ? top : value;
    }
    // A bar is needed while the range exceeds the page.
    bool needed() const {
        if (max <= min) return false;
        return page == 0 || static_cast<long long>(max) - min + 1 > static_cast<long long>(page);
    }
};

}  // namespace platform::user
