#pragma once
// The control's connection points: its events (__Pixmura), whose sinks the
// control's own event connections fire, and property change notifications
// (IPropertyNotifySink). Each is part of the control: its references are the
// control's.
#include <ocidl.h>

#include <utility>
#include <vector>

#include "platform/com/com_ref.hpp"
#include "platform/com/win32/com_implementation.hpp"
#include "platform/hosting/event_connections.hpp"

namespace pixmura::win32 {

// Its references are its container's.
class ConnectionPoint : public platform::ComImplementation<platform::AlsoAnswers<>, IConnectionPoint> {
 public:
  ConnectionPoint(IConnectionPointContainer& container, const IID& iid) : container_(container), iid_(iid) {}

  const IID& iid() const { return iid_; }

  STDMETHODIMP_(ULONG) AddRef() override { return container_.AddRef(); }
  STDMETHODIMP_(ULONG) Release() override { return container_.Release(); }
  STDMETHODIMP GetConnectionInterface(IID* iid) override;
  STDMETHODIMP GetConnectionPointContainer(IConnectionPointContainer** container) override;
  STDMETHODIMP Advise(IUnknown* sink, DWORD* cookie) override;
  STDMETHODIMP Unadvise(DWORD cookie) override;
  // Connections are not listed.
  STDMETHODIMP EnumConnections(IEnumConnections** connections) override;

 protected:
  // CONNECT_E_CANNOTCONNECT when sink lacks the interface.
  virtual HRESULT connect(IUnknown& sink, DWORD& cookie) = 0;
  // CONNECT_E_NOCONNECTION for a cookie that names no connection.
  virtual HRESULT disconnect(DWORD cookie) = 0;

 private:
  IConnectionPointContainer& container_;
  IID iid_;
};

// Sinks of the event interface (described by eventInterface), which the
// control's event connections fire.
class EventConnectionPoint final : public ConnectionPoint {
 public:
  EventConnectionPoint(IConnectionPointContainer& container, const IID& iid, ITypeInfo& eventInterface,
                       platform::EventConnections& events)
      : ConnectionPoint(container, iid), eventInterface_(eventInterface), events_(events) {}

 private:
  HRESULT connect(IUnknown& sink, DWORD& cookie) override;
  HRESULT disconnect(DWORD cookie) override;

  ITypeInfo& eventInterface_;
  platform::EventConnections& events_;
};

class PropertyNotifyConnectionPoint final : public ConnectionPoint {
 public:
  explicit PropertyNotifyConnectionPoint(IConnectionPointContainer& container);

  // Tells every sink, in connection order, that the property changed.
  void changed(DISPID id);

 private:
  HRESULT connect(IUnknown& sink, DWORD& cookie) override;
  HRESULT disconnect(DWORD cookie) override;

  std::vector<std::pair<DWORD, platform::ComRef<IPropertyNotifySink>>> sinks_;
  DWORD nextCookie_ = 1;
};

// A new enumerator over points, each of which it holds a reference to.
platform::ComRef<IEnumConnectionPoints> connectionPointsEnumerator(const std::vector<IConnectionPoint*>& points);

}  // namespace pixmura::win32
