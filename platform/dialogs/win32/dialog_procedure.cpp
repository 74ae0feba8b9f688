#include "platform/dialogs/win32/dialog_procedure.hpp"

#include "platform/dialogs/dialog_geometry.hpp"
#include "platform/dialogs/win32/dialog_controls.hpp"
#include "platform/dialogs/win32/dialog_keys.hpp"
#include "platform/dialogs/win32/native_dialogs.hpp"
#include "platform/dialogs/win32/window_icon.hpp"

namespace pixmura::platform {
namespace {

NativeDialog* nativeOf(HWND window) {
  return reinterpret_cast<NativeDialog*>(GetWindowLongPtrW(window, DWLP_USER));
}

// An error cannot cross the window system's frames: a handler's error ends the
// handler, and the window goes on.
template <typename Input>
void deliver(Input input) {
  try {
    input();
  } catch (...) {
  }
}

// The client area the design asks for, centred on the screen's work area.
void place(HWND window, const DialogDesign& design) {
  const PixelRect client = pixelRectOf({0, 0, design.clientWidth, design.clientHeight});
  RECT frame{0, 0, client.width, client.height};
  AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE)));
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  const int width = frame.right - frame.left, height = frame.bottom - frame.top;
  SetWindowPos(window, nullptr, work.left + (work.right - work.left - width) / 2,
               work.top + (work.bottom - work.top - height) / 2, width, height,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

void setUp(HWND window, NativeDialog& native) {
  SetWindowLongPtrW(window, DWLP_USER, reinterpret_cast<LONG_PTR>(&native));
  native.window = window;
  startDialogKeys();
  const DialogWindow& model = *native.model;
  native.background = CreateSolidBrush(model.design().backColor);
  native.icon = windowIconOf(model.design().icon);
  for (const WPARAM size : {ICON_BIG, ICON_SMALL})
    SendMessageW(window, WM_SETICON, size, reinterpret_cast<LPARAM>(native.icon));
  createControls(window, model, reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)));
  for (const auto& e : model.elements())
    if (e.kind == DialogElementKind::CommandButton && e.isDefault)
      SendMessageW(window, DM_SETDEFID, static_cast<WPARAM>(controlIdOf(model, e)), 0);
  place(window, model.design());
  if (const DialogElement* focus = model.focus()) SetFocus(GetDlgItem(window, controlIdOf(model, *focus)));
}

void paintLines(HDC dc, const DialogWindow& model) {
  for (const auto& e : model.elements()) {
    if (e.kind != DialogElementKind::Line) continue;
    HBRUSH pen = CreateSolidBrush(e.foreColor);
    for (const PixelPoint& at : penSteps(pixelPointOf(e.from), pixelPointOf(e.to))) {
      const RECT square{at.x, at.y, at.x + e.lineWidth, at.y + e.lineWidth};
      FillRect(dc, &square, pen);
    }
    DeleteObject(pen);
  }
}

// Enter and Escape come as IDOK and IDCANCEL when no button of ours answers for
// them; a click by mouse or key as the button's own id.
void command(DialogWindow& model, int id, WORD code) {
  const DialogElement* e = elementOfControl(model, id);
  if (code == BN_SETFOCUS && e) {
    model.focusOn(e->name);
  } else if (code == BN_CLICKED && id == IDCANCEL) {
    model.pressKey(DialogKey::Escape);
  } else if (code == BN_CLICKED && id == IDOK) {
    model.pressKey(DialogKey::Enter);
  } else if (code == BN_CLICKED && e && e->kind == DialogElementKind::CommandButton) {
    model.click(e->name);
  }
}

INT_PTR colorStatic(NativeDialog& native, HDC dc, HWND control) {
  const DialogElement* e = elementOfControl(*native.model, GetDlgCtrlID(control));
  SetTextColor(dc, e ? e->foreColor : kBlack);
  SetBkColor(dc, native.model->design().backColor);
  return reinterpret_cast<INT_PTR>(native.background);
}

// The messages of a window whose model is still there. The model's input may
// close the window: nothing of native is used after it.
INT_PTR handle(NativeDialog& native, UINT message, WPARAM wParam, LPARAM lParam) {
  DialogWindow& model = *native.model;
  switch (message) {
    case WM_COMMAND:
      deliver([&] { command(model, LOWORD(wParam), HIWORD(wParam)); });
      return TRUE;
    case WM_CLOSE:
      deliver([&] { model.requestClose(); });
      return TRUE;
    case WM_ACTIVATE:
      if (LOWORD(wParam) != WA_INACTIVE) {
        native.activating = true;
        deliver([&] { model.activate(); });
        native.activating = false;
      }
      return FALSE;  // the dialog manager puts the focus back
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORBTN:
      return reinterpret_cast<INT_PTR>(native.background);
    case WM_CTLCOLORSTATIC:
      return colorStatic(native, reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_PAINT: {
      PAINTSTRUCT ps;
      paintLines(BeginPaint(native.window, &ps), model);
      EndPaint(native.window, &ps);
      return TRUE;
    }
    case WM_PRINTCLIENT:
      paintLines(reinterpret_cast<HDC>(wParam), model);
      return TRUE;
    case WM_DESTROY:
      // Destroyed by someone else than the model: the dialog unloads.
      native.model = nullptr;
      deliver([&] { model.Unload(); });
      return FALSE;
  }
  return FALSE;
}

}  // namespace

INT_PTR CALLBACK dialogProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    setUp(window, *reinterpret_cast<NativeDialog*>(lParam));
    return FALSE;  // the focus is set
  }
  NativeDialog* native = nativeOf(window);
  if (!native) return FALSE;
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(window, DWLP_USER, 0);
    removeNativeDialog(*native);
    stopDialogKeys();
    return FALSE;
  }
  return native->model ? handle(*native, message, wParam, lParam) : FALSE;
}

}  // namespace pixmura::platform
