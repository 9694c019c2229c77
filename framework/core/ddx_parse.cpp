/*
 * Reads a number from text in fixed steps: skip blanks, convert with strtol or strtod, then refuse
 * range errors, a zero without a leading digit and leftover characters. The result is stored last,
 * after the checks have passed.
 */
#include "framework/core/ddx_parse.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

const char* SkipBlanks(const char* p) {
    while (*p == ' ' || *p == '\t')
        ++p;
    return p;
}

} // namespace

bool ParseDdxInt(const char* text, int& value) {
    if (text == nullptr)
        return false;
    const char* p = SkipBlanks(text);
    char* end = nullptr;
    // The library sets errno on a range error but does not clear it, so an old ERANGE would refuse
    // a good number.
    errno = 0;
    long l = std::strtol(p, &end, 10);
    if (errno == ERANGE || l < INT_MIN || l > INT_MAX)
        return false;
    // Zero is what strtol gives for no number at all: it counts only when
    // the text really starts with a zero digit.
    if (l == 0 && *p != '0')
        return false;
    if (*SkipBlanks(end) != '\0')
        return false;
    value = static_cast<int>(l);
    return true;
}

bool ParseDdxFloat(const char* text, float& value) {
    if (text == nullptr)
        return false;
    char buffer[32];
    std::strncpy(buffer, text, sizeof(buffer) - 1);
    buffer[sizeof(buffer) - 1] = '\0';
    const char* p = SkipBlanks(buffer);
    char* end = nullptr;
    errno = 0;
    double d = std::strtod(p, &end);
    if (errno == ERANGE || !std::isfinite(d))
        return false;
    if (d == 0.0 && *p != '0')
        return false;
    if (*SkipBlanks(end) != '\0')
        return false;
    const float f = static_cast<float>(d);
    // 1e39 is finite as a double but infinite as a float.
    if (std::isinf(f))
        return false;
    value = f;
    return true;
}
