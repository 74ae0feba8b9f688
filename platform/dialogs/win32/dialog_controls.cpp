/*
 * Makes the child windows of a dialog from its model and maps between elements and control ids.
 * createControls sorts the elements by tab index and creates them in that order, yet each id comes
 * from the element's position in the model, so the sorting does not affect it. The ids stay valid
 * as long as the model's elements keep their positions.
 */
#include "platform/dialogs/win32/dialog_controls.hpp"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "platform/com/wide_text.hpp"
#include "platform/dialogs/dialog_geometry.hpp"
#include "platform/dialogs/win32/picture_box.hpp"

namespace pixmura::platform {
namespace {

// Clear of IDOK and IDCANCEL, which the dialog manager sends for Enter and Escape.
constexpr int kFirstControlId = 100;

// Captions show as written and make no mnemonics, as on the portable platform:
// an ampersand is doubled.
std::wstring controlText(const std::string& caption) {
  // "A&B" becomes "A&&B", which the control shows as A&B.
  std::wstring text;
  for (const wchar_t c : wideOf(caption)) {
    text += c;
    if (c == L'&') text += c;
  }
  return text;
}

// The elements that are child windows, in tab order; those without a place in it last.
std::vector<const DialogElement*> inTabOrder(const DialogWindow& model) {
  std::vector<const DialogElement*> order;
  for (const auto& e : model.elements())
    if (e.kind != DialogElementKind::Line) order.push_back(&e);
  const auto place = [](const DialogElement* e) {
    return e->tabIndex < 0 ? std::numeric_limits<int>::max() : e->tabIndex;
  };
  // Stable, so elements that share a tabIndex, or have none, stay in the model's order.
  std::stable_sort(order.begin(), order.end(),
                   [&](const auto* a, const auto* b) { return place(a) < place(b); });
  return order;
}

HWND createChild(HWND dialog, int id, const DialogElement& e, const wchar_t* windowClass,
                 const std::wstring& text, DWORD style, DWORD exStyle = 0, void* content = nullptr) {
  const PixelRect box = pixelRectOf(e.bounds);
  style |= WS_CHILD | WS_VISIBLE | (e.tabStop ? WS_TABSTOP : 0);
  // For a child window the menu argument carries the control id.
  return CreateWindowExW(exStyle, windowClass, text.c_str(), style, box.left, box.top, box.width,
                         box.height, dialog, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                         nullptr, content);
}

HWND createControl(HWND dialog, int id, const DialogElement& e, ColorRef backColor) {
  switch (e.kind) {
    case DialogElementKind::Label:
      return createChild(dialog, id, e, L"STATIC", controlText(e.caption), SS_LEFT);
    case DialogElementKind::CommandButton:
      // BS_NOTIFY makes the button report BN_SETFOCUS, by which the dialog procedure moves the
      // model's focus.
      return createChild(dialog, id, e, L"BUTTON", controlText(e.caption),
                         (e.isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | BS_NOTIFY);
    case DialogElementKind::Picture: {
      // Lives on this stack frame, so the pointer passed on is good only while CreateWindowExW
      // runs; the picture box must not keep it.
      PictureBoxContent content{e.picture, backColor};
      return createChild(dialog, id, e, pictureBoxClass(), L"", 0, pictureBoxEdge(e.sunkenFrame),
                         &content);
    }
    case DialogElementKind::Line:
      break;
  }
  return nullptr;
}

}  // namespace

// Takes the index from the element's address, so it must be a reference into the model's own
// elements, not a copy. The fourth element gets 103.
int controlIdOf(const DialogWindow& model, const DialogElement& element) {
  return kFirstControlId + static_cast<int>(&element - model.elements().data());
}

const DialogElement* elementOfControl(const DialogWindow& model, int controlId) {
  const auto& elements = model.elements();
  // IDOK is 1, which gives -99 and so null.
  const int index = controlId - kFirstControlId;
  return index >= 0 && index < static_cast<int>(elements.size()) ? &elements[static_cast<std::size_t>(index)]
                                                                 : nullptr;
}

void createControls(HWND dialog, const DialogWindow& model, HFONT font) {
  // A control that could not be made is skipped. WM_SETFONT does not hand over the font, so it
  // must outlive the controls.
  for (const DialogElement* e : inTabOrder(model))
    if (HWND control = createControl(dialog, controlIdOf(model, *e), *e, model.design().backColor))
      SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
}

}  // namespace pixmura::platform
