// The SDL2 host: windows at screen positions, blitted frames, cursors, and SDL events as InputEvents.
#include "platform/host/SdlHost.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <string_view>
#include <vector>

#include "platform/gfx/Canvas.h"
#include "platform/gfx/TextEngine.h"
#include "platform/host/DesktopDpi.h"
#include "platform/host/DisplayEnvironment.h"
#include "platform/host/SdlCursors.h"
#include "platform/host/SdlX11Buttons.h"
#include "platform/host/SdlX11Desktop.h"
#include "platform/host/SdlX11WindowState.h"

namespace platform::host {

namespace {

// Where a window's frame background shows when the window is larger than the last frame.
constexpr SDL_Color kUncoveredColor{240, 240, 240, 255};

// SDL wants straight alpha for window icons; the image holds premultiplied pixels.
std::vector<std::uint32_t> straightPixels(const gfx::Image& image) {
    const gfx::Size size = image.size();
    std::vector<std::uint32_t> pixels;
    pixels.reserve(static_cast<std::size_t>(size.width) * size.height);
    for (int y = 0; y < size.height; ++y)
        for (int x = 0; x < size.width; ++x) {
            const gfx::Color c = image.pixel(x, y);
            pixels.push_back((std::uint32_t{c.a} << 24) | (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b);
        }
    return pixels;
}

// A minimised window without a window manager: a small caption at the bottom-left of the screen.
constexpr gfx::Size kBarSize{160, 24};
constexpr gfx::Color kBarColor{0, 84, 166};
constexpr gfx::Color kBarText{255, 255, 255};

}  // namespace

std::unique_ptr<SdlHost> SdlHost::create(std::string& error) {
    const DisplayEnvironment environment = DisplayEnvironment::ofProcess();
    const std::string drivers = environment.drivers();
    if (drivers.empty()) {
        error = environment.failureReport();
        return nullptr;
    }
    if (!environment.driversRequested())
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, drivers.c_str(), SDL_HINT_OVERRIDE);
    // Ctrl+C should end the process as usual rather than turn into a quit event nobody reads.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The click that activates a window is a click like any other; SDL would drop it on X11.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // Before SDL's X11 driver starts: it keeps the handler it finds and puts it back as it closes its
    // connections, where the error of a last wake-up sent to a closed window may still be waiting.
    ignoreEventsSentToGoneWindows();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        error = environment.failureReport();
        SDL_Quit();
        return nullptr;
    }
    // SDL's drivers that show nothing are only taken when asked for by name alone.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy") && driver != drivers) {
        error = environment.failureReport("only its " + driver + " driver started, which shows nothing");
        SDL_Quit();
        return nullptr;
    }
    // Frames go to an X11 window as shared-memory images. SDL would otherwise draw them as an OpenGL
    // texture, for which it replaces the window at the first present (a second window mapped, a flash,
    // a taskbar entry that comes and goes); without a GPU that path also takes 4 to 13 times as long a
    // present and 15 to 20 times the processor (bench/demo/PresentBench.cpp).
    // SDL_FRAMEBUFFER_ACCELERATION, if set, decides.
    if (driver == "x11") SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // X events come along too, through filterEvent (SdlHostEventFilter.cpp).
    if (driver == "x11") SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    // Characters come from SDL's text input, which knows the layout, dead keys and input methods.
    SDL_StartTextInput();
    return std::make_unique<SdlHost>(Token{});
}

namespace {

int desktopDpiNow() {
    X11ScaleFigures figures;
    if (std::string_view(SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "") == "x11")
        figures = x11ScaleFigures();
    if (!figures.measuredDpi) {
        float horizontal = 0;
        if (SDL_GetDisplayDPI(0, nullptr, &horizontal, nullptr) == 0 && horizontal > 0)
            figures.measuredDpi = horizontal;
    }
    const std::optional<std::string_view> resources =
        figures.resources ? std::optional<std::string_view>(*figures.resources) : std::nullopt;
    const DpiChoice choice = chooseDesktopDpi(SDL_getenv("PELLITON_DPI"), resources, figures.measuredDpi);
    if (!choice.complaint.empty()) std::fprintf(stderr, "%s\n", choice.complaint.c_str());
    return choice.dpi;
}

}  // namespace

