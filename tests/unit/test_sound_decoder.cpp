// The Vorbis, WAV and tracker decoders buffer by buffer: ends, rewinds,
// seeks, clones, buffers that do not divide into frames, chained Vorbis
// streams whose links differ, and tracker decoders on two threads.
#include "common/Exception.h"
#include "common/StrongRef.h"
#include "modules/filesystem/FileData.h"
#include "modules/sound/lullaby/ModPlugDecoder.h"
#include "modules/sound/lullaby/VorbisDecoder.h"
#include "modules/sound/lullaby/WaveDecoder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

using kivo::Exception;
using kivo::StrongRef;
using kivo::filesystem::FileData;
using kivo::sound::Decoder;
using kivo::sound::lullaby::ModPlugDecoder;
using kivo::sound::lullaby::VorbisDecoder;
using kivo::sound::lullaby::WaveDecoder;

namespace
{

typedef std::vector<unsigned char> Bytes;

// A file the sound test games decode: those of sound_decode, made by
// tools/make_sound_fixtures.py, and those of sound_files, made by its
// make_fixtures.py.
FileData *fixture(const std::string &name)
{
	const std::string here = __FILE__;
	const std::string games = here.substr(0, here.rfind('/')) + "/../games/";
	const bool own = name.find(".wav") != std::string::npos || name.find("chained") == 0;
	const std::string path = games + (own ? "sound_files" : "sound_decode") + "/sounds/" + name;
	std::ifstream in(path, std::ios::binary);
	const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
	EXPECT_FALSE(bytes.empty()) << path << " is missing";
	FileData *data = new FileData((int) bytes.size(), name);
	memcpy(data->getData(), bytes.data(), bytes.size());
	return data;
}

FileData *bytesData(const std::string &bytes, const std::string &name)
{
	FileData *data = new FileData((int) bytes.size(), name);
	memcpy(data->getData(), bytes.data(), bytes.size());
	return data;
}

// One decode: its result and the bytes it produced.
struct Buffer
{
	int count;
	Bytes bytes;
};

Buffer decodeOnce(Decoder *decoder)
{
	Buffer b;
	b.count = decoder->decode();
	const unsigned char *start = static_cast<const unsigned char *>(decoder->getBuffer());
	if (b.count > 0)
		b.bytes.assign(start, start + b.count);
	return b;
}

// Every buffer up to the first that is not positive (included).
std::vector<Buffer> decodeAll(Decoder *decoder)
{
	std::vector<Buffer> buffers;
	do
		buffers.push_back(decodeOnce(decoder));
	while (buffers.back().count > 0 && buffers.size() < 100000);
	return buffers;
}

Bytes joined(const std::vector<Buffer> &buffers)
{
	Bytes all;
	for (const Buffer &b : buffers)
		all.insert(all.end(), b.bytes.begin(), b.bytes.end());
	return all;
}

template <typename D>
D *make(const std::string &file, int bufferSize, int sampleRate = 44100)
{
	StrongRef<FileData> data(fixture(file));
	return new D(data.get(), file.substr(file.rfind('.') + 1), bufferSize, sampleRate);
}

} // namespace

// The decoders take lower-case extensions (the module folds the case);
// WAV and MIDI files never reach the tracker library.
TEST(SoundDecoder, AcceptedExtensions)
{
	for (const char *e : {"mod", "xm", "it", "s3m", "699", "umx"})
		EXPECT_TRUE(ModPlugDecoder::accepts(e)) << e;
	for (const char *e : {"wav", "mid", "midi", "ogg", "", "mo", "mod "})
		EXPECT_FALSE(ModPlugDecoder::accepts(e)) << e;
	EXPECT_TRUE(VorbisDecoder::accepts("ogg"));
	EXPECT_TRUE(VorbisDecoder::accepts("oga"));
	for (const char *e : {"mod", "", "og", "wav"})
		EXPECT_FALSE(VorbisDecoder::accepts(e)) << e;
	EXPECT_TRUE(WaveDecoder::accepts("wav"));
	for (const char *e : {"wave", "", "ogg", "mod"})
		EXPECT_FALSE(WaveDecoder::accepts(e)) << e;
}

