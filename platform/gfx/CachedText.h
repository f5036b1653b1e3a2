// One shaped line of text kept between paints: its pango layout and, built on first draw, each run's
// glyphs rendered once into an alpha mask, so drawing it again is one mask composite per run.
#pragma once

#include <vector>

#include "platform/gfx/Canvas.h"

typedef struct _PangoLayout PangoLayout;
typedef union pixman_image pixman_image_t;
typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace platform::gfx {

class DirectTarget;

class CachedText {
public:
    explicit CachedText(PangoLayout* layout);  // takes over the layout's reference
    ~CachedText();
    CachedText(const CachedText&) = delete;
    CachedText& operator=(const CachedText&) = delete;

    PangoLayout* layout() const { return m_layout; }
    // Draws the text with its left edge and top at (x, y) in cairo's current source and clip, exactly
    // as pango would.
    void draw(cairo_t* cr, int x, int y);
    // The same drawing in an opaque colour, clipped to clip (user space) within the target's clip,
    // straight onto the target's pixels; false, with nothing drawn, when that cannot be done exactly.
    bool drawDirectly(const DirectTarget& target, int x, int y, Color color, const Rect& clip);

private:
    // A run's glyphs as coverage; (left, top) is where the mask's corner sits from the text's origin.
    struct RunMask {
        cairo_surface_t* mask = nullptr;
        pixman_image_t* pixels = nullptr;  // the same coverage, for compositing without cairo
        int left = 0;
        int top = 0;
    };
    enum class Masks { NotBuilt, Built, Unsuitable };

    bool buildMasks();
    bool masksReady();
    void releaseMasks();

    PangoLayout* m_layout;
    Masks m_state = Masks::NotBuilt;
    std::vector<RunMask> m_masks;
};

}  // namespace platform::gfx
