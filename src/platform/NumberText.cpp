// Decimal text of numbers by scaling with exact powers of ten.
#include "platform/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace eng {
namespace {

// Powers of ten up to 1e22 are exact doubles: one multiplication or division by one of them is
// correctly rounded.
constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                             1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// v * 10^k.
double Scale(double v, int k) {
    for (; k > 22; k -= 22)
        v *= kPow10[22];
    for (; k < -22; k += 22)
        v /= kPow10[22];
    return k >= 0 ? v * kPow10[k] : v / kPow10[-k];
}

// round(v * 10^k), ties to even; v * 10^k below 2^53.
std::uint64_t RoundScaled(double v, int k) {
    const double s = Scale(v, k);
    if (!(s < 1.8e19)) return UINT64_MAX;
    std::uint64_t n = static_cast<std::uint64_t>(s);
    const double frac = s - static_cast<double>(n);
    if (frac > 0.5 || (frac == 0.5 && (n & 1))) ++n;
    return n;
}

void AppendUnsigned(std::string& out, std::uint64_t v) {
    char buf[24];
    const auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
    out.append(buf, end);
}

} // namespace

Decimal RoundDecimal(double v, int digits) {
    // The decimal exponent from the binary one (log10(2) ~ 0.30103), put right below.
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    const int binary = int((bits >> 52) & 0x7FF) - 1023;
    int e = binary * 30103 / 100000 - (binary < 0 ? 1 : 0);
    const std::uint64_t top = static_cast<std::uint64_t>(kPow10[digits]);
    const std::uint64_t bottom = top / 10;
    std::uint64_t n = RoundScaled(v, digits - 1 - e);
    // The estimate is off by one either way (more for the tiniest numbers); rounding up may reach
    // the next power of ten.
    for (int tries = 0; tries < 40 && (n >= top || n < bottom); ++tries) {
        e += n >= top ? 1 : -1;
        n = RoundScaled(v, digits - 1 - e);
    }
    return {n, e};
}

int ShortestFloatDigits(float v) {
    const double a = std::fabs(double(v));
    if (a == 0 || !std::isfinite(a)) return 6;
    int digits = 6;
    for (; digits < 9; ++digits) {
        const Decimal d = RoundDecimal(a, digits);
        if (static_cast<float>(Scale(double(d.mantissa), d.exponent - digits + 1)) == float(a)) break;
    }
    return digits;
}

void AppendGeneral(std::string& out, double v, int digits) {
    if (std::signbit(v) && !std::isnan(v)) out.push_back('-');
    if (std::isnan(v)) {
        out.append(std::signbit(v) ? "-nan" : "nan");
        return;
    }
    v = std::fabs(v);
    if (std::isinf(v)) {
        out.append("inf");
        return;
    }
    if (digits < 1) digits = 1;
    if (v == 0) {
        out.push_back('0');
        return;
    }
    const Decimal d = RoundDecimal(v, digits);
    std::string text;
    AppendUnsigned(text, d.mantissa);
    // Trailing zeros go, as without the '#' flag.
    while (text.size() > 1 && text.back() == '0')
        text.pop_back();
    const int x = d.exponent;
    if (x >= -4 && x < digits) {
        if (x < 0) {
            out.append("0.").append(size_t(-x - 1), '0').append(text);
        } else if (size_t(x) + 1 >= text.size()) {
            out.append(text).append(size_t(x) + 1 - text.size(), '0');
        } else {
            out.append(text, 0, size_t(x) + 1).append(".").append(text, size_t(x) + 1);
        }
        return;
    }
    out.push_back(text[0]);
    if (text.size() > 1) out.append(".").append(text, 1);
    out.append(x < 0 ? "e-" : "e+");
    AppendPadded(out, x < 0 ? -x : x, 2);
}

std::string GeneralText(double v, int digits) {
    std::string out;
    AppendGeneral(out, v, digits);
    return out;
}

void AppendPadded(std::string& out, long long v, int width) {
    std::string digits;
    AppendUnsigned(digits,
                   v < 0 ? 0 - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v));
    if (v < 0) {
        out.push_back('-');
        --width;
    }
    if (int(digits.size()) < width) out.append(size_t(width) - digits.size(), '0');
    out.append(digits);
}

} // namespace eng
