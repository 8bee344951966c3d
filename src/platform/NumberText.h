// Numbers as text without printf: the shipped game formats the few numbers it shows, logs and
// dumps itself, so the C library's formatter (and its long double arithmetic) stays out of it.
#pragma once
#include <cstdint>
#include <string>

namespace eng {

// A positive finite number rounded to `digits` significant decimal digits: `mantissa` has
// exactly that many digits and the number is mantissa * 10^(exponent - digits + 1). Ties go to
// the even digit, as the C library rounds. Exact for floats; doubles within a unit of the last
// digit. `digits` is 1 to 15.
struct Decimal {
    std::uint64_t mantissa = 0;
    int exponent = 0;
};
Decimal RoundDecimal(double positive, int digits);

// The fewest significant digits (6 to 9) whose rounding of v reads back as v.
int ShortestFloatDigits(float v);

// v as printf's "%.<digits>g" writes it (1080, 137.5, 1e+07, 2.5e-05, inf, nan).
void AppendGeneral(std::string& out, double v, int digits);
std::string GeneralText(double v, int digits);

// v as printf's "%0<width>d" writes it: at least `width` characters, zeros after the sign.
void AppendPadded(std::string& out, long long v, int width);

} // namespace eng