// The Vorbis reader takes in a file this short whole when it opens it, so
// the end of the file's bytes is no sign of the end of the sound.
TEST(SoundDecoder, VorbisEndsWhenTheLibraryReportsIt)
{
	StrongRef<Decoder> d(make<VorbisDecoder>("sine440.ogg", 4096));
	EXPECT_FALSE(d->isFinished());
	const std::vector<Buffer> buffers = decodeAll(d.get());
	// 11025 samples of 2 bytes: five full buffers, a short one, then 0.
	ASSERT_EQ(buffers.size(), 7u);
	for (int i = 0; i < 5; i++)
		EXPECT_EQ(buffers[i].count, 4096) << i;
	EXPECT_EQ(buffers[5].count, 22050 - 5 * 4096);
	EXPECT_EQ(buffers[6].count, 0);
	EXPECT_TRUE(d->isFinished());
	EXPECT_EQ(d->decode(), 0);
}

TEST(SoundDecoder, VorbisIsNotFinishedAfterItsFirstFullBuffer)
{
	StrongRef<Decoder> d(make<VorbisDecoder>("sine440.ogg", 2048));
	EXPECT_EQ(d->decode(), 2048);
	EXPECT_FALSE(d->isFinished());
}

TEST(SoundDecoder, RewindGivesTheFirstBufferAgain)
{
	for (const char *name : {"sine440.ogg", "square.mod"})
	{
		StrongRef<Decoder> d(std::string(name).find(".ogg") != std::string::npos
				? static_cast<Decoder *>(make<VorbisDecoder>(name, 2048))
				: static_cast<Decoder *>(make<ModPlugDecoder>(name, 2048)));
		const Buffer first = decodeOnce(d.get());
		ASSERT_EQ(first.count, 2048) << name;
		decodeAll(d.get());
		EXPECT_TRUE(d->isFinished()) << name;
		EXPECT_TRUE(d->rewind()) << name;
		EXPECT_FALSE(d->isFinished()) << name;
		const Buffer again = decodeOnce(d.get());
		EXPECT_EQ(again.bytes, first.bytes) << name;
	}
}

TEST(SoundDecoder, ClonesStartAtTheStartWithTheSameFormat)
{
	StrongRef<Decoder> vorbis(make<VorbisDecoder>("stereo.oga", 1000, 8000));
	StrongRef<Decoder> tracker(make<ModPlugDecoder>("square.mod", 1000, 22050));
	for (Decoder *d : {vorbis.get(), tracker.get()})
	{
		const Buffer first = decodeOnce(d);
		decodeAll(d);
		StrongRef<Decoder> copy(d->clone());
		EXPECT_EQ(copy->getSize(), 1000);
		EXPECT_EQ(copy->getSampleRate(), d->getSampleRate());
		EXPECT_EQ(copy->getChannels(), d->getChannels());
		EXPECT_FALSE(copy->isFinished());
		EXPECT_EQ(decodeOnce(copy.get()).bytes, first.bytes);
	}
	EXPECT_EQ(vorbis->getSampleRate(), 22050);
	EXPECT_EQ(tracker->getSampleRate(), 22050);
}

// libvorbisfile refuses room for less than one frame; three channels make
// 6-byte frames, which 2048 bytes do not divide into.
TEST(SoundDecoder, VorbisFillsWholeFrames)
{
	StrongRef<Decoder> d(make<VorbisDecoder>("stereo.oga", 2046));
	ASSERT_EQ(d->getChannels(), 2);
	const std::vector<Buffer> buffers = decodeAll(d.get());
	int total = 0;
	for (size_t i = 0; i + 2 < buffers.size(); i++)
	{
		EXPECT_EQ(buffers[i].count, 2044) << i;
		total += buffers[i].count;
	}
	total += buffers[buffers.size() - 2].count;
	EXPECT_GT(buffers[buffers.size() - 2].count, 0);
	EXPECT_EQ(buffers.back().count, 0);
	EXPECT_EQ(total, 5512 * 2 * 2);
}

