// A host with real windows: each top-level surface an SDL window, SDL input turned into InputEvents.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/gfx/Image.h"
#include "platform/host/Host.h"
#include "platform/host/KeyReplayFilter.h"

struct SDL_Window;
union SDL_Event;

namespace platform::host {

class SdlCursors;

class SdlHost : public Host {
    struct Token {};  // only create() constructs

public:
    // Null, with the reason in `error`, when no display can be opened.
    static std::unique_ptr<SdlHost> create(std::string& error);

    explicit SdlHost(Token);
    ~SdlHost() override;
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;

    SurfaceId createSurface(gfx::Rect screenRect, std::u16string_view title) override;
    SurfaceId createPopupSurface(gfx::Rect screenRect) override;
    void destroySurface(SurfaceId surface) override;
    void moveSurface(SurfaceId surface, gfx::Rect screenRect) override;
    void setTitle(SurfaceId surface, std::u16string_view title) override;
    void showSurface(SurfaceId surface, ShowState state) override;
    void present(SurfaceId surface, const gfx::Image& pixels) override;
    void setIcon(SurfaceId surface, const gfx::Image& icon) override;
    void setCursor(CursorShape shape) override;
    std::optional<InputEvent> pollEvent() override;
    bool waitForEvent() override;
    WaitResult waitForEventFor(std::uint32_t timeoutMs) override;
    gfx::Size screenSize() const override;
    std::uint32_t now() const override;
    // PELLITON_DPI, else Xft.dpi, else the display's own figure; read once, when the host is made.
    int dpi() const override { return m_dpi; }
    bool windowManagerDrags() const override { return windowManagerRunning(); }
    bool beginWindowManagerDrag(SurfaceId surface, HitArea area, gfx::Point from) override;

    // Whether a window manager moves, sizes, minimises and maximises the windows (known once a window
    // exists). With one, drags on our captions and frames are handed to it; without, the program's own
    // loop moves and sizes, and a minimised window shows as a small bar at the bottom-left of the screen
    // that a click restores.
    bool windowManagerRunning() const { return m_windowManager.value_or(false); }

    // The SDL window id of a surface (0 when unknown), for diagnostics and tests.
    std::uint32_t windowId(SurfaceId surface) const;

private:
    struct Surface {
        SDL_Window* window = nullptr;
        gfx::Rect rect;  // as last set or reported, in screen coordinates
        gfx::Rect normalRect;  // the same, last time it was neither maximised nor minimised
        ShowState state = ShowState::Hidden;
        bool showRequested = false;  // the window manager has said whether to show it
        gfx::Image frame;  // kept to repaint after an expose
        bool popup = false;  // a menu: the window system's focus changes around it are not news
        std::u16string title;
        gfx::Image icon;
        gfx::Image bar;  // shown instead of the frame while minimised without a window manager
        ShowState stateBeforeBar = ShowState::Normal;  // what a click on the bar gives back
    };

    Surface* find(SurfaceId surface);
    std::vector<SDL_Window*> windows() const;
    bool popupShown() const;
    void showPopup(Surface& surface, bool show);
    std::optional<InputEvent> translateFocus(const SDL_Event& event, SurfaceId id, const Surface& surface);
    Surface* findByWindowId(std::uint32_t windowId, SurfaceId& id);
    std::optional<InputEvent> translate(const SDL_Event& event);
    std::optional<InputEvent> translateWindowEvent(const SDL_Event& event);
    std::optional<InputEvent> translateMouse(const SDL_Event& event);
    std::optional<InputEvent> translateKey(const SDL_Event& event);
    std::optional<InputEvent> translateText(const SDL_Event& event);
    gfx::Point pointerOnScreen(SDL_Window* window, gfx::Point inWindow) const;
    InputEvent makeEvent(InputEvent::Kind kind, SurfaceId surface, std::uint32_t time) const;
    void queueMissedReleases(SDL_Window* window, SurfaceId surface, std::uint32_t time);
    void queueRelease(MouseButton button, SurfaceId surface, std::uint32_t time);
    void watchHandedDrag(const SDL_Event& event);
    void leftPressOver(InputEvent& release, bool releaseCameHere);
    void blit(Surface& surface);
    void rememberFocus(SurfaceId surface);
    bool isKeyNews(const SDL_Event& event);
    bool hasKeyboardFocus(SurfaceId id, const Surface& surface) const;
    void giveBackLentFocus();
    void focusLastFocused();
    void place(Surface& surface, gfx::Rect screenRect);
    bool showsBar(const Surface& surface) const;
    void showBar(Surface& surface);
    void leaveBar(Surface& surface);
    // SdlHostEventFilter.cpp: what SDL queues, seen as it queues it.
    static int filterEvent(void* host, SDL_Event* event);
    static gfx::Point windowOrigin(SDL_Window* window);
    static bool isMaximizedOrMinimized(ShowState state);
    // SdlHostWindowState.cpp: the window's state as the window manager has it, told to the program.
    std::optional<InputEvent> translateWindowSystemMessage(const SDL_Event& event);
    std::optional<InputEvent> followWindowManager(SurfaceId id, Surface& surface, ShowState reported,
                                                  std::uint32_t time);
    std::optional<InputEvent> showStateEvent(SurfaceId id, Surface& surface, ShowState state, std::uint32_t time);
    std::optional<InputEvent> restoreFromBar(SurfaceId id, Surface& surface, std::uint32_t time);

    std::map<SurfaceId, Surface> m_surfaces;
    SurfaceId m_nextId = 1;
    gfx::Point m_pointer;
    std::unique_ptr<SDL_Event> m_waited;  // the event SDL_WaitEvent returned, for the next pollEvent
    unsigned m_buttonsDown = 0;  // SDL button masks of the presses reported and not yet released
    std::deque<InputEvent> m_pending;  // translated, waiting for pollEvent
    SurfaceId m_focusLentToPopup = 0;  // the surface that lost the focus to a popup, and gets it back
    SurfaceId m_focusGiven = 0;  // the surface that last took the keyboard focus, by the host's doing or not
    std::vector<SurfaceId> m_focusOrder;  // windows by when they last had the keyboard focus, latest first
    KeyReplayFilter m_keyReplays;
    std::optional<bool> m_windowManager;
    SurfaceId m_handedDrag = 0;  // the surface whose held left press the window manager was handed
    int m_dpi = 96;
    std::unique_ptr<SdlCursors> m_cursors;
};

}  // namespace platform::host
