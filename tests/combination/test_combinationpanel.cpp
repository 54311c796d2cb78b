#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <limits>
#include <memory>

#include "combination/panel/combinationpanel.h"
#include "common/core/numbertext.h"
#include "tests/support/focuswalk.h"
#include "tests/support/paintedcolours.h"
#include "tests/support/recordingfeedback.h"
#include "tests/support/searchpanelfixture.h"
#include "tests/support/typing.h"
#include "tests/support/widgettestmain.h"

using namespace volnoris;
using volnoris::testing::RecordingFeedback;

namespace {

const QString kFirstLine =
    QStringLiteral("Fвых= 70 | F1= 860 | Гарм1=-9 | F2= 781 | Гарм2= 10 | Порядок= 19");
const QString kFirstOrder17Line =
    QStringLiteral("Fвых= 70 | F1= 869.2 | Гарм1=-8 | F2= 780.4 | Гарм2= 9 | Порядок= 17");
const QString kLastLine =
    QStringLiteral("Fвых= 70 | F1= 880 | Гарм1= 9 | F2= 785 | Гарм2=-10 | Порядок= 19");
const QString kReversed = QStringLiteral(" Введите данные корректно! ");
const QString kStopped =
    QStringLiteral("Поиск остановлен. Показаны компоненты, найденные до остановки.");
const QString kPartialCounters = QStringLiteral(
    "Число компонентов и минимальный порядок относятся только к пройденной части поиска.");

const QStringList kParameterFields = {QStringLiteral("Text104"), QStringLiteral("Text102"),
                                      QStringLiteral("Text106"), QStringLiteral("Text108"),
                                      QStringLiteral("Text105"), QStringLiteral("Text103"),
                                      QStringLiteral("Text107"), QStringLiteral("Text109"),
                                      QStringLiteral("Text110"), QStringLiteral("Text111")};

using Fixture = volnoris::testing::SearchPanelFixture;

// Both sweeps over the whole 32-bit kHz range by 1 kHz, harmonics 3 and 3, the widest band:
// the count would pass 64 bits, so the search ends early with the pairs it reached.
const QString kLimitSearch = QStringLiteral(
    "Text104=-2147483.648;Text102=2147483.647;Text106=0;Text108=3;"
    "Text105=-2147483.648;Text103=2147483.647;Text107=0;Text109=3;"
    "Text110=-2147483.648;Text111=2147483.647");
const QString kLimitHits = QStringLiteral("5636505132440427633");

// The rows from the first to the last that hold a pixel clearly unlike the background.
int inkHeight(const QImage& image, const QColor& background) {
    int first = -1;
    int last = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (std::abs(pixel.green() - background.green()) > 96) {
                first = first < 0 ? y : first;
                last = y;
            }
        }
    }
    return first < 0 ? 0 : last - first + 1;
}

// Every caption and counter shows whole in its designed box, whatever faces stand in
// for the designed fonts.
void verifyTextsFit(const CombinationPanel& panel) {
    for (const QLabel* label : panel.findChildren<QLabel*>()) {
        const int needed = label->fontMetrics().horizontalAdvance(label->text());
        QVERIFY2(needed <= label->contentsRect().width(), qPrintable(label->objectName()));
        QVERIFY2(label->fontMetrics().height() <= label->height() + 2,
                 qPrintable(label->objectName()));
    }
    for (const QPushButton* button : panel.findChildren<QPushButton*>()) {
        const int needed = button->fontMetrics().horizontalAdvance(button->text());
        QVERIFY2(needed < button->width() - 4, qPrintable(button->objectName()));
    }
}

}  // namespace

class CombinationPanelTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // As with a screen reader attached: the views then send their accessibility events.
        QAccessible::setActive(true);
    }
    void workedExample();
    void colouredTextsAsPainted_data();
    void colouredTextsAsPainted();
    void mixerDiagramAsPainted();
    void searchNotices_data();
    void searchNotices();
    void selectionShowsTheLineIndex();
    void parameterFieldsFilterKeystrokes();
    void hidingKeepsTheContents();
    void backgroundSearchMatchesTheQuietOne();
    void stoppedSearchKeepsWhatItFound_data();
    void stoppedSearchKeepsWhatItFound();
    void hugeResultShowsTheFirstLinesAndTheExactCount();
    void searchAtThe64BitLimitCallsNoCountExact();
    void longCountsStayLegible();
    void countsKeepClearOfTheirCaptions_data();
    void countsKeepClearOfTheirCaptions();
    void closingDuringSearchStopsTheWorker();
    void closeButtonAsksToClose();
    void tabReachesEveryControlInReadingOrder();
    void screenReadersReadNamesForPeople();
};

