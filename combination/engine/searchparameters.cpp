/*
 * Supplies the start values of a search and maps each Field to its text and its converted value.
 * The start parameters are read from the start texts, so a change to the texts carries over to
 * both.
 */
#include "combination/engine/searchparameters.h"

#include "combination/engine/parameterreading.h"

namespace volnoris::combination {

QString SearchTexts::*textOf(Field field) {
    // Indexed by the enumerator's value, so the entries must keep the order of Field: Harm1Max is
    // 3 and picks the fourth.
    static constexpr std::array<QString SearchTexts::*, kFields.size()> kTexts = {
        &SearchTexts::freq1Min,  &SearchTexts::freq1Max, &SearchTexts::freq1Step,
        &SearchTexts::harm1Max,  &SearchTexts::freq2Min, &SearchTexts::freq2Max,
        &SearchTexts::freq2Step, &SearchTexts::harm2Max, &SearchTexts::foutMin,
        &SearchTexts::foutMax};
    return kTexts[static_cast<std::size_t>(field)];
}

SearchTexts startTexts() {
    return {QStringLiteral("850"), QStringLiteral("880"), QStringLiteral("0.2"),
            QStringLiteral("10"),  QStringLiteral("780"), QStringLiteral("810"),
            QStringLiteral("0.2"), QStringLiteral("10"),  QStringLiteral("69.9"),
            QStringLiteral("70.1")};
}

SearchParameters startParameters() {
    // The start texts must convert, as the parameters are taken without asking whether there are
    // any.
    return *readParameters(startTexts()).parameters;
}

std::int64_t valueOf(const SearchParameters& p, Field field) {
    switch (field) {
        case Field::Freq1Min:
            return p.freq1Min;
        case Field::Freq1Max:
            return p.freq1Max;
        case Field::Freq1Step:
            return p.freq1Step;
        case Field::Harm1Max:
            return p.harm1Max;
        case Field::Freq2Min:
            return p.freq2Min;
        case Field::Freq2Max:
            return p.freq2Max;
        case Field::Freq2Step:
            return p.freq2Step;
        case Field::Harm2Max:
            return p.harm2Max;
        case Field::FoutMin:
            return p.foutMin;
        case Field::FoutMax:
            return p.foutMax;
    }
    // Reached only by a value that is no enumerator; with no default case, a compiler can warn of
    // a field left out.
    return 0;
}

}  // namespace volnoris::combination
