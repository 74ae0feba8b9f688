/*
 * Gives scripts a drawing surface they reach by member name: addMembers ties each name to a
 * handler that checks and converts the arguments, then calls the C++ method of the same purpose.
 * Instances come from make, which sets top_, the link from a picture box to the form it finally
 * stands on. A form owns its controls and picture boxes, while the references handed to scripts
 * keep the top form alive along with the thing they name. unload takes the contents down in a
 * fixed order and also runs from the destructor.
 */
#include "host/model/form.hpp"

#include <algorithm>

#include "host/model/arguments.hpp"
#include "host/model/picture_output.hpp"
#include "host/model/placed_control.hpp"
#include "pixmura/platform/raster/surface_pictures.hpp"
#include "platform/automation/names.hpp"
#include "pixmura/platform/automation/runtime_errors.hpp"
#include "pixmura/platform/raster/block_transfer.hpp"

namespace pixmura::host {

namespace {

using platform::InvokeKind;
using platform::RuntimeError;
using platform::Variant;

// Ids start at 1, as 0 is the default member's id in Automation. Reading and writing BackColor
// share one id and differ by their InvokeKind.
enum FormMember : platform::DispId {
  kHdc = 1, kWidth, kHeight, kBackColor, kPoint, kPSet, kCls, kPaintPicture, kSavePicture,
  kAddControl, kAddPictureBox,
};

// parseSize in host/main.cpp holds the same limit as a number of its own; change both together.
constexpr std::int32_t kMaxFormSide = 16384;

// A reference that keeps a form and one thing on it. The thing's reference is
// let go first, so the form, when it goes with it, tears down as a container
// does: the controls end their lifecycle, then the surfaces go.
template <typename T>
std::shared_ptr<T> keptWithForm(std::shared_ptr<HostForm> form, std::shared_ptr<T> thing) {
  struct Hold {
    std::shared_ptr<HostForm> form;
    // Members are destroyed in reverse order, so being declared last is what lets thing go before
    // form.
    std::shared_ptr<T> thing;
  };
  // Taken before thing is moved into the Hold, which leaves it null. The returned pointer points
  // at the thing but shares ownership of the Hold.
  T* const raw = thing.get();
  return std::shared_ptr<T>(std::make_shared<Hold>(Hold{std::move(form), std::move(thing)}), raw);
}

// The surface's Point and PSet take twips, while scripts give pixels.
float twipsX(std::int32_t x) { return platform::twipsOfPixelsX(static_cast<float>(x)); }
float twipsY(std::int32_t y) { return platform::twipsOfPixelsY(static_cast<float>(y)); }

}  // namespace

// Refuses a bad size before a surface is created: 0 or 16385 raises, 1 and 16384 pass.
std::shared_ptr<HostForm> HostForm::make(Kind kind, std::int32_t width, std::int32_t height,
                                         platform::ColorRef backColor,
                                         std::shared_ptr<FormServices> services) {
  if (width < 1 || height < 1 || width > kMaxFormSide || height > kMaxFormSide)
    platform::raiseRuntimeError(RuntimeError::InvalidProcedureCall,
                                "A form measures 1 to " + std::to_string(kMaxFormSide) +
                                    " pixels each way");
  auto form = std::make_shared<HostForm>(kind, width, height, backColor, std::move(services));
  // top_ can't be set in the constructor, where no shared_ptr owns the form yet. It is weak, so a
  // form pointing to itself doesn't keep itself alive.
  form->top_ = form;
  return form;
}

// Raises when the top form is already gone, as for a picture box that outlived it.
std::shared_ptr<HostForm> HostForm::topForm() const {
  auto top = top_.lock();
  if (!top) platform::raiseRuntimeError(RuntimeError::ObjectVariableNotSet);
  return top;
}

// For a form this is a plain reference; for a picture box it holds the top form as well.
std::shared_ptr<HostForm> HostForm::scriptReference() {
  auto self = shared_from_this();
  auto top = topForm();
  return top == self ? self : keptWithForm(std::move(top), std::move(self));
}

HostForm::HostForm(Kind kind, std::int32_t width, std::int32_t height,
                   platform::ColorRef backColor, std::shared_ptr<FormServices> services)
    : kind_(kind), surface_(width, height, backColor), backColor_(backColor),
      services_(std::move(services)) {
  // The handlers capture this bare, which holds because copying is deleted and the object never
  // moves.
  addMembers();
}

void HostForm::addMembers() {
  auto get = [this](const char* name, FormMember id, auto value) {
    addMember(name, id, InvokeKind::PropertyGet, [value](std::span<Variant>) { return value(); });
  };
  auto method = [this](const char* name, FormMember id, Handler handler) {
    addMember(name, id, InvokeKind::Method, std::move(handler));
  };
  get("hDC", kHdc, [this] { return Variant::Long(platform::valueOf(surface_.hDC())); });
  get("Width", kWidth, [this] { return Variant::Long(surface_.pixelWidth()); });
  get("Height", kHeight, [this] { return Variant::Long(surface_.pixelHeight()); });
  get("BackColor", kBackColor,
      [this] { return Variant::Long(static_cast<std::int32_t>(backColor_)); });
  addMember("BackColor", kBackColor, InvokeKind::PropertyPut, [this](std::span<Variant> args) {
    // Only the stored colour changes; the surface keeps its pixels until Cls.
    backColor_ = colorArgument(required(args, 0));
    return Variant();
  });
  method("Point", kPoint, [this](std::span<Variant> args) {
    return Variant::Long(Point(required(args, 0).toLong(), required(args, 1).toLong()));
  });
  method("PSet", kPSet, [this](std::span<Variant> args) {
    PSet(required(args, 0).toLong(), required(args, 1).toLong(), colorArgument(required(args, 2)));
    return Variant();
  });
  method("Cls", kCls, [this](std::span<Variant>) {
    Cls();
    return Variant();
  });
  method("PaintPicture", kPaintPicture, [this](std::span<Variant> args) {
    PaintPicture(pictureArgument(required(args, 0)), required(args, 1).toLong(),
                 required(args, 2).toLong());
    return Variant();
  });
  method("SavePicture", kSavePicture, [this](std::span<Variant> args) {
    SavePicture(required(args, 0).toString());
    return Variant();
  });
  method("AddControl", kAddControl, [this](std::span<Variant> args) {
    return Variant::Object(AddControl(required(args, 0).toString()));
  });
  method("AddPictureBox", kAddPictureBox, [this](std::span<Variant> args) {
    // Without a third argument the box takes this form's BackColor of the moment. given comes
    // first because args may hold fewer than three values.
    return Variant::Object(AddPictureBox(required(args, 0).toLong(), required(args, 1).toLong(),
                                         given(args, 2) ? colorArgument(args[2]) : backColor_));
  });
}

HostForm::~HostForm() { unload(); }

// May run more than once: a second call, such as the destructor's, finds both lists empty.
void HostForm::unload() {
  // Controls go first: they may still hold this form as their drawing target.
  while (!controls_.empty()) controls_.pop_back();
  // Clearing the list only drops this form's references, so each box is unloaded explicitly in
  // case a script still holds it.
  for (auto& box : pictureBoxes_) box->unload();
  pictureBoxes_.clear();
}

std::int32_t HostForm::Point(std::int32_t x, std::int32_t y) const {
  return surface_.Point(twipsX(x), twipsY(y));
}

void HostForm::PSet(std::int32_t x, std::int32_t y, platform::ColorRef color) {
  surface_.PSet(twipsX(x), twipsY(y), color);
}

void HostForm::Cls() { surface_.clear(backColor_); }

void HostForm::PaintPicture(const platform::PictureRef& picture, std::int32_t x, std::int32_t y) {
  // A temporary surface gives the picture a device context to copy from, so it must live until
  // bitBlt returns. SrcCopy overwrites the target, white and black included.
  platform::Surface source;
  source.assign(picture);
  platform::bitBlt(surface_.hDC(), x, y, source.pixelWidth(), source.pixelHeight(),
                   source.hDC(), 0, 0, platform::RasterOp::SrcCopy);
}

void HostForm::SavePicture(const std::string& path) const { saveImage(surface_, path); }

// Names are compared within this container alone, so a form and a picture box on it may each have
// a control of the same name. Both would then reach the same event handler.
platform::ObjectRef HostForm::AddControl(const std::string& name) {
  const bool taken = std::any_of(controls_.begin(), controls_.end(), [&](const auto& control) {
    return platform::namesEqual(control->name(), name);
  });
  if (name.empty() || taken)
    platform::raiseRuntimeError(RuntimeError::InvalidProcedureCall,
                                "A control needs a name of its own on the form: \"" +
                                    platform::nameInMessage(name) + "\"");
  controls_.push_back(std::make_unique<PlacedControl>(name, shared_from_this(), services_));
  // topForm rather than this: a reference to a control in a picture box has to keep the whole
  // form.
  return scriptControl(keptWithForm(topForm(), controls_.back()->object()));
}

std::shared_ptr<HostForm> HostForm::AddPictureBox(std::int32_t width, std::int32_t height,
                                                  platform::ColorRef backColor) {
  auto box = make(Kind::PictureBox, width, height, backColor, services_);
  // make has set the box's top_ to the box itself. Copying this one's top_ makes nested boxes lead
  // to the outermost form: for box B on box A on form F, B gets F. It must precede
  // scriptReference, which would otherwise return a reference that doesn't keep the form.
  box->top_ = top_;
  pictureBoxes_.push_back(box);
  return box->scriptReference();
}

}  // namespace pixmura::host
