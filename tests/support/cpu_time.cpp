/*
 * Adds the kernel and user time charged to the calling thread and returns milliseconds, or 0.0 if
 * the query fails.
 */
#include "tests/support/cpu_time.h"

#include <windows.h>

namespace testsupport {

double ThreadCpuMs() {
    FILETIME created, exited, kernel, user;
    if (!::GetThreadTimes(::GetCurrentThread(), &created, &exited, &kernel, &user))
        return 0.0;
    const auto ticks = [](const FILETIME& ft) {
        return (static_cast<unsigned long long>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
    };
    // 250,000 ticks give 25.0 ms.
    return static_cast<double>(ticks(kernel) + ticks(user)) / 1e4; // 100 ns units
}

} // namespace testsupport
