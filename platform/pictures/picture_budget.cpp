// The process-wide budget, alone in its file: a program that takes the decoders'
// checks from the platform's archive never takes a second budget with them.
#include <atomic>

#include "pixmura/platform/pictures/picture_limits.hpp"

namespace pixmura::platform {

namespace {

std::atomic<std::uint64_t> budgetInBytes{kDefaultPictureMemoryBudget};

}  // namespace

std::uint64_t pictureMemoryBudget() noexcept { return budgetInBytes.load(std::memory_order_relaxed); }

void setPictureMemoryBudget(std::uint64_t bytes) noexcept {
  budgetInBytes.store(bytes, std::memory_order_relaxed);
}

}  // namespace pixmura::platform