void CombinationPanelTest::workedExample() {
    Fixture f;
    QCOMPARE(f.label(QStringLiteral("Label108")), QStringLiteral("0"));
    f.clickSearch();

    const QStringList lines = f.lines();
    QCOMPARE(lines.size(), 21);
    QCOMPARE(lines.first(), kFirstLine);
    QCOMPARE(lines.at(11), kFirstOrder17Line);
    QCOMPARE(lines.last(), kLastLine);
    QCOMPARE(f.list()->model()->data(f.list()->model()->index(0, 0), Qt::AccessibleTextRole),
             QVariant(kFirstLine));
    QCOMPARE(f.label(QStringLiteral("Label108")), QStringLiteral("21"));
    QCOMPARE(f.label(QStringLiteral("Label110")), QStringLiteral("17"));
    // What a screen reader reads: the list by its name, each line by its text.
    QAccessibleInterface* listAccess = QAccessible::queryAccessibleInterface(f.list());
    QVERIFY(listAccess != nullptr);
    QCOMPARE(listAccess->text(QAccessible::Name), QStringLiteral("Комбинационные компоненты"));
    QCOMPARE(listAccess->role(), QAccessible::List);
    QVERIFY(listAccess->tableInterface() != nullptr);
    QCOMPARE(listAccess->tableInterface()->rowCount(), 21);
    QCOMPARE(listAccess->tableInterface()->cellAt(20, 0)->text(QAccessible::Name), kLastLine);
    QCOMPARE(f.find<QLabel>(QStringLiteral("Label108"))->accessibleName(),
             QStringLiteral("Всего комбинационных: 21"));
    QCOMPARE(f.find<QLabel>(QStringLiteral("Label110"))->accessibleName(),
             QStringLiteral("Минимальный порядок: 17"));

    const QList<RecordingFeedback::Event> expected = {
        RecordingFeedback::pointerEvent(UserFeedback::Pointer::Busy),
        RecordingFeedback::pointerEvent(UserFeedback::Pointer::Default)};
    QCOMPARE(f.feedback.events(), expected);
    QVERIFY(f.progressDialog() == nullptr);
    verifyTextsFit(*f.panel);
}

void CombinationPanelTest::colouredTextsAsPainted_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QColor>("ink");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<int>("inset");  // keeps a button's own border out of the sample
    const QColor navy(0, 0, 128);
    const QColor red(255, 0, 0);
    const QColor face = QApplication::palette().color(QPalette::Button);
    QTest::newRow("caption Label42: navy") << u"Label42"_qs << navy << face << 0;
    QTest::newRow("caption Label43: navy") << u"Label43"_qs << navy << face << 0;
    // The box of Label42 reaches one pixel into the box of Label108.
    QTest::newRow("count Label108: red") << u"Label108"_qs << red << face << 1;
    QTest::newRow("lowest order Label110: red") << u"Label110"_qs << red << face << 0;
    QTest::newRow("search button Command102: its own light blue")
        << u"Command102"_qs << QColor(Qt::black) << QColor(192, 192, 255) << 3;
    QTest::newRow("close button Command101: its own pink")
        << u"Command101"_qs << QColor(Qt::black) << QColor(255, 128, 128) << 3;
}

// Before and after a search, and with the keyboard focus: the counters keep their red
// whatever they show, the buttons their own colours.
void CombinationPanelTest::colouredTextsAsPainted() {
    QFETCH(QString, name);
    QFETCH(QColor, ink);
    QFETCH(QColor, background);
    QFETCH(int, inset);
    Fixture f;
    f.panel->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.panel.get()));
    QWidget* control = f.find<QWidget>(name);
    const auto verifyPainted = [&] {
        const QImage painted = volnoris::testing::paintedImage(control);
        const QImage sample = painted.copy(painted.rect().adjusted(inset, inset, -inset, -inset));
        const QString mismatch = volnoris::testing::textPaintMismatch(sample, ink, background);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    };
    verifyPainted();
    f.clickSearch();
    verifyPainted();
    control->setFocus(Qt::TabFocusReason);
    verifyPainted();
    QCOMPARE(volnoris::testing::paintedColour(f.panel.get(), QPoint(2, 2)),
             QApplication::palette().color(QPalette::Button));
}

