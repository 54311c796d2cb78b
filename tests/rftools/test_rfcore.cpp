// The «ВЧ-тракт» core: the entry rules, the quantity texts, every tab against reference
// values computed from the definitions at 40 digits (mpmath), the domains and their
// messages, the cascade worked by hand.

#include <QTest>
#include <cmath>
#include <limits>

#include "common/core/keydecision.h"
#include "rftools/core/cascade.h"
#include "rftools/core/rfentry.h"
#include "rftools/core/rftabs.h"

using namespace volnoris;
using namespace volnoris::rf;

namespace {

// The answers keep a pointer to the table returned here, so the tables behind formTabs() must
// outlive them.
const rf::TabTable& tabNamed(const QString& name) {
    for (const rf::TabTable& tab : rf::formTabs()) {
        if (tab.name.toString() == name) {
            return tab;
        }
    }
    // qFatal ends the program, so a misspelt tab name in a row can't pass unnoticed, and no return
    // value is needed after the loop.
    qFatal("no tab %s", qPrintable(name));
}

// The index found here serves for the table, the entered texts and the outcomes alike, because all
// three keep the fields in the same order.
std::size_t fieldIndex(const rf::TabTable& tab, const QString& name) {
    for (std::size_t i = 0; i < tab.fields.size(); ++i) {
        if (tab.fields[i].name.toString() == name) {
            return i;
        }
    }
    qFatal("no field %s", qPrintable(name));
}

// The tab with its start texts, `entries` ("Name=text") typed over them; the group of
// the first entry that is not a parameter drives, else the start group.
struct Answer {
    // fields[i] is the outcome of tab->fields[i]; the operator below depends on this pairing to
    // look a field up by name.
    const rf::TabTable* tab = nullptr;
    std::vector<rf::FieldOutcome> fields;
    const rf::FieldOutcome& operator[](const QString& name) const {
        return fields[fieldIndex(*tab, name)];
    }
};

Answer answer(const QString& tabName, const QStringList& entries) {
    const rf::TabTable& tab = tabNamed(tabName);
    std::vector<QString> texts;
    for (const rf::FieldRow& field : tab.fields) {
        texts.push_back(field.start.toString());
    }
    // -2 means that no driving group has been found yet. It must differ from the number of every
    // real group, or the first entry of that group would be missed.
    int group = -2;
    for (const QString& entry : entries) {
        // The first equals sign splits the entry, so "LinkSensitivity=" types an empty text over
        // the start text.
        const qsizetype equals = entry.indexOf(u'=');
        const std::size_t i = fieldIndex(tab, entry.left(equals));
        texts[i] = entry.mid(equals + 1);
        // Only the first entry outside the parameters sets the group; later ones change their
        // texts but not the direction of the calculation.
        if (group == -2 && tab.fields[i].group != rf::kParameter) {
            group = tab.fields[i].group;
        }
    }
    // With no entries, or with parameters alone, the group is still -2 and the tab is evaluated
    // from its start group.
    return {&tab, rf::evaluate(tab, texts, group == -2 ? tab.startGroup : group)};
}

// "Name=value": the field's text reads back as the value to 1E-13 (15 digits shown);
// "Name==text": the field shows exactly that text.
void checkFields(const Answer& got, const QStringList& expected) {
    // A failed QVERIFY2 or QCOMPARE returns from this function only, not from the test that called
    // it, so the call should stay the last step of a test.
    for (const QString& item : expected) {
        const qsizetype equals = item.indexOf(u'=');
        const QString name = item.left(equals);
        const rf::FieldOutcome& field = got[name];
        const rf::FieldRow& table = got.tab->fields[fieldIndex(*got.tab, name)];
        QVERIFY2(field.message.isEmpty(), qPrintable(name + u": "_qs + field.message));
        // This lets one list of expected values serve rows driven from different fields. When
        // LevelWatts is typed as "1m", its own item in dbm0at50 is passed over and the other ten
        // are compared.
        if (field.read) {
            continue;  // the driving entry keeps its text
        }
        // A second equals sign asks for the exact text. That is the way to expect "—" or "∞ дБ",
        // which can't be compared as numbers.
        if (item.mid(equals + 1).startsWith(u'=')) {
            QCOMPARE(field.text, item.mid(equals + 2));
            continue;
        }
        const double want = item.mid(equals + 1).toDouble();
        // The text is read back with the field's own unit, so "749.481145 мм" is compared as
        // 0.749481145 metres.
        const rf::Entry read = rf::readEntry(field.text, table.unit);
        QVERIFY2(read.ok(), qPrintable(name + u": "_qs + field.text));
        // Rounding to 15 digits costs at most 5E-15 of the value, so 1E-13 leaves room for the
        // calculation as well. The lower bound keeps the tolerance above zero when the expected
        // value is 0.
        const double tolerance = 1e-13 * std::max(std::abs(want), 1e-300);
        QVERIFY2(std::abs(read.value - want) <= tolerance,
                 qPrintable(name + u": "_qs + field.text + u" against "_qs + item));
    }
}

// The items hold Cyrillic letters and signs in UTF-8, so they need fromUtf8; a Latin-1 conversion
// would garble them.
QStringList list(std::initializer_list<const char*> items) {
    QStringList strings;
    for (const char* item : items) {
        strings.append(QString::fromUtf8(item));
    }
    return strings;
}

}  // namespace

