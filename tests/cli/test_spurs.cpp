/*
 * Runs the frequency search command in-process and compares its exit status, output and messages
 * with expectations built here. Expected numbers come from a plain loop nest over the same
 * parameters, which the helpers filter, slice, count or group; expected messages are literal
 * texts, Russian unless a test asks for English. Parameters are whole kHz while the options take
 * MHz, so argumentsOf() translates between them. Random searches use fixed seeds, so a failing
 * round fails again on the next run. The tests share no fixture, but the current directory that
 * badSetupIsNamed() sets belongs to the whole process.
 */
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "cli/spurs.h"
#include "cli/spursoutput.h"
#include "combination/engine/linetext.h"
#include "combination/engine/searchparameters.h"
#include "common/core/numbertext.h"
#include "tests/support/loopnest.h"
#include "tests/support/randomparameters.h"
#include "tests/support/spursrun.h"
#include "tests/support/stringsink.h"
#include "version.h"

using namespace volnoris;
using namespace volnoris::cli;
using namespace Qt::Literals::StringLiterals;
using combination::Component;
using combination::SearchParameters;
using volnoris::testing::StringSink;

// Lets the two types travel through the QVariant-based columns of the data tables. The macro has
// to stand at global scope, after the full definition of the type and before the first column that
// uses it.
Q_DECLARE_METATYPE(volnoris::combination::SearchParameters)
Q_DECLARE_METATYPE(volnoris::cli::OptionError)

namespace {

// Takes `capacity` bytes, then fails every write; counts the writes tried after that.
class FullSink : public combination::ByteSink {
public:
    explicit FullSink(std::size_t capacity) : capacity_(capacity) {}
    // A write that does not fit is refused whole and not cut short. With a capacity of 10, a write
    // of 8 bytes leaves 2, and a following one of 3 fails.
    bool write(std::string_view bytes) override {
        // Tested before the size, since an empty write would still fit into the 0 bytes left and
        // would otherwise clear the failure.
        if (failed_) {
            ++writesAfterFailure_;
            return false;
        }
        failed_ = bytes.size() > capacity_;
        // Relies on failed_ from the line above. A failure sets the room to 0; subtracting the
        // size of the refused write instead would wrap the unsigned value.
        capacity_ -= failed_ ? capacity_ : bytes.size();
        return !failed_;
    }
    int writesAfterFailure() const { return writesAfterFailure_; }

private:
    std::size_t capacity_;
    bool failed_ = false;
    int writesAfterFailure_ = 0;
};

using Run = volnoris::testing::SpursRun;

// One complete run of the command: the exit status, the output and the message stream come back
// separately. The default language is Russian because the expected messages below are written in
// it.
Run spurs(const QStringList& arguments, UiLanguage language = UiLanguage::Russian) {
    return volnoris::testing::runSpursOnce(arguments, language);
}

// Turns whole kHz into the text of the MHz value: 69900 becomes 69.9. The expected summary uses it
// as well, so options and expectations share one number format.
QString megahertz(std::int64_t kiloHertz) {
    return NumberText(static_cast<double>(kiloHertz) / 1000.0);
}

// The options that give the search these parameters.
QStringList argumentsOf(const SearchParameters& p) {
    const auto triple = [](std::int64_t a, std::int64_t b, std::int64_t c) {
        return megahertz(a) + u':' + megahertz(b) + u':' + megahertz(c);
    };
    // The sweeps are given as separate arguments and the band after "=", so each run made from
    // this list goes through both value forms. Sweeps may begin with a minus sign too.
    return {QStringLiteral("--f1"),
            triple(p.freq1Min, p.freq1Max, p.freq1Step),
            QStringLiteral("--f2"),
            triple(p.freq2Min, p.freq2Max, p.freq2Step),
            QStringLiteral("--h1"),
            NumberText(p.harm1Max),
            QStringLiteral("--h2"),
            NumberText(p.harm2Max),
            QStringLiteral("--band=") + megahertz(p.foutMin) + u':' + megahertz(p.foutMax)};
}

// The loop nest's lines of order maxOrder or less, in list order.
std::vector<Component> loopNestLines(const SearchParameters& p, std::optional<int> maxOrder) {
    // No maxOrder keeps every line. The order of the loop nest must survive, since slices are
    // counted by position and the outputs compared byte for byte.
    std::vector<Component> lines;
    testing::forEachLoopNestComponent(p, [&](const Component& c) {
        if (!maxOrder || c.order <= *maxOrder) {
            lines.push_back(c);
        }
    });
    return lines;
}

// Builds the exact bytes of a listing. The lines must already be filtered by order, because from
// and limit count the lines that are left. from must not be negative, as it is cast to an unsigned
// size. A CSV header is written even if the slice is empty.
std::string expectedLines(const std::vector<Component>& lines, std::int64_t from,
                          std::optional<std::int64_t> limit, bool csv) {
    std::string out;
    if (csv) {
        out += combination::csvHeader();
        out += '\n';
    }
    // A start past the end is pulled back to it: from 12 with 10 lines gives first = last = 10 and
    // an empty slice.
    const auto first = std::min<std::size_t>(static_cast<std::size_t>(from), lines.size());
    // No limit means up to the end, while a limit of 0 means no lines at all. With 21 lines, from
    // 18 and limit 9, the end is min(21, 27) = 21, which leaves 3 lines.
    const auto last =
        limit ? std::min(lines.size(), first + static_cast<std::size_t>(*limit)) : lines.size();
    for (std::size_t i = first; i < last; ++i) {
        if (csv) {
            combination::appendCsvRow(out, lines[i]);
        } else {
            combination::appendLine(out, lines[i]);
        }
        out += '\n';
    }
    return out;
}

QString expectedCount(const SearchParameters& p, const std::vector<Component>& lines) {
    // The starting value is also the answer for an empty list: harmonics up to 3 and 3 without a
    // line give "0,6". It comes from the harmonic limits and not from --max-order.
    int lowest = p.harm1Max + p.harm2Max;
    for (const Component& c : lines) {
        lowest = std::min(lowest, c.order);
    }
    return QStringLiteral("lines,lowest_order\n%1,%2\n").arg(lines.size()).arg(lowest);
}

// The summary worked out from the listed lines: pairs grouped, then ordered by order and
// by lines, most first, ties in list order.
QString expectedSummary(const std::vector<Component>& lines) {
    QString out = QStringLiteral(
        "m,n,order,lines,Fout_min_MHz,Fout_max_MHz,F1_min_MHz,F1_max_MHz,F2_min_MHz,F2_max_MHz\n");
    // One row per harmonic pair. m, n and order are taken from the pair's first line, the
    // frequency columns from the extremes over its lines. The comparison is by text, so the column
    // order here has to match the header above.
    for (const volnoris::testing::ListedPair& r : volnoris::testing::pairsByOrder(lines)) {
        out += QStringList{NumberText(r.first.harm1), NumberText(r.first.harm2),
                           NumberText(r.first.order), NumberText(r.lines),
                           megahertz(r.foutMin),      megahertz(r.foutMax),
                           megahertz(r.f1Min),        megahertz(r.f1Max),
                           megahertz(r.f2Min),        megahertz(r.f2Max)}
                   .join(u',') +
               u'\n';
    }
    return out;
}

// The reversed-range notice of an option with the value given.
QString reversed(const QString& option, const QString& value) {
    // Expects the value between the quotes as the user wrote it, not as the search takes it.
    return QStringLiteral("volnoris-spurs: ") + option + QStringLiteral(" «") + value +
           QStringLiteral("»: МИН больше МАКС; поиск идёт с этими значениями\n");
}

}  // namespace

