/*
 * Defines the program's single global setup user 3 object.
 */
#include "model/clsUser3.h"

std::unique_ptr<clsUser3> gobjUser3;
