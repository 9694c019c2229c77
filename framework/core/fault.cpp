/*
 * Prints the fault to stderr, then aborts without unwinding or running destructors.
 */
#include "framework/core/fault.h"

#include <cstdio>
#include <cstdlib>

void FwIndexFault(const char* where) {
    std::fprintf(stderr, "fatal: bad index or position in %s\n", where);
    std::fflush(stderr);
    std::abort();
}
