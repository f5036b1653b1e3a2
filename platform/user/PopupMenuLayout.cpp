// Item rectangles stacked from the top, the width from the widest label and accelerator.
#include "platform/user/PopupMenuLayout.h"

#include <algorithm>

#include "platform/user/Mnemonics.h"

namespace platform::user {

// Lays the items out once, in the constructor, and answers hit tests from the stored rectangles.
// Each caption is split at its first tab, so "Open\tCtrl+O" gives "Open" and "Ctrl+O", and the two
// parts are measured apart to find the widest of each. One pass settles the heights; the right
// edges need a second, because the width depends on all the items.
MenuItemText splitItemText(std::u16string_view text) {
    const std::size_t tab = text.find(u'\t');
    if (tab == std::u16string_view::npos) return {std::u16string(text), {}};
    return {std::u16string(text.substr(0, tab)), std::u16string(text.substr(tab + 1))};
}

PopupMenuLayout::PopupMenuLayout(const std::vector<MenuItem>& items, const gfx::Font& font, const DisplayScale& scale)
    : m_frame(scale.pixels(kFrame)),
      m_checkColumn(scale.pixels(kCheckColumn)),
      m_rightMargin(scale.pixels(kRightMargin)) {
    const int itemHeight = gfx::lineHeight(font) + scale.pixels(kItemPadding);
    const int separatorHeight = scale.pixels(kSeparatorHeight);
    int widestLabel = 0;
    int widestAccelerator = 0;
    int y = m_frame;
    m_items.reserve(items.size());
    for (const MenuItem& item : items) {
        const int height = item.isSeparator() ? separatorHeight : itemHeight;
        if (!item.isSeparator()) {
            const MenuItemText text = splitItemText(item.text);
            widestLabel = std::max(widestLabel, gfx::measureText(font, withoutPrefixes(text.label)).width);
            if (!text.accelerator.empty())
                widestAccelerator = std::max(widestAccelerator, gfx::measureText(font, text.accelerator).width);
        }
        m_items.push_back({m_frame, y, 0, y + height});  // the right edge follows from the widest text
        y += height;
    }
    const int accelerators = widestAccelerator > 0 ? scale.pixels(kAcceleratorGap) + widestAccelerator : 0;
    // With a label of 60, an accelerator of 40 and unscaled figures this is 27 + 60 + 64 + 20 + 3
    // = 174, so the items end at 171.
    m_size = {labelLeft() + widestLabel + accelerators + m_rightMargin + m_frame, y + m_frame};
    for (gfx::Rect& rect : m_items) rect.right = m_size.width - m_frame;
}

// Separators have rectangles too, so their index can be returned like that of any other item.
int PopupMenuLayout::itemAt(gfx::Point p) const {
    for (std::size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].contains(p)) return static_cast<int>(i);
    return -1;
}

}  // namespace platform::user
