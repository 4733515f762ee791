// Decoding benchmarks: a whole file decoded into 16-bit stereo sound data at
// 44100 Hz through the Lua API, beside the decoding library alone doing the
// same work as a hand-written program would. The files are ten seconds of
// Ogg Vorbis (44100 Hz stereo, encoded by ogg_encode.c with libvorbisenc at
// oggenc's default quality: a chord over a little noise) and ten seconds of a
// four-channel tracker module (bench/sound_game/music.mod, written by
// bench/make_sound_module.py).
//
// The native references decode from the file's bytes in memory in 2048-byte
// reads, the decoder's default buffer, appended to one buffer that doubles
// as it fills: libvorbisfile through ov_open_callbacks over the bytes and
// ov_read; libmodplug through ModPlug_Load and ModPlug_Read with the
// settings the engine's tracker decoder uses. With --kivo, the executable
// runs the benchmark game (bench/sound_game, copied into a temporary folder
// with the Ogg file beside the module) under the dummy drivers; it times
// kivo.sound.newSoundData(file), which also reads the file, with os.clock.
// Both sides measure processor time, take one untimed decode of each file
// first, and each round times every native reference once and runs the
// game once, so both see the machine in the same state. The medians of the
// rounds are printed, with the engine's cost divided by the library's and
// the minor page faults of one decode (memory the process gets afresh from
// the system, zeroed by the kernel in that time).
//
//   kivo_sound_bench [rounds] [--kivo <executable>]
#include "game_process.h"
#include "median.h"
#include "ogg_encode.h"
#include "options.h"
#include "timing.h"

#include <libmodplug/modplug.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <ftw.h>
#include <sys/resource.h>

namespace
{

const int SAMPLE_RATE = 44100;
const int SECONDS = 10;
// The engine's default decoder buffer.
const int READ_SIZE = 2048;
// The settings of the engine's tracker decoder.
const int MODPLUG_FLAGS = MODPLUG_ENABLE_OVERSAMPLING | MODPLUG_ENABLE_NOISE_REDUCTION;
const unsigned int MODPLUG_MASTER_VOLUME = 512;

const char *const GAME_FILES[] = {"main.lua", "conf.lua", "music.mod"};

typedef std::vector<unsigned char> Bytes;

long pageFaults()
{
	rusage usage;
	getrusage(RUSAGE_SELF, &usage);
	return usage.ru_minflt;
}

bool readFile(const std::string &path, Bytes &bytes)
{
	std::ifstream in(path, std::ios::binary);
	bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
	return in.good() || in.eof();
}

bool writeFile(const std::string &path, const Bytes &bytes)
{
	std::ofstream out(path, std::ios::binary);
	out.write(reinterpret_cast<const char *>(bytes.data()), (std::streamsize) bytes.size());
	return out.good();
}

// The decoded samples: one buffer that doubles when a read may not fit.
struct Growing
{
	unsigned char *data = nullptr;
	size_t size = 0;
	size_t capacity = 0;

	~Growing() { free(data); }

