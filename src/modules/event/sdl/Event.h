#ifndef KIVO_EVENT_SDL_EVENT_H
#define KIVO_EVENT_SDL_EVENT_H

#include "modules/event/Event.h"

#include <SDL.h>

#include <atomic>
#include <deque>

namespace kivo
{
namespace event
{
namespace sdl
{

// The event queue on SDL's. Events the engine has no tuple for (axes, hats,
// window-manager, resize, expose, user events) are dropped.
// A quit is never lost: one that SDL's queue cannot take (it runs only
// while the screen module is up, and holds a bounded number) is kept here,
// and so is a quit asked by a signal; each is handed out once SDL's queue
// is empty.
// Pushed events carry a mark, so that they are told from the devices' own:
// they change the input state (InputState), and a recording leaves them out,
// since the game pushes them again when the recording is replayed. In a
// replay the devices' input events are dropped and the recorded ones are
// handed out at the point of each frame where SDL read the devices in the
// recorded run.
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

	// Mouse coordinates are window pixels in SDL's events and screen pixels
	// in messages: divided by the window's scale on the way in, multiplied
	// on the way out (within the 16 bits SDL keeps).
	static bool convert(const SDL_Event &event, Message &message);
	static bool convert(const Message &message, SDL_Event &event);

	// Marks an event as pushed by the game, and tells whether one is. A
	// pushed quit carries no mark: quits pushed and not yet taken are
	// counted instead.
	static void markPushed(SDL_Event &event);
	static bool isPushed(const SDL_Event &event);

private:
	// poll in a replay.
	bool pollReplay(Message &message);
	// Whether the event is pushed (or a quit) and converts; the events of
	// the devices do not count in a replay.
	bool takeInReplay(const SDL_Event &event, Message &message);
	// Whether a quit taken from SDL's queue was pushed, counting it off.
	bool takePushedQuit();

	// Fills message with a quit kept here or asked by a signal; false when
	// there is none.
	bool takeQuit(Message &message);
	// Hands each key event taken from SDL's queue to the key listener.
	static void observe(const SDL_Event &event);

	std::atomic<bool> quitKept;
	std::atomic<int> quitsPushed;

	// A replay's events of the current frame not yet handed out, and how
	// many events SDL's queue held when the frame's first poll came.
	std::deque<Message> replayed;
	int queuedBeforeReplayed;
};

} // sdl
} // event
} // kivo

#endif // KIVO_EVENT_SDL_EVENT_H
