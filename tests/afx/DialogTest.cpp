// CDialog and CDialogEx over the real dialog manager: the map sees the dialog's messages from its
// creation on, WM_INITDIALOG runs OnInitDialog and the data exchange attaches the controls, OK and
// Cancel end the dialog through OnOK and OnCancel, and DoModal returns the result.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/afx/Afx.h"
#include "tests/support/DialogTemplates.h"
#include "tests/support/HeadlessFixture.h"

namespace {

using dialog_test::DialogShape;
using dialog_test::ModalOwner;
using dialog_test::ResFile;

// Both the resource added in SetUp and the dialog's constructor use this id; they must agree for
// the template to be found.
constexpr UINT kTemplateId = 300;
constexpr int kListId = 1000;
constexpr int kApplyId = 20;

// Writes a line to its log at each step, before or after the base class call, so that the tests
// can check the order of the steps as well as their occurrence.
class CProbeDlg : public CDialogEx {
public:
    explicit CProbeDlg(CWnd* pParent = nullptr) : CDialogEx(kTemplateId, pParent) {}

    CListCtrl m_list;
    std::vector<std::string> m_log;
    int m_okIdInInit = 0;

protected:
    // Runs once from the base OnInitDialog, with m_bSaveAndValidate false, and again from the base
    // OnOK with it true. The log line follows DDX_Control, so "exchange in" means the list has
    // been through its attachment.
    void DoDataExchange(CDataExchange* pDX) override
    {
        CDialogEx::DoDataExchange(pDX);
        DDX_Control(pDX, kListId, m_list);
        m_log.push_back(pDX->m_bSaveAndValidate ? "exchange back" : "exchange in");
    }
    BOOL OnInitDialog() override
    {
        m_log.push_back("init");
        const BOOL result = CDialogEx::OnInitDialog();
        // The base call above has run the exchange by now, so the object must hold the very handle
        // the dialog has under the list's id.
        m_log.push_back(m_list.m_hWnd != nullptr && m_list.m_hWnd == ::GetDlgItem(m_hWnd, kListId) ? "list attached"
                                                                                                   : "list missing");
        CWnd* pOk = GetDlgItem(IDOK);
        m_okIdInInit = pOk != nullptr ? pOk->GetDlgCtrlID() : 0;
        // Passing on the base class's TRUE lets the dialog manager set the focus to the first tab
        // stop.
        return result;
    }
    void OnOK() override
    {
        // Logged before the base call, which runs the exchange and ends the dialog; that is why
        // "ok" comes ahead of "exchange back".
        m_log.push_back("ok");
        CDialogEx::OnOK();
    }
    void OnCancel() override
    {
        m_log.push_back("cancel");
        CDialogEx::OnCancel();
    }
    // The first size message arrives before WM_INITDIALOG, so its log entry shows that the map is
    // already connected while the dialog is being created.
    afx_msg void OnSize(UINT nType, int cx, int cy)
    {
        m_log.push_back("size " + std::to_string(cx) + "x" + std::to_string(cy));
        CDialogEx::OnSize(nType, cx, cy);
    }
    // Ends the dialog directly, so neither OnOK nor the second exchange runs, and DoModal returns
    // 5.
    afx_msg void OnApply() { EndDialog(5); }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CProbeDlg, CDialogEx)
    ON_WM_SIZE()
    ON_BN_CLICKED(kApplyId, &CProbeDlg::OnApply)
END_MESSAGE_MAP()

DialogShape probeTemplate()
{
    DialogShape shape;
    shape.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_SETFONT | DS_FIXEDSYS;
    // In dialog units: a quarter of the font's average character width across and an eighth of its
    // height down. With a 7x13 font, 120 * 7 / 4 is 210 pixels and 60 * 13 / 8 is 97.5, rounded to
    // 98.
    shape.cx = 120;
    shape.cy = 60;
    constexpr DWORD child = WS_CHILD | WS_VISIBLE;
    // The order is also the tab order; the list stands first and therefore receives the initial
    // focus.
    shape.items = {
        {u"SysListView32", u"", child | WS_BORDER | WS_TABSTOP | LVS_REPORT, 5, 5, 60, 50, kListId},
        {dialog_test::kButtonAtom, u"OK", child | WS_TABSTOP | BS_DEFPUSHBUTTON, 70, 5, 45, 14, IDOK},
        {dialog_test::kButtonAtom, u"Cancel", child | WS_TABSTOP, 70, 22, 45, 14, IDCANCEL},
        {dialog_test::kButtonAtom, u"Apply", child | WS_TABSTOP, 70, 40, 45, 14, static_cast<DWORD>(kApplyId)},
    };
    return shape;
}

class FrameworkDialog : public HeadlessTest {
protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        // Registers the list view class that the template names; without it the control, and with
        // it the dialog, could not be created.
        INITCOMMONCONTROLSEX icc{sizeof(INITCOMMONCONTROLSEX), ICC_WIN95_CLASSES};
        InitCommonControlsEx(&icc);
        m_file.add(5, kTemplateId, dialog_test::extendedTemplate(probeTemplate()));
        // Built only now, after the template has been added to the file; the optional exists to
        // allow this delay.
        m_resources.emplace(m_file);
    }
    void TearDown() override
    {
        HeadlessTest::TearDown();
        // The resources stay loaded until the base class has finished its own tear-down.
        m_resources.reset();
    }
    void keyStroke(unsigned vk)
    {
        host().keyDown(vk);
        host().keyUp(vk);
    }
    void clickOn(HWND hwnd)
    {
        RECT rect{};
        ::GetWindowRect(hwnd, &rect);
        // Aims at the middle of the window in screen coordinates: a button from (100, 50) to (180,
        // 70) is clicked at (140, 60).
        host().mouseMove({(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
        host().mouseDown();
        host().mouseUp();
    }

    ResFile m_file;
    std::optional<dialog_test::LoadedResources> m_resources;
};

TEST_F(FrameworkDialog, MapSeesCreationThenInitDialogAttachesTheControlsAndOkEndsIt)
{
    ModalOwner owner(0, 0, 800, 600);
    CProbeDlg dlg(CWnd::FromHandle(owner.hwnd()));
    bool attachedToItsWindow = false;
    HWND focus = nullptr;
    // The script runs while DoModal is still waiting, the one time the dialog's handles exist. It
    // copies what it finds into locals, which are checked after the dialog has gone.
    owner.script({[&] {
        attachedToItsWindow =
            dlg.m_hWnd != nullptr && CWnd::FromHandlePermanent(dlg.m_hWnd) == &dlg && ::GetActiveWindow() == dlg.m_hWnd;
        focus = ::GetFocus();
        // The list's object gives up its handle when the dialog closes, so the comparison has to
        // happen here; the value 1 just carries the positive result out.
        if (focus != nullptr && focus == dlg.m_list.m_hWnd)
            focus = reinterpret_cast<HWND>(1);  // the list, which will be gone when we look
        // Enter presses the default button, which is OK, and so leads to OnOK.
        keyStroke(VK_RETURN);
    }});
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(attachedToItsWindow);
    EXPECT_EQ(focus, reinterpret_cast<HWND>(1)) << "OnInitDialog's TRUE focused the first tab stop, the list";
    // 120x60 units of 7x13 are 210x98 pixels.
    const std::vector<std::string> expected = {"size 210x98",   "init", "exchange in",
                                               "list attached", "ok",   "exchange back"};
    EXPECT_EQ(dlg.m_log, expected);
    EXPECT_EQ(dlg.m_okIdInInit, IDOK);
    EXPECT_EQ(dlg.m_hWnd, nullptr);
    EXPECT_EQ(dlg.m_list.m_hWnd, nullptr) << "the controls' objects let go with their windows";
    // The owner is disabled while the modal dialog runs and must be usable again afterwards.
    EXPECT_TRUE(::IsWindowEnabled(owner.hwnd()));
}

TEST_F(FrameworkDialog, CancelAndHandlersEndItWithTheirResults)
{
    struct Case {
        const char* name;
        int action;  // 0: Escape, 1: click Cancel, 2: click Apply
        INT_PTR result;
        // The last log entry tells the ways out apart: Escape and the Cancel button both go
        // through OnCancel, while Apply leaves the log as initialisation left it.
        const char* lastLogged;
    };
    const Case cases[] = {
        {"Escape", 0, IDCANCEL, "cancel"},
        {"the Cancel button", 1, IDCANCEL, "cancel"},
        {"a handler's EndDialog, past OnOK and OnCancel", 2, 5, "list attached"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ModalOwner owner(0, 0, 800, 600);
        CProbeDlg dlg(CWnd::FromHandle(owner.hwnd()));
        owner.script({[&] {
            if (c.action == 0)
                keyStroke(VK_ESCAPE);
            else
                clickOn(::GetDlgItem(dlg.m_hWnd, c.action == 1 ? IDCANCEL : kApplyId));
        }});
        EXPECT_EQ(dlg.DoModal(), c.result);
        ASSERT_FALSE(dlg.m_log.empty());
        EXPECT_EQ(dlg.m_log.back(), c.lastLogged);
    }
}

TEST_F(FrameworkDialog, OwnerIsTheMainWindowWhenThereIsNoParent)
{
    CWinApp app;
    ModalOwner owner(0, 0, 800, 600);
    CWnd main;
    ASSERT_TRUE(main.Attach(owner.hwnd()));
    // With no parent given, the framework falls back on the application's main window, so this
    // must be set before DoModal.
    app.m_pMainWnd = &main;
    CProbeDlg dlg;
    HWND ownerInside = nullptr;
    owner.script({[&] {
        // Read inside the script because the owner relation can be queried only while the dialog
        // exists.
        ownerInside = ::GetWindow(dlg.m_hWnd, GW_OWNER);
        ::EndDialog(dlg.m_hWnd, 3);
    }});
    EXPECT_EQ(dlg.DoModal(), 3);
    EXPECT_EQ(ownerInside, owner.hwnd());
    // The application object outlives main, so it must not keep a pointer to it. Detaching then
    // returns the handle to owner, which created the window, before main is destroyed.
    app.m_pMainWnd = nullptr;
    main.Detach();
}

TEST_F(FrameworkDialog, MissingTemplateRunsNothing)
{
    class CMissingDlg : public CDialogEx {
    public:
        // No template has this id, so the dialog fails before a window is created and DoModal
        // reports -1.
        CMissingDlg() : CDialogEx(999u) {}
    } dlg;
    EXPECT_EQ(dlg.DoModal(), -1);
    EXPECT_EQ(dlg.m_hWnd, nullptr);
    // The next window the framework makes is not taken for the dialog.
    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), u"plain", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    // A failed DoModal that left its object waiting for a window would have claimed this one, and
    // the lookup would then not return wnd.
    EXPECT_EQ(CWnd::FromHandlePermanent(wnd.m_hWnd), &wnd);
    wnd.DestroyWindow();
}

TEST_F(FrameworkDialog, ModelessDialogRunsTheSameInitialisation)
{
    CProbeDlg dlg;
    // Unlike DoModal this returns with the dialog still open, so the log, the focus and the
    // handles can be checked directly without a script.
    ASSERT_TRUE(dlg.Create(kTemplateId));
    ASSERT_GE(dlg.m_log.size(), 3u);
    EXPECT_EQ(dlg.m_log[1], "init");
    EXPECT_EQ(dlg.m_log[3], "list attached");
    EXPECT_EQ(::GetFocus(), dlg.m_list.m_hWnd);
    // The low word is the id of the button with BS_DEFPUSHBUTTON in the template, and the high
    // word is the flag that says there is one.
    EXPECT_EQ(dlg.GetDefID(), static_cast<DWORD>(MAKELONG(IDOK, DC_HASDEFID)));
    // A modeless dialog has no modal loop to end, so it is closed by destroying its window; the
    // object must then let go of the handle.
    dlg.DestroyWindow();
    EXPECT_EQ(dlg.m_hWnd, nullptr);
}

}  // namespace
