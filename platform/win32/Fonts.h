// Fonts as drawing objects: stock fonts, fonts selected into a device context, text measurement.
#pragma once

#include "platform/win32/Dialogs.h"
#include "platform/win32/Records.h"
#include "platform/win32/Types.h"

#define SYSTEM_FONT 13
#define DEFAULT_GUI_FONT 17
#define FW_THIN 100
#define FW_LIGHT 300
#define FW_MEDIUM 500
#define FW_EXTRABOLD 800
#define FW_HEAVY 900

struct TEXTMETRICW {
    LONG tmHeight;
    LONG tmAscent;
    LONG tmDescent;
    LONG tmInternalLeading;
    LONG tmExternalLeading;
    LONG tmAveCharWidth;
    LONG tmMaxCharWidth;
    LONG tmWeight;
    LONG tmOverhang;
    LONG tmDigitizedAspectX;
    LONG tmDigitizedAspectY;
    WCHAR tmFirstChar;
    WCHAR tmLastChar;
    WCHAR tmDefaultChar;
    WCHAR tmBreakChar;
    BYTE tmItalic;
    BYTE tmUnderlined;
    BYTE tmStruckOut;
    BYTE tmPitchAndFamily;
    BYTE tmCharSet;
};
using LPTEXTMETRICW = TEXTMETRICW*;

// DEFAULT_GUI_FONT ("MS Shell Dlg", 8 points) and SYSTEM_FONT (what a new DC draws with); null
// for any other id. Stock objects are shared: DeleteObject leaves them in place.
HGDIOBJ GetStockObject(int i);
HFONT CreateFontW(int cHeight, int cWidth, int cEscapement, int cOrientation, int cWeight, DWORD bItalic,
                  DWORD bUnderline, DWORD bStrikeOut, DWORD iCharSet, DWORD iOutPrecision, DWORD iClipPrecision,
                  DWORD iQuality, DWORD iPitchAndFamily, LPCWSTR pszFaceName);
// Selects a font into the DC and returns the one selected before (a new DC holds SYSTEM_FONT);
// null, with nothing changed, for a stale DC or anything that is not a live font.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ h);
// The width and height of c characters in the DC's font; FALSE for a stale DC, null text with
// c > 0, a negative count or a null size.
BOOL GetTextExtentPoint32W(HDC hdc, LPCWSTR lpString, int c, SIZE* psizl);
// The figures of the DC's font at 96 dpi; FALSE for a stale DC or a null record.
BOOL GetTextMetricsW(HDC hdc, LPTEXTMETRICW lptm);
