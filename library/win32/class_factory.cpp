/*
 * Hands out the one COM factory that creates the control's instances. References and explicit
 * locks feed the same server count, so a client holding one reference and one LockServer(TRUE)
 * must undo both.
 */
#include "library/win32/class_factory.hpp"

#include "library/win32/pixmura_com_object.hpp"
#include "platform/com/win32/com_implementation.hpp"
#include "platform/hosting/class_factory.hpp"

namespace pixmura::win32 {

namespace {

// Not deleted: it lives as long as the library, and its references count as
// locks of the server.
class PixmuraClassFactory final : public platform::ComImplementation<platform::AlsoAnswers<>, IClassFactory> {
 public:
  STDMETHODIMP_(ULONG) AddRef() override {
    platform::ServerCounts::lock();
    // A fixed number, since no count is kept here; Release likewise never reports 0, as nothing is
    // destroyed.
    return 2;
  }
  STDMETHODIMP_(ULONG) Release() override {
    platform::ServerCounts::unlock();
    return 1;
  }

  STDMETHODIMP CreateInstance(IUnknown* outer, REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    return PixmuraComObject::create(iid, object);
  }
  STDMETHODIMP LockServer(BOOL lock) override {
    if (lock)
      platform::ServerCounts::lock();
    else
      platform::ServerCounts::unlock();
    return S_OK;
  }
};

}  // namespace

IClassFactory& pixmuraClassFactory() {
  // Callers receive a plain reference that counts nothing; they take a counted one through
  // QueryInterface.
  static PixmuraClassFactory factory;
  return factory;
}

}  // namespace pixmura::win32
