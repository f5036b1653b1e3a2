// One shaped line of text kept between paints: its pango layout and, built on first draw, each run's
// glyphs rendered once into an alpha mask, so drawing it again is one mask composite per run. The same
// line ellipsised at a width is cut from those glyphs and masks rather than laid out again.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/gfx/Canvas.h"

typedef struct _PangoLayout PangoLayout;
typedef struct _PangoGlyphItem PangoGlyphItem;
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

    // The layout; null for a line cut from another one, which draws from its masks alone.
    PangoLayout* layout() const { return m_layout; }
    // The one run of a line that pango ellipsised away entirely: the ellipsis; null otherwise.
    PangoGlyphItem* ellipsisRun() const;
    // Makes such a line ready to follow a cut; false when it cannot (no ellipsis run, or no masks).
    bool prepareAsEllipsis();
    // The size the line is measured at, as its engine set it.
    Size size() const { return m_size; }
    void setSize(Size size) { m_size = size; }
    // The line ellipsised at maxWidth that keepEllipsised stored lately; null when there is none.
    CachedText* ellipsisedAt(int maxWidth) const;
    CachedText& keepEllipsised(int maxWidth, std::shared_ptr<CachedText> text);
    // Whether drawing goes through the run masks (built now if need be) rather than through pango.
    bool drawsFromMasks() { return masksReady(); }
    // The ellipsis pango puts after a cut, as laid out alone by a layout that pango ellipsised entirely
    // (wide: the one after a wide character); null when there is none that can be drawn from masks.
    using EllipsisSource = std::function<const CachedText*(bool wide)>;
    // This unellipsised line as pango would ellipsise it at its end to maxWidth pixels, cut from its own
    // glyphs and masks plus the ellipsis: no layout is made. Null where that cannot be done exactly.
    std::shared_ptr<CachedText> ellipsised(int maxWidth, const EllipsisSource& ellipsis);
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
        int run = 0;  // the run of the line it draws, in visual order
        Size size;  // of the mask
    };
    // A line's glyph runs in visual order and its baseline, in pango units.
    struct Line {
        std::vector<PangoGlyphItem*> runs;
        int x = 0;  // where the first run starts
        int baseline = 0;
    };
    // The runs already composited in one colour over one background, to be copied rather than blended.
    struct Composited {
        Color ink;
        Color background;
        std::vector<pixman_image_t*> runs;  // one per mask, of its size
    };
    enum class Masks { NotBuilt, Built, Unsuitable };

    CachedText() = default;  // a line cut from another: masks only
    bool buildMasks();
    bool masksReady();
    // The run's glyphs as a mask from the run's origin on the baseline; false when a mask cannot stand for
    // them exactly. Nothing is added for a run without ink.
    static bool rasterise(const char* text, PangoGlyphItem* run, std::vector<RunMask>& masks);
    bool line(Line& line) const;
    static int ascentOf(PangoGlyphItem* run);
    // A cluster of the line as the ellipsis gap grows over it.
    struct Cluster {
        int run;
        int glyph;  // its first glyph in the run
        int x;  // pango units from the line's start
        int width;
        bool boundary;  // a span may start here
        bool wide;  // a gap starting here takes the ellipsis for wide characters
    };
    struct CutPlan {
        Line line;
        std::vector<Cluster> clusters;
        std::vector<int> runX;  // pango units
        std::vector<int> ascents;
        int width = 0;
    };
    const CutPlan* cutPlan();
    std::shared_ptr<CachedText> cutAt(const CutPlan& plan, const Cluster& cut, const CachedText& ellipsis);
    void addShared(const RunMask& mask, int dx, int dy);
    const Composited& composited(Color ink, Color background);
    void releaseMasks();

    PangoLayout* m_layout = nullptr;
    Masks m_state = Masks::NotBuilt;
    std::vector<RunMask> m_masks;
    std::vector<Composited> m_composited;  // the few colour pairs drawn lately, newest last
    int m_baseline = 0;  // pixels from the top, once the masks are built
    Size m_size;
    // The ellipsised lines drawn lately, by width, newest last: a drag redraws the same few widths.
    std::vector<std::pair<int, std::shared_ptr<CachedText>>> m_byWidth;
    // The cuts made lately, by the first glyph left out (run, glyph), so that widths cutting the line
    // at the same place share one; newest last.
    std::vector<std::pair<std::pair<int, int>, std::shared_ptr<CachedText>>> m_cuts;
    std::unique_ptr<CutPlan> m_plan;
    bool m_planTried = false;
    int m_ellipsisWidth = 0;  // pango units, for a line that is an ellipsis alone
    int m_ellipsisAscent = 0;
};

}  // namespace platform::gfx
