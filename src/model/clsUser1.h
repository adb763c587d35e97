#pragma once
// Setup user 1.

#include <memory>

#include "model/clsSetupUser.h"

class clsUser1 : public clsSetupUser {
  public:
    clsUser1() : clsSetupUser(1) {}
    // User 1 holds no assignments: it may do everything.
};

extern std::unique_ptr<clsUser1> gobjUser1;
