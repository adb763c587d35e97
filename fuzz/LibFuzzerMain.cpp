// The libFuzzer entry points of a fuzz program: exactly one target is linked into each.
#include <cstdio>
#include <cstdlib>

#include "FuzzTarget.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (FuzzRegistry().size() != 1) {
        std::fprintf(stderr, "A fuzz program holds exactly one target\n");
        std::abort();
    }
    FuzzSetUpOnce();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return FuzzRegistry().begin()->second(data, size);
}
