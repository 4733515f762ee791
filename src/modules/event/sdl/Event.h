#ifndef KIVO_EVENT_SDL_EVENT_H
#define KIVO_EVENT_SDL_EVENT_H

#include "modules/event/Event.h"

#include <SDL.h>

#include <atomic>

namespace kivo
{
namespace event
{
namespace sdl
{

// The event queue on SDL's. Events the engine has no tuple for (motion,
// axes, hats, window-manager, resize, expose, user events) are dropped.
// A quit is never lost: one that SDL's queue cannot take (it runs only
// while the screen module is up, and holds a bounded number) is kept here,
// and so is a quit asked by a signal; each is handed out once SDL's queue
// is empty.
class Event : public event::Event
{
public:
	Event();
	virtual ~Event() {}

	const char *getName() const;

	void pump();
	// Takes events until one converts; false once the queue is empty.
	bool poll(Message &message);
	// Waits for one event; false when it does not convert.
	bool wait(Message &message);
	// Queues the event; false when it cannot be converted or queued.
	bool push(const Message &message);

	static bool convert(const SDL_Event &event, Message &message);
	static bool convert(const Message &message, SDL_Event &event);

private:
	// Fills message with a quit kept here or asked by a signal; false when
	// there is none.
	bool takeQuit(Message &message);

	std::atomic<bool> quitKept;
};

} // sdl
} // event
} // kivo

#endif // KIVO_EVENT_SDL_EVENT_H
