#ifndef KIVO_COMMON_KEYLISTENER_H
#define KIVO_COMMON_KEYLISTENER_H

namespace kivo
{

// One listener for the key events the event queue hands out, real or
// pushed, at the moment a game takes them: what the keyboard drives besides
// the key callbacks (the joystick the keys stand in for) follows the keys
// through it. key is SDL's key code; down is true for a press. Main thread
// only, like the event queue.
typedef void (*KeyListener)(int key, bool down);

// Installs listener in place of any other; null removes it.
void setKeyListener(KeyListener listener);
// Hands a key event to the listener, if there is one.
void notifyKey(int key, bool down);

} // kivo

#endif // KIVO_COMMON_KEYLISTENER_H
