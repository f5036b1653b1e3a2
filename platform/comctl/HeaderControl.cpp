// Items, requests and notifications of one header window, and its mouse state machine.
#include "platform/comctl/HeaderControl.h"

#include <algorithm>
#include <climits>

#include "platform/comctl/CommonControls.h"
#include "platform/comctl/HeaderPainter.h"
#include "platform/comctl/HeaderWindowClass.h"
#include "platform/user/ControlServices.h"

namespace platform::comctl {

namespace {
// An offset in bytes into the extra space that registerHeaderClass reserves, which holds exactly
// one pointer.
constexpr int kControlSlot = 0;  // window extra bytes: the HeaderControl pointer
}  // namespace

// A null handle resolves to a usable font until WM_SETFONT arrives; m_fontHandle stays null, so
// WM_GETFONT reports that none was set.
HeaderControl::HeaderControl(HWND hwnd) : m_hwnd(hwnd), m_font(fontFromHandle(nullptr)) {}

// Null before attach and after detach. The pointer is not owning: a caller that may re-enter the
// window needs shared_from_this as well.
HeaderControl* HeaderControl::fromWindow(HWND hwnd) {
    return reinterpret_cast<HeaderControl*>(GetWindowLongPtrW(hwnd, kControlSlot));
}

// The control holds a reference to itself through m_self, which stands for the window's ownership,
// since the window can store only a raw pointer. That cycle lasts until detach breaks it.
void HeaderControl::attach(HWND hwnd) {
    auto control = std::make_shared<HeaderControl>(hwnd);
    control->m_self = control;
    SetWindowLongPtrW(hwnd, kControlSlot, reinterpret_cast<LONG_PTR>(control.get()));
}

void HeaderControl::detach(HWND hwnd) {
    HeaderControl* control = fromWindow(hwnd);
    if (!control) return;
    // The slot is cleared first so that later messages find no control. The reset must come last,
    // because it may delete the object.
    SetWindowLongPtrW(hwnd, kControlSlot, 0);
    control->m_destroyed = true;
    control->m_self.reset();  // a handler still on the stack holds its own reference
}

// ---- Requests ---------------------------------------------------------------------------------

int HeaderControl::insertItem(int index, const HDITEMW* item) {
    // A negative index is refused, while one past the end is accepted and clamped below.
    if (!item || index < 0) return -1;
    HeaderItem added;
    // Fields absent from the mask keep the defaults of HeaderItem. A negative width is stored as
    // 0.
    if (item->mask & HDI_WIDTH) added.width = std::max(0, item->cxy);
    if (item->mask & HDI_TEXT) added.text = item->pszText ? item->pszText : u"";
    if (item->mask & HDI_FORMAT) added.format = item->fmt;
    if (item->mask & HDI_LPARAM) added.lParam = item->lParam;
    // With 3 items, index 10 becomes 3 and the item is appended.
    index = std::min(index, itemCount());
    m_items.insert(m_items.begin() + index, std::move(added));
    // The cached edges must be dropped before geometry() is asked for the new item's rectangle.
    itemsChanged();
    // Keeps the index on the same item: with item 2 held, an insertion at 1 makes it 3. This
    // precedes layoutChanged, whose observer may re-enter.
    if (m_mouse.mode != Mode::Idle && m_mouse.item >= index) ++m_mouse.item;
    invalidateFrom(geometry().itemRect(index).left);
    layoutChanged();
    // Tested afresh, because the observer may have ended the interaction or destroyed the window.
    if (m_mouse.mode != Mode::Idle && !m_destroyed) abandonInteraction();
    return index;
}

bool HeaderControl::deleteItem(int index) {
    if (!validIndex(index)) return false;
    // Read before the erase: once the last item is gone, its index yields an empty rectangle and
    // the left edge would be lost.
    const int left = geometry().itemRect(index).left;
    m_items.erase(m_items.begin() + index);
    itemsChanged();
    invalidateFrom(left);
    // Items after the removed one move down by one, so with item 3 held, deleting 1 makes it 2.
    if (m_mouse.mode != Mode::Idle && m_mouse.item > index) --m_mouse.item;
    layoutChanged();
    if (m_mouse.mode != Mode::Idle && !m_destroyed) abandonInteraction();
    return true;
}

bool HeaderControl::getItem(int index, HDITEMW* item) const {
    if (!item || !validIndex(index)) return false;
    const HeaderItem& stored = m_items[static_cast<size_t>(index)];
    if (item->mask & HDI_WIDTH) item->cxy = stored.width;
    if (item->mask & HDI_FORMAT) item->fmt = stored.format;
    if (item->mask & HDI_LPARAM) item->lParam = stored.lParam;
    if (item->mask & HDI_ORDER) item->iOrder = index;
    // The text is copied into the caller's buffer and cut to fit with its terminator: a cchTextMax
    // of 5 turns "Status" into "Stat". With no buffer or no room the text is skipped, yet the call
    // still succeeds.
    if ((item->mask & HDI_TEXT) && item->pszText && item->cchTextMax > 0) {
        const size_t room = static_cast<size_t>(item->cchTextMax) - 1;
        const size_t length = std::min(room, stored.text.size());
        std::copy_n(stored.text.begin(), length, item->pszText);
        item->pszText[length] = u'\0';
    }
    return true;
}

bool HeaderControl::setItem(int index, const HDITEMW* item) {
    if (!item || !validIndex(index)) return false;
    // Copy the request before any notification: nested handlers may reuse the caller's record.
    FieldUpdate fields;
    // The width is left out of this mask because it takes the path with notifications; other bits
    // are ignored.
    fields.mask = item->mask & (HDI_TEXT | HDI_FORMAT | HDI_LPARAM);
    if (item->mask & HDI_TEXT) fields.text = item->pszText ? item->pszText : u"";
    fields.format = item->fmt;
    fields.lParam = item->lParam;
    // When a width is included, the other fields wait for the parent's consent too, so a refusal
    // leaves the whole item unchanged. Without a width, no notification is sent.
    if (item->mask & HDI_WIDTH) return changeWidth(index, item->cxy, fields);
    applyFields(index, fields);
    return true;
}

bool HeaderControl::getItemRect(int index, RECT* rect) const {
    if (!rect || !validIndex(index)) return false;
    *rect = user::toRECT(geometry().itemRect(index));
    return true;
}

int HeaderControl::hitTest(HDHITTESTINFO* info) const {
    if (!info) return -1;
    // The zone goes to the caller as a flag, and the item both in the record and as the result; it
    // is -1 outside items and dividers.
    const HeaderHit hit = geometry().hitTest({info->pt.x, info->pt.y});
    switch (hit.zone) {
    case HeaderHit::Zone::Item: info->flags = HHT_ONHEADER; break;
    case HeaderHit::Zone::Divider: info->flags = HHT_ONDIVIDER; break;
    case HeaderHit::Zone::Nowhere: info->flags = HHT_NOWHERE; break;
    case HeaderHit::Zone::ToLeft: info->flags = HHT_TOLEFT; break;
    case HeaderHit::Zone::ToRight: info->flags = HHT_TORIGHT; break;
    case HeaderHit::Zone::Above: info->flags = HHT_ABOVE; break;
    case HeaderHit::Zone::Below: info->flags = HHT_BELOW; break;
    }
    info->iItem = hit.item;
    return hit.item;
}

bool HeaderControl::layout(HDLAYOUT* request) const {
    if (!request || !request->prc || !request->pwpos) return false;
    RECT& area = *request->prc;
    const int height = headerHeight(m_font);
    *request->pwpos = WINDOWPOS{m_hwnd,
                                nullptr,
                                area.left,
                                area.top,
                                std::max(0, gfx::saturatingSubtract(area.right, area.left)),
                                height,
                                SWP_NOZORDER | SWP_NOACTIVATE};
    area.top = gfx::saturatingAdd(area.top, height);
    return true;
}

// The handle is kept for WM_GETFONT and resolved once here; the height HDM_LAYOUT reports follows
// the font, and the parent asks for it again when it lays the header out.
void HeaderControl::setFont(HFONT font, bool redraw) {
    m_fontHandle = font;
    m_font = fontFromHandle(font);
    if (redraw) InvalidateRect(m_hwnd, nullptr, TRUE);
}

// ---- Width changes and notifications ------------------------------------------------------------

bool HeaderControl::changeWidth(int index, int width, const FieldUpdate& fields) {
    // Clamped before the parent is asked, so that it judges the width that would really be stored.
    width = std::max(0, width);
    if (notifyWidth(HDN_ITEMCHANGINGW, index, width) != 0) return false;
    // The parent may have removed the item, or the window, while it answered.
    if (m_destroyed || !validIndex(index)) return false;
    // This reference is taken after the send and not used beyond the next one, because a nested
    // insertion could move the items in memory.
    HeaderItem& item = m_items[static_cast<size_t>(index)];
    // An unchanged width skips the repaint and the observer, but both notifications still go out.
    const bool moved = item.width != width;
    if (moved) {
        // An item's left edge does not depend on its own width, so the old value still bounds
        // everything that moves.
        const int left = geometry().itemRect(index).left;
        item.width = width;
        itemsChanged();
        invalidateFrom(left);
    }
    // Done before the observer runs, while the index is still known to be valid, and so that the
    // observer finds the item complete.
    applyFields(index, fields);
    if (moved) layoutChanged();
    // Still a success, since the width was stored before the window went away.
    if (m_destroyed) return true;
    notifyWidth(HDN_ITEMCHANGEDW, index, width);
    return true;
}

// The index must be valid; callers check it. Edges depend on widths only, so the cached geometry
// stays and repainting this one item is enough.
void HeaderControl::applyFields(int index, const FieldUpdate& fields) {
    HeaderItem& item = m_items[static_cast<size_t>(index)];
    bool changed = false;
    if ((fields.mask & HDI_TEXT) && item.text != fields.text) {
        item.text = fields.text;
        changed = true;
    }
    if ((fields.mask & HDI_FORMAT) && item.format != fields.format) {
        item.format = fields.format;
        changed = true;
    }
    if (fields.mask & HDI_LPARAM) item.lParam = fields.lParam;  // not shown
    if (changed) invalidateItem(index);
}

LRESULT HeaderControl::notify(UINT code, int item, HDITEMW* pitem) {
    HWND parent = GetParent(m_hwnd);
    // Without a parent the answer is 0, which the width and tracking paths read as consent.
    if (!parent) return 0;
    NMHEADERW record{};
    record.hdr.hwndFrom = m_hwnd;
    record.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(m_hwnd));
    record.hdr.code = code;
    record.iItem = item;
    record.iButton = 0;
    record.pitem = pitem;
    // Sent synchronously, so the record can live on the stack. The parent may change items or
    // destroy the window before this returns, and callers must check their state again.
    return SendMessageW(parent, WM_NOTIFY, record.hdr.idFrom, reinterpret_cast<LPARAM>(&record));
}

