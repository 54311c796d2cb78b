// Spur-free windows against brute force: every setting, every point of the other input and
// every harmonic pair looped plainly, on random small searches of every shape.

#include <QTest>
#include <atomic>
#include <random>

#include "combination/engine/spurcriterion.h"
#include "combination/engine/spurwindows.h"
#include "tests/support/randomlevels.h"
#include "tests/support/windowsoracle.h"

using namespace volnoris::combination;
using namespace volnoris::testing;

namespace {

using i64 = std::int64_t;

// Checks computeWindows and computeProfile against a brute-force oracle on seeded random searches,
// then covers threading, stopping, progress and CSV rows with fixed cases. For a random case the
// same search and request go to both sides; blockers are compared setting by setting, and then the
// windows made from them. The profile is also recomputed in small chunks and over part of the
// settings, and must match the same oracle data. The text built here goes into the failure
// messages, with -1 for an absent link, order limit or product model.
QByteArray describe(const SearchParameters& p, const WindowsRequest& r) {
    return QStringLiteral(
               "F1 %1..%2 by %3, F2 %4..%5 by %6, harmonics %7/%8, band %9..%10, tuned F%11, "
               "linked %12 %13, K %14, all products %15")
        .arg(p.freq1Min)
        .arg(p.freq1Max)
        .arg(p.freq1Step)
        .arg(p.freq2Min)
        .arg(p.freq2Max)
        .arg(p.freq2Step)
        .arg(p.harm1Max)
        .arg(p.harm2Max)
        .arg(p.foutMin)
        .arg(p.foutMax)
        .arg(r.tuned == TunedInput::F1 ? 1 : 2)
        .arg(r.linked ? r.linked->offset : -1)
        .arg(r.linked ? r.linked->width : -1)
        .arg(r.maxOrder.value_or(-1))
        .arg(r.allProducts ? static_cast<int>(r.allProducts->wanted) : -1)
        .toUtf8();
}

// The sizes are compared first, which keeps expected[i] in range. Windows are matched by index, so
// their order counts as well as their edges, point counts and the blockers on both sides.
bool sameWindows(const std::vector<SpurWindow>& got, const std::vector<OracleWindow>& expected) {
    if (got.size() != expected.size()) {
        return false;
    }
    for (std::size_t i = 0; i < got.size(); ++i) {
        const SpurWindow& g = got[i];
        const OracleWindow& e = expected[i];
        if (g.fromKHz != e.from || g.toKHz != e.to || g.points() != e.points || g.left != e.left ||
            g.right != e.right) {
            return false;
        }
    }
    return true;
}

}  // namespace

Q_DECLARE_METATYPE(SpurWindow)

class SpurWindowsTest : public QObject {
    Q_OBJECT
private slots:
    void profileAndWindowsMatchBruteForce_data();
    void profileAndWindowsMatchBruteForce();
    void bestOrderMatchesBruteForce_data();
    void bestOrderMatchesBruteForce();
    void threadedChunksGiveTheSameProfile();
    void stoppedComputesNothing();
    void csvRows_data();
    void csvRows();
};

// The seed feeds both the request generator and the model generator, so a row repeats the same
// cases on each run. The two flags choose how the request is extended: by a level limit, by
// product roles, or by both.
void SpurWindowsTest::profileAndWindowsMatchBruteForce_data() {
    QTest::addColumn<int>("seed");
    QTest::addColumn<int>("searches");
    QTest::addColumn<bool>("levels");
    QTest::addColumn<bool>("allProducts");
    QTest::newRow("mixed") << 17 << 1000 << false << false;
    QTest::newRow("more") << 1717 << 1000 << false << false;
    QTest::newRow("by level") << 18 << 1000 << true << false;
    QTest::newRow("all products") << 19 << 1000 << false << true;
    QTest::newRow("all products by level") << 20 << 1000 << true << true;
}

