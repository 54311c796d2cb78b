// volnoris-spurs --windows and --profile against brute force, and their option errors.

#include <QTest>

#include "cli/spurs.h"
#include "common/core/numbertext.h"
#include "tests/support/spursrun.h"
#include "tests/support/windowsoracle.h"

using namespace volnoris;
using namespace volnoris::cli;
using namespace volnoris::testing;
using namespace Qt::Literals::StringLiterals;
using combination::Blocker;
using combination::SearchParameters;
using combination::TunedInput;
using combination::WindowsRequest;

namespace {

using Run = volnoris::testing::SpursRun;

Run spurs(const QStringList& arguments) {
    return volnoris::testing::runSpursOnce(arguments);
}

// The searches count in whole kilohertz while the options and the CSV use megahertz: 69800 becomes
// 69.8 and 70000 becomes 70.
QString megahertz(std::int64_t kiloHertz) {
    return NumberText(static_cast<double>(kiloHertz) / 1000.0);
}

// Writes a search and its request as the command line that asks for the same thing, so the program
// and the oracle answer one question. It does not write r.allProducts; a caller that sets it must
// add --all-products itself.
QStringList argumentsOf(const SearchParameters& p, const WindowsRequest& r) {
    const auto triple = [](std::int64_t a, std::int64_t b, std::int64_t c) {
        return megahertz(a) + u':' + megahertz(b) + u':' + megahertz(c);
    };
    QStringList arguments{u"--f1"_s,
                          triple(p.freq1Min, p.freq1Max, p.freq1Step),
                          u"--f2"_s,
                          triple(p.freq2Min, p.freq2Max, p.freq2Step),
                          u"--h1"_s,
                          NumberText(p.harm1Max),
                          u"--h2"_s,
                          NumberText(p.harm2Max),
                          u"--band="_s + megahertz(p.foutMin) + u':' + megahertz(p.foutMax),
                          u"--tune"_s,
                          r.tuned == TunedInput::F1 ? u"f1"_s : u"F2"_s};
    if (r.linked) {
        // The value is joined to its option by an equals sign, so an offset with a leading minus,
        // as in --track=-70:-0.2, cannot be taken for another option.
        arguments << u"--track="_s + megahertz(r.linked->offset) + u':' +
                         megahertz(r.linked->width);
    }
    if (r.maxOrder) {
        arguments << u"--max-order"_s << NumberText(*r.maxOrder);
    }
    return arguments;
}

// A side without a blocker still gives two commas, that is three empty fields, which keeps the row
// at its ten columns.
QString blockerFields(const std::optional<Blocker>& b) {
    return b ? NumberText(b->harm1) + u',' + NumberText(b->harm2) + u',' + NumberText(b->order())
             : u",,"_s;
}

QString expectedWindows(const std::vector<OracleWindow>& windows) {
    QString csv =
        u"from_MHz,to_MHz,points,width_MHz,left_m,left_n,left_order,right_m,right_n,"
        u"right_order\n"_s;
    for (const OracleWindow& w : windows) {
        // The width is subtracted in whole kilohertz before the conversion, so no floating-point
        // remainder reaches the text.
        csv += megahertz(w.from) + u',' + megahertz(w.to) + u',' + NumberText(w.points) + u',' +
               megahertz(w.to - w.from) + u',' + blockerFields(w.left) + u',' +
               blockerFields(w.right) + u'\n';
    }
    return csv;
}

// Settings and blockers are parallel, one blocker per setting. Where blocks() is false the row
// ends in three empty fields, as in "69.8,,,". The order comes before the harmonics here, whereas
// blockerFields puts it after them.
QString expectedProfile(const OracleProfile& profile) {
    QString csv = u"F_MHz,lowest_order,m,n\n"_s;
    for (std::size_t s = 0; s < profile.settings.size(); ++s) {
        const Blocker& b = profile.blockers[s];
        csv += megahertz(profile.settings[s]) + u',' +
               (b.blocks() ? NumberText(b.order()) + u',' + NumberText(b.harm1) + u',' +
                                 NumberText(b.harm2)
                           : u",,"_s) +
               u'\n';
    }
    return csv;
}

}  // namespace

