/*
 * Passes key events to a single installed callback, held in a file-wide pointer.
 */
#include "common/keylistener.h"

namespace kivo
{

static KeyListener keyListener = nullptr;

void setKeyListener(KeyListener listener)
{
	keyListener = listener;
}

void notifyKey(int key, bool down)
{
	if (keyListener != nullptr)
		keyListener(key, down);
}

} // kivo
