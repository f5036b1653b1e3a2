// Runs an example program on the headless host: its own application object and InitInstance, with
// steps of user input and checks taken whenever the program waits for input, in its message loop or
// in a dialog's modal one. Each check that fails is printed; the driver's status says whether any did.
#pragma once

#include <deque>
#include <functional>

#include "control/SpanfillCtrl.h"
#include "platform/afx/Afx.h"
#include "platform/host/HeadlessHost.h"

class CExampleDriver : public platform::host::HeadlessHost {
public:
    using Step = std::function<void(CExampleDriver&)>;

    // Becomes the window manager's host.
    static CExampleDriver& Install();

    void Then(Step step) { m_steps.push_back(std::move(step)); }
    // AfxWinMain, as the framework's main() runs it; 0 when it returned 0, every step ran and every
    // check held.
    int Run();

    // Prints what was wrong and remembers it.
    bool Check(bool condition, const char* what);

    // The application's main window, and the first list view in it, as the framework object that
    // is attached to it: a CSpanfillCtrl when the example attached one.
    HWND MainWindow() const;
    CSpanfillCtrl* SpanfillList() const;
    // The last column's header item ends where the list's client area does.
    bool LastColumnFills(const char* when);
    // Presses the first divider of the list's header, drags it `distance` pixels in four steps, and
    // lets go; every step is input of its own, taken by the program's loop.
    void DragFirstDivider(int distance);
    platform::host::SurfaceId TopSurface() const;

    std::optional<platform::host::InputEvent> pollEvent() override;

private:
    std::deque<Step> m_steps;
    bool m_failed = false;
};
