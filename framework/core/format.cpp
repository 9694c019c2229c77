#include "framework/core/format.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>
#include <type_traits>

namespace {

// Adds one to a string of decimal digits; returns false when it carried out
// of the first digit (the string is then all zeros).
bool IncrementDigits(std::string& digits) {
    for (std::size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return true;
        }
        digits[i] = '0';
    }
    return false;
}

// The first significant digits of |value| (finite) from to_chars in
// scientific form with the given precision (correctly rounded at its last
// digit), and the exponent of the first digit.
void ScientificDigits(double value, int precision, std::string& digits, long long& exponent) {
    // A double's exact decimal expansion has at most 767 significant digits.
    char buf[1024];
    const std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, std::fabs(value),
                                                 std::chars_format::scientific, precision);
    const char* end = r.ptr;
    const char* e = buf;
    while (e < end && *e != 'e')
        ++e;
    digits.clear();
    for (const char* p = buf; p < e; ++p) {
        if (*p != '.')
            digits += *p;
    }
    // The exponent, read only up to the end of what to_chars wrote (it
    // writes no terminator).
    const char* x = e + 1;
    const bool negative = x < end && *x == '-';
    if (x < end && (*x == '-' || *x == '+'))
        ++x;
    exponent = 0;
    for (; x < end && *x >= '0' && *x <= '9'; ++x)
        exponent = exponent * 10 + (*x - '0');
    if (negative)
        exponent = -exponent;
}

// An upper bound on the number of significant digits in the exact decimal
// expansion of |value| (finite, non-zero) whose first digit stands at
// 10^exponent10 (or one place lower). A double is m * 2^k with m odd: for
// k < 0 its expansion ends exactly -k places after the point.
long long ExactDigitBound(double value, long long exponent10) {
    int e = 0;
    const double f = std::frexp(std::fabs(value), &e);
    auto m = static_cast<std::uint64_t>(std::ldexp(f, 53));
    long long k = e - 53;
    while (m != 0 && (m & 1) == 0) {
        m >>= 1;
        ++k;
    }
    return exponent10 + 1 + (k < 0 ? -k : 0);
}

// The 17 significant digits of |value| (finite), rounded by the 18th digit of
// the exact expansion, 5 or more raising the 17th; exponent of the first.
void SeventeenDigits(double value, std::string& digits, long long& exponent) {
    // 40 digits, rounded at the 40th, hold the exact first 18 unless the
    // rounding carried into them, which leaves digits 19 to 40 all zero. Such
    // a tail is genuine when the whole expansion fits in 40 digits (2.5, 0.25,
    // any whole number below 10^40); otherwise the whole expansion is written
    // out, which is costly but rare.
    std::string exact;
    ScientificDigits(value, 39, exact, exponent);
    if (value != 0.0 && exact.find_first_not_of('0', 18) == std::string::npos &&
        ExactDigitBound(value, exponent) > 40)
        ScientificDigits(value, 800, exact, exponent);
    digits = exact.substr(0, 17);
    if (exact.size() > 17 && exact[17] >= '5' && !IncrementDigits(digits)) {
        digits.insert(digits.begin(), '1');
        digits.pop_back();
        ++exponent;
    }
}

// The unsigned text of |value| (finite) with precision digits after the point.
std::string FixedMagnitude(double value, long long precision) {
    std::string digits;
    long long exponent = 0;
    SeventeenDigits(value, digits, exponent);

    // kept = how many of the significant digits lie at or above 10^-precision.
    const long long kept = exponent + precision + 1;
    std::string n; // value * 10^precision, rounded, as a whole number
    if (kept <= 0) {
        n = (kept == 0 && digits[0] >= '5') ? "1" : "0";
    } else if (kept >= static_cast<long long>(digits.size())) {
        n = digits;
        n.append(static_cast<std::size_t>(kept) - digits.size(), '0');
    } else {
        n = digits.substr(0, static_cast<std::size_t>(kept));
        if (digits[static_cast<std::size_t>(kept)] >= '5' && !IncrementDigits(n))
            n.insert(n.begin(), '1');
    }
    const std::size_t nonZero = n.find_first_not_of('0');
    n.erase(0, nonZero == std::string::npos ? n.size() - 1 : nonZero);

    if (precision == 0)
        return n;
    const std::size_t prec = static_cast<std::size_t>(precision);
    if (n.size() <= prec)
        n.insert(0, prec + 1 - n.size(), '0');
    n.insert(n.size() - prec, 1, '.');
    return n;
}

