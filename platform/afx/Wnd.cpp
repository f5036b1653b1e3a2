// CWnd: attachment, subclassing, the framework's window procedure and message dispatch.
#include "platform/afx/Wnd.h"

#include "platform/afx/ModuleState.h"
#include "platform/afx/WinThread.h"
#include "platform/user/Failure.h"

// Ties CWnd objects to window handles and routes the windows' messages to them. An object gets its
// window through Attach, either on the first message while CreateEx runs or when SubclassWindow
// takes over an existing window; the handle map holds the pairing and any procedure that was
// replaced. AfxWndProc looks the object up and reaches WindowProc through AfxCallWndProc. OnWndMsg
// then tries commands, notifications and the message map, and what stays unhandled goes to
// DefWindowProc. WM_NCDESTROY ends the pairing, and PostNcDestroy runs after it.
IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()

namespace {

CHandleMap& handleMap() { return AfxGetModuleState()->m_handleMap; }

// Keeps the message being handled on the stack of current messages while its handler runs.
class CurrentMessage {
public:
    CurrentMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        // The time and cursor position stay zero; only the four values passed to the window
        // procedure are kept.
        MSG msg{};
        msg.hwnd = hWnd;
        msg.message = message;
        msg.wParam = wParam;
        msg.lParam = lParam;
        AfxGetModuleState()->m_messageStack.push_back(msg);
    }
    ~CurrentMessage() { AfxGetModuleState()->m_messageStack.pop_back(); }
    // A copy would pop the stack a second time when destroyed. Pushes and pops must pair up,
    // because Default and SendChildNotifyLastMsg take the top entry as the message being handled.
    CurrentMessage(const CurrentMessage&) = delete;
    CurrentMessage& operator=(const CurrentMessage&) = delete;
};

WNDPROC currentProc(HWND hWnd) { return reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(hWnd, GWLP_WNDPROC)); }

}  // namespace

// ---- The framework's window procedure ----------------------------------------------------------

LRESULT AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = 0;
    {
        // The inner block pops the message before AfterNcDestroy runs, so a call to Default from
        // PostNcDestroy does not find this WM_NCDESTROY on the stack.
        CurrentMessage current(hWnd, message, wParam, lParam);
        try {
            lResult = pWnd->WindowProc(message, wParam, lParam);
        } catch (...) {
            // Nothing may leave a window procedure; the message counts as handled with 0.
            platform::user::reportHandlerException(hWnd, message);
            lResult = 0;
        }
    }
    // A handler may have detached the object during the call, so the map is asked again whether
    // this window still belongs to it.
    if (message == WM_NCDESTROY && CWnd::FromHandlePermanent(hWnd) == pWnd)
        pWnd->AfterNcDestroy();
    return lResult;
}

LRESULT AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    AFX_MODULE_STATE* pState = AfxGetModuleState();
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    if (pWnd == nullptr && pState->m_pWndInit != nullptr && pState->m_pWndInit->m_hWnd == nullptr) {
        // The first message of a window of one of the framework's classes that CreateEx is making.
        pWnd = pState->m_pWndInit;
        // Cleared before anything else runs, so that another window created during these first
        // messages is not attached to the same object.
        pState->m_pWndInit = nullptr;
        if (pWnd->Attach(hWnd))
            pWnd->PreSubclassWindow();
        else
            pWnd = nullptr;
    }
    if (pWnd == nullptr) {
        // A window whose object let go of it: it still reaches the procedure it had before.
        const WNDPROC pfnSuper = pState->m_handleMap.superProc(hWnd);
        // This is the window's last message, so the kept procedure is forgotten here. It was read
        // into pfnSuper beforehand and still receives the message below.
        if (message == WM_NCDESTROY)
            pState->m_handleMap.removeSuperProc(hWnd);
        return pfnSuper ? ::CallWindowProcW(pfnSuper, hWnd, message, wParam, lParam)
                        : ::DefWindowProcW(hWnd, message, wParam, lParam);
    }
    return AfxCallWndProc(pWnd, hWnd, message, wParam, lParam);
}

