#pragma once
// Modeless dialog windows. A dialog is a model: its elements, their geometry in
// twips, captions, tab order and focus, and its open/closed/front state. On the
// portable platform a host presents it (renders it, shows it in a window) and
// feeds the user's input back through the input members below; on Windows the
// platform keeps a real dialog window for it and feeds the input back itself.
// Element captions are read when the dialog loads: the load handler may change
// them, and later changes reach the model only.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "pixmura/platform/pictures/picture.hpp"
#include "pixmura/platform/pictures/colorref.hpp"
#include "pixmura/config/export.hpp"

namespace pixmura::platform {

enum class DialogElementKind { Picture, Label, CommandButton, Line };
enum class DialogBorder { FixedDialog, Sizable };
enum class DialogKey { Enter, Escape, Tab, Space };
enum class DialogEvent { Shown, BroughtToFront, Closed };

struct TwipRect {
  float left = 0, top = 0, width = 0, height = 0;
};
struct TwipPoint {
  float x = 0, y = 0;
};

struct DialogElement {
  std::string name;  // a member of a set carries its index: "Line1(0)"
  DialogElementKind kind = DialogElementKind::Label;
  TwipRect bounds;           // in the client area; not used by lines
  TwipPoint from, to;        // lines only
  int tabIndex = -1;         // -1: not in the tab order
  bool tabStop = false;      // can take the focus
  std::string caption;       // a carriage return breaks the line
  ColorRef foreColor = kBlack;
  int lineWidth = 1;         // pixels, lines only
  PictureRef picture;        // pictures only
  int sunkenFrame = 0;       // pixels of sunken frame around a picture
  bool isDefault = false;    // clicked by Enter
  bool isCancel = false;     // clicked by Escape
};

struct WindowIcon {
  std::int32_t width = 32;
  std::int32_t height = 32;
  PictureRef image;  // null: every pixel transparent
};

struct DialogDesign {
  std::string name;                  // "frmAbout"
  std::string caption;               // design-time caption
  float clientWidth = 0, clientHeight = 0;  // twips
  DialogBorder border = DialogBorder::FixedDialog;
  bool minButton = false;
  bool maxButton = false;
  WindowIcon icon;
  ColorRef backColor = rgb(192, 192, 192);
  std::vector<DialogElement> elements;
};

class PIXMURA_API DialogWindow {
 public:
  using Handler = std::function<void(DialogWindow&)>;

  explicit DialogWindow(DialogDesign design);
  ~DialogWindow();
  DialogWindow(const DialogWindow&) = delete;
  DialogWindow& operator=(const DialogWindow&) = delete;

  // Runs on every load, before the window becomes visible.
  void onLoad(Handler handler) { onLoad_ = std::move(handler); }
  // Runs when a command button is clicked by mouse or key.
  void onClick(std::string_view elementName, Handler handler);

  // Modeless: a closed dialog is loaded (load handler, focus on the first tab
  // stop) and shown; an open one is only brought to the front. Returns at once.
  void Show();
  // Loads a closed dialog as Show does (load handler, focus on the first tab
  // stop) but leaves it closed and unseen: a copy for a host to draw. An open
  // one stays as it is.
  void load();
  // Closes the window; the object and its handlers stay for the next Show, which
  // starts again from the design's captions.
  void Unload();

  bool isOpen() const { return open_; }
  bool isFront() const;
  int loadCount() const { return loads_; }

  const DialogDesign& design() const { return design_; }
  const std::string& caption() const { return caption_; }
  void setCaption(std::string caption);
  const std::vector<DialogElement>& elements() const { return elements_; }
  // Raises 5 "Invalid procedure call or argument" for a name the design does not
  // have (onClick and click as well).
  DialogElement& element(std::string_view name);
  const DialogElement& element(std::string_view name) const;
  // The elements that take the focus, in tab order.
  std::vector<const DialogElement*> tabOrder() const;
  const DialogElement* focus() const { return focus_; }

  // The user's input, as the host's window system delivers it.
  void pressKey(DialogKey key);
  void click(std::string_view elementName);
  void requestClose();  // the window's close box
  void activate();      // the user brings the window to the front
  // The user puts the focus on an element (a click on it, a key of the window
  // system's own); only tab stops take it.
  void focusOn(std::string_view elementName);

 private:
  PIXMURA_LOCAL void clickButton(const DialogElement* button);
  PIXMURA_LOCAL const DialogElement* buttonWith(bool DialogElement::*role) const;
  PIXMURA_LOCAL void focusNext();
  PIXMURA_LOCAL void notify(DialogEvent event);

  DialogDesign design_;
  std::vector<DialogElement> elements_;
  std::string caption_;
  Handler onLoad_;
  std::map<std::string, Handler, std::less<>> onClick_;
  const DialogElement* focus_ = nullptr;
  bool open_ = false;
  int loads_ = 0;
};

// The open dialogs, the front one first.
PIXMURA_API std::vector<DialogWindow*> openDialogs();

// A host observes every dialog: it presents one when it is shown and drops it when
// it is closed.
using DialogObserver = std::function<void(DialogWindow&, DialogEvent)>;
PIXMURA_API std::uint32_t observeDialogs(DialogObserver observer);  // never 0
PIXMURA_API void stopObservingDialogs(std::uint32_t cookie);

}  // namespace pixmura::platform
