// Finding rows: LVM_FINDITEMW by item data and by text, and type-ahead driven by typed characters.
#include <climits>
#include <string>
#include <vector>

#include "tests/comctl/ListViewFixture.h"

namespace listview_test {
namespace {

const std::vector<std::u16string> kTexts = {u"Apple", u"apricot", u"Banana", u"berry", u"(asked)", u"apple pie"};

class ListViewFind : public ListViewTest {
public:
    void SetUp() override {
        ListViewTest::SetUp();
        ASSERT_NE(createList(), nullptr);
        addColumns({150, 150});
        // Row j has data 10 * j; row 4's text comes from the parent.
        for (int row = 0; row < static_cast<int>(kTexts.size()); ++row) {
            std::u16string caption = kTexts[static_cast<std::size_t>(row)];
            LVITEMW item{};
            item.mask = LVIF_TEXT | LVIF_PARAM;
            item.iItem = row;
            item.pszText = row == 4 ? LPSTR_TEXTCALLBACKW : caption.data();
            item.lParam = 10 * row;
            send(LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
        }
        m_answer = [](const NMHDR& header) -> LRESULT {
            if (header.code == LVN_GETDISPINFOW) {
                auto& item = const_cast<NMLVDISPINFOW&>(reinterpret_cast<const NMLVDISPINFOW&>(header)).item;
                static std::u16string cherry = u"Cherry";
                item.pszText = cherry.data();
            }
            return 0;
        };
        pump();
    }
    LRESULT find(int start, UINT flags, const char16_t* text, LPARAM data = 0) const {
        LVFINDINFOW info{};
        info.flags = flags;
        info.psz = text;
        info.lParam = data;
        return send(LVM_FINDITEMW, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(&info));
    }
    int selected() const { return static_cast<int>(send(LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED)); }
    int focused() const { return static_cast<int>(send(LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED)); }
    // A key that types one character, as the user presses it.
    void type(char16_t character) {
        const auto upper = static_cast<unsigned>(character >= u'a' && character <= u'z' ? character - 32 : character);
        host().typeKey(character == u' ' ? VK_SPACE : upper, std::u16string(1, character));
        pump();
    }
};

struct FindCase {
    const char* name;
    int start;
    UINT flags;
    const char16_t* text;
    LPARAM data;
    LRESULT expected;
};

TEST_F(ListViewFind, EachSearchFindsItsRow) {
    const std::vector<FindCase> cases = {
        {"a whole text, in any case", -1, LVFI_STRING, u"APPLE", 0, 0},
        {"a whole text is not a beginning", 0, LVFI_STRING, u"apple", 0, -1},
        {"a beginning from the first row", -1, LVFI_PARTIAL, u"ap", 0, 0},
        {"a beginning after row 0", 0, LVFI_PARTIAL, u"ap", 0, 1},
        {"a beginning after row 1", 1, LVFI_STRING | LVFI_PARTIAL, u"Ap", 0, 5},
        {"none after the last match", 5, LVFI_PARTIAL, u"ap", 0, -1},
        {"wrapping goes on from the first row", 5, LVFI_PARTIAL | LVFI_WRAP, u"ap", 0, 0},
        {"a substring search matches a beginning only", -1, LVFI_SUBSTRING, u"err", 0, -1},
        {"the text the parent supplies", -1, LVFI_STRING, u"cherry", 0, 4},
        {"item data", -1, LVFI_PARAM, nullptr, 30, 3},
        {"item data after its row", 3, LVFI_PARAM, nullptr, 30, -1},
        {"wrapping reaches the start row itself", 3, LVFI_PARAM | LVFI_WRAP, nullptr, 30, 3},
        {"a start far past the end", INT_MAX, LVFI_PARTIAL, u"a", 0, -1},
        {"a start far past the end, wrapping", INT_MAX, LVFI_PARTIAL | LVFI_WRAP, u"b", 0, 2},
        {"a start far before the first row", -50, LVFI_PARTIAL, u"b", 0, 2},
        {"a text search without a text", -1, LVFI_STRING, nullptr, 0, -1},
        {"no way to match", -1, 0, u"Apple", 0, -1},
    };
    for (const FindCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(find(c.start, c.flags, c.text, c.data), c.expected);
    }
    EXPECT_EQ(send(LVM_FINDITEMW, static_cast<WPARAM>(-1), 0), -1) << "no record";
}

struct TypedCase {
    const char* name;
    std::u16string typed;
    unsigned pauseMillis;  // between the characters
    std::vector<int> selectedAfterEach;
};

TEST_F(ListViewFind, TypedCharactersSelectTheNextRowStartingWithThem) {
    const std::vector<TypedCase> cases = {
        {"one character", u"b", 0, {2}},
        {"characters in a row narrow the search", u"be", 0, {2, 3}},
        {"one character again steps through its rows", u"aaaa", 0, {0, 1, 5, 0}},
        {"a longer search may stay on the row", u"apr", 0, {0, 0, 1}},
        {"a space within a search is part of it", u"apple p", 0, {0, 0, 0, 0, 0, 5, 5}},
        {"upper case finds lower case", u"B", 0, {2}},
        {"the text the parent supplies", u"ch", 0, {4, 4}},
        {"after a pause a new search begins", u"bb", 1100, {2, 3}},
        {"a pause under a second goes on", u"ap", 900, {0, 0}},
        {"a pause of a second and more begins afresh", u"ba", 1010, {2, 5}},
        {"no match keeps the selection", u"bx", 0, {2, 2}},
    };
    for (const TypedCase& c : cases) {
        SCOPED_TRACE(c.name);
        host().advanceTime(2000);  // away from the last case's search
        setState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
        SetFocus(m_list);
        pump();
        std::vector<int> seen;
        for (std::size_t i = 0; i < c.typed.size(); ++i) {
            if (i > 0) host().advanceTime(c.pauseMillis);
            type(c.typed[i]);
            seen.push_back(selected());
        }
        EXPECT_EQ(seen, c.selectedAfterEach);
        EXPECT_EQ(focused(), seen.back());
        EXPECT_EQ(send(LVM_GETSELECTEDCOUNT), 1);
    }
}

TEST_F(ListViewFind, TypeAheadBringsTheRowIntoView) {
    std::u16string filler = u"filler";
    for (int row = 0; row < 40; ++row) {
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        item.iItem = 3;
        item.pszText = filler.data();
        send(LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    }
    SetFocus(m_list);
    pump();
    type(u'c');
    const int row = selected();
    ASSERT_EQ(row, 44) << "Cherry, below the filler";
    EXPECT_TRUE(send(LVM_ISITEMVISIBLE, static_cast<WPARAM>(row)));
    EXPECT_GT(topIndex(), 0);
}

}  // namespace
}  // namespace listview_test
