// Arbitrary bytes through the entry rules of the RF tools and every form tab: nothing may
// crash, an accepted entry is finite, and every quantity text reads back as its value.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "rftools/core/cascade.h"
#include "rftools/core/rfentry.h"
#include "rftools/core/rftabs.h"

namespace {

void require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// 15 significant digits read back to within their rounding; subnormal values keep fewer
// digits, and one within 15 digits of the largest double renders above it.
void checkQuantity(double x, bool prefixed) {
    if (!std::isfinite(x) || std::fabs(x) < 1e-290 || std::fabs(x) > 1e307) {
        return;
    }
    const QString text = volnoris::rf::quantityText(x, u"В", prefixed);
    const volnoris::rf::Entry back = volnoris::rf::readEntry(text, u"В");
    require(back.ok());
    require(std::fabs(back.value - x) <= 1e-14 * std::fabs(x));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto* chars = reinterpret_cast<const char*>(data);
    const QString text = QString::fromUtf8(chars, static_cast<qsizetype>(size));
    for (const QStringView unit : {QStringView(), QStringView(u"Гц"), QStringView(u"м")}) {
        const volnoris::rf::Entry entry = volnoris::rf::readEntry(text, unit);
        require(!entry.ok() || std::isfinite(entry.value));
        if (entry.ok()) {
            checkQuantity(entry.value, true);
            checkQuantity(entry.value, false);
        }
    }
    // The text in every field of every tab, each group driving: no crash, and a
    // result is unknown, a number or an infinity, never "nan".
    for (const volnoris::rf::TabTable& tab : volnoris::rf::formTabs()) {
        std::vector<QString> texts;
        for (const volnoris::rf::FieldRow& field : tab.fields) {
            texts.push_back(field.start.isEmpty() ? text : field.start.toString());
        }
        for (std::size_t i = 0; i < texts.size(); ++i) {
            std::vector<QString> typed = texts;
            typed[i] = text;
            const int group = tab.fields[i].group > 0 ? tab.fields[i].group : tab.startGroup;
            for (const volnoris::rf::FieldOutcome& field :
                 volnoris::rf::evaluate(tab, typed, group)) {
                require(!field.text.contains(QStringLiteral("nan")));
            }
        }
    }
    const std::vector<volnoris::rf::StageTexts> stages{{text, u"3"_qs, text, text},
                                                       {u"10"_qs, text, u"30"_qs, QString()}};
    for (const QString& total : volnoris::rf::evaluateCascade(stages).totals) {
        require(!total.contains(QStringLiteral("nan")));
    }
    if (size >= sizeof(double)) {
        double x = 0;
        std::memcpy(&x, data, sizeof x);
        checkQuantity(x, true);
        checkQuantity(x, false);
    }
    return 0;
}
