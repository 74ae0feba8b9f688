/*
 * Shows the main form in a window and keeps it current while a script draws. attach picks the form
 * and must come first; the other calls find its window again through FormWindow::of and do without
 * one if the form has died.
 */
#include "host/windows/form_view.hpp"

#include <iostream>

#include "host/windows/form_window.hpp"
#include "host/windows/message_loop.hpp"

namespace pixmura::host::windows {

namespace {

constexpr auto kFrameInterval = std::chrono::milliseconds(16);

}  // namespace

FormView::FormView(bool windowWanted, std::string title)
    : windowWanted_(windowWanted), title_(std::move(title)) {}

void FormView::attach(const std::shared_ptr<HostForm>& form) {
  // Another form is accepted only once the attached one has died.
  if (!form_.expired() || !form) return;
  form_ = form;
  if (!windowWanted_) return;
  FormWindow* window = FormWindow::of(form);
  if (!window) {
    std::cerr << "pixmura: cannot open a window; going on without a window\n";
    return;
  }
  window->show(title_);
  shown_ = true;
  lastShown_ = std::chrono::steady_clock::now();
}

void FormView::follow() {
  const auto form = form_.lock();
  // With the last presentation at 0 ms, a call at 10 ms is skipped and one at 16 ms redraws.
  if (!shown_ || !form || std::chrono::steady_clock::now() - lastShown_ < kFrameInterval) return;
  if (FormWindow* window = FormWindow::of(form); window && window->isOpen()) {
    // RDW_UPDATENOW paints before returning, so no message pump is needed.
    RedrawWindow(window->handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    lastShown_ = std::chrono::steady_clock::now();
  }
}

void FormView::doEvents() {
  FormWindow::repaintAll();
  pumpMessages();
}

void FormView::holdUntilClosed() {
  // Holding the form for the whole wait keeps its window entry, and so the captured pointer,
  // valid.
  const auto form = form_.lock();
  FormWindow* window = shown_ && form ? FormWindow::of(form) : nullptr;
  if (!window || !window->isOpen()) return;
  FormWindow::repaintAll();
  std::cerr << "pixmura: showing the window; close it, or press Escape or q, to finish\n";
  runMessagesUntil([window] { return !window->isOpen(); });
}

}  // namespace pixmura::host::windows
