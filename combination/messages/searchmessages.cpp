#include "combination/messages/searchmessages.h"

#include <array>

#include "common/core/numbertext.h"

namespace volnoris::combination {
QString valueText(Field field, std::int64_t value) {
    return isHarmonic(field) ? NumberText(value) : NumberText(static_cast<double>(value) / 1000.0);
}

QString fieldName(Field field) {
    static constexpr std::array<const char16_t*, kFields.size()> kNames = {
        u"F1 Fmin, МГц", u"F1 Fmax, МГц", u"F1 Шаг, МГц",  u"F1 Гармоника",  u"F2 Fmin, МГц",
        u"F2 Fmax, МГц", u"F2 Шаг, МГц",  u"F2 Гармоника", u"Fвых min, МГц", u"Fвых max, МГц"};
    return QString::fromUtf16(kNames[static_cast<std::size_t>(field)]);
}

QString lowestText(Field field) {
    return valueText(field, acceptedRange(field).lowest);
}

QString highestText(Field field) {
    return valueText(field, acceptedRange(field).highest);
}

QString fieldErrorText(const FieldError& error) {
    const QString what =
        isHarmonic(error.field) ? QStringLiteral("целое число") : QStringLiteral("число");
    return QStringLiteral("Поле \"%1\": введите %2 от %3 до %4")
        .arg(fieldName(error.field), what, valueText(error.field, error.accepted.lowest),
             valueText(error.field, error.accepted.highest));
}

QString reversedRangeText() {
    return QStringLiteral(" Введите данные корректно! ");
}

QStringList panelNotices(const Reading& reading) {
    QStringList notices;
    for (const ReadingNotice& notice : reading.notices) {
        if (notice.kind == ReadingNotice::Kind::ReversedRange) {
            notices << reversedRangeText();
        }
    }
    if (reading.error) {
        notices << fieldErrorText(*reading.error);
    }
    return notices;
}

}  // namespace volnoris::combination