// The record is discarded after the send, so a width that the parent writes into it has no effect.
LRESULT HeaderControl::notifyWidth(UINT code, int item, int width) {
    HDITEMW data{};
    data.mask = HDI_WIDTH;
    data.cxy = width;
    return notify(code, item, &data);
}

void HeaderControl::layoutChanged() {
    // The observer runs synchronously and may re-enter, hence the checks of m_destroyed after
    // calls to this method.
    if (m_observer) m_observer->headerLayoutChanged(m_hwnd);
}

gfx::Size HeaderControl::clientSize() const {
    RECT client{};
    GetClientRect(m_hwnd, &client);
    return {static_cast<int>(client.right - client.left), static_cast<int>(client.bottom - client.top)};
}

const HeaderGeometry& HeaderControl::geometry() const {
    const gfx::Size client = clientSize();
    const int zone = headerDividerZone();
    // A resize or a change of scale is noticed here, but a change of items is not: code that
    // alters m_items must call itemsChanged. The returned reference lasts only until the next
    // rebuild or reset.
    if (!m_geometry || m_geometry->client() != client || m_geometry->dividerZone() != zone)
        m_geometry.emplace(m_items, client, zone);
    return *m_geometry;
}

void HeaderControl::invalidateFrom(int left) {
    const gfx::Size client = clientSize();
    // Nothing visible moves when the edge lies beyond the client area. Otherwise the area runs to
    // the right end, which also clears the space left by a narrowed or deleted item.
    if (left >= client.width) return;
    const RECT area{std::max(0, left), 0, client.width, client.height};
    InvalidateRect(m_hwnd, &area, TRUE);
}

