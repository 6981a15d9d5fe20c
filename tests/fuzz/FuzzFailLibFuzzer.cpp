// FuzzFail for the libFuzzer build: abort, and libFuzzer saves the input as a crash.
#include <cstdio>
#include <cstdlib>

#include "tests/fuzz/FuzzTarget.hpp"

void FuzzFail(const char* message) {
    std::fprintf(stderr, "fuzz: %s\n", message);
    std::abort();
}
