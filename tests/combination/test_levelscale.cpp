// The scale of levels the views are coloured by: its buckets, their labels and the bucket
// of a level as it is shown.

#include <QTest>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "combination/engine/levelscale.h"

using volnoris::combination::LevelScale;

using Levels = std::vector<std::optional<double>>;
// Lets a list of levels travel through a QVariant, which the data table's typed columns and QFETCH
// rely on.
Q_DECLARE_METATYPE(Levels)

class LevelScaleTest : public QObject {
    Q_OBJECT
private slots:
    void bucketsSpanTheLevels_data();
    void bucketsSpanTheLevels();
    void eachLevelFallsInItsBucket();
};

// Labels are listed from the strongest bucket down, and a bucket's lower edge belongs to it while
// its upper edge does not. With 5 dB buckets, -40 therefore sits in "-40 … -35" and needs no
// bucket below that.
void LevelScaleTest::bucketsSpanTheLevels_data() {
    QTest::addColumn<Levels>("levels");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<bool>("unknown");
    QTest::newRow("none") << Levels{} << QStringList{} << false;
    QTest::newRow("unknown alone") << Levels{std::nullopt} << QStringList{} << true;
    QTest::newRow("one level, 1 dB wide")
        << Levels{-62.0} << QStringList{QStringLiteral("-62 … -61")} << false;
    // -60.5 falls in "-61 … -60" and -62 on the lower edge of "-62 … -61"; the unknown level adds
    // no label and only sets the flag.
    QTest::newRow("a few dB: 1 dB each, strongest first")
        << Levels{-62.0, -60.5, std::nullopt}
        << QStringList{QStringLiteral("-61 … -60"), QStringLiteral("-62 … -61")} << true;
    QTest::newRow("tens of dB: 5 dB wide")
        << Levels{-12.0, -40.0}
        << QStringList{QStringLiteral("-15 … -10"), QStringLiteral("-20 … -15"),
                       QStringLiteral("-25 … -20"), QStringLiteral("-30 … -25"),
                       QStringLiteral("-35 … -30"), QStringLiteral("-40 … -35")}
        << false;
    // From -120 to 20 makes seven buckets of 20 dB, where 10 dB ones would take fourteen. Zero is
    // an edge, so no bucket straddles it.
    QTest::newRow("across 0 dBc, 20 dB wide")
        << Levels{15.0, -120.0}
        << QStringList{QStringLiteral("0 … 20"),     QStringLiteral("-20 … 0"),
                       QStringLiteral("-40 … -20"),  QStringLiteral("-60 … -40"),
                       QStringLiteral("-80 … -60"),  QStringLiteral("-100 … -80"),
                       QStringLiteral("-120 … -100")}
        << false;
    // -0.04 rounds to zero at a tenth, so the bucket starts at 0 instead of ending there.
    QTest::newRow("just below 0 dBc, shown as 0")
        << Levels{-0.04} << QStringList{QStringLiteral("0 … 1")} << false;
    // Shown to a tenth, -59.96 is -60 and belongs where -60 does.
    QTest::newRow("rounded as shown")
        << Levels{-59.96, -61.0}
        << QStringList{QStringLiteral("-60 … -59"), QStringLiteral("-61 … -60")} << false;
}

void LevelScaleTest::bucketsSpanTheLevels() {
    QFETCH(Levels, levels);
    QFETCH(QStringList, labels);
    QFETCH(bool, unknown);
    const LevelScale scale(levels);
    QStringList shown;
    for (const LevelScale::Bucket& bucket : scale.buckets()) {
        shown.append(bucket.label());
    }
    QCOMPARE(shown, labels);
    QCOMPARE(scale.hasUnknown(), unknown);
    // Looks up the raw levels, so -59.96 must find a bucket although only its rounded value, -60,
    // lies in one.
    for (const std::optional<double>& level : levels) {
        if (level) {
            QVERIFY(scale.bucketOf(*level).has_value());
        }
    }
}

// Random spreads: at most kMaxBuckets buckets, each level in the one that holds it as shown,
// the shades from 0 (the strongest) to 1.
void LevelScaleTest::eachLevelFallsInItsBucket() {
    // A fixed start gives the same draws on every run. The top 24 bits divided by 2^24 give a
    // value from 0 up to, but not including, 1.
    std::uint64_t state = 7;
    const auto next = [&state] {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(state >> 40) / static_cast<double>(1ULL << 24);
    };
    for (int set = 0; set < 500; ++set) {
        Levels levels;
        // The product of two draws favours narrow spreads while still reaching towards 1000 dB, so
        // narrow and wide scales are both tried.
        const double spread = 1000.0 * next() * next();
        const double top = 50.0 - 200.0 * next();
        for (int k = 0; k < 1 + set % 7; ++k) {
            levels.push_back(top - spread * next());
        }
        const LevelScale scale(levels);
        QVERIFY(!scale.buckets().empty());
        QVERIFY(static_cast<int>(scale.buckets().size()) <= LevelScale::kMaxBuckets);
        QCOMPARE(scale.shade(0), 0.0);
        for (const std::optional<double>& level : levels) {
            const std::optional<int> bucket = scale.bucketOf(*level);
            QVERIFY(bucket.has_value());
            const LevelScale::Bucket& b = scale.buckets()[static_cast<std::size_t>(*bucket)];
            // Rounds to a tenth before comparing with the edges, as the raw level may lie just
            // outside its bucket.
            const double shown = std::round(*level * 10) / 10;
            QVERIFY2(shown >= b.low && shown < b.high, qPrintable(QString::number(*level)));
        }
        // The upper edge of the strongest bucket is exclusive and nothing lies above it, so a
        // level exactly there has no bucket.
        QVERIFY(!scale.bucketOf(scale.buckets().front().high).has_value());
    }
}

QTEST_APPLESS_MAIN(LevelScaleTest)
#include "test_levelscale.moc"
