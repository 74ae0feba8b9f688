#pragma once
// A container's event sink as the control's event connections call it: each
// event goes to the sink's IDispatch with its arguments as the event interface
// declares them (Progress's Pct a Byte by reference, VT_BYREF | VT_UI1), as a
// sink built from the type library takes them; what the sink leaves in a
// by-reference argument comes back. A sink's error raises as the error it is.
#include <oaidl.h>

#include "platform/com/com_ref.hpp"
#include "pixmura/platform/automation/dispatch.hpp"

namespace pixmura::win32 {

class EventSink final : public platform::Dispatch {
 public:
  // Holds a reference to each; events describes the event interface.
  EventSink(IDispatch& sink, ITypeInfo& events);

  std::optional<platform::DispId> GetIDOfName(std::string_view name) override;
  // Raises 438 for an event the interface does not have.
  platform::Variant Invoke(platform::DispId id, platform::InvokeKind kind,
                           std::span<platform::Variant> args) override;

 private:
  platform::ComRef<IDispatch> sink_;
  platform::ComRef<ITypeInfo> events_;
};

}  // namespace pixmura::win32