WNDPROC AfxGetAfxWndProc() { return &AfxWndProc; }

// The main window pointer is compared and cleared first, then the pairing is undone, and
// PostNcDestroy comes last so that an override finds the object already without a window.
void CWnd::AfterNcDestroy()
{
    if (CWinThread* pThread = AfxGetThread(); pThread != nullptr && pThread->m_pMainWnd == this) {
        // The main window is gone: the application's message loop ends.
        pThread->m_pMainWnd = nullptr;
        ::PostQuitMessage(0);
    }
    // Detach leaves this entry in place when another subclass sits on top. The window is ending,
    // so it is removed here in either case.
    handleMap().removeSuperProc(m_hWnd);
    Detach();
    PostNcDestroy();
}

// ---- Attachment ---------------------------------------------------------------------------------

CWnd::~CWnd()
{
    // Without a window there is nothing to undo (and the framework's state may be ending too,
    // as when the handle map deletes its wrappers at exit).
    if (m_hWnd == nullptr)
        return;
    // Cleared before the window is destroyed, so AfterNcDestroy does not see this object as the
    // main window and posts no WM_QUIT on this path.
    if (CWinThread* pThread = AfxGetThread(); pThread != nullptr && pThread->m_pMainWnd == this)
        pThread->m_pMainWnd = nullptr;
    if (FromHandlePermanent(m_hWnd) == this) {
        // Only the base part of the object is left: the window's last messages see CWnd's map.
        ::DestroyWindow(m_hWnd);
    }
    // AfterNcDestroy has normally cleared the handle by now. It is still set when the window never
    // reported its end through the framework's procedure or when the map no longer pairs it with
    // this object.
    if (m_hWnd != nullptr)
        Detach();
}

CWnd* CWnd::FromHandle(HWND hWnd) { return AfxFromHandle<CWnd>(hWnd); }

CWnd* CWnd::FromHandlePermanent(HWND hWnd) { return hWnd ? handleMap().lookupPermanent(hWnd) : nullptr; }

void CWnd::DeleteTempMap() { handleMap().deleteTemporaries(); }

BOOL CWnd::Attach(HWND hWndNew)
{
    // Keeps the pairing one to one: an object holds at most one window and a window has at most
    // one permanent object. A refusal changes nothing. Attaching does not touch the window
    // procedure, so a window of a foreign class sends its messages here only after HookWindowProc.
    if (hWndNew == nullptr || m_hWnd != nullptr || !::IsWindow(hWndNew) || FromHandlePermanent(hWndNew) != nullptr)
        return FALSE;
    handleMap().setPermanent(hWndNew, this);
    m_hWnd = hWndNew;
    return TRUE;
}

HWND CWnd::Detach()
{
    HWND hWnd = m_hWnd;
    if (hWnd == nullptr)
        return nullptr;
    // The old procedure can be put back only while ours is the top one. Suppose the window had
    // procedure A, we hooked it, and B was hooked later: writing A back would cut B off. So A
    // stays in the map, and AfxWndProc, still called by B, passes the messages on to A.
    if (m_pfnSuper != nullptr) {
        if (!::IsWindow(hWnd)) {
            handleMap().removeSuperProc(hWnd);  // gone without telling us: forget all of it
        } else if (currentProc(hWnd) == &AfxWndProc) {
            ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
            handleMap().removeSuperProc(hWnd);
        }
        // Otherwise a later subclass sits on top of ours; the kept procedure still serves it.
    }
    handleMap().removePermanent(hWnd, this);
    m_hWnd = nullptr;
    m_pfnSuper = nullptr;
    return hWnd;
}

