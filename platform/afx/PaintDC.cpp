// CPaintDC: BeginPaint on construction, EndPaint on destruction.
#include "platform/afx/PaintDC.h"

#include "platform/afx/Wnd.h"

// Ties one paint cycle to an object's lifetime; the destructor calls EndPaint only when a device
// context is still attached.
IMPLEMENT_DYNAMIC(CPaintDC, CDC)

CPaintDC::CPaintDC(CWnd* pWnd) : m_hWnd(pWnd ? pWnd->m_hWnd : nullptr)
{
    if (m_hWnd != nullptr)
        Attach(::BeginPaint(m_hWnd, &m_ps));
}

CPaintDC::~CPaintDC()
{
    if (m_hDC != nullptr) {
        ::EndPaint(m_hWnd, &m_ps);
        Detach();
    }
}