// The diagram at the box's top-left corner at its designed size: beige, with navy lines and
// lettering and the dark red pass band; the rest of the box is the panel's face.
void CombinationPanelTest::mixerDiagramAsPainted() {
    Fixture f;
    const QImage painted = volnoris::testing::paintedImage(f.find<QWidget>(u"Picture7"_qs));
    QCOMPARE(painted.size(), QSize(292, 132));
    const QColor beige(236, 233, 216);
    QCOMPARE(painted.pixelColor(0, 0), beige);
    QCOMPARE(painted.pixelColor(282, 123), beige);
    const QColor face = QApplication::palette().color(QPalette::Button);
    QCOMPARE(painted.pixelColor(283, 0), face);
    QCOMPARE(painted.pixelColor(0, 124), face);
    QSet<QRgb> colours;
    for (int y = 0; y < 124; ++y) {
        for (int x = 0; x < 283; ++x) {
            colours.insert(painted.pixel(x, y));
        }
    }
    QVERIFY(colours.contains(qRgb(0, 0, 128)));
    QVERIFY(colours.contains(qRgb(128, 0, 0)));
}

void CombinationPanelTest::searchNotices_data() {
    QTest::addColumn<QString>("fields");
    QTest::addColumn<QStringList>("notices");  // empty: the engine's own wording
    QTest::addColumn<int>("boxes");
    QTest::addColumn<int>("lineCount");
    QTest::addColumn<QString>("firstLine");
    QTest::addColumn<QString>("hits");
    QTest::addColumn<QString>("lowestOrder");

    QTest::newRow("F1 range reversed: one box, nothing listed")
        << QStringLiteral("Text104=880;Text102=850") << QStringList{kReversed} << 1 << 0
        << QString() << QStringLiteral("0") << QStringLiteral("20");
    QTest::newRow("both ranges reversed: two boxes, F1 first")
        << QStringLiteral("Text104=880;Text102=850;Text105=810;Text103=780")
        << QStringList{kReversed, kReversed} << 2 << 0 << QString() << QStringLiteral("0")
        << QStringLiteral("20");
    QTest::newRow("F1 reversed with a negative step sweeps downward")
        << QStringLiteral("Text104=880;Text102=850;Text106=-0.2") << QStringList{kReversed} << 1
        << 21 << QStringLiteral("Fвых= 70 | F1= 880 | Гарм1=-9 | F2= 799 | Гарм2= 10 | Порядок= 19")
        << QStringLiteral("21") << QStringLiteral("17");
    QTest::newRow("F1 Fmin beyond the 32-bit kHz range")
        << QStringLiteral("Text104=9999999") << QStringList() << 1 << 0 << QString()
        << QStringLiteral("0") << QStringLiteral("0");
    QTest::newRow("harmonic beyond 16 bits")
        << QStringLiteral("Text109=40000") << QStringList() << 1 << 0 << QString()
        << QStringLiteral("0") << QStringLiteral("0");
}