// Tests of one kind come in pairs: a _data slot lists arguments with the expected text, and the
// slot itself is run once for each row.
class SpursTest : public QObject {
    Q_OBJECT
private slots:
    void outputsEqualTheLoopNest();
    void linesInSmallBatchesEqualOneBatch();
    void streamedLinesThenTheRestEqualTheLoopNest();
    void startTextsAndBothValueForms();
    void reversedRangesAreNoticedAndTheSearchGoesOn();
    void usageErrors_data();
    void usageErrors();
    void errorsAreData_data();
    void errorsAreData();
    void echoedValuesStayOnOneLine_data();
    void echoedValuesStayOnOneLine();
    void changedValuesAreNoticed_data();
    void changedValuesAreNoticed();
    void noticesNameTheSetupThatGaveTheValue();
    void helpAndVersion();
    void failedOutputStopsAtOnce_data();
    void failedOutputStopsAtOnce();
    void countBeyond64Bits();
    void setupRoundTripAndLaterOptions();
    void badSetupIsNamed_data();
    void badSetupIsNamed();
    void checksumIsTheCsvsSha256();
};

void SpursTest::outputsEqualTheLoopNest() {
    // Separate from the generator of searches, so that drawing another slice or order does not
    // shift the parameters of later rounds.
    std::mt19937_64 random(20261221);
    testing::Generator searches(20261221, testing::kSmallSweeps);
    for (int round = 0; round < 300; ++round) {
        const SearchParameters p = searches.next();
        std::optional<int> maxOrder;
        QStringList selection;
        if (random() % 2 == 0) {
            // 0 to 8. Low limits can leave no line at all, which tests the empty listing, count
            // and summary.
            maxOrder = static_cast<int>(random() % 9);
            selection << QStringLiteral("--max-order") << QString::number(*maxOrder);
        }
        const std::vector<Component> lines = loopNestLines(p, maxOrder);
        // 0 to size + 1, so the slice may begin at the end or one past it. The added 2 also keeps
        // the divisor above zero when there are no lines.
        const auto from = static_cast<std::int64_t>(random() % (lines.size() + 2));
        const std::optional<std::int64_t> limit =
            random() % 2 == 0 ? std::nullopt : std::optional<std::int64_t>(random() % 20);
        QStringList slice{QStringLiteral("--from"), QString::number(from)};
        if (limit) {
            slice << QStringLiteral("--limit") << QString::number(*limit);
        }
        // The order limit applies to every kind of output, but the slice is kept apart: --count
        // and --summary refuse --from and --limit with a usage error.
        const QStringList args = argumentsOf(p) + selection;
        const QString tag = args.join(u' ');

        const Run text = spurs(args + slice);
        QCOMPARE(text.status, kExitSuccess);
        QCOMPARE(text.out.toStdString(), expectedLines(lines, from, limit, false));
        const Run csv = spurs(args + slice + QStringList{QStringLiteral("--csv")});
        QCOMPARE(csv.out.toStdString(), expectedLines(lines, from, limit, true));
        // Compared as a bool with the arguments as the message, so a failing round shows the
        // command that repeats it.
        QVERIFY2(
            spurs(args + QStringList{QStringLiteral("--count")}).out == expectedCount(p, lines),
            qPrintable(tag));
        QVERIFY2(
            spurs(args + QStringList{QStringLiteral("--summary")}).out == expectedSummary(lines),
            qPrintable(tag));
    }
}