// Three channels: a layout the mixer cannot convert, refused before any
// sample is decoded.
TEST(SoundDecoder, VorbisRefusesChannelCountsThatCannotBePlayed)
{
	StrongRef<FileData> data(fixture("three.ogg"));
	try
	{
		delete new VorbisDecoder(data.get(), "ogg", 2048, 44100);
		ADD_FAILURE() << "three channels were taken";
	}
	catch (const Exception &e)
	{
		EXPECT_STREQ(e.what(), "Cannot play sound of 3 channels: only 1, 2, 4 and 6 are supported.");
	}
	EXPECT_EQ(data->getReferenceCount(), 1);
}

// Chained streams in the first link's format, whole: the second link of
// the first file is stereo, of the second stereo claiming 44100 Hz (0.125
// s), both converted to mono 22050 Hz; the third starts in stereo, and its
// mono link is doubled. Every buffer size gives the same samples, and a
// rewind the same first buffer.
TEST(SoundDecoder, VorbisChainsConvertToTheFirstLink)
{
	struct Case
	{
		const char *file;
		int channels;
		size_t bytes;
	};
	const Case cases[] = {
		{"chained_channels.ogg", 1, (11025 + 5512) * 2},
		{"chained_rates.ogg", 1, (11025 + 2756) * 2},
		{"chained_stereo_first.ogg", 2, (5512 + 11025) * 4},
	};
	for (const Case &c : cases)
	{
		StrongRef<Decoder> whole(make<VorbisDecoder>(c.file, 65536));
		EXPECT_EQ(whole->getChannels(), c.channels) << c.file;
		EXPECT_EQ(whole->getSampleRate(), 22050) << c.file;
		const Bytes expected = joined(decodeAll(whole.get()));
		EXPECT_EQ(expected.size(), c.bytes) << c.file;
		for (int size : {64, 66, 1000, 4096, 6145})
		{
			StrongRef<Decoder> d(make<VorbisDecoder>(c.file, size));
			const Buffer first = decodeOnce(d.get());
			EXPECT_TRUE(joined({first}) == Bytes(expected.begin(), expected.begin() + first.count))
				<< c.file << " " << size;
			EXPECT_TRUE(d->rewind());
			EXPECT_TRUE(joined(decodeAll(d.get())) == expected) << c.file << " " << size;
			EXPECT_TRUE(d->isFinished());
		}
	}
}

// chained_rates.ogg with its second link (5512 stereo frames) claiming
// 33075 Hz, one and a half times the first link's rate: the Ogg page of
// its first header changed, and its checksum made anew.
std::string chainedAtAThirdAbove()
{
	StrongRef<FileData> file(fixture("chained_rates.ogg"));
	std::string bytes(static_cast<const char *>(file->getData()), (size_t) file->getSize());
	size_t page = bytes.find("OggS", 1);
	while (page != std::string::npos && (bytes[page + 5] & 0x02) == 0)
		page = bytes.find("OggS", page + 1);
	EXPECT_NE(page, std::string::npos);
	if (page == std::string::npos)
		return bytes;
	const size_t segments = (unsigned char) bytes[page + 26];
	size_t length = 27 + segments;
	for (size_t i = 0; i < segments; i++)
		length += (unsigned char) bytes[page + 27 + i];
	// The rate, 12 bytes into the identification header.
	const Uint32 rate = 33075;
	memcpy(&bytes[page + 27 + segments + 12], &rate, 4);
	memset(&bytes[page + 22], 0, 4);
	Uint32 crc = 0;
	for (size_t i = 0; i < length; i++)
	{
		crc ^= (Uint32) (unsigned char) bytes[page + i] << 24;
		for (int bit = 0; bit < 8; bit++)
			crc = (crc & 0x80000000u) != 0 ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
	}
	for (int i = 0; i < 4; i++)
		bytes[page + 22 + i] = (char) ((crc >> (8 * i)) & 0xFF);
	return bytes;
}

