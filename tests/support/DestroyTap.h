// A test window procedure that destroys a chosen window from inside a chosen message.
#pragma once

#include "platform/win32/Win32.h"

// A subclass procedure that destroys a window the first time a chosen message reaches the window it
// is installed on, then passes the message on (to a window that may be gone by then).
class DestroyTap {
public:
    DestroyTap(HWND on, UINT message, UINT notifyCode, int item, HWND victim)
        : m_on(on), m_message(message), m_notifyCode(notifyCode), m_item(item), m_victim(victim) {
        s_active = this;
        m_previous = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(on, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&DestroyTap::procedure)));
    }
    ~DestroyTap() {
        if (IsWindow(m_on)) SetWindowLongPtrW(m_on, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_previous));
        s_active = nullptr;
    }
    DestroyTap(const DestroyTap&) = delete;
    DestroyTap& operator=(const DestroyTap&) = delete;

    bool fired() const { return m_fired; }

private:
    bool matches(UINT message, LPARAM lParam) const {
        if (m_fired || message != m_message) return false;
        if (message != WM_NOTIFY) return true;
        const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
        if (hdr->code != m_notifyCode) return false;
        if (m_item < 0) return true;
        const bool isHeader = m_notifyCode != LVN_DELETEITEM;
        const int item = isHeader ? reinterpret_cast<const NMHEADERW*>(lParam)->iItem
                                  : reinterpret_cast<const NMLISTVIEW*>(lParam)->iItem;
        return item == m_item;
    }

    static LRESULT CALLBACK procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        DestroyTap* tap = s_active;
        if (tap->matches(message, lParam)) {
            tap->m_fired = true;
            DestroyWindow(tap->m_victim);
        }
        return CallWindowProcW(tap->m_previous, hwnd, message, wParam, lParam);
    }

    static inline DestroyTap* s_active = nullptr;
    HWND m_on;
    UINT m_message;
    UINT m_notifyCode;
    int m_item;
    HWND m_victim;
    WNDPROC m_previous = nullptr;
    bool m_fired = false;
};
