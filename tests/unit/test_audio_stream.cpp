// The streaming buffer and the converter under it: pieces of a decoder's
// stream handed out in order across buffer ends, the short last buffer, the
// end, loops, rewinds, and conversion of other layouts to the mixer's.
#include "common/Exception.h"
#include "modules/audio/sdl/StreamBuffer.h"
#include "modules/sound/Converter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using kivo::audio::sdl::StreamBuffer;
using kivo::sound::Converter;
using kivo::sound::PcmFormat;

namespace
{

// A frame is 4 bytes here (two 16-bit values), so the piece sizes of 6 and 10 bytes used below are
// no whole number of frames.
const PcmFormat MIXER = {44100, AUDIO_S16SYS, 2};

// A decoder over a fixed list of 16-bit values, one buffer of bufferSize
// bytes per decode; a negative failAt makes decode fail from that call on.
class FakeDecoder : public kivo::sound::Decoder
{
public:
	FakeDecoder(std::vector<Sint16> values, int bufferSize, int rate = 44100, int channels = 2)
		: values(values)
		, buffer(bufferSize)
		, rate(rate)
		, channels(channels)
	{
	}

	// The copy starts at the first value with its counters at zero, and does not take over
	// failures.
	Decoder *clone() override { return new FakeDecoder(values, (int) buffer.size(), rate, channels); }
	int decode() override
	{
		if (failures > 0 && ++decodes >= failures)
			return -1;
		// The last buffer may be short: 50 values are 100 bytes, so 16-byte buffers give six full
		// ones and one of 4 bytes. After that the result is 0.
		size_t bytes = std::min(buffer.size(), (values.size() - position) * 2);
		if (bytes > 0)
			memcpy(buffer.data(), values.data() + position, bytes);
		position += bytes / 2;
		return (int) bytes;
	}
	int getSize() const override { return (int) buffer.size(); }
	void *getBuffer() const override { return (void *) buffer.data(); }
	bool seek(float) override { return false; }
	double getDuration() override { return -1.0; }
	bool rewind() override
	{
		// Only the position goes back; decodes keeps counting, so a decoder that has begun to fail
		// still fails after a rewind.
		position = 0;
		rewinds++;
		return true;
	}
	bool isSeekable() override { return true; }
	// True as soon as the last values are decoded, even though the stream may not have handed them
	// out yet; an empty list is finished from the start.
	bool isFinished() override { return position == values.size(); }
	int getChannels() const override { return channels; }
	int getBits() const override { return 16; }
	int getSampleRate() const override { return rate; }

