#pragma once

// Reading the ten texts into parameters, with what the reader ought to learn as codes:
// the panel and volnoris-spurs word them, each in its own way.

#include <cstdint>
#include <optional>
#include <vector>

#include "combination/engine/searchparameters.h"

namespace volnoris::combination {

// The values a field converts to: kHz for a frequency, step or band edge, whole numbers
// for a harmonic.
struct FieldRange {
    std::int64_t lowest = 0;
    std::int64_t highest = 0;
    friend bool operator==(const FieldRange&, const FieldRange&) = default;
};
FieldRange acceptedRange(Field field);

// A field that does not convert; the reading ends with it.
struct FieldError {
    // Every text reads as a number (ValueOfText never fails), so the one way to fail is a
    // value, an infinite one included, that the field's variable cannot hold.
    enum class Problem : std::uint8_t { OutOfRange };
    Field field = Field::Freq1Min;
    Problem problem = Problem::OutOfRange;
    FieldRange accepted;
    friend bool operator==(const FieldError&, const FieldError&) = default;
};

// What the reading did that the entered texts do not show.
struct ReadingNotice {
    enum class Kind : std::uint8_t {
        ReversedRange,  // field: Fmin of a sweep whose Fmin lies above its Fmax
        Rounded,        // field: its value was taken to whole kHz (whole for a harmonic)
        ZeroStep,       // field: a step of 0 kHz, taken as 1 kHz
    };
    Kind kind = Kind::ReversedRange;
    Field field = Field::Freq1Min;
    friend bool operator==(const ReadingNotice&, const ReadingNotice&) = default;
};

// The notices in reading order, then the field that ended the reading, or the parameters
// when every field converted. The search runs whatever the notices say.
struct Reading {
    std::vector<ReadingNotice> notices;
    std::optional<FieldError> error;
    std::optional<SearchParameters> parameters;
};
Reading readParameters(const SearchTexts& texts);

}  // namespace volnoris::combination
