#include "modules/physics/w_Contact.h"

namespace kivo
{
namespace physics
{
namespace box2d
{

Contact *luax_checkcontact(lua_State *L, int idx)
{
	Contact *c = luax_checktype<Contact>(L, idx, "Contact", PHYSICS_CONTACT_T);
	// A contact lives only as long as the callback it was handed to.
	if (!c->isValid())
		luax_releasederror(L, "Contact");
	return c;
}

template <int (Contact::*f)(lua_State *)>
static int w_Contact_vector(lua_State *L)
{
	return (luax_checkcontact(L, 1)->*f)(L);
}

template <float (Contact::*get)() const>
static int w_Contact_number(lua_State *L)
{
	lua_pushnumber(L, (luax_checkcontact(L, 1)->*get)());
	return 1;
}

static const luaL_Reg functions[] =
{
	{"getPosition", w_Contact_vector<&Contact::getPosition>},
	{"getVelocity", w_Contact_vector<&Contact::getVelocity>},
	{"getNormal", w_Contact_vector<&Contact::getNormal>},
	{"getSeparation", w_Contact_number<&Contact::getSeparation>},
	{"getFriction", w_Contact_number<&Contact::getFriction>},
	{"getRestitution", w_Contact_number<&Contact::getRestitution>},
	{nullptr, nullptr}
};

int luaopen_contact(lua_State *L)
{
	return luax_register_type(L, "Contact", functions);
}

} // box2d
} // physics
} // kivo
