// KeyReplayFilter: the user's key presses and releases, without the modifiers replayed at a focus change.
#include "platform/host/KeyReplayFilter.h"

#include <algorithm>

namespace platform::host {

bool KeyReplayFilter::press(int scancode, bool modifier, bool repeat, std::uint32_t time) {
    const bool down = std::find(m_keysDown.begin(), m_keysDown.end(), scancode) != m_keysDown.end();
    // A replay is a run of presses of modifiers not down for the program; anything else ends it.
    if (m_replayMayFollow && modifier && !repeat && !down && time - m_focusGainedAt <= kReplayWindow) return false;
    m_replayMayFollow = false;
    if (!down) m_keysDown.push_back(scancode);
    return true;
}

bool KeyReplayFilter::release(int scancode) {
    m_replayMayFollow = false;
    const auto down = std::find(m_keysDown.begin(), m_keysDown.end(), scancode);
    if (down == m_keysDown.end()) return false;
    m_keysDown.erase(down);
    return true;
}

}  // namespace platform::host
