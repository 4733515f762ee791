#include "modules/event/sdl/Event.h"

#include "common/keylistener.h"
#include "common/signals.h"
#include "common/windowscale.h"
#include "modules/event/InputState.h"
#include "modules/event/Session.h"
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

// The mark of a pushed event: in the device number of key and pointer
// events, which SDL sets to 0 for the one keyboard and mouse it has, and in
// the state of joystick-button and focus events, which SDL gives no other
// bit than its pressed and focus bits.
static const Uint8 PUSHED_MARK = 0x80;

// SDL's queue holds at most this many events.
static const int SDL_QUEUE_SIZE = 128;

// Whether the event moves or clicks the pointer.
static bool isPointerEvent(const SDL_Event &event)
{
	return event.type == SDL_MOUSEMOTION || event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP;
}

// An event from the devices (not in a replay): a release also ends what a
// pushed press holds, and the pointer's place is the device's again. While
// a run is recorded the input state follows every event as the game gets
// it, as it does in the replay, where SDL's own state is not the one the
// recording holds (SDL reads the devices again at each poll of a frame).
static void takeFromDevice(const SDL_Event &event, const Event::Message &message)
{
	if (Session::get().getMode() == Session::MODE_RECORD)
	{
		InputState::get().apply(message);
		return;
	}
	switch (message.type)
	{
	case Event::TYPE_KEY_RELEASED:
	case Event::TYPE_MOUSE_RELEASED:
	case Event::TYPE_JOYSTICK_RELEASED:
		InputState::get().apply(message);
		break;
	default:
		break;
	}
	if (isPointerEvent(event))
		InputState::get().forgetPosition();
}

Event::Event()
	: quitKept(false)
	, quitsPushed(0)
	, queuedBeforeReplayed(0)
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
	Session &session = Session::get();
	if (session.getMode() == Session::MODE_REPLAY)
		return pollReplay(message);
	SDL_Event event;
	while (SDL_PollEvent(&event))
	{
		observe(event);
		if (!convert(event, message))
			continue;
		bool pushed = event.type == SDL_QUIT ? takePushedQuit() : isPushed(event);
		if (pushed)
			InputState::get().apply(message);
		else
		{
			takeFromDevice(event, message);
			session.received(message);
		}
		return true;
	}
	return takeQuit(message);
}

bool Event::pollReplay(Message &message)
{
	std::vector<Message> events;
	if (Session::get().takeFrameEvents(events))
	{
		// In the recorded run SDL read these from the devices at the frame's
		// first poll, after the events queued by then; the input state
		// follows each as the game gets it, as it did there.
		SDL_Event queued[SDL_QUEUE_SIZE];
		int count = SDL_PeepEvents(queued, SDL_QUEUE_SIZE, SDL_PEEKEVENT, SDL_ALLEVENTS);
		queuedBeforeReplayed = count > 0 ? count : 0;
		replayed.insert(replayed.end(), events.begin(), events.end());
	}

	SDL_Event event;
	while (queuedBeforeReplayed > 0)
	{
		queuedBeforeReplayed--;
		if (!SDL_PollEvent(&event))
			queuedBeforeReplayed = 0;
		else if (takeInReplay(event, message))
			return true;
	}
	if (!replayed.empty())
	{
		message = replayed.front();
		replayed.pop_front();
		InputState::get().apply(message);
		return true;
	}
	while (SDL_PollEvent(&event))
	{
		if (takeInReplay(event, message))
			return true;
	}
	return takeQuit(message);
}

bool Event::takeInReplay(const SDL_Event &event, Message &message)
{
	if (!convert(event, message))
		return false;
	// Closing the window still ends a replay.
	if (event.type == SDL_QUIT)
	{
		takePushedQuit();
		return true;
	}
	if (!isPushed(event))
		return false;
	InputState::get().apply(message);
	return true;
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
		{
			observe(event);
			if (!convert(event, message))
				return false;
			if (event.type == SDL_QUIT)
				takePushedQuit();
			else if (isPushed(event))
				InputState::get().apply(message);
			else if (Session::get().getMode() != Session::MODE_REPLAY)
				takeFromDevice(event, message);
			return true;
		}
		if (takeQuit(message))
			return true;
		// Without SDL's queue no event can come.
		if (taken < 0)
			return false;
		SDL_Delay(10);
	}
}