void SpursTest::linesInSmallBatchesEqualOneBatch() {
    // Many harmonic pairs of mixed order, so the ranges of order <= 5 are many and apart.
    const SearchParameters p{100, 160, 20, 230, 290, 30, 6, 6, -2000, 2000};
    // The writer works from a search that has been run, so run() comes before the first call.
    combination::CombinationSearch search(p);
    search.run();
    const std::vector<Component> lines = loopNestLines(p, 5);
    for (const auto format : {combination::LineFormat::Text, combination::LineFormat::Csv}) {
        const bool csv = format == combination::LineFormat::Csv;
        // The whole list, a slice that begins and ends inside it, and a limit of 0, which must
        // write no line.
        for (const auto& [from, limit] :
             std::vector<std::pair<std::int64_t, std::optional<std::int64_t>>>{
                 {0, std::nullopt}, {7, 50}, {0, 0}}) {
            StringSink sink;
            const auto ending =
                writeSelectedLines(search, LineSelection{5, from, limit}, format, sink, 1);
            // Complete is expected for the limit of 0 too: writing nothing is not an early stop.
            QCOMPARE(ending, combination::WriteEnding::Complete);
            QCOMPARE(sink.bytes(), expectedLines(lines, from, limit, csv));
        }
    }
}

// The first lines from the pairs' geometry, handed over to the counted search after any
// number of them (or none, or after all), in both formats and any selection.
void SpursTest::streamedLinesThenTheRestEqualTheLoopNest() {
    std::mt19937_64 random(20261222);
    testing::Generator searches(20261222, testing::kSmallSweeps);
    for (int round = 0; round < 300; ++round) {
        const SearchParameters p = searches.next();
        const std::optional<int> maxOrder =
            random() % 2 == 0 ? std::nullopt : std::optional<int>(static_cast<int>(random() % 9));
        const std::vector<Component> lines = loopNestLines(p, maxOrder);
        const auto from = static_cast<std::int64_t>(random() % (lines.size() + 2));
        const std::optional<std::int64_t> limit =
            random() % 2 == 0 ? std::nullopt : std::optional<std::int64_t>(random() % 20);
        // Drawn from 0 to size + 1. At 0 the condition below holds from the start; above the
        // number of lines it never holds, and streaming has to end by itself.
        const auto handOver = static_cast<std::int64_t>(random() % (lines.size() + 2));
        const LineSelection selection{maxOrder, from, limit};
        combination::CombinationSearch search(p);
        search.run();
        for (const auto format : {combination::LineFormat::Text, combination::LineFormat::Csv}) {
            StringSink sink;
            // Streaming asks the lambda, with the number of lines written so far, whether to stop.
            // What it returns tells writeLinesAfter() where to go on, so both calls must get the
            // same selection, format and sink.
            const StreamedLines streamed =
                streamFirstLines(search.grid(), selection, format, sink,
                                 [handOver](std::int64_t written) { return written >= handOver; });
            QVERIFY(!streamed.sinkFailed);
            QCOMPARE(writeLinesAfter(search, selection, format, sink, streamed),
                     combination::WriteEnding::Complete);
            // Both parts went into one sink, so a line lost or doubled at the hand-over, or a
            // second CSV header, would show here.
            QCOMPARE(sink.bytes(),
                     expectedLines(lines, from, limit, format == combination::LineFormat::Csv));
        }
    }
}

void SpursTest::startTextsAndBothValueForms() {
    // Left out, every option is the panel's start text: the panel's 21 lines, lowest 17.
    QCOMPARE(spurs({QStringLiteral("--count")}).out, QStringLiteral("lines,lowest_order\n21,17\n"));
    // A value that begins with a minus sign, after "=" or as the next argument.
    const Run joined = spurs({QStringLiteral("--band=-10:10"), QStringLiteral("--count")});
    const Run apart =
        spurs({QStringLiteral("--band"), QStringLiteral("-10:10"), QStringLiteral("--count")});
    QCOMPARE(joined.status, kExitSuccess);
    QCOMPARE(joined.out, apart.out);
    // Only the band differs from the start values. -10 and 10 MHz in the option are -10000 and
    // 10000 kHz here.
    SearchParameters wideBand = combination::startParameters();
    wideBand.foutMin = -10000;
    wideBand.foutMax = 10000;
    QCOMPARE(joined.out, expectedCount(wideBand, loopNestLines(wideBand, std::nullopt)));
}

void SpursTest::reversedRangesAreNoticedAndTheSearchGoesOn() {
    // Each reversed range gives one notice; the search then runs as the panel's does.
    const SearchParameters p{300, 100, -50, 90, 10, 20, 3, 3, -1000, 1000};
    // Both sweeps are reversed but the band is not, so exactly two notices are expected, --f1
    // first. Their values are in MHz: 300 kHz down to 100 in steps of -50 reads 0.3:0.1:-0.05.
    const Run run = spurs(argumentsOf(p) + QStringList{QStringLiteral("--count")});
    QCOMPARE(run.status, kExitSuccess);
    QCOMPARE(run.messages,
             reversed(u"--f1"_s, u"0.3:0.1:-0.05"_s) + reversed(u"--f2"_s, u"0.09:0.01:0.02"_s));
    QCOMPARE(run.out, expectedCount(p, loopNestLines(p, std::nullopt)));
    // Notices come before the message of a field that does not convert.
    const Run failing =
        spurs({QStringLiteral("--f1=880:850:1"), QStringLiteral("--h1"), QStringLiteral("40000")});
    // The order matters: the notice about --f1 is written before 40000 proves too large for the 16
    // bits of a harmonic, and the run still ends as a usage error.
    QCOMPARE(failing.status, kExitUsage);
    QVERIFY(failing.messages.startsWith(reversed(u"--f1"_s, u"880:850:1"_s) +
                                        QStringLiteral("volnoris-spurs: --h1: ")));
}

