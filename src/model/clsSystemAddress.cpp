#include "model/clsSystemAddress.h"

std::unique_ptr<clsSystemAddress> gobjSystemAddress;
