// One shaped line of text kept between paints: its pango layout and, built on first draw, each run's
// glyphs rendered once into an alpha mask, so drawing it again is one mask composite per run.
#pragma once

#include <optional>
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
    // With a background, the pixels under clip must all be that colour.
    bool drawDirectly(const DirectTarget& target, int x, int y, Color color, const Rect& clip,
                      const std::optional<Color>& background);

private:
    // A run's glyphs as coverage; (left, top) is where the mask's corner sits from the text's origin.
    struct RunMask {
        cairo_surface_t* mask = nullptr;
        pixman_image_t* pixels = nullptr;  // the same coverage, for compositing without cairo
        int left = 0;
        int top = 0;
    };
    // The runs already composited in one colour over one background, to be copied rather than blended.
    struct Composited {
        Color ink;
        Color background;
        std::vector<pixman_image_t*> runs;  // one per mask, of its size
    };
    enum class Masks { NotBuilt, Built, Unsuitable };

    bool buildMasks();
    bool masksReady();
    const Composited& composited(Color ink, Color background);
    void releaseMasks();

    PangoLayout* m_layout;
    Masks m_state = Masks::NotBuilt;
    std::vector<RunMask> m_masks;
    std::vector<Composited> m_composited;  // the few colour pairs drawn lately, newest last
};

}  // namespace platform::gfx
