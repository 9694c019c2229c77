// The processor time this thread has used: a bound on the work a call does
// that holds on a loaded machine, where wall-clock time also counts the
// time the thread waited for a processor.
#pragma once

namespace testsupport {

// User and kernel time of the calling thread so far, in milliseconds (Wine
// counts it in steps of 10 ms).
double ThreadCpuMs();

} // namespace testsupport
