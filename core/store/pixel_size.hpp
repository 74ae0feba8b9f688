#pragma once
#include <cstdint>

namespace pixmura::store {

// A surface's extent in twips as whole pixels: the quotient in single precision,
// rounded half to even into 16 bits (6 "Overflow" outside them).
std::int16_t pixelsOfTwips(float twips, float twipsPerPixel);

}  // namespace pixmura::store