SdlHost::SdlHost(Token) : m_dpi(desktopDpiNow()), m_cursors(std::make_unique<SdlCursors>(m_dpi)) {
    SDL_SetEventFilter(&SdlHost::filterEvent, this);
}

SdlHost::~SdlHost() {
    SDL_SetEventFilter(nullptr, nullptr);
    m_cursors.reset();  // while SDL's X connection, which its cursors belong to, is open
    for (auto& [id, surface] : m_surfaces) SDL_DestroyWindow(surface.window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_Quit();
}

SurfaceId SdlHost::createSurface(gfx::Rect screenRect, std::u16string_view title) {
    SDL_Window* window = SDL_CreateWindow(gfx::toUtf8(title).c_str(), screenRect.left, screenRect.top,
                                          std::max(1, screenRect.width()), std::max(1, screenRect.height()),
                                          SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_BORDERLESS);
    if (!window) return 0;
    // Anything but X11 (Wayland, say) always has a compositor that moves and sizes windows.
    if (!m_windowManager) m_windowManager = x11WindowManagerRunning(window).value_or(true);
    const SurfaceId id = m_nextId++;
    Surface surface;
    surface.window = window;
    surface.rect = screenRect;
    surface.normalRect = screenRect;
    surface.title = std::u16string(title);
    m_surfaces[id] = std::move(surface);
    return id;
}

SurfaceId SdlHost::createPopupSurface(gfx::Rect screenRect) {
    const Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS | SDL_WINDOW_POPUP_MENU | SDL_WINDOW_ALWAYS_ON_TOP |
                         SDL_WINDOW_SKIP_TASKBAR;
    SDL_Window* window = SDL_CreateWindow("", screenRect.left, screenRect.top, std::max(1, screenRect.width()),
                                          std::max(1, screenRect.height()), flags);
    if (!window) return 0;
    const SurfaceId id = m_nextId++;
    Surface surface;
    surface.window = window;
    surface.rect = screenRect;
    surface.normalRect = screenRect;
    surface.popup = true;
    m_surfaces[id] = std::move(surface);
    return id;
}

void SdlHost::destroySurface(SurfaceId surface) {
    auto found = m_surfaces.find(surface);
    if (found == m_surfaces.end()) return;
    const bool popup = found->second.popup;
    const bool shown = found->second.state != ShowState::Hidden;
    const bool hadFocus = !popup && hasKeyboardFocus(surface, found->second);
    // The keyboard moves before the window goes: a window destroyed with the focus leaves it to no
    // window at all, and what is typed until it moves is lost.
    found->second.state = ShowState::Hidden;
    std::erase(m_focusOrder, surface);
    // Without a window manager nobody else gives the keyboard to a window when the focused one goes (the
    // About box closing): the window that had it before takes it back.
    if (hadFocus && !windowManagerRunning()) focusLastFocused();
    if (popup && shown) giveBackLentFocus();
    SDL_DestroyWindow(found->second.window);
    m_surfaces.erase(found);
    m_cursors->refresh(windows());  // SDL puts its own back when the window under the pointer goes
    if (m_handedDrag == surface) m_handedDrag = 0;  // the window manager's drag ends with the window
    if (m_focusGiven == surface) m_focusGiven = 0;
    if (m_focusLentToPopup == surface) m_focusLentToPopup = 0;
    if (popup && !popupShown()) SDL_CaptureMouse(SDL_FALSE);
}

// The window that lent its focus to the popups has it back once none shows, and hears nothing of the
// round trip: its focus events are swallowed until it has the focus again.
void SdlHost::giveBackLentFocus() {
    if (!m_focusLentToPopup || popupShown()) return;
    if (Surface* lender = find(m_focusLentToPopup)) SDL_SetWindowInputFocus(lender->window);
}

// Without a window manager SDL gives the keyboard focus to each window it shows, so the window the host
// showed last has it, even before the window system's news of it has been read.
bool SdlHost::hasKeyboardFocus(SurfaceId id, const Surface& surface) const {
    return SDL_GetKeyboardFocus() == surface.window || (!windowManagerRunning() && m_focusGiven == id);
}

// A popup has the pointer to itself while it shows, as a menu does: a press anywhere on the screen,
// outside the program's windows too, reaches it (and closes it).
void SdlHost::showPopup(Surface& surface, bool show) {
    const bool wasShown = surface.state != ShowState::Hidden;
    surface.state = show ? ShowState::Normal : ShowState::Hidden;
    surface.showRequested = true;
    if (show) {
        // The focus goes to the popup as it shows, without a window manager; the lender is known now,
        // for the popup may be gone before the news of the focus change is read.
        if (!windowManagerRunning() && !m_focusLentToPopup) m_focusLentToPopup = m_focusGiven;
        SDL_ShowWindow(surface.window);
        SDL_CaptureMouse(SDL_TRUE);
    } else {
        if (wasShown) giveBackLentFocus();  // first, as when the popup goes
        SDL_HideWindow(surface.window);
        if (!popupShown()) SDL_CaptureMouse(SDL_FALSE);
    }
}

bool SdlHost::popupShown() const {
    for (const auto& [id, surface] : m_surfaces)
        if (surface.popup && surface.state != ShowState::Hidden) return true;
    return false;
}

// Without a window manager SDL hands the keyboard focus to a popup as it is shown; the program's own
// window stays active all the while, as it does for a menu of its own.
std::optional<InputEvent> SdlHost::translateFocus(const SDL_Event& event, SurfaceId id, const Surface& surface) {
    const bool gained = event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
    if (gained) m_keyReplays.focusGained(event.window.timestamp);
    if (surface.popup) {
        // SDL lets the pointer go when the keyboard focus moves; the popup takes it back.
        if (gained) SDL_CaptureMouse(SDL_TRUE);
        return std::nullopt;
    }
    if (gained) {
        rememberFocus(id);
        m_focusGiven = id;
    }
    if (!gained && (popupShown() || m_focusLentToPopup == id)) {
        m_focusLentToPopup = id;
        return std::nullopt;
    }
    if (gained && m_focusLentToPopup == id) {
        m_focusLentToPopup = 0;
        return std::nullopt;
    }
    InputEvent activate = makeEvent(InputEvent::Kind::Activate, id, event.window.timestamp);
    activate.active = gained;
    return activate;
}

void SdlHost::rememberFocus(SurfaceId surface) {
    std::erase(m_focusOrder, surface);
    m_focusOrder.insert(m_focusOrder.begin(), surface);
}

void SdlHost::focusLastFocused() {
    for (const SurfaceId id : m_focusOrder) {
        const Surface* surface = find(id);
        if (surface && surface->state != ShowState::Hidden && surface->state != ShowState::Minimized) {
            SDL_SetWindowInputFocus(surface->window);
            m_focusGiven = id;
            return;
        }
    }
}

void SdlHost::moveSurface(SurfaceId id, gfx::Rect screenRect) {
    Surface* surface = find(id);
    if (!surface) return;
    // Recorded first, so that SDL's echo of this change is not reported back as the user's.
    surface->rect = screenRect;
    if (isMaximizedOrMinimized(surface->state)) {
        // A window manager owns the geometry of a maximised or minimised window; without one it is ours.
        if (windowManagerRunning() || showsBar(*surface)) return;
    } else {
        // Back to where it was before it was maximised: the window system is putting it there itself.
        // Asked again while it does, SDL still counts the maximised frame's borders and the window
        // lands one border width off, further on each restore.
        if (screenRect == surface->normalRect && windowManagerRunning()) return;
        surface->normalRect = screenRect;
    }
    place(*surface, screenRect);
}

void SdlHost::place(Surface& surface, gfx::Rect screenRect) {
    if (windowOrigin(surface.window) != screenRect.topLeft())
        SDL_SetWindowPosition(surface.window, screenRect.left, screenRect.top);
    const gfx::Size size{std::max(1, screenRect.width()), std::max(1, screenRect.height())};
    int width = 0, height = 0;
    SDL_GetWindowSize(surface.window, &width, &height);
    if (width != size.width || height != size.height) SDL_SetWindowSize(surface.window, size.width, size.height);
}

bool SdlHost::showsBar(const Surface& surface) const {
    return surface.state == ShowState::Minimized && !windowManagerRunning();
}

// Without a window manager nothing would ever give a minimised window back: it stays on the screen as
// a small caption with its icon and title, and a click on it restores it.
void SdlHost::showBar(Surface& surface) {
    // Drawn for 96 dpi and at the desktop's scale.
    const auto at = [this](int pixels) { return pixels * m_dpi / kClassicDpi; };
    const gfx::Size size{at(kBarSize.width), at(kBarSize.height)};
    surface.bar = gfx::Image(size);
    surface.bar.fill(kBarColor);
    gfx::Canvas canvas(surface.bar);
    canvas.frameRect(gfx::Rect::fromPointSize({0, 0}, size), {100, 100, 100});
    int textLeft = at(6);
    if (!surface.icon.isNull()) {
        canvas.drawImageScaled({at(4), at(4), at(20), at(20)}, surface.icon);
        textLeft = at(24);
    }
    gfx::Font font;
    font.pointSize = font.pointSize * m_dpi / kClassicDpi;
    font.bold = true;
    canvas.setFont(font);
    gfx::TextStyle style;
    style.color = kBarText;
    canvas.drawText({textLeft, 0, size.width - at(4), size.height}, surface.title, style);
    const gfx::Size screen = screenSize();
    place(surface, gfx::Rect::fromPointSize({0, screen.height - size.height}, size));
    SDL_ShowWindow(surface.window);
    blit(surface);
}

// Back to the place of the state the window returns to: maximised, where it was before the bar.
void SdlHost::leaveBar(Surface& surface) {
    surface.bar = {};
    if (surface.state == ShowState::Normal) surface.rect = surface.normalRect;  // SDL's echo is then no news
    place(surface, surface.rect);
    blit(surface);
}

void SdlHost::setTitle(SurfaceId id, std::u16string_view title) {
    Surface* surface = find(id);
    if (!surface) return;
    surface->title = std::u16string(title);
    SDL_SetWindowTitle(surface->window, gfx::toUtf8(title).c_str());
    if (showsBar(*surface)) showBar(*surface);
}

void SdlHost::showSurface(SurfaceId id, ShowState state) {
    Surface* surface = find(id);
    if (!surface) return;
    if (surface->popup) {
        showPopup(*surface, state != ShowState::Hidden);
        return;
    }
    const ShowState previous = surface->state;
    surface->state = state;
    surface->showRequested = true;
    if (!windowManagerRunning()) {
        // Nobody else minimises or maximises: the window manager's own geometry is applied as it is.
        if (state == ShowState::Hidden) {
            // Nobody else gives the keyboard to another window when the focused one hides: it moves
            // first, so that it is never with no window.
            if (hasKeyboardFocus(id, *surface)) focusLastFocused();
            SDL_HideWindow(surface->window);
        } else if (state == ShowState::Minimized) {
            if (previous != ShowState::Minimized)
                surface->stateBeforeBar = previous == ShowState::Maximized ? previous : ShowState::Normal;
            showBar(*surface);
        } else {
            if (previous == ShowState::Minimized) leaveBar(*surface);
            SDL_ShowWindow(surface->window);
            m_focusGiven = id;
        }
        return;
    }
    if (state == ShowState::Hidden) {
        SDL_HideWindow(surface->window);
        return;
    }
    if (state != ShowState::Minimized) SDL_ShowWindow(surface->window);
    if (state == ShowState::Normal && previous == ShowState::Hidden) return;  // shown for the first time
    if (x11AskWindowManager(surface->window, state)) return;
    switch (state) {
    case ShowState::Normal:
        if (previous == ShowState::Minimized || previous == ShowState::Maximized) SDL_RestoreWindow(surface->window);
        break;
    case ShowState::Minimized: SDL_MinimizeWindow(surface->window); break;
    case ShowState::Maximized: SDL_MaximizeWindow(surface->window); break;
    case ShowState::Hidden: break;
    }
}

void SdlHost::present(SurfaceId id, const gfx::Image& pixels) {
    Surface* surface = find(id);
    if (!surface) return;
    surface->frame = pixels;
    // A window that presents pixels before anyone said whether to show it is meant to be seen.
    if (!surface->showRequested) showSurface(id, ShowState::Normal);
    blit(*surface);
}

void SdlHost::blit(Surface& surface) {
    SDL_Surface* target = SDL_GetWindowSurface(surface.window);
    const gfx::Image& shown = showsBar(surface) ? surface.bar : surface.frame;
    if (!target || shown.isNull()) return;
    const gfx::Size size = shown.size();
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(shown.data()), size.width,
                                                             size.height, 32, shown.stride(), SDL_PIXELFORMAT_ARGB8888);
    if (!source) return;
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
    if (target->w != size.width || target->h != size.height)
        SDL_FillRect(target, nullptr,
                     SDL_MapRGB(target->format, kUncoveredColor.r, kUncoveredColor.g, kUncoveredColor.b));
    SDL_BlitSurface(source, nullptr, target, nullptr);
    SDL_FreeSurface(source);
    SDL_UpdateWindowSurface(surface.window);
}

