#pragma once
// The in-memory template a dialog window is made from: its styles, caption and
// font. It holds no controls: a template places them in dialog units, which
// cannot hold twips exactly, so they are made in pixels once the window exists.
#include <windows.h>

#include <string_view>
#include <vector>

#include "pixmura/platform/dialogs/dialog_window.hpp"

namespace pixmura::platform {

// The dialog font: the classic 8-point MS Sans Serif that forms are designed with.
inline constexpr std::wstring_view kDialogFontName = L"MS Sans Serif";
inline constexpr WORD kDialogFontPoints = 8;

DWORD windowStyleOf(const DialogDesign& design);

class DialogTemplate {
 public:
  DialogTemplate(const DialogDesign& design, std::wstring_view caption);
  const DLGTEMPLATE* get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

 private:
  void add(std::wstring_view text);  // with its terminating zero
  std::vector<WORD> words_;          // WORD-sized allocations are DWORD-aligned
};

}  // namespace pixmura::platform