// Every notice is a beep followed by its box, in order; a failed reading leaves the list
// of the previous search emptied.
void CombinationPanelTest::searchNotices() {
    QFETCH(QString, fields);
    QFETCH(QStringList, notices);
    QFETCH(int, boxes);
    QFETCH(int, lineCount);
    QFETCH(QString, firstLine);
    QFETCH(QString, hits);
    QFETCH(QString, lowestOrder);
    Fixture f;
    f.clickSearch();
    QCOMPARE(f.rowCount(), 21);
    f.feedback.clear();

    f.setFields(fields);
    f.clickSearch();

    const QList<UserFeedback::MessageBox> shown = f.feedback.messages();
    QCOMPARE(shown.size(), boxes);
    QStringList expectedTranscript;
    for (int i = 0; i < boxes; ++i) {
        const UserFeedback::MessageBox& box = shown.at(i);
        QVERIFY(!box.text.trimmed().isEmpty());
        if (!notices.isEmpty()) {
            QCOMPARE(box.text, notices.at(i));
        }
        QCOMPARE(box.title, QStringLiteral("Volnoris"));
        QCOMPARE(box.icon, UserFeedback::Icon::None);
        QCOMPARE(box.buttons, UserFeedback::Buttons::Ok);
        expectedTranscript << QStringLiteral("beep") << QStringLiteral("box:Volnoris:") + box.text;
    }
    QCOMPARE(f.feedback.transcript(), expectedTranscript);
    QCOMPARE(f.rowCount(), lineCount);
    if (lineCount > 0) {
        QCOMPARE(f.line(0), firstLine);
    }
    QCOMPARE(f.label(QStringLiteral("Label108")), hits);
    QCOMPARE(f.label(QStringLiteral("Label110")), lowestOrder);
    QCOMPARE(f.feedback.events().first().pointer, UserFeedback::Pointer::Busy);
    QCOMPARE(f.feedback.pointer(), UserFeedback::Pointer::Default);
}

void CombinationPanelTest::selectionShowsTheLineIndex() {
    Fixture f;
    QLineEdit* index = f.field(QStringLiteral("Text101"));
    f.clickSearch();
    f.clickLine(2);
    QCOMPARE(index->text(), QStringLiteral("2"));
    QCOMPARE(f.list()->selectionModel()->selectedIndexes().size(), 1);

    f.list()->setFocus();
    QTest::keyClick(f.list(), Qt::Key_Down);
    QCOMPARE(index->text(), QStringLiteral("3"));
    QTest::keyClick(f.list(), Qt::Key_End);
    QCOMPARE(index->text(), QStringLiteral("20"));
    f.clickLine(5);
    f.clickLine(2);
    QCOMPARE(index->text(), QStringLiteral("2"));

    // A new search lists the same lines, selects nothing and leaves the index field.
    f.clickSearch();
    QCOMPARE(f.rowCount(), 21);
    QVERIFY(!f.list()->selectionModel()->hasSelection());
    QCOMPARE(index->text(), QStringLiteral("2"));
}

void CombinationPanelTest::parameterFieldsFilterKeystrokes() {
    Fixture f;
    for (const QString& name : kParameterFields) {
        QLineEdit* field = f.field(name);
        field->clear();
        f.feedback.clear();
        volnoris::testing::typeText(field, QStringLiteral("-1x.5 Д"));
        QCOMPARE(field->text(), QStringLiteral("-1.5"));
        QCOMPARE(f.feedback.beeps(), 3);
    }
    f.feedback.clear();
    QTest::keyClicks(f.field(QStringLiteral("Text104")), QStringLiteral(","));
    QCOMPARE(
        f.feedback.transcript(),
        QStringList({QStringLiteral("beep"), QStringLiteral("box:Error:Используйте точку '.' ")}));

    // Text101 is an ordinary field: anything can be typed, and nothing beeps.
    f.feedback.clear();
    QLineEdit* index = f.field(QStringLiteral("Text101"));
    volnoris::testing::typeText(index, QStringLiteral("Строка 5, x"));
    QCOMPARE(index->text(), QStringLiteral("Строка 5, x"));
    QCOMPARE(f.feedback.events().size(), 0);
}

void CombinationPanelTest::hidingKeepsTheContents() {
    Fixture f;
    f.clickSearch();
    f.clickLine(4);
    f.field(QStringLiteral("Text110"))->setText(QStringLiteral("1.5"));
    f.panel->hide();
    f.panel->show();
    QCOMPARE(f.rowCount(), 21);
    QCOMPARE(f.line(0), kFirstLine);
    QCOMPARE(f.field(QStringLiteral("Text101"))->text(), QStringLiteral("4"));
    QCOMPARE(f.field(QStringLiteral("Text110"))->text(), QStringLiteral("1.5"));
    QCOMPARE(f.label(QStringLiteral("Label108")), QStringLiteral("21"));
    QCOMPARE(f.list()->currentIndex().row(), 4);
}