BOOL CWnd::HookWindowProc()
{
    const LONG_PTR old = ::SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc));
    const auto oldProc = reinterpret_cast<WNDPROC>(old);
    // The call returns the previous procedure; null means that it failed and nothing was hooked.
    if (oldProc == nullptr)
        return FALSE;
    // A window of a framework class already has AfxWndProc. Keeping that as the earlier procedure
    // would make DefWindowProc call back into AfxWndProc without end. Any other procedure is
    // stored twice: in the object for its own default processing, and in the map for messages that
    // arrive after the object has let go.
    if (oldProc != &AfxWndProc) {
        m_pfnSuper = oldProc;
        handleMap().setSuperProc(m_hWnd, oldProc);
    }
    return TRUE;
}

BOOL CWnd::SubclassWindow(HWND hWnd)
{
    if (!Attach(hWnd))
        return FALSE;
    // Runs between attaching and hooking: m_hWnd is valid, but messages sent to the window from
    // here still go to its old procedure.
    PreSubclassWindow();
    if (m_hWnd != hWnd)
        return FALSE;  // PreSubclassWindow let go of the window
    if (!HookWindowProc()) {
        // Undoes the attachment, so a failed call leaves the object free for another window.
        Detach();
        return FALSE;
    }
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    if (pParent == nullptr || pParent->m_hWnd == nullptr)
        return FALSE;
    HWND hWndControl = ::GetDlgItem(pParent->m_hWnd, static_cast<int>(nID));
    return hWndControl != nullptr && SubclassWindow(hWndControl);
}

HWND CWnd::UnsubclassWindow()
{
    if (m_hWnd == nullptr)
        return nullptr;
    if (m_pfnSuper != nullptr) {
        ::SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
        handleMap().removeSuperProc(m_hWnd);
        // Cleared so that Detach skips its own restoring step and only ends the pairing.
        m_pfnSuper = nullptr;
    }
    return Detach();
}

// ---- Creation -----------------------------------------------------------------------------------

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam)
{
    if (m_hWnd != nullptr)
        return FALSE;
    CREATESTRUCT cs{};
    cs.lpCreateParams = lpParam;
    cs.hInstance = ::GetModuleHandleW(nullptr);
    cs.hMenu = nIDorHMenu;
    cs.hwndParent = hWndParent;
    cs.cx = nWidth;
    cs.cy = nHeight;
    cs.x = x;
    cs.y = y;
    cs.style = static_cast<LONG>(dwStyle);
    cs.lpszName = lpszWindowName;
    cs.lpszClass = lpszClassName;
    cs.dwExStyle = dwExStyle;
    // The override may change any field of cs. All that follows reads cs and not the parameters,
    // so a changed class name also decides how the object gets attached.
    if (!PreCreateWindow(cs))
        return FALSE;

    // A class of the framework's own sends its first messages to AfxWndProc, which attaches this
    // object then; any other class is taken over once the window exists.
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    const bool frameworkClass = ::GetClassInfoExW(cs.hInstance, cs.lpszClass, &wc) && wc.lpfnWndProc == &AfxWndProc;
    AFX_MODULE_STATE* pState = AfxGetModuleState();
    // Creations can nest, for instance when a handler of the new window creates another one.
    // Putting the old value back returns the outer creation to its state, and it also drops this
    // object if creation failed before the first message arrived.
    CWnd* const pOldInit = pState->m_pWndInit;
    if (frameworkClass)
        pState->m_pWndInit = this;
    HWND hWnd = ::CreateWindowExW(cs.dwExStyle, cs.lpszClass, cs.lpszName, static_cast<DWORD>(cs.style), cs.x, cs.y,
                                  cs.cx, cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    pState->m_pWndInit = pOldInit;
    if (hWnd == nullptr)
        return FALSE;
    // Messages sent during creation, such as WM_CREATE, have already gone to the class's own
    // procedure, so the object's handlers do not see them for such a window.
    if (m_hWnd == nullptr && !frameworkClass)
        SubclassWindow(hWnd);
    // Success means that the object holds the window, not merely that a window was made.
    return m_hWnd == hWnd;
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                    CWnd* pParentWnd, UINT nID, LPVOID lpParam)
{
    // Turns corners into a size: left 10, top 20, right 110, bottom 70 gives position 10, 20 with
    // width 100 and height 50. For a child window Win32 takes the control ID in the menu
    // parameter, hence the cast.
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, pParentWnd ? pParentWnd->m_hWnd : nullptr,
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), lpParam);
}

BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                  UINT nID)
{
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

BOOL CWnd::DestroyWindow()
{
    HWND hWnd = m_hWnd;
    if (hWnd == nullptr)
        return FALSE;
    const BOOL destroyed = ::DestroyWindow(hWnd);
    // A window that never ran the framework's procedure does not report its end to us.
    if (m_hWnd == hWnd && !::IsWindow(hWnd))
        Detach();
    return destroyed;
}

LPCTSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon)
{
    CString name;
    // The name is built from all four arguments, so equal arguments share one class. A style of
    // 0x2b gives a name starting with "Afx:2b:", followed by the three handles.
    name.Format(u"Afx:%x:%p:%p:%p", nClassStyle, static_cast<const void*>(hCursor),
                static_cast<const void*>(hbrBackground), static_cast<const void*>(hIcon));
    auto& classes = AfxGetModuleState()->m_registeredClasses;
    // The pointer returned below refers to the string held in this set, not to the local name,
    // which ends with the call.
    auto [it, inserted] = classes.insert(std::u16string(name.GetString()));
    if (inserted) {
        WNDCLASSW wc{};
        wc.style = nClassStyle;
        wc.lpfnWndProc = &AfxWndProc;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.hIcon = hIcon;
        wc.hCursor = hCursor;
        wc.hbrBackground = hbrBackground;
        wc.lpszClassName = it->c_str();
        if (::RegisterClassW(&wc) == 0) {
            // Without this a later call with the same arguments would find the entry and return
            // the name of a class that was not registered.
            classes.erase(it);
            return nullptr;
        }
    }
    return it->c_str();
}

// ---- Overridables -------------------------------------------------------------------------------

void CWnd::PreSubclassWindow() {}
// An override that returns FALSE makes CreateEx fail before a window exists.
BOOL CWnd::PreCreateWindow(CREATESTRUCT&) { return TRUE; }
void CWnd::PostNcDestroy() {}
// FALSE lets CWinThread::PreTranslateMessage go on to the parent window and, in the end, to normal
// dispatch.
BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

// ---- Dispatch -----------------------------------------------------------------------------------