void SdlHost::setIcon(SurfaceId id, const gfx::Image& icon) {
    Surface* surface = find(id);
    if (!surface || icon.isNull() || icon.size().isEmpty()) return;
    surface->icon = icon;
    std::vector<std::uint32_t> pixels = straightPixels(icon);
    const gfx::Size size = icon.size();
    SDL_Surface* image = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), size.width, size.height, 32, size.width * 4,
                                                            SDL_PIXELFORMAT_ARGB8888);
    if (!image) return;
    SDL_SetWindowIcon(surface->window, image);  // SDL keeps its own copy
    SDL_FreeSurface(image);
}

void SdlHost::setCursor(CursorShape shape) { m_cursors->show(shape, windows()); }

std::vector<SDL_Window*> SdlHost::windows() const {
    std::vector<SDL_Window*> all;
    for (const auto& [id, surface] : m_surfaces) all.push_back(surface.window);
    return all;
}

std::optional<InputEvent> SdlHost::pollEvent() {
    SDL_Event event;
    while (m_pending.empty()) {
        if (m_waited) {
            event = *m_waited;
            m_waited.reset();
        } else if (!SDL_PollEvent(&event)) {
            return std::nullopt;
        }
        // Translating may queue releases that were missed before the event itself.
        if (auto translated = translate(event)) m_pending.push_back(*translated);
    }
    InputEvent next = m_pending.front();
    m_pending.pop_front();
    return next;
}

