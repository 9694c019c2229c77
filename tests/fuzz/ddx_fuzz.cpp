// Fuzz target: the data-exchange readers and the value text, on any bytes.
// Beyond running clean under the sanitizers, what is read must be what the
// rules allow, and a value text must read back as the value it shows.
#include "framework/core/ddx_parse.h"
#include "framework/core/format.h"
#include "model/value_scale.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

[[noreturn]] void Fail(const char* what, const std::string& text) {
    std::fprintf(stderr, "ddx_fuzz: %s: \"%s\"\n", what, text.c_str());
    std::abort();
}

// The value text of v read back with strtod lies within half a unit of its
// last digit (and a little for the float's own spacing).
void CheckValueText(float v, BOOL bIntegers) {
    const std::string text(scale::FormatValue(v, bIntegers));
    if (!std::isfinite(v)) {
        if (text.find(std::isnan(v) ? "nan" : "inf") == std::string::npos)
            Fail("text of a non-finite value", text);
        return;
    }
    char* end = nullptr;
    const double back = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || *end != '\0')
        Fail("value text is not one number", text);
    const double unit = bIntegers ? 1.0 : 0.1;
    const double d = static_cast<double>(v);
    if (std::fabs(back - d) > unit / 2 + std::fabs(d) * 1e-15 + 1e-12)
        Fail("value text is off by more than half a unit", text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const char* sz = text.c_str(); // stops at the first NUL, as a field would

    int n = 12345;
    if (ParseDdxInt(sz, n)) {
        // The whole text was one integer: writing it again reads the same.
        int again = 0;
        if (!ParseDdxInt(FormatString("%d", n).c_str(), again) || again != n)
            Fail("integer does not read back", text);
    } else if (n != 12345) {
        Fail("a failed integer read changed the value", text);
    }

    float f = 1.5f;
    if (ParseDdxFloat(sz, f)) {
        if (!std::isfinite(f))
            Fail("a number read is not finite", text);
        CheckValueText(f, FALSE);
        CheckValueText(f, TRUE);
    } else if (f != 1.5f) {
        Fail("a failed number read changed the value", text);
    }

    // Any float bit pattern, and fixed-point text of any double at small
    // precisions.
    if (size >= sizeof(float)) {
        float raw = 0.0f;
        std::memcpy(&raw, data, sizeof raw);
        CheckValueText(raw, data[size - 1] & 1);
    }
    if (size >= sizeof(double) + 1) {
        double raw = 0.0;
        std::memcpy(&raw, data + 1, sizeof raw);
        const std::string fixed = FormatFixed(raw, data[0] % 20);
        if (fixed.empty())
            Fail("empty fixed-point text", text);
    }
    return 0;
}
