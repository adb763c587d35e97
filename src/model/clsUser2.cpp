/*
 * Defines the program's single global setup user 2 object.
 */
#include "model/clsUser2.h"

std::unique_ptr<clsUser2> gobjUser2;
