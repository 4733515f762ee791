#include "modules/sound/lullaby/VorbisDecoder.h"

#include "common/Exception.h"

#include <climits>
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

// 16-bit signed samples of the link *link, in the machine's byte order:
// Tremor has no other output, and libvorbisfile is asked for the same.
static long readSamples(OggVorbis_File *stream, char *to, int length, int *link)
{
#ifdef KIVO_VORBIS_TREMOR
	return ov_read(stream, to, length, link);
#else
	return ov_read(stream, to, length, SDL_BYTEORDER == SDL_BIG_ENDIAN, 2, 1, link);
#endif
}

// The file's sample at a time from its start, each link counted at its own
// rate, as libvorbisfile's own time seek finds it: 0 before the start, the
// last sample's end from the end on, -1 for a time that is not a number or
// a file whose lengths are unknown. Tremor counts time in whole
// milliseconds: finding the sample here seeks both libraries to the same one.
static ogg_int64_t sampleAt(OggVorbis_File *stream, double seconds)
{
	if (seconds != seconds)
		return -1;
	if (seconds < 0)
		return 0;
	ogg_int64_t start = 0;
	for (int link = 0; link < ov_streams(stream); link++)
	{
		const ogg_int64_t length = ov_pcm_total(stream, link);
		const vorbis_info *own = ov_info(stream, link);
		if (length < 0 || own == nullptr)
			return -1;
		const double linkSeconds = (double) length / own->rate;
		if (seconds < linkSeconds)
			return start + (ogg_int64_t) (seconds * own->rate);
		seconds -= linkSeconds;
		start += length;
	}
	return start;
}

// Seconds of every link, each at its own rate; -1 when a length is unknown.
static double durationOf(OggVorbis_File *stream)
{
	double seconds = 0.0;
	for (int link = 0; link < ov_streams(stream); link++)
	{
		const ogg_int64_t length = ov_pcm_total(stream, link);
		const vorbis_info *own = ov_info(stream, link);
		if (length < 0 || own == nullptr)
			return -1.0;
		seconds += (double) length / own->rate;
	}
	return seconds;
}

// Bytes read at a time from a file with links to convert, so that what a
// converted read grows to stays bounded. Its frames are a whole even number
// for every channel count (a rate halved keeps every frame of an even
// count).
static const int CONVERTED_READ_SIZE = 6144;

// One logical stream of a file being checked: its serial number, its stream
// state and its headers so far.
struct VorbisHeaderCheck
{
	int serial;
	ogg_stream_state stream;
	vorbis_info info;
	vorbis_comment comment;
	int headers;
	bool vorbis;
};

bool VorbisDecoder::haveWholeHeaders(const unsigned char *bytes, int size)
{
	ogg_sync_state sync;
	ogg_sync_init(&sync);
	char *into = ogg_sync_buffer(&sync, size);
	if (into == nullptr)
	{
		ogg_sync_clear(&sync);
		return false;
	}
	memcpy(into, bytes, size);
	ogg_sync_wrote(&sync, size);
	std::vector<VorbisHeaderCheck> streams;
	streams.reserve(4);
	bool whole = true;
	ogg_page page;
	int found;
	while (whole && (found = ogg_sync_pageout(&sync, &page)) != 0)
	{
		// A gap before the page: skipped, as libvorbisfile does.
		if (found < 0)
			continue;
		const int serial = ogg_page_serialno(&page);
		VorbisHeaderCheck *check = nullptr;
		for (VorbisHeaderCheck &c : streams)
		{
			if (c.serial == serial)
				check = &c;
		}
		if (check == nullptr)
		{
			if (!ogg_page_bos(&page))
				continue;
			streams.emplace_back();
			check = &streams.back();
			check->serial = serial;
			ogg_stream_init(&check->stream, serial);
			vorbis_info_init(&check->info);
			vorbis_comment_init(&check->comment);
			check->headers = 0;
			check->vorbis = true;
		}
		if (!check->vorbis || check->headers == 3)
			continue;
		ogg_stream_pagein(&check->stream, &page);
		ogg_packet packet;
		while (whole && check->vorbis && check->headers < 3 && ogg_stream_packetout(&check->stream, &packet) == 1)
		{
			// Streams of other codecs are libvorbisfile's to skip.
			if (check->headers == 0 && !vorbis_synthesis_idheader(&packet))
				check->vorbis = false;
			else if (vorbis_synthesis_headerin(&check->info, &check->comment, &packet) != 0)
				whole = false;
			else
				check->headers++;
		}
	}
	for (VorbisHeaderCheck &c : streams)
	{
		if (c.vorbis && c.headers < 3)
			whole = false;
		vorbis_comment_clear(&c.comment);
		vorbis_info_clear(&c.info);
		ogg_stream_clear(&c.stream);
	}
	ogg_sync_clear(&sync);
	return whole;
}

// Whether the data holds more than one stream: more than one page that
// begins one.
static bool isChained(const unsigned char *bytes, int size)
{
	int starts = 0;
	for (int at = 0; at + 27 <= size; at++)
	{
		if (memcmp(bytes + at, "OggS", 4) == 0 && (bytes[at + 5] & 0x02) != 0 && ++starts > 1)
			return true;
	}
	return false;
}

