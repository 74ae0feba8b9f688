#pragma once
// One reference to a COM object, released when it goes.
#include <utility>

#include "platform/com/com_types.hpp"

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
  // Adds a reference of its own.
  static ComRef share(Interface* object) {
    if (object) object->AddRef();
    return adopt(object);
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
  void reset() {
    if (object_) std::exchange(object_, nullptr)->Release();
  }

  // Where a function that returns a new reference writes it.
  Interface** put() {
    reset();
    return &object_;
  }
  void** putVoid() { return reinterpret_cast<void**>(put()); }

  // The object's interface iid (Other's), or empty when it has none.
  template <typename Other>
  ComRef<Other> query(const _GUID& iid) const {
    ComRef<Other> other;
    if (object_ && object_->QueryInterface(iid, other.putVoid()) < 0) other.reset();
    return other;
  }

 private:
  Interface* object_ = nullptr;
};

}  // namespace pixmura::platform