// The same search through the progress dialog gives the same lines and counters.
void CombinationPanelTest::backgroundSearchMatchesTheQuietOne() {
    Fixture f;
    f.setFields(QStringLiteral("Text106=0.05;Text107=0.05"));
    f.clickSearch();
    const QStringList quietLines = f.lines();
    const QString quietHits = f.label(QStringLiteral("Label108"));
    QVERIFY(quietLines.size() > 21);
    f.feedback.clear();

    f.panel->setQuietWait(std::chrono::milliseconds{0});
    QSignalSpy finished(f.panel.get(), &CombinationPanel::searchFinished);
    f.clickSearch();
    QProgressDialog* dialog = f.progressDialog();
    QVERIFY(dialog != nullptr);
    QVERIFY(finished.isEmpty());
    QVERIFY(dialog->isVisible());
    QVERIFY(f.panel->isSearching());
    QCOMPARE(f.rowCount(), 0);
    // Beside the emptied list the counters show no figures of the previous search.
    QCOMPARE(f.label(QStringLiteral("Label108")), QString());
    QCOMPARE(f.label(QStringLiteral("Label110")), QString());
    QCOMPARE(f.find<QLabel>(QStringLiteral("Label108"))->accessibleName(),
             QStringLiteral("Всего комбинационных: идёт поиск"));
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Volnoris"));
    QCOMPARE(dialog->windowModality(), Qt::WindowModal);
    QCOMPARE(dialog->findChild<QPushButton*>()->text(), QStringLiteral("Остановить"));
    QVERIFY(finished.wait(60000));

    QVERIFY(!dialog->isVisible());
    QCOMPARE(f.lines(), quietLines);
    QCOMPARE(f.label(QStringLiteral("Label108")), quietHits);
    QCOMPARE(f.label(QStringLiteral("Label110")), QStringLiteral("17"));
    QVERIFY(f.feedback.messages().isEmpty());
    QCOMPARE(f.feedback.pointer(), UserFeedback::Pointer::Default);
}

// Harmonics up to 16383 over two 50001-value sweeps into a band that takes every
// product: each of the 10^9 harmonic pairs lists 50001 x 50001 lines, so the search runs
// far longer than any test waits, and every product stays within 32 bits.
constexpr int kEndlessHarmonic = 16383;
constexpr std::int64_t kSweepValues = 50001;
const QString kEndlessSearch = QStringLiteral(
    "Text104=10;Text102=60;Text106=0.001;Text108=16383;"
    "Text105=10;Text103=60;Text107=0.001;Text109=16383;"
    "Text110=-2000000;Text111=2000000");

// The lowest order among the first `pairs` listed harmonic pairs, by the loop nest.
int lowestOrderOfFirstPairs(std::int64_t pairs) {
    int lowest = 2 * kEndlessHarmonic;
    for (int h1 = -kEndlessHarmonic; h1 <= kEndlessHarmonic && pairs > 0; ++h1) {
        for (int h2 = -kEndlessHarmonic; h2 <= kEndlessHarmonic && pairs > 0; ++h2) {
            const int order = std::abs(h1) + std::abs(h2);
            if (h1 != 0 && h2 != 0 && order != 2) {
                lowest = std::min(lowest, order);
                --pairs;
            }
        }
    }
    return lowest;
}

void CombinationPanelTest::stoppedSearchKeepsWhatItFound_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("the dialog's Остановить button") << QStringLiteral("button");
    QTest::newRow("Escape in the dialog") << QStringLiteral("escape");
    QTest::newRow("the dialog's close box") << QStringLiteral("close");
    QTest::newRow("the panel's stop slot") << QStringLiteral("slot");
}

