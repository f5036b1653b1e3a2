// examples/minimal on the headless host: its main window opens with the list filling it, a divider
// drag and a resize of the window keep the last column filling, and closing the window ends the
// program with status 0.
#include "ExampleDriver.h"

int main()
{
    CExampleDriver& driver = CExampleDriver::Install();
    static int nFirstWidth = 0;
    driver.Then([](CExampleDriver& d) {
        d.Check(d.MainWindow() != NULL && ::IsWindowVisible(d.MainWindow()), "the main window is shown");
        if (d.LastColumnFills("the last column fills as the window opens"))
            nFirstWidth = d.SpanfillList()->GetColumnWidth(0);
        d.DragFirstDivider(40);
    });
    driver.Then([](CExampleDriver& d) {
        d.LastColumnFills("the last column fills after a divider drag");
        d.Check(d.SpanfillList()->GetColumnWidth(0) == nFirstWidth + 40, "the dragged column is 40 pixels wider");
        // The user drags the window's frame: 120 pixels narrower.
        const auto surface = d.TopSurface();
        platform::gfx::Rect rect = d.surfaceRect(surface);
        d.resize(surface, {rect.left, rect.top, rect.right - 120, rect.bottom});
    });
    driver.Then([](CExampleDriver& d) {
        CRect list, client;
        d.SpanfillList()->GetWindowRect(&list);
        ::GetClientRect(d.MainWindow(), &client);
        d.Check(list.Width() == client.Width(), "the list follows the window's size");
        d.LastColumnFills("the last column fills after the window is resized");
        d.close(d.TopSurface());  // the user closes the window
    });
    return driver.Run();
}
