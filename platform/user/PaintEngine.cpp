// Update regions, WM_PAINT and WM_NCPAINT, clipping, device contexts and presenting to the host.
#include "platform/user/PaintEngine.h"

#include <algorithm>
#include <utility>

#include "platform/user/CaptionPainter.h"
#include "platform/user/Failure.h"
#include "platform/user/HandleTags.h"
#include "platform/user/NonClientFrame.h"
#include "platform/user/RectConversion.h"
#include "platform/user/ScrollBarGeometry.h"
#include "platform/user/SystemMetrics.h"
#include "platform/user/WindowManager.h"

namespace platform::user {

namespace {

const gfx::Color kTrackColor{232, 232, 232};
const gfx::Color kButtonColor{240, 240, 240};
const gfx::Color kButtonEdge{160, 160, 160};
const gfx::Color kThumbColor{200, 200, 200};
const gfx::Color kGlyphColor{60, 60, 60};
const gfx::Color kDisabledGlyph{170, 170, 170};

gfx::Rect clientBounds(const Window& w) { return gfx::Rect::fromPointSize({0, 0}, w.client.size()); }

bool reaches(const Window& parent, ChildReach children) {
    return children == ChildReach::All || (children == ChildReach::ByClipStyle && !(parent.style & WS_CLIPCHILDREN));
}

// A child's client origin in its parent's client coordinates.
gfx::Point clientOriginInParent(const Window& child) {
    return child.rect.topLeft().offset(child.client.left, child.client.top);
}

// A small solid triangle pointing up, down, left or right, centred in the box.
void drawArrowGlyph(gfx::Canvas& canvas, const gfx::Rect& box, ScrollPart part, bool vertical, gfx::Color color) {
    const int cx = box.left + box.width() / 2;
    const int cy = box.top + box.height() / 2;
    const int size = std::max(1, std::min(box.width(), box.height()) / 4);
    const bool towardsStart = part == ScrollPart::LineUp;
    for (int i = 0; i < size; ++i) {
        const int row = towardsStart ? i : size - 1 - i;
        if (vertical) {
            const int y = cy - size / 2 + row;
            canvas.fillRect({cx - i, y, cx + i + 1, y + 1}, color);
        } else {
            const int x = cx - size / 2 + row;
            canvas.fillRect({x, cy - i, x + 1, cy + i + 1}, color);
        }
    }
}

}  // namespace

PaintEngine::PaintEngine(WindowManager& manager) : m_manager(manager), m_dcs(kDcTag), m_regions(kRegionTag) {}

void PaintEngine::invalidate(Window& window, const gfx::Rect* clientRect, bool erase) {
    invalidate(window, clientRect ? gfx::Region(*clientRect) : gfx::Region(clientBounds(window)), erase,
               ChildReach::ByClipStyle);
}

void PaintEngine::invalidate(Window& window, const gfx::Region& clientArea, bool erase, ChildReach children) {
    // An iconic window has no client area, yet it is told to paint, so that it can draw its icon.
    if (window.showState == ShowState::Minimized) window.internalPaint = true;
    // A window that is not shown keeps no update area: showing it, or the ancestor that hides it,
    // invalidates all of it. A list filled before its dialog first shows asks for this per cell.
    if (!m_manager.isShown(window)) return;
    const gfx::Region area = clientArea.intersected(clientBounds(window));
    if (area.isEmpty()) return;
    window.update.unite(area);
    if (erase) window.erasePending = true;
    if (reaches(window, children)) invalidateChildrenUnder(window, area, erase, children);
}

void PaintEngine::invalidateFrame(Window& window) { window.framePending = true; }

void PaintEngine::invalidateInternal(Window& window) { window.internalPaint = true; }

void PaintEngine::invalidateTree(Window& window, bool erase) {
    invalidate(window, gfx::Region(clientBounds(window)), erase, ChildReach::None);
    invalidateFrame(window);
    for (HWND child : window.children)
        if (Window* c = m_manager.find(child)) invalidateTree(*c, erase);
}

void PaintEngine::invalidateUncovered(Window& parent, HWND child, const gfx::Rect& old, const gfx::Rect& next) {
    // The child itself paints all of its new place; its parent painting there first would only
    // make it paint once more after the parent.
    invalidate(parent, gfx::Region(old).subtracted(next), true, ChildReach::ByClipStyle);
    const gfx::Region stillCovered = gfx::Region(old).intersected(next).intersected(clientBounds(parent));
    if (!stillCovered.isEmpty() && reaches(parent, ChildReach::ByClipStyle))
        invalidateChildrenUnder(parent, stillCovered, true, ChildReach::ByClipStyle, child);
}

void PaintEngine::validate(Window& window, const gfx::Rect* clientRect) {
    if (clientRect) {
        const gfx::Region area(*clientRect);
        validate(window, &area, ChildReach::ByClipStyle);
    } else {
        validate(window, nullptr, ChildReach::ByClipStyle);
    }
}

void PaintEngine::validate(Window& window, const gfx::Region* clientArea, ChildReach children) {
    // All of it: the client area, and what the update region kept from a larger client area before.
    const gfx::Region all(clientBounds(window).united(window.update.bounds()));
    const gfx::Region& area = clientArea ? *clientArea : all;
    window.update.subtract(area);
    if (window.update.isEmpty()) {
        window.erasePending = false;
        window.internalPaint = false;
    }
    if (reaches(window, children)) validateChildrenUnder(window, area.intersected(clientBounds(window)), children);
}

void PaintEngine::eraseNow(HWND hwnd) {
    Window* w = m_manager.find(hwnd);
    if (!w || !w->erasePending || w->update.isEmpty() || !paintable(*w)) return;
    w->erasePending = false;
    const gfx::Region area = w->update.intersected(clientBounds(*w));
    const gfx::Point at = m_manager.offsetInRoot(*w).offset(w->client.left, w->client.top);
    markChanged(*w, area.bounds().offset(at.x, at.y));
    const HDC hdc = paintDC(*w, area);
    // Not erased: the coming paint is told so (fErase) and tries again.
    if (!m_manager.send(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0))
        if (Window* again = m_manager.find(hwnd)) again->erasePending = true;
    m_dcs.remove(reinterpret_cast<std::uintptr_t>(hdc));
}

bool PaintEngine::needsPaint(const Window& window) const {
    // The erase flag goes with an update area: every path that empties the area clears it too.
    PELLITON_ASSERT(!window.erasePending || !window.update.isEmpty());
    return !window.update.isEmpty() || window.framePending || window.internalPaint;
}

bool PaintEngine::paintable(const Window& window) const {
    const Window* w = &window;
    while (w) {
        if (!w->isVisibleFlag() || !w->redrawEnabled) return false;
        if (!w->isChild()) return true;
        w = m_manager.find(w->parent);
    }
    return false;
}

HWND PaintEngine::findInTree(const Window& window) const {
    if (!window.isVisibleFlag() || !window.redrawEnabled) return nullptr;
    if (needsPaint(window)) return window.handle;
    // Lower siblings first, so that the upper ones end on top.
    for (auto it = window.children.rbegin(); it != window.children.rend(); ++it)
        if (const Window* c = m_manager.find(*it))
            if (HWND found = findInTree(*c)) return found;
    return nullptr;
}

HWND PaintEngine::nextWindowToPaint(HWND filter) const {
    if (filter) {
        const Window* w = m_manager.find(filter);
        return w && paintable(*w) ? findInTree(*w) : nullptr;
    }
    HWND found = nullptr;
    m_manager.forEachTopLevel([&](const Window& top) {
        if (!found) found = findInTree(top);
    });
    return found;
}

void PaintEngine::paintNow(HWND hwnd, bool posted) {
    Window* w = m_manager.find(hwnd);
    if (!w || !paintable(*w)) return;
    if (w->update.isEmpty() && !w->internalPaint) {
        if (w->framePending) {
            w->framePending = false;
            m_manager.send(hwnd, WM_NCPAINT, 1, 0);
        }
        return;
    }
    const int paintsBefore = w->paintCount;
    m_manager.recordSpy(hwnd, WM_PAINT, 0, 0, posted);
    m_manager.callProcedure(*w, WM_PAINT, 0, 0);
    // A procedure that never began painting would be asked again forever: validate for it. What a
    // procedure that did paint invalidated meanwhile stays, to be painted next.
    if ((w = m_manager.find(hwnd)) && w->paintCount == paintsBefore) {
        w->update = {};
        w->erasePending = false;
        w->framePending = false;
        w->internalPaint = false;
    }
}

void PaintEngine::updateWindow(HWND hwnd) {
    Window* w = m_manager.find(hwnd);
    if (!w || !paintable(*w)) return;
    if (needsPaint(*w)) paintNow(hwnd, false);
    if (!(w = m_manager.find(hwnd))) return;
    const std::vector<HWND> children = w->children;
    for (auto it = children.rbegin(); it != children.rend(); ++it) updateWindow(*it);
}

void PaintEngine::setRedraw(Window& window, bool enabled) { window.redrawEnabled = enabled; }

HDC PaintEngine::beginPaint(HWND hwnd, PAINTSTRUCT& paint) {
    Window* w = m_manager.find(hwnd);
    if (!w) return nullptr;
    if (w->framePending && paintable(*w)) {
        w->framePending = false;
        m_manager.send(hwnd, WM_NCPAINT, 1, 0);
        if (!(w = m_manager.find(hwnd))) return nullptr;
    }
    const gfx::Region paintArea = w->update.intersected(clientBounds(*w));
    const bool erase = w->erasePending;
    w->update = {};
    w->erasePending = false;
    w->internalPaint = false;
    w->inPaint = true;
    ++w->paintCount;

    const HDC hdc = paintDC(*w, paintArea);
    if (!paintArea.isEmpty() && paintable(*w)) {
        // The children it paints over paint again after it, even those that painted since they were
        // invalidated with it; one level at a time, as each of them does the same for its own.
        if (!(w->style & WS_CLIPCHILDREN)) invalidateChildrenUnder(*w, paintArea, true, ChildReach::None);
        const gfx::Point at = m_manager.offsetInRoot(*w).offset(w->client.left, w->client.top);
        markChanged(*w, paintArea.bounds().offset(at.x, at.y));
    }
    paint = PAINTSTRUCT{};
    paint.hdc = hdc;
    paint.rcPaint = toRECT(paintArea.bounds());
    paint.fErase = FALSE;
    if (erase) paint.fErase = m_manager.send(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0) ? FALSE : TRUE;
    return hdc;
}

HDC PaintEngine::paintDC(Window& window, const gfx::Region& area) {
    auto dc = std::make_unique<DeviceContext>();
    dc->window = window.handle;
    dc->fromBeginPaint = true;
    dc->canvas = canvasFor(window, true);
    if (dc->canvas) dc->canvas->clip(area);
    return reinterpret_cast<HDC>(m_dcs.insert(std::move(dc)));
}

bool PaintEngine::endPaint(HWND hwnd, const PAINTSTRUCT& paint) {
    Window* w = m_manager.find(hwnd);
    if (w) w->inPaint = false;
    m_dcs.remove(reinterpret_cast<std::uintptr_t>(paint.hdc));
    return w != nullptr;
}

HDC PaintEngine::getDC(HWND hwnd) {
    auto dc = std::make_unique<DeviceContext>();
    if (!hwnd) {
        // The screen: a scratch surface good for measuring text.
        if (m_scratch.isNull()) m_scratch = gfx::Image({1, 1});
        dc->canvas = std::make_unique<gfx::Canvas>(m_scratch);
        return reinterpret_cast<HDC>(m_dcs.insert(std::move(dc)));
    }
    Window* w = m_manager.find(hwnd);
    if (!w) return nullptr;
    dc->window = hwnd;
    dc->canvas = canvasFor(*w, true);
    if (!dc->canvas) {
        if (m_scratch.isNull()) m_scratch = gfx::Image({1, 1});
        dc->canvas = std::make_unique<gfx::Canvas>(m_scratch);
        dc->canvas->clip(gfx::Rect{});
    } else if (paintable(*w)) {
        markChanged(*w, visibleRegionInRoot(*w, true).bounds());
    }
    return reinterpret_cast<HDC>(m_dcs.insert(std::move(dc)));
}

bool PaintEngine::releaseDC(HDC hdc) {
    const DeviceContext* dc = find(hdc);
    if (!dc) return false;
    // It may have drawn after a present since GetDC: what it could reach is due once more.
    if (Window* w = dc->window && !dc->fromBeginPaint ? m_manager.find(dc->window) : nullptr; w && paintable(*w))
        markChanged(*w, visibleRegionInRoot(*w, true).bounds());
    return m_dcs.remove(reinterpret_cast<std::uintptr_t>(hdc)) != nullptr;
}

void PaintEngine::markChanged(Window& window, const gfx::Rect& areaInRoot) {
    Window& top = m_manager.root(window);
    top.changedPixels =
        top.changedPixels.united(areaInRoot.intersected(gfx::Rect::fromPointSize({0, 0}, top.backing.size())));
}

DeviceContext* PaintEngine::find(HDC hdc) const { return m_dcs.find(reinterpret_cast<std::uintptr_t>(hdc)); }

gfx::Rect PaintEngine::boundsInRoot(const Window& window, bool clientArea) const {
    const gfx::Point at = m_manager.offsetInRoot(window);
    gfx::Rect visible =
        clientArea ? window.client.offset(at.x, at.y) : gfx::Rect::fromPointSize(at, window.rect.size());
    const Window* w = &window;
    while (w->isChild()) {
        const Window* parent = m_manager.find(w->parent);
        if (!parent) break;
        const gfx::Point p = m_manager.offsetInRoot(*parent);
        visible = visible.intersected(parent->client.offset(p.x, p.y));
        w = parent;
    }
    return visible;
}

gfx::Region PaintEngine::visibleRegionInRoot(const Window& window, bool clientArea) const {
    if (!paintable(window)) return {};
    gfx::Region visible(boundsInRoot(window, clientArea));
    // Children lie within the client area, so the frame has nothing of them to leave out; one
    // rectangle lets its painting write pixels straight.
    if (clientArea && (window.style & WS_CLIPCHILDREN)) {
        const gfx::Point at = m_manager.offsetInRoot(window);
        for (HWND child : window.children)
            if (const Window* c = m_manager.find(child); c && c->isVisibleFlag())
                visible.subtract(c->rect.offset(at.x + window.client.left, at.y + window.client.top));
    }
    // The siblings above the window, and above each ancestor, that the one below clips out.
    for (const Window* w = &window; w->isChild() && !visible.isEmpty();) {
        const Window* parent = m_manager.find(w->parent);
        if (!parent) break;
        if (w->style & WS_CLIPSIBLINGS) {
            const gfx::Point at = m_manager.offsetInRoot(*parent).offset(parent->client.left, parent->client.top);
            for (HWND sibling : parent->children) {
                if (sibling == w->handle) break;  // the rest lie below it
                if (const Window* s = m_manager.find(sibling); s && s->isVisibleFlag())
                    visible.subtract(s->rect.offset(at.x, at.y));
            }
        }
        w = parent;
    }
    return visible;
}

std::unique_ptr<gfx::Canvas> PaintEngine::canvasFor(const Window& window, bool clientArea) {
    Window& top = m_manager.root(const_cast<Window&>(window));
    if (top.backing.isNull()) return nullptr;
    auto canvas = std::make_unique<gfx::Canvas>(top.backing);
    // The backing is presented only when the queue falls idle, after all painting: a back buffer.
    canvas->setBackBuffer(true);
    canvas->clip(visibleRegionInRoot(window, clientArea));
    gfx::Point at = m_manager.offsetInRoot(window);
    if (clientArea) at = at.offset(window.client.left, window.client.top);
    canvas->translate(at.x, at.y);
    return canvas;
}

void PaintEngine::invalidateChildrenUnder(Window& window, const gfx::Region& clientArea, bool erase,
                                          ChildReach children, HWND except) {
    for (HWND child : window.children) {
        if (child == except) continue;
        Window* c = m_manager.find(child);
        if (!c || !c->isVisibleFlag() || !clientArea.intersects(c->rect)) continue;
        const gfx::Region overlap = clientArea.intersected(c->rect);
        const gfx::Point origin = clientOriginInParent(*c);
        invalidate(*c, overlap.offsetBy(-origin.x, -origin.y), erase, children);
        // Part of it lies outside the client area (a region within a rectangle has bounds within it).
        if (overlap.bounds().intersected(c->client.offset(c->rect.left, c->rect.top)) != overlap.bounds())
            invalidateFrame(*c);
    }
}

void PaintEngine::validateChildrenUnder(Window& window, const gfx::Region& clientArea, ChildReach children) {
    for (HWND child : window.children) {
        Window* c = m_manager.find(child);
        if (!c || !c->isVisibleFlag() || !clientArea.intersects(c->rect)) continue;
        const gfx::Region overlap = clientArea.intersected(c->rect);
        const gfx::Point origin = clientOriginInParent(*c);
        const gfx::Region inChild = overlap.offsetBy(-origin.x, -origin.y);
        validate(*c, &inChild, children);
    }
}

HICON PaintEngine::captionIcon(HWND hwnd) {
    // The small icon, else the big one drawn small, else the class's, else the application's.
    for (const WPARAM kind : {WPARAM{ICON_SMALL}, WPARAM{ICON_BIG}}) {
        const auto icon = reinterpret_cast<HICON>(m_manager.send(hwnd, WM_GETICON, kind, 0));
        if (m_manager.stock().iconImage(icon)) return icon;
    }
    const Window* w = m_manager.find(hwnd);
    if (!w) return nullptr;
    if (m_manager.stock().iconImage(w->windowClass->smallIcon)) return w->windowClass->smallIcon;
    if (m_manager.stock().iconImage(w->windowClass->icon)) return w->windowClass->icon;
    // A modal box (the About box) shows an icon only when it was given one.
    if (w->exStyle & WS_EX_DLGMODALFRAME) return nullptr;
    return m_manager.stock().stockIcon(32512);
}

void PaintEngine::paintFrame(HWND hwnd) {
    Window* w = m_manager.find(hwnd);
    if (!w) return;
    w->framePending = false;
    NonClientFrame frame = m_manager.frameOf(*w);
    if (frame.kind() == FrameKind::None && frame.vscroll().isEmpty() && frame.hscroll().isEmpty()) return;
    if (!paintable(*w)) return;
    const HICON icon = frame.icon().isEmpty() ? nullptr : captionIcon(hwnd);
    if (!(w = m_manager.find(hwnd))) return;
    frame = m_manager.frameOf(*w);  // the icon's owner may have changed the window
    auto canvas = canvasFor(*w, false);
    if (!canvas || !paintable(*w)) return;
    CaptionLook look;
    look.active = w->ncActive;
    look.pressedButton = w->pressedButton;
    look.text = w->text;
    look.icon = icon ? m_manager.stock().iconImage(icon, frame.icon().size()) : nullptr;
    look.scale = m_manager.scale();
    CaptionPainter::paint(*canvas, frame, w->rect.size(), look);
    if (!frame.vscroll().isEmpty()) paintScrollBar(*canvas, frame.vscroll(), true, w->vscroll);
    if (!frame.hscroll().isEmpty()) paintScrollBar(*canvas, frame.hscroll(), false, w->hscroll);
    if (!frame.corner().isEmpty()) canvas->fillRect(frame.corner(), kButtonColor);
    markChanged(*w, boundsInRoot(*w, false));
}

void PaintEngine::paintScrollBar(gfx::Canvas& canvas, const gfx::Rect& bar, bool vertical,
                                 const ScrollBarState& state) {
    const ScrollBarGeometry geometry(bar, vertical, state);
    const bool enabled = state.needed();
    canvas.fillRect(bar, kTrackColor);
    for (const auto& [box, part] :
         {std::pair{geometry.upArrow(), ScrollPart::LineUp}, std::pair{geometry.downArrow(), ScrollPart::LineDown}}) {
        if (box.isEmpty()) continue;
        canvas.fillRect(box, kButtonColor);
        canvas.frameRect(box, kButtonEdge);
        drawArrowGlyph(canvas, box, part, vertical, enabled ? kGlyphColor : kDisabledGlyph);
    }
    if (!geometry.thumb().isEmpty()) {
        canvas.fillRect(geometry.thumb(), kThumbColor);
        canvas.frameRect(geometry.thumb(), kButtonEdge);
    }
}

HRGN PaintEngine::createRegion(const gfx::Region& region) {
    return reinterpret_cast<HRGN>(m_regions.insert(std::make_unique<gfx::Region>(region)));
}

gfx::Region* PaintEngine::region(HRGN handle) const { return m_regions.find(reinterpret_cast<std::uintptr_t>(handle)); }

bool PaintEngine::deleteRegion(HRGN handle) {
    return m_regions.remove(reinterpret_cast<std::uintptr_t>(handle)) != nullptr;
}

void PaintEngine::resizeBacking(Window& topLevel) {
    const gfx::Size size = topLevel.rect.size();
    if (size.isEmpty()) return;  // minimised: keep the last pixels
    if (!topLevel.backing.isNull() && topLevel.backing.size() == size) return;
    // A window far larger than any screen (a template of thousands of dialog units) gets no pixels
    // rather than gigabytes of them: it lives and paints, and nothing of it is presented.
    constexpr long long kLargestBackingPixels = 8192LL * 8192;
    if (static_cast<long long>(size.width) * size.height > kLargestBackingPixels) {
        topLevel.backing = {};
        return;
    }
    topLevel.backing = gfx::Image(size);
    topLevel.backing.fill(SystemMetrics::toColor(SystemMetrics::sysColor(COLOR_BTNFACE)));
    topLevel.changedPixels = gfx::Rect::fromPointSize({0, 0}, size);
}

// Only what changed since the last present goes to the host, which keeps the rest from before.
void PaintEngine::presentChanged() {
    m_manager.forEachTopLevel([this](Window& top) {
        if (top.changedPixels.isEmpty() || !top.surface || !top.isVisibleFlag() ||
            top.showState == ShowState::Minimized)
            return;
        if (top.backing.isNull()) return;
        const gfx::Rect changed = std::exchange(top.changedPixels, gfx::Rect{});
        m_manager.host().presentChange(top.surface, top.backing, changed);
    });
}

void PaintEngine::clear() {
    m_dcs.clear();
    m_regions.clear();
}

}  // namespace platform::user
