#include "modules/event/sdl/Event.h"

#include "common/signals.h"
#include "modules/graphics/sdl/Workbench.h"
#include "modules/keyboard/sdl/Keyboard.h"
#include "modules/mouse/sdl/Mouse.h"

#include <cstring>

namespace kivo
{
namespace event
{
namespace sdl
{

typedef keyboard::sdl::Keyboard SDLKeyboard;
typedef mouse::sdl::Mouse SDLMouse;

Event::Event()
	: quitKept(false)
{
	// Key presses carry the character typed.
	SDL_EnableUNICODE(1);
}

const char *Event::getName() const
{
	return "kivo.event.sdl";
}

void Event::pump()
{
	SDL_PumpEvents();
}

bool Event::poll(Message &message)
{
	graphics::sdl::Workbench::get().mark(graphics::sdl::PHASE_EVENTS);
	SDL_EnableUNICODE(1);
	SDL_Event event;
	while (SDL_PollEvent(&event))
	{
		if (convert(event, message))
			return true;
	}
	return takeQuit(message);
}

// SDL's own wait, which looks at its queue every 10 ms, looking also for
// the quits kept here between its looks.
bool Event::wait(Message &message)
{
	SDL_Event event;
	while (true)
	{
		SDL_PumpEvents();
		int taken = SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_ALLEVENTS);
		if (taken == 1)
			return convert(event, message);
		if (takeQuit(message))
			return true;
		// Without SDL's queue no event can come.
		if (taken < 0)
			return false;
		SDL_Delay(10);
	}
}

bool Event::push(const Message &message)
{
	SDL_Event event;
	if (!convert(message, event))
		return false;
	if (SDL_PushEvent(&event) == 0)
		return true;
	if (message.type != TYPE_QUIT)
		return false;
	quitKept = true;
	return true;
}

bool Event::takeQuit(Message &message)
{
	// Both taken, so that a pushed quit and a signal together make one.
	bool kept = quitKept.exchange(false);
	bool asked = takeQuitRequest();
	if (!kept && !asked)
		return false;
	message.type = TYPE_QUIT;
	return true;
}

bool Event::convert(const SDL_Event &event, Message &message)
{
	switch (event.type)
	{
	case SDL_ACTIVEEVENT:
		if ((event.active.state & SDL_APPINPUTFOCUS) == 0)
			return false;
		message.type = TYPE_FOCUS;
		message.focus = event.active.gain != 0;
		return true;
	case SDL_KEYDOWN:
		// The workbench's keys act and still reach the game.
		graphics::sdl::Workbench::get().keyPressed(event.key.keysym.sym);
		message.type = TYPE_KEY_PRESSED;
		message.keyboard.unicode = event.key.keysym.unicode;
		return SDLKeyboard::getConstant(event.key.keysym.sym, message.keyboard.key);
	case SDL_KEYUP:
		message.type = TYPE_KEY_RELEASED;
		return SDLKeyboard::getConstant(event.key.keysym.sym, message.keyboard.key);
	case SDL_MOUSEBUTTONDOWN:
	case SDL_MOUSEBUTTONUP:
		message.type = event.type == SDL_MOUSEBUTTONDOWN ? TYPE_MOUSE_PRESSED : TYPE_MOUSE_RELEASED;
		message.mouse.x = event.button.x;
		message.mouse.y = event.button.y;
		return SDLMouse::getConstant(event.button.button, message.mouse.button);
	case SDL_JOYBUTTONDOWN:
	case SDL_JOYBUTTONUP:
		message.type = event.type == SDL_JOYBUTTONDOWN ? TYPE_JOYSTICK_PRESSED : TYPE_JOYSTICK_RELEASED;
		message.joystick.index = event.jbutton.which;
		message.joystick.button = event.jbutton.button;
		return true;
	case SDL_QUIT:
		message.type = TYPE_QUIT;
		return true;
	default:
		return false;
	}
}

bool Event::convert(const Message &message, SDL_Event &event)
{
	// Fields the message does not set are left at zero rather than stack
	// garbage, so a pushed event reads the same every time.
	memset(&event, 0, sizeof(event));
	switch (message.type)
	{
	case TYPE_KEY_PRESSED:
	case TYPE_KEY_RELEASED:
		event.type = message.type == TYPE_KEY_PRESSED ? SDL_KEYDOWN : SDL_KEYUP;
		if (message.type == TYPE_KEY_PRESSED)
			event.key.keysym.unicode = message.keyboard.unicode;
		return SDLKeyboard::getConstant(message.keyboard.key, event.key.keysym.sym);
	case TYPE_MOUSE_PRESSED:
	case TYPE_MOUSE_RELEASED:
		event.type = message.type == TYPE_MOUSE_PRESSED ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
		event.button.x = (Uint16) message.mouse.x;
		event.button.y = (Uint16) message.mouse.y;
		return SDLMouse::getConstant(message.mouse.button, event.button.button);
	case TYPE_JOYSTICK_PRESSED:
	case TYPE_JOYSTICK_RELEASED:
		event.type = message.type == TYPE_JOYSTICK_PRESSED ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
		event.jbutton.which = (Uint8) message.joystick.index;
		event.jbutton.button = (Uint8) message.joystick.button;
		return true;
	case TYPE_FOCUS:
		event.type = SDL_ACTIVEEVENT;
		event.active.state = SDL_APPINPUTFOCUS;
		event.active.gain = message.focus ? 1 : 0;
		return true;
	case TYPE_QUIT:
		event.type = SDL_QUIT;
		return true;
	default:
		return false;
	}
}

} // sdl
} // event
} // kivo