	// Room for one more read at data + size, or false.
	bool reserveRead()
	{
		if (capacity - size >= (size_t) READ_SIZE)
			return true;
		size_t grown = std::max(capacity * 2, (size_t) READ_SIZE);
		void *moved = realloc(data, grown);
		if (moved == nullptr)
			return false;
		data = static_cast<unsigned char *>(moved);
		capacity = grown;
		return true;
	}
};

// Bytes in memory read by libvorbisfile.
struct Cursor
{
	const Bytes *bytes;
	size_t position;
};

size_t cursorRead(void *destination, size_t size, size_t count, void *source)
{
	Cursor *cursor = static_cast<Cursor *>(source);
	size_t bytes = std::min(size * count, cursor->bytes->size() - cursor->position);
	memcpy(destination, cursor->bytes->data() + cursor->position, bytes);
	cursor->position += bytes;
	return bytes;
}

int cursorSeek(void *source, ogg_int64_t offset, int whence)
{
	Cursor *cursor = static_cast<Cursor *>(source);
	ogg_int64_t base = whence == SEEK_SET ? 0
		: whence == SEEK_CUR              ? (ogg_int64_t) cursor->position
										  : (ogg_int64_t) cursor->bytes->size();
	ogg_int64_t to = base + offset;
	if (to < 0 || to > (ogg_int64_t) cursor->bytes->size())
		return -1;
	cursor->position = (size_t) to;
	return 0;
}

long cursorTell(void *source)
{
	return (long) static_cast<Cursor *>(source)->position;
}

// The whole Ogg file decoded by libvorbisfile alone; its size in bytes, or
// -1 when it fails.
long decodeVorbis(const Bytes &file)
{
	Cursor cursor = {&file, 0};
	ov_callbacks callbacks = {cursorRead, cursorSeek, nullptr, cursorTell};
	OggVorbis_File vorbis;
	if (ov_open_callbacks(&cursor, &vorbis, nullptr, 0, callbacks) < 0)
		return -1;
	Growing out;
	long result = -1;
	for (;;)
	{
		if (!out.reserveRead())
			break;
		long count = ov_read(&vorbis, reinterpret_cast<char *>(out.data + out.size), READ_SIZE, 0, 2, 1, nullptr);
		if (count == OV_HOLE)
			continue;
		if (count < 0)
			break;
		if (count == 0)
		{
			result = (long) out.size;
			break;
		}
		out.size += (size_t) count;
	}
	ov_clear(&vorbis);
	return result;
}

// The whole module decoded by libmodplug alone; its size in bytes, or -1.
long decodeModPlug(const Bytes &file)
{
	ModPlug_Settings settings;
	ModPlug_GetSettings(&settings);
	settings.mFlags = MODPLUG_FLAGS;
	settings.mChannels = 2;
	settings.mBits = 16;
	settings.mFrequency = SAMPLE_RATE;
	settings.mResamplingMode = MODPLUG_RESAMPLE_LINEAR;
	settings.mLoopCount = 0;
	ModPlug_SetSettings(&settings);
	ModPlugFile *module = ModPlug_Load(file.data(), (int) file.size());
	if (module == nullptr)
		return -1;
	ModPlug_SetMasterVolume(module, MODPLUG_MASTER_VOLUME);
	Growing out;
	long result = -1;
	while (out.reserveRead())
	{
		int count = ModPlug_Read(module, out.data + out.size, READ_SIZE);
		out.size += (size_t) std::max(count, 0);
		// A short read is the end of the module.
		if (count < READ_SIZE)
		{
			result = (long) out.size;
			break;
		}
	}
	ModPlug_Unload(module);
	return result;
}

// What the game reports for one file: the median cost in milliseconds, the
// decoded size in bytes and the median of the minor page faults.
struct GameDecode
{
	double ms = NAN;
	long bytes = -1;
	double faults = NAN;
};

// Runs the benchmark game in folder, timing one decode of each file, and
// reads what it prints. False, with the reason on standard error, when it
// cannot be run or fails.
bool runSoundGame(const char *executable, const std::string &folder, std::map<std::string, GameDecode> &results)
{
	std::string output;
	if (!runGame("kivo_sound_bench", executable, folder, output))
		return false;
	readReports(output, "decode", [&](std::istream &fields) {
		std::string name;
		if (std::getline(fields, name, '\t'))
			fields >> results[name].ms >> results[name].bytes >> results[name].faults;
	});
	return true;
}

// Removes one entry of a folder tree being deleted, deepest first.
int removeEntry(const char *path, const struct stat *, int, struct FTW *)
{
	return remove(path);
}

// One file decoded both ways.
struct Workload
{
	Workload(const char *file, const char *native, long (*decode)(const Bytes &))
		: file(file)
		, native(native)
		, decode(decode)
	{
	}

	const char *file;
	const char *native;
	long (*decode)(const Bytes &);
	Bytes bytes;
	long decodedBytes = -1;
	std::vector<double> nativeMs;
	std::vector<double> nativeFaults;
	std::vector<double> kivoMs;
	std::vector<double> kivoFaults;
	long kivoBytes = -1;
};

} // anonymous namespace