	std::vector<Sint16> values;
	std::vector<unsigned char> buffer;
	int rate;
	int channels;
	size_t position = 0;
	int rewinds = 0;
	// The number of the decode call that first returns -1, with each later call failing too; at 0
	// decode never fails and decodes stays 0.
	int failures = 0;
	int decodes = 0;
};

// Gives 1, 2, 3 and so on, with no zero among them for the sizes used here, so a lost, repeated or
// blanked value breaks the comparison.
std::vector<Sint16> ramp(int n)
{
	std::vector<Sint16> values(n);
	for (int i = 0; i < n; i++)
		values[i] = (Sint16) (i + 1);
	return values;
}

// Reads the stream in pieces of at most max bytes until it ends or limit
// values have come.
std::vector<Sint16> readAll(StreamBuffer &stream, size_t max, bool looping, size_t limit = 100000)
{
	std::vector<Sint16> out;
	const unsigned char *data = nullptr;
	// The limit is checked between pieces only, so the result can run past it: with 6-byte pieces
	// and a limit of 35, up to 37 values come back.
	while (out.size() < limit)
	{
		size_t n = stream.next(data, max, looping);
		if (n == 0)
			break;
		EXPECT_LE(n, max);
		const Sint16 *values = reinterpret_cast<const Sint16 *>(data);
		out.insert(out.end(), values, values + n / 2);
	}
	return out;
}

TEST(AudioStreamBuffer, HandsOutTheWholeStreamInOrderThenEnds)
{
	// Pieces smaller and larger than the decoder's buffer, and a last
	// buffer that is short.
	for (size_t max : {4, 12, 64, 1000})
	{
		FakeDecoder *decoder = new FakeDecoder(ramp(50), 16);
		StreamBuffer stream(decoder, MIXER);
		// The stream keeps its own reference, so the decoder outlives this release; tests that
		// look at the decoder's fields later release it at their end.
		decoder->release();
		EXPECT_EQ(readAll(stream, max, false), ramp(50)) << "pieces of " << max;
		EXPECT_TRUE(stream.hasEnded());
		const unsigned char *data = nullptr;
		EXPECT_EQ(stream.next(data, max, false), 0u);
		EXPECT_EQ(stream.next(data, max, true), 0u) << "an ended stream stays ended";
	}
}

TEST(AudioStreamBuffer, PrimingDecodesTheFirstBufferOnce)
{
	FakeDecoder *decoder = new FakeDecoder(ramp(20), 8);
	StreamBuffer stream(decoder, MIXER);
	stream.prime(false);
	// One 8-byte buffer holds 4 values.
	EXPECT_EQ(decoder->position, 4u);
	stream.prime(false);
	EXPECT_EQ(decoder->position, 4u) << "a held buffer is kept";
	EXPECT_EQ(readAll(stream, 1000, false), ramp(20));
	decoder->release();
}

TEST(AudioStreamBuffer, LoopingRestartsFromTheBeginning)
{
	FakeDecoder *decoder = new FakeDecoder(ramp(10), 8);
	StreamBuffer stream(decoder, MIXER);
	std::vector<Sint16> out = readAll(stream, 6, true, 35);
	std::vector<Sint16> expected;
	for (int i = 0; i < 4; i++)
		expected.insert(expected.end(), decoder->values.begin(), decoder->values.end());
	// At most 37 values were read, so the 40 of four repeats are enough to cut from.
	expected.resize(out.size());
	EXPECT_EQ(out, expected);
	// Reading 35 values from a list of 10 reaches into the fourth pass, which takes three rewinds;
	// a stream that rewinds early may have made more.
	EXPECT_GE(decoder->rewinds, 3);
	EXPECT_FALSE(stream.hasEnded());
	decoder->release();
}

TEST(AudioStreamBuffer, LoopingNothingEnds)
{
	FakeDecoder *decoder = new FakeDecoder({}, 8);
	StreamBuffer stream(decoder, MIXER);
	// A stream that kept rewinding until data came would never return from this call.
	EXPECT_TRUE(readAll(stream, 8, true).empty());
	EXPECT_TRUE(stream.hasEnded());
	decoder->release();
}

TEST(AudioStreamBuffer, DecodingErrorEndsTheStream)
{
	FakeDecoder *decoder = new FakeDecoder(ramp(40), 8);
	decoder->failures = 3;
	StreamBuffer stream(decoder, MIXER);
	// The third decode fails, so two buffers of 4 values arrive before the end.
	EXPECT_EQ(readAll(stream, 8, false), ramp(8));
	EXPECT_TRUE(stream.hasEnded());
	decoder->release();
}

TEST(AudioStreamBuffer, RewindStartsOverAndClearsTheEnd)
{
	FakeDecoder *decoder = new FakeDecoder(ramp(12), 8);
	StreamBuffer stream(decoder, MIXER);
	// Stops within the second 4-value buffer, so rewind must drop what is still held, or values 7
	// and 8 would come before 1.
	readAll(stream, 4, false, 6);
	stream.rewind();
	EXPECT_EQ(readAll(stream, 4, false), ramp(12));
	EXPECT_TRUE(stream.hasEnded());
	stream.rewind();
	EXPECT_FALSE(stream.hasEnded());
	EXPECT_EQ(readAll(stream, 100, false), ramp(12));
	decoder->release();
}

TEST(AudioStreamBuffer, ConvertsHalfRateMonoToTheMixersLayout)
{
	// 22050 Hz mono: each value becomes a frame of two equal values, and
	// the rate doubles, so the stream is four times as many values long.
	FakeDecoder *decoder = new FakeDecoder(ramp(64), 32, 22050, 1);
	StreamBuffer stream(decoder, MIXER);
	std::vector<Sint16> out = readAll(stream, 10, false);
	decoder->release();
	// Asserted rather than expected, because the loop below indexes out by this size.
	ASSERT_EQ(out.size(), 64u * 4);
	for (size_t frame = 0; frame < out.size() / 2; frame++)
	{
		EXPECT_EQ(out[frame * 2], out[frame * 2 + 1]) << "frame " << frame;
		// Output frames 0 and 1 both equal the decoder's value 0, frames 2 and 3 its value 1:
		// doubling the rate repeats values and does not blend neighbours.
		EXPECT_EQ(out[frame * 2], decoder->values[frame / 2]) << "frame " << frame;
	}
}

// Values with no pattern, so that a stream resampled from the wrong place
// shows.
std::vector<Sint16> noise(int n)
{
	std::vector<Sint16> values(n);
	// The product wraps at 32 bits and its upper half is kept: 0 gives 0, and 1 gives 40503, which
	// is -25033 as a Sint16. The sequence is the same on each run.
	for (int i = 0; i < n; i++)
		values[i] = (Sint16) (((unsigned int) i * 2654435761u) >> 16);
	return values;
}

TEST(AudioStreamBuffer, AResampledStreamStartsAfreshOnRewind)
{
	FakeDecoder *decoder = new FakeDecoder(noise(600), 12, 48000, 2);
	StreamBuffer stream(decoder, MIXER);
	// The reference stream needs a decoder of its own, since reading through a shared one would
	// move the position under both.
	FakeDecoder *same = new FakeDecoder(decoder->values, 12, 48000, 2);
	StreamBuffer fresh(same, MIXER);
	// Leaves off at about 150 of some 551 output values, so the converter is midway through
	// resampling when the rewind comes.
	readAll(stream, 20, false, 150);
	stream.rewind();
	EXPECT_EQ(readAll(stream, 20, false), readAll(fresh, 20, false));
	decoder->release();
	same->release();
}

// One repeat is 150 frames, which become 137.8 at the mixer's rate. Converting each repeat by
// itself would have to round at every join, so the resampling must carry on across the loop.
TEST(AudioStreamBuffer, AResampledLoopPlaysOnAsOneStream)
{
	// The start of the loop follows its end with no frame lost or added,
	// as when the repeats are converted in one piece.
	FakeDecoder *decoder = new FakeDecoder(noise(300), 12, 48000, 2);
	StreamBuffer stream(decoder, MIXER);
	std::vector<Sint16> repeats;
	for (int i = 0; i < 5; i++)
		repeats.insert(repeats.end(), decoder->values.begin(), decoder->values.end());
	Converter converter({48000, AUDIO_S16SYS, 2}, MIXER);
	// Conversion works in place, so the buffer needs the room getBufferSize asks for and not just
	// the size of the input.
	std::vector<unsigned char> whole(converter.getBufferSize(repeats.size() * 2));
	memcpy(whole.data(), repeats.data(), repeats.size() * 2);
	const size_t length = converter.convert(whole.data(), repeats.size() * 2);
	const Sint16 *values = reinterpret_cast<const Sint16 *>(whole.data());
	const std::vector<Sint16> expected(values, values + length / 2);
	std::vector<Sint16> out = readAll(stream, 20, true, expected.size());
	// Cuts off what the last piece brought beyond the limit; had the stream come up short, the
	// zeros added here would fail the comparison.
	out.resize(expected.size());
	EXPECT_EQ(out, expected);
	decoder->release();
}

// Unsigned 8-bit sound has its silence at 128, so each byte b becomes (b - 128) * 256: 255 gives
// 32512 and 64 gives -16384. The rate and channels match the mixer's, so 4 bytes become 8.
TEST(AudioConverter, EightBitUnsignedBecomesSixteenBitSigned)
{
	Converter converter(PcmFormat::ofSound(44100, 8, 2), MIXER);
	ASSERT_TRUE(converter.isNeeded());
	const unsigned char in[] = {0, 128, 255, 64};
	std::vector<unsigned char> buffer(converter.getBufferSize(sizeof(in)));
	memcpy(buffer.data(), in, sizeof(in));
	ASSERT_EQ(converter.convert(buffer.data(), sizeof(in)), 8u);
	const Sint16 *out = reinterpret_cast<const Sint16 *>(buffer.data());
	EXPECT_EQ(out[0], -32768);
	EXPECT_EQ(out[1], 0);
	EXPECT_EQ(out[2], 127 * 256);
	EXPECT_EQ(out[3], -64 * 256);
}

// Ten bytes are two frames of 4 and half a frame, so convert reports 8, although getBufferSize
// still answers for all 10.
TEST(AudioConverter, TheMixersLayoutPassesUnchangedAndIncompleteFramesDrop)
{
	Converter converter(PcmFormat::ofSound(44100, 16, 2), MIXER);
	EXPECT_FALSE(converter.isNeeded());
	EXPECT_EQ(converter.getBufferSize(10), 10u);
	unsigned char buffer[10] = {};
	EXPECT_EQ(converter.convert(buffer, 10), 8u);
}

TEST(AudioConverter, RefusesLayoutsItCannotConvert)
{
	struct Case
	{
		int rate, bits, channels;
		const char *message;
	};
	// Each row spoils one field and keeps the other two playable, so the message shows which check
	// refused it.
	const Case cases[] = {
		{44100, 12, 2, "Cannot play 12-bit sound."},
		{44100, 0, 2, "Cannot play 0-bit sound."},
		{44100, 16, 3, "Cannot play sound of 3 channels."},
		{44100, 16, 0, "Cannot play sound of 0 channels."},
		{0, 16, 2, "Cannot play sound at 0 Hz."},
		{-44100, 16, 2, "Cannot play sound at -44100 Hz."},
		{400000, 16, 2, "Cannot play sound at 400000 Hz."},
	};
	for (const Case &c : cases)
	{
		try
		{
			PcmFormat::ofSound(c.rate, c.bits, c.channels);
			// Reached only when ofSound did not throw, which fails the test and names the row.
			ADD_FAILURE() << c.message;
		}
		catch (const kivo::Exception &e)
		{
			EXPECT_STREQ(e.what(), c.message);
		}
	}
}

TEST(AudioConverter, BuffersTooLargeForSdlAreRefused)
{
	// Four times the rate, twice the sample size and twice the channels make the output 16 times
	// the input, so 1 GiB would need 16 GiB, more than the int lengths of SDL's converter can
	// hold.
	Converter converter(PcmFormat::ofSound(11025, 8, 1), MIXER);
	EXPECT_THROW(converter.getBufferSize((size_t) 1 << 30), std::bad_alloc);
}

} // namespace
