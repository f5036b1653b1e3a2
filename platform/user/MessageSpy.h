// A recorder of every message the window manager sends or dispatches while it is alive (for tests).
#pragma once

#include <vector>

#include "platform/win32/Win32.h"

namespace platform::user {

struct SpyRecord {
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    int depth = 0;  // 0 outside any window procedure, +1 per nesting level
    bool posted = false;  // dispatched from the queue rather than sent
    // WM_NOTIFY: a snapshot of the record taken when the message was sent.
    UINT notifyCode = 0;
    UINT_PTR notifyId = 0;
    bool hasHeaderItem = false;  // a header notification with a non-null pitem
    int headerItem = -1;
    UINT headerMask = 0;
    int headerCxy = 0;
};

class MessageSpy {
public:
    MessageSpy();
    virtual ~MessageSpy();
    MessageSpy(const MessageSpy&) = delete;
    MessageSpy& operator=(const MessageSpy&) = delete;

    const std::vector<SpyRecord>& records() const { return m_records; }
    void clear() { m_records.clear(); }

    // Keeps every record; a spy that only counts or watches overrides it.
    virtual void record(const SpyRecord& record) { m_records.push_back(record); }

private:
    std::vector<SpyRecord> m_records;
};

}  // namespace platform::user
