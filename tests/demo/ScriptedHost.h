// A headless host that runs the test's next step whenever the program waits for input: the way to act
// inside a modal loop (a dialog's, a menu's) that the test cannot return to while it runs.
#pragma once

#include <deque>
#include <functional>

#include "platform/host/HeadlessHost.h"

class ScriptedHost : public platform::host::HeadlessHost {
public:
    using Step = std::function<void(ScriptedHost&)>;

    using HeadlessHost::HeadlessHost;

    // Steps run in order, one each time the input queue is found empty; a step usually injects input.
    void then(Step step) { m_steps.push_back(std::move(step)); }
    std::size_t stepsLeft() const { return m_steps.size(); }

    std::optional<platform::host::InputEvent> pollEvent() override;

private:
    std::deque<Step> m_steps;
};
