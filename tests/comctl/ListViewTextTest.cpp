// Texts on demand and item data: LPSTR_TEXTCALLBACKW cells answered through LVN_GETDISPINFOW, with
// the records the parent sees, LVIF_DI_SETITEM, and LVIF_PARAM values kept with the rows.
#include <string>
#include <vector>

#include "tests/comctl/ListViewFixture.h"

namespace listview_test {
namespace {

// One LVN_GETDISPINFOW as the parent saw it.
struct Asked {
    // The fields are copied before the parent answers, so a test sees the question as the list put
    // it and not what m_answerText wrote into the record afterwards.
    UINT mask = 0;
    int item = -1;
    int subItem = -1;
    // Kept only to compare addresses; the characters behind it are not read through this copy.
    LPWSTR buffer = nullptr;
    int capacity = 0;
    LPARAM data = 0;
};

// Plays the parent of a list with some texts of its own and some on demand. m_answer records each
// LVN_GETDISPINFOW in m_asked, then hands the item to m_answerText, which a test replaces to
// answer in another way. Every test starts with m_asked empty, so its counts cover only its own
// requests.
class ListViewText : public ListViewTest {
public:
    void SetUp() override {
        ListViewTest::SetUp();
        ASSERT_NE(createList(), nullptr);
        addColumns({100, 100, 100});
        // Row j: its own text in column 0, data 1000 + j, and columns 1 and 2 from the parent.
        for (int row = 0; row < kRows; ++row) {
            // Not const, since LVITEMW wants a writable pointer. Row 4 gets the text "own(4)" and
            // the data 1004.
            std::u16string own = u"own(" + number(row) + u")";
            LVITEMW item{};
            item.mask = LVIF_TEXT | LVIF_PARAM;
            item.iItem = row;
            item.pszText = own.data();
            item.lParam = 1000 + row;
            send(LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
            // An insert fills column 0 only, so the cells of columns 1 and 2 are marked by
            // requests of their own.
            for (int subItem = 1; subItem < 3; ++subItem) setText(row, subItem, LPSTR_TEXTCALLBACKW);
        }
        m_answer = [this](const NMHDR& header) -> LRESULT {
            if (header.code != LVN_GETDISPINFOW) return 0;
            // The parent answers in the record, as it would through its own pointer.
            auto& item = const_cast<NMLVDISPINFOW&>(reinterpret_cast<const NMLVDISPINFOW&>(header)).item;
            m_asked.push_back({item.mask, item.iItem, item.iSubItem, item.pszText, item.cchTextMax, item.lParam});
            // Looked up at every question, so a test that swaps m_answerText changes the next
            // answer without touching m_answer. With no function set, the record goes back as it
            // came.
            if (m_answerText) m_answerText(item);
            return 0;
        };
        // The default answer names the cell it was asked for: row 4, column 2 gives "asked(4, 2)",
        // so a mixed-up index shows in the text.
        m_answerText = [](LVITEMW& item) {
            fill(item, u"asked(" + number(item.iItem) + u", " + number(item.iSubItem) + u")");
        };
        pump();
        // Painting during the pump may already have asked for texts; those questions must not
        // count in the tests.
        m_asked.clear();
    }

    static constexpr int kRows = 30;
    // Digits and the minus sign are ASCII, so widening char by char gives correct UTF-16.
    static std::u16string number(int n) {
        const std::string digits = std::to_string(n);
        return {digits.begin(), digits.end()};
    }
    // Copies at most cchTextMax - 1 units and then the terminator, so cchTextMax must be at least
    // 1. A capacity of 6 turns "filled" into "fille".
    static void fill(LVITEMW& item, const std::u16string& text) {
        const std::size_t copied = std::min(text.size(), static_cast<std::size_t>(item.cchTextMax - 1));
        std::copy_n(text.begin(), copied, item.pszText);
        item.pszText[copied] = u'\0';
    }
    // The row travels in wParam and the column in the record. The text may be LPSTR_TEXTCALLBACKW,
    // which is a marker value and not a pointer to characters.
    void setText(int row, int subItem, LPWSTR text) const {
        LVITEMW item{};
        item.iSubItem = subItem;
        item.pszText = text;
        send(LVM_SETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    }
    // Counts questions, not distinct rows: a cell asked for twice adds two. An exact count in a
    // test therefore also rules out repeated questions.
    int askedFor(int subItem) const {
        int count = 0;
        for (const Asked& a : m_asked) count += a.subItem == subItem ? 1 : 0;
        return count;
    }

    std::vector<Asked> m_asked;
    std::function<void(LVITEMW&)> m_answerText;
    // A member, because the list reads the text through item.pszText after the answering lambda
    // has returned; a local string would be gone by then.
    std::u16string m_parentsOwnText;
};

TEST_F(ListViewText, GetItemTextAsksTheParentWithTheCallersBuffer) {
    WCHAR buffer[64] = {};
    // The mask stays 0 here, yet the parent must see LVIF_TEXT: the list sets the mask of its own
    // question.
    LVITEMW request{};
    request.iSubItem = 2;
    request.pszText = buffer;
    request.cchTextMax = 64;
    // The result is the length without the terminator: "asked(4, 2)" has 11 characters.
    EXPECT_EQ(send(LVM_GETITEMTEXTW, 4, reinterpret_cast<LPARAM>(&request)), 11);
    EXPECT_EQ(std::u16string(buffer), u"asked(4, 2)");
    ASSERT_EQ(m_asked.size(), 1u);
    const Asked& asked = m_asked[0];
    EXPECT_EQ(asked.mask, static_cast<UINT>(LVIF_TEXT));
    EXPECT_EQ(asked.item, 4);
    EXPECT_EQ(asked.subItem, 2);
    EXPECT_EQ(asked.buffer, buffer) << "the caller's own buffer";
    EXPECT_EQ(asked.capacity, 64);
    EXPECT_EQ(asked.data, 1004) << "the row's item data";

    m_asked.clear();
    EXPECT_EQ(text(4, 0), u"own(4)") << "a text of the row's own needs no question";
    EXPECT_TRUE(m_asked.empty());
}

// The answer gets the fixture too, so that it can point the item at m_parentsOwnText. The capacity
// counts the terminator.
struct AnswerCase {
    const char* name;
    std::function<void(ListViewText&, LVITEMW&)> answer;
    int capacity;
    std::u16string expected;
};

TEST_F(ListViewText, EachWayOfAnsweringGivesTheCallerTheText) {
    const std::vector<AnswerCase> cases = {
        {"the parent fills the buffer", [](auto&, LVITEMW& item) { ListViewText::fill(item, u"filled"); }, 64,
         u"filled"},
        {"the parent points at a text of its own",
         [](ListViewText& t, LVITEMW& item) {
             t.m_parentsOwnText = u"the parent's own";
             item.pszText = t.m_parentsOwnText.data();
         },
         64, u"the parent's own"},
        {"its own text is cut to the caller's buffer",
         [](ListViewText& t, LVITEMW& item) {
             // With room for 6 units, 5 are text and one is the terminator, which leaves "the p".
             t.m_parentsOwnText = u"the parent's own";
             item.pszText = t.m_parentsOwnText.data();
         },
         6, u"the p"},
        {"a filled buffer with no terminator is cut at the capacity",
         [](auto&, LVITEMW& item) { std::fill_n(item.pszText, item.cchTextMax, u'x'); }, 6, u"xxxxx"},
        {"no answer is an empty text", [](auto&, LVITEMW&) {}, 64, u""},
        {"a null pointer is an empty text", [](auto&, LVITEMW& item) { item.pszText = nullptr; }, 64, u""},
    };
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_answerText = [&](LVITEMW& item) { c.answer(*this, item); };
        // The '?' filling tells an untouched buffer from an empty text: where the parent gives no
        // answer, the list must still have put a terminator first.
        std::vector<WCHAR> buffer(static_cast<std::size_t>(c.capacity), u'?');
        LVITEMW request{};
        request.mask = LVIF_TEXT;
        request.iItem = 3;
        request.iSubItem = 1;
        request.pszText = buffer.data();
        request.cchTextMax = c.capacity;
        EXPECT_TRUE(send(LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&request)));
        // Reads the caller's buffer and not request.pszText, so a text the parent only pointed at
        // must have been copied here.
        EXPECT_EQ(std::u16string(buffer.data()), c.expected);
    }
}

TEST_F(ListViewText, DiSetItemKeepsTheAnswerAndStopsAsking) {
    m_answerText = [](LVITEMW& item) {
        fill(item, u"kept");
        item.mask |= LVIF_DI_SETITEM;
    };
    EXPECT_EQ(text(5, 1), u"kept");
    // A different answer from now on shows whether the next read comes from the row or from the
    // parent.
    m_answerText = [](LVITEMW& item) { fill(item, u"changed"); };
    EXPECT_EQ(text(5, 1), u"kept");
    // Checked before the read of row 6, which asks a second time.
    EXPECT_EQ(m_asked.size(), 1u) << "asked once";
    EXPECT_EQ(text(6, 1), u"changed") << "other cells still ask";
}

TEST_F(ListViewText, PaintingAsksOnlyForTheCellsItShows) {
    InvalidateRect(m_list, nullptr, FALSE);
    // Paints before it returns, so m_asked is complete for the counts below.
    UpdateWindow(m_list);
    const int shown = static_cast<int>(send(LVM_GETCOUNTPERPAGE)) + 1;  // the last row partly shown
    // Equality means one question per visible cell in one paint, with no cell asked for twice.
    EXPECT_EQ(askedFor(1), shown);
    EXPECT_EQ(askedFor(2), shown);
    EXPECT_EQ(askedFor(0), 0);
    for (const Asked& a : m_asked) EXPECT_LT(a.item, shown);
}

TEST_F(ListViewText, AutoFitMeasuresTheParentsTexts) {
    // Column 0 holds the same texts as its own: both columns fit to the same width.
    m_answerText = [](LVITEMW& item) { fill(item, u"own(" + number(item.iItem) + u")"); };
    EXPECT_TRUE(setWidth(0, LVSCW_AUTOSIZE));
    EXPECT_TRUE(setWidth(1, LVSCW_AUTOSIZE));
    EXPECT_EQ(width(1), width(0));
    // Exactly 30 questions: each row is measured once, although only part of them fits in the
    // view.
    EXPECT_EQ(askedFor(1), kRows) << "every row, shown or not";
}

TEST_F(ListViewText, OwnTextReplacesACallbackAndColumnsMoveTheMarks) {
    std::u16string own = u"stored";
    // A real text takes the place of the callback mark, so the read below asks nothing.
    setText(2, 1, own.data());
    EXPECT_EQ(text(2, 1), u"stored");
    EXPECT_EQ(askedFor(1), 0);

    // A new first column moves every text, and every mark, one column right.
    std::u16string caption = u"new";
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.cx = 50;
    column.pszText = caption.data();
    ASSERT_EQ(send(LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column)), 0);
    m_asked.clear();
    EXPECT_EQ(text(2, 2), u"stored");
    // The cell was column 2 before the insert. The parent is asked with the new index 3, and the
    // answer shows it.
    EXPECT_EQ(text(2, 3), u"asked(2, 3)");
    EXPECT_EQ(text(2, 1), u"own(2)");
    // Three cells were read, but only the one at column 3 still carries a mark.
    EXPECT_EQ(m_asked.size(), 1u);

