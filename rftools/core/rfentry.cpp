/*
 * Turns typed text into a number and a number back into text, with an SI prefix and a unit either
 * way. Reading peels the text from its right end: blanks, the unit, one prefix; what is left must
 * be a plain decimal number. Writing picks a power of ten that is a multiple of 3, then joins
 * mantissa, prefix and unit. Both directions take unit and prefix words from the same translation
 * lookups, so a field can read back what it was given to show.
 */
#include "rftools/core/rfentry.h"

#include <QCoreApplication>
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

// The prefixes a quantity is written with, from 10^-12 to 10^12, in the interface's
// language ("мк" in Russian, "µ" in English).
constexpr std::array<const char*, 9> kWrittenPrefixes{
    QT_TRANSLATE_NOOP("volnoris::RfPrefix", "п"),
    QT_TRANSLATE_NOOP("volnoris::RfPrefix", "н"),
    QT_TRANSLATE_NOOP("volnoris::RfPrefix", "мк"),
    QT_TRANSLATE_NOOP("volnoris::RfPrefix", "м"),
    "",
    QT_TRANSLATE_NOOP("volnoris::RfPrefix", "к"),
    QT_TRANSLATE_NOOP("volnoris::RfPrefix", "М"),
    QT_TRANSLATE_NOOP("volnoris::RfPrefix", "Г"),
    QT_TRANSLATE_NOOP("volnoris::RfPrefix", "Т"),
};
// Index i of kWrittenPrefixes stands for 10^(kLowestPower + 3·i): "мк" at index 2 is 10^-6 and the
// empty entry at index 4 is 10^0. Adding, dropping or moving an entry shifts the power of those
// after it.
constexpr int kLowestPower = -12;

// The units of the tabs by their Russian names, for the translation tools: the tables
// name a unit in Russian and unitText() writes it in the interface's language.
[[maybe_unused]] constexpr std::array kUnitNames{
    QT_TRANSLATE_NOOP("volnoris::RfUnit", "Ом"),
    QT_TRANSLATE_NOOP("volnoris::RfUnit", "дБ"),
    QT_TRANSLATE_NOOP("volnoris::RfUnit", "дБм"),
    QT_TRANSLATE_NOOP("volnoris::RfUnit", "дБВт"),
    QT_TRANSLATE_NOOP("volnoris::RfUnit", "дБмкВ"),
    QT_TRANSLATE_NOOP("volnoris::RfUnit", "дБмВ"),
    QT_TRANSLATE_NOOP("volnoris::RfUnit", "дБВ"),
    QT_TRANSLATE_NOOP("volnoris::RfUnit", "дБмкА"),
    QT_TRANSLATE_NOOP("volnoris::RfUnit", "дБи"),
    QT_TRANSLATE_NOOP("volnoris::RfUnit", "дБмкВ/м"),
    QT_TRANSLATE_NOOP("volnoris::RfUnit", "дБм/Гц"),
    QT_TRANSLATE_NOOP("volnoris::RfUnit", "Вт"),
    QT_TRANSLATE_NOOP("volnoris::RfUnit", "мВт"),
    QT_TRANSLATE_NOOP("volnoris::RfUnit", "В"),
    QT_TRANSLATE_NOOP("volnoris::RfUnit", "А"),
    QT_TRANSLATE_NOOP("volnoris::RfUnit", "Гц"),
    QT_TRANSLATE_NOOP("volnoris::RfUnit", "м"),
    QT_TRANSLATE_NOOP("volnoris::RfUnit", "В/м"),
    QT_TRANSLATE_NOOP("volnoris::RfUnit", "Вт/м²"),
    QT_TRANSLATE_NOOP("volnoris::RfUnit", "К"),
};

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

// The pattern admits "5", "5.", ".5" and "1e-3" but not a lone "." or words such as "inf".
// Checking the form first lets readEntry() take a later failure of StrictNumber() as a matter of
// range.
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

// A negative power divides by 10^|power|, since 10^-3 and its like have no exact binary form and
// multiplying by them would round twice.
double scaled(double value, int power) {
    return power >= 0 ? value * powerOfTen(power) : value / powerOfTen(power);
}

QString writtenPrefix(std::size_t index) {
    return QCoreApplication::translate("volnoris::RfPrefix", kWrittenPrefixes[index]);
}

