// The state of one header window: its items, font, observer and mouse interaction, with a typed
// handler for each request and input message that the window procedure unpacks.
//
// Call flow of a width change (HDM_SETITEMW with HDI_WIDTH, or one step of a divider drag):
//   changeWidth -> HDN_ITEMCHANGINGW to the parent (non-zero result: stop)
//               -> store the width, invalidate from the item's left edge rightwards
//               -> observer->headerLayoutChanged -> HDN_ITEMCHANGEDW.
// The parent may send further requests from inside either notification, so nothing here holds an
// iterator or reference into m_items across a SendMessageW; state is read again after each send.
//
// Mouse interaction is a small state machine:
//   Idle     --press on a divider, BEGINTRACK accepted--> Tracking (capture; press x, start width)
//   Idle     --press on an item-->                          Pressed  (capture; item drawn pushed)
//   Tracking --move--> width = max(0, start + x - press x), changeWidth, UpdateWindow
//   Tracking --release / lost capture / cancel mode--> Idle, ENDTRACK, changeWidth with the final
//            width (from the release point, else the last move's), so a parent that ignores
//            tracking still sees the drag's result as an ordinary CHANGING/CHANGED pair
//   Pressed  --release over the item--> ITEMCLICK, Idle;  lost capture / cancel mode --> Idle
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/comctl/HeaderGeometry.h"
#include "platform/comctl/HeaderItem.h"
#include "platform/comctl/HeaderObserver.h"
#include "platform/gfx/Canvas.h"
#include "platform/win32/Win32.h"

namespace platform::comctl {

class HeaderControl : public std::enable_shared_from_this<HeaderControl> {
public:
    explicit HeaderControl(HWND hwnd);

    // Window lifetime: the window keeps the control alive until WM_NCDESTROY; a handler that is
    // still running then keeps its own reference (see the window procedure).
    static HeaderControl* fromWindow(HWND hwnd);
    static void attach(HWND hwnd);
    static void detach(HWND hwnd);
    void markDestroyed() { m_destroyed = true; }

    // Requests.
    int itemCount() const { return static_cast<int>(m_items.size()); }
    int insertItem(int index, const HDITEMW* item);
    bool deleteItem(int index);
    bool getItem(int index, HDITEMW* item) const;
    bool setItem(int index, const HDITEMW* item);
    bool getItemRect(int index, RECT* rect) const;
    int hitTest(HDHITTESTINFO* info) const;
    bool layout(HDLAYOUT* layout) const;
    void setFont(HFONT font, bool redraw);
    HFONT font() const { return m_fontHandle; }
    void setObserver(HeaderObserver* observer) { m_observer = observer; }

    // Input and painting.
    void onLButtonDown(gfx::Point point);
    void onLButtonDblClk(gfx::Point point);
    void onMouseMove(gfx::Point point);
    void onLButtonUp(gfx::Point point);
    void onCaptureChanged(HWND newCapture);
    void onCancelMode();
    bool onSetCursor(UINT hitTest);  // true when the header chose the cursor itself
    void onPaint();

private:
    enum class Mode { Idle, Pressed, Tracking };
    struct MouseState {
        Mode mode = Mode::Idle;
        int item = -1;
        int pressX = 0;  // screen x of the press (Tracking)
        int startWidth = 0;  // the item's width at the press (Tracking)
        int lastWidth = 0;  // the width the latest move asked for (Tracking)
        bool over = false;  // the pointer is over the pressed item (Pressed)
    };

    // What HDM_SETITEMW asks to change besides the width.
    struct FieldUpdate {
        UINT mask = 0;
        std::u16string text;
        int format = 0;
        LPARAM lParam = 0;
    };

    bool validIndex(int index) const { return index >= 0 && index < itemCount(); }
    // Built once for the items, the client size and the divider zone it was made for; every change
    // of the items drops it. A list reads each of its columns' rectangles on every paint.
    const HeaderGeometry& geometry() const;
    void itemsChanged() { m_geometry.reset(); }
    gfx::Size clientSize() const;

    bool changeWidth(int index, int width, const FieldUpdate& fields);
    void applyFields(int index, const FieldUpdate& fields);
    LRESULT notify(UINT code, int item, HDITEMW* pitem);
    LRESULT notifyWidth(UINT code, int item, int width);
    void layoutChanged();
    void invalidateFrom(int left);
    void invalidateItem(int index);

    void beginTrack(int item, int pressX);
    int screenX(int clientX) const;
    int trackedWidth(int x) const;
    void endTrack(int finalWidth);
    void press(int item);
    void endPress(bool click);
    void returnToIdle();
    void abandonInteraction();

    HWND m_hwnd;
    std::vector<HeaderItem> m_items;
    mutable std::optional<HeaderGeometry> m_geometry;
    gfx::Font m_font;
    HFONT m_fontHandle = nullptr;
    HeaderObserver* m_observer = nullptr;
    MouseState m_mouse;
    bool m_destroyed = false;
    std::shared_ptr<HeaderControl> m_self;  // the window's reference
};

}  // namespace platform::comctl
