// DialogInputScript: the encoding that DialogInputActions and decodeAim read, field by field.
#include "tests/dialoginput/DialogInputScript.h"

#include <cstdlib>
#include <optional>

#include "tests/dialoginput/DialogInputActions.h"

namespace {

using Actions = DialogInputActions;
using Target = DialogInputScript::Target;

// An aim: its kind, the side bit, the kind's own bytes, and the offset byte.
Target aim(int kind, std::uint8_t side, std::initializer_list<std::uint8_t> fields) {
    Target t;
    t.bytes.push_back(static_cast<std::uint8_t>(kind));
    t.bytes.push_back(side);
    t.bytes.insert(t.bytes.end(), fields);
    // The offset byte goes last because decodeAim reads it after the kind's own bytes. Zero means
    // no shift, and off() finds the byte again through back().
    t.bytes.push_back(0);
    return t;
}

// Sizes, widths and keys come from a lookup that can fail; aborting here keeps a different step
// from being encoded in silence.
std::uint8_t must(std::optional<std::uint8_t> byte) {
    if (!byte) std::abort();  // a script asks for a value the bytes cannot give: the test is wrong
    return *byte;
}

// Keeps the low eight bits in two's complement, so -3 becomes 253. Values outside -128 .. 127 wrap
// round.
std::uint8_t offsetByte(int n) { return static_cast<std::uint8_t>(static_cast<std::int8_t>(n)); }

}  // namespace

Target& Target::off(int dx, int dy) {
    // For -8 .. 7 this is the inverse of nibbleOffset in DialogScene.cpp: -3 gives 5, then 13
    // after the exclusive or; decoding turns 13 back into 5 and subtracts 8. An offset of 8 would
    // come back as -8.
    const auto nibble = [](int d) { return static_cast<std::uint8_t>(((d + 8) ^ 8) & 15); };
    bytes.back() = static_cast<std::uint8_t>(nibble(dx) | nibble(dy) << 4);
    return *this;
}

Target DialogInputScript::headerItem(Side side, int index, int fraction) {
    return aim(0, side, {static_cast<std::uint8_t>(index), static_cast<std::uint8_t>(fraction)});
}
Target DialogInputScript::divider(Side side, int index) { return aim(1, side, {static_cast<std::uint8_t>(index)}); }
Target DialogInputScript::row(Side side, int row, int fraction) {
    return aim(3, side, {static_cast<std::uint8_t>(row), static_cast<std::uint8_t>(fraction)});
}
Target DialogInputScript::checkBox(Side side, int row) { return aim(4, side, {static_cast<std::uint8_t>(row)}); }
// The part's enum value is written as it stands, so BarPart must keep the order of the switch in
// scrollBarPart.
Target DialogInputScript::scrollBar(Side side, bool vertical, BarPart part) {
    return aim(vertical ? 5 : 6, side, {part});
}
Target DialogInputScript::caption(bool about) { return aim(8, about, {}); }
Target DialogInputScript::captionIcon(bool about) { return aim(9, about, {}); }
Target DialogInputScript::captionButton(CaptionButton button, bool about) { return aim(10, about, {button}); }
Target DialogInputScript::frame(int zone, bool about) { return aim(11, about, {static_cast<std::uint8_t>(zone)}); }
// Needs the About box open. Without it kind 13 decodes as a menu item, which may read the offset
// byte as its index and put the following bytes out of step.
Target DialogInputScript::okButton() { return aim(13, 0, {}); }
// Needs a menu open. Otherwise the decoder aims at the caption icon without reading an index, so
// the index byte is taken as the offset and the real offset byte starts the next step.
Target DialogInputScript::menuItem(int index) { return aim(14, 0, {static_cast<std::uint8_t>(index)}); }

// No length or separator is stored, so one byte too many or too few in a step shifts the decoding
// of what follows it.
DialogInputScript& DialogInputScript::step(int kind, std::initializer_list<std::uint8_t> fields, const Target* target,
                                           std::initializer_list<std::uint8_t> after) {
    m_bytes.push_back(static_cast<std::uint8_t>(kind));
    m_bytes.insert(m_bytes.end(), fields);
    if (target) m_bytes.insert(m_bytes.end(), target->bytes.begin(), target->bytes.end());
    m_bytes.insert(m_bytes.end(), after);
    return *this;
}

