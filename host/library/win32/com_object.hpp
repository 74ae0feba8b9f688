#pragma once
// The IUnknown of the host's own COM objects: a reference count, and
// QueryInterface for the interfaces the object derives from, plus whatever
// otherInterface answers (base interfaces such as IOleWindow, an event
// interface answered as IDispatch). Objects live on the apartment's one thread.
#include <windows.h>
#include <unknwn.h>

namespace pixmura::host::windows {

template <typename First, typename... Rest>
class ComObject : public First, public Rest... {
 public:
  ComObject() = default;
  ComObject(const ComObject&) = delete;
  ComObject& operator=(const ComObject&) = delete;

  STDMETHODIMP QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (iid == IID_IUnknown)
      *object = static_cast<IUnknown*>(static_cast<First*>(this));
    else if (!((*object = interfaceOf<First>(iid)) || ... || (*object = interfaceOf<Rest>(iid))))
      *object = otherInterface(iid);
    if (!*object) return E_NOINTERFACE;
    static_cast<IUnknown*>(*object)->AddRef();
    return S_OK;
  }
  STDMETHODIMP_(ULONG) AddRef() override { return ++references_; }
  STDMETHODIMP_(ULONG) Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

 protected:
  virtual ~ComObject() = default;
  virtual void* otherInterface(REFIID) { return nullptr; }

 private:
  template <typename Interface>
  void* interfaceOf(REFIID iid) {
    return iid == __uuidof(Interface) ? static_cast<Interface*>(this) : nullptr;
  }

  ULONG references_ = 1;  // the creator's
};

}  // namespace pixmura::host::windows
