// One header item as the header stores it.
#pragma once

#include <string>

#include "platform/win32/CommCtrl.h"

namespace platform::comctl {

struct HeaderItem {
    int width = 0;  // never negative
    std::u16string text;
    int format = HDF_LEFT | HDF_STRING;
    LPARAM lParam = 0;
};

}  // namespace platform::comctl