struct Conversion {
    bool left = false;  // '-'
    bool plus = false;  // '+'
    bool space = false; // ' '
    bool alt = false;   // '#'
    bool zero = false;  // '0'
    int width = 0;
    int precision = -1; // -1: not given
};

std::string FixedConversion(double value, const Conversion& format, bool upper) {
    std::string sign;
    if (std::signbit(value))
        sign = "-";
    else if (format.plus)
        sign = "+";
    else if (format.space)
        sign = " ";

    std::string body;
    const bool finite = std::isfinite(value);
    if (!finite) {
        body = std::isnan(value) ? (upper ? "NAN" : "nan") : (upper ? "INF" : "inf");
    } else {
        body = FixedMagnitude(value, format.precision < 0 ? 6 : format.precision);
        if (format.alt && format.precision == 0)
            body += '.';
    }

    const std::size_t len = sign.size() + body.size();
    const std::size_t width = format.width > 0 ? static_cast<std::size_t>(format.width) : 0;
    if (len >= width)
        return sign + body;
    const std::size_t pad = width - len;
    if (format.left)
        return sign + body + std::string(pad, ' ');
    if (format.zero && finite)
        return sign + std::string(pad, '0') + body;
    return std::string(pad, ' ') + sign + body;
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
// One conversion through the C library, for any length of output.
template <class T> void AppendC(std::string& out, const std::string& format, T arg) {
    char small[256];
    const int n = std::snprintf(small, sizeof small, format.c_str(), arg);
    if (n < 0)
        return;
    if (static_cast<std::size_t>(n) < sizeof small) {
        out.append(small, static_cast<std::size_t>(n));
        return;
    }
    std::string big(static_cast<std::size_t>(n) + 1, '\0');
    const int m = std::snprintf(&big[0], big.size(), format.c_str(), arg);
    if (m >= 0)
        out.append(big.data(), static_cast<std::size_t>(std::min(m, n)));
}
#pragma GCC diagnostic pop

// Reads a decimal number of a width or precision, saturating at INT_MAX.
int ReadNumber(const char*& p) {
    long long v = 0;
    while (*p >= '0' && *p <= '9') {
        v = v * 10 + (*p - '0');
        if (v > INT_MAX)
            v = INT_MAX;
        ++p;
    }
    return static_cast<int>(v);
}

// The type a wint_t argument arrives as after default promotion.
using WintArg = std::conditional_t<(sizeof(std::wint_t) < sizeof(int)), int, std::wint_t>;

enum class Length { None, hh, h, l, ll, L, j, z, t };

// T, or the unsigned type of its size.
template <bool bSigned, class T>
using IntegerArg = std::conditional_t<bSigned, T, std::make_unsigned_t<T>>;

// The length modifier at p, p moved past it and its text in text; None (p
// kept, text empty) when there is none. The longest form is read: "hh"
// before "h", "ll" before "l".
Length ReadLength(const char*& p, std::string& text) {
    struct Modifier {
        const char* text;
        Length length;
    };
    static const Modifier kModifiers[] = {{"hh", Length::hh}, {"ll", Length::ll}, {"h", Length::h},
                                          {"l", Length::l},   {"L", Length::L},   {"j", Length::j},
                                          {"z", Length::z},   {"t", Length::t}};
    for (const Modifier& m : kModifiers) {
        const std::size_t n = std::strlen(m.text);
        if (std::strncmp(p, m.text, n) == 0) {
            p += n;
            text = m.text;
            return m.length;
        }
    }
    text.clear();
    return Length::None;
}

// The integer argument of conversion c, read at the type its length names
// (signed for d and i, the unsigned type of the same size for o, u, x, X).
template <bool bSigned>
void AppendInteger(std::string& out, const std::string& c, Length length, va_list& ap) {
    // va_arg takes one type name, without a comma.
    using Int = IntegerArg<bSigned, int>;
    using Long = IntegerArg<bSigned, long>;
    using LongLong = IntegerArg<bSigned, long long>;
    using Max = IntegerArg<bSigned, std::intmax_t>;
    using Size = IntegerArg<bSigned, std::ptrdiff_t>; // z and t: size_t and ptrdiff_t agree
    switch (length) {
    case Length::l:
        AppendC(out, c, va_arg(ap, Long));
        break;
    case Length::ll:
        AppendC(out, c, va_arg(ap, LongLong));
        break;
    case Length::j:
        AppendC(out, c, va_arg(ap, Max));
        break;
    case Length::z:
    case Length::t:
        AppendC(out, c, va_arg(ap, Size));
        break;
    default:
        AppendC(out, c, va_arg(ap, Int));
        break;
    }
}

} // namespace

std::string FormatFixed(double value, int precision) {
    Conversion format;
    format.precision = precision;
    return FixedConversion(value, format, false);
}

std::string FormatV(const char* fmt, va_list args) {
    std::string out;
    if (!fmt)
        return out;
    va_list ap;
    va_copy(ap, args);
    const char* p = fmt;
    while (*p) {
        if (*p != '%') {
            const char* next = p;
            while (*next && *next != '%')
                ++next;
            out.append(p, static_cast<std::size_t>(next - p));
            p = next;
            continue;
        }
        const char* start = p++;
        Conversion format;
        for (;; ++p) {
            if (*p == '-')
                format.left = true;
            else if (*p == '+')
                format.plus = true;
            else if (*p == ' ')
                format.space = true;
            else if (*p == '#')
                format.alt = true;
            else if (*p == '0')
                format.zero = true;
            else
                break;
        }
        if (*p == '*') {
            ++p;
            const int w = va_arg(ap, int);
            if (w < 0) {
                format.left = true;
                format.width = w == INT_MIN ? INT_MAX : -w;
            } else {
                format.width = w;
            }
        } else {
            format.width = ReadNumber(p);
        }
        if (*p == '.') {
            ++p;
            if (*p == '*') {
                ++p;
                const int prec = va_arg(ap, int);
                format.precision = prec < 0 ? -1 : prec;
            } else {
                format.precision = ReadNumber(p);
            }
        }
        std::string lengthText;
        const Length length = ReadLength(p, lengthText);
        const char conv = *p;
        if (conv == '\0') {
            // An unfinished conversion at the end: written as it stands.
            out.append(start);
            break;
        }
        ++p;

        // The conversion rebuilt with explicit width and precision.
        std::string c = "%";
        if (format.left)
            c += '-';
        if (format.plus)
            c += '+';
        if (format.space)
            c += ' ';
        if (format.alt)
            c += '#';
        if (format.zero)
            c += '0';
        if (format.width > 0)
            c += std::to_string(format.width);
        if (format.precision >= 0)
            c += '.' + std::to_string(format.precision);
        c += lengthText;
        c += conv;

        switch (conv) {
        case '%':
            out += '%';
            break;
        case 'f':
        case 'F': {
            const double v = length == Length::L ? static_cast<double>(va_arg(ap, long double))
                                                 : va_arg(ap, double);
            out += FixedConversion(v, format, conv == 'F');
            break;
        }
        case 'e':
        case 'E':
        case 'g':
        case 'G':
        case 'a':
        case 'A':
            if (length == Length::L)
                AppendC(out, c, va_arg(ap, long double));
            else
                AppendC(out, c, va_arg(ap, double));
            break;
        case 'd':
        case 'i':
            AppendInteger<true>(out, c, length, ap);
            break;
        case 'o':
        case 'u':
        case 'x':
        case 'X':
            AppendInteger<false>(out, c, length, ap);
            break;
        case 'c':
            if (length == Length::l)
                // wint_t is promoted when passed through '...'.
                AppendC(out, c, static_cast<std::wint_t>(va_arg(ap, WintArg)));
            else
                AppendC(out, c, va_arg(ap, int));
            break;
        case 's':
            if (length == Length::l) {
                const wchar_t* ws = va_arg(ap, const wchar_t*);
                AppendC(out, c, ws ? ws : L"(null)");
            } else {
                const char* s = va_arg(ap, const char*);
                AppendC(out, c, s ? s : "(null)");
            }
            break;
        case 'p':
            AppendC(out, c, va_arg(ap, void*));
            break;
        case 'n':
            // Not supported: nothing is stored through the pointer.
            (void)va_arg(ap, void*);
            break;
        default:
            // Not a conversion: written as it stands, consuming no argument.
            out.append(start, static_cast<std::size_t>(p - start));
            break;
        }
    }
    va_end(ap);
    return out;
}

std::string FormatString(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string s = FormatV(fmt, args);
    va_end(args);
    return s;
}
