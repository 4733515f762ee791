#include "modules/sound/lullaby/Sound.h"

#include "common/Exception.h"
#include "common/StrongRef.h"
#include "modules/sound/lullaby/ModPlugDecoder.h"
#include "modules/sound/lullaby/VorbisDecoder.h"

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

sound::Decoder *Sound::newDecoder(filesystem::File *file, int bufferSize, int sampleRate)
{
	StrongRef<Data> data(file->read(-1));
	const std::string extension = file->getExtension();
	try
	{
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
