/*
 * Converts between text and numbers with "." as the decimal symbol. Reading runs through
 * scanNumber, which settles how much of the text is a number, then asciiNumber and parseAscii,
 * which convert just that part; ValueOfText takes a leading number, StrictNumber demands the whole
 * text. Rendering runs through unsignedText, which settles sign and special values, then lays out
 * a rounded Decimal. The integer conversions share roundHalfEven.
 */
#include "common/core/numbertext.h"

#include <locale.h>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace volnoris {
namespace {

bool isDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// Regional settings must not change how a number is read: parse in the "C" locale.
double parseAscii(const std::string& ascii) {
    // Made on the first call and kept for the rest of the run, so later conversions reuse it.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
    return strtod_l(ascii.c_str(), nullptr, cLocale);
}

// The length of the longest prefix of `s` that reads as a number with an optional
// exponent; 0 when no mantissa digit stands there. `exponentLetters` are the letters
// that may start the exponent.
struct Scan {
    qsizetype length = 0;
    bool hasDigits = false;
};

Scan scanNumber(QStringView s, QStringView exponentLetters) {
    qsizetype i = 0;
    const qsizetype n = s.size();
    if (i < n && (s[i] == u'+' || s[i] == u'-')) {
        ++i;
    }
    bool digits = false;
    bool point = false;
    while (i < n) {
        if (isDigit(s[i].unicode())) {
            digits = true;
        } else if (s[i] == u'.' && !point) {
            point = true;
        } else {
            break;
        }
        ++i;
    }
    // A sign or a point alone is no number, while "5." and ".5" both are.
    if (!digits) {
        return {};
    }
    // The exponent counts only when a digit follows its letter and sign: "2e+3" gives length 4,
    // but "2e+" stops after the 2 and gives length 1.
    if (i < n && exponentLetters.contains(s[i])) {
        qsizetype j = i + 1;
        if (j < n && (s[j] == u'+' || s[j] == u'-')) {
            ++j;
        }
        const qsizetype firstDigit = j;
        while (j < n && isDigit(s[j].unicode())) {
            ++j;
        }
        if (j > firstDigit) {
            i = j;
        }
    }
    return {i, true};
}

// The scanned prefix as plain ASCII with "e" as the exponent letter.
std::string asciiNumber(QStringView s) {
    std::string out;
    out.reserve(static_cast<std::size_t>(s.size()));
    for (QChar c : s) {
        const char16_t u = c.unicode();
        // strtod knows no D exponent, so "1D3" has to become "1e3". The cast loses nothing because
        // callers pass only text that scanNumber accepted, which is ASCII.
        out.push_back((u == u'D' || u == u'd' || u == u'E') ? 'e' : static_cast<char>(u));
    }
    return out;
}

// A value as d.ddd times a power of ten: 1250 is "125" with exponent 3, 0.05 is "5" with exponent
// -2.
struct Decimal {
    bool negative = false;
    std::string digits;  // significant digits, no trailing zeros, at least one
    int exponent = 0;    // power of ten of the first digit
};

// The value rounded to 15 significant digits (exactly, to nearest, by the C library).
Decimal decimalOf(double x) {
    char buffer[40];
    // The exponent is read from the rounded text, so a carry is already in it: 9.999999999999999
    // prints as 1.00000000000000e+01 and gets exponent 1.
    std::snprintf(buffer, sizeof buffer, "%.14e", x);
    Decimal d;
    const char* p = buffer;
    if (*p == '-') {
        d.negative = true;
        ++p;
    }
    d.digits.push_back(*p++);
    ++p;  // the point
    // Needs a finite x: "nan" and "inf" hold no 'e' to stop at, which is why unsignedText returns
    // before calling this for them.
    while (*p != 'e') {
        d.digits.push_back(*p++);
    }
    d.exponent = std::atoi(p + 1);
    while (d.digits.size() > 1 && d.digits.back() == '0') {
        d.digits.pop_back();
    }
    return d;
}

// Places the point by the exponent. 0.05 ("5", -2) gets one zero after "0."; 1250 ("125", 3) is
// padded with one zero and no point; 12.5 ("125", 1) is split after two digits.
std::string positional(const Decimal& d) {
    const auto count = static_cast<int>(d.digits.size());
    std::string out;
    if (d.exponent < 0) {
        out.append("0.");
        out.append(static_cast<std::size_t>(-d.exponent - 1), '0');
        out.append(d.digits);
    } else if (count <= d.exponent + 1) {
        out.append(d.digits);
        out.append(static_cast<std::size_t>(d.exponent + 1 - count), '0');
    } else {
        const auto split = static_cast<std::size_t>(d.exponent + 1);
        out.append(d.digits, 0, split);
        out.push_back('.');
        out.append(d.digits, split);
    }
    return out;
}

// "15" with exponent 16 gives "1.5E+16"; a single digit gets no point, and the exponent has at
// least two digits, as in "1E-05".
std::string exponential(const Decimal& d) {
    std::string out(1, d.digits.front());
    if (d.digits.size() > 1) {
        out.push_back('.');
        out.append(d.digits, 1);
    }
    char exponent[16];
    std::snprintf(exponent, sizeof exponent, "E%c%02d", d.exponent < 0 ? '-' : '+',
                  std::abs(d.exponent));
    out.append(exponent);
    return out;
}

// The magnitude's digits (no sign) and whether the value is negative.
std::string unsignedText(double x, bool& negative) {
    negative = false;
    if (std::isnan(x)) {
        return "nan";
    }
    if (std::isinf(x)) {
        negative = x < 0;
        return "inf";
    }
    // Negative zero also compares equal to 0, so it leaves here with `negative` still false.
    if (x == 0) {
        return "0";
    }
    const Decimal d = decimalOf(x);
    negative = d.negative;
    // The limits apply to the rounded exponent: 999999999999999.9 rounds up to exponent 15 and so
    // renders as "1E+15".
    return (d.exponent > -5 && d.exponent < 15) ? positional(d) : exponential(d);
}

std::optional<std::int64_t> roundHalfEven(double x, double low, double high) {
    if (!std::isfinite(x)) {
        return std::nullopt;
    }
    const double floor = std::floor(x);
    const double fraction = x - floor;
    double rounded = floor;
    // A tie goes up only from an odd floor: 2.5 stays 2, 3.5 becomes 4, and -2.5 has floor -3 and
    // becomes -2.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(floor, 2.0) != 0.0)) {
        rounded = floor + 1.0;
    }
    // Checked after rounding, both bounds included: for 16 bits 32767.4 passes, while 32767.5
    // becomes 32768 and fails. It also keeps the cast below within range.
    if (rounded < low || rounded > high) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(rounded);
}

}  // namespace