class RfCoreTest : public QObject {
    Q_OBJECT
private slots:
    void entry_data();
    void entry();
    void quantityText_data();
    void quantityText();
    void writtenTextsReadBack();
    void tabs_data();
    void tabs();
    void refusedEntries_data();
    void refusedEntries();
    void cascadeByHand();
    void cascadeEntriesAndEdges();
    void copyTexts();
};

void RfCoreTest::entry_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("error");
    // The error travels as an int, which spares the enum a metatype declaration.
    const int ok = static_cast<int>(EntryError::None);
    // The row is returned by reference so that the column values can be streamed into it after the
    // call.
    const auto row = [](const char* tag) -> QTestData& { return QTest::newRow(tag); };
    row("plain") << u"50"_qs << QString() << 50.0 << ok;
    row("exponent") << u"1e-6"_qs << QString() << 1e-6 << ok;
    row("capital exponent") << u"2.5E3"_qs << QString() << 2500.0 << ok;
    row("k kilo") << u"2.5k"_qs << QString() << 2500.0 << ok;
    row("K kilo") << u"2.5K"_qs << QString() << 2500.0 << ok;
    row("u micro after a blank") << u"10 u"_qs << QString() << 10e-6 << ok;
    row("мк micro") << u"3 мк"_qs << QString() << 3e-6 << ok;
    row("µ micro sign") << u"4µ"_qs << QString() << 4e-6 << ok;
    // The Greek mu (U+03BC) and the micro sign (U+00B5) of the row before look alike but are
    // different characters, and both mean micro.
    row("Greek mu") << u"4μ"_qs << QString() << 4e-6 << ok;
    row("p pico") << u"1p"_qs << QString() << 1e-12 << ok;
    row("n nano") << u"-7n"_qs << QString() << -7e-9 << ok;
    // Case matters for this letter: m is milli and M in the next row is mega, a factor of 1E9
    // apart. For kilo both cases are taken.
    row("m milli") << u"5m"_qs << QString() << 0.005 << ok;
    row("M mega") << u"5M"_qs << QString() << 5e6 << ok;
    row("G giga") << u".5G"_qs << QString() << 5e8 << ok;
    // The exponent and the prefix multiply: 2 × 10³ × 10³ = 2E6.
    row("exponent and prefix") << u"2e3k"_qs << QString() << 2e6 << ok;
    row("surrounding blanks") << u"  12.5  "_qs << QString() << 12.5 << ok;
    row("trailing point") << u"5."_qs << QString() << 5.0 << ok;
    row("the field's unit") << u"3 мВт"_qs << u"Вт"_qs << 0.003 << ok;
    row("unit without a prefix") << u"-30 дБм"_qs << u"дБм"_qs << -30.0 << ok;
    // The letter м is both the prefix milli and the unit metre. With metres as the unit, "2 мм" is
    // 0.002, while "2 м" in the next row must stay 2 and not become 0.002.
    row("metres: мм") << u"2 мм"_qs << u"м"_qs << 0.002 << ok;
    row("metres: м alone") << u"2 м"_qs << u"м"_qs << 2.0 << ok;
    row("hertz: ГГц") << u"2.4 ГГц"_qs << u"Гц"_qs << 2.4e9 << ok;
    row("negative zero reads as zero") << u"-0"_qs << QString() << 0.0 << ok;
    row("underflow reads as zero") << u"1e-400"_qs << QString() << 0.0 << ok;
    const auto err = [](EntryError e) { return static_cast<int>(e); };
    row("empty") << QString() << QString() << 0.0 << err(EntryError::Empty);
    row("blanks only") << u"   "_qs << QString() << 0.0 << err(EntryError::Empty);
    row("comma") << u"12,5"_qs << QString() << 0.0 << err(EntryError::Comma);
    row("letters") << u"abc"_qs << QString() << 0.0 << err(EntryError::NotANumber);
    row("prefix alone") << u"k"_qs << QString() << 0.0 << err(EntryError::NotANumber);
    row("two prefixes") << u"1kk"_qs << QString() << 0.0 << err(EntryError::NotANumber);
    row("prefix before the number") << u"k1"_qs << QString() << 0.0 << err(EntryError::NotANumber);
    row("grouping blank") << u"1 000"_qs << QString() << 0.0 << err(EntryError::NotANumber);
    row("exponent without digits") << u"1e"_qs << QString() << 0.0 << err(EntryError::NotANumber);
    // The text must carry the field's own unit or none; a different one refuses the entry instead
    // of being ignored.
    row("another unit") << u"3 мА"_qs << u"Вт"_qs << 0.0 << err(EntryError::NotANumber);
    // The mark that a field shows for an unknown value is not a number when it is read back.
    row("the unknown mark") << u"—"_qs << QString() << 0.0 << err(EntryError::NotANumber);
    row("minus alone") << u"-"_qs << QString() << 0.0 << err(EntryError::NotANumber);
    row("beyond the doubles") << u"1e309"_qs << QString() << 0.0 << err(EntryError::TooLarge);
    // The exponent itself is too big for a 32-bit integer, and the result must still be "too
    // large" and not some wrapped value.
    row("huge exponent") << u"1e99999999999"_qs << QString() << 0.0 << err(EntryError::TooLarge);
    // 1e308 fits in a double and 1e308 × 10⁹ does not, so the range has to be checked after the
    // prefix is applied.
    row("prefix takes it beyond") << u"1e308G"_qs << QString() << 0.0 << err(EntryError::TooLarge);
}

