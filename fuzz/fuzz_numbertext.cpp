// Arbitrary bytes through the number text rules: nothing may crash, and every rendering
// must read back, by both reading rules, as the value rounded to 15 significant digits.

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "common/core/keydecision.h"
#include "common/core/numbertext.h"

namespace {

// An independent rendering to 15 significant digits: the library's exact formatter,
// not the printf path the rules use; strtod gives infinity where the digits overflow.
double roundedTo15Digits(double x) {
    char buffer[64];
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer - 1, x, std::chars_format::scientific, 14);
    *written.ptr = '\0';
    return std::strtod(buffer, nullptr);
}

void require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

void checkRendering(double x) {
    if (!std::isfinite(x)) {
        return;
    }
    const QString text = volnoris::NumberText(x);
    const double expected = roundedTo15Digits(x) + 0.0;
    const auto strict = volnoris::StrictNumber(text);
    // A value within 15 digits of the largest double renders above it and is rejected.
    if (std::isfinite(expected)) {
        require(strict.has_value() && *strict == expected);
        require(volnoris::ValueOfText(text) == expected);
    } else {
        require(!strict.has_value());
    }
    const QString sign = x < 0 && text != QStringLiteral("0") ? QString() : QStringLiteral(" ");
    require(volnoris::SignedNumberText(x) == sign + text);
}

void checkRounding(double x) {
    const auto r32 = volnoris::ToInt32(x);
    if (std::isfinite(x) && std::fabs(x) < 2.0e9) {
        require(r32.has_value() && *r32 == static_cast<std::int32_t>(std::nearbyint(x)));
    }
    const auto r16 = volnoris::ToInt16(x);
    if (r16) {
        require(r32.has_value() && *r32 == *r16);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto* chars = reinterpret_cast<const char*>(data);
    const auto length = static_cast<qsizetype>(size);
    for (const QString& text :
         {QString::fromUtf8(chars, length), QString::fromLatin1(chars, length)}) {
        const double value = volnoris::ValueOfText(text);
        checkRendering(value);
        if (const auto strict = volnoris::StrictNumber(text)) {
            checkRendering(*strict);
        }
        for (QChar c : text) {
            (void)volnoris::NumericKeyDecision(c.unicode());
        }
    }
    if (size >= sizeof(double)) {
        double x = 0;
        std::memcpy(&x, data, sizeof x);
        checkRendering(x);
        checkRounding(x);
    }
    return 0;
}
