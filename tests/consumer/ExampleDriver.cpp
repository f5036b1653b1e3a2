// CExampleDriver: a step runs only once the input queue is empty, so each sees what the input before it did.
#include "ExampleDriver.h"

#include <cstdio>
#include <memory>

#include "platform/user/WindowManager.h"

CExampleDriver& CExampleDriver::Install()
{
    auto host = std::make_unique<CExampleDriver>();
    // The reference is taken before the move, since host is null afterwards; from then on the
    // window manager owns the driver.
    CExampleDriver& driver = *host;
    platform::user::WindowManager::instance().setHost(std::move(host));
    return driver;
}

int CExampleDriver::Run()
{
    // The queued steps run inside this call, from pollEvent(), so the first of them must be queued
    // before it.
    const int status = AfxWinMain();
    Check(status == 0, "the program ends with status 0");
    // A program that quits early would otherwise pass with its later checks never made.
    Check(m_steps.empty(), "every step ran before the program ended");
    return m_failed ? 1 : 0;
}

bool CExampleDriver::Check(bool condition, const char* what)
{
    std::printf("%s: %s\n", condition ? "ok" : "FAILED", what);
    if (!condition)
        m_failed = true;
    return condition;
}

std::optional<platform::host::InputEvent> CExampleDriver::pollEvent()
{
    if (auto event = HeadlessHost::pollEvent())
        return event;
    // A step that brings no input is followed at once by the next; one that does hands over its
    // first event, and the steps after it wait until the queue is empty again.
    while (!m_steps.empty()) {
        // Taken off the queue before it runs, so that a step that leads to another poll does not
        // start itself again.
        Step step = std::move(m_steps.front());
        m_steps.pop_front();
        step(*this);
        if (auto event = HeadlessHost::pollEvent())
            return event;
    }
    return std::nullopt;
}

HWND CExampleDriver::MainWindow() const
{
    CWinApp* pApp = AfxGetApp();
    return pApp != NULL && pApp->m_pMainWnd != NULL ? pApp->m_pMainWnd->GetSafeHwnd() : NULL;
}

CSpanfillCtrl* CExampleDriver::SpanfillList() const
{
    for (HWND hChild = ::GetWindow(MainWindow(), GW_CHILD); hChild != NULL; hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        WCHAR szClass[64] = {};
        ::GetClassNameW(hChild, szClass, 64);
        // FromHandlePermanent makes no temporary wrapper, so a list view with no object attached
        // gives NULL, as does one attached to another class.
        if (std::u16string_view(szClass) == WC_LISTVIEWW)
            return dynamic_cast<CSpanfillCtrl*>(CWnd::FromHandlePermanent(hChild));
    }
    return NULL;
}

bool CExampleDriver::LastColumnFills(const char* when)
{
    CSpanfillCtrl* pList = SpanfillList();
    if (!Check(pList != NULL, "a CSpanfillCtrl is attached to the list view"))
        return false;
    const int nLast = pList->GetHeaderCtrl()->GetItemCount() - 1;
    CRect client, last;
    pList->GetClientRect(&client);
    pList->GetHeaderCtrl()->GetItemRect(nLast, &last);
    std::printf("%s: the last column ends at %ld, the client area at %ld\n", when, static_cast<long>(last.right),
                static_cast<long>(client.right));
    // Without the width test an empty client area could pass with both edges at 0.
    return Check(client.Width() > 0 && last.right == client.right, when);
}

void CExampleDriver::DragFirstDivider(int distance)
{
    CSpanfillCtrl* pList = SpanfillList();
    if (!Check(pList != NULL, "a list to drag a divider of"))
        return;
    CRect headerRect;
    pList->GetHeaderCtrl()->GetClientRect(&headerRect);
    CPoint divider(pList->GetColumnWidth(0), headerRect.Height() / 2);
    pList->GetHeaderCtrl()->ClientToScreen(&divider);
    mouseMove({divider.x, divider.y});
    mouseDown();
    // Multiplying before dividing makes the last move land exactly on distance: 10 gives 2, 5, 7
    // and 10.
    for (int step = 1; step <= 4; step++)
        mouseMove({divider.x + distance * step / 4, divider.y});
    mouseUp();
}

platform::host::SurfaceId CExampleDriver::TopSurface() const
{
    const auto stack = surfaces();
    return stack.empty() ? platform::host::SurfaceId{} : stack.back();
}
