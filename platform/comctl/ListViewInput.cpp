// The list view's mouse and keyboard: selection, focus, check boxes and keyboard navigation.
#include <algorithm>

#include "platform/comctl/ListView.h"
#include "platform/comctl/ListViewColumns.h"

namespace platform::comctl {

namespace {

bool keyHeld(int virtualKey) { return GetKeyState(virtualKey) < 0; }

int checkImage(UINT state) { return static_cast<int>((state & LVIS_STATEIMAGEMASK) >> 12); }

}  // namespace

int ListView::focusedRow() const { return m_rows.nextWithState(-1, LVIS_FOCUSED); }

void ListView::toggleCheck(int row) {
    if (!m_rows.contains(row) || !(m_extendedStyle & LVS_EX_CHECKBOXES)) return;
    const int next = checkImage(m_rows.state(row)) == 2 ? 1 : 2;
    changeState(row, INDEXTOSTATEIMAGEMASK(static_cast<UINT>(next)), LVIS_STATEIMAGEMASK);
}

void ListView::selectOnly(int row) {
    for (int other = m_rows.nextWithState(-1, LVIS_SELECTED); other >= 0;
         other = m_rows.nextWithState(other, LVIS_SELECTED))
        if (other != row) changeState(other, 0, LVIS_SELECTED);
    if (m_rows.contains(row)) changeState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

void ListView::selectRange(int from, int to) {
    const int low = std::min(from, to);
    const int high = std::max(from, to);
    for (int row = 0; row < m_rows.count(); ++row) {
        const bool inside = row >= low && row <= high;
        changeState(row, inside ? LVIS_SELECTED : 0, LVIS_SELECTED);
    }
    if (m_rows.contains(to)) changeState(to, LVIS_FOCUSED, LVIS_FOCUSED);
}

void ListView::onButtonDown(gfx::Point point, WPARAM keys) {
    m_leftPressed = true;
    if (GetFocus() != m_hwnd) SetFocus(m_hwnd);
    if (hasStyle(LVS_SINGLESEL)) keys &= ~static_cast<WPARAM>(MK_CONTROL | MK_SHIFT);
    const ListViewHit hit = layout().hitTest(point);
    if (hit.row >= 0 && hit.flags == LVHT_ONITEMSTATEICON) {
        toggleCheck(hit.row);
        return;
    }
    const bool onItem = hit.row >= 0 && (hit.flags & LVHT_ONITEM);
    if (!onItem) {
        if (!(keys & (MK_CONTROL | MK_SHIFT))) selectOnly(-1);
        return;
    }
    if (keys & MK_CONTROL) {
        const bool selected = (m_rows.state(hit.row) & LVIS_SELECTED) != 0;
        changeState(hit.row, (selected ? 0 : LVIS_SELECTED) | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        m_anchorRow = hit.row;
    } else if ((keys & MK_SHIFT) && m_rows.contains(m_anchorRow)) {
        selectRange(m_anchorRow, hit.row);
    } else {
        selectOnly(hit.row);
        m_anchorRow = hit.row;
    }
}

// A right-click picks the row it is on, as the row a context action would act on: a row outside the
// selection becomes the only one, a row inside it keeps the selection whole, and a check box is left as it is.
void ListView::onRightButtonDown(gfx::Point point) {
    m_rightPressed = true;
    if (GetFocus() != m_hwnd) SetFocus(m_hwnd);
    const ListViewHit hit = layout().hitTest(point);
    if (hit.row < 0 || !(hit.flags & LVHT_ONITEM)) return;
    if (m_rows.state(hit.row) & LVIS_SELECTED) {
        changeState(hit.row, LVIS_FOCUSED, LVIS_FOCUSED);
    } else {
        selectOnly(hit.row);
        m_anchorRow = hit.row;
    }
}

// The second press of a double-click selects as a press does, then tells the parent; on a row it
// activates that row. Its release is no click of its own.
void ListView::onDoubleClick(gfx::Point point, WPARAM keys) {
    onButtonDown(point, keys);
    m_leftPressed = false;
    if (m_destroying) return;
    const ListViewHit hit = layout().hitTest(point);
    const bool onItem = hit.row >= 0 && (hit.flags & LVHT_ONITEM);
    notifyActivate(NM_DBLCLK, onItem ? hit.row : -1, onItem ? hit.subItem : 0, point);
    if (onItem && !m_destroying && m_rows.contains(hit.row))
        notifyActivate(LVN_ITEMACTIVATE, hit.row, hit.subItem, point);
}

void ListView::onButtonUp(gfx::Point point, bool right) {
    bool& pressed = right ? m_rightPressed : m_leftPressed;
    if (!pressed) return;
    pressed = false;
    const ListViewHit hit = layout().hitTest(point);
    const bool onItem = hit.row >= 0 && (hit.flags & LVHT_ONITEM);
    notifyActivate(right ? NM_RCLICK : NM_CLICK, onItem ? hit.row : -1, onItem ? hit.subItem : 0, point);
}

void ListView::notifyActivate(UINT code, int row, int subItem, gfx::Point point) {
    NMITEMACTIVATE record{};
    record.hdr.code = code;
    record.iItem = row;
    record.iSubItem = subItem;
    record.ptAction = {point.x, point.y};
    record.lParam = m_rows.contains(row) ? m_rows.data(row) : 0;
    if (keyHeld(VK_MENU)) record.uKeyFlags |= LVKF_ALT;
    if (keyHeld(VK_CONTROL)) record.uKeyFlags |= LVKF_CONTROL;
    if (keyHeld(VK_SHIFT)) record.uKeyFlags |= LVKF_SHIFT;
    notifyParent(record.hdr);
}

// Page Down goes to the last whole row on the page, or a page further when already there;
// Page Up likewise towards the top.
int ListView::pageTarget(int focus, bool down) const {
    const int page = std::max(1, rowLayout().countPerPage());
    if (down) {
        const int lastOnPage = m_topRow + page - 1;
        return focus < lastOnPage ? lastOnPage : focus + page - 1;
    }
    return focus > m_topRow ? m_topRow : focus - (page - 1);
}

void ListView::moveFocus(int target) {
    if (m_rows.count() == 0) return;
    target = std::clamp(target, 0, m_rows.count() - 1);
    const bool multiple = !hasStyle(LVS_SINGLESEL);
    if (multiple && keyHeld(VK_SHIFT) && m_rows.contains(m_anchorRow)) {
        selectRange(m_anchorRow, target);
    } else if (multiple && keyHeld(VK_CONTROL)) {
        changeState(target, LVIS_FOCUSED, LVIS_FOCUSED);
    } else {
        selectOnly(target);
        m_anchorRow = target;
    }
    ensureVisible(target, false);
}

void ListView::onKeyDown(UINT virtualKey) {
    NMLVKEYDOWN record{};
    record.hdr.code = LVN_KEYDOWN;
    record.wVKey = static_cast<WORD>(virtualKey);
    notifyParent(record.hdr);

    const int focus = focusedRow();
    const int last = m_rows.count() - 1;
    switch (virtualKey) {
    case VK_UP: moveFocus(focus < 0 ? 0 : focus - 1); break;
    case VK_DOWN: moveFocus(focus < 0 ? 0 : focus + 1); break;
    case VK_HOME: moveFocus(0); break;
    case VK_END: moveFocus(last); break;
    case VK_PRIOR: moveFocus(focus < 0 ? 0 : pageTarget(focus, false)); break;
    case VK_NEXT: moveFocus(focus < 0 ? 0 : pageTarget(focus, true)); break;
    case VK_LEFT: scrollPixelsTo(m_scrollX - kLineScrollPixels); break;
    case VK_RIGHT: scrollPixelsTo(m_scrollX + kLineScrollPixels); break;
    case VK_RETURN:
        if (focus >= 0) notifyActivate(LVN_ITEMACTIVATE, focus, 0, {0, 0});
        break;
    case VK_SPACE:
        if (focus >= 0) {
            toggleCheck(focus);
            // The parent may have removed rows while it heard of the change.
            if (m_rows.contains(focus) && !(m_rows.state(focus) & LVIS_SELECTED))
                changeState(focus, LVIS_SELECTED, LVIS_SELECTED);
        }
        break;
    case VK_ADD:
        // Ctrl+NumPad+ fits every column to its contents, as a divider double-click fits one.
        if (GetKeyState(VK_CONTROL) & 0x8000)
            for (int column = 0; column < ListViewColumns(m_header).count(); ++column)
                setColumnWidth(column, LVSCW_AUTOSIZE);
        break;
    default: break;
    }
}

}  // namespace platform::comctl
