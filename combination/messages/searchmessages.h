#pragma once

// The words of the search's fields, shared by the panel and volnoris-spurs: each field's
// name (the panel's accessible name of it) and the sentences the panel shows for a
// reading.

#include <QString>
#include <QStringList>

#include "combination/engine/parameterreading.h"

namespace volnoris::combination {

// "F1 Fmin, МГц" and the like.
QString fieldName(Field field);

// A field's value as it is entered: kHz as MHz, a harmonic as it is.
QString valueText(Field field, std::int64_t value);

// The accepted range, as the field is entered.
QString lowestText(Field field);
QString highestText(Field field);

// The panel's box for a field that does not convert: which field, which values it takes.
QString fieldErrorText(const FieldError& error);

// The panel's box for a reversed sweep range.
QString reversedRangeText();

// The boxes the panel shows for a reading, in order: one per reversed range, then the
// field that does not convert. Rounding and a step of 0 are the panel's rules for its
// fields and pass without a word.
QStringList panelNotices(const Reading& reading);

}  // namespace volnoris::combination
