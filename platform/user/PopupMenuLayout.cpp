// Item rectangles stacked from the top, the width from the widest label and accelerator.
#include "platform/user/PopupMenuLayout.h"

#include <algorithm>

#include "platform/user/Mnemonics.h"

namespace platform::user {

MenuItemText splitItemText(std::u16string_view text) {
    const std::size_t tab = text.find(u'\t');
    if (tab == std::u16string_view::npos) return {std::u16string(text), {}};
    return {std::u16string(text.substr(0, tab)), std::u16string(text.substr(tab + 1))};
}

PopupMenuLayout::PopupMenuLayout(const std::vector<MenuItem>& items, const gfx::Font& font) {
    const int itemHeight = gfx::lineHeight(font) + kItemPadding;
    int widestLabel = 0;
    int widestAccelerator = 0;
    int y = kFrame;
    m_items.reserve(items.size());
    for (const MenuItem& item : items) {
        const int height = item.isSeparator() ? kSeparatorHeight : itemHeight;
        if (!item.isSeparator()) {
            const MenuItemText text = splitItemText(item.text);
            widestLabel = std::max(widestLabel, gfx::measureText(font, withoutPrefixes(text.label)).width);
            if (!text.accelerator.empty())
                widestAccelerator = std::max(widestAccelerator, gfx::measureText(font, text.accelerator).width);
        }
        m_items.push_back({kFrame, y, 0, y + height});  // the right edge follows from the widest text
        y += height;
    }
    const int accelerators = widestAccelerator > 0 ? kAcceleratorGap + widestAccelerator : 0;
    m_size = {labelLeft() + widestLabel + accelerators + kRightMargin + kFrame, y + kFrame};
    for (gfx::Rect& rect : m_items) rect.right = m_size.width - kFrame;
}

int PopupMenuLayout::itemAt(gfx::Point p) const {
    for (std::size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].contains(p)) return static_cast<int>(i);
    return -1;
}

}  // namespace platform::user
