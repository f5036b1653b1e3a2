// Locating the right-hand list and its header by walking pixels from the gap between the two lists.
#include "tests/e2e/DemoLayout.h"

#include <set>

#include "platform/gfx/Canvas.h"

namespace pelliton::e2e {

using platform::gfx::Color;
using platform::gfx::Image;

namespace {

// Column 0's text and check box end well before this offset into the list, so the body is blank there.
constexpr int kBlankBodyColumn = 95;

int firstUpwardChange(const Image& image, int x, int fromY) {
    const Color start = image.pixel(x, fromY);
    for (int y = fromY - 1; y >= 0; --y)
        if (image.pixel(x, y) != start) return y;
    return -1;
}

}  // namespace

int firstChange(const Image& image, int y, int fromX, int toX) {
    const Color start = image.pixel(fromX, y);
    for (int x = fromX + 1; x < toX && x < image.size().width; ++x)
        if (image.pixel(x, y) != start) return x;
    return -1;
}

namespace {

int mulDivRounded(int number, int numerator, int denominator) {
    return (number * numerator + denominator / 2) / denominator;
}

}  // namespace

platform::gfx::Size demoWindowSize(int dpi) {
    platform::gfx::Font font;
    font.family = "MS Shell Dlg";
    font.pointSize = 8.0 * dpi / 96;
    const int letters = platform::gfx::measureText(font, u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz").width;
    const int unitX = (letters / 26 + 1) / 2;
    const int unitY = platform::gfx::lineHeight(font);
    const int frame = mulDivRounded(4, dpi, 96);
    const int caption = mulDivRounded(23, dpi, 96);
    return {mulDivRounded(320, unitX, 4) + 2 * frame, mulDivRounded(200, unitY, 8) + 2 * frame + caption};
}

bool looksPainted(const Image& image) {
    std::set<std::uint32_t> colours;
    const platform::gfx::Size size = image.size();
    for (int y = 0; y < size.height; y += 7)
        for (int x = 0; x < size.width; x += 3) {
            const Color c = image.pixel(x, y);
            colours.insert((std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b);
        }
    return colours.size() >= 4;
}

std::optional<ListHeader> locateRightListHeader(const Image& shot, std::string& why) {
    const platform::gfx::Size size = shot.size();
    // Near the bottom: below the ten rows, above the frame and the lists' bottom borders.
    const int row = size.height - 12;
    const int centre = size.width / 2;
    // The gap between the lists is 6 or 7 pixels wide around the client's centre.
    const int leftBorder = firstChange(shot, row, centre, centre + 10);
    if (leftBorder < 0) {
        why = "no list border right of the centre on row " + std::to_string(row);
        return std::nullopt;
    }
    const Color border = shot.pixel(leftBorder, row);
    ListHeader header;
    header.clientLeft = leftBorder + 1;
    int right = -1;
    for (int x = header.clientLeft; x < size.width && right < 0; ++x)
        if (shot.pixel(x, row) == border) right = x;
    if (right <= header.clientLeft + kBlankBodyColumn) {
        why = "no right border for the right-hand list";
        return std::nullopt;
    }
    header.clientRight = right;

    const int probe = header.clientLeft + kBlankBodyColumn;
    const int headerLastRow = firstUpwardChange(shot, probe, row);
    if (headerLastRow < 0) {
        why = "no header above the body";
        return std::nullopt;
    }
    int topBorder = -1;
    for (int y = headerLastRow; y >= 0; --y)
        if (shot.pixel(probe, y) == border) {
            topBorder = y;
            break;
        }
    if (topBorder < 0 || headerLastRow - topBorder < 8) {
        why = "no top border above the header";
        return std::nullopt;
    }
    header.top = topBorder + 1;
    header.bottom = headerLastRow + 1;
    return header;
}

std::vector<int> headerSeparators(const Image& shot, const ListHeader& header) {
    constexpr Color kSeparator{160, 160, 160};
    constexpr int kReach = 5;  // above and below the middle: a separator spans most of the header
    std::vector<int> found;
    for (int x = header.clientLeft; x < header.clientRight; ++x) {
        bool run = true;
        for (int y = header.middle() - kReach; y <= header.middle() + kReach && run; ++y)
            run = shot.pixel(x, y) == kSeparator;
        if (run) found.push_back(x);
    }
    return found;
}

bool showsHorizontalBar(const Image& shot, const ListHeader& header) {
    constexpr Color kBody{255, 255, 255};
    // The list reaches the client's bottom: the frame, the list's border, then half a bar's height.
    const int y = shot.size().height - 4 - 1 - 8;
    const int x = (header.clientLeft + header.clientRight) / 2;
    return !(shot.pixel(x, y) == kBody);
}

}  // namespace pelliton::e2e
