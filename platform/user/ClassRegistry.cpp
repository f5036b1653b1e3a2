// Window classes by name or atom; names compare without regard to ASCII case.
#include "platform/user/ClassRegistry.h"

#include <algorithm>

#include "platform/user/ControlServices.h"

namespace platform::user {

std::u16string ClassRegistry::folded(std::u16string_view name) {
    std::u16string result(name);
    for (char16_t& c : result)
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    return result;
}

ATOM ClassRegistry::add(WindowClass windowClass) {
    if (windowClass.name.empty() || !windowClass.procedure) return 0;
    if (windowClass.windowExtraBytes < 0) windowClass.windowExtraBytes = 0;
    // Registering a name again replaces the class for windows created from now on (existing windows
    // keep theirs), so that test cases and re-initialised libraries can each bring their own procedure.
    const std::u16string key = folded(windowClass.name);
    for (auto& existing : m_classes) {
        if (folded(existing->name) != key) continue;
        windowClass.atom = existing->atom;
        existing = std::make_shared<const WindowClass>(std::move(windowClass));
        return existing->atom;
    }
    windowClass.atom = m_nextAtom++;
    m_classes.push_back(std::make_shared<const WindowClass>(std::move(windowClass)));
    return m_classes.back()->atom;
}

bool ClassRegistry::remove(LPCWSTR name) {
    auto found = find(name);
    if (!found) return false;
    std::erase(m_classes, found);
    return true;
}

std::shared_ptr<const WindowClass> ClassRegistry::find(LPCWSTR nameOrAtom) const {
    if (!nameOrAtom) return nullptr;
    if (IS_INTRESOURCE(nameOrAtom)) {
        const auto atom = static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(nameOrAtom));
        for (const auto& c : m_classes)
            if (c->atom == atom) return c;
        return nullptr;
    }
    const std::u16string key = folded(nameOrAtom);
    for (const auto& c : m_classes)
        if (folded(c->name) == key) return c;
    return nullptr;
}

void ClassRegistry::clear() { m_classes.clear(); }

namespace {

struct StartupClasses {
    std::vector<void (*)()> declared;
    bool started = false;
};

// Function-local, so that a declaration from any static initializer finds it made.
StartupClasses& startupClasses() {
    static StartupClasses classes;
    return classes;
}

}  // namespace

void declareStartupClasses(void (*registerClasses)()) {
    if (!registerClasses) return;
    StartupClasses& classes = startupClasses();
    if (classes.started) registerClasses();
    else classes.declared.push_back(registerClasses);
}

void registerStartupClasses() {
    StartupClasses& classes = startupClasses();
    if (classes.started) return;
    // Set first: registering a class uses the window manager, which calls this again.
    classes.started = true;
    for (auto registerClasses : classes.declared) registerClasses();
    classes.declared.clear();
}

}  // namespace platform::user
