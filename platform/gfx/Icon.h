// An icon as a set of images of different sizes, from which drawing picks the best fit.
#pragma once

#include <vector>

#include "platform/gfx/Geometry.h"
#include "platform/gfx/Image.h"

namespace platform::gfx {

class Icon {
public:
    // Replaces an image of the same size.
    void add(Image image);
    bool isEmpty() const { return m_images.empty(); }
    const std::vector<Image>& images() const { return m_images; }

    // The image of exactly that size, else the smallest larger one, else the largest; null when empty.
    const Image* bestFor(Size wanted) const;
    // Draws the best fit, scaled to the rectangle when its size differs.
    void draw(Canvas& canvas, const Rect& rect) const;

private:
    std::vector<Image> m_images;
};

}  // namespace platform::gfx