// A link whose rate is no doubling or halving of the first's lasts as long
// in the first's rate, the same in every buffer size, and starts afresh
// after a rewind or a seek.
TEST(SoundDecoder, VorbisLinksAtOtherRatesKeepTheirLength)
{
	const std::string bytes = chainedAtAThirdAbove();
	Bytes expected;
	for (int size : {64, 1000, 6145, 65536})
	{
		StrongRef<FileData> data(bytesData(bytes, "chained.ogg"));
		StrongRef<Decoder> d(new VorbisDecoder(data.get(), "ogg", size, 44100));
		ASSERT_EQ(d->getSampleRate(), 22050);
		const Bytes all = joined(decodeAll(d.get()));
		EXPECT_NEAR((double) all.size() / 2, 11025 + 5512 * 22050 / 33075.0, 1.0) << size;
		if (expected.empty())
			expected = all;
		EXPECT_TRUE(all == expected) << size;
		EXPECT_TRUE(d->rewind());
		EXPECT_TRUE(joined(decodeAll(d.get())) == expected) << "rewound, " << size;
		EXPECT_TRUE(d->seek(0.0f));
		EXPECT_TRUE(joined(decodeAll(d.get())) == expected) << "sought, " << size;
	}
}

// A time counts each link at its own rate: chained_rates.ogg's second link
// (0.125 s at 44100 Hz after 0.5 s at 22050 Hz) is entered halfway through
// at 0.5625 s, and what is left of it comes out at the first link's rate.
// The duration adds the links' own lengths; times outside the sound are
// held at its ends.
TEST(SoundDecoder, VorbisSeeksInTime)
{
	struct Case
	{
		const char *file;
		float seconds;
		int restBytes;
		double duration;
	};
	const Case cases[] = {
		{"sine440.ogg", 0.25f, 22050 / 2, 0.5},
		{"chained_rates.ogg", 0.5625f, 1378 * 2, 0.625},
	};
	for (const Case &c : cases)
	{
		StrongRef<Decoder> d(make<VorbisDecoder>(c.file, 2048));
		EXPECT_TRUE(d->isSeekable()) << c.file;
		EXPECT_NEAR(d->getDuration(), c.duration, 1e-4) << c.file;
		const int all = (int) joined(decodeAll(d.get())).size();
		ASSERT_TRUE(d->isFinished()) << c.file;
		EXPECT_TRUE(d->seek(c.seconds)) << c.file;
		EXPECT_FALSE(d->isFinished()) << c.file;
		const int rest = (int) joined(decodeAll(d.get())).size();
		EXPECT_NEAR(rest, c.restBytes, 4) << c.file;
		for (float end : {10.0f, INFINITY})
		{
			EXPECT_TRUE(d->seek(end)) << c.file << " " << end;
			EXPECT_EQ(joined(decodeAll(d.get())).size(), 0u) << c.file << " " << end;
		}
		EXPECT_TRUE(d->seek(-1.0f)) << c.file;
		EXPECT_EQ((int) joined(decodeAll(d.get())).size(), all) << c.file;
		EXPECT_FALSE(d->seek(NAN)) << c.file;
	}
}

// A short read ends a module; a buffer that does not divide into 4-byte
// frames is filled with whole ones, which is a full read.
TEST(SoundDecoder, TrackerEndsAtItsShortRead)
{
	StrongRef<Decoder> d(make<ModPlugDecoder>("square.mod", 2050));
	EXPECT_EQ(d->decode(), 2048);
	EXPECT_FALSE(d->isFinished());
	const std::vector<Buffer> buffers = decodeAll(d.get());
	for (size_t i = 0; i + 1 < buffers.size(); i++)
	{
		const bool last = buffers[i + 1].count <= 0;
		if (!last)
		{
			EXPECT_EQ(buffers[i].count, 2048) << i;
		}
	}
	EXPECT_TRUE(d->isFinished());
	EXPECT_EQ(d->decode(), 0);
}

