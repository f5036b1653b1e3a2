// ScriptedHost: a step runs only once the queue is empty, so each sees what the earlier input did.
#include "tests/demo/ScriptedHost.h"

std::optional<platform::host::InputEvent> ScriptedHost::pollEvent() {
    if (auto event = HeadlessHost::pollEvent()) return event;
    // A step that injects nothing (a check) hands over to the next one at once.
    while (!m_steps.empty()) {
        Step step = std::move(m_steps.front());
        m_steps.pop_front();
        step(*this);
        if (auto event = HeadlessHost::pollEvent()) return event;
    }
    return std::nullopt;
}
