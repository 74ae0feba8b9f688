#include "pixmura/platform/dialogs/dialog_window.hpp"

#include <algorithm>
#include <utility>

#include "pixmura/platform/automation/runtime_errors.hpp"
#include "platform/dialogs/native_window.hpp"

namespace pixmura::platform {
namespace {

struct Registry {
  std::vector<DialogWindow*> open;  // front first
  std::vector<std::pair<std::uint32_t, DialogObserver>> observers;
  std::uint32_t nextCookie = 1;
};

// Never destroyed: windows held in statics of other libraries may go after it.
Registry& registry() {
  static Registry* const instance = new Registry;
  return *instance;
}

void forget(DialogWindow* window) {
  auto& open = registry().open;
  open.erase(std::remove(open.begin(), open.end(), window), open.end());
}

// Removing the window first keeps it in the list once: C brought forward in A, B, C gives C, A, B.
void putInFront(DialogWindow* window) {
  forget(window);
  auto& open = registry().open;
  open.insert(open.begin(), window);
}

}  // namespace

DialogWindow::DialogWindow(DialogDesign design)
    : design_(std::move(design)), elements_(design_.elements), caption_(design_.caption) {}

// The window leaves the registry before its native window closes, and observers get no Closed
// event on this path.
DialogWindow::~DialogWindow() {
  forget(this);
  if (open_) closeNativeWindow(*this);
}

void DialogWindow::onClick(std::string_view elementName, Handler handler) {
  element(elementName);  // the name must exist
  onClick_.insert_or_assign(std::string(elementName), std::move(handler));
}

void DialogWindow::Show() {
  if (open_) {
    putInFront(this);
    raiseNativeWindow(*this);
    notify(DialogEvent::BroughtToFront);
    return;
  }
  load();
  open_ = true;
  putInFront(this);
  showNativeWindow(*this);
  notify(DialogEvent::Shown);
}

void DialogWindow::load() {
  if (open_) return;  // its window shows what it holds
  elements_ = design_.elements;
  caption_ = design_.caption;
  ++loads_;
  if (onLoad_) onLoad_(*this);
  const auto order = tabOrder();
  focus_ = order.empty() ? nullptr : order.front();
}

void DialogWindow::Unload() {
  if (!open_) return;
  // The state is cleared before the native window closes, so a close request coming back from
  // there returns at once and Closed is sent once.
  open_ = false;
  focus_ = nullptr;
  forget(this);
  closeNativeWindow(*this);
  notify(DialogEvent::Closed);
}

void DialogWindow::setCaption(std::string caption) {
  caption_ = std::move(caption);
  if (open_) retitleNativeWindow(*this);
}

bool DialogWindow::isFront() const {
  const auto& open = registry().open;
  return open_ && !open.empty() && open.front() == this;
}

DialogElement& DialogWindow::element(std::string_view name) {
  return const_cast<DialogElement&>(std::as_const(*this).element(name));
}

// Names must match exactly; of two elements with the same name the first is found, and an unknown
// name raises an error.
const DialogElement& DialogWindow::element(std::string_view name) const {
  const auto found = std::find_if(elements_.begin(), elements_.end(),
                                  [name](const DialogElement& e) { return e.name == name; });
  if (found == elements_.end()) raiseRuntimeError(RuntimeError::InvalidProcedureCall);
  return *found;
}

std::vector<const DialogElement*> DialogWindow::tabOrder() const {
  std::vector<const DialogElement*> order;
  for (const auto& e : elements_)
    if (e.tabStop && e.tabIndex >= 0) order.push_back(&e);
  // The stable sort keeps elements with equal tabIndex in design order: tab stops with indexes 2,
  // 0, -1, 0 come out as the second, fourth and first.
  std::stable_sort(order.begin(), order.end(),
                   [](const auto* a, const auto* b) { return a->tabIndex < b->tabIndex; });
  return order;
}

void DialogWindow::pressKey(DialogKey key) {
  if (!open_) return;
  const bool focusOnButton = focus_ && focus_->kind == DialogElementKind::CommandButton;
  switch (key) {
    case DialogKey::Enter:
      // A focused button takes Enter ahead of the default one. With neither, clickButton gets null
      // and does nothing.
      clickButton(focusOnButton ? focus_ : buttonWith(&DialogElement::isDefault));
      break;
    case DialogKey::Escape:
      clickButton(buttonWith(&DialogElement::isCancel));
      break;
    case DialogKey::Space:
      if (focusOnButton) clickButton(focus_);
      break;
    case DialogKey::Tab:
      focusNext();
      break;
  }
}

void DialogWindow::click(std::string_view elementName) {
  // The lookup comes before the check for an open dialog, so an unknown name raises an error even
  // while the dialog is closed.
  const DialogElement& target = element(elementName);
  if (open_ && target.kind == DialogElementKind::CommandButton) clickButton(&target);
}

void DialogWindow::requestClose() { Unload(); }

void DialogWindow::activate() {
  if (!open_) return;
  putInFront(this);
  raiseNativeWindow(*this);
}

void DialogWindow::focusOn(std::string_view elementName) {
  const DialogElement& target = element(elementName);
  // Focus already on the target ends here, so a native window reporting back the focus it was just
  // given causes no further call.
  if (!open_ || !target.tabStop || focus_ == &target) return;
  focus_ = &target;
  focusNativeWindow(*this);
}

void DialogWindow::clickButton(const DialogElement* button) {
  if (!button) return;
  const auto handler = onClick_.find(button->name);
  if (handler == onClick_.end()) return;
  const Handler run = handler->second;  // the handler may replace itself
  run(*this);
}

const DialogElement* DialogWindow::buttonWith(bool DialogElement::*role) const {
  for (const auto& e : elements_)
    if (e.kind == DialogElementKind::CommandButton && e.*role) return &e;
  return nullptr;
}

void DialogWindow::focusNext() {
  const auto order = tabOrder();
  if (order.empty()) return;
  const auto at = std::find(order.begin(), order.end(), focus_);
  // Wraps from the last element to the first, and also starts at the first when nothing in the
  // order has the focus.
  focus_ = (at == order.end() || std::next(at) == order.end()) ? order.front() : *std::next(at);
  focusNativeWindow(*this);
}

void DialogWindow::notify(DialogEvent event) {
  // An observer may stop observing while we call it.
  const auto observers = registry().observers;
  for (const auto& [cookie, observer] : observers) observer(*this, event);
}

// Returns a copy, so a caller can show or unload dialogs while walking it; the pointers own
// nothing.
std::vector<DialogWindow*> openDialogs() { return registry().open; }

std::uint32_t observeDialogs(DialogObserver observer) {
  auto& r = registry();
  const std::uint32_t cookie = r.nextCookie++;
  r.observers.emplace_back(cookie, std::move(observer));
  return cookie;
}

void stopObservingDialogs(std::uint32_t cookie) {
  auto& observers = registry().observers;
  std::erase_if(observers, [cookie](const auto& entry) { return entry.first == cookie; });
}

}  // namespace pixmura::platform
