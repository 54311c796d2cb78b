#pragma once

// The search's parameters: the ten texts as the panel's fields hold them, the values they
// convert to, and the texts every search starts from.

#include <QString>
#include <array>
#include <cstdint>

namespace volnoris::combination {

// The ten fields, in the panel's order.
enum class Field : std::uint8_t {
    Freq1Min,
    Freq1Max,
    Freq1Step,
    Harm1Max,
    Freq2Min,
    Freq2Max,
    Freq2Step,
    Harm2Max,
    FoutMin,
    FoutMax,
};
inline constexpr std::array<Field, 10> kFields = {
    Field::Freq1Min, Field::Freq1Max,  Field::Freq1Step, Field::Harm1Max, Field::Freq2Min,
    Field::Freq2Max, Field::Freq2Step, Field::Harm2Max,  Field::FoutMin,  Field::FoutMax};

constexpr bool isHarmonic(Field field) {
    return field == Field::Harm1Max || field == Field::Harm2Max;
}
constexpr bool isStep(Field field) {
    return field == Field::Freq1Step || field == Field::Freq2Step;
}

// The panel's ten field texts, MHz (harmonics are plain numbers).
struct SearchTexts {
    QString freq1Min;   // Text104
    QString freq1Max;   // Text102
    QString freq1Step;  // Text106
    QString harm1Max;   // Text108
    QString freq2Min;   // Text105
    QString freq2Max;   // Text103
    QString freq2Step;  // Text107
    QString harm2Max;   // Text109
    QString foutMin;    // Text110
    QString foutMax;    // Text111
    friend bool operator==(const SearchTexts&, const SearchTexts&) = default;
};

// The text of a field.
QString SearchTexts::*textOf(Field field);

// The texts of a search left as the panel starts: F1 850 to 880 MHz by 0.2, F2 780 to 810
// by 0.2, harmonics 10 and 10, band 69.9 to 70.1 MHz.
SearchTexts startTexts();

// Converted parameters: kHz for frequencies, steps (never 0) and band edges.
struct SearchParameters {
    std::int32_t freq1Min = 0, freq1Max = 0, freq1Step = 1;
    std::int32_t freq2Min = 0, freq2Max = 0, freq2Step = 1;
    std::int16_t harm1Max = 0, harm2Max = 0;
    std::int32_t foutMin = 0, foutMax = 0;
    friend bool operator==(const SearchParameters&, const SearchParameters&) = default;
};

// startTexts() converted.
SearchParameters startParameters();

// The value a field gave: kHz, or a whole number for a harmonic.
std::int64_t valueOf(const SearchParameters& p, Field field);

}  // namespace volnoris::combination