void RfCoreTest::entry() {
    QFETCH(QString, text);
    QFETCH(QString, unit);
    QFETCH(double, value);
    QFETCH(int, error);
    const Entry got = readEntry(text, unit);
    QCOMPARE(static_cast<int>(got.error), error);
    // The value has a meaning only without an error. With one, there must be a message to show to
    // the user.
    if (got.ok()) {
        QCOMPARE(got.value, value);
        // Zero and negative zero compare equal, so the sign of a zero needs its own check.
        QVERIFY(got.value != 0.0 || !std::signbit(got.value));
    } else {
        QVERIFY(!entryMessage(got.error).isEmpty());
    }
}

// With prefixed set, the prefix is chosen to bring the number between 1 and 1000 where the range
// from pico to tera allows it. The number itself has up to 15 significant digits.
void RfCoreTest::quantityText_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<bool>("prefixed");
    QTest::addColumn<QString>("text");
    QTest::newRow("micro, not 0.000001") << 1e-6 << u"В"_qs << true << u"1 мкВ"_qs;
    QTest::newRow("milli") << 0.223606797749979 << u"В"_qs << true << u"223.606797749979 мВ"_qs;
    QTest::newRow("no prefix between 1 and 1000") << 50.0 << u"Ом"_qs << true << u"50 Ом"_qs;
    QTest::newRow("kilo") << 1500.0 << u"Ом"_qs << true << u"1.5 кОм"_qs;
    QTest::newRow("giga") << 2.4e9 << u"Гц"_qs << true << u"2.4 ГГц"_qs;
    QTest::newRow("negative keeps its prefix") << -0.002 << u"В"_qs << true << u"-2 мВ"_qs;
    QTest::newRow("rounding up to the next prefix")
        << 999.99999999999999e-3 << u"В"_qs << true << u"1 В"_qs;
    // There is no prefix below pico, so the number takes an exponent instead: 1E-20 / 1E-12 =
    // 1E-08. Above tera the next row likewise keeps the last prefix.
    QTest::newRow("below pico stays pico") << 1e-20 << u"Вт"_qs << true << u"1E-08 пВт"_qs;
    QTest::newRow("above tera stays tera") << 5e20 << u"Гц"_qs << true << u"500000000 ТГц"_qs;
    QTest::newRow("zero") << 0.0 << u"В"_qs << true << u"0 В"_qs;
    QTest::newRow("decibels never prefixed") << 0.001 << u"дБ"_qs << false << u"0.001 дБ"_qs;
    QTest::newRow("15 significant digits")
        << 1.0 / 3.0 << QString() << false << u"0.333333333333333"_qs;
    // An unknown value is the bare mark without a unit, whereas an infinite one keeps its unit.
    QTest::newRow("unknown") << std::numeric_limits<double>::quiet_NaN() << u"дБ"_qs << false
                             << u"—"_qs;
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << u"дБ"_qs << false
                              << u"∞ дБ"_qs;
    QTest::newRow("infinite without unit")
        << std::numeric_limits<double>::infinity() << QString() << false << u"∞"_qs;
}

void RfCoreTest::quantityText() {
    QFETCH(double, value);
    QFETCH(QString, unit);
    QFETCH(bool, prefixed);
    QFETCH(QString, text);
    QCOMPARE(rf::quantityText(value, unit, prefixed), text);
}

// A field reads back what it writes, so editing a result starts from its value.
void RfCoreTest::writtenTextsReadBack() {
    // The values reach below pico and above tera and include a negative one, so texts with a
    // prefix, an exponent or both are read back.
    for (double value : {1e-13, 3.3e-9, 4.7e-6, 0.0123, 1.0, 999.5, 12345.678, 6.02e23, -8e-5}) {
        // The metre is here because its letter is also the prefix milli, and the last unit because
        // it has more than letters in it.
        for (const QString& unit : {u"В"_qs, u"м"_qs, u"Гц"_qs, u"Вт/м²"_qs}) {
            const QString text = rf::quantityText(value, unit, true);
            const Entry back = readEntry(text, unit);
            QVERIFY2(back.ok(), qPrintable(text));
            // Fifteen digits are off by at most 5E-15 of the value, so this limit leaves about as
            // much again for applying and removing the prefix.
            QVERIFY2(std::abs(back.value - value) <= 1e-14 * std::abs(value), qPrintable(text));
        }
    }
}

