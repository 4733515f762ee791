/*
 * Defines the version strings that main prints for the --version option.
 */
#include "common/version.h"

namespace kivo
{

const char *VERSION_STR = "0.7.0";
const char *VERSION_CODENAME = "Quillfen";

} // kivo
