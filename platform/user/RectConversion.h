// Rectangles across the C edge: the platform's RECT and the geometry value type, one edge convention.
#pragma once

#include "platform/gfx/Geometry.h"
#include "platform/win32/Records.h"

namespace platform::user {

inline RECT toRECT(const gfx::Rect& r) { return RECT{r.left, r.top, r.right, r.bottom}; }
inline gfx::Rect fromRECT(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

}  // namespace platform::user
