#include "tests/support/test_form.hpp"

#include "platform/automation/names.hpp"
#include "platform/automation/runtime_errors.hpp"

namespace pixmura::testing {

namespace {
constexpr platform::DispId kHdc = 1;
constexpr platform::DispId kCaption = 2;
}  // namespace

TestForm::TestForm(std::int32_t width, std::int32_t height, ColorRef back)
    : surface_(width, height, back) {}

std::optional<platform::DispId> TestForm::GetIDOfName(std::string_view name) {
  if (platform::namesEqual(name, "hDC")) return kHdc;
  return std::nullopt;
}

platform::Variant TestForm::Invoke(platform::DispId id, platform::InvokeKind kind,
                                   std::span<platform::Variant>) {
  if (id != kHdc || kind != platform::InvokeKind::PropertyGet || lost_)
    platform::raiseRuntimeError(platform::RuntimeError::ObjectDoesntSupport);
  ++hdcReads_;
  return platform::Variant::Long(surface_.hDC());
}

std::optional<platform::DispId> TestLabel::GetIDOfName(std::string_view name) {
  if (platform::namesEqual(name, "Caption")) return kCaption;
  return std::nullopt;
}

platform::Variant TestLabel::Invoke(platform::DispId id, platform::InvokeKind kind,
                                    std::span<platform::Variant>) {
  if (id != kCaption || kind != platform::InvokeKind::PropertyGet)
    platform::raiseRuntimeError(platform::RuntimeError::ObjectDoesntSupport);
  return platform::Variant::String("Label1");
}

}  // namespace pixmura::testing
