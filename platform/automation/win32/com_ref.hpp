#pragma once
// One reference to a COM object, released when it goes.
#include <unknwn.h>

#include <utility>

namespace pixmura::platform {

template <typename Interface>
class ComRef {
 public:
  ComRef() = default;
  // Takes over the caller's reference.
  static ComRef adopt(Interface* object) {
    ComRef ref;
    ref.object_ = object;
    return ref;
  }
  ~ComRef() { reset(); }
  ComRef(ComRef&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  ComRef& operator=(ComRef&& other) noexcept {
    if (this != &other) {
      reset();
      object_ = std::exchange(other.object_, nullptr);
    }
    return *this;
  }
  ComRef(const ComRef&) = delete;
  ComRef& operator=(const ComRef&) = delete;

  Interface* get() const { return object_; }
  Interface* operator->() const { return object_; }
  explicit operator bool() const { return object_ != nullptr; }
  // Hands the reference to the caller.
  Interface* release() { return std::exchange(object_, nullptr); }

  // Where a function that returns a new reference writes it.
  Interface** put() {
    reset();
    return &object_;
  }
  void** putVoid() { return reinterpret_cast<void**>(put()); }

 private:
  void reset() {
    if (object_) std::exchange(object_, nullptr)->Release();
  }

  Interface* object_ = nullptr;
};

}  // namespace pixmura::platform