void CombinationPanelTest::stoppedSearchKeepsWhatItFound() {
    QFETCH(QString, how);
    Fixture f;
    f.setFields(kEndlessSearch);
    QSignalSpy finished(f.panel.get(), &CombinationPanel::searchFinished);
    f.clickSearch();
    QVERIFY(finished.isEmpty());
    QProgressDialog* dialog = f.progressDialog();
    QVERIFY(dialog != nullptr && dialog->isVisible());
    QCOMPARE(f.feedback.pointer(), UserFeedback::Pointer::Busy);
    QTest::qWait(300);  // the window keeps handling events meanwhile

    auto* stop = dialog->findChild<QPushButton*>();
    QCOMPARE(stop->text(), QStringLiteral("Остановить"));
    if (how == u"button") {
        QTest::mouseClick(stop, Qt::LeftButton);
    } else if (how == u"escape") {
        QTest::keyClick(dialog, Qt::Key_Escape);
    } else if (how == u"close") {
        dialog->close();
    } else {
        f.panel->stopSearch();
    }
    QVERIFY(finished.wait(30000));

    QVERIFY(!f.panel->isSearching());
    QVERIFY(!dialog->isVisible());
    QCOMPARE(f.feedback.pointer(), UserFeedback::Pointer::Default);
    QCOMPARE(f.feedback.beeps(), 0);
    const QList<UserFeedback::MessageBox> shown = f.feedback.messages();
    QCOMPARE(shown.size(), 1);
    const QString note = shown.first().text;
    QVERIFY2(note.startsWith(kStopped), qPrintable(note));
    QVERIFY2(note.contains(kPartialCounters), qPrintable(note));
    // The count is beyond what the list shows, and only a completed search's is exact.
    QVERIFY2(note.contains(QStringLiteral("В списке показаны первые 2147483647 из ")),
             qPrintable(note));
    QVERIFY2(!note.contains(QStringLiteral("точн")), qPrintable(note));
    QCOMPARE(shown.first().title, QStringLiteral("Volnoris"));

    // Whole harmonic pairs are kept, so the count is a multiple of one pair's lines.
    bool ok = false;
    const qlonglong hits = f.label(QStringLiteral("Label108")).toLongLong(&ok);
    QVERIFY(ok);
    QVERIFY(hits > 0);
    QCOMPARE(hits % (kSweepValues * kSweepValues), 0);
    QCOMPARE(f.label(QStringLiteral("Label110")),
             QString::number(lowestOrderOfFirstPairs(hits / (kSweepValues * kSweepValues))));
    QCOMPARE(f.line(0), QStringLiteral("Fвых=-327660 | F1= 10 | Гарм1=-16383 | F2= 10 | "
                                       "Гарм2=-16383 | Порядок= 32766"));
    QCOMPARE(f.line(1), QStringLiteral("Fвых=-327676.383 | F1= 10 | Гарм1=-16383 | F2= 10.001 | "
                                       "Гарм2=-16383 | Порядок= 32766"));
}

// 4 pairs of order 3, each 100001 x 100001 lines: more than an int can count.
void CombinationPanelTest::hugeResultShowsTheFirstLinesAndTheExactCount() {
    Fixture f;
    f.setFields(
        QStringLiteral("Text104=0;Text102=100;Text106=0.001;Text108=2;"
                       "Text105=0;Text103=100;Text107=0.001;Text109=1;"
                       "Text110=-1000000;Text111=1000000"));
    QVERIFY(f.searchAndWait());
    QCOMPARE(f.label(QStringLiteral("Label108")), QStringLiteral("40000800004"));
    QCOMPARE(f.label(QStringLiteral("Label110")), QStringLiteral("3"));
    QCOMPARE(f.rowCount(), std::numeric_limits<int>::max());
    QCOMPARE(f.feedback.beeps(), 0);
    const QList<UserFeedback::MessageBox> shown = f.feedback.messages();
    QCOMPARE(shown.size(), 1);
    QVERIFY(shown.first().text.contains(QStringLiteral("40000800004")));
    QVERIFY(shown.first().text.contains(QStringLiteral("2147483647")));
    verifyTextsFit(*f.panel);

    // The last line, reached by the keyboard, has its true index and is drawn.
    f.list()->setFocus();
    QTest::keyClick(f.list(), Qt::Key_PageDown);
    QTest::keyClick(f.list(), Qt::Key_End);
    QCOMPARE(f.field(QStringLiteral("Text101"))->text(), QStringLiteral("2147483646"));
    const QModelIndex last = f.list()->model()->index(std::numeric_limits<int>::max() - 1, 0);
    QVERIFY(f.list()->viewport()->rect().contains(f.list()->visualRect(last)));
    QCOMPARE(f.list()->indexAt(f.list()->visualRect(last).center()), last);
    QCOMPARE(last.data().toString(), QStringLiteral("Fвых=-105.12 | F1= 21.474 | Гарм1=-2 | "
                                                    "F2= 62.172 | Гарм2=-1 | Порядок= 3"));
    f.clickLine(last.row() - 3);
    QCOMPARE(f.field(QStringLiteral("Text101"))->text(), QStringLiteral("2147483643"));
    // Type-ahead would have to read every line; a letter must not freeze the list.
    QTest::keyClick(f.list(), Qt::Key_X);
    QCOMPARE(f.field(QStringLiteral("Text101"))->text(), QStringLiteral("2147483643"));
}