// Strips a trailing prefix from `rest` and gives its power of ten (0: none). The prefixes
// engineers type come first, then those the program writes in the interface's language.
int strippedPrefixPower(QStringView& rest) {
    const auto strip = [&rest](QStringView symbol) {
        // The text must be longer than the symbol, so a lone "k" stays and fails as a number. An
        // empty symbol, the one for 10^0, would match any text and end the search.
        if (symbol.isEmpty() || rest.size() <= symbol.size() || !rest.endsWith(symbol)) {
            return false;
        }
        rest = trimmed(rest.chopped(symbol.size()));
        return true;
    };
    for (const Prefix& prefix : kEntryPrefixes) {
        // The first match ends the search, so only one prefix is taken: "1kk" becomes "1k", which
        // is not a number.
        if (strip(prefix.symbol)) {
            return prefix.power;
        }
    }
    for (std::size_t i = 0; i < kWrittenPrefixes.size(); ++i) {
        if (strip(writtenPrefix(i))) {
            return kLowestPower + 3 * static_cast<int>(i);
        }
    }
    return 0;
}

}  // namespace

// The unit has to go before the prefix. With the unit "м", "5 мм" loses one "м" as the unit and
// the other as milli, giving 0.005, while "5 м" is 5. An entry without its unit is accepted.
Entry readEntry(QStringView text, QStringView unit) {
    QStringView rest = trimmed(text);
    if (rest.isEmpty()) {
        return {0.0, EntryError::Empty};
    }
    if (rest.contains(u',')) {
        return {0.0, EntryError::Comma};
    }
    const QString written = unitText(unit);
    if (!written.isEmpty() && rest.endsWith(written)) {
        rest = trimmed(rest.chopped(written.size()));
    }
    const int power = strippedPrefixPower(rest);
    if (!isNumberSyntax(rest)) {
        return {0.0, EntryError::NotANumber};
    }
    const std::optional<double> number = StrictNumber(rest);
    if (!number) {
        return {0.0, EntryError::TooLarge};
    }
    // The prefix may push a number past the range: "1e300 G" would be 1e309, which is infinite.
    const double value = scaled(*number, power);
    if (!std::isfinite(value)) {
        return {0.0, EntryError::TooLarge};
    }
    // Adding 0.0 turns −0.0 into +0.0, so "-0" does not carry its sign into the formulas.
    return {value + 0.0, EntryError::None};
}

QString entryMessage(EntryError error) {
    switch (error) {
        case EntryError::None:
            return {};
        case EntryError::Empty:
            return QCoreApplication::translate("volnoris::RfEntry", "Введите число");
        case EntryError::Comma:
            return commaMessage().trimmed();
        case EntryError::NotANumber:
            return QCoreApplication::translate("volnoris::RfEntry",
                                               "Не число: цифры, точка, порядок e и приставка "
                                               "p n u µ мк m k K M G");
        case EntryError::TooLarge:
            return QCoreApplication::translate("volnoris::RfEntry", "Число вне диапазона");
    }
    return {};
}

QString quantityText(double value, QStringView unit, bool prefixed) {
    QString text;
    QString prefix;
    if (std::isnan(value)) {
        return unknownText();
    }
    if (std::isinf(value)) {
        text = value > 0 ? QStringLiteral("∞") : QStringLiteral("-∞");
    } else if (!prefixed || value == 0.0) {
        text = NumberText(value);
    } else {
        const double magnitude = std::abs(value);
        // Rounding down in steps of 3 gives 2.4e9 the power 9 and 0.00047 the power −6 (470 мк).
        // Beyond the prefixes the clamp holds, so 5e15 is written as 5000 with "Т". Zero has no
        // logarithm, hence its branch above.
        int power = 3 * static_cast<int>(std::floor(std::log10(magnitude) / 3.0));
        power = std::clamp(power, kLowestPower, -kLowestPower);
        double mantissa = scaled(value, -power);
        // 999.9999999999999 reads as 1000 at 15 digits: it belongs to the next prefix.
        if (std::abs(ValueOfText(NumberText(mantissa))) >= 1000.0 && power < -kLowestPower) {
            power += 3;
            mantissa = scaled(value, -power);
        } else if (std::abs(ValueOfText(NumberText(mantissa))) < 1.0 && power > kLowestPower) {
            // log10 can round up across a power of 1000; the mantissa then comes out under 1 and
            // the next lower prefix is taken.
            power -= 3;
            mantissa = scaled(value, -power);
        }
        text = NumberText(mantissa);
        prefix = writtenPrefix(static_cast<std::size_t>((power - kLowestPower) / 3));
    }
    const QString written = unitText(unit);
    if (!prefix.isEmpty() || !written.isEmpty()) {
        text += QLatin1Char(' ') + prefix + written;
    }
    return text;
}

QString unitText(QStringView unit) {
    if (unit.isEmpty()) {
        return {};
    }
    // Names without a translation, such as "°" and "%", which kUnitNames does not list, come back
    // as they are.
    return QCoreApplication::translate("volnoris::RfUnit", unit.toUtf8().constData());
}

}  // namespace volnoris::rf
