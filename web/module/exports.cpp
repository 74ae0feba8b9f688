// The C entry points the JavaScript API calls. The page holds host objects
// (the session, forms, controls, pictures) by number, passes arguments one at a
// time and calls members by name, late-bound as every automation client does.
#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <exception>
#include <memory>
#include <new>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/model/host_session.hpp"
#include "pixmura/platform/automation/automation_error.hpp"
#include "pixmura/platform/automation/dispatch.hpp"
#include "pixmura/platform/automation/runtime_errors.hpp"
#include "web/module/dialogs.hpp"
#include "web/module/interface_json.hpp"
#include "web/module/page_object.hpp"
#include "platform/hosting/web/app_folder.hpp"

namespace {

using pixmura::host::HostForm;
using pixmura::host::HostSession;
using pixmura::platform::InvokeKind;
using pixmura::platform::Variant;
using pixmura::platform::VariantType;

struct Failure {
  std::int32_t number = 0;
  std::string source, description, helpFile;
  std::int32_t helpContext = 0;
};

// What one call leaves for the page to read.
struct CallState {
  std::vector<Variant> args;
  Variant result;
  std::string text;  // a string result, kept alive while the page reads it
  Failure failure;
  int succeeded = 0;  // of the last call that finished
};

CallState call;

// The message pump. When the page answers with a turn (a Promise), the call
// unwinds to the page and resumes once the turn is over (Asyncify), so the
// browser shows what was drawn and runs its other tasks meanwhile.
EM_JS(void, pageDoEvents, (), {
  if (Asyncify.state === Asyncify.State.Rewinding) return Asyncify.handleSleep(() => {});
  const turn = Module.pixmuraDoEvents();
  if (!turn) return;
  Asyncify.handleSleep((wakeUp) => turn.then(() => {
    let failure;
    try {
      wakeUp();
    } catch (e) {
      failure = e;
    }
    Module.pixmuraResumed(!Asyncify.currData, failure);
  }));
})
// 1 when the page has a handler of that name; it may write the values back.
EM_JS(int, pageEvent, (const char* handler, double* values, int count), {
  const args = Array.from(HEAPF64.subarray(values >> 3, (values >> 3) + count));
  if (!Module.pixmuraEvent(UTF8ToString(handler), args)) return 0;
  HEAPF64.set(args.slice(0, count), values >> 3);
  return 1;
})
std::unordered_map<std::int32_t, Variant> held;
std::int32_t nextHandle = 1;

std::int32_t hold(Variant value) {
  held.emplace(nextHandle, std::move(value));
  return nextHandle++;
}

const Variant& heldValue(std::int32_t handle) {
  const auto found = held.find(handle);
  if (found == held.end()) pixmura::platform::raiseRuntimeError(pixmura::platform::RuntimeError::ObjectVariableNotSet);
  return found->second;
}

HostForm* formOf(std::int32_t handle) {
  const auto found = held.find(handle);
  if (found == held.end() || found->second.type() != VariantType::Object) return nullptr;
  return dynamic_cast<HostForm*>(found->second.toObject().get());
}

// Runs body; a failure is kept for the page and answered with 0.
template <typename Body>
int guarded(Body body) {
  call.failure = {};
  try {
    body();
    return 1;
  } catch (const pixmura::platform::AutomationError& e) {
    call.failure = {e.Number(), e.Source(), e.Description(), e.HelpFile(), e.HelpContext()};
  } catch (const std::bad_alloc&) {
    call.failure = {7, "", "Out of memory", "", 0};
  } catch (const std::exception& e) {
    call.failure = {0, "", e.what(), "", 0};
  }
  return 0;
}

}  // namespace

