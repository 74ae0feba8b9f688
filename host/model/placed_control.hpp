#pragma once
// A Pixmura control placed on a host form the way a container places one: created
// through the library's class factory by its ProgID, given a site whose Parent is
// the form, its properties read from the form's property bag, its events sunk.
#include <memory>
#include <string>

#include "host/model/form.hpp"
#include "host/model/library_link.hpp"

namespace pixmura::host {

class PlacedControl {
 public:
  PlacedControl(std::string name, const std::shared_ptr<HostForm>& container,
                std::shared_ptr<FormServices> services);
  // The container lets the control go; it terminates once the script does too.
  ~PlacedControl();
  PlacedControl(const PlacedControl&) = delete;
  PlacedControl& operator=(const PlacedControl&) = delete;

  const std::string& name() const { return name_; }
  platform::ObjectRef object() const { return instance_.object; }

 private:
  std::string name_;
  ControlInstance instance_;
};

// The control as a script holds it, from a reference that keeps its form too.
// Through COM a script holds the object it is given, and the library's own
// would not keep the form: on Windows this is the host's COM object in front of
// the control's, which keeps the reference (host/library/win32/script_control.cpp).
platform::ObjectRef scriptControl(platform::ObjectRef kept);

}  // namespace pixmura::host
