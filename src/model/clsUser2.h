#pragma once
// Setup user 2.

#include <memory>

#include "model/clsSetupUser.h"

class clsUser2 : public clsSetupUser {
  public:
    clsUser2() : clsSetupUser(2) {}
    // A copy of the 13 assignments, index 0 to 12; 1 = granted.
    using clsSetupUser::GetAssignments;
    // Copies all 13 assignments.
    using clsSetupUser::ChangeAssignments;
};

extern std::unique_ptr<clsUser2> gobjUser2;
