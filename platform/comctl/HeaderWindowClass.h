// The header control's entry points: registering "SysHeader32" and the height rule it lays out with.
//
// The header is a horizontal row of items (width, text, format, lParam; order = index) that the
// list view creates as its child with control id 0. Widths live here: every width change, by
// HDM_SETITEMW or by a divider drag, goes HDN_ITEMCHANGINGW -> change -> observer -> HDN_ITEMCHANGEDW,
// synchronously, to the parent.
//
// Results for misuse: an item index outside 0..count-1 or a null record makes HDM_GETITEMW,
// HDM_SETITEMW, HDM_DELETEITEM and HDM_GETITEMRECT return FALSE and change nothing; HDM_INSERTITEMW
// returns -1 for a null record or a negative index and appends for an index past the end.
#pragma once

#include "platform/gfx/Canvas.h"

namespace platform::comctl {

// Registers the header's window class (WC_HEADERW); any number of calls register it once.
void registerHeaderClass();

// The spacings below are the figures at 96 dpi; the functions give them at the display's scale.

// Pixels above and below the text line. The header is lineHeight(font) + 2 * this tall, and
// HDM_LAYOUT reports exactly that height, so the list view places its rows below it.
inline constexpr int kHeaderTextPadding = 4;
int headerHeight(const gfx::Font& font);

// A divider can be grabbed this many pixels on either side of an item's right edge: the pixels
// right - zone .. right + zone - 1 in header client coordinates.
inline constexpr int kHeaderDividerZone = 5;
int headerDividerZone();

// Space between an item's left edge and its text (and between the text and the right edge).
inline constexpr int kHeaderTextMargin = 6;
int headerTextMargin();

// How far the separator at an item's right edge stays from the top and the bottom line, at the scale
// (kHeaderSeparatorInset at 96 dpi).
int headerSeparatorInset();

}  // namespace platform::comctl
