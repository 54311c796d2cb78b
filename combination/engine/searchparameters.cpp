#include "searchparameters.h"

#include "parameterreading.h"

namespace volnoris::combination {

QString SearchTexts::*textOf(Field field) {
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
    return *readParameters(startTexts()).parameters;
}

}  // namespace volnoris::combination