void RfCoreTest::tabs_data() {
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QStringList>("expected");
    // The tab name is Latin and streamed here, so each row adds only its entries and its expected
    // fields.
    const auto row = [](const char* tag, const char* tab) -> QTestData& {
        return QTest::newRow(tag) << QString::fromLatin1(tab);
    };
    // Matching.
    row("start: 100 Ω on 50 Ω", "MatchTab")
        << list({})
        << list({"MatchGamma=0.33333333333333333", "MatchAngle==0 °", "MatchVswr=2",
                 "MatchReturnLoss=9.5424250943932487", "MatchMismatchLoss=0.51152522447381289",
                 "MatchTransmitted=88.888888888888889"});
    // Γ = (25 − 50) / (25 + 50) = −1/3. The start row, 100 Ω on 50 Ω, gives +1/3, so only the
    // angle differs. The VSWR is (1 + 1/3) / (1 − 1/3) = 2 in both.
    row("25 Ω: the same |Γ| at 180°", "MatchTab")
        << list({"MatchR=25"})
        << list({"MatchGamma=0.33333333333333333", "MatchAngle==180 °", "MatchVswr=2"});
    // Γ = j50 / (100 + j50), so |Γ|² = 2500 / 12500 = 0.2, and 80 % of the power passes.
    row("50 + j50 Ω", "MatchTab")
        << list({"MatchR=50", "MatchX=50"})
        << list({"MatchGamma=0.44721359549995794", "MatchAngle=63.434948822922011",
                 "MatchVswr=2.6180339887498948", "MatchReturnLoss=6.989700043360188",
                 "MatchMismatchLoss=0.96910013008056414", "MatchTransmitted=80"});
    // Γ = (−45 − j40) / (105 − j40), so |Γ|² = 3625 / 12625 = 0.2871 and 71.29 % of the power
    // passes.
    row("30 − j40 Ω on 75 Ω", "MatchTab")
        << list({"MatchR=30", "MatchX=-40", "MatchZ0=75"})
        << list({"MatchGamma=0.53584392585088349", "MatchAngle=-117.51200262385145",
                 "MatchVswr=3.3088954586372009", "MatchReturnLoss=5.4192337588368649",
                 "MatchMismatchLoss=1.4698887735137411", "MatchTransmitted=71.287128712871287"});
    // A zero Γ has no direction, hence the unknown mark for the angle, and the logarithm of zero
    // makes the return loss infinite. Neither may count as a refused entry.
    row("matched: Γ = 0, no angle, infinite return loss", "MatchTab")
        << list({"MatchR=50"})
        << list({"MatchGamma==0", "MatchAngle==—", "MatchVswr==1", "MatchReturnLoss==∞ дБ",
                 "MatchMismatchLoss==0 дБ", "MatchTransmitted==100 %"});
    row("short: |Γ| = 1", "MatchTab")
        << list({"MatchR=0"})
        << list({"MatchGamma==1", "MatchAngle==180 °", "MatchVswr==∞", "MatchReturnLoss==0 дБ",
                 "MatchMismatchLoss==∞ дБ", "MatchTransmitted==0 %"});
    // The part that passes is 4·R·Z0 / (R + Z0)², about 8E-11 here. Taking it as 1 − |Γ|² from a
    // rounded Γ would keep only some six digits, since doubles just below 1 are about 1E-16 apart,
    // and the comparison asks for thirteen.
    row("nearly a short keeps its digits", "MatchTab")
        << list({"MatchR=1n"})
        << list({"MatchGamma=0.99999999996", "MatchVswr=49999999999.999997",
                 "MatchReturnLoss=3.4743558552260148e-10", "MatchMismatchLoss=100.96910013025428",
                 "MatchTransmitted=7.9999999996800005e-9"});
    // The angle is about 2·X·Z0 / R² = 300 / 1E24 radians, or 1.7E-20 degrees. It must not
    // collapse to 0 beside the large resistance.
    row("nearly open, a little reactance", "MatchTab")
        << list({"MatchR=1e12", "MatchX=3"})
        << list({"MatchGamma=0.9999999999", "MatchAngle=1.7188733853924696e-20",
                 "MatchVswr=20000000000", "MatchMismatchLoss=96.989700043794483"});
    // A VSWR fixes only the size of Γ, (2 − 1) / (2 + 1) = 1/3. Many impedances share it, so R, X
    // and the angle are unknown.
    row("VSWR 2", "MatchTab") << list({"MatchVswr=2"})
                              << list({"MatchR==—", "MatchX==—", "MatchAngle==—",
                                       "MatchGamma=0.33333333333333333",
                                       "MatchReturnLoss=9.5424250943932487",
                                       "MatchMismatchLoss=0.51152522447381289"});
    // Γ = 0.0001 / 2.0001. The mismatch loss depends on |Γ|² = 2.5E-9, which would lose about half
    // its digits if it were first subtracted from 1.
    row("VSWR close to 1", "MatchTab")
        << list({"MatchVswr=1.0001"})
        << list({"MatchGamma=4.9997500124988244e-5", "MatchReturnLoss=86.021034196905484",
                 "MatchMismatchLoss=1.0856276406367922e-8", "MatchTransmitted=99.999999750024998"});
    // 4·S / (S + 1)² for S = 1E6 is about 4E-6, which is 0.0004 %. This is the end of the scale
    // where almost everything is reflected.
    row("VSWR a million", "MatchTab")
        << list({"MatchVswr=1M"})
        << list({"MatchGamma=0.999998000002", "MatchReturnLoss=1.7371779276135864e-5",
                 "MatchMismatchLoss=53.979408772605671", "MatchTransmitted=0.0003999992000012"});
    row("|Γ| 1/10", "MatchTab") << list({"MatchGamma=0.1"})
                                << list({"MatchVswr=1.2222222222222222", "MatchReturnLoss=20",
                                         "MatchTransmitted=99"});
    // Γ = 10^(−20/20) = 0.1, so the row before and this one describe the same load from two
    // different entries.
    row("RL 20 dB", "MatchTab") << list({"MatchReturnLoss=20"})
                                << list({"MatchGamma=0.1", "MatchVswr=1.2222222222222222",
                                         "MatchMismatchLoss=0.043648054024500847",
                                         "MatchTransmitted=99"});
    row("RL 1 mdB", "MatchTab") << list({"MatchReturnLoss=1m"})
                                << list({"MatchGamma=0.99988487737246861",
                                         "MatchVswr=17371.779295318282",
                                         "MatchMismatchLoss=36.378343103411263"});
    // The part that passes is 10^(−3/10) = 0.50119, so |Γ| = √(1 − 0.50119) = 0.70627.
    row("ML 3 dB", "MatchTab") << list({"MatchMismatchLoss=3"})
                               << list({"MatchGamma=0.70626678130344465",
                                        "MatchVswr=5.80889961603602",
                                        "MatchReturnLoss=3.0206243992830041",
                                        "MatchTransmitted=50.118723362727229"});
    row("ML 1 µdB", "MatchTab") << list({"MatchMismatchLoss=1u"})
                                << list({"MatchGamma=0.00047985256359627386",
                                         "MatchVswr=1.0009601658652445",
                                         "MatchReturnLoss=66.377843613005358"});
    // Half passes and half comes back, so |Γ| = √0.5 and both losses are 10·log 2 = 3.01 dB.
    row("half the power passes", "MatchTab")
        << list({"MatchTransmitted=50"})
        << list({"MatchGamma=0.70710678118654752", "MatchVswr=5.8284271247461901",
                 "MatchReturnLoss=3.010299956639812", "MatchMismatchLoss=3.010299956639812"});
    // Levels.
    const QStringList dbm0at50 =
        list({"LevelWatts=0.001", "LevelMilliwatts=1", "LevelDbw=-30",
              "LevelVrms=0.223606797749979", "LevelVpeak=0.3162277660168379",
              "LevelVpp=0.6324555320336759", "LevelDbuv=106.9897000433602",
              "LevelDbmv=46.98970004336019", "LevelDbv=-13.01029995663981",
              "LevelAmperes=0.004472135954999579", "LevelDbua=73.01029995663981"});
    // In the list above, V = √(0.001 · 50) = 0.2236 V rms, the peak is √2 times that and
    // peak-to-peak twice the peak. The current is √(0.001 / 50) = 4.472 mA.
    row("start: 0 dBm on 50 Ω", "LevelTab") << list({}) << dbm0at50;
    row("223.6068 mV on 50 Ω, texts", "LevelTab")
        << list({})
        << list({"LevelVrms==223.606797749979 мВ", "LevelWatts==1 мВт",
                 "LevelAmperes==4.47213595499958 мА"});
    // The same power on 1.5 times the impedance raises the voltage by 10·log 1.5 = 1.761 dB, from
    // 106.990 to 108.751 dBµV, and lowers the current by as much.
    row("0 dBm on 75 Ω", "LevelTab")
        << list({"LevelDbm=0", "LevelZ0=75"})
        << list({"LevelVrms=0.2738612787525831", "LevelVpeak=0.3872983346207417",
                 "LevelVpp=0.7745966692414834", "LevelDbuv=108.750612633917",
                 "LevelDbmv=48.750612633917", "LevelDbv=-11.249387366083",
                 "LevelAmperes=0.003651483716701107", "LevelDbua=71.249387366083"});
    // From here to the dBµA row each quantity in turn drives the tab with the same level, so every
    // inverse formula must lead back to the same list.
    row("from watts", "LevelTab") << list({"LevelWatts=1m"}) << dbm0at50;
    row("from milliwatts", "LevelTab") << list({"LevelMilliwatts=1 мВт"}) << dbm0at50;
    row("from dBW", "LevelTab") << list({"LevelDbw=-30"}) << dbm0at50;
    row("from V rms", "LevelTab") << list({"LevelVrms=223.606797749979 мВ"}) << dbm0at50;
    row("from V peak", "LevelTab") << list({"LevelVpeak=0.3162277660168379"}) << dbm0at50;
    row("from V peak-to-peak", "LevelTab") << list({"LevelVpp=632.4555320336759m"}) << dbm0at50;
    row("from dBµV", "LevelTab") << list({"LevelDbuv=106.9897000433602"}) << dbm0at50;
    row("from dBmV", "LevelTab") << list({"LevelDbmv=46.98970004336019"}) << dbm0at50;
    row("from dBV", "LevelTab") << list({"LevelDbv=-13.01029995663981"}) << dbm0at50;
    row("from amperes", "LevelTab") << list({"LevelAmperes=4.472135954999579 мА"}) << dbm0at50;
    row("from dBµA", "LevelTab") << list({"LevelDbua=73.01029995663981"}) << dbm0at50;
    // The milliwatt field stays at "1000 мВт" and does not move on to a larger prefix.
    row("1 W on 600 Ω", "LevelTab")
        << list({"LevelWatts=1", "LevelZ0=600"})
        << list({"LevelDbm=30", "LevelMilliwatts==1000 мВт", "LevelVrms=24.49489742783178",
                 "LevelVpp=69.28203230275509", "LevelDbuv=147.7815125038364",
                 "LevelAmperes=0.0408248290463863", "LevelDbua=92.21848749616356"});
    row("1 fW", "LevelTab") << list({"LevelWatts=1e-15"})
                            << list({"LevelDbm=-120", "LevelVrms=2.23606797749979e-7",
                                     "LevelDbuv=-13.01029995663981",
                                     "LevelAmperes=4.472135954999579e-9",
                                     "LevelDbua=-46.98970004336019"});
    // The voltage is √(1E200 · 1E-3) and the current √(1E200 / 1E-3). The values are extreme but
    // well inside the doubles, so they must not be refused.
    row("huge power on 1 mΩ", "LevelTab")
        << list({"LevelDbw=2000", "LevelZ0=1m"})
        << list({"LevelWatts=1e200", "LevelVrms=3.162277660168379e+98",
                 "LevelAmperes=3.162277660168379e+101", "LevelDbua=2150"});
    // Wavelength.
    row("start: 100 MHz", "WaveTab")
        << list({})
        << list({"WaveFreeSpace==2.99792458 м", "WaveLine=2.99792458", "WaveHalf==1.49896229 м",
                 "WaveQuarter==749.481145 мм", "WaveDegrees=120.0830742713347"});
    // The line shortens 0.2998 m to 0.66 of that, 0.19786 m, and 5 cm of it turn the phase by 360
    // · 0.05 / 0.19786 = 90.97 degrees.
    row("1 GHz in a line of 0.66, 5 cm", "WaveTab")
        << list({"WaveFrequency=1G", "WaveVelocity=0.66", "WaveLength=0.05"})
        << list({"WaveFreeSpace=0.299792458", "WaveLine=0.19786302228", "WaveHalf=0.09893151114",
                 "WaveQuarter=0.04946575557", "WaveDegrees=90.97202596313238"});
    row("from the free-space wavelength", "WaveTab")
        << list({"WaveFreeSpace=42.22428985915493", "WaveVelocity=0.8", "WaveLength=3"})
        << list({"WaveFrequency=7100000", "WaveLine=33.77943188732394",
                 "WaveDegrees=31.97211852474287"});
    // The way back divides by the velocity factor first: 33.779 / 0.8 = 42.224 m in free space,
    // which is 7.1 MHz.
    row("from the wavelength in the line", "WaveTab")
        << list({"WaveLine=33.77943188732394", "WaveVelocity=0.8", "WaveLength=3"})
        << list({"WaveFrequency=7100000", "WaveFreeSpace=42.22428985915493",
                 "WaveQuarter=8.444857971830986"});
    // Radio link.
    row("start: 1 W at 2.4 GHz over 1 km", "LinkTab")
        << list({})
        << list({"LinkTxWatts=1", "LinkEirpDbm=30", "LinkEirpWatts=1",
                 "LinkPathLoss=100.0520080561155", "LinkRxDbm=-70.05200805611549",
                 "LinkMargin=19.94799194388451", "LinkFieldDbuv=74.77121254719662",
                 "LinkFieldVolts=0.005477225575051661", "LinkDensity=7.957747154594767e-8"});
    // EIRP is 20 + 10 − 2 = 28 dBm. The receiver gets 28 − 99.157 + 3 − 1 = −69.157 dBm, which is
    // 40.843 dB above the sensitivity of −110 dBm.
    row("gains and losses at 433 MHz over 5 km", "LinkTab")
        << list({"LinkTxDbm=20", "LinkTxGain=10", "LinkTxLoss=2", "LinkFrequency=433M",
                 "LinkDistance=5k", "LinkRxGain=3", "LinkRxLoss=1", "LinkSensitivity=-110"})
        << list({"LinkTxWatts=0.1", "LinkEirpDbm=28", "LinkEirpWatts=0.6309573444801932",
                 "LinkPathLoss=99.15694123567106", "LinkRxDbm=-69.15694123567106",
                 "LinkMargin=40.84305876432894", "LinkFieldDbuv=58.79181246047625",
                 "LinkFieldVolts=0.0008701429844434947", "LinkDensity=2.008399605083171e-9"});
    row("from the power in watts", "LinkTab")
        << list({"LinkTxWatts=100 мВт"}) << list({"LinkTxDbm=20"});
}

