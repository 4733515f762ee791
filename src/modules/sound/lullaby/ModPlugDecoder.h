#ifndef KIVO_SOUND_LULLABY_MOD_PLUG_DECODER_H
#define KIVO_SOUND_LULLABY_MOD_PLUG_DECODER_H

#include "modules/sound/lullaby/Decoder.h"

#include <libmodplug/modplug.h>

namespace kivo
{
namespace sound
{
namespace lullaby
{

// Tracker modules (and the other formats libmodplug reads) over libmodplug,
// played once without looping, as 16-bit stereo at the requested rate.
//
// libmodplug mixes with process-wide settings, the output rate among them,
// so every call into it holds one lock and first puts this decoder's
// settings in place when another decoder's are there: decoders of
// different rates can then play side by side, on any threads.
class ModPlugDecoder : public Decoder
{
public:
	// Throws Exception "Could not load file with ModPlug." for data
	// libmodplug cannot load.
	ModPlugDecoder(Data *data, const std::string &extension, int bufferSize, int sampleRate);
	virtual ~ModPlugDecoder();

	// The extensions of the formats libmodplug reads, compared exactly.
	static bool accepts(const std::string &extension);

	sound::Decoder *clone();
	// Fills the buffer; fewer bytes than it holds whole frames means the
	// module ended (and the decoder is finished).
	int decode();
	// To the time in the module, held within it.
	bool seek(float seconds);
	// Loads the module again, which puts it at its start.
	bool rewind();
	bool isSeekable();
	int getChannels() const;
	int getBits() const;

private:
	// Loads the module from the data with these settings, at full volume;
	// null when libmodplug cannot.
	ModPlugFile *load();

	ModPlugFile *module;
	ModPlug_Settings settings;
};

} // lullaby
} // sound
} // kivo

#endif // KIVO_SOUND_LULLABY_MOD_PLUG_DECODER_H
