// Test window procedures slipped above or below the control on a list window, to see what passes.
#pragma once

#include <utility>
#include <vector>

#include "platform/win32/Win32.h"

// Installed on the list before the control attaches, so it sits under the control: it sees only
// what the control passes on to the list view's own procedure.
class KeyTap {
public:
    explicit KeyTap(HWND list);
    ~KeyTap();
    KeyTap(const KeyTap&) = delete;
    KeyTap& operator=(const KeyTap&) = delete;

    int keyDowns(UINT vk) const;
    // Every message that reached the list view's own procedure, in order: (message, wParam).
    const std::vector<std::pair<UINT, WPARAM>>& arrivals() const { return m_arrivals; }

private:
    static LRESULT CALLBACK procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    static KeyTap* s_active;

    HWND m_list;
    WNDPROC m_previous;
    std::vector<UINT> m_keys;
    std::vector<std::pair<UINT, WPARAM>> m_arrivals;
};

// One header notification as the header saw it: what it sent, what came back, and the column
// widths once the list (and the control) had handled it.
struct NotifyRecord {
    UINT code = 0;
    int item = -1;
    bool hasWidth = false;
    int cxy = 0;
    LRESULT result = 0;
    int depth = 0;  // 0 for a notification that no other notification encloses
    std::vector<int> widthsAfter;
};

// Installed on the list after the control attaches, so it sits above it: it sees every header
// notification first and the result the control gives back.
class NotifyTap {
public:
    explicit NotifyTap(HWND list);
    ~NotifyTap();
    NotifyTap(const NotifyTap&) = delete;
    NotifyTap& operator=(const NotifyTap&) = delete;

    const std::vector<NotifyRecord>& records() const { return m_records; }
    std::vector<NotifyRecord> withCode(UINT codeW) const;  // both the Unicode and the ANSI code

private:
    static LRESULT CALLBACK procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    static NotifyTap* s_active;

    HWND m_list;
    WNDPROC m_previous;
    int m_depth = 0;
    std::vector<NotifyRecord> m_records;
};

// What the list showed at one moment of a size change.
struct PositionSnapshot {
    UINT message = 0;  // WM_WINDOWPOSCHANGING once handled (the window not yet changed), or WM_SIZE on arrival
    RECT windowRect{};
    std::vector<int> widths;
    int topIndex = 0;
    int scrollX = 0;  // the horizontal bar's position
    DWORD style = 0;
};

// Installed on the list after the control attaches, so it sits above it: it takes a snapshot when
// the control has handled WM_WINDOWPOSCHANGING, while the old rectangle still stands, and when a
// WM_SIZE arrives, before the control sees it.
class PositionTap {
public:
    explicit PositionTap(HWND list);
    ~PositionTap();
    PositionTap(const PositionTap&) = delete;
    PositionTap& operator=(const PositionTap&) = delete;

    const std::vector<PositionSnapshot>& snapshots() const { return m_snapshots; }
    // The first snapshot taken at the message, or null.
    const PositionSnapshot* first(UINT message) const;

private:
    static LRESULT CALLBACK procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    static PositionTap* s_active;
    PositionSnapshot snapshot(UINT message) const;

    HWND m_list;
    WNDPROC m_previous;
    std::vector<PositionSnapshot> m_snapshots;
};
