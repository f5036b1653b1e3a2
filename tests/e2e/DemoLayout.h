// Finding the right-hand list's header in a screenshot of the demo window, from its pixels alone: the lists
// meet in a gap at the window's centre, each has a 1-pixel border, and the header sits on top of the body.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/gfx/Geometry.h"
#include "platform/gfx/Image.h"

namespace pelliton::e2e {

struct ListHeader {
    int clientLeft = 0;  // the list's first client column, in window-image coordinates
    int clientRight = 0;  // one past its last client column
    int top = 0;  // the header's first row
    int bottom = 0;  // one past the header's last row
    int middle() const { return (top + bottom) / 2; }
};

std::optional<ListHeader> locateRightListHeader(const platform::gfx::Image& shot, std::string& why);

// The first x in [fromX, toX) on row y whose pixel differs from the one at fromX; -1 when there is none.
int firstChange(const platform::gfx::Image& image, int y, int fromX, int toX);

// The x of every column separator in the header, left to right: a vertical run of the separator's
// colour through the header's middle, which no text makes.
std::vector<int> headerSeparators(const platform::gfx::Image& shot, const ListHeader& header);

// Whether the list shows a horizontal scroll bar: its track replaces the white body above the bottom border.
bool showsHorizontalBar(const platform::gfx::Image& shot, const ListHeader& header);

// The main dialog's window size at `dpi`: its template's 320 x 200 dialog units of its 8-point font,
// with the sizing frame and the caption around them, 4 and 23 pixels at 96 dpi.
platform::gfx::Size demoWindowSize(int dpi);

// Whether something beyond a blank background has been painted.
bool looksPainted(const platform::gfx::Image& image);

}  // namespace pelliton::e2e
