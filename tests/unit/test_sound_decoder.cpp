// The Vorbis and tracker decoders buffer by buffer: ends, rewinds, seeks,
// clones, buffers that do not divide into frames, and tracker decoders on
// two threads.
#include "common/Exception.h"
#include "common/StrongRef.h"
#include "modules/filesystem/FileData.h"
#include "modules/sound/lullaby/ModPlugDecoder.h"
#include "modules/sound/lullaby/VorbisDecoder.h"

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

namespace
{

typedef std::vector<unsigned char> Bytes;

// A file the sound test games decode, made by tools/make_sound_fixtures.py.
FileData *fixture(const std::string &name)
{
	const std::string here = __FILE__;
	const std::string path = here.substr(0, here.rfind('/')) + "/../games/sound_decode/sounds/" + name;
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

TEST(SoundDecoder, AcceptedExtensionsAreExact)
{
	for (const char *e : {"mod", "xm", "it", "s3m", "wav", "mid", "699", "umx"})
		EXPECT_TRUE(ModPlugDecoder::accepts(e)) << e;
	for (const char *e : {"MOD", "ogg", "", "mo", "mod "})
		EXPECT_FALSE(ModPlugDecoder::accepts(e)) << e;
	EXPECT_TRUE(VorbisDecoder::accepts("ogg"));
	EXPECT_TRUE(VorbisDecoder::accepts("oga"));
	for (const char *e : {"OGG", "Ogg", "mod", "", "og"})
		EXPECT_FALSE(VorbisDecoder::accepts(e)) << e;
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
TEST(SoundDecoder, VorbisFillsWholeFramesOfAnyChannelCount)
{
	StrongRef<Decoder> d(make<VorbisDecoder>("three.ogg", 2048));
	ASSERT_EQ(d->getChannels(), 3);
	const std::vector<Buffer> buffers = decodeAll(d.get());
	int total = 0;
	for (size_t i = 0; i + 2 < buffers.size(); i++)
	{
		EXPECT_EQ(buffers[i].count, 2046) << i;
		total += buffers[i].count;
	}
	total += buffers[buffers.size() - 2].count;
	EXPECT_GT(buffers[buffers.size() - 2].count, 0);
	EXPECT_EQ(buffers.back().count, 0);
	EXPECT_EQ(total, 2400 * 3 * 2);
}

TEST(SoundDecoder, VorbisSeeksInTime)
{
	StrongRef<Decoder> d(make<VorbisDecoder>("sine440.ogg", 2048));
	EXPECT_TRUE(d->isSeekable());
	decodeAll(d.get());
	ASSERT_TRUE(d->isFinished());
	EXPECT_TRUE(d->seek(0.25f));
	EXPECT_FALSE(d->isFinished());
	const int rest = (int) joined(decodeAll(d.get())).size();
	EXPECT_NEAR(rest, 22050 / 2, 4);
	for (float refused : {NAN, INFINITY, -1.0f, 10.0f})
		EXPECT_FALSE(d->seek(refused)) << refused;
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
				: kind == 0 ? "Could not read Ogg bitstream" : "Could not load file with ModPlug.";
			EXPECT_EQ(message, expected) << c.bytes << " " << c.bufferSize << " " << c.sampleRate;
			EXPECT_EQ(data->getReferenceCount(), 1);
		}
	}
}
