#include "modules/sound/lullaby/ModPlugDecoder.h"

#include "common/Exception.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <mutex>

namespace kivo
{
namespace sound
{
namespace lullaby
{

// The module's loudness, libmodplug's largest.
static const unsigned int MASTER_VOLUME = 512;
// Bytes of one output frame: 16-bit stereo.
static const int FRAME_SIZE = 4;

// Serialises every use of libmodplug, whose settings and mixing state are
// process-wide: a load on one thread would otherwise change them under a
// read on another.
static std::mutex libraryMutex;

// Whether the data is a MIDI file, plain ("MThd") or in a RIFF wrapper
// ("RMID"), which libmodplug recognises whatever the file is called.
static bool isMidi(Data *data)
{
	const char *bytes = static_cast<const char *>(data->getData());
	const int size = data->getSize();
	return (size >= 4 && memcmp(bytes, "MThd", 4) == 0)
		|| (size >= 12 && memcmp(bytes, "RIFF", 4) == 0 && memcmp(bytes + 8, "RMID", 4) == 0);
}

ModPlugDecoder::ModPlugDecoder(Data *data, const std::string &extension, int bufferSize, int sampleRate)
	: Decoder(data, extension, bufferSize, sampleRate)
	, library(nullptr)
	, module(nullptr)
{
	// Its MIDI reader hangs, crashes or leaks on damaged files.
	if (isMidi(data))
		throw Exception("MIDI files are not supported.");
	library = &ModPlugLibrary::get();
	{
		std::lock_guard<std::mutex> lock(libraryMutex);
		// Stereo separation, polyphony, reverb, bass and surround stay as
		// libmodplug has them.
		library->getSettings(&settings);
	}
	settings.mFlags = MODPLUG_ENABLE_OVERSAMPLING | MODPLUG_ENABLE_NOISE_REDUCTION;
	settings.mChannels = 2;
	settings.mBits = 16;
	settings.mFrequency = sampleRate;
	settings.mResamplingMode = MODPLUG_RESAMPLE_LINEAR;
	settings.mLoopCount = 0;
	module = load();
	if (module == nullptr)
		throw Exception("Could not load file with ModPlug.");
}

ModPlugDecoder::~ModPlugDecoder()
{
	if (module != nullptr)
	{
		std::lock_guard<std::mutex> lock(libraryMutex);
		library->unload(module);
	}
}

ModPlugFile *ModPlugDecoder::load()
{
	std::lock_guard<std::mutex> lock(libraryMutex);
	library->setSettings(&settings);
	ModPlugFile *loaded = library->load(data->getData(), data->getSize());
	if (loaded != nullptr)
		library->setMasterVolume(loaded, MASTER_VOLUME);
	return loaded;
}

bool ModPlugDecoder::accepts(const std::string &extension)
{
	static const std::string extensions[] = {
		"699",
		"abc",
		"amf",
		"ams",
		"dbm",
		"dmf",
		"dsm",
		"far",
		"it",
		"j2b",
		"mdl",
		"med",
		"mod",
		"mt2",
		"mtm",
		"okt",
		"pat",
		"psm",
		"s3m",
		"stm",
		"ult",
		"umx",
		"xm",
		"",
	};
	for (int i = 0; !extensions[i].empty(); i++)
	{
		if (extension == extensions[i])
			return true;
	}
	return false;
}

sound::Decoder *ModPlugDecoder::clone()
{
	return new ModPlugDecoder(data, extension, bufferSize, settings.mFrequency);
}

int ModPlugDecoder::decode()
{
	if (module == nullptr)
		return -1;
	int count;
	{
		std::lock_guard<std::mutex> lock(libraryMutex);
		count = library->read(module, buffer, bufferSize);
	}
	// libmodplug writes whole frames; fewer than fit means the module ended.
	if (count < bufferSize / FRAME_SIZE * FRAME_SIZE)
		finished = true;
	return count;
}

bool ModPlugDecoder::seek(float seconds)
{
	if (module == nullptr || std::isnan(seconds))
		return false;
	// In milliseconds, held within int (libmodplug holds it within the module).
	int milliseconds = 0;
	if (seconds > 0)
		milliseconds = seconds * 1000.0 >= INT_MAX ? INT_MAX : (int) (seconds * 1000.0);
	std::lock_guard<std::mutex> lock(libraryMutex);
	library->seek(module, milliseconds);
	return true;
}

bool ModPlugDecoder::rewind()
{
	if (module != nullptr)
	{
		std::lock_guard<std::mutex> lock(libraryMutex);
		library->unload(module);
	}
	module = load();
	finished = false;
	return module != nullptr;
}

double ModPlugDecoder::getDuration()
{
	if (module == nullptr)
		return -1.0;
	std::lock_guard<std::mutex> lock(libraryMutex);
	return library->getLength(module) / 1000.0;
}

bool ModPlugDecoder::isSeekable()
{
	return true;
}

int ModPlugDecoder::getChannels() const
{
	return 2;
}

int ModPlugDecoder::getBits() const
{
	return 16;
}

} // lullaby
} // sound
} // kivo