// Output is checked as text, so column order, number format and line ends count as much as the
// figures. The expected text comes from the brute-force oracles or from short lists written out in
// the slots.
class SpursWindowsTest : public QObject {
    Q_OBJECT
private slots:
    void windowsAndProfileMatchBruteForce_data();
    void windowsAndProfileMatchBruteForce();
    void allProductsBlockTheLeakingOscillator();
    void noCleanSettingNamesTheBestOrder();
    void optionErrors_data();
    void optionErrors();
};

void SpursWindowsTest::windowsAndProfileMatchBruteForce_data() {
    QTest::addColumn<bool>("allProducts");
    QTest::newRow("listed") << false;
    QTest::newRow("all products") << true;
}

void SpursWindowsTest::windowsAndProfileMatchBruteForce() {
    QFETCH(bool, allProducts);
    WindowRequests random(2024);
    int windows = 0;

    for (int i = 0; i < 300; ++i) {
        const SearchParameters p = random.search();
        WindowsRequest r = random.request(p);
        QStringList arguments = argumentsOf(p, r);
        if (allProducts) {
            // The roles without a table: F1 the signal, the wanted product the band's.
            combination::LevelModel roles;
            roles.wanted = combination::defaultWanted(p.freq1Min, p.freq1Max, p.freq2Min,
                                                      p.freq2Max, p.foutMin, p.foutMax);
            // Set only after argumentsOf has run, so the flag must be added beside it; with one
            // and not the other, the oracle and the program would be answering different requests.
            r.allProducts = roles;
            arguments << u"--all-products"_s;
        }
        // The full command line serves as the failure message, so a failing random case can be run
        // again by hand.
        const QByteArray where = arguments.join(u' ').toUtf8();
        const OracleProfile expected = oracleProfile(p, r);
        // The windows are derived from the profile already computed, so one brute-force result
        // serves both outputs.
        const std::vector<OracleWindow> expectedList = oracleWindows(expected, r.maxOrder);
        const Run listed = spurs(arguments + QStringList{u"--windows"_s});
        QVERIFY2(listed.status == kExitSuccess, where.constData());
        QVERIFY2(listed.out == expectedWindows(expectedList), where.constData());
        const Run profile = spurs(arguments + QStringList{u"--profile"_s});
        QVERIFY2(profile.status == kExitSuccess, where.constData());
        QVERIFY2(profile.out == expectedProfile(expected), where.constData());
        windows += static_cast<int>(expectedList.size());
    }
    // Two empty lists would also compare equal, so the total shows that the random cases really
    // produced windows to compare.
    QVERIFY(windows > 200);
}

// A 70 MHz IF from 130-150 MHz with the oscillator tuned over 60-80 MHz: up to harmonics
// 2 nothing listed blocks, but the oscillator leaks through the band at 70 MHz.
void SpursWindowsTest::allProductsBlockTheLeakingOscillator() {
    // The output option stands last, after ten other arguments, so that mid(0, 10) below can drop
    // it; --windows together with --profile is a usage error.
    const QStringList arguments{u"--f1"_s,   u"130:150:0.2"_s, u"--f2"_s,     u"60:80:0.2"_s,
                                u"--h1"_s,   u"2"_s,           u"--h2"_s,     u"2"_s,
                                u"--band"_s, u"69.9:70.1"_s,   u"--windows"_s};
    // From 60 to 80 MHz by 0.2 there are 20 / 0.2 + 1 = 101 settings, all in one window with no
    // blocker at either end.
    QCOMPARE(spurs(arguments).out, expectedWindows({{60000, 80000, 101, {}, {}}}));
    const Run all = spurs(arguments + QStringList{u"--all-products"_s});
    QCOMPARE(all.status, int{kExitSuccess});
    // Only the setting at 70 MHz is lost: 50 + 1 + 50 = 101. The blocker with harmonics 0 and 1
    // stands on the inner side of both windows; their outer sides are the ends of the sweep and
    // stay empty.
    QCOMPARE(all.out, expectedWindows({{60000, 69800, 50, {}, Blocker{0, 1}},
                                       {70200, 80000, 50, Blocker{0, 1}, {}}}));
    // The profile names the oscillator's fundamental at its one setting in the band.
    const Run profile =
        spurs(arguments.mid(0, 10) + QStringList{u"--profile"_s, u"--all-products"_s});
    // The leading newline ties the match to the start of a row, and the three adjoining rows show
    // that the neighbours of 70 MHz stay unblocked.
    QVERIFY(profile.out.contains(u"\n69.8,,,\n70,1,0,1\n70.2,,,\n"_s));
}