// libmodplug seeks by whole seconds of the module's length, so a module of
// hours is used. Times beyond int's milliseconds or before the start are
// held within range rather than cast.
TEST(SoundDecoder, TrackerSeeksWithinTheModule)
{
	StrongRef<Decoder> d(make<ModPlugDecoder>("endless.mod", 4096));
	EXPECT_TRUE(d->isSeekable());
	EXPECT_EQ(decodeOnce(d.get()).count, 4096);
	EXPECT_TRUE(d->seek(3600.0f));
	EXPECT_EQ(decodeOnce(d.get()).count, 4096);
	EXPECT_FALSE(d->isFinished());
	for (float far : {1e30f, INFINITY})
	{
		EXPECT_TRUE(d->seek(far)) << far;
		EXPECT_GE(d->decode(), 0) << far;
	}
	for (float start : {0.0f, -5.0f, -INFINITY})
	{
		EXPECT_TRUE(d->seek(start)) << start;
		EXPECT_EQ(decodeOnce(d.get()).count, 4096) << start;
	}
	EXPECT_FALSE(d->seek(NAN));
}

// A module's duration is what libmodplug reckons for one play through, in
// whole seconds (the library counts its length so): decoding it whole gives
// less than a second more.
TEST(SoundDecoder, TrackerKnowsItsDuration)
{
	StrongRef<Decoder> d(make<ModPlugDecoder>("square.mod", 4096));
	const double seconds = d->getDuration();
	EXPECT_GT(seconds, 0.0);
	EXPECT_EQ(seconds, std::floor(seconds));
	const double decoded = joined(decodeAll(d.get())).size() / 4.0 / 44100;
	EXPECT_GE(decoded, seconds);
	EXPECT_LT(decoded, seconds + 1.0);
}

// Decoders on two threads at once: libmodplug's shared state is used under
// one lock, so each module plays whole, at its length.
TEST(SoundDecoder, TrackerDecodersRunOnTwoThreadsAtOnce)
{
	StrongRef<Decoder> alone(make<ModPlugDecoder>("square.mod", 512));
	const size_t expected = joined(decodeAll(alone.get())).size();
	size_t sizes[2][3];
	std::thread threads[2];
	for (int t = 0; t < 2; t++)
	{
		threads[t] = std::thread([&, t]() {
			StrongRef<Decoder> d(make<ModPlugDecoder>("square.mod", 512));
			for (int round = 0; round < 3; round++)
			{
				d->rewind();
				sizes[t][round] = joined(decodeAll(d.get())).size();
			}
		});
	}
	for (std::thread &t : threads)
		t.join();
	for (int t = 0; t < 2; t++)
		for (int round = 0; round < 3; round++)
			EXPECT_EQ(sizes[t][round], expected) << t << " " << round;
}

TEST(SoundDecoder, RefusedDataLeavesNothingBehind)
{
	struct Case
	{
		const char *bytes;
		int bufferSize;
		int sampleRate;
		const char *message;
	};
	const Case cases[] = {
		{"", 2048, 44100, nullptr},
		{"OggS not really", 2048, 44100, nullptr},
		{"", 63, 44100, "Invalid buffer size 63: it must be between 64 and 16777216 bytes."},
		{"", 16777217, 44100, "Invalid buffer size 16777217: it must be between 64 and 16777216 bytes."},
		{"", 2048, 3999, "Invalid sample rate 3999: it must be between 4000 and 192000."},
		{"", 2048, 192001, "Invalid sample rate 192001: it must be between 4000 and 192000."},
	};
	for (const Case &c : cases)
	{
		StrongRef<FileData> data(bytesData(c.bytes, "bad"));
		for (int kind = 0; kind < 2; kind++)
		{
			std::string message;
			try
			{
				if (kind == 0)
					delete new VorbisDecoder(data.get(), "ogg", c.bufferSize, c.sampleRate);
				else
					delete new ModPlugDecoder(data.get(), "mod", c.bufferSize, c.sampleRate);
			}
			catch (const Exception &e)
			{
				message = e.what();
			}
			const char *expected = c.message ? c.message
				: kind == 0                  ? "Could not read Ogg bitstream"
											 : "Could not load file with ModPlug.";
			EXPECT_EQ(message, expected) << c.bytes << " " << c.bufferSize << " " << c.sampleRate;
			EXPECT_EQ(data->getReferenceCount(), 1);
		}
	}
}