void HeaderControl::invalidateItem(int index) {
    const gfx::Rect r = geometry().itemRect(index);
    // A missing or zero-width item has an empty rectangle, so callers may pass an index whose item
    // is gone.
    if (r.isEmpty()) return;
    const RECT area = user::toRECT(r);
    InvalidateRect(m_hwnd, &area, TRUE);
}

// ---- Mouse ----------------------------------------------------------------------------------------

void HeaderControl::onLButtonDown(gfx::Point point) {
    if (m_mouse.mode != Mode::Idle) return;
    const HeaderHit hit = geometry().hitTest(point);
    if (hit.zone == HeaderHit::Zone::Divider) beginTrack(hit.item, point.x);
    else if (hit.zone == HeaderHit::Zone::Item) press(hit.item);
}

void HeaderControl::onLButtonDblClk(gfx::Point point) {
    // With CS_DBLCLKS this message replaces the second button-down. An item therefore treats it as
    // a press, so that rapid clicks all count, while a divider reports it and starts no drag.
    if (m_mouse.mode != Mode::Idle) return;
    const HeaderHit hit = geometry().hitTest(point);
    if (hit.zone == HeaderHit::Zone::Divider) notify(HDN_DIVIDERDBLCLICKW, hit.item, nullptr);
    else if (hit.zone == HeaderHit::Zone::Item) press(hit.item);
}

