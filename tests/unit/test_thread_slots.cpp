// Message slots and values, and the references they hold: values stored,
// replaced and taken keep the counts of the engine objects they carry exact,
// also when the objects travel between Lua states on several threads.
#include "common/binding.h"
#include "common/rootloader.h"
#include "modules/image/sdl/ImageData.h"
#include "modules/thread/sdl/ThreadData.h"
#include "modules/thread/sdl/ThreadVariant.h"

#include <gtest/gtest.h>

#include <string>

using kivo::thread::sdl::ThreadData;
using kivo::thread::sdl::ThreadVariant;

namespace
{

// An engine object that does nothing.
class Thing : public kivo::Object
{};

TEST(ThreadSlots, SlotsHoldOneReferenceOnTheirValue)
{
	Thing *thing = new Thing();
	ThreadVariant *first = new ThreadVariant(thing, "Thing", kivo::OBJECT_T);
	ThreadVariant *second = new ThreadVariant(2.5);
	EXPECT_EQ(thing->getReferenceCount(), 2);
	EXPECT_EQ(first->getType(), kivo::INVALID_ID);
	{
		ThreadData data;
		EXPECT_EQ(data.setValue("a", first), nullptr);
		EXPECT_EQ(first->getReferenceCount(), 2);
		EXPECT_EQ(data.getValue("a"), first);

		// Replacing hands the old value back with the slot's reference.
		EXPECT_EQ(data.setValue("a", second), first);
		EXPECT_EQ(data.getValue("a"), second);
		first->release();

		ThreadVariant *taken = data.takeValue("a");
		EXPECT_EQ(taken, second);
		EXPECT_EQ(data.getValue("a"), nullptr);
		EXPECT_EQ(data.takeValue("a"), nullptr);
		taken->release();

		// What is left in a slot goes with the slots.
		data.setValue("b", first);
	}
	EXPECT_EQ(second->getReferenceCount(), 1);
	second->release();
	EXPECT_EQ(thing->getReferenceCount(), 2);
	first->release();
	EXPECT_EQ(thing->getReferenceCount(), 1);
	thing->release();
}

TEST(ThreadSlots, VariantsOfEachKind)
{
	ThreadVariant boolean(true);
	ThreadVariant number(42.0);
	// Strings keep every byte, zero bytes included.
	ThreadVariant text("ab\0cd", 5);
	int target = 0;
	ThreadVariant pointer(&target);
	kivo::image::sdl::ImageData *data = new kivo::image::sdl::ImageData(1, 1);
	ThreadVariant object(data, "ImageData", kivo::IMAGE_IMAGE_DATA_T);

	EXPECT_EQ(boolean.getKind(), ThreadVariant::BOOLEAN);
	EXPECT_TRUE(boolean.getBoolean());
	EXPECT_EQ(number.getKind(), ThreadVariant::NUMBER);
	EXPECT_EQ(number.getNumber(), 42.0);
	EXPECT_EQ(text.getKind(), ThreadVariant::STRING);
	EXPECT_EQ(text.getString(), std::string("ab\0cd", 5));
	EXPECT_EQ(pointer.getKind(), ThreadVariant::LIGHT_USERDATA);
	EXPECT_EQ(pointer.getPointer(), &target);
	EXPECT_EQ(object.getKind(), ThreadVariant::OBJECT);
	EXPECT_EQ(object.getType(), kivo::IMAGE_IMAGE_DATA_ID);
	EXPECT_EQ(object.getFlags(), kivo::IMAGE_IMAGE_DATA_T);
	EXPECT_EQ(object.getString(), "ImageData");
	EXPECT_EQ(data->getReferenceCount(), 2);
	data->release();
}

// Runs code in L, failing the test with the error.
void expectRuns(lua_State *L, const char *code)
{
	if (luaL_dostring(L, code) != 0)
	{
		ADD_FAILURE() << lua_tostring(L, -1);
		lua_pop(L, 1);
	}
}

// Four workers pass one image data back and forth with the main state a
// thousand times each; afterwards only the test's own reference is left on
// it, and the workers' and main's references on the image module are gone.
TEST(ThreadSlots, ObjectsSentBetweenStatesAreReleasedExactly)
{
	lua_State *L = luaL_newstate();
	ASSERT_EQ(lua_cpcall(L, kivo::luax_openstate, nullptr), 0);
	expectRuns(L, "require('kivo.filesystem'); require('kivo.image'); require('kivo.thread')");

	kivo::image::sdl::ImageData *data = new kivo::image::sdl::ImageData(2, 2);
	kivo::luax_pushretained(L, "ImageData", kivo::IMAGE_IMAGE_DATA_T, data);
	lua_setglobal(L, "shared");
	lua_getglobal(L, "kivo");
	lua_getfield(L, -1, "_modules");
	lua_getfield(L, -1, "image");
	kivo::Object *imageModule = ((kivo::Proxy *) lua_touserdata(L, -1))->object;
	lua_pop(L, 3);
	const int moduleCount = imageModule->getReferenceCount();

	expectRuns(L,
		"local code = kivo.filesystem.newFileData([[\n"
		"  require('kivo.image')\n"
		"  local self, main = kivo.thread.getThread(), kivo.thread.getThread('main')\n"
		"  local slot = self:demand('slot')\n"
		"  for i = 1, 1000 do\n"
		"    local d = self:demand('in')\n"
		"    assert(d:type() == 'ImageData' and d:getWidth() == 2)\n"
		"    main:send(slot, d)\n"
		"  end\n"
		"]], 'worker.lua')\n"
		"workers = {}\n"
		"for w = 1, 4 do\n"
		"  workers[w] = kivo.thread.newThread('leak' .. w, code)\n"
		"  workers[w]:start()\n"
		"  workers[w]:send('slot', 'back' .. w)\n"
		"end\n"
		"local main = kivo.thread.getThread()\n"
		"for i = 1, 1000 do\n"
		"  for w = 1, 4 do\n"
		"    workers[w]:send('in', shared)\n"
		"    assert(main:demand('back' .. w):getWidth() == 2)\n"
		"  end\n"
		"end\n"
		"for w = 1, 4 do\n"
		"  workers[w]:wait()\n"
		"  assert(workers[w]:receive('error') == nil)\n"
		"end\n"
		"workers, shared = nil, nil\n"
		"collectgarbage(); collectgarbage()\n"
		"assert(kivo.thread.getThread('leak1') == nil)");

	EXPECT_EQ(data->getReferenceCount(), 1);
	EXPECT_EQ(imageModule->getReferenceCount(), moduleCount);
	lua_close(L);
	data->release();
}

} // namespace
