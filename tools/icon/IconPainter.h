// Draws Pelliton's icon at one size with cairo: a report list whose last column fills the rest.
#pragma once

#include <cairo.h>

#include "tools/icon/Pixels.h"

namespace tools::icon {

class IconPainter {
public:
    static Picture paint(int size);
    // The same drawing as a cairo surface, for writing PNG data; the caller destroys it.
    static cairo_surface_t* paintSurface(int size);
};

}  // namespace tools::icon
