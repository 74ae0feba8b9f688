#pragma once
// The host of a script run, written once for every script language: the global
// object whose members a script calls by name (Form, LoadPicture, DoEvents, RGB
// and what a command adds), the forms the script made, and the way the controls'
// events reach the script's handlers. A language binds its scripts to it.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "host/model/form.hpp"
#include "pixmura/platform/hosting/dispatch_object.hpp"

namespace pixmura::host {

struct SessionOptions {
  // The size of a form made by Form() without one.
  std::int32_t defaultWidth = 320;
  std::int32_t defaultHeight = 240;
  // Runs on every DoEvents, from the script or from a control.
  std::function<void()> pumpMessages;
  // Runs after every call the script makes into an object, so a window can follow.
  std::function<void()> afterCall;
};

// Runs the script's handler of this name with an event's arguments, when the
// script has one; raises what the handler raised.
using HandlerCall =
    std::function<void(const std::string& handler, std::span<platform::Variant> args)>;

class HostSession final : public platform::DispatchObject {
 public:
  explicit HostSession(SessionOptions options);
  ~HostSession() override;
  HostSession(const HostSession&) = delete;
  HostSession& operator=(const HostSession&) = delete;

  // A method a command gives its scripts, such as the demo's Frame.
  void addMethod(std::string name, Handler handler);
  // A value a command gives its scripts to read, such as the demo's EXAMPLES.
  void addValue(std::string name, platform::Variant value);

  // The binding's side: where the events go, and what follows each call.
  void handleEventsWith(HandlerCall call) { handlerCall_ = std::move(call); }
  void afterCall() const;

  std::shared_ptr<HostForm> Form(std::int32_t width, std::int32_t height,
                                 platform::ColorRef backColor);
  void DoEvents() const;

  // The first form the script made, or null.
  std::shared_ptr<HostForm> mainForm() const;
  // Unloads every form; their controls terminate.
  void unloadForms();

 private:
  void addMembers();
  void raiseEvent(const std::string& control, const std::string& event,
                  std::span<platform::Variant> args);

  SessionOptions options_;
  std::shared_ptr<FormServices> services_;
  // The first form is the program's own (shown, written out); the others live
  // while the script reaches them.
  std::shared_ptr<HostForm> mainForm_;
  std::vector<std::weak_ptr<HostForm>> otherForms_;
  HandlerCall handlerCall_;
  platform::DispId nextAddedId_;
};

}  // namespace pixmura::host