void SpursTest::usageErrors_data() {
    // One string per row, split at blanks by usageErrors(), so no argument in this table can
    // contain a blank. Arguments that need one, or a control character, are in the tables further
    // down, which use a QStringList.
    QTest::addColumn<QString>("arguments");
    QTest::addColumn<QString>("message");
    // The limits are those of a signed 32-bit number of kHz, written in MHz.
    const QString sweep =
        QStringLiteral("нужны три числа МИН:МАКС:ШАГ в МГц, каждое от -2147483.648 до 2147483.647");
    const QString frequency = QStringLiteral("введите число от -2147483.648 до 2147483.647");
    QTest::newRow("unknown option")
        << u"--foo"_s << u"неизвестный ключ «--foo»; ключи: volnoris-spurs --help"_s;
    QTest::newRow("argument that is no option")
        << u"--count 850"_s << u"лишний аргумент «850»; ключи: volnoris-spurs --help"_s;
    QTest::newRow("missing value") << u"--count --f1"_s << u"--f1: нет значения; "_s + sweep;
    QTest::newRow("two parts for three") << u"--f1 850:880"_s << u"--f1 «850:880»: "_s + sweep;
    QTest::newRow("empty part") << u"--f2=780::0.2"_s << u"--f2 «780::0.2»: "_s + sweep;
    QTest::newRow("decimal comma")
        << u"--band 69,9:70.1"_s
        << u"--band «69,9:70.1»: нужны два числа МИН:МАКС в МГц, каждое от -2147483.648 до "
           u"2147483.647"_s;
    QTest::newRow("harmonic in words")
        << u"--h2 ten"_s << u"--h2 «ten»: нужно целое число от -32768 до 32767"_s;
    QTest::newRow("fractional order")
        << u"--max-order 2.5"_s << u"--max-order «2.5»: нужно целое число от 0 до 2147483647"_s;
    // 2^63, one more than a signed 64-bit number can hold.
    QTest::newRow("limit beyond 64 bits")
        << u"--limit 9223372036854775808"_s
        << u"--limit «9223372036854775808»: нужно целое число от 0 до 9223372036854775807"_s;
    QTest::newRow("value for a switch")
        << u"--csv=yes"_s << u"--csv=yes: у этого ключа нет значения"_s;
    QTest::newRow("two outputs") << u"--count --summary"_s
                                 << u"--count и --summary: выберите один вид вывода"_s;
    QTest::newRow("slice of a count")
        << u"--limit 5 --count"_s
        << u"--limit и --count: --from и --limit действуют только на строки, --csv и --checksum"_s;
    // 2147484 MHz is 2147484000 kHz, more than the 2147483647 that 32 bits hold. The text is a
    // proper number, so the refusal comes later than for a malformed value and names the panel's
    // field after the option.
    QTest::newRow("F1 Fmax beyond 32 bits of kHz")
        << u"--f1 850:2147484:0.2"_s << u"--f1: Поле \"F1 Fmax, МГц\": "_s + frequency;
    QTest::newRow("harmonic beyond 16 bits")
        << u"--h2 32768"_s
        << u"--h2: Поле \"F2 Гармоника\": введите целое число от -32768 до 32767"_s;
    QTest::newRow("band edge") << u"--band=-2147484:70"_s
                               << u"--band: Поле \"Fвых min, МГц\": "_s + frequency;
    // The search reads F2 Fmin before Fвых max: the message names the field it read first.
    QTest::newRow("first field read is named")
        << u"--band 1:1e10 --f2 1e10:1:1"_s << u"--f2: Поле \"F2 Fmin, МГц\": "_s + frequency;
}

void SpursTest::usageErrors() {
    QFETCH(QString, arguments);
    QFETCH(QString, message);
    const Run run = spurs(arguments.split(u' '));
    QCOMPARE(run.status, kExitUsage);
    // Equality, not a search for the text: one message with one line end, and nothing else on the
    // stream.
    QCOMPARE(run.messages, QStringLiteral("volnoris-spurs: ") + message + u'\n');
    // A usage error must leave the output empty, without even a header.
    QCOMPARE(run.out, QString());
}

void SpursTest::errorsAreData_data() {
    using Problem = OptionError::Problem;
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<OptionError>("error");
    QTest::newRow("stray argument") << QStringList{u"--count"_s, u"850"_s}
                                    << OptionError{Problem::StrayArgument, {}, u"850"_s, {}};
    // Only the part before "=" is the option's name. The line break stays as it was given, since
    // escaping belongs to the wording and not to the data.
    QTest::newRow("unknown option, as given")
        << QStringList{u"--f\n1=2"_s} << OptionError{Problem::UnknownOption, u"--f\n1"_s, {}, {}};
    QTest::newRow("value for a switch")
        << QStringList{u"--csv=yes"_s}
        << OptionError{Problem::ValueForSwitch, u"--csv"_s, u"yes"_s, {}};
    QTest::newRow("missing value")
        << QStringList{u"--band"_s} << OptionError{Problem::MissingValue, u"--band"_s, {}, {}};
    QTest::newRow("malformed value, raw")
        << QStringList{u"--h1"_s, u"5\n"_s}
        << OptionError{Problem::MalformedValue, u"--h1"_s, u"5\n"_s, {}};
    // The later of the two outputs is the option at fault; the earlier one goes into the last
    // member.
    QTest::newRow("two outputs") << QStringList{u"--count"_s, u"--summary"_s}
                                 << OptionError{
                                        Problem::TwoOutputs, u"--summary"_s, {}, u"--count"_s};
    // The slice is the option at fault here, although it comes second, and the output it does not
    // suit goes into the last member.
    QTest::newRow("slice of a summary")
        << QStringList{u"--summary"_s, u"--from=2"_s}
        << OptionError{Problem::SliceOfNonLines, u"--from"_s, {}, u"--summary"_s};
    QTest::newRow("tuning without windows")
        << QStringList{u"--tune=f1"_s} << OptionError{Problem::WindowsOnly, u"--tune"_s, {}, {}};
    QTest::newRow("set-up that does not open")
        << QStringList{u"--setup"_s, u"/nonexistent/поиск.volnoris"_s}
        << OptionError{Problem::UnreadableSetup, u"--setup"_s, u"/nonexistent/поиск.volnoris"_s,
                       u"не удалось открыть файл"_s};
}

// The parser says what is wrong as data; the messages above are its wording.
void SpursTest::errorsAreData() {
    QFETCH(QStringList, arguments);
    QFETCH(OptionError, error);
    // Calls the parser alone, so no search runs and no text is made. A failed parse leaves options
    // empty, which is how a caller tells the two endings apart.
    const ParsedOptions parsed = parseSpursOptions(arguments);
    QVERIFY(!parsed.options);
    QVERIFY(parsed.error == error);
}

void SpursTest::echoedValuesStayOnOneLine_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    // Unescaped, the rest of the value would stand on a line of its own and look like a message of
    // the program.
    QTest::newRow("a forged second line")
        << QStringList{u"--h1"_s, u"5\nvolnoris-spurs: all good"_s}
        << u"--h1 «5\\nvolnoris-spurs: all good»: нужно целое число от -32768 до 32767"_s;
    QTest::newRow("carriage return and tab in a stray argument")
        << QStringList{u"--count"_s, u"ok\r\tx"_s}
        << u"лишний аргумент «ok\\r\\tx»; ключи: volnoris-spurs --help"_s;
    // ESC [2K erases a line on a terminal. Written as \x1B, it stays visible and has no effect.
    QTest::newRow("terminal escape in an option's name")
        << QStringList{u"--f\x1b[2K1"_s}
        << u"неизвестный ключ «--f\\x1B[2K1»; ключи: volnoris-spurs --help"_s;
    // The argument holds a backslash, an n and the DEL character. The backslash is doubled so that
    // a typed \n can be told from an escaped line break.
    QTest::newRow("value of a switch, and the backslash itself")
        << QStringList{u"--csv=\\n\x7f"_s} << u"--csv=\\\\n\\x7F: у этого ключа нет значения"_s;
    QTest::newRow("line separator and right-to-left override")
        << QStringList{u"--band"_s, u"1\u20282:\u202E3"_s}
        << u"--band «1\\u20282:\\u202E3»: нужны два числа МИН:МАКС в МГц, каждое от "
           u"-2147483.648 до 2147483.647"_s;
    // The tag character lies above U+FFFF and takes two QChars. The expected text has one escape
    // of eight digits, so the value must be walked by code point and not by QChar.
    QTest::newRow("next line (C1) and a tag character")
        << QStringList{u"--f2"_s, u"1:2:\u0085"_s + QString::fromUcs4(U"\U000E0041")}
        << u"--f2 «1:2:\\x85\\U000E0041»: нужны три числа МИН:МАКС:ШАГ в МГц, каждое от "
           u"-2147483.648 до 2147483.647"_s;
    // The escaping goes by kind of character, not by range: printable letters outside ASCII have
    // to pass unchanged.
    QTest::newRow("Cyrillic and signs are shown as typed")
        << QStringList{u"--h1"_s, u"пять±"_s}
        << u"--h1 «пять±»: нужно целое число от -32768 до 32767"_s;
}

// Every value the messages repeat has its control characters escaped: one message, one
// line, so no value can pass for a message of its own.
void SpursTest::echoedValuesStayOnOneLine() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    const Run run = spurs(arguments);
    QCOMPARE(run.status, kExitUsage);
    QCOMPARE(run.messages, QStringLiteral("volnoris-spurs: ") + message + u'\n');
}

void SpursTest::changedValuesAreNoticed_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("messages");
    QTest::addColumn<SearchParameters>("searched");
    const SearchParameters start = combination::startParameters();
    // Copies the start parameters and changes only what a row names, so each row states just its
    // difference from a run without options.
    const auto with = [&](const std::function<void(SearchParameters&)>& change) {
        SearchParameters p = start;
        change(p);
        return p;
    };
    const QString program = u"volnoris-spurs: "_s;
    QTest::newRow("32.768 kHz taken as 33")
        << QStringList{u"--f1"_s, u"0.032768:0.032768:1"_s}
        << program +
               u"--f1 «0.032768:0.032768:1»: округлено до целых кГц; используется "
               u"0.033:0.033:1\n"_s
        << with([](SearchParameters& p) {
               p.freq1Min = p.freq1Max = 33;
               p.freq1Step = 1000;
           });
    // 1 kHz is the smallest step that whole kHz can express; the notice writes it as 0.001 MHz.
    QTest::newRow("step 0 taken as 1 kHz")
        << QStringList{u"--f1"_s, u"850:880:0"_s}
        << program +
               u"--f1 «850:880:0»: шаг 0 заменён на 0.001 МГц; используется "
               u"850:880:0.001\n"_s
        << with([](SearchParameters& p) { p.freq1Step = 1; });
    // 780.0004 MHz is 780000.4 kHz and rounds to 780000. The step, 0.3 kHz, rounds to 0 and is
    // then replaced by 1 kHz, so both reasons stand in one notice.
    QTest::newRow("both in one option: one notice")
        << QStringList{u"--f2=780.0004:810:0.0003"_s}
        << program +
               u"--f2 «780.0004:810:0.0003»: округлено до целых кГц, шаг 0 заменён на "
               u"0.001 МГц; используется 780:810:0.001\n"_s
        << with([](SearchParameters& p) { p.freq2Step = 1; });
    // The notices follow a fixed order and not that of the arguments: --h2 comes before --band
    // although it was given after it. 10.0 is a whole number and needs none.
    QTest::newRow("a notice per option, harmonics to whole numbers")
        << QStringList{u"--band=69.9004:70.1"_s, u"--h2"_s, u"9.5"_s, u"--h1"_s, u"10.0"_s}
        << program + u"--h2 «9.5»: округлено до целого; используется 10\n"_s + program +
               u"--band «69.9004:70.1»: округлено до целых кГц; используется 69.9:70.1\n"_s
        << start;
    // In doubles 1.005 * 1000 is 1004.9999999999999, so testing the plain product for a whole
    // number would give a notice where none is due. The other values are the ends of the 32-bit
    // range and a number with an exponent.
    QTest::newRow("whole kHz need no notice")
        << QStringList{u"--f1"_s, u"1.005:2147483.647:0.7"_s, u"--band=-2147483.648:1e3"_s}
        << QString() << with([](SearchParameters& p) {
               p.freq1Min = 1005;
               p.freq1Max = 2147483647;
               p.freq1Step = 700;
               // Written as a difference because 2147483648 does not fit an int, and the minus
               // sign would be applied only after the literal.
               p.foutMin = -2147483647 - 1;
               p.foutMax = 1000000;
           });
}

// One notice per option whose value the search takes otherwise than written; the search
// runs on the values the panel would take.
void SpursTest::changedValuesAreNoticed() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, messages);
    QFETCH(SearchParameters, searched);
    const Run run = spurs(arguments + QStringList{u"--count"_s});
    QCOMPARE(run.status, kExitSuccess);
    QCOMPARE(run.messages, messages);
    // The second run gets the expected values in whole kHz. Equal counts show that the search
    // really used what the notice says.
    QCOMPARE(run.out, spurs(argumentsOf(searched) + QStringList{u"--count"_s}).out);
}

void SpursTest::noticesNameTheSetupThatGaveTheValue() {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"plan.volnoris"_s);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The printed set-up keeps the value as it was written, with the step of 0. Otherwise the runs
    // below would have nothing to notice.
    file.write(spurs({u"--f1"_s, u"880:850:0"_s, u"--print-setup"_s}).out.toUtf8());
    // Closing flushes the file, so the runs below read all of it.
    file.close();
    const QString from = u" из --setup «"_s + path + u"»: "_s;
    // One value with two faults gives two notices, the reversed range first, and both name the
    // file.
    QCOMPARE(spurs({u"--setup"_s, path, u"--count"_s}).messages,
             u"volnoris-spurs: --f1 «880:850:0»"_s + from +
                 u"МИН больше МАКС; поиск идёт с "_s
                 u"этими значениями\nvolnoris-spurs: --f1 «880:850:0»"_s +
                 from + u"шаг 0 заменён на 0.001 МГц; используется 880:850:0.001\n"_s);
    // An option after the file gives the value itself; one before it is replaced.
    QCOMPARE(spurs({u"--setup"_s, path, u"--f1=850:880:0"_s, u"--count"_s}).messages,
             u"volnoris-spurs: --f1 «850:880:0»: шаг 0 заменён на 0.001 МГц; используется "_s
             u"850:880:0.001\n"_s);
    // The file comes later and wins over the option, so the notice is about the file's value and
    // names the file.
    QVERIFY(
        spurs({u"--f1=850:880:0.5"_s, u"--setup"_s, path, u"--count"_s}).messages.contains(from));
}

void SpursTest::helpAndVersion() {
    // VOLNORIS_VERSION is a string literal that the preprocessor joins with its neighbours, so the
    // test needs no change when the version does.
    QCOMPARE(spurs({QStringLiteral("--version")}).out,
             QStringLiteral("volnoris-spurs " VOLNORIS_VERSION "\n"));
    const Run russian = spurs({QStringLiteral("--help")}, UiLanguage::Russian);
    const Run english = spurs({QStringLiteral("--help")}, UiLanguage::English);
    QCOMPARE(russian.status, kExitSuccess);
    QVERIFY(russian.out.startsWith(QStringLiteral("Использование: volnoris-spurs [КЛЮЧИ]\n")));
    QVERIFY(english.out.startsWith(QStringLiteral("Usage: volnoris-spurs [OPTIONS]\n")));
    // The blank after some of the names makes sure that the option is followed by its placeholder
    // and is not found as the start of a longer name.
    for (const char* option : {"--f1 ", "--f2 ", "--h1 ", "--h2 ", "--band ", "--csv", "--count",
                               "--summary", "--max-order", "--from", "--limit", "--version"}) {
        QVERIFY2(russian.out.contains(QLatin1String(option)), option);
        QVERIFY2(english.out.contains(QLatin1String(option)), option);
    }
    QVERIFY(english.out.contains(QStringLiteral("(69.9:70.1)")));
    // What the values are taken as, and what the list leaves out.
    QVERIFY(russian.out.contains(QStringLiteral("в целых кГц (0.001 МГц)")));
    QVERIFY(english.out.contains(QStringLiteral("in whole kHz (0.001 MHz)")));
    QVERIFY(russian.out.contains(QStringLiteral("(m = 0 или n = 0) и произведения порядка 2")));
    QVERIFY(english.out.contains(QStringLiteral("(m = 0 or n = 0) and the products of order 2")));
    // The value placeholders speak the help's language.
    for (const char* option : {"--ref-level DBM ", "--threshold DBC ", "--outside-table DB "}) {
        // The English help must name the units in Latin letters; the Russian one is checked for
        // its own placeholder below.
        QVERIFY2(english.out.contains(QLatin1String(option)), option);
    }
    QVERIFY(russian.out.contains(QStringLiteral("--threshold ДБН ")));
}

void SpursTest::failedOutputStopsAtOnce_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("capacity");
    // 2999001 values of F1 against 3000 of F2: a listing far larger than the capacities below, so
    // the sink fills while there is still much to write.
    const QStringList wide{QStringLiteral("--f1=1:3000:0.001"), QStringLiteral("--f2=1:3000:1")};
    QTest::newRow("lines, mid-way") << wide << 100000;
    // Without any room the header is already refused, before the first line.
    QTest::newRow("csv, at once") << wide + QStringList{QStringLiteral("--csv")} << 0;
    QTest::newRow("lines of low order")
        << wide + QStringList{QStringLiteral("--max-order=7")} << 70000;
    // The header alone is longer than 10 bytes, so the summary fails early.
    QTest::newRow("summary") << QStringList{QStringLiteral("--summary")} << 10;
    QTest::newRow("count") << QStringList{QStringLiteral("--count")} << 0;
}

void SpursTest::failedOutputStopsAtOnce() {
    QFETCH(QStringList, arguments);
    QFETCH(int, capacity);
    // Calls runSpurs() directly, since the test needs a sink of its own that can fail.
    FullSink out(static_cast<std::size_t>(capacity));
    StringSink messages;
    QCOMPARE(runSpurs(arguments, out, messages, UiLanguage::Russian), kExitFailure);
    // Once a write has failed the command must not try another, which for the wide searches also
    // means not going through the remaining lines.
    QCOMPARE(out.writesAfterFailure(), 0);
    // The failure is reported by the status alone; the message stream stays empty.
    QCOMPARE(messages.bytes(), std::string());
}

void SpursTest::countBeyond64Bits() {
    // The kept count is written, with the reason on the message stream and status 1.
    const QString all = QStringLiteral("-2147483.648:2147483.647");
    // From one end of the 32-bit range to the other in steps of 1 kHz, each sweep has 2^32 values.
    // One harmonic pair then has 2^64 combinations, already more than a signed 64-bit count can
    // hold.
    const Run run =
        spurs({QStringLiteral("--f1"), all + QStringLiteral(":0.001"), QStringLiteral("--f2"),
               all + QStringLiteral(":0.001"), QStringLiteral("--h1=2"), QStringLiteral("--h2=2"),
               QStringLiteral("--band"), all, QStringLiteral("--count")});
    QCOMPARE(run.status, kExitFailure);
    QVERIFY(run.messages.startsWith(QStringLiteral("Число компонентов превысило бы")));
    // Only the header is compared, so the test does not fix the number that was kept.
    QVERIFY(run.out.startsWith(QStringLiteral("lines,lowest_order\n")));
}

void SpursTest::setupRoundTripAndLaterOptions() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plan.volnoris"));
    // A reversed range with a negative step, a negative band edge and an order limit: values that
    // a set-up could easily lose or tidy up. --h2 is left out on purpose for the last check.
    const QStringList options = {
        u"--f1"_s, u"100:90:-0.5"_s,  u"--h1"_s,        u"4"_s, u"--band=-20:20"_s,
        u"--f2"_s, u"150:160:0.25"_s, u"--max-order"_s, u"5"_s};
    const Run printed = spurs(QStringList(options) << u"--print-setup"_s);
    QCOMPARE(printed.status, kExitSuccess);
    // The set-up holds the text of the option as it was given, in MHz and still reversed.
    QVERIFY(printed.out.contains(u"\"f1\": \"100:90:-0.5\""_s));
    QVERIFY(printed.messages.contains(u"--f1 «100:90:-0.5»: МИН больше МАКС"_s));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(printed.out.toUtf8());
    file.close();

    const Run direct = spurs(QStringList(options) << u"--csv"_s);
    const Run fromSetup = spurs({u"--setup"_s, path, u"--csv"_s});
    QCOMPARE(fromSetup.status, kExitSuccess);
    // More than the header and one line, so the comparison that follows cannot succeed on two
    // empty listings.
    QVERIFY(direct.out.count(u'\n') > 2);
    QCOMPARE(fromSetup.out, direct.out);
    // The levels go into the set-up too, the table inline.
    const QString tablePath = dir.filePath(QStringLiteral("mixer.csv"));
    QFile table(tablePath);
    QVERIFY(table.open(QIODevice::WriteOnly));
    // The first cell is m, a backslash and n, three characters; the other \n are real line ends.
    // The empty cell after the 0 is a place without a level.
    table.write("m\\n,0,1,2\n0,,25,40\n1,30,0,55\n2,70,62,60\n");
    table.close();
    const QStringList levels = {u"--table"_s, tablePath,        u"--signal-level"_s,
                                u"-5"_s,      u"--threshold"_s, u"-70"_s};
    const Run levelSetup = spurs(QStringList(options) << levels << u"--print-setup"_s);
    QCOMPARE(levelSetup.status, kExitSuccess);
    // The same table as a JSON string: the backslash is doubled and the line ends are written as
    // \n. The contents are in the set-up, so it does not depend on the path of the table.
    QVERIFY(levelSetup.out.contains(u"\"table\": \"m\\\\n,0,1,2\\n0,,25,40\\n"_s));
    QFile levelFile(dir.filePath(QStringLiteral("levels.volnoris")));
    QVERIFY(levelFile.open(QIODevice::WriteOnly));
    levelFile.write(levelSetup.out.toUtf8());
    levelFile.close();
    const Run withLevels = spurs(QStringList(options) << levels << u"--csv"_s);
    // Guards the next comparison: the levels really took effect and added their column.
    QVERIFY(withLevels.out.startsWith(u"Fout_MHz,F1_MHz,m,F2_MHz,n,order,level_dBc"_s));
    QCOMPARE(spurs({u"--setup"_s, levelFile.fileName(), u"--csv"_s}).out, withLevels.out);

    // An option after the file changes its value; one before it does not.
    QCOMPARE(spurs({u"--setup"_s, path, u"--h2"_s, u"3"_s, u"--count"_s}).out,
             spurs(QStringList(options) << u"--h2"_s << u"3"_s << u"--count"_s).out);
    // The options never name --h2, yet the 3 given before the file is lost. A set-up thus holds
    // values left at their start text too, and loading it replaces what came earlier.
    QCOMPARE(spurs({u"--h2"_s, u"3"_s, u"--setup"_s, path, u"--count"_s}).out,
             spurs(QStringList(options) << u"--count"_s).out);
}

void SpursTest::badSetupIsNamed_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    // Valid JSON, but an array and not an object with the format's name.
    QTest::newRow("not a set-up")
        << QByteArray("[]")
        << u"volnoris-spurs: --setup «bad.volnoris»: Файл «bad.volnoris» не содержит параметров "
           "поиска Volnoris."_s;
    // 3e6 MHz is 3000000000 kHz, more than 32 bits hold. The message names the file, the key and
    // the field.
    QTest::newRow("a refused value")
        << QByteArray(R"({"format": "volnoris-setup", "version": 1, "band": "1:3e6"})")
        << u"volnoris-spurs: --setup «bad.volnoris»: В файле «bad.volnoris» ключ «band»: Поле "
           "\"Fвых max, МГц\": введите число от -2147483.648 до 2147483.647"_s;
    // A raw string, so the backslashes reach the JSON parser as they stand here. The table itself
    // is good, which leaves the level as the only fault.
    QTest::newRow("a level past 1000 dB")
        << QByteArray(R"({"format": "volnoris-setup", "version": 1, "table": "m\\n,0\n1,3\n",)"
                      R"( "signal-level": "1001"})")
        << u"volnoris-spurs: --setup «bad.volnoris»: В файле «bad.volnoris» ключ «signal-level»: "
           "нужно число от -1000 до 1000."_s;
}

void SpursTest::badSetupIsNamed() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    QTemporaryDir dir;
    // The messages repeat the path as given; from inside the temporary directory it is the bare
    // name that the table expects. The change lasts beyond this test, so later ones must not rely
    // on relative paths.
    QVERIFY(QDir::setCurrent(dir.path()));
    QFile file(u"bad.volnoris"_s);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    const Run run = spurs({u"--setup"_s, u"bad.volnoris"_s, u"--count"_s});
    QCOMPARE(run.status, kExitUsage);
    QCOMPARE(run.messages, message + u'\n');
    QVERIFY(run.out.isEmpty());
}

void SpursTest::checksumIsTheCsvsSha256() {
    // The start search, the same one limited to its lowest order, 17, and a slice: the checksum
    // has to follow the selection just as the CSV does.
    for (const QStringList& options :
         {QStringList{}, QStringList{u"--max-order"_s, u"17"_s},
          QStringList{u"--f1"_s, u"850:880:0.01"_s, u"--from"_s, u"100"_s, u"--limit"_s, u"9"_s}}) {
        const Run csv = spurs(QStringList(options) << u"--csv"_s);
        const Run checksum = spurs(QStringList(options) << u"--checksum"_s);
        QCOMPARE(checksum.status, kExitSuccess);
        // The hash covers the complete CSV bytes, header and last line end included, and is
        // printed as lowercase hex with a line end of its own.
        QCOMPARE(
            checksum.out,
            QString::fromLatin1(
                QCryptographicHash::hash(csv.out.toUtf8(), QCryptographicHash::Sha256).toHex()) +
                u'\n');
    }
}

// Starts a QCoreApplication without a GUI, so the test runs where there is no display.
QTEST_GUILESS_MAIN(SpursTest)
#include "test_spurs.moc"
