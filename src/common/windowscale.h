#ifndef KIVO_COMMON_WINDOWSCALE_H
#define KIVO_COMMON_WINDOWSCALE_H

namespace kivo
{

// How many window pixels one screen pixel covers, across and down: 1 unless
// the window shows the screen enlarged. The graphics module sets it when it
// opens a window; the input modules read it, so that games get mouse
// coordinates in screen pixels whatever the window's size. Main thread only,
// like SDL's video.
int getWindowScale();
void setWindowScale(int scale);

} // kivo

#endif // KIVO_COMMON_WINDOWSCALE_H
