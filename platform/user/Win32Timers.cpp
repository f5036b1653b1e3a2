// The C edge for timers: SetTimer and KillTimer.
#include "platform/user/WindowManager.h"

using platform::user::WindowManager;

UINT_PTR SetTimer(HWND hWnd, UINT_PTR nIDEvent, UINT uElapse, TIMERPROC lpTimerFunc) {
    return WindowManager::instance().setTimer(hWnd, nIDEvent, uElapse, lpTimerFunc);
}

BOOL KillTimer(HWND hWnd, UINT_PTR uIDEvent) {
    return WindowManager::instance().killTimer(hWnd, uIDEvent) ? TRUE : FALSE;
}
