#include "combination/engine/parameterreading.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/core/numbertext.h"

namespace volnoris::combination {
namespace {

template <typename T>
constexpr FieldRange rangeOf() {
    return {std::numeric_limits<T>::min(), std::numeric_limits<T>::max()};
}

// Whether the value used differs from the value entered by more than reading a decimal
// text into a double and scaling it can account for (a few units of the last place).
bool rounded(double entered, std::int64_t used) {
    const double noise =
        4 * std::numeric_limits<double>::epsilon() * std::max(1.0, std::abs(entered));
    return std::abs(entered - static_cast<double>(used)) > noise;
}

class Reader {
public:
    explicit Reader(const SearchTexts& texts) : texts_(texts) {}

    // Reads one field into `to`; false, with the error, when it does not convert.
    template <typename T>
    bool read(Field field, T& to) {
        // MHz text to whole kHz, the product formed in double; harmonics without a factor.
        const double entered =
            ValueOfText(texts_.*textOf(field)) * (isHarmonic(field) ? 1.0 : 1000.0);
        const std::optional<std::int64_t> used =
            isHarmonic(field) ? widened(ToInt16(entered)) : widened(ToInt32(entered));
        if (!used) {
            reading_.error =
                FieldError{field, FieldError::Problem::OutOfRange, acceptedRange(field)};
            return false;
        }
        if (rounded(entered, *used)) {
            notice(ReadingNotice::Kind::Rounded, field);
        }
        to = static_cast<T>(*used);
        if (isStep(field) && to == 0) {
            notice(ReadingNotice::Kind::ZeroStep, field);
            to = 1;
        }
        return true;
    }

    void notice(ReadingNotice::Kind kind, Field field) {
        reading_.notices.push_back({kind, field});
    }

    Reading finish(const SearchParameters& p) {
        reading_.parameters = p;
        return std::move(reading_);
    }
    Reading fail() { return std::move(reading_); }

private:
    template <typename T>
    static std::optional<std::int64_t> widened(std::optional<T> value) {
        return value ? std::optional<std::int64_t>(*value) : std::nullopt;
    }

    const SearchTexts& texts_;
    Reading reading_;
};

}  // namespace

FieldRange acceptedRange(Field field) {
    return isHarmonic(field) ? rangeOf<std::int16_t>() : rangeOf<std::int32_t>();
}

// The fields in the order the search reads them; a reversed sweep range is noticed once
// both ends are read, and the search goes on.
Reading readParameters(const SearchTexts& texts) {
    Reader reader(texts);
    SearchParameters p;
    if (!reader.read(Field::Freq1Min, p.freq1Min) || !reader.read(Field::Freq2Min, p.freq2Min) ||
        !reader.read(Field::Freq1Max, p.freq1Max) || !reader.read(Field::Freq2Max, p.freq2Max)) {
        return reader.fail();
    }
    if (p.freq1Min > p.freq1Max) {
        reader.notice(ReadingNotice::Kind::ReversedRange, Field::Freq1Min);
    }
    if (p.freq2Min > p.freq2Max) {
        reader.notice(ReadingNotice::Kind::ReversedRange, Field::Freq2Min);
    }
    if (!reader.read(Field::Freq1Step, p.freq1Step) ||
        !reader.read(Field::Freq2Step, p.freq2Step) || !reader.read(Field::Harm1Max, p.harm1Max) ||
        !reader.read(Field::Harm2Max, p.harm2Max) || !reader.read(Field::FoutMax, p.foutMax) ||
        !reader.read(Field::FoutMin, p.foutMin)) {
        return reader.fail();
    }
    return reader.finish(p);
}

}  // namespace volnoris::combination
