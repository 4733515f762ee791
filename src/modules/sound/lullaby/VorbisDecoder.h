#ifndef KIVO_SOUND_LULLABY_VORBIS_DECODER_H
#define KIVO_SOUND_LULLABY_VORBIS_DECODER_H

#include "modules/sound/Converter.h"
#include "modules/sound/lullaby/Decoder.h"

// Built over one of two libraries with the same interface: libvorbisfile,
// or libvorbisidec ("Tremor"), which decodes in integers. The few calls in
// which they differ are VorbisDecoder.cpp's to make.
#ifdef KIVO_VORBIS_TREMOR
#include <tremor/ivorbisfile.h>
#else
#include <vorbis/vorbisfile.h>
#endif

#include <vector>

namespace kivo
{
namespace sound
{
namespace lullaby
{

// Ogg Vorbis over libvorbisfile or Tremor, reading the file from memory.
// The output is 16-bit in the machine's byte order at the file's own
// channel count and rate, those of its first link: the links of a chained
// file that differ from it are converted to it.
class VorbisDecoder : public Decoder
{
public:
	// Throws Exception "Could not read Ogg bitstream" for data the library
	// cannot open, and an Exception naming the reason for a link whose rate
	// or channels cannot be played or converted to the first link's.
	VorbisDecoder(Data *data, const std::string &extension, int bufferSize, int sampleRate);
	virtual ~VorbisDecoder();

	// "ogg" and "oga".
	static bool accepts(const std::string &extension);

	sound::Decoder *clone();
	// Fills the buffer with whole frames; a short count means the stream
	// ended (and the decoder is finished). -1 for damaged data.
	int decode();
	bool seek(float seconds);
	bool rewind();
	double getDuration();
	bool isSeekable();
	int getChannels() const;
	int getBits() const;
	// The file's own rate; the requested one does not change Vorbis output.
	int getSampleRate() const;

	// The read position over the file's bytes, which the library moves
	// through the callbacks.
	struct Cursor
	{
		const unsigned char *data;
		int size;
		int position;
	};

private:
	// Whether every Vorbis stream in the bytes has its three headers whole
	// and parsing.
	static bool haveWholeHeaders(const unsigned char *bytes, int size);
	// Whether decoding of every stream in the file can start.
	static bool canStartDecoding(OggVorbis_File *stream);
	// The link's rate as an int; throws Exception for a format that cannot
	// be played.
	static int checkedRate(const vorbis_info *link);
	// Checks every link's format and makes its converter to the first
	// link's, with room for a converted read when any link needs one.
	void prepareLinks();
	// Moves as many whole frames of converted samples as fit to the buffer
	// after its first total bytes; returns the new total.
	int takeConverted(int total);

	Cursor cursor;
	ov_callbacks callbacks;
	OggVorbis_File stream;
	vorbis_info *info;
	vorbis_comment *comment;
	// Each link's conversion to the first link's format.
	std::vector<Converter> converters;
	// A read in the first link's format (converted when its link needs
	// it), handed out from convertedOffset up to convertedLength; empty
	// when no link needs converting, and the file is read straight into
	// the buffer.
	std::vector<unsigned char> converted;
	size_t convertedOffset;
	size_t convertedLength;
};

} // lullaby
} // sound
} // kivo

#endif // KIVO_SOUND_LULLABY_VORBIS_DECODER_H
