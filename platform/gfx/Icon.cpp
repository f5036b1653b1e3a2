// Picking and drawing the best-sized image of an icon.
#include "platform/gfx/Icon.h"

#include <utility>

namespace platform::gfx {

namespace {

// Keeps one image per exact size and, when drawing, chooses among them in a single pass by
// coverage and pixel area, leaving the scaling to the canvas.
long area(Size size) { return static_cast<long>(size.width) * size.height; }

bool covers(Size image, Size wanted) { return image.width >= wanted.width && image.height >= wanted.height; }

}  // namespace

void Icon::add(Image image) {
    if (image.isNull()) return;
    for (Image& existing : m_images) {
        if (existing.size() == image.size()) {
            existing = std::move(image);
            return;
        }
    }
    m_images.push_back(std::move(image));
}

// The result points into m_images, so a later add can invalidate it.
const Image* Icon::bestFor(Size wanted) const {
    const Image* smallestCovering = nullptr;
    const Image* largest = nullptr;
    for (const Image& image : m_images) {
        const Size size = image.size();
        if (size == wanted) return &image;
        // With 16, 32 and 48 pixel squares and 24 wanted, 32 (area 1024) beats 48 (2304); with 64
        // wanted none covers, and 48 is returned as the largest.
        if (covers(size, wanted) && (!smallestCovering || area(size) < area(smallestCovering->size())))
            smallestCovering = &image;
        if (!largest || area(size) > area(largest->size())) largest = &image;
    }
    return smallestCovering ? smallestCovering : largest;
}

void Icon::draw(Canvas& canvas, const Rect& rect) const {
    if (const Image* image = bestFor(rect.size())) canvas.drawImageScaled(rect, *image);
}

}  // namespace platform::gfx
