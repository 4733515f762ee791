// The converter from every layout a sound may have to the mixer's: how
// many frames come out, what they hold, and that a stream converted a
// buffer at a time comes out as it would whole.
#include "modules/sound/Converter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

using kivo::sound::Converter;
using kivo::sound::PcmFormat;

namespace
{

const PcmFormat MIXER = {44100, AUDIO_S16SYS, 2};

const int RATES[] = {8000, 11025, 16000, 22050, 32000, 44100, 48000, 96000};

struct Layout
{
	int bits, channels;
};

const Layout LAYOUTS[] = {{8, 1}, {8, 2}, {16, 1}, {16, 2}};

// Frames of input in each case: an odd count, so that no rate divides it.
const int FRAMES = 3001;

// Calls check with every rate and layout of the table.
void forEachCase(const std::function<void(const PcmFormat &)> &check)
{
	for (int rate : RATES)
	{
		for (const Layout &layout : LAYOUTS)
		{
			const PcmFormat from = PcmFormat::ofSound(rate, layout.bits, layout.channels);
			SCOPED_TRACE(
				testing::Message() << rate << " Hz, " << layout.bits << " bits, " << layout.channels << " channels");
			check(from);
		}
	}
}

// PCM of the layout whose samples value(frame, channel) gives as 16-bit
// values; 8-bit samples keep the high byte (unsigned).
std::vector<unsigned char> pcm(const PcmFormat &format, int frames, const std::function<int(int, int)> &value)
{
	std::vector<unsigned char> bytes;
	for (int frame = 0; frame < frames; frame++)
	{
		for (int channel = 0; channel < format.channels; channel++)
		{
			const int v = value(frame, channel);
			if (format.format == AUDIO_U8)
				bytes.push_back((unsigned char) ((v >> 8) + 128));
			else
			{
				const Sint16 sample = (Sint16) v;
				unsigned char two[2];
				memcpy(two, &sample, 2);
				bytes.insert(bytes.end(), two, two + 2);
			}
		}
	}
	return bytes;
}

// Converts input with the converter, fed pieces of the given frame counts
// in turn (all of it at once when there are none), each in a buffer of
// just the size the converter asks for; returns the values that come out.
std::vector<Sint16> convert(Converter &converter, const PcmFormat &from, const std::vector<unsigned char> &input,
	const std::vector<size_t> &pieces = {})
{
	const size_t frame = (size_t) from.getFrameSize();
	std::vector<Sint16> out;
	size_t at = 0;
	for (size_t piece = 0; at < input.size(); piece++)
	{
		size_t length = input.size() - at;
		if (!pieces.empty())
			length = std::min(length, pieces[piece % pieces.size()] * frame);
		std::vector<unsigned char> buffer(converter.getBufferSize(length));
		memcpy(buffer.data(), input.data() + at, length);
		const size_t n = converter.convert(buffer.data(), length);
		EXPECT_LE(n, buffer.size());
		EXPECT_EQ(n % 4, 0u) << "whole frames of the mixer";
		const Sint16 *values = reinterpret_cast<const Sint16 *>(buffer.data());
		out.insert(out.end(), values, values + n / 2);
		at += length;
	}
	return out;
}

std::vector<Sint16> convertFresh(
	const PcmFormat &from, const std::vector<unsigned char> &input, const std::vector<size_t> &pieces = {})
{
	Converter converter(from, MIXER);
	return convert(converter, from, input, pieces);
}

// Frames the mixer plays for frames of the rate: the same length of time.
double truePlayingFrames(int frames, int rate)
{
	return std::round((double) frames * MIXER.rate / rate);
}

// A ramp over the whole input, rising in the first channel and falling in
// the second.
int ramp(int frame, int channel)
{
	const int v = -30000 + (int) ((long long) frame * 60000 / (FRAMES - 1));
	return channel == 0 ? v : -v;
}

// Values with no pattern, so that any sample taken from the wrong place
// shows.
int noise(int frame, int channel)
{
	unsigned int x = (unsigned int) (frame * 2 + channel) * 2654435761u;
	x ^= x >> 15;
	return (int) (x & 0xFFFF) - 32768;
}

TEST(Converter, EveryRateGivesTheFramesOfItsTrueLength)
{
	forEachCase([](const PcmFormat &from) {
		const std::vector<Sint16> out = convertFresh(from, pcm(from, FRAMES, ramp));
		EXPECT_NEAR((double) out.size() / 2, truePlayingFrames(FRAMES, from.rate), 1.0);
	});
}

TEST(Converter, AConstantStaysThatConstant)
{
	forEachCase([](const PcmFormat &from) {
		// Multiples of 256, which 8-bit samples hold exactly.
		const int left = 0x3A00, right = from.channels == 2 ? -0x2100 : left;
		const std::vector<Sint16> out = convertFresh(
			from, pcm(from, FRAMES, [&](int, int channel) { return channel == 0 ? left : right; }));
		ASSERT_FALSE(out.empty());
		for (size_t i = 0; i < out.size(); i += 2)
		{
			ASSERT_EQ(out[i], left) << "frame " << i / 2;
			ASSERT_EQ(out[i + 1], right) << "frame " << i / 2;
		}
	});
}

TEST(Converter, ARampStaysARampAtItsTrueSpeed)
{
	forEachCase([](const PcmFormat &from) {
		const std::vector<Sint16> out = convertFresh(from, pcm(from, FRAMES, ramp));
		// Within two input frames' rise of the ramp where the frame plays,
		// and a step of 8-bit samples.
		const double tolerance = 2.0 * 60000 / (FRAMES - 1) + (from.format == AUDIO_U8 ? 256 : 0);
		for (size_t frame = 0; frame < out.size() / 2; frame++)
		{
			const Sint16 left = out[frame * 2], right = out[frame * 2 + 1];
			const double at = std::min((double) frame * from.rate / MIXER.rate, (double) FRAMES - 1);
			const double expected = -30000 + at * 60000 / (FRAMES - 1);
			ASSERT_NEAR(left, expected, tolerance) << "frame " << frame;
			if (from.channels == 2)
			{
				ASSERT_NEAR(right, -expected, tolerance) << "frame " << frame;
			}
			else
			{
				ASSERT_EQ(right, left) << "frame " << frame;
			}
			if (frame > 0)
			{
				ASSERT_GE(left, out[frame * 2 - 2]) << "frame " << frame << " rises";
				if (from.channels == 2)
				{
					ASSERT_LE(right, out[frame * 2 - 1]) << "frame " << frame << " falls";
				}
			}
		}
	});
}

TEST(Converter, PiecesOfAnySizeGiveTheSamplesOfTheWhole)
{
	// Single frames, odd counts, and pieces that make no output at all.
	const std::vector<size_t> pieces = {1, 7, 2, 333, 5, 64, 3, 1, 1, 997};
	forEachCase([&](const PcmFormat &from) {
		const std::vector<unsigned char> input = pcm(from, FRAMES, noise);
		const std::vector<Sint16> whole = convertFresh(from, input);
		EXPECT_EQ(convertFresh(from, input, pieces), whole);
	});
}

TEST(Converter, ALongStreamInBuffersKeepsItsLength)
{
	// Ten seconds in buffers of the size streams decode.
	for (int rate : {32000, 48000})
	{
		const PcmFormat from = PcmFormat::ofSound(rate, 16, 2);
		Converter converter(from, MIXER);
		std::vector<unsigned char> buffer(converter.getBufferSize(4096));
		double frames = 0;
		for (int i = 0; i < rate * 10 / 1024; i++)
			frames += (double) converter.convert(buffer.data(), 4096) / 4;
		EXPECT_NEAR(frames, truePlayingFrames(rate * 10 / 1024 * 1024, rate), 1.0) << rate << " Hz";
	}
}

TEST(Converter, ResetStartsAStreamAfresh)
{
	// Going up and going down.
	for (int rate : {32000, 48000})
	{
		const PcmFormat from = PcmFormat::ofSound(rate, 16, 2);
		const std::vector<unsigned char> input = pcm(from, FRAMES, noise);
		Converter converter(from, MIXER);
		convert(converter, from, std::vector<unsigned char>(input.begin(), input.begin() + 401 * 4));
		converter.reset();
		EXPECT_EQ(convert(converter, from, input, {101}), convertFresh(from, input)) << rate << " Hz";
	}
}

TEST(Converter, BuffersTooLargeToResampleAreRefused)
{
	Converter converter(PcmFormat::ofSound(8000, 16, 1), MIXER);
	EXPECT_THROW(converter.getBufferSize((size_t) 1 << 28), std::bad_alloc);
}

} // namespace
