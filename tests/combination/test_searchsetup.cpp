// Set-up files: what the user typed comes back exactly; a file that is not a set-up, or a
// value the search cannot take, is named and gives nothing.

#include <QTest>

#include "combination/setup/searchsetup.h"

using namespace volnoris::combination;

// Checks the round trip between a SearchSetup and its JSON bytes, and the shell command built from
// search parameters. Two tests feed readSetup with what setupBytes wrote, so writer and reader
// must change together; the others feed it hand-written JSON. The table-driven tests take their
// rows from the matching _data slots, and the metatype declarations let problem kinds, parameters
// and optional limits pass through QVariant into those rows. The tests share no state, so they can
// run in any order.
Q_DECLARE_METATYPE(SetupProblem::Kind)
Q_DECLARE_METATYPE(SearchSetup)
Q_DECLARE_METATYPE(SearchParameters)
Q_DECLARE_METATYPE(std::optional<int>)

class SearchSetupTest : public QObject {
    Q_OBJECT
private slots:
    void typedTextsComeBackExactly();
    void missingKeysTakeStartValues();
    void newerKeysAreKeptAndNamed();
    void badFilesAreNamed_data();
    void badFilesAreNamed();
    void commandIsQuotedForTheShell_data();
    void commandIsQuotedForTheShell();
};

// Odd spellings are deliberate: a leading space, an exponent, an empty step and "7 штук", which is
// no number at all, must be read without a problem. Turning texts into numbers and back would lose
// them.
void SearchSetupTest::typedTextsComeBackExactly() {
    SearchSetup setup;
    setup.texts.freq1Min = QStringLiteral(" 850.000");
    setup.texts.freq1Max = QStringLiteral("8.8E2");
    setup.texts.freq1Step = QString();
    setup.texts.harm1Max = QStringLiteral("7 штук");
    setup.texts.freq2Step = QStringLiteral("0:2");  // a pasted ':' forces the list form
    setup.texts.foutMin = QStringLiteral("-10\"");
    setup.maxOrder = QStringLiteral("17");
    setup.tune = TunedInput::F1;
    setup.track = std::pair{QStringLiteral("-70.0"), QStringLiteral("0.2")};
    SearchSetup::Levels levels;
    levels.table.set(1, 1, 0);
    levels.table.set(2, 3, 62.5);
    levels.referenceDbm = QStringLiteral("-10");
    levels.outsideTable = QStringLiteral("90");
    levels.signal = SignalInput::F2;
    levels.wanted = WantedProduct::F1PlusF2;
    // The filter points rise in frequency, as the reader requires: the row with 100 followed by 90
    // is refused as BadTable.
    levels.outputFilter.points = {{60, 3}, {80, 5}};
    setup.levels = levels;
    setup.threshold = QStringLiteral("-80");
    const QByteArray bytes = setupBytes(setup);
    QVERIFY(bytes.startsWith("{\n    \"format\": \"volnoris-setup\",\n    \"version\": 1,\n"));
    // Joined with colons, this sweep would be 780:810:0:2 and split into four parts instead of
    // three; as a list, each part keeps its own colon.
    QVERIFY(bytes.contains("\"f2\": [\"780\",\"810\",\"0:2\"]"));
    const SetupReading reading = readSetup(bytes);
    // The problem is checked first, and a failed QVERIFY returns at once, so the optional is not
    // dereferenced when empty.
    QVERIFY(!reading.problem);
    QVERIFY(reading.setup);
    QCOMPARE(*reading.setup, setup);
    QCOMPARE(reading.version, 1);
}

void SearchSetupTest::missingKeysTakeStartValues() {
    const SetupReading reading =
        readSetup(R"({"format": "volnoris-setup", "version": 1, "h2": "3"})");
    QVERIFY(reading.setup);
    // A default SearchSetup holds the start texts, so only harm2Max, stored under "h2", differs
    // from it.
    SearchSetup expected;
    expected.texts.harm2Max = QStringLiteral("3");
    QCOMPARE(*reading.setup, expected);
}

