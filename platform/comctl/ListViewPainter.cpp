// Painting of the list view's rows: background, check boxes, selection, cell texts, focus.
#include "platform/comctl/ListViewPainter.h"

#include "platform/comctl/CommonControls.h"

#include <algorithm>
#include <iterator>

namespace platform::comctl {

namespace {

gfx::Color sysColor(int index) { return systemColor(index); }

int stateImage(UINT state) { return static_cast<int>((state & LVIS_STATEIMAGEMASK) >> 12); }

}  // namespace

void ListViewPainter::paint(gfx::Canvas& canvas, const gfx::Rect& update) const {
    if (update.isEmpty()) return;
    canvas.save();
    canvas.clip(update);
    // The window-colour fill below covers the whole clip, so the off-screen layer can start opaque.
    if (m_options.doubleBuffer) canvas.pushOpaqueLayer();
    canvas.setFont(m_options.font);
    // Everything not covered by a row (right of the last column, below the last row) is window colour.
    canvas.fillRect(update, sysColor(COLOR_WINDOW));
    const auto range = m_layout.rowsMeeting(update.top, update.bottom);
    for (int row = range.first; row < range.last; ++row) paintRow(canvas, row);
    if (m_options.doubleBuffer) canvas.popLayer();
    canvas.restore();
}

// The colour just painted under the whole text rectangle: the window fill, or the selection fill where
// it covers the rectangle; none where the selection covers only part of it.
std::optional<gfx::Color> ListViewPainter::uniformBackground(const gfx::Rect& text, const gfx::Rect* selection,
                                                             gfx::Color highlight) {
    if (!selection || selection->intersected(text).isEmpty()) return sysColor(COLOR_WINDOW);
    if (selection->intersected(text) == text) return highlight;
    return std::nullopt;
}

bool ListViewPainter::selectionShown(int row) const {
    if (!(m_rows.state(row) & LVIS_SELECTED)) return false;
    return m_options.hasFocus || m_options.showSelAlways;
}

void ListViewPainter::paintRow(gfx::Canvas& canvas, int row) const {
    const bool selected = selectionShown(row);
    const gfx::Color highlight = m_options.hasFocus ? sysColor(COLOR_HIGHLIGHT) : sysColor(COLOR_BTNFACE);
    const gfx::Color selectedText = m_options.hasFocus ? sysColor(COLOR_HIGHLIGHTTEXT) : sysColor(COLOR_WINDOWTEXT);
    const gfx::Rect selection = m_layout.selectBounds(row);
    if (selected) canvas.fillRect(selection, highlight);

    const auto& columns = m_layout.columns();
    for (int column = 0; column < static_cast<int>(columns.size()); ++column) {
        const gfx::Rect cell = m_layout.cellRect(row, column);
        if (cell.isEmpty()) continue;
        if (column == 0 && m_layout.metrics().checkBoxes) {
            const int image = stateImage(m_rows.state(row));
            if (image > 0) drawCheckBoxIn(canvas, cell, m_layout.checkBoxRect(row), image == 2);
        }
        std::u16string scratch;
        const std::u16string_view text = m_rows.isCallback(row, column) && m_options.callbackText
                                             ? m_options.callbackText(row, column, scratch)
                                             : m_rows.text(row, column);
        if (!text.empty()) {
            gfx::TextStyle style;
            style.align = columns[static_cast<std::size_t>(column)].align;
            const bool onSelection = selected && !selection.intersected(cell).isEmpty();
            style.color = onSelection ? selectedText : sysColor(COLOR_WINDOWTEXT);
            // The text rectangle lies inside the cell, and drawText clips to it.
            const gfx::Rect textRect = m_layout.textRect(row, column);
            style.background = uniformBackground(textRect, selected ? &selection : nullptr, highlight);
            canvas.drawText(textRect, text, style);
        }
    }

    if (m_options.hasFocus && (m_rows.state(row) & LVIS_FOCUSED)) {
        const gfx::Rect focus = m_layout.metrics().fullRowSelect ? m_layout.rowBounds(row) : selection;
        if (!focus.isEmpty())
            canvas.dottedFrame(visiblePartOfFrame(focus, m_layout.metrics().client), sysColor(COLOR_WINDOWTEXT));
    }
}

// The frame is drawn dot by dot, so a row millions of pixels wide (a huge column) would take
// minutes: edges beyond the client are moved to just outside it, by an even number of pixels, so
// every dot that can show keeps its place in the checkerboard.
gfx::Rect ListViewPainter::visiblePartOfFrame(const gfx::Rect& frame, gfx::Size client) {
    constexpr int kMargin = 2;
    const auto evenly = [](long long excess) { return static_cast<int>(excess / 2 * 2); };
    gfx::Rect part = frame;
    if (part.left < -kMargin) part.left += evenly(-static_cast<long long>(kMargin) - part.left);
    if (part.top < -kMargin) part.top += evenly(-static_cast<long long>(kMargin) - part.top);
    if (part.right > client.width + kMargin)
        part.right -= evenly(static_cast<long long>(part.right) - client.width - kMargin);
    if (part.bottom > client.height + kMargin)
        part.bottom -= evenly(static_cast<long long>(part.bottom) - client.height - kMargin);
    return part;
}

void ListViewPainter::drawCheckBoxIn(gfx::Canvas& canvas, const gfx::Rect& cell, const gfx::Rect& box, bool checked) {
    // Only a column narrower than the box needs the box cut at the cell's edge.
    const bool inside = cell.intersected(box) == box;
    if (!inside) {
        canvas.save();
        canvas.clip(cell);
    }
    drawCheckBox(canvas, box, checked);
    if (!inside) canvas.restore();
}

void ListViewPainter::drawCheckBox(gfx::Canvas& canvas, const gfx::Rect& box, bool checked) {
    // The frame's colour under the window colour inside it: two fills instead of a fill and four edges.
    // The box is drawn for 13 px and scaled to its size: edge, tick and all.
    constexpr int kDesign = ListViewLayout::kCheckBoxSize;
    const int size = box.width();
    const auto at = [size](int designPixels) { return (designPixels * size + kDesign / 2) / kDesign; };
    const int edge = std::max(1, at(1));
    canvas.fillRect(box, sysColor(COLOR_BTNSHADOW));
    canvas.fillRect(box.inflated(-edge, -edge), sysColor(COLOR_WINDOW));
    if (!checked) return;
    // A tick, three pixels thick, from the left middle down to the bottom third and up to the right:
    // one column of three pixels per step, filled at once.
    constexpr int kColumnTops[] = {0, 1, 2, 1, 0, -1};
    gfx::Rect columns[std::size(kColumnTops)];
    for (std::size_t i = 0; i < std::size(kColumnTops); ++i) {
        const int column = 3 + static_cast<int>(i);
        const int top = 6 + kColumnTops[i];
        columns[i] = {box.left + at(column), box.top + at(top), box.left + at(column + 1), box.top + at(top + 3)};
    }
    canvas.fillRects(columns, sysColor(COLOR_WINDOWTEXT));
}

}  // namespace platform::comctl
