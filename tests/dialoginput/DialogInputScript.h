// Dialog input written by hand: the bytes that decode to the steps named, for the seed corpus and for
// tests that pin what a fuzzed input found. Each method appends one step.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

class DialogInputScript {
public:
    enum Side : std::uint8_t { kPlain = 0, kFill = 1 };
    enum BarPart : std::uint8_t { kArrowBefore, kTrackBefore, kThumb, kTrackAfter, kArrowAfter };
    enum CaptionButton : std::uint8_t { kCloseButton, kMaximiseButton, kMinimiseButton };

    // Where the pointer goes, a few pixels off the part when dx, dy are given (-8 .. 7).
    struct Target {
        std::vector<std::uint8_t> bytes;
        Target& off(int dx, int dy);
    };
    static Target headerItem(Side side, int index, int fraction = 128);
    static Target divider(Side side, int index);
    static Target row(Side side, int row, int fraction = 64);
    static Target checkBox(Side side, int row);
    static Target scrollBar(Side side, bool vertical, BarPart part);
    // The main dialog's parts, or the About box's while it is open.
    static Target caption(bool about = false);
    static Target captionIcon(bool about = false);
    static Target captionButton(CaptionButton button, bool about = false);
    static Target frame(int zone, bool about = false);  // left, right, top, bottom, then the corners
    static Target okButton();
    static Target menuItem(int index);

    DialogInputScript& move(const Target& target);
    DialogInputScript& press(const Target& target);
    DialogInputScript& release(const Target& target);
    DialogInputScript& click(const Target& target);
    DialogInputScript& doubleClick(const Target& target);
    DialogInputScript& rightClick(const Target& target);
    // By dx (even, -256 .. 254) and dy (-128 .. 127).
    DialogInputScript& drag(const Target& target, int dx, int dy = 0, int moves = 4, bool hold = false);
    DialogInputScript& key(std::string_view name);  // a name of the key table, "Ctrl+NumPad+"
    DialogInputScript& userResize(int width, int height);  // through the window system
    DialogInputScript& setWindowPos(int width, int height);  // by a caller
    DialogInputScript& userMinimise();
    DialogInputScript& userMaximise();
    DialogInputScript& userRestore();
    DialogInputScript& addRows(Side side, int count);  // 1 .. 16
    DialogInputScript& deleteRow(Side side, int row);
    DialogInputScript& deleteAllRows(Side side);
    DialogInputScript& insertColumn(Side side, int at, int width);
    DialogInputScript& deleteColumn(Side side, int at);
    DialogInputScript& columnWidth(Side side, int at, int width);
    DialogInputScript& releaseCapture();
    DialogInputScript& letTimePass();  // a second
    DialogInputScript& close(int way);  // the About box: Escape, Enter, OK, its close button, Alt+F4, the window system
    DialogInputScript& aboutByCommand();

    const std::vector<std::uint8_t>& bytes() const { return m_bytes; }

private:
    DialogInputScript& step(int kind, std::initializer_list<std::uint8_t> fields, const Target* target = nullptr,
                            std::initializer_list<std::uint8_t> after = {});
    DialogInputScript& mouse(int kind, const Target& target);

    std::vector<std::uint8_t> m_bytes;
};
