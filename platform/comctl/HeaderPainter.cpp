// Draws the header from its geometry: face, pushed face, text, separators and the bottom line.
#include "platform/comctl/HeaderPainter.h"

#include <algorithm>

#include "platform/comctl/HeaderWindowClass.h"
#include "platform/win32/Win32.h"

namespace platform::comctl {

namespace {

// Paints the header control in layers. paintHeader reads the system colours, fills the update area
// with the button face once, then calls paintItem for the items that meet it horizontally and
// finishes with the bottom line. paintItem therefore fills a background only for the pressed item,
// and adds the text and the separator at the right edge.
gfx::Color systemColor(int index) {
    const COLORREF value = GetSysColor(index);
    return {GetRValue(value), GetGValue(value), GetBValue(value), 255};
}

gfx::Color darker(gfx::Color color) {
    // The product is computed as int, so it can't overflow the byte; the division truncates, e.g.
    // 240 becomes 210.
    auto scale = [](std::uint8_t channel) { return static_cast<std::uint8_t>(channel * 7 / 8); };
    return {scale(color.r), scale(color.g), scale(color.b), color.a};
}

gfx::HAlign alignmentOf(int format) {
    // Both bits are compared together, so a format with right and center both set matches neither
    // test and falls back to left.
    if ((format & (HDF_RIGHT | HDF_CENTER)) == HDF_CENTER) return gfx::HAlign::Center;
    if ((format & (HDF_RIGHT | HDF_CENTER)) == HDF_RIGHT) return gfx::HAlign::Right;
    return gfx::HAlign::Left;
}

// The sort arrow: a triangle of kArrowRows rows, each two pixels narrower than the one before,
// pointing up for an ascending sort and down for a descending one, right in the item.
constexpr int kArrowRows = 5;
constexpr int kArrowWidth = 2 * kArrowRows - 1;

int sortDirection(int format) {
    if (format & HDF_SORTUP) return 1;
    if (format & HDF_SORTDOWN) return -1;
    return 0;
}

void paintSortArrow(gfx::Canvas& canvas, const gfx::Rect& room, bool up, gfx::Color color) {
    const int top = room.top + (room.height() - kArrowRows) / 2;
    gfx::Rect rows[kArrowRows];
    for (int k = 0; k < kArrowRows; ++k) {
        const int inset = up ? kArrowRows - 1 - k : k;  // the apex row is one pixel wide
        rows[k] = {room.right - kArrowWidth + inset, top + k, room.right - inset, top + k + 1};
    }
    canvas.fillRects(rows, color);
}

void paintItem(gfx::Canvas& canvas, const gfx::Rect& rect, const HeaderItem& item, bool pressed, gfx::Color face,
               gfx::Color shadow, gfx::Color text) {
    const int bottomLine = rect.bottom - 1;
    if (pressed) canvas.fillRect({rect.left, rect.top, rect.right - 1, bottomLine}, darker(face));
    const int shift = pressed ? 1 : 0;
    const int margin = headerTextMargin();
    gfx::Rect textRect{rect.left + margin + shift, rect.top + shift, rect.right - margin + shift, bottomLine + shift};
    if (const int direction = sortDirection(item.format); direction != 0) {
        // The arrow keeps its place at the right; the text gives way to it, and is cut sooner.
        canvas.save();
        canvas.clip({rect.left, rect.top, rect.right - 1, bottomLine});
        paintSortArrow(canvas, textRect, direction > 0, shadow);
        canvas.restore();
        textRect.right = std::max(textRect.left, textRect.right - kArrowWidth - margin);
    }
    if (!item.text.empty() && textRect.width() > 0) {
        gfx::TextStyle style;
        style.align = alignmentOf(item.format);
        style.color = text;
        // The clip below keeps the text on the face just filled (or on the whole update's face fill).
        style.background = pressed ? darker(face) : face;
        canvas.save();
        canvas.clip({rect.left, rect.top, rect.right - 1, bottomLine});
        canvas.drawText(textRect, item.text, style);
        canvas.restore();
    }
    const int x = rect.right - 1;
    const int inset = headerSeparatorInset();
    canvas.fillRect({x, rect.top + inset, x + 1, bottomLine - inset + 1}, shadow);
}

}  // namespace

void paintHeader(gfx::Canvas& canvas, const HeaderPaintInput& input) {
    const gfx::Color face = systemColor(COLOR_BTNFACE);
    const gfx::Color shadow = systemColor(COLOR_BTNSHADOW);
    const gfx::Color text = systemColor(COLOR_BTNTEXT);
    const gfx::Size client = input.geometry.client();
    const gfx::Rect whole{0, 0, client.width, client.height};
    // An empty update means the whole client, while one lying outside the client ends up empty and
    // paints nothing.
    const gfx::Rect update = input.update.isEmpty() ? whole : input.update.intersected(whole);
    if (update.isEmpty()) return;

    canvas.setFont(input.font);
    canvas.fillRect(update, face);  // the items' face and the background after the last item
    for (int i = 0; i < input.geometry.count(); ++i) {
        const gfx::Rect rect = input.geometry.itemRect(i);
        // Stopping here relies on item rectangles running left to right by index.
        if (rect.left >= update.right) break;
        // A zero-width item must be skipped, or its separator would land one pixel inside its left
        // neighbour.
        if (rect.isEmpty() || rect.right <= update.left) continue;
        // Needs at least geometry.count() entries in items, as the index is unchecked.
        paintItem(canvas, rect, input.items[static_cast<size_t>(i)], i == input.pressedItem, face, shadow, text);
    }
    canvas.fillRect({update.left, client.height - 1, update.right, client.height}, shadow);
}

}  // namespace platform::comctl
