#pragma once
// Setup user 3.

#include <memory>

#include "model/clsSetupUser.h"

class clsUser3 : public clsSetupUser {
  public:
    clsUser3() : clsSetupUser(3) {}
    // A copy of the 13 assignments, index 0 to 12; 1 = granted.
    using clsSetupUser::GetAssignments;
    // Copies all 13 assignments.
    using clsSetupUser::ChangeAssignments;
};

extern std::unique_ptr<clsUser3> gobjUser3;
