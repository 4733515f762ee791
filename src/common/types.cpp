/*
 * Pairs the type names used by scripts with the numeric ids used by the C++ code, as one table
 * wrapped in a lookup map.
 */
#include "common/types.h"

namespace kivo
{

// Names must match in case: "Image" is the drawable type's row, while "image" is the module's,
// with a different id.
const TypeMap::Entry typeEntries[] = {
	{"Invalid", INVALID_ID},
	{"Object", OBJECT_ID},
	{"Data", DATA_ID},
	{"Module", MODULE_ID},
	{"File", FILESYSTEM_FILE_ID},
	{"FileData", FILESYSTEM_FILE_DATA_ID},
	{"GlyphData", FONT_GLYPH_DATA_ID},
	{"Rasterizer", FONT_RASTERIZER_ID},
	{"Drawable", GRAPHICS_DRAWABLE_ID},
	{"Image", GRAPHICS_IMAGE_ID},
	{"Quad", GRAPHICS_QUAD_ID},
	{"Canvas", GRAPHICS_CANVAS_ID},
	{"Glyph", GRAPHICS_GLYPH_ID},
	{"Font", GRAPHICS_FONT_ID},
	{"ParticleSystem", GRAPHICS_PARTICLE_SYSTEM_ID},
	{"SpriteBatch", GRAPHICS_SPRITE_BATCH_ID},
	{"VertexBuffer", GRAPHICS_VERTEX_BUFFER_ID},
	{"ImageData", IMAGE_IMAGE_DATA_ID},
	{"EncodedImageData", IMAGE_ENCODED_IMAGE_DATA_ID},
	{"Source", AUDIO_SOURCE_ID},
	{"SoundData", SOUND_SOUND_DATA_ID},
	{"Decoder", SOUND_DECODER_ID},
	{"World", PHYSICS_WORLD_ID},
	{"Contact", PHYSICS_CONTACT_ID},
	{"Body", PHYSICS_BODY_ID},
	{"Shape", PHYSICS_SHAPE_ID},
	{"CircleShape", PHYSICS_CIRCLE_SHAPE_ID},
	{"PolygonShape", PHYSICS_POLYGON_SHAPE_ID},
	{"Joint", PHYSICS_JOINT_ID},
	{"MouseJoint", PHYSICS_MOUSE_JOINT_ID},
	{"DistanceJoint", PHYSICS_DISTANCE_JOINT_ID},
	{"PrismaticJoint", PHYSICS_PRISMATIC_JOINT_ID},
	{"RevoluteJoint", PHYSICS_REVOLUTE_JOINT_ID},
	{"PulleyJoint", PHYSICS_PULLEY_JOINT_ID},
	{"GearJoint", PHYSICS_GEAR_JOINT_ID},
	{"Thread", THREAD_THREAD_ID},
	{"filesystem", MODULE_FILESYSTEM_ID},
	{"image", MODULE_IMAGE_ID},
	{"sound", MODULE_SOUND_ID},
};

// The size in bytes, not rows; divide by sizeof(TypeMap::Entry) to get the row count.
const unsigned int typeEntriesSize = sizeof(typeEntries);

// The map takes the table's size in bytes too, so a row added above is covered without changing a
// count here.
const TypeMap types(typeEntries, sizeof(typeEntries));

} // kivo
