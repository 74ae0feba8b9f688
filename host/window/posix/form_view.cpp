/*
 * Shows one form in a window and runs the host's events around it. The form is held weakly and the
 * window may be missing or closed, so each drawing method checks both and otherwise does nothing.
 */
#include "host/window/posix/form_view.hpp"

#include <SDL.h>

#include "platform/hosting/message_pump.hpp"

namespace pixmura::host {

FormView::FormView(bool windowWanted, std::string title)
    : windowWanted_(windowWanted), title_(std::move(title)), dialogs_(windowWanted) {}

void FormView::attach(const std::shared_ptr<HostForm>& form) {
  // Another form is accepted only once the attached one has been destroyed.
  if (!form_.expired() || !form) return;
  form_ = form;
  if (windowWanted_)
    window_ = FormWindow::open(title_, form->surface().pixelWidth(), form->surface().pixelHeight());
  if (window_) window_->setInput({.click = {}, .key = [this](int key) {
    if (key == SDLK_ESCAPE || key == SDLK_q) window_->close();
  }});
  show();
}

void FormView::follow() {
  if (auto form = form_.lock(); form && hasWindow()) window_->follow(form->surface().pixels());
}

void FormView::show() {
  if (auto form = form_.lock(); form && hasWindow()) window_->show(form->surface().pixels());
}

void FormView::doEvents() {
  if (hasWindow()) {
    show();
    window_->pump();
  }
  // Window input posts messages to the dialogs, so the windows are pumped first and DoEvents can
  // run those messages in the same turn.
  dialogs_.pump();
  platform::DoEvents();
}

void FormView::holdUntilClosed() {
  // This strong reference keeps the form alive for the whole loop, whose pixel callback reads it.
  auto form = form_.lock();
  if (!form || !hasWindow()) return;
  window_->holdUntilClosed([&form] { return platform::ConstPixelView(form->surface().pixels()); },
                           [this] {
                             dialogs_.pump();
                             platform::DoEvents();
                           });
}

}  // namespace pixmura::host