void HeaderControl::onMouseMove(gfx::Point point) {
    if (m_mouse.mode == Mode::Tracking) {
        // Stored before the notifications, because a capture lost while they run ends the drag
        // with this width.
        m_mouse.lastWidth = trackedWidth(point.x);
        changeWidth(m_mouse.item, m_mouse.lastWidth, {});
        // Paints at once, so that the divider keeps up with the pointer instead of waiting for the
        // message queue to empty.
        if (!m_destroyed) UpdateWindow(m_hwnd);
    } else if (m_mouse.mode == Mode::Pressed) {
        const bool over = geometry().itemRect(m_mouse.item).contains(point);
        // Repaints only when the pointer enters or leaves the pressed item, not on every move.
        if (over != m_mouse.over) {
            m_mouse.over = over;
            invalidateItem(m_mouse.item);
        }
    }
}

void HeaderControl::onLButtonUp(gfx::Point point) {
    // The release point gives the final width, which may differ from that of the last move.
    if (m_mouse.mode == Mode::Tracking) endTrack(trackedWidth(point.x));
    else if (m_mouse.mode == Mode::Pressed) endPress(geometry().itemRect(m_mouse.item).contains(point));
}

void HeaderControl::onCaptureChanged(HWND newCapture) {
    // Taking the capture again for this same window is not a loss and must not end the
    // interaction.
    if (newCapture != m_hwnd) returnToIdle();
}

void HeaderControl::onCancelMode() { returnToIdle(); }

bool HeaderControl::onSetCursor(UINT hitTest) {
    const HCURSOR columnResize = user::columnResizeCursor();
    if (m_mouse.mode == Mode::Tracking) {
        SetCursor(columnResize);
        return true;
    }
    if (hitTest != HTCLIENT) return false;
    POINT cursor{};
    if (!GetCursorPos(&cursor) || !ScreenToClient(m_hwnd, &cursor)) return false;
    if (geometry().hitTest({cursor.x, cursor.y}).zone != HeaderHit::Zone::Divider) return false;
    SetCursor(columnResize);
    return true;
}

void HeaderControl::beginTrack(int item, int pressX) {
    if (notifyWidth(HDN_BEGINTRACKW, item, m_items[static_cast<size_t>(item)].width) != 0) return;
    // While answering, the parent may have destroyed the window, removed the item or caused
    // another interaction to start.
    if (m_destroyed || !validIndex(item) || m_mouse.mode != Mode::Idle) return;
    SetCapture(m_hwnd);
    // Read again, because the parent may have changed the width during its answer. It also serves
    // as the last width, so a drag cancelled before any move reports the starting width.
    const int width = m_items[static_cast<size_t>(item)].width;
    m_mouse = MouseState{Mode::Tracking, item, screenX(pressX), width, width, false};
}

int HeaderControl::screenX(int clientX) const {
    POINT point{clientX, 0};
    ClientToScreen(m_hwnd, &point);
    return point.x;
}

