/*
 * Forwards an event of the control to a COM sink. Each argument is converted to the type the event
 * interface declares, laid out in COM's order and passed to the sink's IDispatch; by-reference
 * values are read back once the call succeeds.
 */
#include "library/win32/event_sink.hpp"

#include <vector>

#include "library/win32/function_description.hpp"
#include "platform/com/com_boundary.hpp"
#include "platform/com/error_results.hpp"
#include "platform/com/wide_text.hpp"
#include "pixmura/platform/automation/runtime_errors.hpp"
#include "platform/automation/win32/owned_variant.hpp"

namespace pixmura::win32 {

EventSink::EventSink(IDispatch& sink, ITypeInfo& events)
    : sink_(platform::ComRef<IDispatch>::share(&sink)), events_(platform::ComRef<ITypeInfo>::share(&events)) {}

std::optional<platform::DispId> EventSink::GetIDOfName(std::string_view name) {
  std::wstring wide = platform::wideOf(name);
  LPOLESTR names[] = {wide.data()};
  MEMBERID id = MEMBERID_NIL;
  if (FAILED(events_->GetIDsOfNames(names, 1, &id))) return std::nullopt;
  return id;
}

platform::Variant EventSink::Invoke(platform::DispId id, platform::InvokeKind, std::span<platform::Variant> args) {
  const FunctionDescription event(*events_.get(), id, DISPATCH_METHOD);
  // Fewer arguments than declared are let through, more are refused; the parameter descriptions
  // are indexed by argument below.
  if (!event || args.size() > static_cast<std::size_t>(event->cParams))
    platform::raiseRuntimeError(platform::RuntimeError::ObjectDoesntSupport);
  // COM takes the arguments last one first; values[i] is args[i].
  std::vector<platform::OwnedVariant> values(args.size());
  // Borrowed views that are never cleared, while values owns the contents. Both vectors get their
  // full size here, so the addresses taken in the loop stay valid.
  std::vector<VARIANT> passed(args.size());
  for (std::size_t i = 0; i < args.size(); ++i) {
    const TYPEDESC& type = event->lprgelemdescParam[i].tdesc;
    const platform::OwnedVariant given(platform::toVariant(args[i]));
    const HRESULT converted =
        platform::changeVariantType(values[i].value, given.value, platform::kAutomationLocale, valueType(type));
    if (FAILED(converted)) platform::raiseFailedResult(converted);
    // With three arguments, args[0] lands in passed[2] and args[2] in passed[0].
    VARIANT& slot = passed[args.size() - 1 - i];
    if (type.vt == VT_PTR) {
      // A Byte by reference becomes VT_BYREF | VT_UI1, pointing into values[i], so the sink writes
      // straight into the converted value.
      slot.vt = static_cast<VARTYPE>(values[i].value.vt | VT_BYREF);
      slot.byref = &values[i].value.byref;  // where the value's union starts
    } else {
      slot = values[i].value;  // lent: a by-value argument stays the sink's to read
    }
  }
  DISPPARAMS params{passed.data(), nullptr, static_cast<UINT>(passed.size()), 0};
  EXCEPINFO exception{};
  const HRESULT outcome = sink_->Invoke(id, IID_NULL, platform::kAutomationLocale, DISPATCH_METHOD, &params,
                                        nullptr, &exception, nullptr);
  // Tested before the general failure because DISP_E_EXCEPTION is itself a failing result, and
  // only here does exception carry the sink's own error.
  if (outcome == DISP_E_EXCEPTION) platform::raiseException(exception);
  if (FAILED(outcome)) platform::raiseFailedResult(outcome);
  // Reached only on success, so a failed event leaves args as they were. If the sink sets a Byte
  // to 50, values[i] holds 50 and args[i] takes it over.
  for (std::size_t i = 0; i < args.size(); ++i)
    if (event->lprgelemdescParam[i].tdesc.vt == VT_PTR) args[i] = platform::fromVariant(values[i].value);
  return {};
}

}  // namespace pixmura::win32
