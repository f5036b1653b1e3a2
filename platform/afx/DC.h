// CDC: the framework object of a device context.
#pragma once

#include "platform/afx/Object.h"

class CDC : public CObject {
    DECLARE_DYNAMIC(CDC)

public:
    HDC m_hDC = nullptr;
    HDC m_hAttribDC = nullptr;

    CDC() = default;

    HDC GetSafeHdc() const noexcept { return m_hDC; }
    operator HDC() const noexcept { return m_hDC; }
    // FALSE for a null handle or when this object already holds one.
    BOOL Attach(HDC hDC);
    HDC Detach();

    BOOL DrawIcon(int x, int y, HICON hIcon);
    BOOL DrawIcon(POINT point, HICON hIcon);
    void FillRect(LPCRECT lpRect, HBRUSH hBrush);
    int DrawText(LPCTSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat);
};