void SearchSetupTest::newerKeysAreKeptAndNamed() {
    const SetupReading reading = readSetup(
        R"({"format": "volnoris-setup", "version": 3, "zeta": [1, 2], "alpha": {"x": "y"}})");
    QVERIFY(reading.setup);
    QCOMPARE(reading.version, 3);
    // The names come back sorted, not in file order: "zeta" stands first in the bytes but second
    // here.
    QCOMPARE(reading.unknownKeys, (QStringList{QStringLiteral("alpha"), QStringLiteral("zeta")}));
    const SetupReading again = readSetup(setupBytes(*reading.setup));
    QVERIFY(again.setup);
    QCOMPARE(again.setup->otherKeys, reading.setup->otherKeys);
    // Writing stamps the writer's own version, so a file read as version 3 is read back as 1 even
    // though its unknown keys survive.
    QCOMPARE(again.version, 1);
}

void SearchSetupTest::badFilesAreNamed_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<SetupProblem::Kind>("kind");
    // An empty key means that the file as a whole is at fault, not one entry.
    QTest::addColumn<QString>("key");
    using K = SetupProblem::Kind;
    QTest::newRow("not JSON") << QByteArray("f1 = 850:880:0.2") << K::NotJson << QString();
    QTest::newRow("a JSON list") << QByteArray("[1, 2]") << K::NotJson << QString();
    QTest::newRow("another format")
        << QByteArray(R"({"format": "csv", "version": 1})") << K::NotASetup << QString();
    QTest::newRow("no version") << QByteArray(R"({"format": "volnoris-setup"})") << K::NotASetup
                                << QString();
    QTest::newRow("version 0.5") << QByteArray(R"({"format": "volnoris-setup", "version": 0.5})")
                                 << K::NotASetup << QString();
    QTest::newRow("a number for a text")
        << QByteArray(R"({"format": "volnoris-setup", "version": 1, "h1": 5})") << K::NotText
        << QStringLiteral("h1");
    QTest::newRow("a sweep of two parts")
        << QByteArray(R"({"format": "volnoris-setup", "version": 1, "f1": "850:880"})")
        << K::WrongParts << QStringLiteral("f1");
    // Two items are the right number for a band, so the fault is the type of the second one.
    QTest::newRow("a list holding a number")
        << QByteArray(R"({"format": "volnoris-setup", "version": 1, "band": ["1", 2]})")
        << K::NotText << QStringLiteral("band");
    QTest::newRow("a harmonic the search refuses")
        << QByteArray(R"({"format": "volnoris-setup", "version": 1, "h1": "40000"})") << K::Refused
        << QStringLiteral("h1");
    // Frequencies are held in kHz as 32-bit integers: 3e6 MHz is 3,000,000,000 kHz, above the
    // limit of 2,147,483,647.
    QTest::newRow("a band edge beyond 32 bits")
        << QByteArray(R"({"format": "volnoris-setup", "version": 1, "band": "1:3e6"})")
        << K::Refused << QStringLiteral("band");
    QTest::newRow("a tuned input that is none")
        << QByteArray(R"({"format": "volnoris-setup", "version": 1, "tune": "f3"})") << K::BadChoice
        << QStringLiteral("tune");
    QTest::newRow("a channel of one part")
        << QByteArray(R"({"format": "volnoris-setup", "version": 1, "track": "70"})")
        << K::WrongParts << QStringLiteral("track");
    // Both parts are present and numeric, so this passes the count that stops "70" and fails on
    // the width alone.
    QTest::newRow("a channel of negative width")
        << QByteArray(R"({"format": "volnoris-setup", "version": 1, "track": "70:-1"})")
        << K::BadChoice << QStringLiteral("track");
    // In the raw literal, \\n is JSON for a backslash and the letter n, part of the header cell,
    // while \n is a real line break between table rows.
    QTest::newRow("a table cell that is a word")
        << QByteArray(R"({"format": "volnoris-setup", "version": 1, "table": "m\\n,0\n1,x\n"})")
        << K::BadTable << QStringLiteral("table");
    QTest::newRow("a level that is a word")
        << QByteArray(R"({"format": "volnoris-setup", "version": 1, "table": "m\\n,0\n1,3\n",)"
                      R"( "signal-level": "high"})")
        << K::BadChoice << QStringLiteral("signal-level");
    // 1e300 is still a finite number, so it is reported as OutOfRange, whereas the word "high" is
    // a BadChoice.
    QTest::newRow("a level past 1000 dB")
        << QByteArray(R"({"format": "volnoris-setup", "version": 1, "table": "m\\n,0\n1,3\n",)"
                      R"( "outside-table": "1e300"})")
        << K::OutOfRange << QStringLiteral("outside-table");
    QTest::newRow("a wanted product that is none")
        << QByteArray(R"({"format": "volnoris-setup", "version": 1, "table": "m\\n,0\n1,3\n",)"
                      R"( "wanted": "f1*f2"})")
        << K::BadChoice << QStringLiteral("wanted");
    QTest::newRow("a filter falling back")
        << QByteArray(R"({"format": "volnoris-setup", "version": 1, "table": "m\\n,0\n1,3\n",)"
                      R"( "signal-filter": "MHz,dB\n100,1\n90,2\n"})")
        << K::BadTable << QStringLiteral("signal-filter");
    // Unlike the harmonic text "7 штук", which is kept as typed, a threshold that is not a number
    // is refused.
    QTest::newRow("a threshold that is a word")
        << QByteArray(R"({"format": "volnoris-setup", "version": 1, "threshold": "low"})")
        << K::BadChoice << QStringLiteral("threshold");
    QTest::newRow("an order limit that is a number")
        << QByteArray(R"({"format": "volnoris-setup", "version": 1, "max-order": 7})") << K::NotText
        << QStringLiteral("max-order");
}