void CombinationPanelTest::searchAtThe64BitLimitCallsNoCountExact() {
    Fixture f;
    f.setFields(kLimitSearch);
    QVERIFY(f.searchAndWait());
    const QString hits = kLimitHits;
    QCOMPARE(f.label(QStringLiteral("Label108")), hits);
    // The full search's lowest order is 3; the pairs reached before the limit give 6.
    QCOMPARE(f.label(QStringLiteral("Label110")), QStringLiteral("6"));
    const QList<UserFeedback::MessageBox> shown = f.feedback.messages();
    QCOMPARE(shown.size(), 1);
    const QString note = shown.first().text;
    QVERIFY2(note.startsWith(QStringLiteral("Число компонентов превысило бы 9223372036854775807.")),
             qPrintable(note));
    QVERIFY2(!note.contains(QStringLiteral("точн")), qPrintable(note));
    QVERIFY2(note.contains(kPartialCounters), qPrintable(note));
    QVERIFY2(note.contains(hits), qPrintable(note));
}

// The longest counts keep a legible face within the frame, clear of their captions, and
// give the full number to the tool tip and to screen readers.
void CombinationPanelTest::longCountsStayLegible() {
    Fixture f;
    f.setFields(kLimitSearch);
    QVERIFY(f.searchAndWait());
    auto* count = f.find<QLabel>(QStringLiteral("Label108"));
    const QString spoken = QStringLiteral("Всего комбинационных: ") + kLimitHits;
    QCOMPARE(count->toolTip(), GroupedDigits(spoken));
    QCOMPARE(count->accessibleName(), GroupedDigits(spoken));
    QCOMPARE(count->text(), kLimitHits);
    QVERIFY(count->fontMetrics().horizontalAdvance(count->text()) <= count->width());
    QVERIFY(count->parentWidget()->contentsRect().contains(count->geometry()));
    QVERIFY(count->font().pointSizeF() >= 8.25);
    const QImage painted = volnoris::testing::paintedImage(count);
    const QColor face = QApplication::palette().color(QPalette::Button);
    // The digits as drawn: red, and at least 8 pixels tall (a squeezed face was 5).
    const QString mismatch = volnoris::testing::textPaintMismatch(
        painted.copy(painted.rect().adjusted(1, 0, 0, 0)), QColor(255, 0, 0), face);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    QVERIFY2(inkHeight(painted, face) >= 8, qPrintable(QString::number(inkHeight(painted, face))));
    // The digits begin right of the caption's box, whose text ends at its right edge.
    const QRect caption = f.find<QLabel>(QStringLiteral("Label42"))->geometry();
    const int textLeft =
        count->x() + count->width() - count->fontMetrics().horizontalAdvance(kLimitHits);
    QVERIFY(textLeft >= caption.right());
    verifyTextsFit(*f.panel);
}

void CombinationPanelTest::countsKeepClearOfTheirCaptions_data() {
    QTest::addColumn<QString>("fields");
    QTest::addColumn<QString>("hits");
    QTest::newRow("2 digits") << QString() << QStringLiteral("21");
    // 999001 F1 points by 1000 F2 points, each of the 396 pairs in the band everywhere.
    QTest::newRow("12 digits") << QStringLiteral(
                                      "Text104=1;Text102=1000;Text106=0.001;Text105=1;"
                                      "Text103=1000;Text107=1;Text110=-100000;Text111=100000")
                               << QStringLiteral("395604396000");
    QTest::newRow("19 digits") << kLimitSearch << kLimitHits;
}

