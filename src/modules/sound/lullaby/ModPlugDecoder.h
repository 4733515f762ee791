#ifndef KIVO_SOUND_LULLABY_MOD_PLUG_DECODER_H
#define KIVO_SOUND_LULLABY_MOD_PLUG_DECODER_H

#include "modules/sound/lullaby/Decoder.h"
#include "modules/sound/lullaby/ModPlugLibrary.h"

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
// libmodplug's settings and mixing state are process-wide, so every call
// into it holds one lock. Its output rate is taken when a module is loaded
// and then holds for every module it reads: decoders of different rates at
// once all play at the rate of the one loaded last.
class ModPlugDecoder : public Decoder
{
public:
	// Throws Exception "Could not load file with ModPlug." for data
	// libmodplug cannot load, "MIDI files are not supported." for a MIDI
	// file, which is kept from libmodplug, and ModPlugLibrary's error when
	// the library cannot be opened (the first decoder opens it).
	ModPlugDecoder(Data *data, const std::string &extension, int bufferSize, int sampleRate);
	virtual ~ModPlugDecoder();

	// The extensions, in lower case, of the formats libmodplug reads
	// (MIDI and WAV files have their own handling).
	static bool accepts(const std::string &extension);

	sound::Decoder *clone();
	// Fills the buffer; fewer bytes than it holds whole frames means the
	// module ended (and the decoder is finished).
	int decode();
	// To the time in the module, held within it.
	bool seek(float seconds);
	// Loads the module again, which puts it at its start.
	bool rewind();
	// The module's length as libmodplug reckons it, played once.
	double getDuration();
	bool isSeekable();
	int getChannels() const;
	int getBits() const;

private:
	// Loads the module from the data with these settings, at full volume;
	// null when libmodplug cannot.
	ModPlugFile *load();

	const ModPlugLibrary *library;
	ModPlugFile *module;
	ModPlug_Settings settings;
};

} // lullaby
} // sound
} // kivo

#endif // KIVO_SOUND_LULLABY_MOD_PLUG_DECODER_H
