#pragma once

// The six rules by which every number crosses between text and value.
// The program's decimal symbol is always ".", whatever the regional settings, so
// every rendering reads back through ValueOfText and passes the keystroke filter.

#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

namespace volnoris {

// Reads the number at the front of a text; blanks, tabs and line feeds anywhere are
// ignored. Never fails: no leading digit gives 0, a value beyond the double range gives
// plus or minus infinity (callers treat a non-finite value as a failure).
double ValueOfText(QStringView text);

// Converts a whole text that must be a number (optional sign, digits with at most one
// ".", optional exponent E/e). Surrounding blanks are ignored. Empty, anything else, or a
// value beyond the double range: std::nullopt.
std::optional<double> StrictNumber(QStringView text);

// General rendering: 15 significant digits, positional for 1E-4 <= |x| < 1E15, otherwise
// exponent form "1.5E+16". Negative zero renders as "0". Non-finite values are never
// rendered by the program; they give "inf", "-inf" or "nan" rather than a wrong number.
QString NumberText(double x);
QString NumberText(std::int64_t n);
inline QString NumberText(int n) {
    return NumberText(static_cast<std::int64_t>(n));
}

// As NumberText with "." and a blank in the sign place of a value that is not negative.
QString SignedNumberText(double x);
QString SignedNumberText(std::int64_t n);
inline QString SignedNumberText(int n) {
    return SignedNumberText(static_cast<std::int64_t>(n));
}

// A text with each whole run of more than four digits grouped by threes from its end with
// no-break spaces ("194 246 489 214"), for tool tips and screen readers: a long count
// reads as a number there. Never read back.
QString GroupedDigits(const QString& text);

// Round half to even, then fail (std::nullopt) outside the target width or on NaN.
std::optional<std::int16_t> ToInt16(double x);
std::optional<std::int32_t> ToInt32(double x);

}  // namespace volnoris
