// The stress test's source of choices: one seeded generator and the hostile values it picks from.
#pragma once

#include <cstdint>
#include <random>
#include <string>

#include "platform/win32/Win32.h"

// mt19937's raw output is fixed by the standard, so a seed replays the same run on every machine;
// the distributions of <random> are not, so choices are taken by remainder.
class StressRandom {
public:
    explicit StressRandom(std::uint32_t seed) : m_engine(seed) {}

    // 0 .. n-1 (0 when n <= 0).
    int below(int n) { return n <= 0 ? 0 : static_cast<int>(m_engine() % static_cast<std::uint32_t>(n)); }
    int between(int low, int high) { return low + below(high - low + 1); }
    bool chance(int percent) { return below(100) < percent; }

    // An index for a collection of `count`: valid most of the time, else one that names nothing.
    WPARAM index(int count)
    {
        switch (below(10)) {
        case 0: return static_cast<WPARAM>(-1);
        case 1: return static_cast<WPARAM>(count);
        case 2: return static_cast<WPARAM>(count + 1);
        case 3: return static_cast<WPARAM>(std::uint64_t{1} << 40);
        case 4: return static_cast<WPARAM>(0x7fffffff);
        default: return static_cast<WPARAM>(count > 0 ? below(count) : 0);
        }
    }

    // A width as a caller might pass it: ordinary, zero, the auto-size codes, negative, past 16
    // bits, an int's extremes.
    int width()
    {
        switch (below(14)) {
        case 0: return 0;
        case 12: return 0x7fffffff;
        case 13: return -0x7fffffff - 1;
        case 1: return LVSCW_AUTOSIZE;
        case 2: return LVSCW_AUTOSIZE_USEHEADER;
        case 3: return -3;
        case 4: return -32768;
        case 5: return 32767;
        case 6: return 0x10000 + 40;
        case 7: return 1;
        default: return between(2, 400);
        }
    }

    // A text: short, empty, very long, or not even well-formed UTF-16.
    std::u16string text()
    {
        switch (below(9)) {
        case 0: return u"";
        case 8: return std::u16string(u"half ") + char16_t(0xD800) + u" pair " + char16_t(0xDC00);  // lone surrogates
        case 1: return std::u16string(static_cast<std::size_t>(between(200, 1200)), u'W');
        case 2: return u"A rather longer caption than the column";
        default: {
            std::u16string text = u"t";  // not u"t" + string: g++ 12 -O3 sees an overlap there
            text.append(static_cast<std::size_t>(below(12)), u'x');
            return text;
        }
        }
    }

private:
    std::mt19937 m_engine;
};
