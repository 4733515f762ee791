// Sound data decoded from a whole stream: what it keeps, where it stops,
// and its bound.
#include "common/Exception.h"
#include "common/StrongRef.h"
#include "modules/sound/SoundData.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using kivo::Exception;
using kivo::StrongRef;
using kivo::sound::Decoder;
using kivo::sound::SoundData;

namespace
{

// A decoder that plays a script of results: each positive count fills
// the buffer with its own number; the script then repeats its last entry.
class ScriptedDecoder : public Decoder
{
public:
	ScriptedDecoder(std::vector<int> script, int size)
		: script(script)
		, buffer(size)
		, next(0)
	{
	}

	Decoder *clone() { return new ScriptedDecoder(script, (int) buffer.size()); }

	int decode()
	{
		const int count = script[next < script.size() ? next : script.size() - 1];
		next++;
		if (count > 0)
			memset(buffer.data(), (int) (next & 0xFF), count);
		return count;
	}

	int getSize() const { return (int) buffer.size(); }
	void *getBuffer() const { return const_cast<unsigned char *>(buffer.data()); }
	bool seek(float) { return false; }
	double getDuration() { return -1.0; }
	bool rewind() { return false; }
	bool isSeekable() { return false; }
	bool isFinished() { return next >= script.size(); }
	int getChannels() const { return 1; }
	int getBits() const { return 16; }
	int getSampleRate() const { return 11025; }

	size_t calls() const { return next; }

private:
	std::vector<int> script;
	std::vector<unsigned char> buffer;
	size_t next;
};

} // namespace

TEST(SoundData, KeepsEveryBufferUntilTheEndOrAnError)
{
	struct Case
	{
		std::vector<int> script;
		int size;
	};
	const Case cases[] = {
		{{100, 100, 37, 0}, 100},
		{{100, 100, -1, 100, 0}, 100},
		{{0}, 64},
		{{-1}, 64},
		{std::vector<int>(200, 4096), 4096},
	};
	for (const Case &c : cases)
	{
		std::vector<int> script = c.script;
		if (script.back() > 0)
			script.push_back(0);
		ScriptedDecoder decoder(script, c.size);
		StrongRef<SoundData> data(new SoundData(&decoder));
		std::vector<unsigned char> expected;
		for (size_t i = 0; i < script.size() && script[i] > 0; i++)
			expected.insert(expected.end(), script[i], (unsigned char) ((i + 1) & 0xFF));
		ASSERT_EQ(data->getSize(), (int) expected.size());
		ASSERT_NE(data->getData(), nullptr);
		if (!expected.empty())
		{
			EXPECT_EQ(memcmp(data->getData(), expected.data(), expected.size()), 0);
		}
		EXPECT_EQ(data->getChannels(), 1);
		EXPECT_EQ(data->getBits(), 16);
		EXPECT_EQ(data->getSampleRate(), 11025);
	}
}

// A stream that never ends stops at the bound with an error, having
// decoded no further than the bound.
TEST(SoundData, AnEndlessStreamStopsAtTheBound)
{
	ScriptedDecoder decoder({65536}, 65536);
	std::string message;
	try
	{
		delete new SoundData(&decoder);
	}
	catch (const Exception &e)
	{
		message = e.what();
	}
	EXPECT_EQ(
		message, "The sound decodes to more than 67108864 bytes, the most sound data may hold; play it as a stream.");
	EXPECT_EQ(decoder.calls(), (size_t) SoundData::MAX_DECODED_SIZE / 65536 + 1);
}

TEST(SoundData, ExactlyTheBoundIsKept)
{
	std::vector<int> script(SoundData::MAX_DECODED_SIZE / (1 << 20), 1 << 20);
	script.push_back(0);
	ScriptedDecoder decoder(script, 1 << 20);
	StrongRef<SoundData> data(new SoundData(&decoder));
	EXPECT_EQ(data->getSize(), SoundData::MAX_DECODED_SIZE);
}