LRESULT CWnd::Default()
{
    // Uses the message as it arrived, so changes a handler made to its own parameters are not
    // passed on. Outside of any message there is nothing to repeat and the result is 0.
    const auto& stack = AfxGetModuleState()->m_messageStack;
    if (stack.empty())
        return 0;
    const MSG current = stack.back();  // a copy: nested messages grow the stack meanwhile
    return DefWindowProc(current.message, current.wParam, current.lParam);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A subclassed window, such as a system control, keeps its original behaviour through the
    // procedure it had before.
    if (m_pfnSuper != nullptr)
        return ::CallWindowProcW(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = 0;
    if (!OnWndMsg(message, wParam, lParam, &lResult))
        lResult = DefWindowProc(message, wParam, lParam);
    return lResult;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    LRESULT lResult = 0;
    if (message == WM_COMMAND) {
        // A FALSE from OnCommand sends the message on to DefWindowProc, through WindowProc.
        if (!OnCommand(wParam, lParam))
            return FALSE;
        lResult = 1;
    } else if (message == WM_NOTIFY) {
        // A notification without its record is left to default processing, never read.
        if (lParam == 0 || !OnNotify(wParam, lParam, &lResult))
            return FALSE;
    } else {
        const AFX_MSGMAP_ENTRY* pEntry = FindMessageEntry(message, 0, 0);
        if (pEntry == nullptr)
            return FALSE;
        AFX_MSGCALL call{message, wParam, lParam, &lResult, 0, nullptr};
        // An entry can decline the message by returning FALSE; it then gets default processing as
        // if no entry had matched.
        if (!pEntry->pfn(this, call))
            return FALSE;
    }
    if (pResult != nullptr)
        *pResult = lResult;
    return TRUE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The low word of wParam is the ID and the high word the notification code. Menus carry 0
    // there and accelerators 1, so both are replaced by CN_COMMAND to match the same map entries.
    const UINT nID = LOWORD(wParam);
    HWND hWndCtrl = reinterpret_cast<HWND>(lParam);
    int nCode = HIWORD(wParam);
    if (hWndCtrl == nullptr)
        nCode = CN_COMMAND;  // menus and accelerators
    else if (ReflectLastMsg(hWndCtrl))
        return TRUE;  // the control handled its own notification
    // The code goes in the low word and the message in the high word: EN_CHANGE (0x0300) with
    // WM_COMMAND (0x0111) gives 0x01110300.
    return OnCmdMsg(nID, MAKELONG(nCode, WM_COMMAND), nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    auto* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
    if (pNMHDR == nullptr || pResult == nullptr)
        return FALSE;
    // The control that sent the notification gets the first chance; this window's own map is tried
    // only if the control declines.
    CWnd* pChild = FromHandlePermanent(pNMHDR->hwndFrom);
    if (pChild != nullptr && pChild->OnChildNotify(WM_NOTIFY, wParam, lParam, pResult))
        return TRUE;
    // The handler reads the notification code from the record and writes its answer through
    // pResult, so the code word below is 0.
    AFX_NOTIFY notify{pResult, pNMHDR};
    return OnCmdMsg(static_cast<UINT>(pNMHDR->idFrom), MAKELONG(0, WM_NOTIFY), &notify, nullptr);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return ReflectChildNotify(message, wParam, lParam, pResult);
}

BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    LRESULT ignored = 0;
    // Gives handlers a place to write when the caller does not want the result.
    if (pResult == nullptr)
        pResult = &ignored;
    if (message == WM_NOTIFY) {
        auto* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
        if (pNMHDR == nullptr)
            return FALSE;
        AFX_NOTIFY notify{pResult, pNMHDR};
        // Runs on the control itself. Adding WM_REFLECT_BASE keeps its reflected entries apart
        // from entries for notifications its own children send, and ID 0 means the map need not
        // know the control's ID.
        return OnCmdMsg(0, MAKELONG(0, WM_REFLECT_BASE + WM_NOTIFY), &notify, nullptr);
    }
    if (message == WM_COMMAND)
        return OnCmdMsg(0, MAKELONG(HIWORD(wParam), WM_REFLECT_BASE + WM_COMMAND), nullptr, nullptr);
    // Only WM_NOTIFY and WM_COMMAND are reflected.
    return FALSE;
}

BOOL CWnd::ReflectLastMsg(HWND hWndChild, LRESULT* pResult)
{
    CWnd* pChild = FromHandlePermanent(hWndChild);
    // A control without a permanent object cannot handle its own notification, so FALSE leaves it
    // to the parent's map.
    return pChild != nullptr && pChild->SendChildNotifyLastMsg(pResult);
}

BOOL CWnd::SendChildNotifyLastMsg(LRESULT* pResult)
{
    // Called on the child, but the top entry is the message its parent is handling. The call
    // therefore has to come from within the parent's handler, as OnCommand does through
    // ReflectLastMsg.
    const auto& stack = AfxGetModuleState()->m_messageStack;
    if (stack.empty())
        return FALSE;
    const MSG current = stack.back();
    return OnChildNotify(current.message, current.wParam, current.lParam, pResult);
}
