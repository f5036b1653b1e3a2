// The host the window manager uses until one is set: surfaces exist, nothing is shown, no input comes.
#pragma once

#include "platform/host/Host.h"

namespace platform::user {

// Lets the window manager run with no display behind it: calls that would show something do
// nothing, and both ways of waiting return at once instead of blocking for input that cannot come.
class NullHost final : public host::Host {
public:
    // Ids count up from 1, so each surface is distinct and none is 0, which presentChanged() takes
    // as having no surface.
    host::SurfaceId createSurface(gfx::Rect, std::u16string_view) override { return ++m_lastSurface; }
    void destroySurface(host::SurfaceId) override {}
    void moveSurface(host::SurfaceId, gfx::Rect) override {}
    void setTitle(host::SurfaceId, std::u16string_view) override {}
    void showSurface(host::SurfaceId, host::ShowState) override {}
    void present(host::SurfaceId, const gfx::Image&) override {}
    void setIcon(host::SurfaceId, const gfx::Image&) override {}
    void setCursor(host::CursorShape) override {}
    std::optional<host::InputEvent> pollEvent() override { return std::nullopt; }
    bool waitForEvent() override { return false; }
    host::WaitResult waitForEventFor(std::uint32_t) override { return host::WaitResult::CannotWait; }
    gfx::Size screenSize() const override { return {1024, 768}; }
    // The clock stands still, so the time between two readings is 0.
    std::uint32_t now() const override { return 0; }

private:
    host::SurfaceId m_lastSurface = 0;
};

}  // namespace platform::user
