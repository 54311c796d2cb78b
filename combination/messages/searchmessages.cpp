/*
 * Puts the search's fields, their values and the faults of a reading into words. The sentences are
 * built from fieldName and valueText, so a limit in an error reads in the same units as the field
 * itself.
 */
#include "combination/messages/searchmessages.h"

#include <QCoreApplication>
#include <array>

#include "common/core/numbertext.h"

namespace volnoris::combination {
QString valueText(Field field, std::int64_t value) {
    // Frequencies are held in kHz: 1500 gives 1.5, while a harmonic of 7 stays 7.
    return isHarmonic(field) ? NumberText(value) : NumberText(static_cast<double>(value) / 1000.0);
}

QString fieldName(Field field) {
    // Indexed by the value of Field, so the order here must follow the enumeration. A missing
    // entry would still compile and leave a null name at the end.
    static constexpr std::array<const char*, kFields.size()> kNames = {
        QT_TRANSLATE_NOOP("volnoris::SearchMessages", "F1 Fmin, МГц"),
        QT_TRANSLATE_NOOP("volnoris::SearchMessages", "F1 Fmax, МГц"),
        QT_TRANSLATE_NOOP("volnoris::SearchMessages", "F1 Шаг, МГц"),
        QT_TRANSLATE_NOOP("volnoris::SearchMessages", "F1 Гармоника"),
        QT_TRANSLATE_NOOP("volnoris::SearchMessages", "F2 Fmin, МГц"),
        QT_TRANSLATE_NOOP("volnoris::SearchMessages", "F2 Fmax, МГц"),
        QT_TRANSLATE_NOOP("volnoris::SearchMessages", "F2 Шаг, МГц"),
        QT_TRANSLATE_NOOP("volnoris::SearchMessages", "F2 Гармоника"),
        QT_TRANSLATE_NOOP("volnoris::SearchMessages", "Fвых min, МГц"),
        QT_TRANSLATE_NOOP("volnoris::SearchMessages", "Fвых max, МГц")};
    // The table only marks the names for translation; looking them up at each call follows the
    // translator installed at that moment.
    return QCoreApplication::translate("volnoris::SearchMessages",
                                       kNames[static_cast<std::size_t>(field)]);
}

QString lowestText(Field field) {
    return valueText(field, acceptedRange(field).lowest);
}

QString highestText(Field field) {
    return valueText(field, acceptedRange(field).highest);
}

QString fieldErrorText(const FieldError& error) {
    const QString what =
        isHarmonic(error.field)
            ? QCoreApplication::translate("volnoris::SearchMessages", "целое число")
            : QCoreApplication::translate("volnoris::SearchMessages", "число");
    // All four arguments go in with one arg call, so a percent sign inside one of them is not
    // taken for a placeholder.
    return QCoreApplication::translate("volnoris::SearchMessages",
                                       "Поле \"%1\": введите %2 от %3 до %4")
        .arg(fieldName(error.field), what, valueText(error.field, error.accepted.lowest),
             valueText(error.field, error.accepted.highest));
}

QString reversedRangeText() {
    return QCoreApplication::translate("volnoris::SearchMessages", " Введите данные корректно! ");
}

QStringList panelNotices(const Reading& reading) {
    QStringList notices;
    for (const ReadingNotice& notice : reading.notices) {
        // Notices of another kind are passed over without a box.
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