void Event::observe(const SDL_Event &event)
{
	if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP)
		notifyKey(event.key.keysym.sym, event.type == SDL_KEYDOWN);
}

bool Event::push(const Message &message)
{
	SDL_Event event;
	if (!convert(message, event))
		return false;
	markPushed(event);
	// Counted before it is queued, so that a poll can never take it uncounted.
	if (message.type == TYPE_QUIT)
		quitsPushed++;
	if (SDL_PushEvent(&event) == 0)
		return true;
	if (message.type != TYPE_QUIT)
		return false;
	quitsPushed--;
	quitKept = true;
	return true;
}

bool Event::takePushedQuit()
{
	int count = quitsPushed.load();
	while (count > 0)
	{
		if (quitsPushed.compare_exchange_weak(count, count - 1))
			return true;
	}
	return false;
}

void Event::markPushed(SDL_Event &event)
{
	switch (event.type)
	{
	case SDL_KEYDOWN:
	case SDL_KEYUP:
		event.key.which = PUSHED_MARK;
		break;
	case SDL_MOUSEMOTION:
		event.motion.which = PUSHED_MARK;
		break;
	case SDL_MOUSEBUTTONDOWN:
	case SDL_MOUSEBUTTONUP:
		event.button.which = PUSHED_MARK;
		break;
	case SDL_JOYBUTTONDOWN:
	case SDL_JOYBUTTONUP:
		event.jbutton.state |= PUSHED_MARK;
		break;
	case SDL_ACTIVEEVENT:
		event.active.state |= PUSHED_MARK;
		break;
	default:
		break;
	}
}

bool Event::isPushed(const SDL_Event &event)
{
	switch (event.type)
	{
	case SDL_KEYDOWN:
	case SDL_KEYUP:
		return event.key.which == PUSHED_MARK;
	case SDL_MOUSEMOTION:
		return event.motion.which == PUSHED_MARK;
	case SDL_MOUSEBUTTONDOWN:
	case SDL_MOUSEBUTTONUP:
		return event.button.which == PUSHED_MARK;
	case SDL_JOYBUTTONDOWN:
	case SDL_JOYBUTTONUP:
		return (event.jbutton.state & PUSHED_MARK) != 0;
	case SDL_ACTIVEEVENT:
		return (event.active.state & PUSHED_MARK) != 0;
	default:
		return false;
	}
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
		// SDL counts window pixels; games get screen pixels.
		message.mouse.x = event.button.x / getWindowScale();
		message.mouse.y = event.button.y / getWindowScale();
		return SDLMouse::getConstant(event.button.button, message.mouse.button);
	case SDL_MOUSEMOTION:
		message.type = TYPE_MOUSE_MOVED;
		message.motion.x = event.motion.x / getWindowScale();
		message.motion.y = event.motion.y / getWindowScale();
		message.motion.dx = event.motion.xrel / getWindowScale();
		message.motion.dy = event.motion.yrel / getWindowScale();
		return true;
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
		event.button.x = (Uint16) ((Uint16) message.mouse.x * getWindowScale());
		event.button.y = (Uint16) ((Uint16) message.mouse.y * getWindowScale());
		return SDLMouse::getConstant(message.mouse.button, event.button.button);
	case TYPE_MOUSE_MOVED:
		event.type = SDL_MOUSEMOTION;
		event.motion.x = (Uint16) ((Uint16) message.motion.x * getWindowScale());
		event.motion.y = (Uint16) ((Uint16) message.motion.y * getWindowScale());
		event.motion.xrel = (Sint16) ((Sint16) (Uint16) message.motion.dx * getWindowScale());
		event.motion.yrel = (Sint16) ((Sint16) (Uint16) message.motion.dy * getWindowScale());
		return true;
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
