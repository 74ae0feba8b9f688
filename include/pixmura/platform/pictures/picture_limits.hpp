#pragma once
// How much memory loading one picture may take: the file's bytes, the pixels and
// every buffer a decoder works with, counted before any of them is allocated. A
// picture that would need more is refused with 7 "Out of memory", the error a
// host also meets when the system itself runs out, so that "too big" never reads
// as "broken" (481 "Invalid picture"). The default leaves a 32-bit process room
// for the surfaces the picture is then assigned to.
#include <cstdint>

#include "pixmura/config/export.hpp"

namespace pixmura::platform {

inline constexpr std::uint64_t kDefaultPictureMemoryBudget = std::uint64_t{256} << 20;

// For every load that starts afterwards, in any thread.
PIXMURA_API std::uint64_t pictureMemoryBudget() noexcept;
PIXMURA_API void setPictureMemoryBudget(std::uint64_t bytes) noexcept;

}  // namespace pixmura::platform
