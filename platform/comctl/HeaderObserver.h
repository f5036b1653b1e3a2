// The header tells the list that owns it, directly rather than through notifications that a
// subclass may consume, that the geometry of its items has changed.
#pragma once

#include "platform/win32/Types.h"

namespace platform::comctl {

class HeaderObserver {
public:
    virtual ~HeaderObserver() = default;
    // Called after every change of an item's width, insertion or removal, before HDN_ITEMCHANGED.
    virtual void headerLayoutChanged(HWND header) = 0;
};

// Registers the observer of a header window (null removes it). Implemented with the header.
void setHeaderObserver(HWND header, HeaderObserver* observer);

}  // namespace platform::comctl