    // Column 1 now holds the "own" texts. Removing it moves "stored" back to column 1 and the
    // marked cells to column 2.
    ASSERT_TRUE(send(LVM_DELETECOLUMN, 1));
    m_asked.clear();
    EXPECT_EQ(text(2, 1), u"stored");
    EXPECT_EQ(text(2, 2), u"asked(2, 2)");
    EXPECT_EQ(m_asked.size(), 1u);
}

TEST_F(ListViewText, ItemDataStaysWithItsRow) {
    // Gives -1 when the request fails, so no row in this test may hold -1 as its data.
    const auto dataOf = [this](int row) {
        LVITEMW item{};
        item.mask = LVIF_PARAM;
        item.iItem = row;
        return send(LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item)) ? item.lParam : -1;
    };
    EXPECT_EQ(dataOf(7), 1007);
    ASSERT_TRUE(send(LVM_DELETEITEM, 0));
    EXPECT_EQ(dataOf(6), 1007) << "the data moves with its row";

    LVITEMW change{};
    change.mask = LVIF_PARAM;
    change.iItem = 6;
    change.lParam = -42;
    ASSERT_TRUE(send(LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&change)));
    EXPECT_EQ(dataOf(6), -42);
    // One row was deleted, so 29 are left with indices 0 to 28, and index 30 lies past them.
    EXPECT_EQ(dataOf(kRows), -1) << "no such row";

    // Notifications about the row carry its data.
    LPARAM told = 0;
    // Replaces the fixture's handler, so from here on nothing is recorded in m_asked and texts on
    // demand get no answer.
    m_answer = [&](const NMHDR& header) -> LRESULT {
        if (header.code == LVN_ITEMCHANGED) told = reinterpret_cast<const NMLISTVIEW&>(header).lParam;
        return 0;
    };
    setState(6, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(told, -42);
}

}  // namespace
}  // namespace listview_test