extern "C" {

// The session: the hosts' global object (Form, LoadPicture, RGB, DoEvents).
// Its controls' events and its message pump call into the page.
EMSCRIPTEN_KEEPALIVE std::int32_t pxw_session() {
  pixmura::web::presentDialogsInThePage();
  pixmura::host::SessionOptions options;
  options.pumpMessages = [] { pageDoEvents(); };
  auto session = std::make_shared<HostSession>(std::move(options));
  session->handleEventsWith([](const std::string& handler, std::span<Variant> args) {
    // The page hears the control's events, whose arguments are numbers; the
    // container's own notices (PropertyChanged, with a name) are not among them.
    if (std::any_of(args.begin(), args.end(), [](const Variant& arg) { return arg.type() == VariantType::String; }))
      return;
    std::vector<double> values;
    for (const auto& arg : args) values.push_back(arg.toDouble());
    if (!pageEvent(handler.c_str(), values.data(), static_cast<int>(values.size()))) return;
    for (std::size_t i = 0; i < args.size(); ++i)
      if (args[i].type() == VariantType::Byte) args[i] = Variant::Byte(static_cast<std::uint8_t>(values[i]));
  });
  return hold(Variant::Object(std::move(session)));
}

EMSCRIPTEN_KEEPALIVE void pxw_release(std::int32_t handle) { held.erase(handle); }

// The page's input to a dialog it shows; 0 when what the dialog did raised.
EMSCRIPTEN_KEEPALIVE int pxw_dialog_click(std::int32_t id, std::int32_t x, std::int32_t y) {
  return guarded([&] { pixmura::web::clickDialog(id, x, y); });
}
EMSCRIPTEN_KEEPALIVE int pxw_dialog_close(std::int32_t id) {
  return guarded([&] { pixmura::web::closeDialog(id); });
}

EMSCRIPTEN_KEEPALIVE void pxw_args_clear() { call.args.clear(); }
EMSCRIPTEN_KEEPALIVE void pxw_arg_missing() { call.args.push_back(Variant::Missing()); }
EMSCRIPTEN_KEEPALIVE void pxw_arg_long(std::int32_t value) { call.args.push_back(Variant::Long(value)); }
EMSCRIPTEN_KEEPALIVE void pxw_arg_double(double value) { call.args.push_back(Variant::Double(value)); }
EMSCRIPTEN_KEEPALIVE void pxw_arg_boolean(int value) { call.args.push_back(Variant::Boolean(value != 0)); }
EMSCRIPTEN_KEEPALIVE void pxw_arg_string(const char* value) { call.args.push_back(Variant::String(value)); }
EMSCRIPTEN_KEEPALIVE void pxw_arg_nothing() { call.args.push_back(Variant::Object(nullptr)); }
EMSCRIPTEN_KEEPALIVE int pxw_arg_held(std::int32_t handle) {
  return guarded([&] { call.args.push_back(heldValue(handle)); });
}
// An object of the page's own, whose properties the control reads by name.
EMSCRIPTEN_KEEPALIVE void pxw_arg_page_object(std::int32_t pageId) {
  call.args.push_back(Variant::Object(std::make_shared<pixmura::web::PageObject>(pageId)));
}

// Calls a member by name; 1 when it returned, 0 when it raised an error.
// A call that waits for a turn of the page keeps its own arguments and name:
// the calls the page makes meanwhile pass theirs in the same places.
EMSCRIPTEN_KEEPALIVE int pxw_invoke(std::int32_t handle, const char* name, int kind) {
  std::vector<Variant> args = std::move(call.args);
  const std::string member = name;
  Variant result;
  const int succeeded = guarded([&] {
    const auto object = heldValue(handle).toObject();
    result = pixmura::platform::invokeByName(object, member, static_cast<InvokeKind>(kind), args);
  });
  call.args = std::move(args);
  call.result = std::move(result);
  call.succeeded = succeeded;
  return succeeded;
}
// Whether the last call to finish returned: a call resumed after a turn of the
// page has no caller to return it to.
EMSCRIPTEN_KEEPALIVE int pxw_succeeded() { return call.succeeded; }

// The result's kind: 0 none, 1 number, 2 string, 3 Boolean, 4 object or picture.
EMSCRIPTEN_KEEPALIVE int pxw_result_kind() {
  switch (call.result.type()) {
    case VariantType::Integer: case VariantType::Long: case VariantType::Single:
    case VariantType::Double: case VariantType::Byte: return 1;
    case VariantType::String: return 2;
    case VariantType::Boolean: return 3;
    case VariantType::Object: case VariantType::Picture: return 4;
    default: return 0;
  }
}
EMSCRIPTEN_KEEPALIVE double pxw_result_number() { return call.result.toDouble(); }
EMSCRIPTEN_KEEPALIVE int pxw_result_boolean() { return call.result.toBoolean(); }
EMSCRIPTEN_KEEPALIVE const char* pxw_result_string() {
  call.text = call.result.toString();
  return call.text.c_str();
}
EMSCRIPTEN_KEEPALIVE std::int32_t pxw_result_held() { return hold(call.result); }
// An argument after the call: what a by-reference parameter was given back.
EMSCRIPTEN_KEEPALIVE double pxw_arg_number(int index) {
  double value = 0;
  const auto i = static_cast<std::size_t>(index);
  if (!guarded([&] { value = i < call.args.size() ? call.args[i].toDouble() : 0; })) return 0;
  return value;
}

EMSCRIPTEN_KEEPALIVE std::int32_t pxw_error_number() { return call.failure.number; }
EMSCRIPTEN_KEEPALIVE const char* pxw_error_source() { return call.failure.source.c_str(); }
EMSCRIPTEN_KEEPALIVE const char* pxw_error_description() { return call.failure.description.c_str(); }
EMSCRIPTEN_KEEPALIVE const char* pxw_error_help_file() { return call.failure.helpFile.c_str(); }
EMSCRIPTEN_KEEPALIVE std::int32_t pxw_error_help_context() { return call.failure.helpContext; }

// A form's pixels, B,G,R,X rows top-down: where they are and how they lie.
// Zero for a handle that is no form.
EMSCRIPTEN_KEEPALIVE std::uintptr_t pxw_form_pixels(std::int32_t handle) {
  HostForm* form = formOf(handle);
  return form ? reinterpret_cast<std::uintptr_t>(form->surface().pixels().pixels) : 0;
}
EMSCRIPTEN_KEEPALIVE std::int32_t pxw_form_width(std::int32_t handle) {
  HostForm* form = formOf(handle);
  return form ? form->surface().pixelWidth() : 0;
}
EMSCRIPTEN_KEEPALIVE std::int32_t pxw_form_height(std::int32_t handle) {
  HostForm* form = formOf(handle);
  return form ? form->surface().pixelHeight() : 0;
}
EMSCRIPTEN_KEEPALIVE std::int32_t pxw_form_stride(std::int32_t handle) {
  HostForm* form = formOf(handle);
  return form ? form->surface().pixels().stride : 0;
}

// The control's interface as JSON, from its one interface table.
EMSCRIPTEN_KEEPALIVE const char* pxw_interface() {
  static const std::string json = pixmura::web::interfaceJson();
  return json.c_str();
}

// The module's own file, as a URL: App.Path and the help file name its folder.
EMSCRIPTEN_KEEPALIVE void pxw_set_library_file(const char* url) { pixmura::platform::App::setLibraryFile(url); }

}  // extern "C"
