// The columns and rows the list tests fill a report-view list with, so their texts and widths agree.
#pragma once

#include <vector>

#include "platform/win32/Win32.h"

// Columns "Column 0", "Column 1", ... with these widths, left-aligned, after the columns there.
void addTestColumns(HWND list, const std::vector<int>& widths);

// Rows "item(j)" with sub-items "sub-item(j, k)" for every column k > 0, after the rows there.
void addTestRows(HWND list, int count);
