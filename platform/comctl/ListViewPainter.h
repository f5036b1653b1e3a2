// Paints the rows of a report-view list that meet an update rectangle.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/comctl/ListViewLayout.h"
#include "platform/comctl/ListViewRows.h"
#include "platform/gfx/Canvas.h"

namespace platform::comctl {

struct ListViewPaintOptions {
    bool hasFocus = false;  // the list has the keyboard focus
    bool showSelAlways = false;  // selection stays visible, in a neutral colour, without focus
    bool doubleBuffer = false;
    gfx::Font font;
    // The text of a cell whose text the parent supplies, written into the scratch string if need be.
    std::function<std::u16string_view(int row, int subItem, std::u16string& scratch)> callbackText;
};

class ListViewPainter {
public:
    ListViewPainter(const ListViewLayout& layout, const ListViewRows& rows, const ListViewPaintOptions& options)
        : m_layout(layout), m_rows(rows), m_options(options) {}

    void paint(gfx::Canvas& canvas, const gfx::Rect& update) const;

    // Exposed for the check box of a single row (the static drawing is shared with tests' expectations).
    static void drawCheckBox(gfx::Canvas& canvas, const gfx::Rect& box, bool checked);

private:
    static void drawCheckBoxIn(gfx::Canvas& canvas, const gfx::Rect& cell, const gfx::Rect& box, bool checked);
    static gfx::Rect visiblePartOfFrame(const gfx::Rect& frame, gfx::Size client);
    void paintRow(gfx::Canvas& canvas, int row) const;
    bool selectionShown(int row) const;
    static std::optional<gfx::Color> uniformBackground(const gfx::Rect& text, const gfx::Rect* selection,
                                                       gfx::Color highlight);

    const ListViewLayout& m_layout;
    const ListViewRows& m_rows;
    const ListViewPaintOptions& m_options;
};

}  // namespace platform::comctl
