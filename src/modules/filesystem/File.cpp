/*
 * Translates file modes to and from their one-letter names, with one table serving both directions
 * so that they cannot disagree.
 */
#include "modules/filesystem/File.h"

namespace kivo
{
namespace filesystem
{

const File::ModeMap::Entry File::modeEntries[] = {
	{"c", File::CLOSED},
	{"r", File::READ},
	{"w", File::WRITE},
	{"a", File::APPEND},
};

const File::ModeMap File::modes(File::modeEntries, sizeof(File::modeEntries));

bool File::getConstant(const char *in, Mode &out)
{
	return modes.find(in, out);
}

bool File::getConstant(Mode in, const char *&out)
{
	return modes.find(in, out);
}

} // filesystem
} // kivo
