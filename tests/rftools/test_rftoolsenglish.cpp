// The «ВЧ-тракт» window under an English locale: every tab reads in English after it has
// computed, results carry the English units and prefixes and read back when edited, and
// the messages, the help and the copied tables are English too.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>
#include <algorithm>
#include <memory>

#include "rftools/core/cascade.h"
#include "rftools/core/rfentry.h"
#include "rftools/core/rftabs.h"
#include "rftools/panel/rftab.h"
#include "rftools/panel/rftoolswindow.h"
#include "tests/support/cyrillictexts.h"
#include "tests/support/recordingfeedback.h"
#include "tests/support/typing.h"
#include "tests/support/widgettestmain.h"

using volnoris::RfToolsWindow;
using volnoris::test::cyrillicTexts;
using volnoris::test::holdsCyrillic;
using volnoris::testing::RecordingFeedback;

// Drives a real RF chain window as a user would, by typing into its fields and clicking its
// buttons, and compares the English text that comes out. Test functions start from a fresh window
// and a fresh recorder; the recorder stands in for the program's beeps, message boxes and
// clipboard, so those can be read back as data. Fields are looked up by object name within a tab's
// page, so a renamed widget stops the run. Exact strings are paired with a sweep of the whole
// window for Cyrillic letters, which catches texts that no comparison names.
class RfToolsEnglishTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        feedback_ = std::make_unique<RecordingFeedback>();
        // The window is built on a reference to the recorder, so the recorder has to exist first
        // and outlive it. A failed check in init() makes Qt Test skip the test function.
        window_ = std::make_unique<RfToolsWindow>(*feedback_);
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }
    void cleanup() {
        // The window goes first, while the recorder it refers to is still alive.
        window_.reset();
        feedback_.reset();
    }

    // Each tab computes from a typed entry; then nothing on it, shown or hidden (the
    // cascade's spare rows), holds a Russian word, and a result reads as expected.
    void everyTabInEnglishAfterComputing_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("typedField");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("resultField");
        QTest::addColumn<QString>("result");
        // 1.5 kOhm against 50 Ohm reflects 1450/1550 = 0.935 of the wave, and -20·log10(0.935) is
        // about 0.579 dB. The row thus rests on the window starting with 50 Ohm.
        QTest::newRow("matching") << 0 << u"MatchR"_qs << u"1.5 kOhm"_qs << u"MatchReturnLoss"_qs
                                  << u"0.579273918706332 dB"_qs;
        // 0 dBm is 1 mW; in 50 Ohm that is sqrt(0.001 · 50) = 0.2236 V, shown with the milli
        // prefix.
        QTest::newRow("levels") << 1 << u"LevelDbm"_qs << u"0"_qs << u"LevelVrms"_qs
                                << u"223.606797749979 mV"_qs;
        // 299792458 / 100e6 = 2.998 m, and a quarter of it is 749.48 mm.
        QTest::newRow("wavelength") << 2 << u"WaveFrequency"_qs << u"100 MHz"_qs
                                    << u"WaveQuarter"_qs << u"749.481145 mm"_qs;
        // The expected density is 1 W spread over a sphere of 1 km radius: 1 / (4π · 10^6) = 79.58
        // nW/m².
        QTest::newRow("radio link") << 3 << u"LinkDistance"_qs << u"1 km"_qs << u"LinkDensity"_qs
                                    << u"79.5774715459477 nW/m²"_qs;
        // 3 dB is a noise factor of 1.99526, and 290 K · 0.99526 = 288.63 K.
        QTest::newRow("cascade") << 4 << u"Stage1NoiseFigure"_qs << u"3"_qs
                                 << u"CascadeNoiseTemperature"_qs << u"288.626071340975 K"_qs;
    }
    void everyTabInEnglishAfterComputing() {
        QFETCH(int, tab);
        QFETCH(QString, typedField);
        QFETCH(QString, typed);
        QFETCH(QString, resultField);
        QFETCH(QString, result);
        window_->tabs()->setCurrentIndex(tab);
        // Pages and tabs share one index, so the number in the data row picks both.
        QWidget* page = window_->pages()[tab];
        type(field(page, typedField), typed);
        QCOMPARE(field(page, resultField)->text(), result);
        QCOMPARE(cyrillicTexts(*window_), QStringList());
        // A valid entry must raise no beep and no box.
        QVERIFY(feedback_->events().isEmpty());
    }

    void captionsInEnglish() {
        QCOMPARE(window_->windowTitle(), u"RF chain"_qs);
        QStringList titles;
        for (int i = 0; i < window_->tabs()->count(); ++i) {
            titles << window_->tabs()->tabText(i);
        }
        QCOMPARE(titles, (QStringList{u"Matching"_qs, u"Levels"_qs, u"Wavelength"_qs,
                                      u"Radio link"_qs, u"Cascade"_qs}));
        QWidget* cascade = window_->pages()[4];
        QCOMPARE(field(cascade, u"Stage2Gain"_qs)->accessibleName(), u"Stage 2: Gain, dB"_qs);
        QCOMPARE(field(cascade, u"CascadeIip3"_qs)->accessibleName(),
                 u"Whole chain: IIP3 (input)"_qs);
        // Nothing has been typed yet, so this is the starting value, which must already carry an
        // English unit and prefix.
        QCOMPARE(field(window_->pages()[2], u"WaveFrequency"_qs)->text(), u"100 MHz"_qs);
    }

    // The tables name their units in Russian; each has its English, also those the
    // window shows only once a field is driven from another.
    void everyUnitHasItsEnglish() {
        QStringList units;
        for (const volnoris::rf::TabTable& tab : volnoris::rf::formTabs()) {
            for (const volnoris::rf::FieldRow& row : tab.fields) {
                units << row.unit.toString();
            }
        }
        for (const volnoris::rf::CascadeColumn& column : volnoris::rf::cascadeColumns()) {
            units << column.unit.toString();
        }
        for (const volnoris::rf::CascadeTotalSpec& total : volnoris::rf::cascadeTotals()) {
            units << total.unit.toString();
        }
        for (const QString& unit : units) {
            // On failure the message prints the unit as the table holds it, which points to the
            // entry that lacks a translation.
            QVERIFY2(!holdsCyrillic(volnoris::rf::unitText(unit)), qPrintable(unit));
        }
        // The last argument decides whether a prefix is used: with true 1500 becomes 1.5 k, with
        // false 2e-6 stays in exponent form instead of turning into 2 µ.
        QCOMPARE(volnoris::rf::quantityText(1500.0, u"Ом", true), u"1.5 kOhm"_qs);
        QCOMPARE(volnoris::rf::quantityText(2e-6, u"дБмкВ/м", false), u"2E-06 dBµV/m"_qs);
    }

    // What the program writes in English it reads back, the tera prefix included, and
    // the prefixes engineers type still work.
    void englishEntriesRead_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("freeSpace");
        QTest::newRow("written by the program") << u"2.4 GHz"_qs << u"124.913524166667 mm"_qs;
        QTest::newRow("tera") << u"1 THz"_qs << u"299.792458 µm"_qs;
        // A bare prefix counts in the field's own unit: 3k is 3000 Hz, and 299792458 / 3000 =
        // 99930.8 m.
        QTest::newRow("typed prefix, no unit") << u"3k"_qs << u"99.9308193333333 km"_qs;
        QTest::newRow("micro as the program writes it")
            << u"300 µHz"_qs << u"999.308193333333 Gm"_qs;
    }
    void englishEntriesRead() {
        QFETCH(QString, typed);
        QFETCH(QString, freeSpace);
        QWidget* page = window_->pages()[2];
        type(field(page, u"WaveFrequency"_qs), typed);
        QCOMPARE(page->findChild<QLabel*>(u"WaveFrequencyMessage"_qs)->text(), QString());
        QCOMPARE(field(page, u"WaveFreeSpace"_qs)->text(), freeSpace);
        // A result edited as it stands drives the tab back to the same frequency.
        type(field(page, u"WaveFreeSpace"_qs), freeSpace);
        QCOMPARE(page->findChild<QLabel*>(u"WaveFreeSpaceMessage"_qs)->text(), QString());
        // A dash stands where a field has no value, so this asks only that the frequency was
        // computed, not that its digits match.
        QVERIFY(!field(page, u"WaveFrequency"_qs)->text().startsWith(u'—'));
    }

    // Refused entries say why in English, under the field, to a screen reader, on the
    // cascade's row and in the comma's box.
    void messagesInEnglish() {
        QWidget* levels = window_->pages()[1];
        QLineEdit* volts = field(levels, u"LevelVrms"_qs);
        type(volts, u"-1 V"_qs);
        QCOMPARE(levels->findChild<QLabel*>(u"LevelVrmsMessage"_qs)->text(),
                 u"Enter a number above zero"_qs);
        QCOMPARE(volts->accessibleDescription(), u"Enter a number above zero"_qs);
        // The unit here is the Cyrillic letter, which looks like a Latin V-unit neighbour but is
        // refused in the English window.
        type(volts, u"1 В"_qs);
        QCOMPARE(levels->findChild<QLabel*>(u"LevelVrmsMessage"_qs)->text(),
                 u"Not a number: digits, a point, an exponent e and a prefix p n u µ m k K M G"_qs);
        // Well formed, but beyond the largest double, about 1.8e308, so it gets a different
        // message from a malformed entry.
        type(volts, u"1e400"_qs);
        QCOMPARE(levels->findChild<QLabel*>(u"LevelVrmsMessage"_qs)->text(),
                 u"Number out of range"_qs);

        QWidget* cascade = window_->pages()[4];
        type(field(cascade, u"Stage1NoiseFigure"_qs), u"-3"_qs);
        QCOMPARE(cascade->findChild<QLabel*>(u"Stage1Message"_qs)->text(),
                 u"Noise figure: Enter a number not below zero"_qs);
        // A valid noise figure clears the way, so that the next failure comes from the chain's
        // total and not from the stage's own entry.
        type(field(cascade, u"Stage1NoiseFigure"_qs), u"1"_qs);
        cascade->findChild<QPushButton*>(u"StageAdd"_qs)->click();
        // The entry itself is a number, but -5000 dB is a power ratio of 10^-500, which a double
        // cannot hold. The message therefore appears for the whole cascade rather than on the
        // stage's row.
        type(field(cascade, u"Stage1Gain"_qs), u"-5000"_qs);
        QCOMPARE(cascade->findChild<QLabel*>(u"CascadeMessage"_qs)->text(),
                 u"Result beyond the range of numbers"_qs);
        // Swept while refused entries and their messages are still in place; the Cyrillic unit
        // typed earlier has been replaced by now.
        QCOMPARE(cyrillicTexts(*window_), QStringList());

        QLineEdit* z0 = field(window_->pages()[0], u"MatchZ0"_qs);
        z0->setFocus();
        QTest::keyClick(z0, ',');
        // The full transcript is compared, so the refused entries above must have made no sound
        // and opened no box; only the comma does.
        QCOMPARE(feedback_->transcript(),
                 (QStringList{u"beep"_qs, u"box:Error:Use a point '.' "_qs}));
    }

    void helpAndCopyInEnglish() {
        window_->findChild<QPushButton*>(u"RfHelp"_qs)->click();
        // Also guards the next line, since front() on an empty list is undefined.
        QCOMPARE(feedback_->messages().size(), 1);
        const auto help = feedback_->messages().front();
        QCOMPARE(help.title, u"RF chain: help"_qs);
        QVERIFY2(!holdsCyrillic(help.text), qPrintable(help.text));
        // The constants hold π and ≈, so they are decoded as UTF-8 for the search, while the
        // narrow string serves directly as the failure message.
        for (const char* constant : {"c = 299792458 m/s", "T0 = 290 K", "120π Ohm ≈ 376.99"}) {
            QVERIFY2(help.text.contains(QString::fromUtf8(constant)), constant);
        }

        // Copying takes the current tab, so the tab is chosen before the click.
        window_->tabs()->setCurrentIndex(2);
        window_->findChild<QPushButton*>(u"RfCopy"_qs)->click();
        QStringList lines = feedback_->clipboardText().split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines[0], u"Frequency\t100 MHz"_qs);
        QCOMPARE(lines[6], u"Physical length of the line\t1 m"_qs);

        window_->tabs()->setCurrentIndex(4);
        window_->findChild<QPushButton*>(u"RfCopy"_qs)->click();
        lines = feedback_->clipboardText().split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines[0],
                 u"Stage\tGain, dB\tNoise figure, dB\tOIP3, dBm\tOutput P1dB, dBm\t"
                 u"Noise share, %"_qs);
        QCOMPARE(lines[2], u"Gain\t20 dB"_qs);
        QCOMPARE(lines.last(), u"Output P1dB\t—"_qs);
    }

private:
    static QLineEdit* field(QWidget* page, const QString& name) {
        auto* found = page->findChild<QLineEdit*>(name);
        if (found == nullptr) {
            // Ends the whole run, because a helper that returns a pointer cannot use QVERIFY, and
            // callers dereference the result unchecked.
            qFatal("no field %s", qPrintable(name));
        }
        return found;
    }

    static void type(QLineEdit* edit, const QString& text) {
        // Selecting the old text first makes the typed text replace it instead of adding to it.
        edit->selectAll();
        volnoris::testing::typeText(edit, text);
    }

    // Declared before the window, so that implicit destruction, which runs in reverse order, also
    // removes the window first.
    std::unique_ptr<RecordingFeedback> feedback_;
    std::unique_ptr<RfToolsWindow> window_;
};

VOLNORIS_WIDGET_TEST_MAIN_IN(RfToolsEnglishTest, volnoris::UiLanguage::English)
#include "test_rftoolsenglish.moc"
