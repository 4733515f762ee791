#ifndef KIVO_EVENT_SDL_EVENT_H
#define KIVO_EVENT_SDL_EVENT_H

#include "modules/event/Event.h"

#include <SDL.h>

namespace kivo
{
namespace event
{
namespace sdl
{

// The event queue on SDL's. Events the engine has no tuple for (motion,
// axes, hats, window-manager, resize, expose, user events) are dropped.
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
};

} // sdl
} // event
} // kivo

#endif // KIVO_EVENT_SDL_EVENT_H
