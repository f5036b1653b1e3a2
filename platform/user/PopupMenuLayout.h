// Pure layout of a popup menu: the rectangle of each item, the columns of its texts, hit testing.
// One set of figures serves painting, the pointer and the menu's size.
#pragma once

#include <string>
#include <vector>

#include "platform/gfx/Canvas.h"
#include "platform/user/DisplayScale.h"
#include "platform/user/Menu.h"

namespace platform::user {

// An item's caption split at its tab: the label with its mnemonic prefix, and the accelerator text.
struct MenuItemText {
    std::u16string label;
    std::u16string accelerator;
};
MenuItemText splitItemText(std::u16string_view text);

// The figures at 96 dpi; a layout takes each at the display's scale.
class PopupMenuLayout {
public:
    static constexpr int kFrame = 3;  // 1-px edge and 2 px of padding around the items
    static constexpr int kCheckColumn = 24;  // room for a check mark left of the labels
    static constexpr int kItemPadding = 8;  // added to the text height of an item
    static constexpr int kSeparatorHeight = 9;
    static constexpr int kAcceleratorGap = 24;  // between the widest label and the accelerators
    static constexpr int kRightMargin = 20;  // right of the accelerators (room for a submenu arrow)

    PopupMenuLayout(const std::vector<MenuItem>& items, const gfx::Font& font, const DisplayScale& scale = {});

    gfx::Size size() const { return m_size; }
    std::size_t count() const { return m_items.size(); }
    // In the menu window's coordinates.
    const gfx::Rect& itemRect(std::size_t index) const { return m_items[index]; }
    // The item under a point in window coordinates, or -1 (outside, or on the frame).
    int itemAt(gfx::Point p) const;
    int labelLeft() const { return m_frame + m_checkColumn; }
    int acceleratorRight() const { return m_size.width - m_frame - m_rightMargin; }
    int checkColumn() const { return m_checkColumn; }

private:
    int m_frame;
    int m_checkColumn;
    int m_rightMargin;
    std::vector<gfx::Rect> m_items;
    gfx::Size m_size;
};

}  // namespace platform::user
