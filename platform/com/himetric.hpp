#pragma once
// The measures a control and its OLE container give sizes in: twips (1440 to
// the inch) and HIMETRIC, hundredths of a millimetre (2540 to the inch).
#include <cmath>

namespace pixmura::platform {

inline constexpr int kHimetricPerInch = 2540;
inline constexpr float kHimetricPerTwip = static_cast<float>(kHimetricPerInch) / 1440.0f;

// Rounded to the nearest HIMETRIC, halves away from zero.
inline long himetricOfTwips(float twips) { return std::lround(twips * kHimetricPerTwip); }
inline float twipsOfHimetric(long himetric) { return static_cast<float>(himetric) / kHimetricPerTwip; }

}  // namespace pixmura::platform