int HeaderControl::trackedWidth(int x) const {
    // From the press, never from the last step, so that the width cannot drift; and on the screen,
    // since the header itself moves when a change scrolls its list: a list scrolled to its right end
    // scrolls back as a column narrows, and a distance in the header's own coordinates would count
    // that movement again on every step, collapsing the column.
    const long long width = static_cast<long long>(m_mouse.startWidth) + screenX(x) - m_mouse.pressX;
    // With a start width of 100 and a press at screen x 500, a pointer at 530 gives 130; at 380
    // the sum is -20, which becomes 0. The 64-bit sum cannot overflow before the clamp.
    return static_cast<int>(std::clamp<long long>(width, 0, INT_MAX));
}

void HeaderControl::endTrack(int finalWidth) {
    const int item = m_mouse.item;
    m_mouse = MouseState{};  // idle first: the notifications and the capture release may re-enter
    if (!validIndex(item)) {
        // The item no longer exists, so the parent learns that the drag ended but gets no width.
        notify(HDN_ENDTRACKW, item, nullptr);
    } else {
        notifyWidth(HDN_ENDTRACKW, item, finalWidth);
        // The final width once more as an ordinary change, after the drag has ended: a parent
        // that reacts only outside a drag sees where the divider came to rest.
        if (!m_destroyed && validIndex(item)) changeWidth(item, finalWidth, {});
        if (!m_destroyed) UpdateWindow(m_hwnd);
    }
    // Releases only a capture that is still ours; the parent may have given it to another window.
    // The mode is already Idle, so the resulting WM_CAPTURECHANGED does nothing.
    if (!m_destroyed && GetCapture() == m_hwnd) ReleaseCapture();
}

void HeaderControl::press(int item) {
    SetCapture(m_hwnd);
    // The pointer counts as over the item from the start, so it is drawn pushed at once. The zeros
    // are fields that only tracking uses.
    m_mouse = MouseState{Mode::Pressed, item, 0, 0, 0, true};
    invalidateItem(item);
}

void HeaderControl::endPress(bool click) {
    const int item = m_mouse.item;
    // Reset before the release: ReleaseCapture sends WM_CAPTURECHANGED, which would otherwise
    // enter this method again through returnToIdle.
    m_mouse = MouseState{};
    invalidateItem(item);
    if (GetCapture() == m_hwnd) ReleaseCapture();
    // The click comes last, with the capture already released, so the parent can open a menu or
    // dialog from it, or destroy the window.
    if (click && !m_destroyed && validIndex(item)) notify(HDN_ITEMCLICKW, item, nullptr);
}

void HeaderControl::abandonInteraction() {
    // Items came or went under a press or a drag: the dividers moved under the pointer, the item may be
    // gone, or the dragged one may have become the last, whose divider a parent may not let the user
    // drag. End as for a lost capture, with no width to report.
    const Mode mode = m_mouse.mode;
    const int item = m_mouse.item;
    m_mouse = MouseState{};
    // Only a drag announced its beginning, so only a drag reports an end; a press is dropped
    // without a click.
    if (mode == Mode::Tracking) notify(HDN_ENDTRACKW, item, nullptr);
    if (!m_destroyed && GetCapture() == m_hwnd) ReleaseCapture();
}

void HeaderControl::returnToIdle() {
    // No pointer position comes with a lost capture or a cancel, so the latest move's width is
    // final. In Idle nothing happens, which makes nested calls harmless.
    if (m_mouse.mode == Mode::Tracking) endTrack(m_mouse.lastWidth);
    else if (m_mouse.mode == Mode::Pressed) endPress(false);
}

// ---- Painting -------------------------------------------------------------------------------------

void HeaderControl::onPaint() {
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(m_hwnd, &paint);
    if (gfx::Canvas* canvas = user::canvasFromDC(dc)) {
        // The item is drawn pushed only while the pointer is over it; -1 means none.
        const int pressed = m_mouse.mode == Mode::Pressed && m_mouse.over ? m_mouse.item : -1;
        const gfx::Rect update = user::fromRECT(paint.rcPaint);
        paintHeader(*canvas, HeaderPaintInput{geometry(), m_items, m_font, pressed, update});
    }
    // Must run even when there is no canvas, since every BeginPaint needs its EndPaint.
    EndPaint(m_hwnd, &paint);
}

}  // namespace platform::comctl