bool SdlHost::waitForEvent() {
    if (m_waited || !m_pending.empty()) return true;
    auto event = std::make_unique<SDL_Event>();
    if (!SDL_WaitEvent(event.get())) return false;
    m_waited = std::move(event);
    return true;
}

WaitResult SdlHost::waitForEventFor(std::uint32_t timeoutMs) {
    if (m_waited || !m_pending.empty()) return WaitResult::Input;
    auto event = std::make_unique<SDL_Event>();
    const int timeout = static_cast<int>(std::min<std::uint32_t>(timeoutMs, std::numeric_limits<int>::max()));
    // 0 is a timeout or an error alike; either way the caller looks at its timers and waits again.
    if (!SDL_WaitEventTimeout(event.get(), timeout)) return WaitResult::TimedOut;
    m_waited = std::move(event);
    return WaitResult::Input;
}

gfx::Size SdlHost::screenSize() const {
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(0, &bounds) != 0) return {1024, 768};
    return {bounds.w, bounds.h};
}

std::uint32_t SdlHost::now() const { return SDL_GetTicks(); }

std::uint32_t SdlHost::windowId(SurfaceId id) const {
    auto found = m_surfaces.find(id);
    return found == m_surfaces.end() ? 0 : SDL_GetWindowID(found->second.window);
}

SdlHost::Surface* SdlHost::find(SurfaceId id) {
    auto found = m_surfaces.find(id);
    return found == m_surfaces.end() ? nullptr : &found->second;
}

SdlHost::Surface* SdlHost::findByWindowId(std::uint32_t windowId, SurfaceId& id) {
    for (auto& [surfaceId, surface] : m_surfaces) {
        if (SDL_GetWindowID(surface.window) == windowId) {
            id = surfaceId;
            return &surface;
        }
    }
    id = 0;
    return nullptr;
}

// While a button is held the program may be moving the window under the pointer itself: an event's
// window-relative position then belongs to where the window was, so the pointer is read from the server.

gfx::Point SdlHost::windowOrigin(SDL_Window* window) {
    int x = 0, y = 0;
    SDL_GetWindowPosition(window, &x, &y);
    return {x, y};
}

bool SdlHost::isMaximizedOrMinimized(ShowState state) {
    return state == ShowState::Maximized || state == ShowState::Minimized;
}

}  // namespace platform::host
