// Resource numbers, shared by Files.rc and the program.
#pragma once

#define IDR_MAINFRAME 128
#define IDD_FILES_DIALOG 102
#define IDC_LIST_FILES 1000
#define IDS_COLUMN_NAME 201
#define IDS_COLUMN_SIZE 202
#define IDS_COLUMN_KIND 203

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif
