/*
 * Builds a dialog template as a run of 16-bit words: the fixed header, then menu, class, caption,
 * font size and font name. The order is the one the window system reads by, and DS_SETFONT in the
 * style announces the last two.
 */
#include "platform/dialogs/win32/dialog_template.hpp"

#include <cstring>

namespace pixmura::platform {

DWORD windowStyleOf(const DialogDesign& design) {
  DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT;
  style |= design.border == DialogBorder::FixedDialog ? DS_MODALFRAME : WS_THICKFRAME;
  if (design.minButton) style |= WS_MINIMIZEBOX;
  if (design.maxButton) style |= WS_MAXIMIZEBOX;
  return style;
}

DialogTemplate::DialogTemplate(const DialogDesign& design, std::wstring_view caption) {
  DLGTEMPLATE header{};
  header.style = windowStyleOf(design);
  // The header's 18 bytes fill 9 words.
  words_.resize(sizeof header / sizeof(WORD));
  std::memcpy(words_.data(), &header, sizeof header);
  words_.push_back(0);  // no menu
  words_.push_back(0);  // the system's dialog class
  add(caption);
  words_.push_back(kDialogFontPoints);
  add(kDialogFontName);
}

void DialogTemplate::add(std::wstring_view text) {
  words_.insert(words_.end(), text.begin(), text.end());
  words_.push_back(0);
}

}  // namespace pixmura::platform
