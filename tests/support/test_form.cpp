/*
 * Registers the members that scripts find by name on the test host objects: a counted hDC on the
 * form and a fixed Caption on the label.
 */
#include "tests/support/test_form.hpp"

#include "pixmura/platform/automation/runtime_errors.hpp"

namespace pixmura::testing {

TestForm::TestForm(std::int32_t width, std::int32_t height, ColorRef back)
    : surface_(width, height, back) {
  addMember("hDC", 1, platform::InvokeKind::PropertyGet, [this](std::span<platform::Variant>) {
    // Tested before the count, so a read of a lost device context does not add to hdcReads.
    if (lost_) platform::raiseRuntimeError(platform::RuntimeError::ObjectDoesntSupport);
    ++hdcReads_;
    return platform::Variant::Long(platform::valueOf(surface_.hDC()));
  });
}

TestLabel::TestLabel() {
  addMember("Caption", 1, platform::InvokeKind::PropertyGet,
            [](std::span<platform::Variant>) { return platform::Variant::String("Label1"); });
}

}  // namespace pixmura::testing