// The default search at harmonics 100 leaves no setting of F2 clean.
void SpursWindowsTest::noCleanSettingNamesTheBestOrder() {
    const QStringList arguments{u"--windows"_s, u"--h1"_s, u"100"_s, u"--h2"_s, u"100"_s};
    const Run run = spurs(arguments);
    QCOMPARE(run.status, int{kExitSuccess});
    QCOMPARE(run.out, expectedWindows({}));
    // The program's default search written out in kilohertz with both harmonics raised to 100. It
    // must follow those defaults, since the arguments above leave the ranges, steps and band
    // unsaid.
    SearchParameters p{850000, 880000, 200, 780000, 810000, 200, 100, 100, 69900, 70100};
    const OracleProfile unlimited = oracleProfile(p, {});
    const std::optional<int> best = oracleBestOrder(unlimited);
    // Stops the slot before best is dereferenced if the oracle finds no order.
    QVERIFY(best.has_value());
    // The hint goes to the messages, apart from the CSV, which holds just its header while the
    // status is still success.
    QCOMPARE(
        run.messages,
        u"volnoris-spurs: чистых настроек нет; окна появляются при --max-order %1\n"_s.arg(*best));
    // Follows the hint: at the order it names, the output must equal the brute-force windows for
    // that limit.
    const Run atBest = spurs(arguments + QStringList{u"--max-order"_s, NumberText(*best)});
    QCOMPARE(atBest.out, expectedWindows(oracleWindows(unlimited, best)));
}

void SpursWindowsTest::optionErrors_data() {
    QTest::addColumn<QString>("arguments");
    QTest::addColumn<QString>("message");
    QTest::newRow("input not f1 or f2")
        << u"--windows --tune f3"_s << u"volnoris-spurs: --tune «f3»: нужно f1 или f2"_s;
    QTest::newRow("one part of the channel")
        << u"--profile --track 70"_s
        << u"volnoris-spurs: --track «70»: нужны два числа СМЕЩ:ПОЛОСА в МГц"_s;
    QTest::newRow("channel not a number")
        << u"--windows --track=70:x"_s
        << u"volnoris-spurs: --track «70:x»: нужны два числа СМЕЩ:ПОЛОСА в МГц"_s;
    // The offset of -70 is accepted, as offsets may be negative; the complaint is about the width
    // alone.
    QTest::newRow("negative width")
        << u"--windows --track=-70:-0.2"_s
        << u"volnoris-spurs: --track «-70:-0.2»: полоса должна быть от 0 до 2147483.647 МГц"_s;
    // 3000000 MHz is 3000000000 kHz, beyond 2147483647, the largest signed 32-bit value, which the
    // message gives in megahertz.
    QTest::newRow("offset out of range")
        << u"--windows --track=3000000:1"_s
        << u"volnoris-spurs: --track «3000000:1»: смещение должно быть от -2147483.648 до "
           u"2147483.647 МГц"_s;
    QTest::newRow("tuned without windows")
        << u"--csv --tune f1"_s
        << u"volnoris-spurs: --tune: действует только с --windows, --profile и --print-setup"_s;
    QTest::newRow("two outputs") << u"--windows --profile"_s
                                 << u"volnoris-spurs: --windows и --profile: выберите один вид "
                                    u"вывода"_s;
}

void SpursWindowsTest::optionErrors() {
    QFETCH(QString, arguments);
    QFETCH(QString, message);
    // The row's text is cut at every space, so no argument in the table may contain one.
    const Run run = spurs(arguments.split(u' '));
    QCOMPARE(run.status, int{kExitUsage});
    // A usage error leaves the output empty, and the message must be the whole text, with nothing
    // after its newline.
    QCOMPARE(run.out, QString());
    QCOMPARE(run.messages, message + u'\n');
}

QTEST_APPLESS_MAIN(SpursWindowsTest)
#include "test_spurswindows.moc"
