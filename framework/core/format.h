// printf-style formatting with one deliberate difference: %f and %F write
// the same text on every target. The C libraries differ there (one writes
// 2.5 with "%.0f" as "2", ties to even on the exact binary value); ours takes
// the value's 17-significant-digit decimal expansion and cuts it at the
// requested precision with halves going away from zero, judged on those 17
// digits. So "%.0f" writes 2.5 as "3" and "%.1f" writes 0.25 as "0.3".
// Every other conversion is handed to the C library's vsnprintf unchanged.
// Output has no length limit.
#pragma once

#include <cstdarg>
#include <string>

#if defined(__MINGW32__)
#define FW_PRINTF_FORMAT(fmtIndex, firstArg)                                                       \
    __attribute__((format(__MINGW_PRINTF_FORMAT, fmtIndex, firstArg)))
#elif defined(__GNUC__)
#define FW_PRINTF_FORMAT(fmtIndex, firstArg) __attribute__((format(printf, fmtIndex, firstArg)))
#else
#define FW_PRINTF_FORMAT(fmtIndex, firstArg)
#endif

// The text of "%.<precision>f" for value: digits before the point (at least
// one), a full stop and precision digits (none, and no point, for 0). A
// negative precision means 6, as in printf. The sign follows the sign bit,
// as printf does: -0.04 with precision 1 gives "-0.0". Infinities and NaN
// are written "inf", "-inf", "nan", "-nan".
std::string FormatFixed(double value, int precision);

// The whole engine: fmt with its arguments, as vsnprintf would write it
// apart from %f/%F (see above). %n is not supported: its argument is
// consumed and nothing is stored.
std::string FormatV(const char* fmt, va_list args);
std::string FormatString(const char* fmt, ...) FW_PRINTF_FORMAT(1, 2);
