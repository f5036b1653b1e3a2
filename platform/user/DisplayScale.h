// The display's scale: the dots per inch the host reports, and the conversions every metric, font and
// layout figure goes through, so that a figure made for the classic 96 dpi grows with the screen.
#pragma once

namespace platform::user {

class DisplayScale {
public:
    static constexpr int kBaseDpi = 96;
    // Beyond these a figure is taken for a mistake and clamped.
    static constexpr int kMinDpi = 48;
    static constexpr int kMaxDpi = 480;

    constexpr DisplayScale() = default;
    explicit DisplayScale(int dpi);

    int dpi() const { return m_dpi; }
    bool isBase() const { return m_dpi == kBaseDpi; }
    // A length made for 96 dpi, at this scale: MulDiv(pixels, dpi, 96), so 96 dpi leaves it as it is.
    int pixels(int basePixels) const;
    // The pixel height of a type size in points: MulDiv(points, dpi, 72).
    int pointsToPixels(int points) const;
    // The size the text engine, which lays text out at 96 dpi, is given for `points` at this scale.
    double textPoints(double points) const { return points * m_dpi / kBaseDpi; }

    friend bool operator==(DisplayScale, DisplayScale) = default;

private:
    int m_dpi = kBaseDpi;
};

}  // namespace platform::user
