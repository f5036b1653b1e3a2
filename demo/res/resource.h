// Resource numbers of Pelliton, shared by Pelliton.rc and the program.
#pragma once

#define IDM_ABOUTBOX 0x0010
#define IDD_ABOUTBOX 100
#define IDS_ABOUTBOX 101
#define IDD_PELLITON_DIALOG 102
#define IDR_MAINFRAME 128
#define IDC_LIST_PLAIN 1000
#define IDC_LIST_FILL 1001

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif
