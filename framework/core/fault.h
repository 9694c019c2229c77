// Deterministic trap for programming errors in the core containers (an index
// or position that does not name an element). Instead of reading or writing
// outside the storage, the process reports the fault on stderr and aborts.
#pragma once

[[noreturn]] void FwIndexFault(const char* where);
