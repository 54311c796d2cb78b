#include "rftools/core/rfentry.h"

#include <QRegularExpression>
#include <array>
#include <cmath>

#include "common/core/keydecision.h"
#include "common/core/numbertext.h"

namespace volnoris::rf {
namespace {

struct Prefix {
    QStringView symbol;
    int power;  // of ten, a multiple of 3
};

// Longer symbols first, so "мк" is not read as "к" after "м". The Cyrillic ones are
// those the program writes; the Latin and Greek ones are those engineers type.
constexpr std::array kEntryPrefixes{
    Prefix{u"мк", -6}, Prefix{u"p", -12}, Prefix{u"п", -12},     Prefix{u"n", -9},
    Prefix{u"н", -9},  Prefix{u"u", -6},  Prefix{u"\u00B5", -6}, Prefix{u"\u03BC", -6},
    Prefix{u"m", -3},  Prefix{u"м", -3},  Prefix{u"k", 3},       Prefix{u"K", 3},
    Prefix{u"к", 3},   Prefix{u"M", 6},   Prefix{u"М", 6},       Prefix{u"G", 9},
    Prefix{u"Г", 9},   Prefix{u"Т", 12},
};

// The prefixes a quantity is written with, from 10^-12 to 10^12.
constexpr std::array<QStringView, 9> kWrittenPrefixes{u"п", u"н", u"мк", u"м", u"",
                                                      u"к", u"М", u"Г",  u"Т"};
constexpr int kLowestPower = -12;

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

QStringView trimmed(QStringView text) {
    while (!text.isEmpty() && isBlank(text.front())) {
        text = text.sliced(1);
    }
    while (!text.isEmpty() && isBlank(text.back())) {
        text.chop(1);
    }
    return text;
}

bool isNumberSyntax(QStringView text) {
    static const QRegularExpression number(
        QStringLiteral("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?$"));
    return number.match(text).hasMatch();
}

// An exact power of ten 10^|power| for |power| <= 12, so scaling rounds once.
double powerOfTen(int power) {
    double scale = 1.0;
    for (int i = 0; i < std::abs(power); ++i) {
        scale *= 10.0;
    }
    return scale;
}

double scaled(double value, int power) {
    return power >= 0 ? value * powerOfTen(power) : value / powerOfTen(power);
}

}  // namespace

Entry readEntry(QStringView text, QStringView unit) {
    QStringView rest = trimmed(text);
    if (rest.isEmpty()) {
        return {0.0, EntryError::Empty};
    }
    if (rest.contains(u',')) {
        return {0.0, EntryError::Comma};
    }
    if (!unit.isEmpty() && rest.endsWith(unit)) {
        rest = trimmed(rest.chopped(unit.size()));
    }
    int power = 0;
    for (const Prefix& prefix : kEntryPrefixes) {
        if (rest.size() > prefix.symbol.size() && rest.endsWith(prefix.symbol)) {
            rest = trimmed(rest.chopped(prefix.symbol.size()));
            power = prefix.power;
            break;
        }
    }
    if (!isNumberSyntax(rest)) {
        return {0.0, EntryError::NotANumber};
    }
    const std::optional<double> number = StrictNumber(rest);
    if (!number) {
        return {0.0, EntryError::TooLarge};
    }
    const double value = scaled(*number, power);
    if (!std::isfinite(value)) {
        return {0.0, EntryError::TooLarge};
    }
    return {value + 0.0, EntryError::None};
}

QString entryMessage(EntryError error) {
    switch (error) {
        case EntryError::None:
            return {};
        case EntryError::Empty:
            return QStringLiteral("Введите число");
        case EntryError::Comma:
            return commaMessage().trimmed();
        case EntryError::NotANumber:
            return QStringLiteral(
                "Не число: цифры, точка, порядок e и приставка "
                "p n u µ мк m k K M G");
        case EntryError::TooLarge:
            return QStringLiteral("Число вне диапазона");
    }
    return {};
}

QString quantityText(double value, QStringView unit, bool prefixed) {
    QString text;
    QStringView prefix;
    if (std::isnan(value)) {
        return unknownText();
    }
    if (std::isinf(value)) {
        text = value > 0 ? QStringLiteral("∞") : QStringLiteral("-∞");
    } else if (!prefixed || value == 0.0) {
        text = NumberText(value);
    } else {
        const double magnitude = std::abs(value);
        int power = 3 * static_cast<int>(std::floor(std::log10(magnitude) / 3.0));
        power = std::clamp(power, kLowestPower, -kLowestPower);
        double mantissa = scaled(value, -power);
        // 999.9999999999999 reads as 1000 at 15 digits: it belongs to the next prefix.
        if (std::abs(ValueOfText(NumberText(mantissa))) >= 1000.0 && power < -kLowestPower) {
            power += 3;
            mantissa = scaled(value, -power);
        } else if (std::abs(ValueOfText(NumberText(mantissa))) < 1.0 && power > kLowestPower) {
            power -= 3;
            mantissa = scaled(value, -power);
        }
        text = NumberText(mantissa);
        prefix = kWrittenPrefixes[static_cast<std::size_t>((power - kLowestPower) / 3)];
    }
    if (!prefix.isEmpty() || !unit.isEmpty()) {
        text += QLatin1Char(' ') + prefix.toString() + unit.toString();
    }
    return text;
}

}  // namespace volnoris::rf
