#pragma once
// The one IUnknown of every COM object the project writes (the control, its
// class factory and connection points, the platform's and the host's objects):
// a reference count that deletes the object with its last reference, and
// QueryInterface over the interfaces the object lists, and over the interfaces
// those derive from (IUnknown, IDispatch of a dual interface, IPersist, ...),
// reached through the first listed interface that derives from them. An object
// whose references are another's, or that is never deleted, overrides AddRef
// and Release and keeps QueryInterface.
#include <objbase.h>

#include <atomic>
#include <type_traits>

namespace pixmura::platform {

// Base interfaces an object answers for besides the ones it implements.
template <typename... Bases>
struct AlsoAnswers {};

template <typename Also, typename... Interfaces>
class ComImplementation;

template <typename... Bases, typename... Interfaces>
class ComImplementation<AlsoAnswers<Bases...>, Interfaces...> : public Interfaces... {
 public:
  STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    ((*out = *out ? *out : (iid == __uuidof(Interfaces) ? static_cast<Interfaces*>(this) : nullptr)), ...);
    ((*out = *out ? *out : (iid == __uuidof(Bases) ? asBase<Bases>() : nullptr)), ...);
    if (!*out && iid == IID_IUnknown) *out = asBase<IUnknown>();
    if (!*out) return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }
  STDMETHODIMP_(ULONG) AddRef() override { return ++references_; }
  // A new reference unless the last one has gone (the object is on its way
  // out): for a table that finds objects without holding them.
  bool addRefUnlessGone() noexcept {
    ULONG count = references_.load();
    while (count != 0)
      if (references_.compare_exchange_weak(count, count + 1)) return true;
    return false;
  }
  STDMETHODIMP_(ULONG) Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;  // the destructor is virtual
    return left;
  }

 protected:
  // Created with one reference, its creator's.
  ComImplementation() = default;
  virtual ~ComImplementation() = default;
  ComImplementation(const ComImplementation&) = delete;
  ComImplementation& operator=(const ComImplementation&) = delete;

  // The object as Base, through the first of its interfaces that derives from it.
  template <typename Base>
  Base* asBase() {
    Base* found = nullptr;
    ((found = found ? found : through<Base, Interfaces>()), ...);
    return found;
  }

 private:
  template <typename Base, typename Interface>
  Base* through() {
    if constexpr (std::is_base_of_v<Base, Interface>) return static_cast<Interface*>(this);
    else return nullptr;
  }

  std::atomic<ULONG> references_{1};
};

}  // namespace pixmura::platform
