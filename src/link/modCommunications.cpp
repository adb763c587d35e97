// The serial link's module functions.
#include "core/FirmwareFamily.h"
