#ifndef KIVO_SOUND_LULLABY_WAVE_DECODER_H
#define KIVO_SOUND_LULLABY_WAVE_DECODER_H

#include "modules/sound/lullaby/Decoder.h"

#include <SDL.h>

namespace kivo
{
namespace sound
{
namespace lullaby
{

// WAV files through SDL's loader, which reads them whole: PCM of 8 or 16
// bits and Microsoft and IMA ADPCM (decoded to 16 bits). The output is the
// file's own rate, channels and bits (8-bit data stays 8-bit, unsigned).
// SDL's loader keeps the ADPCM decoders' state in process-wide variables,
// so loads hold one lock.
class WaveDecoder : public Decoder
{
public:
	// Throws Exception with SDL's reason for a file it cannot read, and for
	// a rate, channel count or sample size that cannot be played.
	WaveDecoder(Data *data, const std::string &extension, int bufferSize, int sampleRate);
	virtual ~WaveDecoder();

	// "wav".
	static bool accepts(const std::string &extension);

	sound::Decoder *clone();
	// Fills the buffer with whole frames; finished once the last samples
	// are handed out.
	int decode();
	// To the frame at the time, held within the sound.
	bool seek(float seconds);
	bool rewind();
	double getDuration();
	bool isSeekable();
	int getChannels() const;
	int getBits() const;
	// The file's own rate; the requested one does not change WAV output.
	int getSampleRate() const;

private:
	WaveDecoder(const WaveDecoder &) = delete;
	WaveDecoder &operator=(const WaveDecoder &) = delete;

	int getFrameSize() const;

	// The file's rate, sample format and channels, as SDL's loader read them.
	SDL_AudioSpec layout;
	// The samples SDL decoded, freed with SDL_FreeWAV.
	Uint8 *samples;
	// Bytes of whole frames in samples.
	Uint32 length;
	Uint32 position;
};

} // lullaby
} // sound
} // kivo

#endif // KIVO_SOUND_LULLABY_WAVE_DECODER_H
