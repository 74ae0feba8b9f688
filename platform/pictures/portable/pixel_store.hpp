#pragma once
// Memory for the pixels of a picture or a surface, and for the files they come from. Growing it leaves the new
// words unset, since every user writes them all before reading; large blocks ask
// the kernel for huge pages, so filling them costs few page faults.
#include <sys/mman.h>

#include <cstddef>
#include <cstdlib>
#include <new>
#include <utility>
#include <vector>

#include "pixmura/platform/pictures/colorref.hpp"

namespace pixmura::platform {

template <class T>
struct PixelAllocator {
  using value_type = T;
  static constexpr std::size_t kHugePage = std::size_t{2} << 20;

  PixelAllocator() = default;
  template <class U>
  PixelAllocator(const PixelAllocator<U>&) noexcept {}  // NOLINT(google-explicit-constructor)

  T* allocate(std::size_t n) {
    const std::size_t bytes = n * sizeof(T);
    if (bytes < 2 * kHugePage) return std::allocator<T>{}.allocate(n);
    const std::size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    void* p = std::aligned_alloc(kHugePage, rounded);
    if (p == nullptr) throw std::bad_alloc();
    ::madvise(p, rounded, MADV_HUGEPAGE);  // a hint: without it the block just costs more faults
    return static_cast<T*>(p);
  }
  void deallocate(T* p, std::size_t n) noexcept {
    if (n * sizeof(T) < 2 * kHugePage)
      std::allocator<T>{}.deallocate(p, n);
    else
      std::free(p);
  }
  // Default-initialised, not value-initialised: a word is left as it is.
  template <class U>
  void construct(U* p) noexcept {
    ::new (static_cast<void*>(p)) U;
  }
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
  friend bool operator==(const PixelAllocator&, const PixelAllocator&) { return true; }
};

using PixelStore = std::vector<PixelWord, PixelAllocator<PixelWord>>;
using ByteStore = std::vector<std::byte, PixelAllocator<std::byte>>;

}  // namespace pixmura::platform
