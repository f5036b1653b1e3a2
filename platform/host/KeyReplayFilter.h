// Which key events from SDL are the user's. When one of our windows takes the keyboard focus, SDL's X11
// backend replays as fresh presses the modifiers that the X server holds down at that moment (and only
// those), straight after the focus change: the Alt of the Alt+Space whose menu took the focus, say,
// released a moment later, which would close that menu again at once. Those replays are no presses of
// the user's. A replay is told by what it is and where it comes: a modifier, with nothing between it
// and the focus change, and soon after it. The time alone would not do: under load the user's next key
// is read in the same millisecond as the focus change, and a replay some milliseconds after it.
#pragma once

#include <cstdint>
#include <vector>

namespace platform::host {

class KeyReplayFilter {
public:
    // How long after the focus change a replay may come, in milliseconds: SDL asks the X server for
    // the keys' state in between, and a loaded machine answers late.
    static constexpr std::uint32_t kReplayWindow = 50;

    // A window of ours took the keyboard focus: a replay may follow.
    void focusGained(std::uint32_t time) {
        m_replayMayFollow = true;
        m_focusGainedAt = time;
    }
    // Any event but a key's: what comes after it is no replay.
    void otherEvent() { m_replayMayFollow = false; }
    // Whether a press is the user's; `repeat` is the window system's auto-repeat of a held key.
    bool press(int scancode, bool modifier, bool repeat, std::uint32_t time);
    // Whether a release is the user's: only that of a press that was.
    bool release(int scancode);

private:
    bool m_replayMayFollow = false;
    std::uint32_t m_focusGainedAt = 0;
    std::vector<int> m_keysDown;  // scancodes whose press was the user's and not yet released
};

}  // namespace platform::host
