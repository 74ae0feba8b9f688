/*
 * Lets automation callers read numeric properties of a JavaScript object that the page holds under
 * an id. A name must first be looked up, which stores it and yields a DISPID; a later property get
 * turns that DISPID back into the name and asks the page for the current value.
 */
#include "web/module/page_object.hpp"

#include <emscripten.h>

#include "platform/automation/names.hpp"
#include "pixmura/platform/automation/runtime_errors.hpp"

namespace pixmura::web {

namespace {

// 1 with the value in *value when the page's object has a numeric property of
// that name, else 0.
EM_JS(int, pageProperty, (std::int32_t pageId, const char* name, double* value), {
  const v = Module.pixmuraPageProperty(pageId, UTF8ToString(name));
  if (typeof v !== "number") return 0;
  HEAPF64[value >> 3] = v;
  return 1;
})

EM_JS(void, pageObjectGone, (std::int32_t pageId), { Module.pixmuraPageObjectGone(pageId); })

}  // namespace

PageObject::~PageObject() { pageObjectGone(pageId_); }

std::optional<platform::DispId> PageObject::GetIDOfName(std::string_view name) {
  // Known names are matched first, so a repeated lookup returns the same DISPID without asking the
  // page.
  for (std::size_t i = 0; i < names_.size(); ++i)
    if (platform::namesEqual(names_[i], name)) return static_cast<platform::DispId>(i + 1);
  double ignored = 0;
  // The copy supplies the terminating zero that UTF8ToString reads up to.
  if (!pageProperty(pageId_, std::string(name).c_str(), &ignored)) return std::nullopt;
  names_.emplace_back(name);
  return static_cast<platform::DispId>(names_.size());
}

platform::Variant PageObject::Invoke(platform::DispId id, platform::InvokeKind kind,
                                     std::span<platform::Variant>) {
  // An id of 0 wraps round to the largest index, so the range check below rejects it.
  const auto index = static_cast<std::size_t>(id) - 1;
  double value = 0;
  if (kind != platform::InvokeKind::PropertyGet || index >= names_.size() ||
      !pageProperty(pageId_, names_[index].c_str(), &value))
    platform::raiseRuntimeError(platform::RuntimeError::ObjectDoesntSupport);
  return platform::Variant::Double(value);
}

}  // namespace pixmura::web
