#pragma once
// Memory for the pixels of a picture or a surface, and for the files they come from. Growing it leaves the new
// words unset, since every user writes them all before reading; large blocks ask
// the kernel for huge pages where it has them, so filling them costs few page faults.
#ifndef _WIN32
#include <sys/mman.h>
#endif

#include <cstddef>
#include <cstdlib>
#include <new>
#include <utility>
#include <vector>

#include "pixmura/platform/pictures/colorref.hpp"

namespace pixmura::platform {

inline constexpr std::size_t kHugePage = std::size_t{2} << 20;

#ifdef _WIN32
// Large pages there need a privilege a control does not have: the heap it is.
inline constexpr bool kHugePages = false;
inline void* hugePageBlock(std::size_t) { throw std::bad_alloc(); }
#else
inline constexpr bool kHugePages = true;
inline void* hugePageBlock(std::size_t rounded) {
  void* p = std::aligned_alloc(kHugePage, rounded);
  if (p == nullptr) throw std::bad_alloc();
  ::madvise(p, rounded, MADV_HUGEPAGE);  // a hint: without it the block just costs more faults
  return p;
}
#endif

inline bool inHugePages(std::size_t bytes) { return kHugePages && bytes >= 2 * kHugePage; }

template <class T>
struct PixelAllocator {
  using value_type = T;

  PixelAllocator() = default;
  template <class U>
  PixelAllocator(const PixelAllocator<U>&) noexcept {}  // NOLINT(google-explicit-constructor)

  T* allocate(std::size_t n) {
    const std::size_t bytes = n * sizeof(T);
    if (!inHugePages(bytes)) return std::allocator<T>{}.allocate(n);
    return static_cast<T*>(hugePageBlock((bytes + kHugePage - 1) / kHugePage * kHugePage));
  }
  void deallocate(T* p, std::size_t n) noexcept {
    if (inHugePages(n * sizeof(T)))
      std::free(p);
    else
      std::allocator<T>{}.deallocate(p, n);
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
