// The scale's conversions, rounded as the platform's MulDiv rounds.
#include "platform/user/DisplayScale.h"

#include <algorithm>

#include "platform/user/DialogUnits.h"

namespace platform::user {

DisplayScale::DisplayScale(int dpi) : m_dpi(std::clamp(dpi, kMinDpi, kMaxDpi)) {}

int DisplayScale::pixels(int basePixels) const { return isBase() ? basePixels : mulDiv(basePixels, m_dpi, kBaseDpi); }

int DisplayScale::pointsToPixels(int points) const { return mulDiv(points, m_dpi, 72); }

}  // namespace platform::user
