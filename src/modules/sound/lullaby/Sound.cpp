#include "modules/sound/lullaby/Sound.h"

#include "common/Exception.h"
#include "common/StrongRef.h"
#include "modules/sound/lullaby/ModPlugDecoder.h"
#include "modules/sound/lullaby/VorbisDecoder.h"
#include "modules/sound/lullaby/WaveDecoder.h"

#include <cctype>

namespace kivo
{
namespace sound
{
namespace lullaby
{

const char *Sound::getName() const
{
	return "kivo.sound.lullaby";
}

// The extension in lower case: files on the handheld's cards often carry
// capitals.
static std::string lowerCase(std::string extension)
{
	for (char &c : extension)
		c = (char) tolower((unsigned char) c);
	return extension;
}

sound::Decoder *Sound::newDecoder(filesystem::File *file, int bufferSize, int sampleRate)
{
	StrongRef<Data> data(file->read(-1));
	const std::string extension = lowerCase(file->getExtension());
	try
	{
		// The tracker library's MIDI reader hangs, crashes or leaks on
		// damaged files, and plays nothing without instrument files.
		if (extension == "mid" || extension == "midi")
			throw Exception("MIDI files are not supported.");
		if (WaveDecoder::accepts(extension))
			return new WaveDecoder(data.get(), extension, bufferSize, sampleRate);
		if (ModPlugDecoder::accepts(extension))
			return new ModPlugDecoder(data.get(), extension, bufferSize, sampleRate);
		if (VorbisDecoder::accepts(extension))
			return new VorbisDecoder(data.get(), extension, bufferSize, sampleRate);
	}
	catch (const Exception &e)
	{
		throw Exception("%s: %s", file->getFilename().c_str(), e.what());
	}
	return nullptr;
}

} // lullaby
} // sound
} // kivo
