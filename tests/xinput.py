"""Plays input into an X server as a person at its keyboard and mouse would,
through the XTEST extension (Xvfb has it), so that a game under Xvfb gets
real key and mouse events from SDL.
  xinput.py move=X,Y click=BUTTON press=KEYSYM release=KEYSYM sleep=SECONDS ...
Positions are the screen's (the root window's) pixels; keys are X keysym
names ("z", "Up"). The display is $DISPLAY."""

import ctypes
import sys
import time

x11 = ctypes.CDLL("libX11.so.6")
xtst = ctypes.CDLL("libXtst.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XFlush.argtypes = [ctypes.c_void_p]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
x11.XStringToKeysym.restype = ctypes.c_ulong
x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
x11.XKeysymToKeycode.restype = ctypes.c_ubyte
x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int, ctypes.c_ulong]
xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]

display = x11.XOpenDisplay(None)
if not display:
    sys.exit("xinput.py: cannot open the display")


def key(name, down):
    code = x11.XKeysymToKeycode(display, x11.XStringToKeysym(name.encode()))
    if code == 0:
        sys.exit("xinput.py: no key for " + name)
    xtst.XTestFakeKeyEvent(display, code, 1 if down else 0, 0)


for step in sys.argv[1:]:
    what, _, value = step.partition("=")
    if what == "move":
        x, y = (int(v) for v in value.split(","))
        xtst.XTestFakeMotionEvent(display, -1, x, y, 0)
    elif what == "click":
        xtst.XTestFakeButtonEvent(display, int(value), 1, 0)
        x11.XSync(display, 0)
        time.sleep(0.05)
        xtst.XTestFakeButtonEvent(display, int(value), 0, 0)
    elif what in ("press", "release"):
        key(value, what == "press")
    elif what == "sleep":
        time.sleep(float(value))
    else:
        sys.exit("xinput.py: unknown step " + step)
    x11.XSync(display, 0)
