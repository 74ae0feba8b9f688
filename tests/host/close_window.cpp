// Closes the window of another program, found by its title, as its user would:
// by a key (Escape, q) or by the close box (the window manager's close request).
// Usage: close_window TITLE escape|q|close; waits up to 30 s for the window to show
// (a loaded machine may take that long to start the program). A window may go
// while it is found or sent to (SDL may make its window again as it sets up), so
// X errors are not fatal here: the request is sent again to the window of that
// title until none is shown.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <unistd.h>

#include <string>

namespace {

Window findWindow(Display* display, Window under, const std::string& title) {
  char* name = nullptr;
  if (XFetchName(display, under, &name) && name) {
    const bool same = title == name;
    XFree(name);
    if (same) return under;
  }
  Window root, parent, *children = nullptr;
  unsigned count = 0;
  Window found = 0;
  if (XQueryTree(display, under, &root, &parent, &children, &count)) {
    for (unsigned i = 0; i < count && !found; ++i) found = findWindow(display, children[i], title);
    if (children) XFree(children);
  }
  return found;
}

bool isViewable(Display* display, Window window) {
  XWindowAttributes attributes{};
  return window && XGetWindowAttributes(display, window, &attributes) &&
         attributes.map_state == IsViewable;
}

void sendKey(Display* display, Window window, KeySym key) {
  XSetInputFocus(display, window, RevertToParent, CurrentTime);
  XEvent event{};
  event.xkey.type = KeyPress;
  event.xkey.display = display;
  event.xkey.window = window;
  event.xkey.root = DefaultRootWindow(display);
  event.xkey.keycode = XKeysymToKeycode(display, key);
  event.xkey.same_screen = True;
  XSendEvent(display, window, True, KeyPressMask, &event);
  event.xkey.type = KeyRelease;
  XSendEvent(display, window, True, KeyReleaseMask, &event);
}

void requestClose(Display* display, Window window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, window, False, NoEventMask, &event);
}

// Errors name windows that went while they were looked at or sent to.
int ignoreError(Display*, XErrorEvent*) { return 0; }

constexpr useconds_t kPoll = 50000;

// The shown window of that title, waiting up to `polls` polls for one.
Window shownWindow(Display* display, const std::string& title, int polls) {
  for (int i = 0; i < polls; ++i, usleep(kPoll)) {
    const Window window = findWindow(display, DefaultRootWindow(display), title);
    if (isViewable(display, window)) return window;
  }
  return 0;
}

// Whether no window of that title is shown within `polls` polls.
bool goneWithin(Display* display, const std::string& title, int polls) {
  for (int i = 0; i < polls; ++i, usleep(kPoll))
    if (!isViewable(display, findWindow(display, DefaultRootWindow(display), title))) return true;
  return false;
}

void send(Display* display, Window window, const std::string& how) {
  if (how == "close") requestClose(display, window);
  else sendKey(display, window, how == "q" ? XK_q : XK_Escape);
  XSync(display, False);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  Display* display = XOpenDisplay(nullptr);
  if (!display) return 3;
  XSetErrorHandler(ignoreError);
  const std::string title = argv[1], how = argv[2];
  // Named before it is mapped: the keyboard focus goes only to a window on screen.
  Window window = shownWindow(display, title, 600);
  if (!window) return 4;
  bool gone = false;
  for (int sent = 0; !gone && window && sent < 15; ++sent) {
    send(display, window, how);
    gone = goneWithin(display, title, 40);  // two seconds to go
    if (!gone) window = shownWindow(display, title, 1);
  }
  XCloseDisplay(display);
  return gone || !window ? 0 : 5;
}