// WAV files keep their own format (8-bit data stays 8-bit); buffers hold
// whole frames; the decoder is finished once the last sample is out; seeks
// and rewinds land on frames within the sound; a clone starts afresh.
TEST(SoundDecoder, WaveKeepsItsFormatAndEnds)
{
	struct Case
	{
		const char *file;
		int channels;
		int bits;
		int rate;
		int frames;
	};
	const Case cases[] = {
		{"pcm16_mono_22050.wav", 1, 16, 22050, 11025},
		{"pcm8_stereo_11025.wav", 2, 8, 11025, 5512},
		{"msadpcm_mono_8000.wav", 1, 16, 8000, 4000},
		{"imaadpcm_mono_8000.wav", 1, 16, 8000, 4040},
	};
	for (const Case &c : cases)
	{
		StrongRef<Decoder> d(make<WaveDecoder>(c.file, 1001, 44100));
		EXPECT_EQ(d->getChannels(), c.channels) << c.file;
		EXPECT_EQ(d->getBits(), c.bits) << c.file;
		EXPECT_EQ(d->getSampleRate(), c.rate) << c.file;
		const int frame = c.channels * c.bits / 8;
		const std::vector<Buffer> buffers = decodeAll(d.get());
		const Bytes all = joined(buffers);
		EXPECT_EQ(all.size(), (size_t) (c.frames * frame)) << c.file;
		for (size_t i = 0; i + 2 < buffers.size(); i++)
			EXPECT_EQ(buffers[i].count, 1001 - 1001 % frame) << c.file << " " << i;
		EXPECT_TRUE(d->isFinished()) << c.file;
		EXPECT_EQ(d->decode(), 0) << c.file;
		EXPECT_DOUBLE_EQ(d->getDuration(), (double) c.frames / c.rate) << c.file;

		EXPECT_TRUE(d->seek(0.25f));
		EXPECT_FALSE(d->isFinished());
		EXPECT_TRUE(joined(decodeAll(d.get())) == Bytes(all.begin() + (c.rate / 4) * frame, all.end())) << c.file;
		for (float end : {10.0f, INFINITY})
		{
			EXPECT_TRUE(d->seek(end)) << c.file;
			EXPECT_EQ(d->decode(), 0) << c.file;
		}
		EXPECT_TRUE(d->seek(-1.0f));
		EXPECT_TRUE(d->rewind());
		EXPECT_TRUE(joined(decodeAll(d.get())) == all) << c.file;
		EXPECT_FALSE(d->seek(NAN));

		StrongRef<Decoder> copy(d->clone());
		EXPECT_TRUE(joined(decodeAll(copy.get())) == all) << c.file;
	}
}

// What SDL's loader refuses, and what it reads but the mixer could not
// convert, with the reason; nothing is left behind.
TEST(SoundDecoder, WaveRefusesWhatCannotBePlayed)
{
	struct Case
	{
		const char *file;
		const char *message;
	};
	const Case cases[] = {
		{"float32.wav", "Could not read WAV file: Unknown WAVE data format: 0x0003"},
		{"pcm24.wav", "Could not read WAV file: Unknown 24-bit PCM data format"},
		{"rate43.wav", "Cannot play sound at 43 Hz: the sample rate must be between 4000 and 192000."},
		{"three_channels.wav", "Cannot play sound of 3 channels: only 1, 2, 4 and 6 are supported."},
		{"msadpcm_no_blocks.wav", "Could not read WAV file: ADPCM blocks of 0 bytes cannot hold their headers."},
		{"imaadpcm_small_blocks.wav", "Could not read WAV file: ADPCM blocks of 7 bytes cannot hold their headers."},
	};
	for (const Case &c : cases)
	{
		StrongRef<FileData> data(fixture(c.file));
		try
		{
			delete new WaveDecoder(data.get(), "wav", 2048, 44100);
			ADD_FAILURE() << c.file << " was taken";
		}
		catch (const Exception &e)
		{
			EXPECT_STREQ(e.what(), c.message) << c.file;
		}
		EXPECT_EQ(data->getReferenceCount(), 1) << c.file;
	}
}
