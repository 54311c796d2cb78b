#include "calculator/core/conversion.h"

#include <cmath>

#include "common/core/numbertext.h"

namespace volnoris {
namespace {

// The formula's value, computed either from x or from the intermediate the row stores
// in ResultText and reads back; `resultText` receives that intermediate.
Checked compute(const ConversionRow& row, double x, QString& resultText) {
    if (row.stored != Stored::Intermediate) {
        return row.formula(x);
    }
    const Checked intermediate = row.intermediate(x);
    if (!intermediate.ok()) {
        return Checked::failure();
    }
    resultText = NumberText(intermediate.value());
    // A 15-digit rendering beyond the largest double is rejected here.
    const std::optional<double> readBack = StrictNumber(resultText);
    if (!readBack) {
        return Checked::failure();
    }
    return row.formula(*readBack);
}

}  // namespace

ConversionOutcome convert(const ConversionRow& row, QStringView input, const QString& resultText) {
    ConversionOutcome outcome{.resultText = resultText};
    const auto fail = [&outcome] {
        outcome.failed = true;
        outcome.input = conversionPrompt();
        outcome.result.reset();
        return outcome;
    };

    // Pasted text may read beyond the double range.
    const double x = ValueOfText(input);
    if (!std::isfinite(x)) {
        return fail();
    }
    const Checked y = compute(row, x, outcome.resultText);
    if (!y.ok()) {
        return fail();
    }
    QString number = NumberText(y.value());
    if (row.stored == Stored::Result) {
        outcome.resultText = number;
    }
    if (row.rereadsResult) {
        // The rendering of a value next to the largest double reads back as infinity.
        const double reread = ValueOfText(number);
        if (!std::isfinite(reread)) {
            return fail();
        }
        number = NumberText(reread);
    }
    outcome.result = number + row.resultSuffix.toString();
    outcome.input =
        row.echoes ? NumberText(ValueOfText(input)) + row.inputSuffix.toString() : input.toString();
    return outcome;
}

}  // namespace volnoris
