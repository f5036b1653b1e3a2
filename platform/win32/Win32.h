// The platform's C interface in one include: types, messages, styles, records and functions.
#pragma once

#include "platform/win32/CommCtrl.h"
#include "platform/win32/Dialogs.h"
#include "platform/win32/Fonts.h"
#include "platform/win32/Functions.h"
#include "platform/win32/Menus.h"
#include "platform/win32/Messages.h"
#include "platform/win32/Records.h"
#include "platform/win32/Styles.h"
#include "platform/win32/Types.h"
