// The program's entry: opens the SDL host, makes sure text can be drawn, and hands over to the
// framework's start-up.
#include <iostream>
#include <string>

#include "platform/afx/WinApp.h"
#include "platform/host/SdlHost.h"
#include "platform/user/FontCheck.h"
#include "platform/user/WindowManager.h"

int main()
{
    std::string error;
    auto host = platform::host::SdlHost::create(error);
    if (!host) {
        std::cerr << error << '\n';
        return 1;
    }
    // Before any window: without a face that has letters, every caption and label is empty boxes.
    const platform::user::FontCheck fonts = platform::user::checkDialogFace();
    if (!fonts.message.empty())
        std::cerr << fonts.message << '\n';
    if (!fonts.usable)
        return 1;
    platform::user::WindowManager::instance().setHost(std::move(host));
    return AfxWinMain();
}
