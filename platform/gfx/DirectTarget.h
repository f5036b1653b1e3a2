// cairo's drawing target as plain pixels, for the common case where going through cairo's general
// compositing costs more than the pixel work itself: a whole-pixel offset and one clip rectangle.
#pragma once

#include <memory>

#include "platform/gfx/Canvas.h"
#include "platform/gfx/Geometry.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;
typedef union pixman_image pixman_image_t;

namespace platform::gfx {

class DirectTarget {
public:
    // Null unless cairo draws over an image with alpha or without it, with OVER, through an integer
    // translation and a clip of at most one whole-pixel rectangle. Valid while cairo's state stays so.
    static std::unique_ptr<DirectTarget> of(cairo_t* cr);
    // Takes a reference to surface and the pixman image over its pixels; use of() rather than this.
    DirectTarget(cairo_surface_t* surface, pixman_image_t* pixels, const Rect& clip, Point offset);
    ~DirectTarget();
    DirectTarget(const DirectTarget&) = delete;
    DirectTarget& operator=(const DirectTarget&) = delete;

    pixman_image_t* pixels() const { return m_pixels; }
    const Rect& clip() const { return m_clip; }  // in target pixels; empty when everything is clipped
    Point offset() const { return m_offset; }  // added to user coordinates to give target pixels

    // Around writes to pixels(): cairo must finish its own first and learn of ours after.
    void beginWrite() const;
    void endWrite() const;

    // The same target with its clip narrowed to rect (user space), as a cairo clip of that whole-pixel
    // rectangle narrows it.
    std::shared_ptr<DirectTarget> clippedTo(const Rect& rect) const;
    // An opaque fill of rect (user space) within the clip, exactly as cairo would fill it.
    void fill(const Rect& rect, Color color) const;
    // Copies opaque 32-bit pixels of source, from its point from, into area (target pixels, inside the
    // clip) between beginWrite and endWrite: the same pixels a SOURCE composite gives, without its set-up,
    // which costs more than the copy for a short text.
    void copyOpaque(pixman_image_t* source, Point from, const Rect& area) const;

private:
    cairo_surface_t* m_surface;
    pixman_image_t* m_pixels;
    Rect m_clip;
    Point m_offset;
};

}  // namespace platform::gfx
