// The «ВЧ-тракт» window through its real widgets: type into each field and read every
// other, refused entries marked with their messages, the comma, the cascade's rows,
// «Копировать» and «Справка», names for a screen reader.

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>
#include <memory>

#include "rftools/panel/rftab.h"
#include "rftools/panel/rftoolswindow.h"
#include "tests/support/focuswalk.h"
#include "tests/support/paintedcolours.h"
#include "tests/support/recordingfeedback.h"
#include "tests/support/typing.h"
#include "tests/support/widgettestmain.h"

using volnoris::RfToolsWindow;
using volnoris::testing::RecordingFeedback;

namespace {

// Decodes each item as UTF-8, since most tables here hold Cyrillic names and units that Latin-1
// would garble.
QStringList list(std::initializer_list<const char*> items) {
    QStringList strings;
    for (const char* item : items) {
        strings.append(QString::fromUtf8(item));
    }
    return strings;
}

}  // namespace

// Qt Test runs init() and cleanup() around each test and each data row, so every case starts from
// a new window at its start values and nothing typed in one reaches the next. Widgets are found by
// object name. Tables write a field as "ObjectName=text", split at the first '='.
class RfToolsWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        // The window is built on a reference to the feedback, so the feedback must exist first.
        feedback_ = std::make_unique<RecordingFeedback>();
        window_ = std::make_unique<RfToolsWindow>(*feedback_);
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }
    void cleanup() {
        // The window goes before the feedback it was given; the reverse order would leave it with
        // a dangling reference.
        window_.reset();
        feedback_.reset();
    }

    void tabsInOrderWithNamedControls() {
        QStringList titles;
        for (int i = 0; i < window_->tabs()->count(); ++i) {
            titles.append(window_->tabs()->tabText(i));
        }
        QCOMPARE(titles, list({"Согласование", "Уровни", "Длина волны", "Радиолиния", "Каскад"}));
        QCOMPARE(window_->windowTitle(), u"ВЧ-тракт"_qs);
        // The levels say why they differ from the calculator's rounded offsets.
        const QString note = window_->findChild<QLabel*>(u"LevelTabNote"_qs)->text();
        // Exact and rounded offsets for 50 Ω stand side by side: 20·lg 50 = 33.98 against 34, and
        // 106.99 against 107 for 0 dBm in dBµV.
        for (const char* part : {"106.99", "33.98", "107", "34"}) {
            QVERIFY2(note.contains(QString::fromLatin1(part)), part);
        }
        for (QWidget* control : window_->findChildren<QWidget*>()) {
            if (qobject_cast<QLineEdit*>(control) || qobject_cast<QAbstractButton*>(control)) {
                QVERIFY2(!control->objectName().isEmpty(), control->metaObject()->className());
                QVERIFY2(!control->accessibleName().isEmpty(), qPrintable(control->objectName()));
            }
        }
        // A set drops duplicates, so equal sizes mean that no two fields of a page share a name.
        // Names may repeat between pages.
        for (QWidget* page : window_->pages()) {
            const QStringList names = accessibleNamesOfFields(page);
            QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), names.size());
        }
    }

    // Each row types its entries, key by key, into a tab as it starts; then every field
    // not typed must show the expected text.
    void typeAndReadEveryOther_data() {
        // Entries are typed in list order. Fields named in neither list make the row fail, so a
        // field added to a tab must be added to that tab's rows.
        QTest::addColumn<int>("tab");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QStringList>("shown");
        // All six lines follow from |Γ| = 1/3: VSWR = (1 + 1/3) / (1 − 1/3) = 2, transmitted power
        // 1 − 1/9 = 88.9 %, return loss −20·lg(1/3) = 9.54 dB. R = 100 on 50 Ω gives it, as
        // 50/150.
        const QStringList vswr2 =
            list({"MatchZ0=50", "MatchGamma=0.333333333333333", "MatchVswr=2",
                  "MatchReturnLoss=9.54242509439325 дБ", "MatchMismatchLoss=0.511525224473813 дБ",
                  "MatchTransmitted=88.8888888888889 %"});
        // A magnitude alone leaves the phase open, so R, X and the angle cannot be known. The rows
        // below cut the typed field out of this list by its index: mid(0, k) + mid(k + 1) drops
        // entry k, so the order of vswr2 matters.
        const QStringList byMagnitude = vswr2 + list({"MatchR=—", "MatchX=—", "MatchAngle=—"});
        QTest::newRow("match: start")
            << 0 << QStringList() << vswr2 + list({"MatchR=100", "MatchX=0", "MatchAngle=0 °"});
        // (25 − 50) / (25 + 50) = −1/3: the same magnitude as at the start, with the sign shown as
        // 180°.
        QTest::newRow("match: R") << 0 << list({"MatchR=25"})
                                  << vswr2 + list({"MatchX=0", "MatchAngle=180 °"});
        // Γ = j50 / (100 + j50) = 0.2 + j0.4, hence the magnitude √0.2 = 0.447, the angle 63.4°
        // and 1 − 0.2 = 80 % transmitted.
        QTest::newRow("match: X")
            << 0 << list({"MatchR=50", "MatchX=50"})
            << list({"MatchZ0=50", "MatchGamma=0.447213595499958", "MatchAngle=63.434948822922 °",
                     "MatchVswr=2.61803398874989", "MatchReturnLoss=6.98970004336019 дБ",
                     "MatchMismatchLoss=0.969100130080564 дБ", "MatchTransmitted=80 %"});
        // 150 on 75 Ω is the same ratio of 2, so only Z0, dropped by mid(1), differs from the
        // common list.
        QTest::newRow("match: Z0 75") << 0 << list({"MatchZ0=75", "MatchR=150"})
                                      << vswr2.mid(1) + list({"MatchX=0", "MatchAngle=0 °"});
        // Typed with more digits than the fifteen a field shows; the rounded text could shift the
        // last digits of the values worked out from it.
        QTest::newRow("match: |Γ|") << 0 << list({"MatchGamma=0.33333333333333333"})
                                    << byMagnitude.mid(0, 1) + byMagnitude.mid(2);
        QTest::newRow("match: VSWR")
            << 0 << list({"MatchVswr=2"}) << byMagnitude.mid(0, 2) + byMagnitude.mid(3);
        QTest::newRow("match: return loss") << 0 << list({"MatchReturnLoss=9.5424250943932487"})
                                            << byMagnitude.mid(0, 3) + byMagnitude.mid(4);
        QTest::newRow("match: mismatch loss")
            << 0 << list({"MatchMismatchLoss=0.51152522447381289"})
            << byMagnitude.mid(0, 4) + byMagnitude.mid(5);
        QTest::newRow("match: transmitted") << 0 << list({"MatchTransmitted=88.888888888888889"})
                                            << byMagnitude.mid(0, 5) + byMagnitude.mid(6);

        // One level in twelve forms: 1 mW in 50 Ω is √(0.001·50) = 223.6 mV RMS, √2 times that at
        // peak, twice the peak from peak to peak, and √(0.001/50) = 4.47 mA.
        const QStringList dbm0 = list(
            {"LevelWatts=1 мВт", "LevelMilliwatts=1 мВт", "LevelDbm=0 дБм", "LevelDbw=-30 дБВт",
             "LevelVrms=223.606797749979 мВ", "LevelVpeak=316.227766016838 мВ",
             "LevelVpp=632.455532033676 мВ", "LevelDbuv=106.98970004336 дБмкВ",
             "LevelDbmv=46.9897000433602 дБмВ", "LevelDbv=-13.0102999566398 дБВ",
             "LevelAmperes=4.47213595499958 мА", "LevelDbua=73.0102999566398 дБмкА"});
        // Matches dbm0 index by index; keep both in the same order. The spellings vary on purpose
        // of coverage: a bare number in the field's own unit, a Latin prefix with or without a
        // space ("1m", "588 m"), and a Cyrillic prefix with its unit.
        const QStringList dbm0Typed =
            list({"LevelWatts=1m", "LevelMilliwatts=1", "LevelDbm=0", "LevelDbw=-30",
                  "LevelVrms=223.60679774997897 мВ", "LevelVpeak=0.31622776601683794",
                  "LevelVpp=632.45553203367588 m", "LevelDbuv=106.98970004336019",
                  "LevelDbmv=46.989700043360188", "LevelDbv=-13.010299956639812",
                  "LevelAmperes=4472.1359549995794u", "LevelDbua=73.010299956639812"});
        // One row per form: whichever is typed, the other eleven must come out the same and Z0
        // must stay at 50.
        for (qsizetype i = 0; i < dbm0.size(); ++i) {
            QStringList others = dbm0;
            others.removeAt(i);
            QTest::newRow(qPrintable(u"levels: "_qs + dbm0[i].section(u'=', 0, 0)))
                << 1 << QStringList{dbm0Typed[i]} << others + list({"LevelZ0=50"});
        }
        // A new Z0 keeps the power and moves the rest: voltages grow by √(75/50), 223.6 to 273.9
        // mV, and the current falls by the same factor, 4.47 to 3.65 mA.
        QTest::newRow("levels: 0 dBm on 75 Ω")
            << 1 << list({"LevelZ0=75"})
            << list({"LevelDbm=0", "LevelWatts=1 мВт", "LevelMilliwatts=1 мВт", "LevelDbw=-30 дБВт",
                     "LevelVrms=273.861278752583 мВ", "LevelVpeak=387.298334620742 мВ",
                     "LevelVpp=774.596669241483 мВ", "LevelDbuv=108.750612633917 дБмкВ",
                     "LevelDbmv=48.750612633917 дБмВ", "LevelDbv=-11.249387366083 дБВ",
                     "LevelAmperes=3.65148371670111 мА", "LevelDbua=71.249387366083 дБмкА"});

        // The start values: 299792458 / 100 MHz = 2.998 m, and a 1 m line is 360 / 2.998 =
        // 120.08°.
        const QStringList at100MHz =
            list({"WaveFrequency=100 МГц", "WaveFreeSpace=2.99792458 м", "WaveVelocity=1",
                  "WaveLine=2.99792458 м", "WaveHalf=1.49896229 м", "WaveQuarter=749.481145 мм",
                  "WaveLength=1", "WaveDegrees=120.083074271335 °"});
        // Indexes of the frequency and of the two wavelengths, in free space and in the line; each
        // alone fixes the other values. Their shown texts are exact, so they can be typed back as
        // they stand.
        for (int i : {0, 1, 3}) {
            QStringList others = at100MHz;
            others.removeAt(i);
            QTest::newRow(qPrintable(u"wave: "_qs + at100MHz[i].section(u'=', 0, 0)))
                << 2 << QStringList{at100MHz[i]} << others;
        }
        // A lone Latin "m" is the prefix milli, not metres: 5 m is 0.005 of a metre, so the line
        // is 360·0.005 / 1.9786 = 0.91° long.
        QTest::newRow("wave: velocity factor and length")
            << 2 << list({"WaveVelocity=0.66", "WaveLength=5 m"})
            << list({"WaveFrequency=100 МГц", "WaveFreeSpace=2.99792458 м",
                     "WaveLine=1.9786302228 м", "WaveHalf=989.3151114 мм",
                     "WaveQuarter=494.6575557 мм", "WaveDegrees=0.909720259631324 °"});

        // The received power is 30 − 100.05 = −70.05 dBm, and the margin over −90 is 19.95 dB. The
        // field strength is √(30·1 W) / 1000 m = 5.48 mV/m.
        const QStringList linkStart =
            list({"LinkTxDbm=30", "LinkTxWatts=1 Вт", "LinkTxGain=0", "LinkTxLoss=0",
                  "LinkEirpDbm=30 дБм", "LinkEirpWatts=1 Вт", "LinkFrequency=2.4 ГГц",
                  "LinkDistance=1 км", "LinkPathLoss=100.052008056115 дБ", "LinkRxGain=0",
                  "LinkRxLoss=0", "LinkRxDbm=-70.0520080561155 дБм", "LinkSensitivity=-90",
                  "LinkMargin=19.9479919438845 дБ", "LinkFieldDbuv=74.7712125471966 дБмкВ/м",
                  "LinkFieldVolts=5.47722557505166 мВ/м", "LinkDensity=79.5774715459477 нВт/м²"});
        // A field holding an entry shows it bare, a computed one adds its unit. Once watts are
        // typed, dBm turns from "30" into "30 дБм", so both power lines are cut from the start
        // list by mid(2).
        QTest::newRow("link: power in watts")
            << 3 << list({"LinkTxWatts=1"}) << list({"LinkTxDbm=30 дБм"}) + linkStart.mid(2);
        // EIRP = 20 + 10 − 2 = 28 dBm, received 28 − 99.16 + 3 − 1 = −69.16 dBm, margin −69.16 +
        // 110 = 40.84 dB.
        QTest::newRow("link: every parameter")
            << 3
            << list({"LinkTxDbm=20", "LinkTxGain=10", "LinkTxLoss=2", "LinkFrequency=433M",
                     "LinkDistance=5k", "LinkRxGain=3", "LinkRxLoss=1", "LinkSensitivity=-110"})
            << list({"LinkTxWatts=100 мВт", "LinkEirpDbm=28 дБм",
                     "LinkEirpWatts=630.957344480193 мВт", "LinkPathLoss=99.1569412356711 дБ",
                     "LinkRxDbm=-69.1569412356711 дБм", "LinkMargin=40.8430587643289 дБ",
                     "LinkFieldDbuv=58.7918124604763 дБмкВ/м",
                     "LinkFieldVolts=870.142984443495 мкВ/м",
                     "LinkDensity=2.00839960508317 нВт/м²"});
    }
    void typeAndReadEveryOther() {
        QFETCH(int, tab);
        QFETCH(QStringList, typed);
        QFETCH(QStringList, shown);
        window_->tabs()->setCurrentIndex(tab);
        QWidget* page = window_->pages()[tab];
        QStringList covered;
        for (const QString& entry : typed) {
            const QString name = entry.section(u'=', 0, 0);
            QLineEdit* edit = field(page, name);
            // Selecting first makes the typing replace the old text instead of adding to it.
            edit->selectAll();
            volnoris::testing::typeText(edit, entry.section(u'=', 1));
            covered.append(name);
        }
        for (const QString& expected : shown) {
            const QString name = expected.section(u'=', 0, 0);
            // The name is compared along with the text so that a failure tells which field is
            // wrong.
            QCOMPARE(name + u'=' + field(page, name)->text(), expected);
            covered.append(name);
        }
        // Every field of the tab is either typed or read.
        for (QLineEdit* edit : page->findChildren<QLineEdit*>()) {
            QVERIFY2(covered.contains(edit->objectName()), qPrintable(edit->objectName()));
        }
        // Accepted entries must pass without a beep or a message box, intermediate texts included.
        QVERIFY(feedback_->events().isEmpty());
    }

    // A refused entry: marked (painted), its message under it, every follower "—".
    void refusedEntryIsMarked() {
        window_->tabs()->setCurrentIndex(1);
        QWidget* page = window_->pages()[1];
        QLineEdit* volts = field(page, u"LevelVrms"_qs);
        // Read before typing, at a fixed point; both later readings use the same point, so only a
        // change of paint can tell them apart.
        const QColor base = volnoris::testing::paintedColour(volts, {4, volts->height() / 2});
        volts->selectAll();
        // The number and its unit are well formed; it is the sign that gets the entry refused.
        volnoris::testing::typeText(volts, u"-1 В"_qs);
        QCOMPARE(page->findChild<QLabel*>(u"LevelVrmsMessage"_qs)->text(),
                 u"Нужно число больше нуля"_qs);
        QCOMPARE(volts->accessibleDescription(), u"Нужно число больше нуля"_qs);
        QVERIFY(volnoris::testing::paintedColour(volts, {4, volts->height() / 2}) != base);
        // A sample across powers, voltage and current levels: no stale number may stay beside a
        // refused entry.
        for (const char* name : {"LevelWatts", "LevelDbm", "LevelDbuv", "LevelDbua"}) {
            QCOMPARE(field(page, QString::fromLatin1(name))->text(), u"—"_qs);
        }
        // Mended, the mark and the message go and the numbers come back.
        volts->selectAll();
        volnoris::testing::typeText(volts, u"1"_qs);
        QCOMPARE(page->findChild<QLabel*>(u"LevelVrmsMessage"_qs)->text(), QString());
        QCOMPARE(volnoris::testing::paintedColour(volts, {4, volts->height() / 2}), base);
        // 1 V in the starting 50 Ω is 1/50 W.
        QCOMPARE(field(page, u"LevelWatts"_qs)->text(), u"20 мВт"_qs);
    }

    void commaBeepsWithTheBoxOfEveryField() {
        QWidget* page = window_->pages()[0];
        QLineEdit* z0 = field(page, u"MatchZ0"_qs);
        z0->setFocus();
        // With the cursor at the end and nothing selected, an accepted comma would give "50,". The
        // unchanged text shows that the key was refused, and the transcript fixes the order: the
        // beep, then one box.
        z0->end(false);
        QTest::keyClick(z0, ',');
        QCOMPARE(z0->text(), u"50"_qs);
        QCOMPARE(feedback_->transcript(),
                 QStringList({u"beep"_qs, u"box:Error:Используйте точку '.' "_qs}));
    }

    // Starts from the single stage the window opens with: gain 20 dB, noise figure 1 dB, OIP3 30
    // dBm, no P1dB. The steps build on each other, so their order matters.
    void cascadeByHand() {
        window_->tabs()->setCurrentIndex(4);
        QWidget* page = window_->pages()[4];
        auto* add = page->findChild<QPushButton*>(u"StageAdd"_qs);
        QTest::mouseClick(add, Qt::LeftButton);
        QTest::mouseClick(add, Qt::LeftButton);
        typeStage(page, 2, {"-7", "7", "20", "10"});
        typeStage(page, 3, {"15", "3", "35", "20"});
        // Gain 20 − 7 + 15 = 28 dB. Noise factor 1.2589 + 4.0119/100 + 0.9953/19.95 = 1.3489, that
        // is 1.30 dB. The first stage's empty P1dB sets no limit: stages two and three, at 25 and
        // 20 dBm referred to the output, give 18.81 dBm. The input figure is 18.81 − 28 + 1 =
        // −8.19 dBm.
        const QStringList totals =
            list({"CascadeGain=28 дБ", "CascadeNoiseFigure=1.2998793622359 дБ",
                  "CascadeNoiseTemperature=101.188369420308 К",
                  "CascadeNoiseDensity=-172.675307831992 дБм/Гц",
                  "CascadeIip3=3.01853796679111 дБм", "CascadeOip3=31.0185379667911 дБм",
                  "CascadeIp1db=-8.19331048066095 дБм", "CascadeOp1db=18.8066895193391 дБм"});
        for (const QString& expected : totals) {
            const QString name = expected.section(u'=', 0, 0);
            QCOMPARE(name + u'=' + field(page, name)->text(), expected);
        }
        // A share is a stage's part of the noise factor above one: 0.2589 / 0.3489 = 74.2 % for
        // the first stage.
        QCOMPARE(field(page, u"Stage1Share"_qs)->text(), u"74.2065218072763 %"_qs);
        QCOMPARE(field(page, u"Stage3Share"_qs)->text(), u"14.2956846796524 %"_qs);

        // The mixer first: the noise figure rises, the gain stays.
        QTest::mouseClick(page->findChild<QPushButton*>(u"Stage2Up"_qs), Qt::LeftButton);
        QCOMPARE(field(page, u"Stage1Gain"_qs)->text(), u"-7"_qs);
        QCOMPARE(field(page, u"Stage2Gain"_qs)->text(), u"20"_qs);
        QCOMPARE(field(page, u"CascadeGain"_qs)->text(), u"28 дБ"_qs);
        QVERIFY(field(page, u"CascadeNoiseFigure"_qs)->text().startsWith(u"8."_qs));
        // Moving the same stage back must restore the very same digits.
        QTest::mouseClick(page->findChild<QPushButton*>(u"Stage1Down"_qs), Qt::LeftButton);
        QCOMPARE(field(page, u"CascadeNoiseFigure"_qs)->text(), u"1.2998793622359 дБ"_qs);

        // Without the IF amplifier.
        QTest::mouseClick(page->findChild<QPushButton*>(u"Stage3Remove"_qs), Qt::LeftButton);
        // A removed row is hidden, not deleted, so field() still finds it.
        QVERIFY(field(page, u"Stage3Gain"_qs)->isHidden());
        QCOMPARE(field(page, u"CascadeGain"_qs)->text(), u"13 дБ"_qs);

        // A refused entry: its row says why, the totals are unknown.
        QLineEdit* noise = field(page, u"Stage2NoiseFigure"_qs);
        noise->selectAll();
        volnoris::testing::typeText(noise, u"-3"_qs);
        // One label serves the whole row, so the message begins with the column's name.
        QCOMPARE(page->findChild<QLabel*>(u"Stage2Message"_qs)->text(),
                 u"Коэффициент шума: Нужно число не меньше нуля"_qs);
        QCOMPARE(field(page, u"CascadeNoiseFigure"_qs)->text(), u"—"_qs);
        QCOMPARE(field(page, u"Stage1Share"_qs)->text(), u"—"_qs);
    }

    void cascadeHoldsTenStagesAtMostAndOneAtLeast() {
        QWidget* page = window_->pages()[4];
        auto* add = page->findChild<QPushButton*>(u"StageAdd"_qs);
        // A lone stage cannot be removed.
        QVERIFY(!page->findChild<QPushButton*>(u"Stage1Remove"_qs)->isEnabled());
        // Nine clicks fill the ten rows; by then the button is disabled and click() does nothing,
        // so the last three must not add a stage.
        for (int i = 0; i < 12; ++i) {
            add->click();
        }
        QVERIFY(!add->isEnabled());
        // isHidden() reports the field's own state. isVisible() would be false here whatever the
        // row count, as this tab is not the current one.
        QVERIFY(!field(page, u"Stage10Gain"_qs)->isHidden());
        // Ten times 20 dB: an added stage comes with the same gain as the first.
        QCOMPARE(field(page, u"CascadeGain"_qs)->text(), u"200 дБ"_qs);
        QVERIFY(!page->findChild<QPushButton*>(u"Stage10Down"_qs)->isEnabled());
        QVERIFY(!page->findChild<QPushButton*>(u"Stage1Up"_qs)->isEnabled());
    }

    void copyGivesTheShownTab() {
        window_->tabs()->setCurrentIndex(2);
        window_->findChild<QPushButton*>(u"RfCopy"_qs)->click();
        // Skipping empty parts keeps a closing line break from counting as a ninth line.
        QStringList lines = feedback_->clipboardText().split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 8);
        QCOMPARE(lines[0], u"Частота\t100 МГц"_qs);
        QCOMPARE(lines[5], u"λ/4 в линии\t749.481145 мм"_qs);
        // The field itself shows a bare "1"; the copy adds the unit.
        QCOMPARE(lines[6], u"Физическая длина линии\t1 м"_qs);

        window_->tabs()->setCurrentIndex(4);
        window_->findChild<QPushButton*>(u"RfCopy"_qs)->click();
        lines = feedback_->clipboardText().split(u'\n', Qt::SkipEmptyParts);
        // Number, gain, noise figure, OIP3, P1dB, share. The empty P1dB keeps its tab so that
        // later columns stay in place, and a single stage holds the whole share.
        QCOMPARE(lines[1], u"1\t20\t1\t30\t\t100 %"_qs);
        QCOMPARE(lines[2], u"Усиление\t20 дБ"_qs);
    }

    // Tab goes through a tab's fields as they read, column by column, then the buttons.
    void focusFollowsTheFieldsInReadingOrder() {
        window_->tabs()->setCurrentIndex(3);
        window_->activateWindow();
        // Focus moves by key only in an active window; walkFocus relies on it.
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        QWidget* page = window_->pages()[3];
        const QStringList visited = volnoris::testing::walkFocus(field(page, u"LinkTxDbm"_qs));
        QStringList fields;
        for (const QString& name : visited) {
            // The walk also passes controls outside the page, which this filter leaves out.
            if (name.startsWith(u"Link"_qs)) {
                fields.append(name);
            }
        }
        // All the fields of the tab, computed ones included, since they too can be focused and
        // read.
        QCOMPARE(fields.size(), 17);
        QCOMPARE(fields.mid(0, 3), list({"LinkTxDbm", "LinkTxWatts", "LinkTxGain"}));
        QCOMPARE(fields.mid(8, 2), list({"LinkPathLoss", "LinkRxGain"}));
        QVERIFY(visited.contains(u"RfCopy"_qs));
        QVERIFY(visited.contains(u"RfHelp"_qs));
    }

    void helpStatesTheConstants() {
        window_->findChild<QPushButton*>(u"RfHelp"_qs)->click();
        QCOMPARE(feedback_->messages().size(), 1);
        const QString text = feedback_->messages().front().text;
        // The constants behind the numbers above, such as 290·0.3489 = 101.19 K of noise
        // temperature in the cascade.
        for (const char* constant :
             {"c = 299792458 м/с", "k = 1.380649·10⁻²³ Дж/К", "T0 = 290 К", "120π Ом"}) {
            QVERIFY2(text.contains(QString::fromUtf8(constant)), constant);
        }
    }

