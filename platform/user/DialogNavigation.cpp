// Walking a dialog's children in their z-order, which is their creation order: the template's order.
#include "platform/user/DialogNavigation.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/user/Mnemonics.h"

namespace platform::user {

namespace {

// Chooses the control that keyboard input should move to, by tab order, group or caption mnemonic.
// Each of the three searches copies the dialog's child list into a vector, then walks it by index,
// testing candidates by their current styles and their WM_GETDLGCODE answers. They only return a
// window and leave setting the focus to the caller. Nothing is remembered between calls.
DWORD styleOf(HWND hwnd) { return static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)); }

// Only direct children are collected, so a control nested inside another child is not seen by the
// searches.
std::vector<HWND> controlsOf(HWND dialog) {
    std::vector<HWND> controls;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        controls.push_back(child);
    return controls;
}

std::u16string captionOf(HWND hwnd) {
    const int length = GetWindowTextLengthW(hwnd);
    if (length <= 0) return {};
    std::u16string text(static_cast<std::size_t>(length) + 1, u'\0');
    // The buffer has room for the NUL; the resize drops it and cuts the text to the count really
    // copied.
    text.resize(static_cast<std::size_t>(std::max(0, GetWindowTextW(hwnd, text.data(), length + 1))));
    return text;
}

bool isStatic(HWND hwnd) { return (SendMessageW(hwnd, WM_GETDLGCODE, 0, 0) & DLGC_STATIC) != 0; }

}  // namespace

bool isReachable(HWND control) {
    const DWORD style = styleOf(control);
    return (style & WS_VISIBLE) && !(style & WS_DISABLED);
}

HWND nextTabItem(HWND dialog, HWND from, bool previous) {
    std::vector<HWND> controls = controlsOf(dialog);
    if (previous) std::reverse(controls.begin(), controls.end());
    const auto start = std::find(controls.begin(), controls.end(), from);
    const std::size_t count = controls.size();
    // With four controls and `from` at index 1, the visits are 2, 3, 0, 1: `from` comes last and
    // is returned when it is the only tab stop. An empty list never enters the loop, so the modulo
    // never sees zero.
    const std::size_t first = start == controls.end() ? 0 : static_cast<std::size_t>(start - controls.begin()) + 1;
    for (std::size_t step = 0; step < count; ++step) {
        const HWND candidate = controls[(first + step) % count];
        if ((styleOf(candidate) & WS_TABSTOP) && isReachable(candidate)) return candidate;
    }
    return nullptr;
}

HWND nextGroupItem(HWND dialog, HWND from, bool previous) {
    const std::vector<HWND> controls = controlsOf(dialog);
    const auto at = std::find(controls.begin(), controls.end(), from);
    if (at == controls.end()) return nullptr;
    // The group: back to its WS_GROUP control, forward to before the next one.
    auto begin = at;
    while (begin != controls.begin() && !(styleOf(*begin) & WS_GROUP)) --begin;
    // Starts past `from`, so that WS_GROUP on `from` itself opens its group instead of ending it.
    auto end = at + 1;
    while (end != controls.end() && !(styleOf(*end) & WS_GROUP)) ++end;
    std::vector<HWND> group(begin, end);
    if (previous) std::reverse(group.begin(), group.end());
    const std::size_t index = static_cast<std::size_t>(std::find(group.begin(), group.end(), from) - group.begin());
    for (std::size_t step = 1; step < group.size(); ++step) {
        const HWND candidate = group[(index + step) % group.size()];
        if (isReachable(candidate) && !isStatic(candidate)) return candidate;
    }
    return from;
}

HWND mnemonicTarget(HWND dialog, char32_t key, bool& isButton) {
    isButton = false;
    const char32_t wanted = mnemonicKey(key);
    if (!wanted) return nullptr;
    const std::vector<HWND> controls = controlsOf(dialog);
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const HWND control = controls[i];
        if (!isReachable(control)) continue;
        const bool label = isStatic(control);
        // The low style bits mean different things in each window class, so SS_NOPREFIX is tested
        // on statics only.
        if (label && (styleOf(control) & SS_NOPREFIX)) continue;
        if (mnemonicOf(captionOf(control)) != wanted) continue;
        if (!label) {
            // Set only on a direct match: a button reached through the label before it leaves
            // isButton false.
            isButton = (SendMessageW(control, WM_GETDLGCODE, 0, 0) & DLGC_BUTTON) != 0;
            return control;
        }
        // A label names the control that follows it.
        for (std::size_t j = i + 1; j < controls.size(); ++j)
            if (isReachable(controls[j]) && !isStatic(controls[j])) return controls[j];
        // The first matching label settles the search, even when no control after it can take the
        // focus.
        return nullptr;
    }
    return nullptr;
}

}  // namespace platform::user
