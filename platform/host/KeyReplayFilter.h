// Which key events from SDL are the user's. When one of our windows takes the keyboard focus, SDL's X11
// backend replays as fresh presses the modifiers that the X server holds down at that moment (and only
// those), straight after the focus change: the Alt of the Alt+Space whose menu took the focus, say,
// released a moment later, which would close that menu again at once. Those replays are no presses of
// the user's. The filter goes by the order of the events, not their times: under load the user's next
// key can be read in the same millisecond as the focus change, and a replay many milliseconds after it.
#pragma once

#include <vector>

namespace platform::host {

class KeyReplayFilter {
public:
    // A window of ours took the keyboard focus: a replay may follow.
    void focusGained() { m_replayMayFollow = true; }
    // Any event but a key's: what comes after it is no replay.
    void otherEvent() { m_replayMayFollow = false; }
    // Whether a press is the user's; `repeat` is the window system's auto-repeat of a held key.
    bool press(int scancode, bool modifier, bool repeat);
    // Whether a release is the user's: only that of a press that was.
    bool release(int scancode);

private:
    bool m_replayMayFollow = false;
    std::vector<int> m_keysDown;  // scancodes whose press was the user's and not yet released
};

}  // namespace platform::host
