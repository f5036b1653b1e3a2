// Reads one host event, and past a key press the text that belongs to it.
#include "platform/user/HostEventReader.h"

#include <utility>

namespace platform::user {

using Kind = host::InputEvent::Kind;

std::optional<host::InputEvent> HostEventReader::next(host::Host& host) {
    std::optional<host::InputEvent> event;
    if (m_waiting) {
        event = std::move(m_waiting);
        m_waiting.reset();
    } else {
        event = host.pollEvent();
    }
    if (!event || event->kind != Kind::KeyDown) return event;
    while (std::optional<host::InputEvent> following = host.pollEvent()) {
        if (following->kind != Kind::Text || following->surface != event->surface) {
            m_waiting = std::move(following);
            break;
        }
        event->text += following->text;
    }
    return event;
}

}  // namespace platform::user
