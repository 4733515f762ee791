/* The benchmarks' Ogg Vorbis file; see ogg_encode.h. */
#include "ogg_encode.h"

#include <vorbis/vorbisenc.h>

#include <math.h>
#include <stdlib.h>
#include <string.h>

#define SAMPLE_RATE 44100
#define CHUNK 1024

/* A growing byte buffer. Once failed is set, append ignores further data, so the encoder runs on
   and checks for failure once, at its end. */
struct Output
{
	unsigned char *bytes;
	size_t size;
	size_t capacity;
	int failed;
};

static void append(struct Output *out, const unsigned char *bytes, long size)
{
	if (out->failed)
		return;
	if (out->size + (size_t) size > out->capacity)
	{
		/* Twice the size needed, so growth is rare: 100 bytes into an empty buffer reserve 200. If
		   realloc fails, the old block stays in bytes and is freed by encodeOgg. */
		size_t capacity = (out->size + (size_t) size) * 2;
		unsigned char *grown = realloc(out->bytes, capacity);
		if (grown == NULL)
		{
			out->failed = 1;
			return;
		}
		out->bytes = grown;
		out->capacity = capacity;
	}
	memcpy(out->bytes + out->size, bytes, (size_t) size);
	out->size += (size_t) size;
}

static void appendPage(struct Output *out, const ogg_page *page)
{
	append(out, page->header, page->header_len);
	append(out, page->body, page->body_len);
}

/* Returns 1 and hands the caller a heap buffer to free, or 0 with both results left untouched. */
int encodeOgg(int seconds, unsigned char **bytes, size_t *size)
{
	static const double NOTES[] = {220.0, 261.63, 329.63};
	static const double PAN[] = {0.8, 0.5, 0.2};
	struct Output out = {NULL, 0, 0, 0};
	vorbis_info info;
	vorbis_comment comment;
	vorbis_dsp_state dsp;
	vorbis_block block;
	ogg_stream_state stream;
	ogg_packet identification, comments, codebooks;
	ogg_page page;
	unsigned noise = 1;

	vorbis_info_init(&info);
	if (vorbis_encode_init_vbr(&info, 2, SAMPLE_RATE, OGG_ENCODE_QUALITY) != 0)
	{
		vorbis_info_clear(&info);
		return 0;
	}
	vorbis_comment_init(&comment);
	vorbis_analysis_init(&dsp, &info);
	vorbis_block_init(&dsp, &block);
	ogg_stream_init(&stream, 1);

	vorbis_analysis_headerout(&dsp, &comment, &identification, &comments, &codebooks);
	ogg_stream_packetin(&stream, &identification);
	ogg_stream_packetin(&stream, &comments);
	ogg_stream_packetin(&stream, &codebooks);
	/* Flushing ends the header pages here, since Vorbis audio must begin on a fresh page. */
	while (ogg_stream_flush(&stream, &page) != 0)
		appendPage(&out, &page);

	for (int first = 0, frames = 1; frames > 0; first += CHUNK)
	{
		/* The last turn has no frames and marks the end of the stream. */
		frames = SAMPLE_RATE * seconds - first;
		/* For one second, 43 full chunks reach 44032, the next turn has 68 frames, and the one
		   after computes -956, which becomes 0. */
		frames = frames < 0 ? 0 : frames > CHUNK ? CHUNK : frames;
		if (frames > 0)
		{
			float **channels = vorbis_analysis_buffer(&dsp, frames);
			for (int i = 0; i < frames; i++)
			{
				double t = (double) (first + i) / SAMPLE_RATE;
				double left = 0, right = 0;
				for (int n = 0; n < 3; n++)
				{
					/* The last factor swings between 0.5 and 1, so the three notes together stay
					   within 0.3 on each side. */
					double v = 0.2 * sin(2 * M_PI * NOTES[n] * t) * (0.75 + 0.25 * sin(2 * M_PI * (n + 1) * 0.3 * t));
					left += v * PAN[n];
					right += v * (1 - PAN[n]);
				}
				/* The fixed seed and unsigned wraparound give the same hiss on every run. */
				noise = noise * 1103515245u + 12345u;
				/* Maps 0 to 32767 onto -0.03 to just under 0.03; the channels get it with opposite
				   signs. */
				double hiss = ((double) (noise >> 16 & 0x7FFF) / 0x4000 - 1) * 0.03;
				channels[0][i] = (float) (left + hiss);
				channels[1][i] = (float) (right - hiss);
			}
		}
		vorbis_analysis_wrote(&dsp, frames);
		while (vorbis_analysis_blockout(&dsp, &block) == 1)
		{
			ogg_packet packet;
			vorbis_analysis(&block, NULL);
			vorbis_bitrate_addblock(&block);
			while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1)
			{
				ogg_stream_packetin(&stream, &packet);
				while (ogg_stream_pageout(&stream, &page) != 0)
					appendPage(&out, &page);
			}
		}
	}
	while (ogg_stream_flush(&stream, &page) != 0)
		appendPage(&out, &page);

	/* The info goes last because the encoder state refers to it. */
	ogg_stream_clear(&stream);
	vorbis_block_clear(&block);
	vorbis_dsp_clear(&dsp);
	vorbis_comment_clear(&comment);
	vorbis_info_clear(&info);
	if (out.failed)
	{
		free(out.bytes);
		return 0;
	}
	*bytes = out.bytes;
	*size = out.size;
	return 1;
}