namespace {

// The roles of «Все продукты», or the level model with them, for a random search.
void addRandomModel(WindowsRequest& r, const SearchParameters& p, RandomModel& models,
                    WindowRequests& random, bool levels, bool allProducts) {
    // Filters over the products' reach and thresholds about the tables' levels, so that
    // some products pass.
    const LevelModel model = models.next(reachOf(p));
    if (levels) {
        // The draw is negated, so 60 becomes a threshold of -60. With both flags set, the level
        // limit and the product roles share one model.
        r.levels = LevelLimit{model, -static_cast<double>(random.uniform(0, 90))};
    }
    if (allProducts) {
        r.allProducts = model;
    }
}

}  // namespace

void SpurWindowsTest::profileAndWindowsMatchBruteForce() {
    QFETCH(int, seed);
    QFETCH(int, searches);
    QFETCH(bool, levels);
    QFETCH(bool, allProducts);
    WindowRequests random(static_cast<std::uint64_t>(seed));
    volnoris::testing::RandomModel models(static_cast<std::uint64_t>(seed));
    int clean = 0, blocked = 0, linked = 0, blockedLinked = 0, leftOut = 0;
    for (int i = 0; i < searches; ++i) {
        const SearchParameters p = random.search();
        WindowsRequest r = random.request(p);
        if (allProducts) {
            addRandomModel(r, p, models, random, levels, allProducts);
        } else if (levels) {
            // Thresholds about the levels of the tables, so that some products pass.
            const std::int64_t reach =
                1 +
                std::max({std::abs(std::int64_t{p.freq1Min}), std::abs(std::int64_t{p.freq1Max}),
                          std::abs(std::int64_t{p.freq2Min}), std::abs(std::int64_t{p.freq2Max})});
            // The edges are widened to 64 bits before abs, and the added 1 keeps the reach
            // positive when all four edges are 0. Edges of -200, 150, 50 and 100 give a reach of
            // 201, and 804 is passed on.
            r.levels =
                LevelLimit{models.next(reach * 4), -static_cast<double>(random.uniform(0, 90))};
        }
        const QByteArray where = describe(p, r);
        const OracleProfile expected = oracleProfile(p, r);
        const SearchGrid grid(p);
        const std::optional<WindowsResult> got = computeWindows(grid, r);
        QVERIFY2(got.has_value(), where.constData());
        // Must come before the loop, which indexes the computed blockers by the oracle's setting
        // numbers.
        QCOMPARE(got->profile.size(), static_cast<i64>(expected.settings.size()));
        for (std::size_t s = 0; s < expected.settings.size(); ++s) {
            const auto position = static_cast<i64>(s);
            QVERIFY2(got->profile.frequency(position) == expected.settings[s], where.constData());
            QVERIFY2(
                got->profile.blockers[s] == expected.blockers[s],
                (where + " at setting " + QByteArray::number(expected.settings[s])).constData());
            (expected.blockers[s].blocks() ? blocked : clean) += 1;
            leftOut += isLeftOut(expected.blockers[s].harm1, expected.blockers[s].harm2) ? 1 : 0;
            blockedLinked += r.linked && expected.blockers[s].blocks() ? 1 : 0;
        }
        QVERIFY2(sameWindows(got->windows, oracleWindows(expected, r.maxOrder)), where.constData());
        // Chunks of a few settings on two threads: each chunk's edges cut the pairs' rows.
        const auto chunked = computeProfile(grid, r, nullptr, {}, {2, 1 + i % 7});
        // The chunk size runs through 1 to 7 with i: i = 9 gives 3. Comparing with the oracle
        // rather than with the first result keeps the two computations independent.
        QVERIFY2(chunked && chunked->blockers == expected.blockers, where.constData());
        // A part of the settings, as a zoomed view asks for it.
        const auto count = static_cast<i64>(expected.settings.size());
        // The draws reach one position past either end, so the requested part may stick out of the
        // profile or miss it altogether.
        const i64 a = random.uniform(-1, count);
        const i64 b = random.uniform(-1, count);
        const auto part =
            computeProfile(grid, r, {std::min(a, b), std::max(a, b)}, nullptr, {2, 3});
        // The expected part is the request cut to the profile. With 5 settings, -1 and 2 give
        // 0..2, three settings; 5 and 5 give from = 5 and to = 4, which is an empty part starting
        // at the end.
        const i64 from = std::clamp<i64>(std::min(a, b), 0, count);
        const i64 to = std::clamp<i64>(std::max(a, b), -1, count - 1);
        QVERIFY2(part && part->first == from && part->size() == std::max<i64>(0, to - from + 1),
                 where.constData());
        // The size was checked above, so the comparison can't run past the oracle's blockers; for
        // an empty part at the end, begin() + from is the end iterator, which is still valid.
        QVERIFY2(std::equal(part->blockers.begin(), part->blockers.end(),
                            expected.blockers.begin() + from),
                 where.constData());
        linked += r.linked ? 1 : 0;
    }
    // The families reach both kinds of setting and both modes.
    QVERIFY(clean > 1000 && blocked > 1000 && linked > searches / 3 && blockedLinked > 300);
    // With «Все продукты» the left-out products block many settings first.
    QVERIFY(allProducts ? leftOut > 1000 : leftOut == 0);
}

