#include "modules/physics/w_Contact.h"

namespace kivo
{
namespace physics
{
namespace box2d
{

Contact *luax_checkcontact(lua_State *L, int idx)
{
	return luax_checktype<Contact>(L, idx, "Contact", PHYSICS_CONTACT_T);
}

// A contact lives only as long as the callback it was handed to: value is
// read from the contact at 1 under its world's lock while the contact is
// valid; afterwards its handle raises the released error.
template <typename T, typename Get>
static void readContact(lua_State *L, T &value, Get get)
{
	Contact *c = luax_checkcontact(L, 1);
	bool valid = false;
	luax_locked(L, c, [&]() {
		valid = c->isValid();
		if (valid)
			value = get(c);
	});
	if (!valid)
		luax_releasederror(L, "Contact");
}

template <b2Vec2 (Contact::*get)() const>
static int w_Contact_vector(lua_State *L)
{
	b2Vec2 v(0.0f, 0.0f);
	readContact(L, v, [](Contact *c) { return (c->*get)(); });
	luax_assert_argc(L, 1, 1);
	lua_pushnumber(L, v.x);
	lua_pushnumber(L, v.y);
	return 2;
}

template <float (Contact::*get)() const>
static int w_Contact_number(lua_State *L)
{
	float value = 0.0f;
	readContact(L, value, [](Contact *c) { return (c->*get)(); });
	lua_pushnumber(L, value);
	return 1;
}

static const luaL_Reg functions[] = {
	{"getPosition", w_Contact_vector<&Contact::getPosition>},
	{"getVelocity", w_Contact_vector<&Contact::getVelocity>},
	{"getNormal", w_Contact_vector<&Contact::getNormal>},
	{"getSeparation", w_Contact_number<&Contact::getSeparation>},
	{"getFriction", w_Contact_number<&Contact::getFriction>},
	{"getRestitution", w_Contact_number<&Contact::getRestitution>},
	{nullptr, nullptr},
};

int luaopen_contact(lua_State *L)
{
	return luax_register_type(L, "Contact", functions);
}

} // box2d
} // physics
} // kivo
