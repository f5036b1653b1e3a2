// Median cut: the colour box with the widest channel is split at its weighted median along that
// channel until there are as many boxes as entries; each entry is its box's weighted mean.
#include "tools/icon/PaletteQuantizer.h"

#include <algorithm>
#include <array>
#include <map>

namespace tools::icon {

namespace {

// Reduces a picture to a short list of colours and maps single pixels onto such a list. palette()
// counts the distinct opaque colours, puts them all in one box, then keeps replacing a box by its
// two halves and finally averages each box into an entry. Counts travel with the colours, so
// frequent ones weigh more in both the cut and the mean. nearest() is independent of this and
// works on any list of entries.
struct Sample {
    std::array<int, 3> rgb;
    std::size_t count;
};

struct Box {
    std::vector<Sample> samples;

    // Needs at least one sample, since both iterators are dereferenced; palette() and split()
    // never leave a box empty.
    int range(int channel) const {
        const auto [low, high] = std::minmax_element(
            samples.begin(), samples.end(),
            [channel](const Sample& a, const Sample& b) { return a.rgb[channel] < b.rgb[channel]; });
        return high->rgb[channel] - low->rgb[channel];
    }
    // On a tie the earlier channel wins, red before green before blue.
    int widestChannel() const {
        int widest = 0;
        for (int channel = 1; channel < 3; ++channel)
            if (range(channel) > range(widest)) widest = channel;
        return widest;
    }
    Rgba mean() const {
        std::array<double, 3> sum{};
        double total = 0;
        for (const Sample& s : samples) {
            for (int c = 0; c < 3; ++c) sum[c] += static_cast<double>(s.rgb[c]) * static_cast<double>(s.count);
            total += static_cast<double>(s.count);
        }
        // Adding 0.5 makes the cast round instead of truncate: value 10 three times and 20 once
        // gives 12.5, stored as 13.
        const auto channel = [&](int c) { return static_cast<std::uint8_t>(sum[c] / total + 0.5); };
        return {channel(0), channel(1), channel(2), 255};
    }
};

// Splits at the weighted median so that each half keeps at least one colour.
std::pair<Box, Box> split(Box box) {
    const int channel = box.widestChannel();
    std::sort(box.samples.begin(), box.samples.end(),
              [channel](const Sample& a, const Sample& b) { return a.rgb[channel] < b.rgb[channel]; });
    std::size_t total = 0;
    for (const Sample& s : box.samples) total += s.count;
    std::size_t seen = 0, cut = 1;
    // Needs two or more samples. Stopping before the last one leaves it for the high half: counts
    // 1, 1, 6 never reach half of 8 inside the loop, so the cut ends at 2, while 5, 1, 2 cuts at
    // 1.
    for (std::size_t i = 0; i + 1 < box.samples.size(); ++i) {
        seen += box.samples[i].count;
        cut = i + 1;
        if (seen * 2 >= total) break;
    }
    Box low{{box.samples.begin(), box.samples.begin() + static_cast<std::ptrdiff_t>(cut)}};
    Box high{{box.samples.begin() + static_cast<std::ptrdiff_t>(cut), box.samples.end()}};
    return {std::move(low), std::move(high)};
}

}  // namespace

std::vector<Rgba> PaletteQuantizer::palette(const Picture& picture, std::size_t colours) {
    std::map<std::array<int, 3>, std::size_t> histogram;
    for (const Rgba& p : picture.pixels)
        if (isOpaque(p)) ++histogram[{p.r, p.g, p.b}];
    std::vector<Box> boxes(1);
    for (const auto& [rgb, count] : histogram) boxes[0].samples.push_back({rgb, count});
    if (boxes[0].samples.empty()) return {};

    while (boxes.size() < colours) {
        auto widest = boxes.end();
        int widestRange = 0;
        for (auto box = boxes.begin(); box != boxes.end(); ++box) {
            // A single colour cannot be divided, however many pixels it has.
            if (box->samples.size() < 2) continue;
            const int range = box->range(box->widestChannel());
            if (widest == boxes.end() || range > widestRange) {
                widest = box;
                widestRange = range;
            }
        }
        if (widest == boxes.end()) break;  // every colour has an entry of its own
        auto [low, high] = split(std::move(*widest));
        *widest = std::move(low);
        // Comes after the write through `widest`, because growing the vector may invalidate that
        // iterator.
        boxes.push_back(std::move(high));
    }
    std::vector<Rgba> entries;
    for (const Box& box : boxes) entries.push_back(box.mean());
    return entries;
}

std::size_t PaletteQuantizer::nearest(const std::vector<Rgba>& palette, Rgba pixel, std::size_t first) {
    std::size_t best = first;
    // Negative means nothing compared yet. Equal distances keep the lower index, and if `first` is
    // past the end it is returned unchanged.
    long bestDistance = -1;
    for (std::size_t i = first; i < palette.size(); ++i) {
        const long dr = palette[i].r - pixel.r, dg = palette[i].g - pixel.g, db = palette[i].b - pixel.b;
        const long distance = dr * dr + dg * dg + db * db;
        if (bestDistance < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace tools::icon
