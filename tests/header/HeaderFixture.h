// A header inside a plain parent window whose procedure records every header notification and
// answers them as a test decides; the header's observer calls are recorded in the same log.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/comctl/HeaderObserver.h"
#include "platform/comctl/HeaderWindowClass.h"
#include "platform/win32/Win32.h"
#include "tests/support/HeadlessFixture.h"

namespace header_test {

// One entry of the parent's log: a header notification, or (code 0) an observer call.
struct Event {
    UINT code = 0;
    int item = -1;
    bool hasItem = false;
    UINT mask = 0;
    int cxy = 0;
    HWND from = nullptr;
    UINT_PTR id = 0;
};

// The parent's answer to a notification; the default answer is 0 (proceed).
using Answer = std::function<LRESULT(HWND header, const NMHEADERW& record)>;

struct ParentLog {
    std::vector<Event> events;
    Answer answer;
};

class HeaderTest : public HeadlessTest, public platform::comctl::HeaderObserver {
protected:
    static constexpr int kParentWidth = 400;
    static constexpr int kHeaderWidth = 300;

    void SetUp() override;
    void TearDown() override;
    void headerLayoutChanged(HWND header) override;

    // Items with these widths and texts "Item 0", "Item 1", ...
    void insertItems(const std::vector<int>& widths);
    int width(int item) const;
    RECT itemRect(int item) const;
    BOOL setWidth(int item, int width) const;
    int height() const { return m_height; }

    // The log as text, e.g. "changing 0 w150, layout, changed 0 w150"; observer calls read "layout".
    std::string trace() const;
    // Only the notification codes, in order.
    std::vector<UINT> codes() const;
    void clearLog() { m_log.events.clear(); }
    void answerWith(Answer answer) { m_log.answer = std::move(answer); }

    HWND m_parent = nullptr;
    HWND m_header = nullptr;
    int m_height = 0;
    ParentLog m_log;
};

std::string describe(const Event& event);

}  // namespace header_test
