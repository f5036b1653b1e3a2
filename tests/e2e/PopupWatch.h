// Watches the screen for a popup (an override-redirect top-level window, such as a menu) through the
// X server's own notifications, from the moment it is made: a popup that comes and goes within a few
// milliseconds, too soon for any polling to see, is still seen.
#pragma once

#include <chrono>

struct _XDisplay;

namespace pelliton::e2e {

class PopupWatch {
public:
    PopupWatch();
    ~PopupWatch();
    PopupWatch(const PopupWatch&) = delete;
    PopupWatch& operator=(const PopupWatch&) = delete;

    // Waits until a popup mapped since the watch began has been destroyed; false when the time is up first.
    bool waitForOneToComeAndGo(std::chrono::milliseconds timeout = std::chrono::seconds(5));

private:
    _XDisplay* m_display = nullptr;
};

}  // namespace pelliton::e2e