void RfCoreTest::tabs() {
    QFETCH(QString, tab);
    QFETCH(QStringList, entries);
    QFETCH(QStringList, expected);
    const Answer got = answer(tab, entries);
    // Every field is checked for a message first, because checkFields looks only at the fields
    // that the row names.
    for (std::size_t i = 0; i < got.fields.size(); ++i) {
        QVERIFY2(got.fields[i].message.isEmpty(), qPrintable(got.fields[i].message));
    }
    checkFields(got, expected);
}

// The marked column names the single field expected to carry the message; the rest of the tab is
// checked for silence or the unknown mark.
void RfCoreTest::refusedEntries_data() {
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("marked");
    QTest::addColumn<QString>("message");
    const auto row = [](const char* tag, const char* tab) -> QTestData& {
        return QTest::newRow(tag) << QString::fromLatin1(tab);
    };
    const QString positive = u"Нужно число больше нуля"_qs;
    const QString notNegative = u"Нужно число не меньше нуля"_qs;
    row("Z0 zero", "MatchTab") << list({"MatchZ0=0"}) << u"MatchZ0"_qs << positive;
    row("Z0 negative", "LevelTab") << list({"LevelZ0=-50"}) << u"LevelZ0"_qs << positive;
    row("negative R", "MatchTab") << list({"MatchR=-1"}) << u"MatchR"_qs << notNegative;
    row("|Γ| above 1", "MatchTab")
        << list({"MatchGamma=1.01"}) << u"MatchGamma"_qs << u"Нужно число от 0 до 1"_qs;
    row("VSWR below 1", "MatchTab")
        << list({"MatchVswr=0.9"}) << u"MatchVswr"_qs << u"Нужно число не меньше 1"_qs;
    row("negative return loss", "MatchTab")
        << list({"MatchReturnLoss=-3"}) << u"MatchReturnLoss"_qs << notNegative;
    row("more than all the power", "MatchTab")
        << list({"MatchTransmitted=101"}) << u"MatchTransmitted"_qs
        << u"Нужно число от 0 до 100"_qs;
    row("zero watts", "LevelTab") << list({"LevelWatts=0"}) << u"LevelWatts"_qs << positive;
    row("negative volts", "LevelTab") << list({"LevelVrms=-1"}) << u"LevelVrms"_qs << positive;
    // The upper limit belongs to the range and the lower one does not: 1 is allowed and 0 is not,
    // because the wavelength in the line would vanish.
    row("velocity factor above 1", "WaveTab") << list({"WaveVelocity=1.5"}) << u"WaveVelocity"_qs
                                              << u"Нужно число больше 0 и не больше 1"_qs;
    row("velocity factor zero", "WaveTab") << list({"WaveVelocity=0"}) << u"WaveVelocity"_qs
                                           << u"Нужно число больше 0 и не больше 1"_qs;
    row("zero frequency", "WaveTab")
        << list({"WaveFrequency=0"}) << u"WaveFrequency"_qs << positive;
    row("negative length", "WaveTab") << list({"WaveLength=-1"}) << u"WaveLength"_qs << notNegative;
    row("zero distance", "LinkTab") << list({"LinkDistance=0"}) << u"LinkDistance"_qs << positive;
    // The field shows the shared comma text without the blanks at its ends.
    row("comma", "LevelTab") << list({"LevelDbm=1,5"}) << u"LevelDbm"_qs
                             << commaMessage().trimmed();
    row("empty parameter", "LinkTab")
        << list({"LinkSensitivity="}) << u"LinkSensitivity"_qs << u"Введите число"_qs;
    row("huge exponent", "LevelTab")
        << list({"LevelDbm=1e999"}) << u"LevelDbm"_qs << u"Число вне диапазона"_qs;
    // The entry is a valid number, but 3500 dBm is about 10^349.7 W, beyond the largest double of
    // 1.8E308. The message therefore goes to the entry that led there.
    row("power beyond the doubles", "LevelTab")
        << list({"LevelDbm=3500"}) << u"LevelDbm"_qs << u"Результат вне диапазона чисел"_qs;
    // 10^−350 W is below the smallest double and would turn into 0. That counts as out of range
    // too, so no power of 0 is shown.
    row("power below the doubles", "LevelTab")
        << list({"LevelDbw=-3500"}) << u"LevelDbw"_qs << u"Результат вне диапазона чисел"_qs;
    // Both entries are readable, but 1E308 W is 1E311 mW and the peak-to-peak voltage would be
    // 2.8E308. The driving field gets the message, not the impedance.
    row("voltage beyond the doubles", "LevelTab")
        << list({"LevelWatts=1e308", "LevelZ0=1e308"}) << u"LevelWatts"_qs
        << u"Результат вне диапазона чисел"_qs;
    // 299792458 / 1E-300 is 3E308 metres, just past the largest double.
    row("wavelength beyond the doubles", "WaveTab")
        << list({"WaveFrequency=1e-300"}) << u"WaveFrequency"_qs
        << u"Результат вне диапазона чисел"_qs;
    row("EIRP beyond the doubles", "LinkTab")
        << list({"LinkTxDbm=4000"}) << u"LinkTxDbm"_qs << u"Результат вне диапазона чисел"_qs;
}

