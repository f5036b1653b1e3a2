// The invariants of a report-view list, its header and the column-fill control once the loop is idle,
// whatever a caller or a user did before. Each check returns an empty string when it holds, else what
// broke, prefixed with the list's name.
#pragma once

#include <string>

#include "platform/win32/Win32.h"

struct CheckedList {
    HWND list = nullptr;
    HWND header = nullptr;
    const char* name = "";  // "plain", "column-fill": how a failure names the list
};

// The columns the list answers LVM_GETCOLUMNW for (at most 64).
int listColumnCount(HWND list);
// The right edge of a header item; 0 when there is no such item.
int headerDividerX(HWND header, int column);

// What holds at every idle moment, a drag in progress included: the windows and their header, counts,
// focus and selection, scroll positions within their ranges, the header, rows and bars agreeing with
// one another and with the columns, rows and columns that fit scrolled back to the left and the top,
// and drawing switched on wherever the list shows.
std::string checkList(const CheckedList& t);
// Once no drag is in progress: the last column takes exactly what the others leave, down to 0.
std::string checkFill(const CheckedList& t);
// With no mouse button held, no window keeps the capture; an open menu's popup holds it by right.
std::string checkNoCaptureWithButtonsUp();
