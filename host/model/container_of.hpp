#pragma once
// What a control placed on a form gets as its Parent; each program's own.
#include <memory>

#include "pixmura/platform/automation/object_refs.hpp"

namespace pixmura::host {

class HostForm;

platform::ObjectRef containerOf(const std::shared_ptr<HostForm>& form);

}  // namespace pixmura::host