DialogInputScript& DialogInputScript::mouse(int kind, const Target& target) {
    return step(Actions::kMouse, {static_cast<std::uint8_t>(kind)}, &target);
}

DialogInputScript& DialogInputScript::move(const Target& target) { return mouse(0, target); }
DialogInputScript& DialogInputScript::press(const Target& target) { return mouse(2, target); }
DialogInputScript& DialogInputScript::release(const Target& target) { return mouse(3, target); }
DialogInputScript& DialogInputScript::click(const Target& target) { return mouse(4, target); }
DialogInputScript& DialogInputScript::doubleClick(const Target& target) { return mouse(5, target); }
DialogInputScript& DialogInputScript::rightClick(const Target& target) { return mouse(6, target); }

// dx is halved to fit one signed byte, which is why it should be even: -50 is stored as -25, byte
// 231, while 7 would lose its remainder and be stored as 3. moves is stored less one.
DialogInputScript& DialogInputScript::drag(const Target& target, int dx, int dy, int moves, bool hold) {
    return step(Actions::kDrag, {}, &target,
                {static_cast<std::uint8_t>(moves - 1), offsetByte(dx / 2), offsetByte(dy),
                 static_cast<std::uint8_t>(hold ? 7 : 0), 0});
}

DialogInputScript& DialogInputScript::key(std::string_view name) {
    return step(Actions::kKey, {must(Actions::keyByte(name))});
}

// The leading 0 marks a resize by the person, the 1 in setWindowPos one by a caller. Both abort on
// a size that has no byte.
DialogInputScript& DialogInputScript::userResize(int width, int height) {
    return step(Actions::kResize, {0, must(Actions::sizeByte(width)), must(Actions::sizeByte(height))});
}

DialogInputScript& DialogInputScript::setWindowPos(int width, int height) {
    return step(Actions::kResize, {1, must(Actions::sizeByte(width)), must(Actions::sizeByte(height))});
}

DialogInputScript& DialogInputScript::userMinimise() { return step(Actions::kShowState, {0, 0}); }
DialogInputScript& DialogInputScript::userMaximise() { return step(Actions::kShowState, {1, 0}); }
DialogInputScript& DialogInputScript::userRestore() { return step(Actions::kShowState, {2, 0}); }

// The count is stored less one, so 16 rows become 15; a count of 0 would wrap to 255.
DialogInputScript& DialogInputScript::addRows(Side side, int count) {
    return step(Actions::kRows, {side, 0, static_cast<std::uint8_t>(count - 1)});
}
DialogInputScript& DialogInputScript::deleteRow(Side side, int row) {
    return step(Actions::kRows, {side, 2, static_cast<std::uint8_t>(row)});
}
DialogInputScript& DialogInputScript::deleteAllRows(Side side) { return step(Actions::kRows, {side, 3}); }

DialogInputScript& DialogInputScript::insertColumn(Side side, int at, int width) {
    return step(Actions::kColumns, {side, 0, static_cast<std::uint8_t>(at), must(Actions::widthByte(width)), 0});
}
DialogInputScript& DialogInputScript::deleteColumn(Side side, int at) {
    return step(Actions::kColumns, {side, 1, static_cast<std::uint8_t>(at)});
}
DialogInputScript& DialogInputScript::columnWidth(Side side, int at, int width) {
    return step(Actions::kColumns, {side, 2, static_cast<std::uint8_t>(at), must(Actions::widthByte(width))});
}

DialogInputScript& DialogInputScript::releaseCapture() { return step(Actions::kLoseCapture, {0}); }
DialogInputScript& DialogInputScript::letTimePass() { return step(Actions::kTimePasses, {5}); }
DialogInputScript& DialogInputScript::close(int way) { return step(Actions::kClose, {static_cast<std::uint8_t>(way)}); }
DialogInputScript& DialogInputScript::aboutByCommand() { return step(Actions::kAboutByCommand, {}); }
