/*
 * Defines the program's single global setup user 1 object.
 */
#include "model/clsUser1.h"

std::unique_ptr<clsUser1> gobjUser1;
