// A program outside Pelliton that uses the column-fill control: a dialog from an in-memory template
// holds a list view attached to a CSpanfillCtrl; on the headless host a divider is dragged with
// injected mouse input, and the last column must still end at the list's right edge. Exit status 0
// when it does.
#include <cstdio>
#include <memory>
#include <vector>

#include "control/SpanfillCtrl.h"
#include "platform/afx/Afx.h"
#include "platform/host/HeadlessHost.h"
#include "platform/user/WindowManager.h"

namespace {

constexpr int IDC_LIST_FILES = 1001;

// A dialog template (DLGTEMPLATE) with one list view in report view, laid out word by word.
class CTemplateWords {
public:
    CTemplateWords()
    {
        const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE | DS_SETFONT;
        PutDword(style);
        PutDword(0);  // extended style
        m_words.push_back(1);  // one control
        PutCoordinates(0, 0, 220, 140);
        m_words.push_back(0);  // no menu
        m_words.push_back(0);  // the dialog class
        PutString(u"Files");
        m_words.push_back(8);  // point size
        PutString(u"MS Shell Dlg");

        if (m_words.size() % 2)  // each control starts on a DWORD boundary
            m_words.push_back(0);
        PutDword(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS);
        PutDword(0);
        PutCoordinates(7, 7, 206, 126);
        m_words.push_back(IDC_LIST_FILES);
        PutString(WC_LISTVIEWW);
        PutString(u"");
        m_words.push_back(0);  // no creation data
    }

    LPCDLGTEMPLATE Get() const { return reinterpret_cast<LPCDLGTEMPLATE>(m_words.data()); }

private:
    void PutDword(DWORD value)
    {
        m_words.push_back(static_cast<WORD>(value & 0xFFFF));
        m_words.push_back(static_cast<WORD>(value >> 16));
    }
    void PutCoordinates(short x, short y, short cx, short cy)
    {
        for (short value : {x, y, cx, cy})
            m_words.push_back(static_cast<WORD>(value));
    }
    void PutString(const WCHAR* text)
    {
        for (; *text != 0; ++text)
            m_words.push_back(static_cast<WORD>(*text));
        m_words.push_back(0);
    }

    std::vector<WORD> m_words;
};

class CFilesDlg : public CDialog {
public:
    CSpanfillCtrl m_listFiles;

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        CDialog::DoDataExchange(pDX);
        DDX_Control(pDX, IDC_LIST_FILES, m_listFiles);
    }

    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        m_listFiles.InsertColumn(0, _T("Name"), LVCFMT_LEFT, 80);
        m_listFiles.InsertColumn(1, _T("Size"), LVCFMT_LEFT, 60);
        m_listFiles.InsertColumn(2, _T("Kind"), LVCFMT_LEFT, 60);
        const WCHAR* names[] = {_T("notes.txt"), _T("photo.png"), _T("report.pdf")};
        for (int i = 0; i < 3; i++) {
            m_listFiles.InsertItem(i, names[i]);
            m_listFiles.SetItemText(i, 1, _T("2 KB"));
            m_listFiles.SetItemText(i, 2, _T("File"));
        }
        m_listFiles.SetColumnWidth(2, LVSCW_AUTOSIZE_USEHEADER);
        return TRUE;
    }
};

void Pump() { platform::user::WindowManager::instance().processPendingMessages(); }

// Where the last column's header item ends and where the list's client area does.
bool LastColumnFills(CSpanfillCtrl& list, const char* when)
{
    CRect client;
    list.GetClientRect(&client);
    CRect last;
    list.GetHeaderCtrl()->GetItemRect(2, &last);
    std::printf("%s: columns %d, %d, %d; the last ends at %ld, the client at %ld\n", when, list.GetColumnWidth(0),
                list.GetColumnWidth(1), list.GetColumnWidth(2), static_cast<long>(last.right),
                static_cast<long>(client.right));
    return client.Width() > 0 && last.right == client.right;
}

}  // namespace

int main()
{
    auto host = std::make_unique<platform::host::HeadlessHost>();
    platform::host::HeadlessHost& input = *host;
    platform::user::WindowManager::instance().setHost(std::move(host));

    INITCOMMONCONTROLSEX icc{sizeof(INITCOMMONCONTROLSEX), ICC_WIN95_CLASSES};
    InitCommonControlsEx(&icc);

    const CTemplateWords dialogTemplate;
    CFilesDlg dlg;
    if (!dlg.CreateIndirect(dialogTemplate.Get())) {
        std::puts("the dialog could not be made");
        return 1;
    }
    Pump();
    bool ok = LastColumnFills(dlg.m_listFiles, "filled");

    // The first divider, dragged 40 pixels right in four steps, the way a user drags it.
    CHeaderCtrl* pHeader = dlg.m_listFiles.GetHeaderCtrl();
    CRect headerRect;
    pHeader->GetClientRect(&headerRect);
    const int nFirstWidth = dlg.m_listFiles.GetColumnWidth(0);
    const int nSecondWidth = dlg.m_listFiles.GetColumnWidth(1);
    CPoint divider(nFirstWidth, headerRect.Height() / 2);
    pHeader->ClientToScreen(&divider);
    input.mouseMove({divider.x, divider.y});
    Pump();
    input.mouseDown();
    Pump();
    for (int step = 1; step <= 4; step++) {
        input.mouseMove({divider.x + 10 * step, divider.y});
        Pump();
    }
    input.mouseUp();
    Pump();

    ok = LastColumnFills(dlg.m_listFiles, "dragged") && ok;
    if (dlg.m_listFiles.GetColumnWidth(0) != nFirstWidth + 40 || dlg.m_listFiles.GetColumnWidth(1) != nSecondWidth) {
        std::puts("the drag did not widen the first column alone");
        ok = false;
    }

    dlg.DestroyWindow();
    Pump();
    return ok ? 0 : 1;
}
