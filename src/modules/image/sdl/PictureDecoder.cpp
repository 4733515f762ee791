#include "modules/image/sdl/PictureDecoder.h"

#include "modules/image/PictureCheck.h"

#include <SDL_image.h>

#include <cstring>
#include <mutex>

namespace kivo
{
namespace image
{
namespace sdl
{

namespace
{

// A read-only stream over a block of memory. Unlike SDL's own memory stream
// it zero-fills whatever part of a read lies past the end: SDL's helpers
// such as SDL_ReadLE32 ignore short reads and would otherwise hand the
// decoders uninitialised values from a truncated file.
struct Stream
{
	const unsigned char *bytes;
	int size;
	int position;
};

int streamSeek(SDL_RWops *rw, int offset, int whence)
{
	Stream *s = (Stream *) rw->hidden.unknown.data1;
	long long target = offset;
	if (whence == RW_SEEK_CUR)
		target += s->position;
	else if (whence == RW_SEEK_END)
		target += s->size;
	else if (whence != RW_SEEK_SET)
		return -1;
	if (target < 0)
		target = 0;
	if (target > s->size)
		target = s->size;
	s->position = (int) target;
	return s->position;
}

int streamRead(SDL_RWops *rw, void *ptr, int size, int maxnum)
{
	Stream *s = (Stream *) rw->hidden.unknown.data1;
	if (size <= 0 || maxnum <= 0)
		return 0;
	const long long wanted = (long long) size * maxnum;
	const long long available = s->size - s->position;
	const int whole = (int) ((available < wanted ? available : wanted) / size);
	const int copied = whole * size;
	memcpy(ptr, s->bytes + s->position, copied);
	memset((unsigned char *) ptr + copied, 0, (size_t) (wanted - copied));
	s->position += copied;
	return whole;
}

int streamWrite(SDL_RWops *, const void *, int, int)
{
	SDL_SetError("The picture stream is read-only.");
	return -1;
}

int streamClose(SDL_RWops *rw)
{
	delete (Stream *) rw->hidden.unknown.data1;
	SDL_FreeRW(rw);
	return 0;
}

// SDL_image's signature tests of the formats it is asked to decode. XPM
// is left out on purpose: SDL_image's XPM reader crashes on damaged files.
typedef int (*SignatureTest)(SDL_RWops *);
const SignatureTest signatureTests[] = {
	IMG_isPNG,
	IMG_isJPG,
	IMG_isBMP,
	IMG_isGIF,
	IMG_isTIF,
	IMG_isWEBP,
	IMG_isPCX,
	IMG_isPNM,
	IMG_isXCF,
	IMG_isXV,
	IMG_isLBM,
	IMG_isICO,
	IMG_isCUR,
};

} // anonymous namespace

SDL_RWops *PictureDecoder::openStream(const unsigned char *bytes, int size)
{
	Stream *stream = new Stream{bytes, size, 0};
	SDL_RWops *rw = SDL_AllocRW();
	if (rw == nullptr)
	{
		delete stream;
		return nullptr;
	}
	rw->seek = streamSeek;
	rw->read = streamRead;
	rw->write = streamWrite;
	rw->close = streamClose;
	rw->hidden.unknown.data1 = stream;
	return rw;
}

bool PictureDecoder::hasKnownSignature(SDL_RWops *rw)
{
	for (SignatureTest test : signatureTests)
	{
		if (test(rw))
			return true;
	}
	return false;
}

SDL_Surface *PictureDecoder::decode(const void *data, int size, std::string &error)
{
	const unsigned char *bytes = (const unsigned char *) data;
	if (bytes == nullptr || size <= 0)
	{
		error = "it is empty.";
		return nullptr;
	}
	const char *damage = PictureCheck::findDamage(bytes, size);
	if (damage != nullptr)
	{
		error = damage;
		return nullptr;
	}

	// SDL_image's GIF reader keeps its decoding state in static variables:
	// threads that decode at the same time take turns.
	static std::mutex decoding;
	std::lock_guard<std::mutex> turn(decoding);

	SDL_RWops *rw = openStream(bytes, size);
	if (rw == nullptr)
	{
		error = SDL_GetError();
		return nullptr;
	}
	// TGA files carry no signature: SDL_image reads them only when asked
	// for TGA by name, so bytes that no signature test claims are tried as
	// TGA. SDL_image closes the stream it is given.
	SDL_Surface *decoded = nullptr;
	if (IMG_isXPM(rw))
	{
		SDL_RWclose(rw);
		error = "XPM pictures are not supported.";
		return nullptr;
	}
	if (hasKnownSignature(rw))
	{
		decoded = IMG_Load_RW(rw, 1);
		if (decoded == nullptr)
			error = IMG_GetError();
		return decoded;
	}
	if (PictureCheck::isSoundTGA(bytes, size))
		decoded = IMG_LoadTyped_RW(rw, 1, (char *) "TGA");
	else
		SDL_RWclose(rw);
	if (decoded == nullptr)
		error = "unknown or damaged picture format.";
	return decoded;
}

} // sdl
} // image
} // kivo
