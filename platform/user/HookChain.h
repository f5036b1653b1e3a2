// The creation hooks (WH_CBT): newest first, each passing on through CallNextHookEx.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/win32/Win32.h"

namespace platform::user {

class HookChain {
public:
    HHOOK add(HOOKPROC procedure) {
        const auto handle = reinterpret_cast<HHOOK>(static_cast<std::uintptr_t>(++m_lastHandle));
        m_hooks.insert(m_hooks.begin(), Hook{handle, procedure});
        return handle;
    }
    bool remove(HHOOK handle) {
        return std::erase_if(m_hooks, [handle](const Hook& hook) { return hook.handle == handle; }) > 0;
    }
    bool empty() const { return m_hooks.empty(); }
    void clear() { m_hooks.clear(); }

    // The newest hook's answer; 0 when there is none.
    LRESULT callFirst(int code, WPARAM wParam, LPARAM lParam) const {
        return m_hooks.empty() ? 0 : callFrom(0, code, wParam, lParam);
    }
    // The answer of the hook installed before `current`; 0 at the end of the chain.
    LRESULT callNext(HHOOK current, int code, WPARAM wParam, LPARAM lParam) const {
        for (std::size_t i = 0; i < m_hooks.size(); ++i)
            if (m_hooks[i].handle == current) return i + 1 < m_hooks.size() ? callFrom(i + 1, code, wParam, lParam) : 0;
        return 0;
    }

private:
    struct Hook {
        HHOOK handle;
        HOOKPROC procedure;
    };
    LRESULT callFrom(std::size_t index, int code, WPARAM wParam, LPARAM lParam) const {
        // A copy: the hook may unhook itself while it runs.
        const Hook hook = m_hooks[index];
        return hook.procedure ? hook.procedure(code, wParam, lParam) : 0;
    }

    std::vector<Hook> m_hooks;
    std::uintptr_t m_lastHandle = 0;
};

}  // namespace platform::user