VorbisDecoder::VorbisDecoder(Data *data, const std::string &extension, int bufferSize, int sampleRate)
	: Decoder(data, extension, bufferSize, sampleRate)
	, info(nullptr)
	, comment(nullptr)
	, convertedOffset(0)
	, convertedLength(0)
{
	cursor.data = static_cast<const unsigned char *>(data->getData());
	cursor.size = data->getSize();
	cursor.position = 0;
	callbacks.read_func = vorbisRead;
	callbacks.seek_func = vorbisSeek;
	callbacks.close_func = vorbisClose;
	callbacks.tell_func = vorbisTell;
	// libvorbisfile loses a little memory when it opens a chained file one
	// of whose later streams has headers that are cut or do not parse; such
	// a file is refused before the library sees it, as it would refuse it.
	if (isChained(cursor.data, cursor.size) && !haveWholeHeaders(cursor.data, cursor.size))
		throw Exception("Could not read Ogg bitstream");
	if (ov_open_callbacks(&cursor, &stream, nullptr, 0, callbacks) < 0)
		throw Exception("Could not read Ogg bitstream");
	info = ov_info(&stream, 0);
	comment = ov_comment(&stream, 0);
	try
	{
		if (info == nullptr || !canStartDecoding(&stream))
			throw Exception("Could not read Ogg bitstream");
		prepareLinks();
		// The library opens some chained files at the start of their second
		// link; decoding starts from the first sample of the first.
		if (ov_streams(&stream) > 1 && ov_pcm_seek(&stream, 0) != 0)
			throw Exception("Could not read Ogg bitstream");
	}
	catch (const Exception &)
	{
		ov_clear(&stream);
		throw;
	}
}

void VorbisDecoder::prepareLinks()
{
	const int links = ov_streams(&stream);
	const PcmFormat first = PcmFormat::ofSound(checkedRate(info), 16, info->channels);
	bool needed = false;
	size_t scratch = CONVERTED_READ_SIZE;
	for (int link = 0; link < links; link++)
	{
		const vorbis_info *own = ov_info(&stream, link);
		if (own == nullptr)
			throw Exception("Could not read Ogg bitstream");
		const PcmFormat format = PcmFormat::ofSound(checkedRate(own), 16, own->channels);
		// SDL's converter has no step from 4 channels to 6 and loses frames
		// going from 6 to 4.
		if (format.channels * first.channels == 24)
			throw Exception("Cannot play a chained stream that mixes parts of 4 and 6 channels.");
		converters.emplace_back(format, first);
		if (converters.back().isNeeded())
		{
			needed = true;
			if (converters.back().getBufferSize(CONVERTED_READ_SIZE) > scratch)
				scratch = converters.back().getBufferSize(CONVERTED_READ_SIZE);
		}
	}
	if (needed)
		converted.resize(scratch);
}

int VorbisDecoder::checkedRate(const vorbis_info *link)
{
	// The header's 32 bits beyond int are a negative long where long has 32
	// bits, which libvorbis refuses there: refused alike everywhere.
	if (link->rate > INT_MAX)
		throw Exception("Could not read Ogg bitstream");
	checkFormat(link->rate, 16, link->channels);
	return (int) link->rate;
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
		if (ov_info(stream, link) == nullptr || vorbis_synthesis_init(&state, ov_info(stream, link)) != 0)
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
	const int frameSize = getChannels() * 2;
	int total = takeConverted(0);
	// Whole frames only: the library refuses room for less than one.
	while (bufferSize - total >= frameSize)
	{
		// A file with links to convert is read a piece at a time into the
		// scratch buffer, converted there and handed out from it.
		const bool converting = !converted.empty();
		char *to = converting ? reinterpret_cast<char *>(converted.data()) : reinterpret_cast<char *>(buffer) + total;
		int link = 0;
		const long count = readSamples(&stream, to, converting ? CONVERTED_READ_SIZE : bufferSize - total, &link);
		if (count == OV_HOLE)
			continue;
		if (count < 0)
			return -1;
		if (count == 0)
		{
			finished = true;
			break;
		}
		if (!converting)
		{
			total += (int) count;
			continue;
		}
		convertedLength = (size_t) count;
		if (link > 0 && link < (int) converters.size())
			convertedLength = converters[link].convert(converted.data(), convertedLength);
		convertedLength -= convertedLength % (size_t) frameSize;
		convertedOffset = 0;
		total = takeConverted(total);
		if (convertedOffset < convertedLength)
			break;
	}
	return total;
}

int VorbisDecoder::takeConverted(int total)
{
	const size_t frameSize = (size_t) (getChannels() * 2);
	size_t count = (size_t) (bufferSize - total);
	count -= count % frameSize;
	if (count > convertedLength - convertedOffset)
		count = convertedLength - convertedOffset;
	if (count > 0)
		memcpy(buffer + total, converted.data() + convertedOffset, count);
	convertedOffset += count;
	return total + (int) count;
}

// After a seek the links' samples follow none of those converted before.
static void restartConversion(std::vector<Converter> &converters)
{
	for (Converter &converter : converters)
		converter.reset();
}

bool VorbisDecoder::seek(float seconds)
{
	const ogg_int64_t sample = sampleAt(&stream, seconds);
	if (sample < 0 || ov_pcm_seek(&stream, sample) != 0)
		return false;
	restartConversion(converters);
	convertedOffset = convertedLength = 0;
	finished = false;
	return true;
}

bool VorbisDecoder::rewind()
{
	if (ov_pcm_seek(&stream, 0) != 0)
		return false;
	restartConversion(converters);
	convertedOffset = convertedLength = 0;
	finished = false;
	return true;
}

double VorbisDecoder::getDuration()
{
	return durationOf(&stream);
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
