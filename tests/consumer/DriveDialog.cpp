// examples/dialog on the headless host: its dialog comes from its own resources (the icon, the column
// captions from the string table), DDX_Control binds the list to a CSpanfillCtrl, a divider drag
// keeps the last column filling, and Enter ends the program with status 0.
#include "ExampleDriver.h"

int main()
{
    CExampleDriver& driver = CExampleDriver::Install();
    static int nFirstWidth = 0;
    driver.Then([](CExampleDriver& d) {
        const HWND hDlg = d.MainWindow();
        d.Check(hDlg != NULL && ::IsWindowVisible(hDlg), "the dialog is shown");
        d.Check(::SendMessageW(hDlg, WM_GETICON, ICON_BIG, 0) != 0, "the dialog has the icon of its resources");
        d.Check(d.surfaceIcon(d.TopSurface()) != nullptr, "the window shows that icon");
        CSpanfillCtrl* pList = d.SpanfillList();
        if (!d.Check(pList != NULL, "DDX_Control attached a CSpanfillCtrl to the template's list view"))
            return;
        WCHAR szCaption[32] = {};
        HDITEMW item{};
        item.mask = HDI_TEXT;
        item.pszText = szCaption;
        item.cchTextMax = 32;
        pList->GetHeaderCtrl()->GetItem(0, &item);
        d.Check(std::u16string_view(szCaption) == u"Name", "the first column's caption comes from the string table");
        if (d.LastColumnFills("the last column fills as the dialog opens"))
            nFirstWidth = pList->GetColumnWidth(0);
        d.DragFirstDivider(40);
    });
    driver.Then([](CExampleDriver& d) {
        d.LastColumnFills("the last column fills after a divider drag");
        d.Check(d.SpanfillList()->GetColumnWidth(0) == nFirstWidth + 40, "the dragged column is 40 pixels wider");
        d.keyDown(VK_RETURN);  // the OK button is the default one
        d.keyUp(VK_RETURN);
    });
    return driver.Run();
}