// The marked field carries the message; the fields not read show "—", never a number.
void RfCoreTest::refusedEntries() {
    QFETCH(QString, tab);
    QFETCH(QStringList, entries);
    QFETCH(QString, marked);
    QFETCH(QString, message);
    const Answer got = answer(tab, entries);
    QCOMPARE(got[marked].message, message);
    // The refused field still counts as read, so the user's text stays there to be corrected.
    QVERIFY(got[marked].read);
    for (std::size_t i = 0; i < got.fields.size(); ++i) {
        // The three cases divide the tab: results show the mark, the refused entry has its
        // message, and the other entries must stay without one.
        if (!got.fields[i].read) {
            QCOMPARE(got.fields[i].text, unknownText());
        } else if (got.tab->fields[i].name.toString() != marked) {
            QVERIFY(got.fields[i].message.isEmpty());
        }
    }
}

// LNA 20 dB / 1 dB / +30 dBm, mixer −7 dB / 7 dB / +20 dBm (P1dB +10), IF amplifier
// 15 dB / 3 dB / +35 dBm (P1dB +20), worked from the definitions at 40 digits.
void RfCoreTest::cascadeByHand() {
    // The texts of a stage are gain, noise figure, OIP3 and output P1dB. Only the last may be
    // empty, which means that the stage does not compress. Units are allowed but not required.
    const std::vector<StageTexts> stages{{u"20"_qs, u"1"_qs, u"30"_qs, QString()},
                                         {u"-7"_qs, u"7"_qs, u"20"_qs, u"10"_qs},
                                         {u"15 дБ"_qs, u"3"_qs, u"35 дБм"_qs, u"20"_qs}};
    const CascadeOutcome got = evaluateCascade(stages);
    QVERIFY(got.message.isEmpty());
    // The gains add up to 20 − 7 + 15 = 28 dB. The noise factor is 1.25893 + 4.01187 / 100 +
    // 0.99526 / 19.953 = 1.34893, or 1.29988 dB, and 290 · 0.34893 = 101.19 K. The output P1dB is
    // the input one plus the gain less 1 dB: −8.193 + 28 − 1 = 18.807.
    const std::array expected{28.0,
                              1.299879362235896,
                              101.1883694203085,
                              -172.6753078319922,
                              3.018537966791106,
                              31.01853796679111,
                              -8.193310480660946,
                              18.80668951933905};
    // The sizes are compared first so that the loop can't read past the shorter of the two.
    QCOMPARE(got.totals.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // Totals and cascadeTotals() run in the same order, so the index also gives the unit
        // needed to read the text.
        const Entry read = readEntry(got.totals[i], cascadeTotals()[i].unit);
        QVERIFY2(read.ok(), qPrintable(got.totals[i]));
        QVERIFY2(std::abs(read.value - expected[i]) <= 1e-13 * std::abs(expected[i]),
                 qPrintable(got.totals[i]));
    }
    // A stage's share is its term of the excess noise: 0.25893 / 0.34893 = 74.2 % for the first.
    // The three add up to 100.
    const std::array shares{74.20652180727627, 11.49779351307134, 14.29568467965239};
    for (std::size_t s = 0; s < shares.size(); ++s) {
        const Entry read = readEntry(got.shares[s], u"%");
        QVERIFY2(std::abs(read.value - shares[s]) <= 1e-13 * shares[s], qPrintable(got.shares[s]));
    }
    QCOMPARE(got.totals[0], u"28 дБ"_qs);
    // The full value goes on after 101.188369420308; the text stops at 15 significant digits.
    QCOMPARE(got.totals[2], u"101.188369420308 К"_qs);
}

