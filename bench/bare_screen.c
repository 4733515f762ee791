/* The least an SDL 1.2 program does to show a frame on the handheld's
 * screen: opens the video subsystem and a 320x240 screen of 16 bits per
 * pixel, fills it with the default screen's background and flips once.
 * kivo_start_bench times its start against the engine's default screen,
 * with first_frame preloaded into both. */
#include <SDL.h>

int main(int argc, char **argv)
{
	SDL_Surface *screen;
	(void) argc;
	(void) argv;
	if (SDL_Init(SDL_INIT_VIDEO) < 0)
		return 1;
	screen = SDL_SetVideoMode(320, 240, 16, SDL_SWSURFACE);
	if (screen == NULL)
		return 1;
	SDL_FillRect(screen, NULL, SDL_MapRGB(screen->format, 18, 18, 18));
	SDL_Flip(screen);
	SDL_Quit();
	return 0;
}