int main(int argc, char **argv)
{
	BenchOptions options;
	if (!parseOptions(argc, argv, 0, options))
		return 2;
	const int rounds = options.rounds;
	const char *const kivo = options.kivo;

	Workload workloads[] = {
		{"music.ogg", "libvorbisfile: ov_open_callbacks over memory, ov_read", decodeVorbis},
		{"music.mod", "libmodplug: ModPlug_Load, ModPlug_Read", decodeModPlug},
	};
	Workload &ogg = workloads[0], &module = workloads[1];
	unsigned char *encoded;
	size_t encodedSize;
	if (!encodeOgg(SECONDS, &encoded, &encodedSize))
	{
		fprintf(stderr, "kivo_sound_bench: libvorbisenc could not encode the Ogg file\n");
		return 1;
	}
	ogg.bytes.assign(encoded, encoded + encodedSize);
	free(encoded);
	if (!readFile(std::string(KIVO_SOUND_BENCH_GAME) + "/music.mod", module.bytes) || module.bytes.empty())
	{
		fprintf(stderr, "kivo_sound_bench: cannot read %s/music.mod\n", KIVO_SOUND_BENCH_GAME);
		return 1;
	}

	// The game's folder: a copy of bench/sound_game with the Ogg file.
	char folder[] = "/tmp/kivo_sound_bench_XXXXXX";
	if (kivo != nullptr)
	{
		if (mkdtemp(folder) == nullptr)
		{
			perror("kivo_sound_bench: mkdtemp");
			return 1;
		}
		bool copied = writeFile(std::string(folder) + "/music.ogg", ogg.bytes);
		for (const char *name : GAME_FILES)
		{
			Bytes bytes;
			copied = copied && readFile(std::string(KIVO_SOUND_BENCH_GAME) + "/" + name, bytes)
				&& writeFile(std::string(folder) + "/" + name, bytes);
		}
		if (!copied)
		{
			fprintf(stderr, "kivo_sound_bench: cannot copy the game into %s\n", folder);
			nftw(folder, removeEntry, 16, FTW_DEPTH | FTW_PHYS);
			return 1;
		}
	}

	// The untimed first decode, which also gives the decoded size.
	for (Workload &w : workloads)
		if ((w.decodedBytes = w.decode(w.bytes)) < 0)
		{
			fprintf(stderr, "kivo_sound_bench: %s could not decode %s\n", w.native, w.file);
			return 1;
		}

	bool failed = false;
	for (int r = 0; r < rounds && !failed; r++)
	{
		for (Workload &w : workloads)
		{
			long faults = pageFaults();
			double start = processorNs();
			w.decode(w.bytes);
			w.nativeMs.push_back((processorNs() - start) / 1e6);
			w.nativeFaults.push_back((double) (pageFaults() - faults));
		}
		std::map<std::string, GameDecode> results;
		if (kivo == nullptr)
			continue;
		failed = !runSoundGame(kivo, folder, results);
		for (Workload &w : workloads)
		{
			auto found = results.find(w.file);
			if (found == results.end())
				continue;
			w.kivoMs.push_back(found->second.ms);
			w.kivoFaults.push_back(found->second.faults);
			w.kivoBytes = found->second.bytes;
		}
	}
	if (kivo != nullptr && nftw(folder, removeEntry, 16, FTW_DEPTH | FTW_PHYS) != 0)
		fprintf(stderr, "kivo_sound_bench: could not remove %s\n", folder);
	if (failed)
		return 1;

	printf("kivo_sound_bench: whole files decoded into 16-bit stereo at %d Hz, processor time, median of %d rounds\n"
		   "  music.ogg: %d s of Ogg Vorbis, %d Hz stereo, quality %.1f (libvorbisenc), %zu bytes, decoded %ld\n"
		   "  music.mod: %d s of a 4-channel Protracker module, %zu bytes, decoded %ld\n"
		   "  native references: %d-byte reads appended to one doubling buffer, from the file's bytes in memory\n",
		SAMPLE_RATE, rounds, SECONDS, SAMPLE_RATE, OGG_ENCODE_QUALITY, ogg.bytes.size(), ogg.decodedBytes, SECONDS,
		module.bytes.size(), module.decodedBytes, READ_SIZE);
	printf("\n%-64s %9s %10s %7s\n", "", "ms/file", kivo != nullptr ? "kivo/this" : "", "faults");
	for (const Workload &w : workloads)
	{
		double native = median(w.nativeMs);
		std::string call = std::string("kivo.sound.newSoundData(\"") + w.file + "\")";
		if (kivo == nullptr)
		{
			printf("%-64s\n  %-62s %9.3f %10s %7.0f\n", w.file, w.native, native, "", median(w.nativeFaults));
			continue;
		}
		if (w.kivoMs.empty())
		{
			printf("%s: the game did not report it\n", call.c_str());
			failed = true;
			continue;
		}
		double engine = median(w.kivoMs);
		printf("%-64s %9.3f %10s %7.0f\n  %-62s %9.3f %10.2f %7.0f\n", call.c_str(), engine, "", median(w.kivoFaults),
			w.native, native, engine / native, median(w.nativeFaults));
		if (w.kivoBytes != w.decodedBytes)
		{
			printf("  the engine decoded %ld bytes, the library alone %ld\n", w.kivoBytes, w.decodedBytes);
			failed = true;
		}
	}
	return failed ? 1 : 0;
}
