// Host events for the window manager one at a time, a key press together with the text it typed.
//
// A host's text input sends the characters a key typed as Text events right after the key's own event
// (a dead key sends none, the key after it the composed character). The reader reads ahead past a
// KeyDown and puts the Text events that follow it at once into its text, so that TranslateMessage
// knows them when the program translates the key; the first other event waits for the next call.
// Text that comes on its own (an input method's) stays a Text event.
#pragma once

#include <optional>

#include "platform/host/Host.h"

namespace platform::user {

class HostEventReader {
public:
    std::optional<host::InputEvent> next(host::Host& host);
    // An event read ahead is waiting: there is input without asking the host.
    bool hasWaiting() const { return m_waiting.has_value(); }
    void clear() { m_waiting.reset(); }

private:
    std::optional<host::InputEvent> m_waiting;
};

}  // namespace platform::user
