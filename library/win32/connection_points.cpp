#include "library/win32/connection_points.hpp"

#include <olectl.h>

#include <algorithm>

#include "library/win32/event_sink.hpp"
#include "platform/hosting/com/com_errors.hpp"
#include "platform/hosting/win32/com_implementation.hpp"

namespace pixmura::win32 {

STDMETHODIMP ConnectionPoint::QueryInterface(REFIID iid, void** out) {
  if (!out) return E_POINTER;
  if (iid != IID_IUnknown && iid != IID_IConnectionPoint) {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  *out = static_cast<IConnectionPoint*>(this);
  AddRef();
  return S_OK;
}

STDMETHODIMP ConnectionPoint::GetConnectionInterface(IID* iid) {
  if (!iid) return E_POINTER;
  *iid = iid_;
  return S_OK;
}

STDMETHODIMP ConnectionPoint::GetConnectionPointContainer(IConnectionPointContainer** container) {
  if (!container) return E_POINTER;
  *container = &container_;
  container_.AddRef();
  return S_OK;
}

STDMETHODIMP ConnectionPoint::Advise(IUnknown* sink, DWORD* cookie) {
  if (!cookie) return E_POINTER;
  *cookie = 0;
  if (!sink) return E_POINTER;
  return connect(*sink, *cookie);
}

STDMETHODIMP ConnectionPoint::Unadvise(DWORD cookie) { return disconnect(cookie); }

STDMETHODIMP ConnectionPoint::EnumConnections(IEnumConnections** connections) {
  if (connections) *connections = nullptr;
  return E_NOTIMPL;
}

HRESULT EventConnectionPoint::connect(IUnknown& sink, DWORD& cookie) {
  // A sink answers for the event interface itself, or at least for IDispatch.
  IDispatch* dispatch = nullptr;
  if (FAILED(sink.QueryInterface(iid(), reinterpret_cast<void**>(&dispatch))) &&
      FAILED(sink.QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch))))
    return CONNECT_E_CANNOTCONNECT;
  const HRESULT result = platform::guardedCall(IID_IConnectionPoint, [&] {
    cookie = events_.connect(std::make_shared<EventSink>(*dispatch, eventInterface_));
  });
  dispatch->Release();
  return result;
}

HRESULT EventConnectionPoint::disconnect(DWORD cookie) {
  return SUCCEEDED(platform::guardedCall(IID_IConnectionPoint, [&] { events_.disconnect(cookie); }))
             ? S_OK
             : CONNECT_E_NOCONNECTION;
}

PropertyNotifyConnectionPoint::PropertyNotifyConnectionPoint(IConnectionPointContainer& container)
    : ConnectionPoint(container, IID_IPropertyNotifySink) {}

PropertyNotifyConnectionPoint::~PropertyNotifyConnectionPoint() {
  for (auto& [cookie, sink] : sinks_) sink->Release();
}

void PropertyNotifyConnectionPoint::changed(DISPID id) {
  // A sink may disconnect while it is told: each is held through its call.
  const auto sinks = sinks_;
  for (const auto& [cookie, sink] : sinks) sink->AddRef();
  for (const auto& [cookie, sink] : sinks) {
    sink->OnChanged(id);
    sink->Release();
  }
}

HRESULT PropertyNotifyConnectionPoint::connect(IUnknown& sink, DWORD& cookie) {
  IPropertyNotifySink* notify = nullptr;
  if (FAILED(sink.QueryInterface(IID_IPropertyNotifySink, reinterpret_cast<void**>(&notify))))
    return CONNECT_E_CANNOTCONNECT;
  try {
    sinks_.emplace_back(nextCookie_, notify);
  } catch (const std::bad_alloc&) {
    notify->Release();
    return E_OUTOFMEMORY;
  }
  cookie = nextCookie_++;
  return S_OK;
}

HRESULT PropertyNotifyConnectionPoint::disconnect(DWORD cookie) {
  const auto found = std::ranges::find(sinks_, cookie, &std::pair<DWORD, IPropertyNotifySink*>::first);
  if (found == sinks_.end()) return CONNECT_E_NOCONNECTION;
  IPropertyNotifySink* sink = found->second;
  sinks_.erase(found);
  sink->Release();
  return S_OK;
}

namespace {

class ConnectionPointsEnumerator final
    : public platform::ComImplementation<platform::AlsoAnswers<>, IEnumConnectionPoints> {
 public:
  ConnectionPointsEnumerator(std::vector<IConnectionPoint*> points, std::size_t next)
      : points_(std::move(points)), next_(next) {
    for (IConnectionPoint* point : points_) point->AddRef();
  }
  ~ConnectionPointsEnumerator() override {
    for (IConnectionPoint* point : points_) point->Release();
  }

  STDMETHODIMP Next(ULONG count, IConnectionPoint** points, ULONG* fetched) override {
    if (!points || (count > 1 && !fetched)) return E_POINTER;
    ULONG given = 0;
    for (; given < count && next_ < points_.size(); ++given, ++next_) {
      points[given] = points_[next_];
      points[given]->AddRef();
    }
    if (fetched) *fetched = given;
    return given == count ? S_OK : S_FALSE;
  }
  STDMETHODIMP Skip(ULONG count) override {
    const std::size_t left = points_.size() - next_;
    next_ += std::min<std::size_t>(count, left);
    return count <= left ? S_OK : S_FALSE;
  }
  STDMETHODIMP Reset() override {
    next_ = 0;
    return S_OK;
  }
  STDMETHODIMP Clone(IEnumConnectionPoints** clone) override {
    if (!clone) return E_POINTER;
    *clone = nullptr;
    try {
      *clone = new ConnectionPointsEnumerator(points_, next_);
    } catch (const std::bad_alloc&) {
      return E_OUTOFMEMORY;
    }
    return S_OK;
  }

 private:
  std::vector<IConnectionPoint*> points_;
  std::size_t next_;
};

}  // namespace

IEnumConnectionPoints* connectionPointsEnumerator(std::vector<IConnectionPoint*> points) {
  return new ConnectionPointsEnumerator(std::move(points), 0);
}

}  // namespace pixmura::win32