double ValueOfText(QStringView text) {
    // Blanks go before the scan, so "1 250" reads as 1250. A no-break space is kept and ends the
    // number.
    QString compact;
    compact.reserve(text.size());
    for (QChar c : text) {
        if (c != u' ' && c != u'\t' && c != u'\n') {
            compact.append(c);
        }
    }
    const Scan scan = scanNumber(compact, u"EeDd");
    if (!scan.hasDigits) {
        return 0.0;
    }
    // Adding +0.0 turns a negative zero into zero.
    return parseAscii(asciiNumber(QStringView(compact).first(scan.length))) + 0.0;
}

std::optional<double> StrictNumber(QStringView text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] == u' ') {
        ++begin;
    }
    while (end > begin && text[end - 1] == u' ') {
        --end;
    }
    const QStringView number = text.sliced(begin, end - begin);
    const Scan scan = scanNumber(number, u"Ee");
    // The scan must reach the end, so an inner blank ("1 250"), trailing letters or a D exponent
    // is refused here, unlike in ValueOfText.
    if (!scan.hasDigits || scan.length != number.size()) {
        return std::nullopt;
    }
    const double value = parseAscii(asciiNumber(number));
    // "1E999" passes the scan but parses to infinity; "1E-999" stays finite and is accepted.
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

QString NumberText(double x) {
    bool negative = false;
    const std::string digits = unsignedText(x, negative);
    return negative ? QLatin1Char('-') + QString::fromLatin1(digits) : QString::fromLatin1(digits);
}

QString NumberText(std::int64_t n) {
    return QString::number(n);
}

QString SignedNumberText(double x) {
    bool negative = false;
    const std::string digits = unsignedText(x, negative);
    return QLatin1Char(negative ? '-' : ' ') + QString::fromLatin1(digits);
}

QString SignedNumberText(std::int64_t n) {
    return n < 0 ? QString::number(n) : QLatin1Char(' ') + QString::number(n);
}

QString GroupedDigits(const QString& text) {
    QString grouped;
    qsizetype runStart = 0;
    // Goes one step past the end so that a run of digits closing the text is written out too.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i].isDigit()) {
            continue;
        }
        const qsizetype run = i - runStart;
        const bool fraction = runStart > 0 && text[runStart - 1] == u'.';
        for (qsizetype d = 0; d < run; ++d) {
            // Counts from the run's end: in "12345" the break falls at d = 2, where three digits
            // remain. Digits after a point stay ungrouped, so "1234.56789" is unchanged.
            if (run > 4 && !fraction && d > 0 && (run - d) % 3 == 0) {
                grouped += QChar(0x00A0);
            }
            grouped += text[runStart + d];
        }
        if (i < text.size()) {
            grouped += text[i];
        }
        runStart = i + 1;
    }
    return grouped;
}

std::optional<std::int16_t> ToInt16(double x) {
    const auto r = roundHalfEven(x, -32768.0, 32767.0);
    if (!r) {
        return std::nullopt;
    }
    // Cannot overflow, as roundHalfEven has already held the result to these bounds.
    return static_cast<std::int16_t>(*r);
}

std::optional<std::int32_t> ToInt32(double x) {
    const auto r = roundHalfEven(x, -2147483648.0, 2147483647.0);
    if (!r) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(*r);
}

}  // namespace volnoris
