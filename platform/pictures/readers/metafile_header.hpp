#pragma once
// What is checked of a metafile before the system's pictures are given it: a
// header of its kind, records that lie inside the file, a frame of at least one
// pixel each way that a picture of the budget could hold.
#include <cstddef>
#include <span>

namespace pixmura::platform {

// Rejects (481) a placeable WMF or EMF whose header does not hold; 7 when its
// frame at the screen's usual 96 pixels per inch would pass the budget.
void checkMetafileHeader(std::span<const std::byte> content);

}  // namespace pixmura::platform
