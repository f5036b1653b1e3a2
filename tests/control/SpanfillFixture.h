// Test fixture: one column-fill list (300 px client, columns 100, 100 and a filled last column).
#pragma once

#include <algorithm>
#include <vector>

#include "platform/user/MessageSpy.h"
#include "tests/control/ColumnListFixture.h"

class SpanfillTest : public ColumnListTest {
protected:
    void SetUp() override
    {
        ColumnListTest::SetUp();
        m_list = createList();
        ASSERT_TRUE(m_ctrl.SubclassWindow(m_list));
        pump();
    }

    HWND m_list = nullptr;
    SpanfillProbe m_ctrl;
};

using SpyRecords = std::vector<platform::user::SpyRecord>;

// Header notifications to a list, both codes of a pair, from the spy's trace.
inline bool isHeaderNotify(const platform::user::SpyRecord& r, HWND list, UINT codeW)
{
    return r.hwnd == list && r.message == WM_NOTIFY && (r.notifyCode == codeW || r.notifyCode == codeW + 20);
}

// The records sent while the record at `outer` was being handled.
inline SpyRecords nestedIn(const SpyRecords& records, std::size_t outer)
{
    SpyRecords nested;
    for (std::size_t i = outer + 1; i < records.size() && records[i].depth > records[outer].depth; ++i)
        nested.push_back(records[i]);
    return nested;
}

// The LVM_SETCOLUMNWIDTH requests a list received: (column, low word of the width).
inline std::vector<std::pair<int, int>> widthRequests(const SpyRecords& records, HWND list)
{
    std::vector<std::pair<int, int>> requests;
    for (const auto& r : records)
        if (r.hwnd == list && r.message == LVM_SETCOLUMNWIDTH)
            requests.emplace_back(static_cast<int>(r.wParam), static_cast<int>(LOWORD(r.lParam)));
    return requests;
}

inline int countMessages(const SpyRecords& records, HWND hwnd, UINT message)
{
    return static_cast<int>(std::count_if(records.begin(), records.end(),
                                          [&](const auto& r) { return r.hwnd == hwnd && r.message == message; }));
}