void SearchSetupTest::badFilesAreNamed() {
    QFETCH(QByteArray, bytes);
    QFETCH(SetupProblem::Kind, kind);
    QFETCH(QString, key);
    const SetupReading reading = readSetup(bytes);
    QVERIFY(!reading.setup);
    QVERIFY(reading.problem);
    QCOMPARE(reading.problem->kind, kind);
    QCOMPARE(reading.problem->key, key);
    // The field accompanies only values that the search itself refuses; other kinds are located by
    // key alone.
    QCOMPARE(reading.problem->field.has_value(), kind == SetupProblem::Kind::Refused);
}

void SearchSetupTest::commandIsQuotedForTheShell_data() {
    QTest::addColumn<SearchParameters>("parameters");
    QTest::addColumn<std::optional<int>>("maxOrder");
    QTest::addColumn<QString>("command");
    // The kHz values are printed in MHz without trailing zeros, 200 becoming 0.2 and 69900
    // becoming 69.9. An empty order limit leaves out --max-order.
    QTest::newRow("start values") << startParameters() << std::optional<int>()
                                  << QStringLiteral(
                                         "volnoris-spurs --f1 850:880:0.2 --f2 780:810:0.2 "
                                         "--h1 10 --h2 10 --band 69.9:70.1");
    // Reversed ends and negative steps are printed as they stand, but the order limit -4 is raised
    // to 0. The lowest 32-bit value is written as a subtraction because 2147483648 does not fit an
    // int.
    QTest::newRow("reversed, negative, extreme, a negative order limit")
        << SearchParameters{880000, 850000, -1, -2147483647 - 1, 2147483647, 1, -3, 32767, -10, 10}
        << std::optional<int>(-4)
        << QStringLiteral(
               "volnoris-spurs --f1 880:850:-0.001 --f2 -2147483.648:2147483.647:0.001 "
               "--h1 -3 --h2 32767 --band -0.01:0.01 --max-order 0");
}

void SearchSetupTest::commandIsQuotedForTheShell() {
    QFETCH(SearchParameters, parameters);
    QFETCH(std::optional<int>, maxOrder);
    QFETCH(QString, command);
    QCOMPARE(spursCommand(parameters, maxOrder), command);
    // A single quote cannot be escaped inside single quotes, so the word is closed, an escaped
    // quote added, and the quoting reopened.
    QCOMPARE(shellWord(QStringLiteral("it's here")), QStringLiteral("'it'\\''s here'"));
    // Without the quotes an empty argument would vanish from the command line and shift those
    // after it.
    QCOMPARE(shellWord(QString()), QStringLiteral("''"));
    QCOMPARE(shellWord(QStringLiteral("$(rm)")), QStringLiteral("'$(rm)'"));
}

QTEST_GUILESS_MAIN(SearchSetupTest)
#include "test_searchsetup.moc"
