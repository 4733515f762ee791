#ifndef KIVO_TESTS_EVENT_MESSAGE_H
#define KIVO_TESTS_EVENT_MESSAGE_H

#include "modules/event/Event.h"

#include <cstring>

// An event message of the given type with every other field zero, for tests
// to fill in.
inline kivo::event::Event::Message makeMessage(kivo::event::Event::Type type)
{
	kivo::event::Event::Message m;
	memset(&m, 0, sizeof(m));
	m.type = type;
	return m;
}

#endif // KIVO_TESTS_EVENT_MESSAGE_H
