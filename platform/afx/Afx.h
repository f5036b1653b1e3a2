// The class framework in one include, for code written against it (the control and the demo).
#pragma once

#include "platform/win32/Win32.h"

#include "platform/afx/CmdTarget.h"
#include "platform/afx/DC.h"
#include "platform/afx/DataExchange.h"
#include "platform/afx/Dialog.h"
#include "platform/afx/DialogEx.h"
#include "platform/afx/HeaderCtrl.h"
#include "platform/afx/ListCtrl.h"
#include "platform/afx/Menu.h"
#include "platform/afx/MessageMap.h"
#include "platform/afx/Object.h"
#include "platform/afx/PaintDC.h"
#include "platform/afx/Point.h"
#include "platform/afx/Rect.h"
#include "platform/afx/ShellManager.h"
#include "platform/afx/Size.h"
#include "platform/afx/String.h"
#include "platform/afx/WinApp.h"
#include "platform/afx/WinThread.h"
#include "platform/afx/Wnd.h"
