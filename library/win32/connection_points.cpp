/*
 * Lets COM clients subscribe to the control's events and to its property changes. The base class
 * checks pointers and clears the outputs, then leaves the connection itself to the derived connect
 * and disconnect. Event sinks are wrapped in an EventSink and kept by the control's event
 * connections, while property sinks are kept here in a list. The enumerator at the end walks a
 * fixed copy of the connection points.
 */
#include "library/win32/connection_points.hpp"

#include <olectl.h>

#include <algorithm>

#include "library/win32/event_sink.hpp"
#include "platform/com/com_errors.hpp"

namespace pixmura::win32 {

STDMETHODIMP ConnectionPoint::GetConnectionInterface(IID* iid) {
  if (!iid) return E_POINTER;
  *iid = iid_;
  return S_OK;
}

STDMETHODIMP ConnectionPoint::GetConnectionPointContainer(IConnectionPointContainer** container) {
  if (!container) return E_POINTER;
  *container = &container_;
  // The caller owns the returned pointer and releases it.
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
  platform::ComRef<IDispatch> dispatch;
  if (FAILED(sink.QueryInterface(iid(), dispatch.putVoid())) &&
      FAILED(sink.QueryInterface(IID_IDispatch, dispatch.putVoid())))
    return CONNECT_E_CANNOTCONNECT;
  // Making the wrapper and storing it may throw, which must not reach a COM client. The cookie is
  // assigned last, so a failed connection leaves it at the 0 that Advise set.
  return platform::guardedCall(IID_IConnectionPoint, [&] {
    cookie = events_.connect(std::make_shared<EventSink>(*dispatch.get(), eventInterface_));
  });
}

HRESULT EventConnectionPoint::disconnect(DWORD cookie) {
  // Any failure while disconnecting is reported as an unknown cookie, the one refusal the base
  // class names.
  return SUCCEEDED(platform::guardedCall(IID_IConnectionPoint, [&] { events_.disconnect(cookie); }))
             ? S_OK
             : CONNECT_E_NOCONNECTION;
}

PropertyNotifyConnectionPoint::PropertyNotifyConnectionPoint(IConnectionPointContainer& container)
    : ConnectionPoint(container, IID_IPropertyNotifySink) {}

void PropertyNotifyConnectionPoint::changed(DISPID id) {
  // A sink may disconnect while it is told: each is held through its call.
  std::vector<platform::ComRef<IPropertyNotifySink>> sinks;
  sinks.reserve(sinks_.size());
  // The calls below run over this copy because a sink that connects or disconnects would change
  // sinks_ under the loop. One added meanwhile waits for the next change; one removed meanwhile is
  // still told of this one.
  for (const auto& [cookie, sink] : sinks_) sinks.push_back(platform::ComRef<IPropertyNotifySink>::share(sink.get()));
  for (const auto& sink : sinks) sink->OnChanged(id);
}

HRESULT PropertyNotifyConnectionPoint::connect(IUnknown& sink, DWORD& cookie) {
  platform::ComRef<IPropertyNotifySink> notify;
  if (FAILED(sink.QueryInterface(IID_IPropertyNotifySink, notify.putVoid()))) return CONNECT_E_CANNOTCONNECT;
  try {
    sinks_.emplace_back(nextCookie_, std::move(notify));
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  // Advanced only after the sink is stored, so a failed add uses up no number. Numbers are not
  // reused on disconnect: after 1 and 2 connect and 1 leaves, the next is 3.
  cookie = nextCookie_++;
  return S_OK;
}

HRESULT PropertyNotifyConnectionPoint::disconnect(DWORD cookie) {
  const auto found = std::ranges::find(sinks_, cookie, &decltype(sinks_)::value_type::first);
  if (found == sinks_.end()) return CONNECT_E_NOCONNECTION;
  // The sink goes after the list has let it go: its release may call back.
  const platform::ComRef<IPropertyNotifySink> sink = std::move(found->second);
  // Erasing keeps the remaining sinks in connection order, which changed() follows.
  sinks_.erase(found);
  return S_OK;
}

namespace {

// Holds a reference to each point, and so to the control behind it, for as long as the enumerator
// lives. The position next_ never passes the number of points.
class ConnectionPointsEnumerator final
    : public platform::ComImplementation<platform::AlsoAnswers<>, IEnumConnectionPoints> {
 public:
  ConnectionPointsEnumerator(const std::vector<IConnectionPoint*>& points, std::size_t next) : next_(next) {
    points_.reserve(points.size());
    for (IConnectionPoint* point : points) points_.push_back(platform::ComRef<IConnectionPoint>::share(point));
  }

  STDMETHODIMP Next(ULONG count, IConnectionPoint** points, ULONG* fetched) override {
    // The caller may leave out fetched only when asking for at most one, since the result code
    // then tells whether it came.
    if (!points || (count > 1 && !fetched)) return E_POINTER;
    ULONG given = 0;
    for (; given < count && next_ < points_.size(); ++given, ++next_) {
      // Shares the stored pointer to add a reference, then releases the holder without dropping
      // it: that reference becomes the caller's.
      points[given] = platform::ComRef<IConnectionPoint>::share(points_[next_].get()).release();
    }
    if (fetched) *fetched = given;
    // With two points, Next(3) from the start gives both, sets fetched to 2 and answers S_FALSE.
    return given == count ? S_OK : S_FALSE;
  }
  STDMETHODIMP Skip(ULONG count) override {
    const std::size_t left = points_.size() - next_;
    // Clamped to what is left: at position 1 of 2, Skip(5) moves to 2 and answers S_FALSE.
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
      // Plain pointers are enough here, as points_ keeps them alive until the clone's constructor
      // takes its own references.
      std::vector<IConnectionPoint*> points;
      for (const auto& point : points_) points.push_back(point.get());
      *clone = new ConnectionPointsEnumerator(points, next_);
    } catch (const std::bad_alloc&) {
      return E_OUTOFMEMORY;
    }
    return S_OK;
  }

 private:
  std::vector<platform::ComRef<IConnectionPoint>> points_;
  std::size_t next_;
};

}  // namespace

// May throw bad_alloc; EnumConnectionPoints catches it before it reaches the client.
platform::ComRef<IEnumConnectionPoints> connectionPointsEnumerator(const std::vector<IConnectionPoint*>& points) {
  return platform::ComRef<IEnumConnectionPoints>::adopt(new ConnectionPointsEnumerator(points, 0));
}

}  // namespace pixmura::win32
