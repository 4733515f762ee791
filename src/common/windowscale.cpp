/*
 * Holds the window scale, storing zero or negative values as 1.
 */
#include "common/windowscale.h"

namespace kivo
{

static int windowScale = 1;

int getWindowScale()
{
	return windowScale;
}

void setWindowScale(int scale)
{
	windowScale = scale > 0 ? scale : 1;
}

} // kivo