void SpurWindowsTest::bestOrderMatchesBruteForce_data() {
    QTest::addColumn<bool>("allProducts");
    QTest::newRow("listed") << false;
    QTest::newRow("all products") << true;
}

void SpurWindowsTest::bestOrderMatchesBruteForce() {
    QFETCH(bool, allProducts);
    WindowRequests random(99);
    RandomModel models(99);
    int found = 0, belowListed = 0;
    for (int i = 0; i < 1500; ++i) {
        const SearchParameters p = random.search();
        WindowsRequest r = random.request(p);
        addRandomModel(r, p, models, random, false, allProducts);
        const QByteArray where = describe(p, r);
        const std::optional<WindowsResult> got = computeWindows(SearchGrid(p), r);
        QVERIFY(got.has_value());
        // A best order is sought only when the request's own limit leaves no window and there are
        // settings to look at. Otherwise both best fields must stay empty.
        if (!got->windows.empty() || got->profile.size() == 0) {
            QVERIFY2(!got->bestOrder && got->bestWindows.empty(), where.constData());
            continue;
        }
        // The request as given found no window, so the oracle runs again without its order limit.
        // The best order and its windows are then both derived from this one unlimited profile.
        r.maxOrder.reset();
        const OracleProfile unlimited = oracleProfile(p, r);
        // The lowest order considered depends on the mode: 1 with all products, 3 for the listed
        // ones. The counter below relies on this, since a best order under 3 can turn up in the
        // first mode alone.
        const std::optional<int> best = oracleBestOrder(unlimited, allProducts ? 1 : 3);
        QVERIFY2(got->bestOrder == best, where.constData());
        if (best) {
            QVERIFY2(sameWindows(got->bestWindows, oracleWindows(unlimited, best)),
                     where.constData());
            ++found;
            belowListed += *best < 3 ? 1 : 0;
        }
    }
    // Cases that already have a window skip the comparison, so this makes sure enough of them got
    // as far as a best order.
    QVERIFY(found > 20);
    QVERIFY(allProducts ? belowListed > 5 : belowListed == 0);
}

// Many chunks on several threads paint the same settings as one chunk on the caller's.
void SpurWindowsTest::threadedChunksGiveTheSameProfile() {
    SearchParameters p;
    p.freq1Min = 850000;
    p.freq1Max = 880000;
    p.freq1Step = 200;
    p.freq2Min = 780000;
    p.freq2Max = 810000;
    // A step of 1 gives the tuned input 30001 grid points. Chunks of 1024 split them into 30
    // pieces, while the single run's chunk of 1048576 takes them in one.
    p.freq2Step = 1;
    p.harm1Max = 6;
    p.harm2Max = 6;
    p.foutMin = 69900;
    p.foutMax = 70100;
    const SearchGrid grid(p);
    for (const std::optional<LinkedChannel>& linked :
         {std::optional<LinkedChannel>(), std::optional<LinkedChannel>({70000, 300})}) {
        const WindowsRequest r{TunedInput::F2, linked, std::nullopt, std::nullopt};
        const auto single = computeProfile(grid, r, nullptr, {}, {1, i64{1} << 20});
        const auto threaded = computeProfile(grid, r, nullptr, {}, {4, 1024});
        QVERIFY(single && threaded);
        QVERIFY(single->blockers == threaded->blockers);
        // Two wholly blocked profiles could agree without showing much, so some free settings are
        // required too.
        QVERIFY(!windowsOf(*single).empty());
    }
}