// A blank at least between a caption and its count at every length; the tool tip and the
// screen reader get the count grouped by threes.
void CombinationPanelTest::countsKeepClearOfTheirCaptions() {
    QFETCH(QString, fields);
    QFETCH(QString, hits);
    Fixture f;
    f.setFields(fields);
    QVERIFY(f.searchAndWait());
    auto* count = f.find<QLabel>(QStringLiteral("Label108"));
    QCOMPARE(count->text(), hits);
    QString grouped = hits;
    for (qsizetype at = grouped.size() - 3; hits.size() > 4 && at > 0; at -= 3) {
        grouped.insert(at, QChar(0x00A0));
    }
    QCOMPARE(count->toolTip(), QStringLiteral("Всего комбинационных: ") + grouped);
    QCOMPARE(count->accessibleName(), count->toolTip());
    for (const auto& [captionName, counterName] :
         {std::pair{u"Label42", u"Label108"}, std::pair{u"Label43", u"Label110"}}) {
        const auto* caption = f.find<QLabel>(QString::fromUtf16(captionName));
        const auto* counter = f.find<QLabel>(QString::fromUtf16(counterName));
        const int textLeft = counter->x() + counter->width() -
                             counter->fontMetrics().horizontalAdvance(counter->text());
        const QRect captionText = caption->contentsRect().translated(caption->pos());
        QVERIFY(caption->fontMetrics().horizontalAdvance(caption->text()) <= captionText.width());
        const int gap = textLeft - captionText.right() - 1;
        QVERIFY2(gap >= 3, qPrintable(QStringLiteral("%1: %2 px").arg(counter->text()).arg(gap)));
    }
}

void CombinationPanelTest::closingDuringSearchStopsTheWorker() {
    Fixture f;
    f.setFields(kEndlessSearch);
    f.panel->setQuietWait(std::chrono::milliseconds{0});
    f.clickSearch();
    QVERIFY(f.panel->isSearching());
    QTest::qWait(100);
    f.panel.reset();  // must stop and join the worker, not crash or hang
    QCOMPARE(f.feedback.messages().size(), 0);
}

void CombinationPanelTest::closeButtonAsksToClose() {
    Fixture f;
    QSignalSpy close(f.panel.get(), &CombinationPanel::closeRequested);
    QTest::mouseClick(f.find<QPushButton>(QStringLiteral("Command101")), Qt::LeftButton);
    QCOMPARE(close.size(), 1);
}

// The parameter grid row by row, the search button, then the list, its index field and
// the close button; Backtab walks the same way back.
void CombinationPanelTest::tabReachesEveryControlInReadingOrder() {
    Fixture f;
    f.panel->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.panel.get()));
    const QStringList expected = kParameterFields + QStringList{u"Command102"_qs, u"List101"_qs,
                                                                u"Text101"_qs, u"Command101"_qs};
    QWidget* first = f.field(kParameterFields.first());
    QCOMPARE(volnoris::testing::walkFocus(first), expected);
    QStringList backwards = expected.mid(1);
    std::reverse(backwards.begin(), backwards.end());
    backwards.prepend(expected.first());
    QCOMPARE(volnoris::testing::walkFocus(first, true), backwards);
}

// What a screen reader reads for the containers is a short Russian name, and no part of
// the panel reads as its object name.
void CombinationPanelTest::screenReadersReadNamesForPeople() {
    Fixture f;
    const auto nameRead = [](QWidget* widget) {
        QAccessibleInterface* access = QAccessible::queryAccessibleInterface(widget);
        return access != nullptr ? access->text(QAccessible::Name) : QString();
    };
    QCOMPARE(nameRead(f.panel.get()), u"Комбинационные частоты"_qs);
    QCOMPARE(nameRead(f.find<QWidget>(u"Picture7"_qs)), u"Схема смесителя"_qs);
    QCOMPARE(nameRead(f.find<QWidget>(u"Frame15"_qs)), u"Параметры поиска"_qs);
    QCOMPARE(nameRead(f.find<QWidget>(u"Frame16"_qs)), u"Итоги поиска"_qs);
    for (QWidget* widget : f.panel->findChildren<QWidget*>()) {
        if (!widget->objectName().isEmpty()) {
            QVERIFY2(nameRead(widget) != widget->objectName(), qPrintable(widget->objectName()));
        }
    }
}

VOLNORIS_WIDGET_TEST_MAIN(CombinationPanelTest)
#include "test_combinationpanel.moc"