private:
    // Ends the run on a wrong name instead of handing back null to be dereferenced. QVERIFY cannot
    // be used here: it returns without a value.
    static QLineEdit* field(QWidget* page, const QString& name) {
        auto* found = page->findChild<QLineEdit*>(name);
        if (found == nullptr) {
            qFatal("no field %s", qPrintable(name));
        }
        return found;
    }

    // Texts go in the order of the columns below, four at most; with fewer, the remaining columns
    // keep what they hold.
    static void typeStage(QWidget* page, int stage, std::initializer_list<const char*> texts) {
        const char* columns[] = {"Gain", "NoiseFigure", "Oip3", "P1db"};
        int c = 0;
        for (const char* text : texts) {
            QLineEdit* edit =
                field(page, u"Stage%1"_qs.arg(stage) + QString::fromLatin1(columns[c++]));
            edit->selectAll();
            volnoris::testing::typeText(edit, QString::fromUtf8(text));
        }
    }

    static QStringList accessibleNamesOfFields(QWidget* page) {
        QStringList names;
        for (QLineEdit* edit : page->findChildren<QLineEdit*>()) {
            names.append(edit->accessibleName());
        }
        return names;
    }

    // Declared before the window so that, even without cleanup(), it is destroyed after it.
    std::unique_ptr<RecordingFeedback> feedback_;
    std::unique_ptr<RfToolsWindow> window_;
};

// The moc include must follow, because a Q_OBJECT class is defined in this .cpp.
VOLNORIS_WIDGET_TEST_MAIN(RfToolsWindowTest)
#include "test_rftoolswindow.moc"
