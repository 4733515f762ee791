#include "modules/sound/lullaby/VorbisDecoder.h"

#include "common/Exception.h"

#include <climits>
#include <cmath>
#include <cstring>

namespace kivo
{
namespace sound
{
namespace lullaby
{

static size_t vorbisRead(void *destination, size_t size, size_t count, void *source)
{
	VorbisDecoder::Cursor *cursor = static_cast<VorbisDecoder::Cursor *>(source);
	const size_t remaining = (size_t) (cursor->size - cursor->position);
	size_t bytes = remaining;
	// size x count may not fit size_t; only whether it exceeds the rest counts.
	if (size != 0 && count <= remaining / size)
		bytes = size * count;
	memcpy(destination, cursor->data + cursor->position, bytes);
	cursor->position += (int) bytes;
	return bytes;
}

// Every position stays within the data, whatever offset the reader asks
// for. An unknown origin is refused with -1 (as fseek would), since an
// exception cannot cross the C library.
static int vorbisSeek(void *source, ogg_int64_t offset, int whence)
{
	VorbisDecoder::Cursor *cursor = static_cast<VorbisDecoder::Cursor *>(source);
	ogg_int64_t base;
	switch (whence)
	{
	case SEEK_SET:
		base = 0;
		break;
	case SEEK_CUR:
		base = cursor->position;
		break;
	case SEEK_END:
		base = cursor->size;
		break;
	default:
		return -1;
	}
	// Compared in pieces so that no sum overflows.
	if (offset < -base)
		cursor->position = 0;
	else if (offset > cursor->size - base)
		cursor->position = cursor->size;
	else
		cursor->position = (int) (base + offset);
	return 0;
}

// The data belongs to the decoder.
static int vorbisClose(void *)
{
	return 1;
}

static long vorbisTell(void *source)
{
	return static_cast<VorbisDecoder::Cursor *>(source)->position;
}

VorbisDecoder::VorbisDecoder(Data *data, const std::string &extension, int bufferSize, int sampleRate)
	: Decoder(data, extension, bufferSize, sampleRate)
	, info(nullptr)
	, comment(nullptr)
	, endian(0)
{
	cursor.data = static_cast<const unsigned char *>(data->getData());
	cursor.size = data->getSize();
	cursor.position = 0;
	callbacks.read_func = vorbisRead;
	callbacks.seek_func = vorbisSeek;
	callbacks.close_func = vorbisClose;
	callbacks.tell_func = vorbisTell;
	if (ov_open_callbacks(&cursor, &stream, nullptr, 0, callbacks) < 0)
		throw Exception("Could not read Ogg bitstream");
	info = ov_info(&stream, -1);
	comment = ov_comment(&stream, -1);
	// A frame must fit the buffer, and the rate must be an int.
	if (info == nullptr || info->channels * 2 > bufferSize || info->rate > INT_MAX || !canStartDecoding(&stream))
	{
		ov_clear(&stream);
		throw Exception("Could not read Ogg bitstream");
	}
}

bool VorbisDecoder::canStartDecoding(OggVorbis_File *stream)
{
	// libvorbis finishes a stream's codebooks when decoding first starts.
	// When that fails (a damaged setup header that parsed) it keeps the
	// half-made books, and the next start, which a seek makes without
	// checking the first, decodes with them and divides by zero. Starting
	// each stream once here, on a state of our own, refuses such a file
	// before anything decodes it; books that finish are kept for the
	// stream's own start.
	for (int link = 0; link < ov_streams(stream); link++)
	{
		vorbis_dsp_state state;
		if (vorbis_synthesis_init(&state, ov_info(stream, link)) != 0)
			return false;
		vorbis_dsp_clear(&state);
	}
	return true;
}

VorbisDecoder::~VorbisDecoder()
{
	ov_clear(&stream);
}

bool VorbisDecoder::accepts(const std::string &extension)
{
	static const std::string extensions[] = {"ogg", "oga", ""};
	for (int i = 0; !extensions[i].empty(); i++)
	{
		if (extension == extensions[i])
			return true;
	}
	return false;
}

sound::Decoder *VorbisDecoder::clone()
{
	return new VorbisDecoder(data, extension, bufferSize, sampleRate);
}

int VorbisDecoder::decode()
{
	const int frameSize = getChannels() * (getBits() / 8);
	const int word = getBits() == 16 ? 2 : 1;
	int total = 0;
	// Whole frames only: libvorbisfile refuses room for less than one.
	while (bufferSize - total >= frameSize)
	{
		const long count = ov_read(&stream, reinterpret_cast<char *>(buffer) + total,
			bufferSize - total, endian, word, 1, nullptr);
		if (count == OV_HOLE)
			continue;
		if (count < 0)
			return -1;
		if (count == 0)
		{
			finished = true;
			break;
		}
		total += (int) count;
	}
	return total;
}

bool VorbisDecoder::seek(float seconds)
{
	if (!std::isfinite(seconds) || ov_time_seek(&stream, seconds) != 0)
		return false;
	finished = false;
	return true;
}

bool VorbisDecoder::rewind()
{
	if (ov_pcm_seek(&stream, 0) != 0)
		return false;
	finished = false;
	return true;
}

bool VorbisDecoder::isSeekable()
{
	return ov_seekable(&stream) != 0;
}

int VorbisDecoder::getChannels() const
{
	return info->channels;
}

int VorbisDecoder::getBits() const
{
	return 16;
}

int VorbisDecoder::getSampleRate() const
{
	return (int) info->rate;
}

} // lullaby
} // sound
} // kivo
