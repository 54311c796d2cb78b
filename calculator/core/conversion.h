#pragma once

// The sequence that every conversion button runs on its row of the table: read the
// input, compute, write the result and echo the input, or take the one recovery path.
// The highlight, the beep and the fields themselves belong to the panel.

#include <QCoreApplication>
#include <QString>
#include <QStringView>
#include <optional>

#include "calculator/core/conversiontable.h"

namespace volnoris {

// What a failed conversion leaves in the input field.
inline QString conversionPrompt() {
    return QCoreApplication::translate("volnoris::Conversion", "Введите данные!");
}

struct ConversionOutcome {
    bool failed = false;              // the panel beeps
    QString input{};                  // the new text of Text10
    std::optional<QString> result{};  // the new text of Text11; none: unchanged
    QString resultText{};             // the new ResultText
};

// One press of the row's button with `input` in Text10 and `resultText` in ResultText.
ConversionOutcome convert(const ConversionRow& row, QStringView input, const QString& resultText);

}  // namespace volnoris
