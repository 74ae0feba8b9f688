#pragma once
// A late-bound object built from a table of members, so host objects (forms,
// script objects, event sinks) need not write their own name lookup.
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "pixmura/platform/automation/dispatch.hpp"
#include "pixmura/config/export.hpp"

namespace pixmura::platform {

class PIXMURA_API DispatchObject : public Dispatch {
 public:
  // Gets the arguments by reference; a property put's new value is the last one.
  using Handler = std::function<Variant(std::span<Variant> args)>;

  // A property's get and put share its name and DISPID: add one member for each.
  // Adding a (DISPID, kind) pair twice, or one name with two DISPIDs, raises
  // 5 "Invalid procedure call or argument".
  void addMember(std::string name, DispId id, InvokeKind kind, Handler handler);

  std::optional<DispId> GetIDOfName(std::string_view name) override;
  // Raises 438 for a DISPID and kind that the table does not hold.
  Variant Invoke(DispId id, InvokeKind kind, std::span<Variant> args) override;

 private:
  struct Member {
    std::string name;
    DispId id;
    InvokeKind kind;
    Handler handler;
  };
  std::vector<Member> members_;
};

}  // namespace pixmura::platform
