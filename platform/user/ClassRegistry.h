// The registered window classes, found by name (ignoring case) or by atom.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/user/WindowClass.h"

namespace platform::user {

class ClassRegistry {
public:
    // 0 when the name or the procedure is missing; a name registered again is replaced.
    ATOM add(WindowClass windowClass);
    bool remove(LPCWSTR name);
    // A name may also be an atom passed as MAKEINTRESOURCEW(atom).
    std::shared_ptr<const WindowClass> find(LPCWSTR nameOrAtom) const;
    void clear();

private:
    static std::u16string folded(std::u16string_view name);
    std::vector<std::shared_ptr<const WindowClass>> m_classes;
    ATOM m_nextAtom = 0xC000;
};

// Registers the classes declared through declareStartupClasses (ControlServices.h) so far; later
// declarations register at once. The window manager calls it when it is made.
void registerStartupClasses();

}  // namespace platform::user
