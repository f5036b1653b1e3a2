// Compiled only by the handler-signature tests, never linked: a message map whose entries name
// their handlers as full pointers to member. With PELLITON_WRONG_NOTIFY_HANDLER or
// PELLITON_WRONG_MESSAGE_HANDLER one handler's signature differs from what its entry passes, and
// the compiler must refuse the map.
#include "platform/afx/Afx.h"

namespace {

class CCheckedApp : public CWinApp {
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCheckedApp, CWinApp)
    ON_COMMAND(ID_HELP, &CWinApp::OnHelp)  // a base class's handler
END_MESSAGE_MAP()

class CCheckedWnd : public CWnd {
protected:
#ifdef PELLITON_WRONG_NOTIFY_HANDLER
    afx_msg void OnEndTrack(NMHDR* pNMHDR);  // lacks the result pointer
#else
    afx_msg void OnEndTrack(NMHDR*, LRESULT*) {}
#endif
#ifdef PELLITON_WRONG_MESSAGE_HANDLER
    afx_msg void OnCustom(WPARAM, LPARAM);  // returns nothing
#else
    afx_msg LRESULT OnCustom(WPARAM, LPARAM) { return 0; }
#endif
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCheckedWnd, CWnd)
    ON_NOTIFY(HDN_ENDTRACKW, 0, &CCheckedWnd::OnEndTrack)
    ON_MESSAGE(WM_USER, &CCheckedWnd::OnCustom)
END_MESSAGE_MAP()

}  // namespace
