// The compact row storage: texts per sub-item, kept aligned when columns come and go.
#include <gtest/gtest.h>

#include "platform/comctl/ListViewRows.h"

namespace listview_test {
namespace {

using platform::comctl::ListViewRows;

// Rows 0 to 2 get "a0" to "a2" in sub-item 0 and "c0" to "c2" in sub-item 2. Sub-item 1 is left
// unset, so the tests have a gap to read, fill and shift.
ListViewRows threeRows() {
    ListViewRows rows;
    for (int i = 0; i < 3; ++i) {
        const int row = rows.insert(i);
        rows.setText(row, 0, u"a" + std::u16string(1, static_cast<char16_t>(u'0' + i)));
        rows.setText(row, 2, u"c" + std::u16string(1, static_cast<char16_t>(u'0' + i)));
    }
    return rows;
}

TEST(ListViewRowsTest, SubItemsKeepTheirTextsWhateverOrderTheyAreSetIn) {
    ListViewRows rows = threeRows();
    EXPECT_EQ(rows.text(1, 0), u"a1");
    EXPECT_EQ(rows.text(1, 1), u"");
    EXPECT_EQ(rows.text(1, 2), u"c1");
    // Reading past the last text a row holds gives an empty text, the same as reading the gap.
    EXPECT_EQ(rows.text(1, 7), u"");
    rows.setText(1, 1, u"b1");
    rows.setText(1, 0, u"");
    EXPECT_EQ(rows.text(1, 0), u"");
    EXPECT_EQ(rows.text(1, 1), u"b1");
    EXPECT_EQ(rows.text(1, 2), u"c1");
}

TEST(ListViewRowsTest, SettingATextFromItsOwnStorageKeepsIt) {
    ListViewRows rows = threeRows();
    // The source "c0" lies behind the sub-item being written, so making room for the new text can
    // move the very characters being copied.
    rows.setText(0, 1, rows.text(0, 2));
    rows.setText(0, 0, rows.text(0, 1));
    EXPECT_EQ(rows.text(0, 0), u"c0");
    EXPECT_EQ(rows.text(0, 1), u"c0");
    EXPECT_EQ(rows.text(0, 2), u"c0");
}

TEST(ListViewRowsTest, ColumnsInsertedAndRemovedMoveTheTextsRightOfThem) {
    ListViewRows rows = threeRows();
    rows.insertSubItem(1);
    EXPECT_EQ(rows.text(2, 0), u"a2");
    EXPECT_EQ(rows.text(2, 1), u"");
    EXPECT_EQ(rows.text(2, 3), u"c2");
    // The blank column at 1 had pushed "c2" from 2 to 3; dropping column 0 brings it back to 2 and
    // leaves a blank first.
    rows.eraseSubItem(0);
    EXPECT_EQ(rows.text(2, 0), u"");
    EXPECT_EQ(rows.text(2, 2), u"c2");
}

// Empty texts at the end of a row take no room, however they came to be there.
TEST(ListViewRowsTest, EmptyTextsAtTheEndTakeNoRoom) {
    struct Step {
        int subItem;
        std::u16string text;
        std::size_t characters;  // the row holds, terminators included
    };
    // The steps build on one row. "cc" in sub-item 2 after "a" counts 2 + 1 + 3 = 6, the lone
    // terminator holding sub-item 1's place; clearing it drops that terminator too, back to 2.
    const Step steps[] = {{0, u"a", 2}, {2, u"cc", 6}, {2, u"", 2},  {3, u"", 2}, {1, u"b", 4},
                          {1, u"", 2},  {0, u"", 0},   {4, u"e", 6}, {4, u"", 0}};
    ListViewRows rows;
    rows.insert(0);
    // Measured with the row already inserted, so the differences count text alone.
    const std::size_t empty = rows.bytesUsed();
    for (const Step& step : steps) {
        rows.setText(0, step.subItem, step.text);
        EXPECT_EQ(rows.text(0, step.subItem), step.text);
        EXPECT_EQ(rows.bytesUsed() - empty, step.characters * sizeof(char16_t))
            << "after setting " << step.subItem << " to " << step.text.size() << " characters";
    }
    EXPECT_EQ(rows.text(0, 0), u"");
}

TEST(ListViewRowsTest, InsertClampsAndEraseShifts) {
    ListViewRows rows = threeRows();
    EXPECT_EQ(rows.insert(99), 3);
    // A negative index lands at the front and moves "a0" to row 1, which the erase below then
    // removes.
    EXPECT_EQ(rows.insert(-4), 0);
    EXPECT_EQ(rows.count(), 5);
    EXPECT_EQ(rows.text(1, 0), u"a0");
    rows.erase(1);
    EXPECT_EQ(rows.text(1, 0), u"a1");
    rows.clear();
    EXPECT_EQ(rows.count(), 0);
}

TEST(ListViewRowsTest, ARowWithThreeShortTextsStaysSmall) {
    ListViewRows rows;
    for (int i = 0; i < 1000; ++i) {
        rows.insert(i);
        // The three texts take 10 + 17 + 17 characters, or 88 bytes.
        rows.setText(i, 0, u"item(100)");
        rows.setText(i, 1, u"sub-item(100, 1)");
        rows.setText(i, 2, u"sub-item(100, 2)");
    }
    // 24-byte record plus 44 characters with terminators: well under 200 bytes a row.
    EXPECT_LT(rows.bytesUsed() / 1000, 200u);
}

}  // namespace
}  // namespace listview_test