void RfCoreTest::cascadeEntriesAndEdges() {
    // Noiseless stages: F = 1, no share to give.
    CascadeOutcome got = evaluateCascade(std::vector<StageTexts>{
        {u"10"_qs, u"0"_qs, u"30"_qs, QString()}, {u"10"_qs, u"0"_qs, u"30"_qs, QString()}});
    QCOMPARE(got.totals[1], u"0 дБ"_qs);
    // With F = 1 the excess noise is 0, and a share of it would be 0 / 0, so the unknown mark
    // stands there.
    QCOMPARE(got.shares, (std::vector<QString>{u"—"_qs, u"—"_qs}));
    QCOMPARE(got.totals[6], u"—"_qs);  // no stage compresses
    QCOMPARE(got.totals[7], u"—"_qs);

    // A negative noise figure and a comma are marked; every total is unknown.
    got = evaluateCascade(std::vector<StageTexts>{{u"10"_qs, u"-1"_qs, u"30"_qs, QString()},
                                                  {u"1,5"_qs, u"2"_qs, u""_qs, u"x"_qs}});
    // The first index is the stage and the second the cell within it, in the order of the stage's
    // texts.
    QCOMPARE(got.messages[0][1], u"Нужно число не меньше нуля"_qs);
    QCOMPARE(got.messages[1][0], commaMessage().trimmed());
    QCOMPARE(got.messages[1][2], u"Введите число"_qs);
    // The P1dB cell may be left empty, but a text that is there must be a number.
    QVERIFY(!got.messages[1][3].isEmpty());
    // A good cell beside a refused one stays unmarked, so the user sees exactly what to correct.
    QVERIFY(got.messages[0][0].isEmpty());
    for (const QString& total : got.totals) {
        QCOMPARE(total, u"—"_qs);
    }

    // Gains beyond the doubles: the chain says so and shows no number.
    got = evaluateCascade(std::vector<StageTexts>{{u"-5000"_qs, u"3"_qs, u"30"_qs, QString()},
                                                  {u"10"_qs, u"3"_qs, u"30"_qs, QString()}});
    // −5000 dB is a factor of 10^−500, too small for a double. Each entry is fine on its own, so
    // the message belongs to the chain and not to a cell.
    QCOMPARE(got.message, u"Результат вне диапазона чисел"_qs);
    QCOMPARE(got.totals[1], u"—"_qs);

    // A chain without stages is answered with a message, not with empty or zero totals.
    got = evaluateCascade({});
    QVERIFY(!got.message.isEmpty());
}

