/*
 * Provides the global functions a script calls, Form, LoadPicture, DoEvents and RGB, plus whatever
 * the host adds by addMethod and addValue. The forms it makes share one FormServices, whose
 * callbacks lead back here: control events pass through raiseEvent to the script's handler, and
 * DoEvents to the host's message pump. The session owns the first form and only watches later
 * ones, and its destructor unloads those still alive.
 */
#include "host/model/host_session.hpp"

#include "host/model/arguments.hpp"
#include "host/model/event_handlers.hpp"
#include "pixmura/platform/pictures/picture_files.hpp"

namespace pixmura::host {

namespace {

using platform::InvokeKind;
using platform::Variant;

// kFirstAdded must stay last: added members are numbered from it upwards, so an id after it would
// collide.
enum GlobalMember : platform::DispId { kForm = 1, kLoadPicture, kDoEvents, kRgb, kFirstAdded };

}  // namespace

HostSession::HostSession(SessionOptions options)
    : options_(std::move(options)), services_(std::make_shared<FormServices>()),
      nextAddedId_(kFirstAdded) {
  services_->doEvents = [this] { DoEvents(); };
  services_->onEvent = [this](const std::string& control, const std::string& event,
                              std::span<Variant> args) { raiseEvent(control, event, args); };
  addMembers();
}

HostSession::~HostSession() { unloadForms(); }

void HostSession::addMembers() {
  addMember("Form", kForm, InvokeKind::Method, [this](std::span<Variant> args) {
    const auto side = [&](std::size_t index, std::int32_t fallback) {
      // A left-out size falls back by itself: with only a height of 100 given, the width is
      // options_.defaultWidth. HostForm::make checks the range.
      return given(args, index) ? args[index].toLong() : fallback;
    };
    return Variant::Object(Form(side(0, options_.defaultWidth), side(1, options_.defaultHeight),
                                given(args, 2) ? colorArgument(args[2]) : platform::kBlack));
  });
  addMember("LoadPicture", kLoadPicture, InvokeKind::Method, [](std::span<Variant> args) {
    return Variant::Picture(platform::LoadPicture(argumentAt(args, 0).toString()));
  });
  addMember("DoEvents", kDoEvents, InvokeKind::Method, [this](std::span<Variant>) {
    DoEvents();
    return Variant();
  });
  addMember("RGB", kRgb, InvokeKind::Method, [](std::span<Variant> args) {
    const auto channel = [&](std::size_t index) {
      // Keeps the low byte instead of refusing the number: 300 becomes 44 and -1 becomes 255. A
      // left-out channel raises 13, since Missing doesn't convert.
      return static_cast<std::uint8_t>(argumentAt(args, index).toLong() & 0xFF);
    };
    const platform::ColorRef color = platform::rgb(channel(0), channel(1), channel(2));
    return Variant::Long(static_cast<std::int32_t>(color));
  });
}

void HostSession::addMethod(std::string name, Handler handler) {
  // addValue draws from the same counter, so ids stay unique across both.
  addMember(std::move(name), nextAddedId_++, InvokeKind::Method, std::move(handler));
}

void HostSession::addValue(std::string name, Variant value) {
  addMember(std::move(name), nextAddedId_++, InvokeKind::PropertyGet,
            [value = std::move(value)](std::span<Variant>) { return value; });
}

void HostSession::afterCall() const {
  if (options_.afterCall) options_.afterCall();
}

std::shared_ptr<HostForm> HostSession::Form(std::int32_t width, std::int32_t height,
                                            platform::ColorRef backColor) {
  auto form = HostForm::make(HostForm::Kind::Form, width, height, backColor, services_);
  if (!mainForm_) {
    // This strong reference keeps the first form until the session ends, even if the script drops
    // its own.
    mainForm_ = form;
    return form;
  }
  // Forgets forms that scripts have let go, so the list doesn't grow with each form made and
  // dropped.
  std::erase_if(otherForms_, [](const auto& other) { return other.expired(); });
  otherForms_.push_back(form);
  return form;
}

void HostSession::DoEvents() const {
  if (options_.pumpMessages) options_.pumpMessages();
}

void HostSession::raiseEvent(const std::string& control, const std::string& event,
                             std::span<Variant> args) {
  // Without a handlerCall_ the event is dropped. args is a view of the caller's values, not a
  // copy.
  if (handlerCall_) handlerCall_(eventHandlerName(control, event), args);
}

std::shared_ptr<HostForm> HostSession::mainForm() const { return mainForm_; }

// mainForm_ stays set, so mainForm still returns the form, now without its controls and picture
// boxes.
void HostSession::unloadForms() {
  if (mainForm_) mainForm_->unload();
  for (const auto& other : otherForms_)
    if (auto form = other.lock()) form->unload();
}

}  // namespace pixmura::host
