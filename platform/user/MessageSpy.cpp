// A message spy registers itself with the window manager for its lifetime.
#include "platform/user/MessageSpy.h"

#include "platform/user/WindowManager.h"

namespace platform::user {

MessageSpy::MessageSpy() { WindowManager::instance().addSpy(this); }

MessageSpy::~MessageSpy() { WindowManager::instance().removeSpy(this); }

}  // namespace platform::user