void RfCoreTest::copyTexts() {
    const rf::TabTable& tab = tabNamed(u"WaveTab"_qs);
    std::vector<QString> texts;
    // The field names serve as texts here. They are not numbers, so they show that an unreadable
    // text is copied as it stands and lands on its own field's line.
    for (const rf::FieldRow& field : tab.fields) {
        texts.push_back(field.name.toString());
    }
    const QStringList lines = copyText(tab, texts).split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), static_cast<qsizetype>(tab.fields.size()));
    QCOMPARE(lines[0], u"Частота\tWaveFrequency"_qs);
    // A readable text is copied as a finished quantity: "2.5k" comes out with the unit and its
    // prefix. The velocity factor has no unit and stays 0.66.
    texts[0] = u"2.5k"_qs;
    texts[2] = u"0.66"_qs;
    const QStringList numbers = copyText(tab, texts).split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(numbers[0], u"Частота\t2.5 кГц"_qs);
    QCOMPARE(numbers[2], u"Коэффициент укорочения (скорости)\t0.66"_qs);

    const std::vector<StageTexts> stages{{u"20"_qs, u"1"_qs, u"30"_qs, QString()}};
    const QStringList table =
        cascadeCopyText(stages, evaluateCascade(stages)).split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(
        table[0],
        u"Каскад\tУсиление, дБ\tКоэффициент шума, дБ\tOIP3, дБм\tP1дБ вых., дБм\tДоля шума, %"_qs);
    // The empty P1dB keeps its column, hence the two tabs in a row; without it the share would
    // slip under the wrong heading. A single stage makes all the noise, so its share is 100 %.
    QCOMPARE(table[1], u"1\t20\t1\t30\t\t100 %"_qs);
    // The totals follow the stages, each on its own line with its label and a tab before the
    // value.
    QCOMPARE(table[2], u"Усиление\t20 дБ"_qs);
}

// The core is reached without widgets or an event loop, so no application object is made.
QTEST_APPLESS_MAIN(RfCoreTest)
#include "test_rfcore.moc"
