// Asks a window to close the way a window manager does when its close button
// is pressed: a WM_PROTOCOLS client message carrying WM_DELETE_WINDOW.
// Usage: close_window WINDOW_ID (decimal, or hexadecimal with 0x), on $DISPLAY.
#include <X11/Xlib.h>
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>

static int failed = 0;

static int recordError(Display *display, XErrorEvent *error) {
  char text[256];
  XGetErrorText(display, error->error_code, text, sizeof text);
  fprintf(stderr, "close_window: %s\n", text);
  failed = 1;
  return 0;
}

static int parseWindowId(const char *text, Window *window) {
  char *end = NULL;
  errno = 0;
  unsigned long value = strtoul(text, &end, 0);
  if (errno != 0 || end == text || *end != '\0' || value == 0) return 0;
  *window = (Window)value;
  return 1;
}

static void sendDeleteRequest(Display *display, Window window) {
  XEvent event = {0};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = (long)XInternAtom(display, "WM_DELETE_WINDOW", False);
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, window, False, NoEventMask, &event);
}

int main(int argc, char **argv) {
  Window window;
  if (argc != 2 || !parseWindowId(argv[1], &window)) {
    fprintf(stderr, "usage: close_window WINDOW_ID\n");
    return 2;
  }
  Display *display = XOpenDisplay(NULL);
  if (!display) {
    fprintf(stderr, "close_window: cannot open display\n");
    return 1;
  }
  XSetErrorHandler(recordError);
  sendDeleteRequest(display, window);
  XSync(display, False);
  XCloseDisplay(display);
  return failed;
}
