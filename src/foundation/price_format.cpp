#include "foundation/price_format.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/device/device.h"

namespace {

// q (at least 1) in the number pattern "0.#": rounded to 7 significant digits first, then to one
// decimal place with halves away from zero; a decimal digit of 0 is left out with its separator.
std::string OneDecimal(float q, const std::string& separator) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6e", static_cast<double>(q));  // d.dddddde+XX: 7 digits
    std::string digits;
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') digits += *p;
    const int exponent = std::atoi(p + 1);  // q >= 1, so 0 or more
    // The integer part is digits[0..exponent], the tenths digits[exponent + 1].
    long long tenths = 0;
    for (int i = 0; i <= exponent + 1; ++i)
        tenths = tenths * 10 + (i < static_cast<int>(digits.size()) ? digits[i] - '0' : 0);
    const int next = exponent + 2 < static_cast<int>(digits.size()) ? digits[exponent + 2] - '0' : 0;
    if (next >= 5) ++tenths;
    std::string text = std::to_string(tenths / 10);
    if (tenths % 10 != 0) text += separator + std::to_string(tenths % 10);
    return text;
}

}  // namespace

std::string PriceFormat::FormatPrice(int value) {
    const DeviceCulture& culture = Device::Culture();
    if (value >= 1000000) return OneDecimal(static_cast<float>(value) / 1000000.0f, culture.decimalSeparator) + "M$";
    if (value >= 1000) return OneDecimal(static_cast<float>(value) / 1000.0f, culture.decimalSeparator) + "K$";
    if (value < 0) {
        const long long magnitude = -static_cast<long long>(value);
        return culture.minusSign + std::to_string(magnitude) + "$";
    }
    return std::to_string(value) + "$";
}
