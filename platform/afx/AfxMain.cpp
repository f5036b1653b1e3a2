// The program's entry: opens the SDL host and hands over to the framework's start-up.
#include <iostream>
#include <string>

#include "platform/afx/WinApp.h"
#include "platform/host/SdlHost.h"
#include "platform/user/WindowManager.h"

int main()
{
    std::string error;
    auto host = platform::host::SdlHost::create(error);
    if (!host) {
        std::cerr << error << '\n';
        return 1;
    }
    platform::user::WindowManager::instance().setHost(std::move(host));
    return AfxWinMain();
}