void SpurWindowsTest::stoppedComputesNothing() {
    SearchParameters p;
    p.freq1Min = 850000;
    p.freq1Max = 880000;
    p.freq1Step = 200;
    p.freq2Min = 780000;
    p.freq2Max = 810000;
    p.freq2Step = 200;
    p.harm1Max = 10;
    p.harm2Max = 10;
    p.foutMin = 69900;
    p.foutMax = 70100;
    const SearchGrid grid(p);
    std::atomic<bool> stop{true};
    // The flag is set before the call, so the result must be empty rather than a partial profile.
    QVERIFY(!computeWindows(grid, {}, &stop).has_value());
    std::vector<double> shares;
    QVERIFY(computeWindows(grid, {}, nullptr, [&](double s) { shares.push_back(s); }).has_value());
    // The emptiness test has to come first, because back() on an empty vector is undefined. The
    // last share must be exactly 1.0, and the sort check below allows repeated shares but no step
    // back.
    QVERIFY(!shares.empty() && shares.back() == 1.0);
    QVERIFY(std::is_sorted(shares.begin(), shares.end()));
}

void SpurWindowsTest::csvRows_data() {
    QTest::addColumn<SpurWindow>("window");
    QTest::addColumn<QByteArray>("row");
    // Positions 3 to 7 make 5 points, and 781200 - 780400 = 800 kHz is written as 0.8 MHz. The
    // orders are sums of absolute harmonics: 9 + 10 = 19 and 2 + 3 = 5.
    QTest::newRow("both sides") << SpurWindow{3, 7, 780400, 781200, Blocker{-9, 10}, Blocker{2, -3}}
                                << QByteArray("780.4,781.2,5,0.8,-9,10,19,2,-3,5\n");
    // A single setting has one point and zero width. With no blocker on either side, the six
    // blocker columns stay empty but keep their commas, so the row still has ten columns.
    QTest::newRow("grid ends") << SpurWindow{0, 0, -1500, -1500, std::nullopt, std::nullopt}
                               << QByteArray("-1.5,-1.5,1,0,,,,,,\n");
}

void SpurWindowsTest::csvRows() {
    QFETCH(SpurWindow, window);
    QFETCH(QByteArray, row);
    std::string out;
    appendWindowCsvRow(out, window);
    QCOMPARE(QByteArray::fromStdString(out), row);
    // The header is copied by its length, so no terminating zero is relied on. Unlike the rows, it
    // carries no newline.
    QCOMPARE(
        QByteArray(windowsCsvHeader().data(), static_cast<qsizetype>(windowsCsvHeader().size())),
        QByteArray("from_MHz,to_MHz,points,width_MHz,left_m,left_n,left_order,right_m,right_"
                   "n,right_order"));
    // The sweep starts at 1000 with a step of 250, so the two rows are for 1 and 1.25 MHz. A
    // default Blocker leaves its three columns empty; {3, -1} is written with its order first, as
    // 4,3,-1.
    SettingsProfile profile{Sweep{1000, 250, 2}, std::nullopt, {Blocker{}, Blocker{3, -1}}};
    std::string rows;
    appendProfileCsvRow(rows, profile, 0);
    appendProfileCsvRow(rows, profile, 1);
    QCOMPARE(QByteArray::fromStdString(rows), QByteArray("1,,,\n1.25,4,3,-1\n"));
}

QTEST_APPLESS_MAIN(SpurWindowsTest)
#include "test_spurwindows.moc"
