// What the X server tells about the top-level windows from a moment on: their creation, mapping,
// unmapping and destruction, as a client listening on the root window hears it.
#pragma once

#include <string>
#include <vector>

struct _XDisplay;

namespace pelliton::e2e {

class TopLevelWindowLog {
public:
    enum class Change { Created, Mapped, Unmapped, Destroyed };
    struct Entry {
        Change change;
        unsigned long window;
    };

    // Listens on the root window of the display DISPLAY names, from now on.
    TopLevelWindowLog();
    ~TopLevelWindowLog();
    TopLevelWindowLog(const TopLevelWindowLog&) = delete;
    TopLevelWindowLog& operator=(const TopLevelWindowLog&) = delete;

    bool listening() const { return m_display != nullptr; }
    // Everything heard so far, in the server's order.
    std::vector<Entry> entries();
    // The same as text, one line a change, for a failure's message.
    static std::string describe(const std::vector<Entry>& entries);

private:
    _XDisplay* m_display = nullptr;
    std::vector<Entry> m_entries;
};

}  // namespace pelliton::e2e
