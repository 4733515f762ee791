#ifndef KIVO_SOUND_LULLABY_VORBIS_DECODER_H
#define KIVO_SOUND_LULLABY_VORBIS_DECODER_H

#include "modules/sound/lullaby/Decoder.h"

#include <vorbis/vorbisfile.h>

namespace kivo
{
namespace sound
{
namespace lullaby
{

// Ogg Vorbis over libvorbisfile, reading the file from memory. The output
// is 16-bit at the file's own channel count and rate.
class VorbisDecoder : public Decoder
{
public:
	// Throws Exception "Could not read Ogg bitstream" for data libvorbisfile
	// cannot open.
	VorbisDecoder(Data *data, const std::string &extension, int bufferSize, int sampleRate);
	virtual ~VorbisDecoder();

	// "ogg" and "oga", compared exactly.
	static bool accepts(const std::string &extension);

	sound::Decoder *clone();
	// Fills the buffer with whole frames; a short count means the stream
	// ended (and the decoder is finished). -1 for damaged data.
	int decode();
	bool seek(float seconds);
	bool rewind();
	bool isSeekable();
	int getChannels() const;
	int getBits() const;
	// The file's own rate; the requested one does not change Vorbis output.
	int getSampleRate() const;

	// The read position over the file's bytes, which libvorbisfile moves
	// through the callbacks.
	struct Cursor
	{
		const unsigned char *data;
		int size;
		int position;
	};

private:
	// Whether decoding of every stream in the file can start.
	static bool canStartDecoding(OggVorbis_File *stream);

	Cursor cursor;
	ov_callbacks callbacks;
	OggVorbis_File stream;
	vorbis_info *info;
	vorbis_comment *comment;
	// 0: little-endian output, the handheld's order.
	int endian;
};

} // lullaby
} // sound
} // kivo

#endif // KIVO_SOUND_LULLABY_VORBIS_DECODER_H
